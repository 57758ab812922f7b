// Curve-curve intersection by dispatch on the two kinds, with extension and projection.
#include "ge/AcGeCurveIntersect.h"

#include <memory>

#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeEllipArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeLinearEnt3d.h"
#include "ge/AcGeRay3d.h"
#include "ge/detail/GeMath.h"

namespace {
// Intersects and projects 3-D curves by testing their kinds and handing the work to the matching
// member function. acgeIntersectCurves swaps in unbounded copies where extension is asked for,
// collects the points locally and then appends the distinct ones to the caller's array.
// acgeIntersectCurvesProjected flattens both curves with acgeProjectCurve, intersects the images
// and lifts the meeting points back onto the first curve. The casts are unchecked, so the matching
// kind test has to come first.
bool isLinear(const AcGeCurve3d& c) { return c.isKindOf(AcGe::kLinearEnt3d); }
bool isArc(const AcGeCurve3d& c) { return c.type() == AcGe::kCircArc3d; }
bool isEllipse(const AcGeCurve3d& c) { return c.type() == AcGe::kEllipArc3d; }

const AcGeLinearEnt3d& asLinear(const AcGeCurve3d& c) { return static_cast<const AcGeLinearEnt3d&>(c); }
const AcGeCircArc3d& asArc(const AcGeCurve3d& c) { return static_cast<const AcGeCircArc3d&>(c); }
const AcGeEllipArc3d& asEllipse(const AcGeCurve3d& c) { return static_cast<const AcGeEllipArc3d&>(c); }

// Compares only from index firstNew on, so points the caller already had in the array never
// suppress a new one.
void appendUnique(AcGePoint3dArray& points, const AcGePoint3d& p, const AcGeTol& tol, int firstNew) {
  for (int i = firstNew; i < points.length(); ++i)
    if (points[i].isEqualTo(p, tol)) return;
  points.append(p);
}

// The intersections of a linear entity with any curve, in the linear entity's parameter order.
void linearWith(const AcGeLinearEnt3d& linear, const AcGeCurve3d& other, AcGePoint3dArray& found, const AcGeTol& tol) {
  // Stays 0 when the other curve is neither linear, arc nor ellipse, and then nothing is appended.
  int n = 0;
  AcGePoint3d p1, p2;
  if (isLinear(other)) {
    if (linear.intersectWith(asLinear(other), p1, tol)) found.append(p1);
    return;
  }
  if (isArc(other)) asArc(other).intersectWith(linear, n, p1, p2, tol);
  else if (isEllipse(other)) asEllipse(other).intersectWith(linear, n, p1, p2, tol);
  if (n >= 1) found.append(p1);
  if (n >= 2) found.append(p2);
}
}  // namespace

AcGeCurve3d* acgeExtendedCurve(const AcGeCurve3d& curve) {
  if (isLinear(curve)) {
    auto* line = new AcGeLine3d();
    asLinear(curve).getLine(*line);
    return line;
  }
  if (isArc(curve)) {
    auto* arc = new AcGeCircArc3d(asArc(curve));
    // Keeping the old start angle leaves the parameters of the original points unchanged: an arc
    // from 1 to 2 becomes one from 1 to 1 + 2pi.
    arc->setAngles(arc->startAng(), arc->startAng() + ge_detail::kTwoPi);
    return arc;
  }
  if (isEllipse(curve)) {
    auto* ellipse = new AcGeEllipArc3d(asEllipse(curve));
    ellipse->setAngles(ellipse->startAng(), ellipse->startAng() + ge_detail::kTwoPi);
    return ellipse;
  }
  return static_cast<AcGeCurve3d*>(curve.copy());
}

int acgeIntersectCurves(const AcGeCurve3d& thisCurve, const AcGeCurve3d& argCurve, AcGe::ExtendType extend,
                        AcGePoint3dArray& points, const AcGeTol& tol) {
  const bool extendThis = extend == AcGe::kExtendThis || extend == AcGe::kExtendBoth;
  const bool extendArg = extend == AcGe::kExtendArg || extend == AcGe::kExtendBoth;
  // These own the extended copies; a and b below refer into them, so they must outlive both
  // references.
  std::unique_ptr<AcGeCurve3d> thisExtended(extendThis ? acgeExtendedCurve(thisCurve) : nullptr);
  std::unique_ptr<AcGeCurve3d> argExtended(extendArg ? acgeExtendedCurve(argCurve) : nullptr);
  const AcGeCurve3d& a = thisExtended ? *thisExtended : thisCurve;
  const AcGeCurve3d& b = argExtended ? *argExtended : argCurve;

  AcGePoint3dArray found;
  // A linear operand drives the search whichever side it is on, which is what gives the points in
  // its parameter order. When both are linear, the first one drives.
  if (isLinear(a)) {
    linearWith(asLinear(a), b, found, tol);
  } else if (isLinear(b)) {
    linearWith(asLinear(b), a, found, tol);
  } else if (isArc(a) && isArc(b)) {
    int n = 0;
    AcGePoint3d p1, p2;
    asArc(a).intersectWith(asArc(b), n, p1, p2, tol);
    if (n >= 1) found.append(p1);
    if (n >= 2) found.append(p2);
  } else if ((isArc(a) || isEllipse(a)) && (isArc(b) || isEllipse(b))) {
    // Reached when at least one operand is an ellipse; a circular arc joins in as an ellipse with
    // equal radii, so one routine serves the mixed pairs too.
    const AcGeEllipArc3d ea = isArc(a) ? AcGeEllipArc3d(asArc(a)) : asEllipse(a);
    const AcGeEllipArc3d eb = isArc(b) ? AcGeEllipArc3d(asArc(b)) : asEllipse(b);
    ea.intersectWith(eb, found, tol);
  }
  const int firstNew = points.length();
  for (const AcGePoint3d& p : found) appendUnique(points, p, tol, firstNew);
  return points.length() - firstNew;
}

