// MoRcBarDefinitionRing: what every refresh derives from the ring values: the length and its
// rounding (with the diameter fitted to the rounded length), the length check, the arc's
// vertices in 10-degree steps and the tube cross-sections around them.
#include <cmath>

#include "concrete/bar/variants/MoRcBarDefinitionRing.h"

namespace {

constexpr double kStepUnset = 1e-6;
constexpr double kZTolerance = 1e-10;

using ring_shapes::Rounding;
using ring_shapes::RoundedTo;

}  // namespace

double MoRcBarDefinitionRing::length(Adesk::Boolean rounded, Adesk::Boolean withEnds, Adesk::Boolean,
                                     int) const {
  const double across = shapeFlag_ != 0 ? ringDiameter_ : ringDiameter_ + diameter_;
  return across / 2.0 * sweepAngle_ + (withEnds ? ring_shapes::TypedEndsLength(ends_, rounded != 0) : 0.0);
}

Acad::ErrorStatus MoRcBarDefinitionRing::refreshGeometry(Adesk::Boolean checkLength, Adesk::Boolean keepEnds) {
  return refreshWith(checkLength, keepEnds, [this](MoRcBarVertexArray& vertices) { return generateArc(vertices); });
}

Acad::ErrorStatus MoRcBarDefinitionRing::refreshWith(Adesk::Boolean checkLength, Adesk::Boolean keepEnds,
                                                     const VertexGenerator& generate) {
  ringLength_ = length(/*rounded=*/Adesk::kTrue, /*withEnds=*/Adesk::kTrue, /*oneVariant=*/Adesk::kFalse, 0);
  makeDiameterVertices();
  recalcBends(keepEnds);
  Acad::ErrorStatus status = checkLength ? checkLengths() : Acad::eOk;

  vertices_ = std::make_unique<MoRcBarVertexArray>();
  if (!generate(*vertices_)) {
    vertices_ = std::make_unique<MoRcBarVertexArray>();
    return status::kTooFewVertices;
  }
  if (keepEnds) return status;

  recalcEndLengths();
  if (const Acad::ErrorStatus tube = rebuildTube(); tube != Acad::eOk) status = tube;
  return status;
}

bool MoRcBarDefinitionRing::generateArc(MoRcBarVertexArray& vertices) const {
  return ring_shapes::GenerateArc(ringDiameter_, sweepAngle_, vertices);
}

Acad::ErrorStatus MoRcBarDefinitionRing::recalcBends(Adesk::Boolean) {
  const bool savedStep = std::fabs(extraLengthStep_) > kStepUnset;
  // With a saved step the alternative step rounds for this calculation.
  if (savedStep) totalLengthStep_ = endLengthStep_;
  const double s = totalLengthStep_;
  const double unrounded = ringLength_;
  double& L = ringLength_;

  if (firstDirection_.isZeroLength() && secondDirection_.isZeroLength()) {
    if (fitDiameter_ == 0) {
      L = RoundedTo(L, s, segmentRounding_ == -1 ? Rounding::kDown
                          : segmentRounding_ == 1 ? Rounding::kUp
                                                  : Rounding::kNearest);
    } else {
      L = RoundedTo(L, s, (shapeCode_ == 36 || fitDiameter_ == 1) ? Rounding::kUp : Rounding::kDown);
      // The diameter follows the rounded length.
      ringDiameter_ = ring_shapes::FittedDiameter(ringDiameter_, L, unrounded);
    }
  } else {
    const bool down = firstDirection_.z < -kZTolerance || secondDirection_.z > kZTolerance;
    L = RoundedTo(L, s, down ? Rounding::kDown : Rounding::kUp);
  }

  if (savedStep) totalLengthStep_ = extraLengthStep_;
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarDefinitionRing::checkLengths() const {
  return ring_shapes::CheckRingLengths({diameter_, ringLength_, ringDiameter_, warningMask_, minBendFactorThin_,
                                       minBendFactorThick_});
}

Acad::ErrorStatus MoRcBarDefinitionRing::rebuildTube() {
  return ring_shapes::RebuildTube(*vertices_, diameter_, ringSideCount());
}
