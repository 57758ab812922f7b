// MoRcBarDefinitionRing: what every refresh derives from the ring values: the length and its
// rounding (with the diameter fitted to the rounded length), the length check, the arc's
// vertices in 10-degree steps and the tube cross-sections around them.
#include <cmath>

#include "common/units/SettingsAccess.h"
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGePlane.h"

namespace {

constexpr double kNoLimit = 1e-10;
constexpr double kStepUnset = 1e-6;
constexpr double kClampTolerance = 1e-10;
constexpr double kZTolerance = 1e-10;
constexpr double kThickBar = 20.0;
constexpr double kHalfTurn = 3.14159265358979323846;

// L rounded to whole steps s by the function; unrounded when the step is about 0 or the
// result would not be finite.
template <class Round>
double RoundedTo(double length, double step, Round round) {
  if (std::fabs(step) <= kStepUnset) return length;
  const double rounded = round(length / step) * step;
  return std::isfinite(rounded) ? rounded : length;
}

double Floor(double x) { return std::floor(x); }
double Ceil(double x) { return std::ceil(x); }
double Nearest(double x) { return std::floor(x + 0.5); }

MoRcBarVertex* GeneratedVertex(const AcGePoint3d& point) {
  auto* vertex = new MoRcBarVertex(point, AcGeVector3d::kIdentity, 0.0, Adesk::kFalse, Adesk::kFalse, 0.0, 0.0);
  vertex->secondPoint = point;
  return vertex;
}

}  // namespace

double MoRcBarDefinitionRing::length(Adesk::Boolean rounded, Adesk::Boolean withEnds, Adesk::Boolean,
                                     int) const {
  const double across = shapeFlag_ != 0 ? ringDiameter_ : ringDiameter_ + diameter_;
  double total = across / 2.0 * sweepAngle_;
  if (withEnds) {
    for (const BarEnd& end : ends_) {
      if (end.type > 0) total += rounded ? end.roundedLength : end.length;
    }
  }
  return total;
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
    return bar_status::kTooFewVertices;
  }
  if (keepEnds) return status;

  recalcEndLengths();
  if (const Acad::ErrorStatus tube = rebuildTube(); tube != Acad::eOk) status = tube;
  return status;
}

