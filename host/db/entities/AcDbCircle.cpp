// The circle: geometry, drawing, transforms and grips (its data and filing: CircularCurve).
#include "db/entities/AcDbCircle.h"

#include <algorithm>
#include <memory>

#include "db/entities/AcDbArc.h"
#include "db/entities/detail/CurvePath.h"
#include "db/entities/detail/EntityHelpers.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiCommonDraw.h"

using namespace cadhost::db::entities;

// Works from the centre, radius and extrusion that the circle inherits from CircularCurve and
// keeps no state of its own. The general curve queries of AcDbCurve reach it through getCurvePath,
// which supplies one full-turn span, while circumference, area, offsets and splits are computed
// directly from the fields. Offsets and splits build new entities carrying the circle's thickness
// and properties. Grip reading and grip moving share an index order that has to stay the same in
// both.
ACRX_DEFINE_MEMBERS(AcDbCircle);

AcDbCircle::AcDbCircle() = default;
AcDbCircle::AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
    : CircularCurve(center, normal, radius) {}
AcDbCircle::~AcDbCircle() = default;

double AcDbCircle::circumference() const {
  assertReadEnabled();
  return kTwoPi * radius_;
}

// The span starts at the OCS X axis, so its angle is the circle's parameter and agrees with the
// angles used for splits and quadrant grips. The closed flag is what isClosed and isPeriodic
// report.
bool AcDbCircle::getCurvePath(CurvePath& path) const {
  path.add(std::make_shared<AcGeCircArc3d>(center_, extrusion_.normal(), ocsXAxis(extrusion_.normal()), radius_, 0.0, kTwoPi), 0.0, kTwoPi, 1);
  path.closed = true;
  return true;
}

Acad::ErrorStatus AcDbCircle::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const {
  assertReadEnabled();
  // Tested before anything is allocated. With radius 5, a distance of -2 gives radius 3, while -5
  // would give 0 and is refused with the output array untouched.
  if (radius_ + offsetDist <= 0.0) return Acad::eDegenerateGeometry;
  auto* circle = new AcDbCircle(center_, extrusion_.normal(), radius_ + offsetDist);
  // The constructor takes no thickness, so it is copied separately.
  circle->extrusion_.setThickness(extrusion_.thickness());
  circle->setPropertiesFrom(this);
  offsetCurves.append(circle);
  return Acad::eOk;
}

// Each distinct angle starts one arc, so n distinct parameters give n arcs that together cover the
// circle. For 3pi/2, pi/2, pi/2 the sorted list is pi/2, 3pi/2, giving the arcs pi/2 to 3pi/2 and
// 3pi/2 round to pi/2.
Acad::ErrorStatus AcDbCircle::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const {
  assertReadEnabled();
  if (params.isEmpty()) return Acad::eInvalidInput;
  std::vector<double> angles;
  for (int i = 0; i < params.length(); ++i) angles.push_back(normalizeAngle(params[i]));
  std::sort(angles.begin(), angles.end());
  // A repeated angle would yield an arc whose start equals its end, which counts as a full turn
  // and would overlap the others. Only exactly equal values are merged, and they must be sorted
  // first because unique compares neighbours.
  angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
  for (size_t i = 0; i < angles.size(); ++i) {
    // The last arc wraps to the first angle. A single parameter therefore gives one arc that
    // starts and ends there, the whole circle cut at that point.
    const double end = i + 1 < angles.size() ? angles[i + 1] : angles.front();
    auto* arc = new AcDbArc(center_, extrusion_.normal(), radius_, angles[i], end);
    arc->setThickness(extrusion_.thickness());
    arc->setPropertiesFrom(this);
    curveSegments.append(arc);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getArea(double& area) const {
  assertReadEnabled();
  area = kPi * radius_ * radius_;
  return Acad::eOk;
}

Adesk::Boolean AcDbCircle::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  draw->geometry().circle(center_, radius_, extrusion_.normal());
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbCircle::subTransformBy(const AcGeMatrix3d& transform) {
  // A non-uniform scale would turn the circle into an ellipse, which these fields cannot hold. The
  // refusal comes before any field changes.
  if (!transform.isUniScaledOrtho()) return Acad::eNotApplicable;
  assertWriteEnabled();
  center_.transformBy(transform);
  radius_ *= transform.scale();
  extrusion_.setNormal(unitNormal(AcGeVector3d(extrusion_.normal()).transformBy(transform)));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                const AcGeMatrix3d& viewTransform, AcGePoint3dArray& snapPoints,
                                                AcDbIntArray& geomIds) const {
  AcGePoint3d seen = pickPoint;
  if (mode == AcDb::kOsModeNear) {
    // The world direction that the view maps onto its Z axis; along it the pick point meets
    // the circle's plane (project leaves it where it is when the two are parallel).
    const AcGeVector3d sight = viewTransform.inverse() * AcGeVector3d::kZAxis;
    // For a circle in the plane z = 0 seen along Z, a pick at (3, 4, 7) becomes (3, 4, 0) before
    // the nearest point is sought.
    if (!sight.isZeroLength()) seen = pickPoint.project(AcGePlane(center_, extrusion_.normal()), sight);
  }
  return AcDbCurve::subGetOsnapPoints(mode, marker, seen, lastPoint, viewTransform, snapPoints, geomIds);
}

Acad::ErrorStatus AcDbCircle::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  points.append(center_);
  for (int k = 0; k < 4; ++k) points.append(center_ + ocsDirection(extrusion_.normal(), k * kPi / 2.0) * radius_);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  for (int i = 0; i < indices.length(); ++i) {
    const int index = indices[i];
    if (index == 0) {
      center_ += offset;
    } else if (index >= 1 && index <= 4) {
      // Index 1 stands for angle 0 and index 4 for 3pi/2, matching the order in which
      // subGetGripPoints appends them.
      const AcGePoint3d moved = center_ + ocsDirection(extrusion_.normal(), (index - 1) * kPi / 2.0) * radius_ + offset;
      // Only the distance within the circle's plane counts. With normal Z, radius 5 and grip 1
      // moved by (2, 0, 3), the Z part is dropped and the radius becomes 7. A drag onto the centre
      // would give 0 and leaves the radius as it was.
      const double radius = (moved - center_).orthoProject(extrusion_.normal()).length();
      if (radius > 0.0) radius_ = radius;
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::subGetStretchPoints(AcGePoint3dArray& points) const {
  assertReadEnabled();
  points.append(center_);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  for (int i = 0; i < indices.length(); ++i) {
    if (indices[i] == 0) center_ += offset;
  }
  return Acad::eOk;
}
