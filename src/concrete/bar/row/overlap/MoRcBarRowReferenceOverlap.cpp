// MoRcBarRowReference: the number of bars, the overlap check that hides bars, and the outline
// of one bar that the check compares.
//
// The overlap check (MoRcBarRowReferenceOverlap.cpp, BarOverlapTest.*). barOutline is one bar seen edge-on: the X
// extent W of the placed bar's shape extents, the corners (−h, 0, h) and (W + h, 0, h), with h the half thickness
// and, when h is not 0, (W + h, 0, −h) and (−h, 0, −h), each less the shape centre (shapeCenterWcs, the placed
// bar's; its failure is answered), turned by the bar's turn matrix, moved to the station and projected along the row
// normal onto the plane through the origin; a point equal to one already listed is left out. BarOverlapTest is the
// one test that counting, drawing and saving walk the bars through, in order: with the check on, the outline becomes
// a closed polyline in the plane of the row normal; the first bar is shown, a later one is hidden when its outline
// crosses the outline of the last SHOWN bar (intersectWith projected on that plane; a failing intersection or an
// outline that cannot be made counts as not crossing), and a shown bar's outline is kept. barCount opens the
// definition for read (one the undo replay holds, status 84, is read in memory through a notify open), takes the
// stations (computeBarPositions) and each bar's frame (barFrame); a hidden bar counts only with "count hidden"; 0
// when the definition or the stations cannot be had. overlapFlags gives 0 per shown and 1 per hidden bar (all 0 with
// the check off, none without stations); trial intervals replace the sub-rows meanwhile (write access) and the
// sub-rows are rebuilt from the row's own intervals, one addSubRow (1, interval) each, on every path.
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/row/overlap/BarOverlapTest.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "db/AcDbExtents.h"
#include "ge/AcGePlane.h"

Acad::ErrorStatus MoRcBarRowReference::barOutline(AcGePoint3dArray& points, const AcGePoint3d& station,
                                                  const AcGeMatrix3d& turn) const {
  assertReadEnabled();
  points.setLogicalLength(0);
  // The length of the shape across its X axis; a shape without vertices has none.
  AcDbExtents extents;
  const double width = MoRcBarReference::getShapeExtents(extents) == Acad::eOk
                           ? extents.maxPoint().x - extents.minPoint().x
                           : 0.0;
  AcGePoint3d center;
  if (const Acad::ErrorStatus status = shapeCenterWcs(center); status != Acad::eOk) return status;

  // The bar seen edge-on in its own axes, widened by the half thickness on both sides.
  const double half = overlapHalfWidth_;
  AcGePoint3dArray corners;
  corners.append(AcGePoint3d(-half, 0.0, half));
  corners.append(AcGePoint3d(width + half, 0.0, half));
  if (half != 0.0) {
    corners.append(AcGePoint3d(width + half, 0.0, -half));
    corners.append(AcGePoint3d(-half, 0.0, -half));
  }
  const AcGePlane plane(AcGePoint3d::kOrigin, rowNormal_);
  for (int i = 0; i < corners.length(); ++i) {
    AcGeVector3d offset = corners[i] - center;
    offset.transformBy(turn);
    const AcGePoint3d point = (station + offset).project(plane, rowNormal_);
    bool known = false;
    for (int k = 0; k < points.length() && !known; ++k) known = points[k].isEqualTo(point);
    if (!known) points.append(point);
  }
  return Acad::eOk;
}

Adesk::Int32 MoRcBarRowReference::barCount(int countHidden) const {
  assertReadEnabled();
  // A definition held open by the undo replay is read where it stands in memory.
  OpenedObject<MoRcBarDefinition> definition(definitionId(), AcDb::kForRead);
  if (!definition) {
    if (definition.status() != Acad::eWasOpenForUndo) return 0;
    if (definition.open(definitionId(), AcDb::kForNotify) != Acad::eOk) return 0;
  }
  AcGePoint3dArray stations;
  AcGeVector3dArray directions;
  if (computeBarPositions(stations, directions, false) != Acad::eOk) return 0;
  if (hideOverlapping_ != 1) return stations.length();
  BarOverlapTest overlap(*this);
  Adesk::Int32 count = 0;
  for (int i = 0; i < stations.length(); ++i) {
    BarFrame frame;
    barFrame(stations[i], directions[i], frame);
    if (overlap.shows(stations[i], frame.turn) || countHidden != 0) ++count;
  }
  return count;
}

Acad::ErrorStatus MoRcBarRowReference::overlapFlags(AcArray<Adesk::Int32>& flags, const AcGeDoubleArray* intervals) {
  assertReadEnabled();
  flags.setLogicalLength(0);
  // Trial intervals stand in for the sub-rows while the flags are taken; the row's own come
  // back afterwards on every path.
  AcGeDoubleArray kept;
  if (intervals != nullptr) {
    intervalList(kept, false);
    clearSubRows();
    for (int i = 0; i < intervals->length(); ++i) addSubRow(1.0, intervals->at(i));
  }
  AcGePoint3dArray stations;
  AcGeVector3dArray directions;
  if (computeBarPositions(stations, directions, false) == Acad::eOk) {
    BarOverlapTest overlap(*this);
    for (int i = 0; i < stations.length(); ++i) {
      BarFrame frame;
      barFrame(stations[i], directions[i], frame);
      flags.append(hideOverlapping_ == 0 || overlap.shows(stations[i], frame.turn) ? 0 : 1);
    }
  }
  if (intervals != nullptr) {
    clearSubRows();
    for (int i = 0; i < kept.length(); ++i) addSubRow(1.0, kept[i]);
  }
  return Acad::eOk;
}
