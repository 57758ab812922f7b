// The curve protocol over a path of geometry spans: parameters, distances, derivatives,
// closest points, extents and intersections, shared by every curve entity.
#include "db/entities/detail/CurvePath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeEllipArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeRay3d.h"

namespace cadhost::db::entities {

namespace {
// Answers questions about a whole curve by finding the right span, converting between the entity's
// parameter and the span's own, and asking the span's geometry. Parameter lookups go through
// spanAt, while distance lookups walk the spans in order and add up lengths. Closest points and
// intersections work on the list from operands, which may lengthen the open ends. The spans must
// therefore be stored in the order of travel, with rising parameters. kParamTol is the slack
// allowed on parameters and distances at span ends.
constexpr double kParamTol = 1e-9;
constexpr double kTwoPi = 6.283185307179586476925286766559;

bool lengthIsLinear(const AcGeCurve3d& curve) {
  // On these curves equal parameter steps cover equal lengths, so paramAtDist can interpolate. On
  // an ellipse they do not, and it has to search.
  return curve.isKindOf(AcGe::kLinearEnt3d) || curve.type() == AcGe::kCircArc3d;
}

// The span continued beyond one or both of its ends: a segment as a ray or line, an arc as
// its full circle, an elliptical arc as its full ellipse.
std::shared_ptr<AcGeCurve3d> extended(const CurveSpan& span, bool atStart, bool atEnd) {
  const AcGeCurve3d& curve = *span.curve;
  if (curve.type() == AcGe::kLineSeg3d) {
    const AcGePoint3d start = curve.evalPoint(span.geStart);
    const AcGePoint3d end = curve.evalPoint(span.geEnd);
    if (atStart && atEnd) return std::make_shared<AcGeLine3d>(start, end);
    // A ray runs from its first point through its second, so continuing past the start means
    // beginning at the end point.
    if (atStart) return std::make_shared<AcGeRay3d>(end, start);
    if (atEnd) return std::make_shared<AcGeRay3d>(start, end);
    return span.curve;
  }
  if (!atStart && !atEnd) return span.curve;
  // Unlike a segment, an arc has no one-sided extension: either flag completes the full curve.
  return std::shared_ptr<AcGeCurve3d>(acgeExtendedCurve(curve));
}

// The tolerance of a point tested against the path: the global one, widened far from the
// origin to a few roundings of the point's largest coordinate. There a point the path itself
// computed (its closest point to another) lies off it by more than the global tolerance, and
// would not be on the curve it came from.
AcGeTol toleranceAt(const AcGePoint3d& point) {
  AcGeTol tol = AcGeContext::gTol;
  const double largest = std::max({std::fabs(point.x), std::fabs(point.y), std::fabs(point.z)});
  // At a coordinate of 1e7 this is about 3.6e-8, well above the usual 1e-10 point tolerance; at
  // 1000 it is about 3.6e-12 and the global value stands.
  const double rounding = largest * 16.0 * std::numeric_limits<double>::epsilon();
  if (rounding > tol.equalPoint()) tol.setEqualPoint(rounding);
  return tol;
}

// t brought into [start, start + 2pi).
double angleFrom(double t, double start) {
  double d = std::fmod(t - start, kTwoPi);
  // fmod keeps the sign of its first argument, so an angle below start leaves a negative
  // remainder. For t = 0 and start = 3pi/2 it is -3pi/2, which becomes pi/2, and the result is
  // 2pi.
  if (d < 0.0) d += kTwoPi;
  return start + d;
}
}  // namespace

double CurveSpan::scale() const {
  const double span = endParam - startParam;
  // A quarter arc from 0 to pi/2 that covers entity parameters 2 to 3 has scale pi/2. A span with
  // no parameter range gets 1 to avoid dividing by zero.
  return span == 0.0 ? 1.0 : (geEnd - geStart) / span;
}
double CurveSpan::toGe(double param) const {
  // Returns the stored end itself, so that rounding in the formula below cannot miss the end point
  // slightly.
  if (param == endParam) return geEnd;
  return geStart + (param - startParam) * scale();
}
double CurveSpan::fromGe(double geParam) const {
  if (geParam == geEnd) return endParam;
  const double s = scale();
  return startParam + (s == 0.0 ? 0.0 : (geParam - geStart) / s);
}

void CurvePath::add(std::shared_ptr<AcGeCurve3d> curve, double startParam, double endParam, Adesk::GsMarker marker) {
  CurveSpan span;
  AcGeInterval interval;
  // The curve's interval must be read before the pointer is moved into the span. The curve must
  // not be null and needs finite bounds, because they become the span's ends.
  curve->getInterval(interval);
  span.geStart = interval.lowerBound();
  span.geEnd = interval.upperBound();
  span.curve = std::move(curve);
  span.startParam = startParam;
  span.endParam = endParam;
  span.marker = marker;
  spans.push_back(std::move(span));
}

const CurveSpan* CurvePath::spanAt(double param) const {
  if (spans.empty()) return nullptr;
  for (const CurveSpan& span : spans) {
    // At a parameter two spans share, the earlier one wins: parameter 1 of a polyline is the end
    // of its first segment, so derivatives there are those of the arriving segment.
    if (param >= span.startParam - kParamTol && param <= span.endParam + kParamTol) return &span;
  }
  return nullptr;
}

Acad::ErrorStatus CurvePath::pointAtParam(double param, AcGePoint3d& point) const {
  const CurveSpan* span = spanAt(param);
  if (span == nullptr) return Acad::eInvalidInput;
  point = span->curve->evalPoint(span->toGe(param));
  return Acad::eOk;
}

Acad::ErrorStatus CurvePath::paramAtPoint(const AcGePoint3d& point, double& param) const {
  const AcGeTol tol = toleranceAt(point);
  for (const CurveSpan& span : spans) {
    // The first span that holds the point decides, so where a path meets or crosses itself the
    // lower parameter is returned. The starting corner of a closed square gives 0, not 4.
    if (!span.curve->isOn(point, tol)) continue;
    param = span.fromGe(span.curve->paramOf(point, tol));
    return Acad::eOk;
  }
  return Acad::eInvalidInput;
}

Acad::ErrorStatus CurvePath::distAtParam(double param, double& dist) const {
  double sum = 0.0;
  for (const CurveSpan& span : spans) {
    if (param <= span.endParam + kParamTol && param >= span.startParam - kParamTol) {
      // The slack in the test above can put the converted value just outside the span, so it is
      // held within the span's range before measuring. With segments of length 3 and 4, parameter
      // 1.5 gives 3 + 2 = 5.
      const double g = std::min(std::max(span.toGe(param), span.geStart), span.geEnd);
      dist = sum + (g > span.geStart ? span.curve->length(span.geStart, g) : 0.0);
      return Acad::eOk;
    }
    sum += span.curve->length(span.geStart, span.geEnd);
  }
  return Acad::eInvalidInput;
}

Acad::ErrorStatus CurvePath::paramAtDist(double dist, double& param) const {
  if (spans.empty() || dist < -kParamTol) return Acad::eInvalidInput;
  double sum = 0.0;
  for (const CurveSpan& span : spans) {
    const double spanLength = span.curve->length(span.geStart, span.geEnd);
    // A distance that falls on a joint belongs to the earlier span. With lengths 3 and 4, distance
    // 3 gives parameter 1, and distance 5 leaves 2 within the second span, so 1 + 2/4 = 1.5.
    if (dist <= sum + spanLength + kParamTol) {
      const double within = std::min(std::max(dist - sum, 0.0), spanLength);
      // Keeps the division below from being 0/0 on a segment between coincident vertices.
      if (spanLength == 0.0) {
        param = span.startParam;
      } else if (lengthIsLinear(*span.curve)) {
        param = span.startParam + (span.endParam - span.startParam) * (within / spanLength);
      } else {
        double low = span.geStart, high = span.geEnd;
        // Length grows with the parameter, so halving closes in on the answer. Eighty halvings
        // take even a full turn below the resolution of a double.
        for (int i = 0; i < 80; ++i) {
          const double mid = 0.5 * (low + high);
          (span.curve->length(span.geStart, mid) < within ? low : high) = mid;
        }
        param = span.fromGe(0.5 * (low + high));
      }
      return Acad::eOk;
    }
    sum += spanLength;
  }
  return Acad::eInvalidInput;
}

Acad::ErrorStatus CurvePath::firstDeriv(double param, AcGeVector3d& deriv) const {
  const CurveSpan* span = spanAt(param);
  if (span == nullptr) return Acad::eInvalidInput;
  AcGeVector3dArray derivatives;
  span->curve->evalPoint(span->toGe(param), 1, derivatives);
  if (derivatives.isEmpty()) return Acad::eInvalidInput;
  // Chain rule: the geometry differentiates by its own parameter, the caller by the entity's. On
  // an arc of radius 2 with scale pi/2, a derivative of length 2 becomes one of length pi.
  deriv = derivatives[0] * span->scale();
  return Acad::eOk;
}

Acad::ErrorStatus CurvePath::secondDeriv(double param, AcGeVector3d& deriv) const {
  const CurveSpan* span = spanAt(param);
  if (span == nullptr) return Acad::eInvalidInput;
  AcGeVector3dArray derivatives;
  span->curve->evalPoint(span->toGe(param), 2, derivatives);
  if (derivatives.length() < 2) return Acad::eInvalidInput;
  // The parameter mapping is linear, so the second derivative only picks up the scale squared,
  // with no term from the first.
  deriv = derivatives[1] * (span->scale() * span->scale());
  return Acad::eOk;
}

Acad::ErrorStatus CurvePath::closestPointTo(const AcGePoint3d& given, AcGePoint3d& closest, bool extend) const {
  if (spans.empty()) return Acad::eInvalidInput;
  // A negative value means no candidate yet. On equal distances the earlier span's point is kept.
  double best = -1.0;
  for (const std::shared_ptr<AcGeCurve3d>& curve : operands(extend, 0)) {
    const AcGePoint3d candidate = curve->closestPointTo(given);
    const double distance = candidate.distanceTo(given);
    if (best < 0.0 || distance < best) {
      best = distance;
      closest = candidate;
    }
  }
  return Acad::eOk;
}

double CurvePath::length() const {
  double sum = 0.0;
  for (const CurveSpan& span : spans) sum += span.curve->length(span.geStart, span.geEnd);
  return sum;
}

void addArcExtents(const AcGeEllipArc3d& arc, AcDbExtents& extents) {
  extents.addPoint(arc.startPoint());
  extents.addPoint(arc.endPoint());
  const AcGeVector3d a = arc.majorAxis() * arc.majorRadius();
  const AcGeVector3d b = arc.minorAxis() * arc.minorRadius();
  const double start = arc.startAng();
  const double end = arc.endAng();
  for (int axis = 0; axis < 3; ++axis) {
    // Along one world axis the arc is a cos t + b sin t about its centre, which peaks where tan t
    // = b/a and again half a turn later. An axis square to the arc's plane has a = b = 0; any
    // point it adds is still on the arc.
    const double t = std::atan2(b[axis], a[axis]);
    for (const double candidate : {t, t + kTwoPi / 2.0}) {
      // An extreme counts only if it lies within the sweep. For a unit arc from pi/2 to pi, the X
      // candidates are 0, which moves to 2pi and is skipped, and pi, which is added.
      if (angleFrom(candidate, start) <= end + 1e-12) extents.addPoint(arc.evalPoint(angleFrom(candidate, start)));
    }
  }
}

void addArcExtents(const AcGeCircArc3d& arc, AcDbExtents& extents) { addArcExtents(AcGeEllipArc3d(arc), extents); }

void CurvePath::addExtents(AcDbExtents& extents) const {
  for (const CurveSpan& span : spans) {
    const AcGeCurve3d& curve = *span.curve;
    if (curve.type() == AcGe::kCircArc3d) {
      addArcExtents(static_cast<const AcGeCircArc3d&>(curve), extents);
    } else if (curve.type() == AcGe::kEllipArc3d) {
      addArcExtents(static_cast<const AcGeEllipArc3d&>(curve), extents);
    } else {
      // Two ends are enough for a straight span, which cannot reach beyond them.
      extents.addPoint(curve.evalPoint(span.geStart));
      extents.addPoint(curve.evalPoint(span.geEnd));
    }
  }
}

std::vector<std::shared_ptr<AcGeCurve3d>> CurvePath::operands(bool extend, Adesk::GsMarker marker) const {
  std::vector<std::shared_ptr<AcGeCurve3d>> result;
  const size_t count = spans.size();
  // A marker names the span that carries it (a polyline's segment); one that no span carries
  // (a parent entity's own numbering passed on to a line or an arc) stands for the whole path,
  // as it does for object snaps.
  const bool bySegment = marker > 0 && std::any_of(spans.begin(), spans.end(),
                                                   [marker](const CurveSpan& span) { return span.marker == marker; });
  for (size_t i = 0; i < count; ++i) {
    const CurveSpan& span = spans[i];
    if (bySegment && span.marker != marker) continue;
    const bool open = extend && !closed;
    // Tested against the position in the whole path, not among the chosen spans: marker 2 of a
    // three-segment open path is not lengthened at all, and marker 1 only at its start. A single
    // span can be lengthened at both ends.
    result.push_back(extended(span, open && i == 0, open && i + 1 == count));
  }
  return result;
}

void intersectPaths(const CurvePath& first, const CurvePath& second, AcGe::ExtendType type, const AcGePlane* plane,
                    Adesk::GsMarker firstMarker, Adesk::GsMarker secondMarker, AcGePoint3dArray& points) {
  const bool extendFirst = type == AcGe::kExtendThis || type == AcGe::kExtendBoth;
  const bool extendSecond = type == AcGe::kExtendArg || type == AcGe::kExtendBoth;
  // Duplicates are looked for only from here on, so points the caller already had are neither
  // compared nor changed.
  const int before = points.length();
  for (const auto& a : first.operands(extendFirst, firstMarker)) {
    for (const auto& b : second.operands(extendSecond, secondMarker)) {
      AcGePoint3dArray found;
      if (plane != nullptr) {
        acgeIntersectCurvesProjected(*a, *b, *plane, AcGe::kOnBothOperands, found);
      } else {
        // Both operands already carry whatever extension was asked for, so a point must lie on
        // both of them as they stand.
        acgeIntersectCurves(*a, *b, AcGe::kOnBothOperands, found);
      }
      for (int k = 0; k < found.length(); ++k) {
        bool known = false;
        // A crossing at a vertex is found once for each of the two segments that meet there; only
        // the first is kept.
        for (int j = before; j < points.length() && !known; ++j) known = points[j].isEqualTo(found[k], AcGeTol(1e-9, 1e-9));
        if (!known) points.append(found[k]);
      }
    }
  }
}

}  // namespace cadhost::db::entities
