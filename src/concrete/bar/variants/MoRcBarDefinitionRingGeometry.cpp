// MoRcBarDefinitionRing: what every refresh derives from the ring values: the length and its
// rounding (with the diameter fitted to the rounded length), the length check, the arc's
// vertices in 10-degree steps and the tube cross-sections around them.
#include <cmath>

#include "concrete/bar/variants/MoRcBarDefinitionRing.h"

namespace {

constexpr double kStepUnset = 1e-6;

}  // namespace

double MoRcBarDefinitionRing::length(Adesk::Boolean rounded, Adesk::Boolean withEnds, Adesk::Boolean,
                                     int) const {
  const double across = shapeFlag_ != 0 ? ring_.ringDiameter : ring_.ringDiameter + diameter_;
  return across / 2.0 * ring_.sweepAngle + (withEnds ? ring_shapes::TypedEndsLength(ends_, rounded != 0) : 0.0);
}

Acad::ErrorStatus MoRcBarDefinitionRing::refreshGeometry(Adesk::Boolean checkLength, Adesk::Boolean keepEnds) {
  return refreshWith(checkLength, keepEnds, [this](MoRcBarVertexArray& vertices) { return generateArc(vertices); });
}

Acad::ErrorStatus MoRcBarDefinitionRing::refreshWith(Adesk::Boolean checkLength, Adesk::Boolean keepEnds,
                                                     const VertexGenerator& generate) {
  return Refresh(*this, vertices_, checkLength, keepEnds, generate);
}

bool MoRcBarDefinitionRing::generateArc(MoRcBarVertexArray& vertices) const {
  return ring_shapes::GenerateArc(ring_.ringDiameter, ring_.sweepAngle, vertices);
}

Acad::ErrorStatus MoRcBarDefinitionRing::recalcBends(Adesk::Boolean) {
  const bool savedStep = std::fabs(extraLengthStep_) > kStepUnset;
  // With a saved step the alternative step rounds for this calculation.
  if (savedStep) totalLengthStep_ = endLengthStep_;
  roundRingLength(totalLengthStep_, segmentRounding_, /*fitUp=*/shapeCode_ == 36 || ring_.fitDiameter == 1,
                  firstDirection_, secondDirection_);

  if (savedStep) totalLengthStep_ = extraLengthStep_;
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarDefinitionRing::checkLengths() const {
  return ring_shapes::CheckRingLengths({diameter_, ringLength_, ring_.ringDiameter, warningMask_, minBendFactorThin_,
                                       minBendFactorThick_});
}

Acad::ErrorStatus MoRcBarDefinitionRing::rebuildTube() {
  return ring_shapes::RebuildTube(*vertices_, diameter_, ringSideCount());
}
