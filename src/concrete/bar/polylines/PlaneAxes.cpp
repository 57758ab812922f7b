// Normals of point chains and axes of planes.
#include "concrete/bar/polylines/PlaneAxes.h"

#include "common/database/DatabaseUtilities.h"
#include "db/AcDbViewportTable.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGePlane.h"

namespace {

// The view direction of the active viewport, read from a copy of its record.
AcGeVector3d currentViewDirection() {
  AcDbViewportTableRecord active;
  CopyActiveViewport(&active);
  return active.viewDirection();
}

}  // namespace

Adesk::Int32 GetPointChainNormal(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3dArray& points,
                                 bool fromView, AcGeVector3d& normal, double tolerance) {
  const int count = points.length();
  if (count < 2) return 0;
  const AcGePoint3d& first = points.first();
  const AcGePoint3d& last = points.last();
  const AcGeVector3d chord = last - first;
  if (count == 2) {
    normal = (fromView ? currentViewDirection() : a - b).crossProduct(chord);
    return 1;
  }

  const AcGeTol tol(tolerance, AcGeContext::gTol.equalVector());
  const AcGeLine3d line(last, first);
  AcGePlane plane;
  bool planeFound = false;
  for (int i = 1; i <= count - 3; ++i) {
    // A point on the line fixes no plane: its cross product with the line's direction would be
    // zero, so it is passed over rather than given to the plane.
    if (line.isOn(points[i], tol)) continue;
    if (!planeFound) {
      // The normal's sign follows the line's direction, last to first. With first (0,0,0), last
      // (10,0,0) and a point (5,5,0), (-1,0,0) × (5,5,0) = (0,0,-5), so the normal points along
      // -Z.
      plane.set(first, line.direction().crossProduct(points[i] - first));
      planeFound = true;
    } else if (!plane.isOn(points[i], tol)) {
      return 0;
    }
  }
  normal = planeFound ? plane.normal() : (a - b).crossProduct(chord);
  return 1;
}

void GetPlaneAxes(AcGeVector3d& xAxis, AcGeVector3d& yAxis, AcGeVector3d& normal) {
  AcGeLine3d trace;
  if (!AcGePlane(AcGePoint3d::kOrigin, normal).intersectWith(AcGePlane::kXYPlane, trace)) {
    xAxis = AcGeVector3d::kXAxis;
    yAxis = AcGeVector3d::kYAxis;
    normal = AcGeVector3d::kZAxis;
    return;
  }
  // A normal with Y equal to zero keeps its sign, so (1,0,0) and (-1,0,0) both stay as given. The
  // trace is taken again afterwards so that X belongs to the normal finally handed back.
  if (normal.y > 0.0) normal = -normal;
  AcGePlane(AcGePoint3d::kOrigin, normal).intersectWith(AcGePlane::kXYPlane, trace);
  xAxis = trace.direction();
  // X is a unit vector square to the normal, so Y has the normal's length and is a unit vector
  // only when the caller's normal is one.
  yAxis = xAxis.crossProduct(normal);
}
