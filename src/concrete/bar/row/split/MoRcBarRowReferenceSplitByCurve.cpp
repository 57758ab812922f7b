// MoRcBarRowReference: splitting a row where a cutting curve drawn by the user crosses its bars.
// The corners of the bar's extents seen along the view direction run along two tracks; the
// smallest path station at which the curve crosses either track is where the row is split.
#include <algorithm>
#include <cmath>
#include <memory>

#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/row/split/RowSplitTracks.h"
#include "db/entities/AcDbCurve.h"
#include "db/entities/AcDbPolyline.h"

namespace {

using row_split::kLargestStation;
using row_split::kStationTolerance;

// The smallest station on the path at which the curve, seen in its own plane, crosses the track:
// of the crossings past the track's start the first along the track, mapped to the path.
bool CurveCrossingOnPath(const MoRcBarRowReference& row, const AcDbPolyline& track, const AcDbCurve& curve,
                         const AcGePlane& curvePlane, double& pathStation) {
  AcGePoint3dArray crossings;
  if (track.intersectWith(&curve, AcDb::kOnBothOperands, curvePlane, crossings) != Acad::eOk) return false;
  double nearest = kLargestStation;
  for (const AcGePoint3d& crossing : crossings) {
    double station = 0.0;
    if (row_split::StationOnCurve(track, crossing, station) != Acad::eOk) continue;
    if (std::fabs(station) <= kStationTolerance) continue;
    nearest = std::min(nearest, station);
  }
  return nearest != kLargestStation && row_split::MapToPath(row, track, nearest, pathStation) == Acad::eOk;
}

// Moves the id to the end of the list (a null id too).
void MoveToEnd(AcDbObjectIdArray& ids, AcDbObjectId id) {
  for (int i = ids.length() - 1; i >= 0; --i) {
    if (ids[i] == id) ids.removeAt(i);
  }
  ids.append(id);
}

}  // namespace

bool MoRcBarRowReference::splitByCurve(const AcDbCurve& curve, const AcGeVector3d& viewDirection,
                                       AcDbObjectIdArray& ids, bool keepOneBarRows) {
  assertReadEnabled();
  // The tracks of a variable definition's bars do not follow the path: refused (3).
  if (classify(kDefinitionKind) >= kVariableDefinition) return false;
  const AcDbPolyline* pathLine = path();
  if (pathLine == nullptr || pathLine->numVerts() < 2) return false;
  AcGePlane curvePlane;
  AcDb::Planarity planarity = AcDb::kNonPlanar;
  if (curve.getPlane(curvePlane, planarity) != Acad::eOk) return false;
  AcGePoint3d corners[2];
  if (extentsOnPlane(viewDirection, corners[0], corners[1], -1) != Acad::eOk) return false;

  double best = kLargestStation;
  for (const AcGePoint3d& corner : corners) {
    std::unique_ptr<AcDbPolyline> track;
    if (row_split::TrackThroughPoint(*this, corner, /*strict=*/false, track) != Acad::eOk) continue;
    double station = 0.0;
    if (CurveCrossingOnPath(*this, *track, curve, curvePlane, station)) best = std::min(best, station);
  }
  if (best == kLargestStation) return false;
  double length = 0.0;
  AcGePoint3d splitPoint;
  if (row_split::PathLengthOf(*this, length) != Acad::eOk ||
      row_split::PathPointAt(*this, best, splitPoint) != Acad::eOk) {
    return false;
  }
  if (std::fabs(best - length) <= kStationTolerance || std::fabs(best) <= kStationTolerance) return true;

  if (!isWriteEnabled() && !objectId().isNull() && upgradeOpen() != Acad::eOk) return false;
  AcGePoint3d pathStart;
  path()->getPointAt(0, pathStart);
  const Adesk::UInt8 kind = placementKind();
  if (kind == kAlongPathCentred) setPlacement(kAlongPath, referencePoint());
  AcDbObjectId newRowId;
  AcDbObjectId firstBarId;
  AcDbObjectId secondBarId;
  if (!splitAtDistance(viewDirection, pathStart, splitPoint, best, newRowId, firstBarId, secondBarId,
                       keepOneBarRows)) {
    // The row was read back as it was; so is its placement.
    if (kind == kAlongPathCentred) setPlacement(kind, referencePoint());
    return false;
  }
  MoveToEnd(ids, newRowId);
  MoveToEnd(ids, firstBarId);
  MoveToEnd(ids, secondBarId);
  return !ids.isEmpty();
}