AcGeCurve3d* acgeProjectCurve(const AcGeCurve3d& curve, const AcGePlane& plane, const AcGeVector3d& direction,
                              const AcGeTol& tol) {
  const AcGeVector3d& n = plane.normal();
  const double dn = direction.dotProduct(n);
  // Along a direction lying in the plane nothing can be projected. The exact zero test protects
  // the division by dn below, whatever tolerance was passed.
  if (direction.isZeroLength(tol) || direction.isPerpendicularTo(n, tol) || dn == 0.0) return nullptr;
  // Removes the part of v along the normal by sliding along the direction, whose length cancels
  // out. With n = (0,0,1), direction (0,0,2) and v = (1,0,2), dn is 2 and the result is (1,0,0).
  auto projectVector = [&](const AcGeVector3d& v) { return v - direction * (v.dotProduct(n) / dn); };
  if (isLinear(curve)) {
    const AcGeLinearEnt3d& linear = asLinear(curve);
    const AcGePoint3d origin = linear.pointOnLine().project(plane, direction);
    const AcGeVector3d vector = projectVector(linear.vector());
    if (vector.isZeroLength(tol)) return nullptr;
    // This counts on pointOnLine() being the segment's start and vector() reaching to its end.
    if (curve.type() == AcGe::kLineSeg3d) return new AcGeLineSeg3d(origin, origin + vector);
    if (curve.type() == AcGe::kRay3d) return new AcGeRay3d(origin, vector);
    return new AcGeLine3d(origin, vector);
  }
  // The downcast holds because project returns an elliptical arc, a segment or null, and the first
  // two are curves.
  if (isArc(curve)) return static_cast<AcGeCurve3d*>(asArc(curve).project(plane, direction, tol));
  if (isEllipse(curve)) {
    const AcGeEllipArc3d& e = asEllipse(curve);
    const AcGeVector3d u = projectVector(e.majorAxis() * e.majorRadius());
    const AcGeVector3d v = projectVector(e.minorAxis() * e.minorRadius());
    const AcGePoint3d c = e.center().project(plane, direction);
    // Parallel or vanishing images of the two axes mean that the ellipse is seen edge-on and has
    // no area on the plane.
    if (u.isParallelTo(v, tol) || u.isZeroLength(tol) || v.isZeroLength(tol)) {
      // Edge-on: approximate the extent by the projected samples along the image's line.
      AcGePoint3dArray samples;
      // 361 samples make 360 steps, which is one degree each for a full ellipse.
      e.getSamplePoints(361, samples);
      // The longer image gives the direction, as the shorter one may be close to zero.
      const AcGeVector3d axis = (u.lengthSqrd() >= v.lengthSqrd() ? u : v).normal();
      double lo = 0.0, hi = 0.0;
      for (int i = 0; i < samples.length(); ++i) {
        const double s = (samples[i].project(plane, direction) - c).dotProduct(axis);
        if (i == 0 || s < lo) lo = s;
        if (i == 0 || s > hi) hi = s;
      }
      return new AcGeLineSeg3d(c + axis * lo, c + axis * hi);
    }
    return &(new AcGeEllipArc3d())->setFromConjugate(c, u, v, e.startAng(), e.endAng());
  }
  return nullptr;
}

int acgeIntersectCurvesProjected(const AcGeCurve3d& thisCurve, const AcGeCurve3d& argCurve, const AcGePlane& plane,
                                 AcGe::ExtendType extend, AcGePoint3dArray& points, const AcGeTol& tol) {
  const AcGeVector3d& direction = plane.normal();
  std::unique_ptr<AcGeCurve3d> a(acgeProjectCurve(thisCurve, plane, direction, tol));
  std::unique_ptr<AcGeCurve3d> b(acgeProjectCurve(argCurve, plane, direction, tol));
  if (!a || !b) return 0;
  AcGePoint3dArray onPlane;
  // The extension is applied to the projected images, so the curves need not meet in space, only
  // as seen along the normal.
  if (acgeIntersectCurves(*a, *b, extend, onPlane, tol) == 0) return 0;
  // Back onto the first curve along the direction.
  const bool extendThis = extend == AcGe::kExtendThis || extend == AcGe::kExtendBoth;
  // With extension the meeting point may lie beyond the original ends, so the lifting line has to
  // be met with the extended curve as well.
  std::unique_ptr<AcGeCurve3d> own(extendThis ? acgeExtendedCurve(thisCurve) : nullptr);
  const AcGeCurve3d& target = own ? *own : thisCurve;
  const int firstNew = points.length();
  for (const AcGePoint3d& p : onPlane) {
    AcGePoint3dArray lifted;
    linearWith(AcGeLine3d(p, direction), target, lifted, tol);
    if (lifted.isEmpty() && isLinear(target)) {
      // A linear entity parallel to the direction projects to a point; keep it as given.
      continue;
    }
    if (!lifted.isEmpty()) appendUnique(points, lifted[0], tol, firstNew);
  }
  return points.length() - firstNew;
}