bool MoRcBarDefinitionRing::generateArc(MoRcBarVertexArray& vertices) const {
  using ring_limits::kVertexStep;
  if (!std::isfinite(sweepAngle_) || !std::isfinite(ringDiameter_)) return false;
  // Vertices at 0, 10, 20 ... degrees within the sweep, then one at the sweep itself.
  const double steps = sweepAngle_ > 0.0 ? std::floor((sweepAngle_ + kClampTolerance) / kVertexStep) : 0.0;
  if (steps + 2.0 > ring_limits::kMaxGeneratedVertices) return false;

  const double radius = ringDiameter_ / 2.0;
  double angle = 0.0;
  bool clamped = false;
  for (;;) {
    if (!clamped && angle > sweepAngle_ + kClampTolerance) {
      angle = sweepAngle_;
      clamped = true;
    }
    vertices.append(GeneratedVertex(AcGePoint3d(radius * std::cos(angle), radius * std::sin(angle), 0.0)));
    if (clamped) break;
    angle += kVertexStep;
  }
  // A sweep on the 10-degree grid ends on its own grid vertex.
  const int n = vertices.length();
  if (n >= 2 && vertices.at(n - 1)->point.isEqualTo(vertices.at(n - 2)->point)) vertices.removeLastVertex();
  return true;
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
      L = segmentRounding_ == -1 ? RoundedTo(L, s, Floor) : segmentRounding_ == 1 ? RoundedTo(L, s, Ceil)
                                                                                 : RoundedTo(L, s, Nearest);
    } else {
      L = (shapeCode_ == 36 || fitDiameter_ == 1) ? RoundedTo(L, s, Ceil) : RoundedTo(L, s, Floor);
      // The diameter follows the rounded length; a ring of no length keeps its diameter.
      if (unrounded != 0.0) {
        const double fitted = ringDiameter_ * L / unrounded;
        if (std::isfinite(fitted)) ringDiameter_ = fitted;
      }
    }
  } else {
    const bool down = firstDirection_.z < -kZTolerance || secondDirection_.z > kZTolerance;
    L = down ? RoundedTo(L, s, Floor) : RoundedTo(L, s, Ceil);
  }

  if (savedStep) totalLengthStep_ = extraLengthStep_;
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarDefinitionRing::checkLengths() const {
  const double d = diameter_;
  const double L = ringLength_;
  const double maximal = MaxBarLength(d * 1000.0);
  if (maximal > kNoLimit && L > maximal && (warningMask_ & kWarnTooLong) != 0) return bar_status::kTooLong;
  const double minimal = GetBarSettingsDouble();
  if (minimal > kNoLimit && minimal > L && (warningMask_ & kWarnSegmentShort) != 0) return bar_status::kSegmentShort;
  const double factor = d < kThickBar ? minBendFactorThin_ : minBendFactorThick_;
  if (factor * d / 2.0 > ringDiameter_ && (warningMask_ & kWarnRing) != 0) return bar_status::kRingWarning;
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarDefinitionRing::rebuildTube() {
  MoRcBarVertexArray& vertices = *vertices_;
  const int n = vertices.length();
  const int sides = ringSideCount();
  for (int i = 0; i < n; ++i) {
    vertices.at(i)->points = std::make_unique<AcGePoint3dArray>(sides, 8);
  }
  if (n < 2 || sides <= 0) return Acad::eOk;
  auto P = [&](int i) -> const AcGePoint3d& { return vertices.at(i)->point; };
  const double tolerance = AcGeContext::gTol.equalVector();

  // The first cross-section: a radius across the first segment, turned about it.
  const AcGeVector3d u = P(1) - P(0);
  if (u.length() < tolerance) return bar_status::kNoRingAxis;
  const double across = std::atan2(u.y, u.x) + kHalfTurn / 2.0;
  const AcGeVector3d radius = AcGeVector3d(std::cos(across), std::sin(across), 0.0) * (diameter_ / 2.0);
  MoRcBarVertex& first = *vertices.at(0);
  for (int k = 0; k < sides; ++k) first.points->append(P(0) + radius.rotatedBy(k * 2.0 * kHalfTurn / sides, u));
  first.workVector1 = u.normal();

  for (int i = 1; i < n; ++i) {
    MoRcBarVertex& vertex = *vertices.at(i);
    const AcGeVector3d segment = P(i) - P(i - 1);
    if (segment.length() < tolerance) return bar_status::kNoRingAxis;
    AcGeVector3d normal = segment.normal();
    if (i < n - 1) {
      const AcGeVector3d back = P(i - 1) - P(i);
      const AcGeVector3d forward = P(i + 1) - P(i);
      if (forward.length() < tolerance) return bar_status::kNoRingAxis;
      const AcGeVector3d sum = back.normal() + forward.normal();
      if (sum.length() < tolerance) return bar_status::kNoRingAxis;
      const AcGeVector3d across = back.crossProduct(forward);
      vertex.workVector2 = AcGeVector3d::kIdentity;
      vertex.workVector3 = AcGeVector3d::kIdentity;
      if (across.length() < tolerance) return bar_status::kNoRingAxis;
      vertex.workVector2 = sum.normal();
      vertex.workVector3 = across.normal();
      normal = sum.crossProduct(across).normal();
    }
    // The previous cross-section carried along the segment onto this vertex's plane.
    const AcGePlane plane(P(i), normal);
    const AcGePoint3dArray& previous = *vertices.at(i - 1)->points;
    for (int k = 0; k < previous.length(); ++k) {
      AcGePoint3d hit;
      if (!plane.intersectWith(AcGeLine3d(previous[k], segment), hit)) return bar_status::kNoRingAxis;
      vertex.points->append(hit);
    }
    vertex.workVector1 = normal;
  }
  return Acad::eOk;
}
