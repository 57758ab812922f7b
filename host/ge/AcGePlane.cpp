// Planes: frames from points and vectors, distances and intersections.
#include "ge/AcGePlane.h"

#include <cmath>

#include "ge/AcGeLine3d.h"
#include "ge/AcGeLinearEnt3d.h"
#include "ge/AcGeMatrix3d.h"

namespace {

// A vector of a length the doubles cannot hold (its squared length overflows, or underflows to
// 0 while a component is not 0) would be divided by an infinite or zero length into a zero
// vector (whose signs a save writes and the next read drops) or NaN: it is first divided by its
// largest component, which keeps its direction and gives it a length between 1 and 2.
AcGeVector3d withinTheDoubles(const AcGeVector3d& v) {
  // Ordinary vectors come back unchanged, so only extreme ones pay for a division. (1e200, 0, 0)
  // has a squared length beyond the doubles and becomes (1, 0, 0).
  const double squared = v.lengthSqrd();
  if (std::isfinite(squared) && squared != 0.0) return v;
  const double largest = std::fmax(std::fabs(v.x), std::fmax(std::fabs(v.y), std::fabs(v.z)));
  // A zero vector or one with an infinite component cannot be rescaled into a direction and is
  // handed back for the caller to deal with.
  if (!std::isfinite(largest) || largest == 0.0) return v;
  return v / largest;
}

}  // namespace

AcGePlane::AcGePlane() = default;

AcGePlane::AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal) { set(origin, normal); }

AcGePlane::AcGePlane(const AcGePoint3d& pntU, const AcGePoint3d& origin, const AcGePoint3d& pntV) {
  set(pntU, origin, pntV);
}

AcGePlane::AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis) {
  set(origin, uAxis, vAxis);
}

AcGePlane::AcGePlane(double a, double b, double c, double d) { set(a, b, c, d); }

// All set() overloads and transformBy() end here. The u direction must already be perpendicular to
// the normal; this is not checked, and v has unit length only if it holds.
void AcGePlane::setFrame(const AcGePoint3d& origin, const AcGeVector3d& uDirectionGiven,
                         const AcGeVector3d& normalGiven) {
  origin_ = origin;
  const AcGeVector3d uDirection = withinTheDoubles(uDirectionGiven);
  const AcGeVector3d normal = withinTheDoubles(normalGiven);
  const double nLength = normal.length();
  const double uLength = uDirection.length();
  // Dividing by a zero length would put NaN into the frame, so if either direction is missing,
  // normal and v are reset and u is kept when it has a length.
  if (nLength == 0.0 || uLength == 0.0) {
    normal_ = AcGeVector3d();
    u_ = uLength == 0.0 ? AcGeVector3d() : uDirection / uLength;
    v_ = AcGeVector3d();
    return;
  }
  normal_ = normal / nLength;
  u_ = uDirection / uLength;
  // This order makes (u, v, normal) right-handed: normal Z and u X give v = Y.
  v_ = normal_.crossProduct(u_);
}

AcGePlane& AcGePlane::set(const AcGePoint3d& origin, const AcGeVector3d& normalGiven) {
  // Scaled here although setFrame() does it again, because perpVector() works on the vector before
  // setFrame() sees it.
  const AcGeVector3d normal = withinTheDoubles(normalGiven);
  setFrame(origin, normal.perpVector(), normal);
  return *this;
}

AcGePlane& AcGePlane::set(const AcGePoint3d& pntU, const AcGePoint3d& origin, const AcGePoint3d& pntV) {
  return set(origin, pntU - origin, pntV - origin);
}

AcGePlane& AcGePlane::set(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis) {
  // vAxis only fixes the plane and the side of its normal; the stored v is rebuilt at right angles
  // to u. Axes (2, 0, 0) and (1, 1, 0) give the normal (0, 0, 1) and v = (0, 1, 0). Parallel axes
  // give a zero cross product and so no normal.
  setFrame(origin, uAxis, uAxis.crossProduct(vAxis));
  return *this;
}

AcGePlane& AcGePlane::set(double a, double b, double c, double d) {
  const AcGeVector3d n(a, b, c);
  const double nn = n.lengthSqrd();
  // The point of a*x + b*y + c*z + d = 0 nearest the world origin. For (0, 0, 2, -10), nn is 4 and
  // the factor 2.5, which gives (0, 0, 5).
  const AcGePoint3d origin = nn == 0.0 ? AcGePoint3d() : AcGePoint3d::kOrigin + n * (-d / nn);
  return set(origin, n);
}

bool AcGePlane::isKindOf(AcGe::EntityId kind) const {
  return kind == AcGe::kSurface || kind == AcGe::kPlanarEnt || AcGeEntity3d::isKindOf(kind);
}

