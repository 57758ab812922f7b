// The less common constructions on circular arcs: the projection of an arc onto a plane along
// a direction (an ellipse, or a segment seen edge-on) and the arc tangent to three linear curves.
#include <algorithm>
#include <cmath>

#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeEllipArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeLinearEnt3d.h"
#include "ge/AcGePlane.h"
#include "ge/detail/GeMath.h"

AcGeEntity3d* AcGeCircArc3d::project(const AcGePlane& plane, const AcGeVector3d& projectDirection,
                                     const AcGeTol& tol) const {
  const AcGeVector3d& n = plane.normal();
  const double dn = projectDirection.dotProduct(n);
  if (projectDirection.isZeroLength(tol) || projectDirection.isPerpendicularTo(n, tol) || dn == 0.0) return nullptr;
  auto projectVector = [&](const AcGeVector3d& v) { return v - projectDirection * (v.dotProduct(n) / dn); };
  const AcGePoint3d c = center_.project(plane, projectDirection);
  const AcGeVector3d u = projectVector(refVec_ * radius_);
  const AcGeVector3d v = projectVector(perpVec() * radius_);
  if (!projectDirection.isPerpendicularTo(normal_, tol)) {
    return &(new AcGeEllipArc3d())->setFromConjugate(c, u, v, startAng_, endAng_);
  }
  // Seen edge-on: u and v are parallel; the image runs between the extremes of
  // alpha cos t + beta sin t along their common direction over the arc's range.
  const AcGeVector3d axis = (u.lengthSqrd() >= v.lengthSqrd() ? u : v).normal();
  const double alpha = u.dotProduct(axis), beta = v.dotProduct(axis);
  double lo = 0.0, hi = 0.0;
  bool first = true;
  auto consider = [&](double t) {
    const double s = alpha * std::cos(t) + beta * std::sin(t);
    if (first || s < lo) lo = s;
    if (first || s > hi) hi = s;
    first = false;
  };
  consider(startAng_);
  consider(endAng_);
  const double peak = std::atan2(beta, alpha);
  for (int k = -2; k <= 3; ++k) {
    const double t = peak + k * ge_detail::kPi;
    if (t > startAng_ && t < endAng_) consider(t);
  }
  return new AcGeLineSeg3d(c + axis * lo, c + axis * hi);
}

AcGeEntity3d* AcGeCircArc3d::orthoProject(const AcGePlane& plane, const AcGeTol& tol) const {
  return project(plane, plane.normal(), tol);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGeCurve3d& curve1, const AcGeCurve3d& curve2, const AcGeCurve3d& curve3,
                                  double& param1, double& param2, double& param3, bool& success) {
  success = false;
  const AcGeTol& tol = AcGeContext::gTol;
  const AcGeCurve3d* curves[3] = {&curve1, &curve2, &curve3};
  const AcGeLinearEnt3d* lines[3];
  for (int i = 0; i < 3; ++i) {
    if (!curves[i]->isKindOf(AcGe::kLinearEnt3d)) return *this;
    lines[i] = static_cast<const AcGeLinearEnt3d*>(curves[i]);
    if (lines[i]->isDegenerate(tol)) return *this;
  }
  // The common plane: spanned by two non-parallel directions, containing all three lines.
  AcGeVector3d normal;
  for (int i = 0; i < 3 && normal.isZeroLength(tol); ++i)
    for (int j = i + 1; j < 3 && normal.isZeroLength(tol); ++j)
      if (!lines[i]->isParallelTo(*lines[j], tol)) normal = lines[i]->vector().crossProduct(lines[j]->vector()).normal();
  if (normal.isZeroLength(tol)) return *this;
  const AcGePlane plane(lines[0]->pointOnLine(), normal);
  for (const AcGeLinearEnt3d* line : lines)
    if (!plane.isOn(line->pointOnLine(), tol) || !line->isParallelTo(plane, tol)) return *this;

  // In plane coordinates each line is n_i . x = h_i with unit normal n_i; a circle (c, r)
  // touches it when n_i . c - h_i = s_i r for a side s_i = +-1.
  double nx[3], ny[3], h[3];
  for (int i = 0; i < 3; ++i) {
    const AcGeVector2d d = lines[i]->vector().convert2d(plane).normal();
    const AcGePoint2d p = plane.paramOf(lines[i]->pointOnLine());
    nx[i] = -d.y;
    ny[i] = d.x;
    h[i] = nx[i] * p.x + ny[i] * p.y;
  }
  bool found = false;
  double bestRadius = 0.0;
  AcGePoint3d bestTouch[3];
  for (int sides = 0; sides < 4; ++sides) {
    const double s[3] = {1.0, (sides & 1) ? -1.0 : 1.0, (sides & 2) ? -1.0 : 1.0};
    // Solve [nx ny -s] (cx, cy, r) = h by Cramer's rule.
    auto det3 = [](const double m[3][3]) {
      return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
             m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    double m[3][3];
    for (int i = 0; i < 3; ++i) {
      m[i][0] = nx[i];
      m[i][1] = ny[i];
      m[i][2] = -s[i];
    }
    const double det = det3(m);
    if (std::fabs(det) <= 1e-12) continue;
    double solution[3];
    for (int k = 0; k < 3; ++k) {
      double mk[3][3];
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) mk[i][j] = j == k ? h[i] : m[i][j];
      solution[k] = det3(mk) / det;
    }
    const double radius = std::fabs(solution[2]);
    if (radius <= tol.equalPoint()) continue;
    const AcGePoint2d c(solution[0], solution[1]);
    AcGePoint3d touch[3];
    bool onAll = true;
    for (int i = 0; i < 3 && onAll; ++i) {
      const double offset = nx[i] * c.x + ny[i] * c.y - h[i];
      touch[i] = plane.evalPoint(AcGePoint2d(c.x - offset * nx[i], c.y - offset * ny[i]));
      onAll = lines[i]->isOn(touch[i], tol);
    }
    if (!onAll || touch[0].isEqualTo(touch[1], tol) || touch[1].isEqualTo(touch[2], tol) ||
        touch[0].isEqualTo(touch[2], tol))
      continue;
    if (!found || radius < bestRadius) {
      found = true;
      bestRadius = radius;
      std::copy(touch, touch + 3, bestTouch);
    }
  }
  if (!found) return *this;
  AcGe::ErrorCondition error = AcGe::kOk;
  AcGeCircArc3d arc;
  arc.set(bestTouch[0], bestTouch[1], bestTouch[2], error);
  if (error != AcGe::kOk) return *this;
  *this = arc;
  param1 = lines[0]->paramOf(bestTouch[0]);
  param2 = lines[1]->paramOf(bestTouch[1]);
  param3 = lines[2]->paramOf(bestTouch[2]);
  success = true;
  return *this;
}
