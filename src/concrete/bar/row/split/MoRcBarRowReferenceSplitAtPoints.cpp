// MoRcBarRowReference: splitting a row at the bar station through given points, seen along the
// view direction: the first such station past the path's start is where the row is split.
#include <algorithm>
#include <cmath>

#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/row/split/RowSplitTracks.h"
#include "concrete/bar/polylines/PolylineIntersections.h"
#include "db/entities/AcDbPolyline.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePlane.h"

namespace {

using row_split::kLargestStation;
using row_split::kStationTolerance;
// In radians, as rotateBy expects; a quarter turn about the view direction takes a segment's
// direction to that of the bars across it.
constexpr double kHalfPi = 1.5707963267948966;

}  // namespace

// Pairs each point with each path segment: the bar direction on that segment and the view
// direction span a plane through the point, and the place where this plane cuts the path is a
// candidate station. The row is opened for writing only once a station has been found, so a search
// without result changes nothing.
bool MoRcBarRowReference::splitAtPoints(const AcGePoint3dArray& points, const AcGeVector3d& viewDirection,
                                        AcDbObjectId& newRowId, AcDbObjectId& firstBarId, AcDbObjectId& secondBarId,
                                        bool keepOneBarRows) {
  if (path_ == nullptr || path_->numVerts() < 2) return false;
  AcGePlane pathPlane;
  double pathLength = 0.0;
  if (!row_split::PathPlaneOf(*this, pathPlane) || row_split::PathLengthOf(*this, pathLength) != Acad::eOk) {
    return false;
  }
  const bool viewAlongNormal = viewDirection.isCodirectionalTo(rowNormal_);
  // Bars at a fixed angle seen along the row normal all point where the row's shape starts.
  AcGeVector3d fixedDirection;
  if (viewAlongNormal && fixedAngle_ >= 0.0) projectedStartDirection(viewDirection, fixedDirection, -1);
  double best = kLargestStation;
  // The second condition adds the closing segment: with four vertices an open path gives k = 0 to
  // 2, a closed one 0 to 3.
  for (unsigned int k = 0; k + 1 < path_->numVerts() || (path_->isClosed() && k < path_->numVerts()); ++k) {
    for (const AcGePoint3d& point : points) {
      AcGeVector3d barDirection;
      if (path_->segType(k) == AcDbPolyline::kLine) {
        AcGeLineSeg3d line;
        if (path_->getLineSegAt(k, line) != Acad::eOk) continue;
        barDirection = viewAlongNormal && fixedAngle_ >= 0.0
                           ? fixedDirection
                           : (line.endPoint() - line.startPoint()).rotateBy(kHalfPi, viewDirection);
      } else if (path_->segType(k) == AcDbPolyline::kArc) {
        AcGeCircArc3d arc;
        if (path_->getArcSegAt(k, arc) != Acad::eOk) continue;
        if (!viewAlongNormal) {
          barDirection = (arc.endPoint() - arc.startPoint()).rotateBy(kHalfPi, viewDirection);
        } else if (fixedAngle_ < 0.0) {
          // Without a fixed angle (a negative value) bars on an arc lie along its radius, so the
          // line from the centre to the point is the bar through that point.
          barDirection = point - arc.center();
        } else {
          barDirection = fixedDirection;
        }
      } else {
        continue;
      }
      const AcGeVector3d normal = barDirection.crossProduct(viewDirection);
      // A bar direction that is zero or parallel to the view spans no plane, and normalising the
      // product would be meaningless.
      if (normal.length() <= kStationTolerance) continue;
      AcGeLine3d crossing;
      if (!AcGePlane(point, normal.normal()).intersectWith(pathPlane, crossing)) continue;
      AcGePoint3d hit;
      AcGePoint3d secondHit;
      if (IntersectLineWithPolyline(crossing, path_.get(), hit, secondHit, nullptr) != 1) continue;
      double param = 0.0;
      double station = 0.0;
      // The bar direction holds for segment k alone, so a hit elsewhere on the path is dropped:
      // for k = 2 the parameter must be within 2.0 to 3.0. A hit on a shared vertex passes for
      // both neighbours.
      if (path_->getParamAtPoint(hit, param) != Acad::eOk || param < k || param > k + 1.0) continue;
      if (path_->getDistAtPoint(hit, station) != Acad::eOk) continue;
      // A station at either end would leave nothing to split off. With a path length of 1000 and
      // stations 0, 700, 400 and 1000, the result is 400.
      if (station <= kStationTolerance || std::fabs(station - pathLength) <= kStationTolerance) continue;
      best = std::min(best, station);
    }
  }
  if (best == kLargestStation) return false;
  if (!isWriteEnabled() && !objectId().isNull() && upgradeOpen() != Acad::eOk) return false;
  AcGePoint3d pathStart;
  AcGePoint3d splitPoint;
  path_->getPointAt(0, pathStart);
  if (row_split::PathPointAt(*this, best, splitPoint) != Acad::eOk) return false;
  const Adesk::UInt8 kind = placementKind_;
  // A centred row becomes kAlongPath before the split and stays so when the split succeeds.
  if (kind == kAlongPathCentred) placementKind_ = kAlongPath;
  if (splitAtDistance(viewDirection, pathStart, splitPoint, best, newRowId, firstBarId, secondBarId, keepOneBarRows)) {
    return true;
  }
  // The row was read back as it was; so is its placement.
  placementKind_ = kind;
  return false;
}