AcGePlane& AcGePlane::transformBy(const AcGeMatrix3d& matrix) {
  // Works on copies because transformBy() changes the object it is called on, and the members must
  // stay intact until setFrame().
  const AcGePoint3d origin = AcGePoint3d(origin_).transformBy(matrix);
  const AcGeVector3d u = AcGeVector3d(u_).transformBy(matrix);
  const AcGeVector3d v = AcGeVector3d(v_).transformBy(matrix);
  // The normal goes where the matrix takes it: a mirror turns it round (v follows so that the
  // frame stays right-handed).
  const AcGeVector3d n = u.crossProduct(v);
  // Mirroring the plane z = 5 in z = 0 leaves u = X and v = Y, whose product is still +Z; the
  // negative determinant turns the normal to -Z, and setFrame() then makes v = -Y.
  setFrame(origin, u, matrix.det() < 0.0 ? -n : n);
  return *this;
}

bool AcGePlane::isOn(const AcGePoint3d& point, const AcGeTol& tol) const {
  return distanceTo(point) <= tol.equalPoint();
}

void AcGePlane::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& uAxis, AcGeVector3d& vAxis) const {
  origin = origin_;
  uAxis = u_;
  vAxis = v_;
}

// The coefficients are normalised, so they may differ from those passed to set(): (0, 0, 2, -10)
// comes back as (0, 0, 1, -5).
void AcGePlane::getCoefficients(double& a, double& b, double& c, double& d) const {
  a = normal_.x;
  b = normal_.y;
  c = normal_.z;
  d = -normal_.dotProduct(origin_.asVector());
}

AcGePlane& AcGePlane::reverseNormal() {
  normal_.negate();
  // Keep (u, v, normal) right-handed.
  v_.negate();
  return *this;
}

// Positive on the side the normal points to; it is a true distance because the normal has unit
// length.
double AcGePlane::signedDistanceTo(const AcGePoint3d& point) const { return (point - origin_).dotProduct(normal_); }

double AcGePlane::distanceTo(const AcGePoint3d& point) const { return std::fabs(signedDistanceTo(point)); }

AcGePoint3d AcGePlane::closestPointTo(const AcGePoint3d& point) const {
  // The sign makes this work from both sides: for z = 5 with normal +Z, the point (1, 2, 8) is at
  // 3 and drops to (1, 2, 5).
  return point - normal_ * signedDistanceTo(point);
}

AcGePoint2d AcGePlane::paramOf(const AcGePoint3d& point) const {
  const AcGeVector3d d = point - origin_;
  // The offset along the normal is lost, so a point off the plane gets the parameters of its foot
  // on it.
  return {d.dotProduct(u_), d.dotProduct(v_)};
}

bool AcGePlane::isParallelTo(const AcGePlane& plane, const AcGeTol& tol) const {
  return normal_.isParallelTo(plane.normal_, tol);
}

bool AcGePlane::isParallelTo(const AcGeLinearEnt3d& linear, const AcGeTol& tol) const {
  return linear.isParallelTo(*this, tol);
}

bool AcGePlane::isPerpendicularTo(const AcGePlane& plane, const AcGeTol& tol) const {
  return normal_.isPerpendicularTo(plane.normal_, tol);
}

bool AcGePlane::isPerpendicularTo(const AcGeLinearEnt3d& linear, const AcGeTol& tol) const {
  return linear.isPerpendicularTo(*this, tol);
}

bool AcGePlane::isCoplanarTo(const AcGePlane& plane, const AcGeTol& tol) const {
  // Once the planes are parallel, testing a single point settles it for the whole plane.
  return isParallelTo(plane, tol) && plane.isOn(origin_, tol);
}

bool AcGePlane::intersectWith(const AcGePlane& plane, AcGeLine3d& line, const AcGeTol& tol) const {
  if (isDegenerate() || plane.isDegenerate() || isParallelTo(plane, tol)) return false;
  const AcGeVector3d& n1 = normal_;
  const AcGeVector3d& n2 = plane.normal_;
  const double h1 = n1.dotProduct(origin_.asVector());
  const double h2 = n2.dotProduct(plane.origin_.asVector());
  const double c = n1.dotProduct(n2);
  // The squared sine of the angle between the unit normals. It can still round to zero after the
  // parallel test, hence the check before dividing.
  const double den = 1.0 - c * c;
  if (den == 0.0) return false;
  // Solves for the point n1 * c1 + n2 * c2 that lies on both planes. For x = 2 and y = 3, c is 0
  // and den 1, giving the point (2, 3, 0) and direction Z; swapping the planes reverses the
  // direction.
  const double c1 = (h1 - h2 * c) / den;
  const double c2 = (h2 - h1 * c) / den;
  line.set(AcGePoint3d::kOrigin + n1 * c1 + n2 * c2, n1.crossProduct(n2).normal());
  return true;
}

bool AcGePlane::intersectWith(const AcGeLinearEnt3d& linear, AcGePoint3d& point, const AcGeTol& tol) const {
  return linear.intersectWith(*this, point, tol);
}
