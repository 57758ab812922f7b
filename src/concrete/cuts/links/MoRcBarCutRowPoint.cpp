// MoRcBarCut: where the straight bar of a bar row crosses the cut plane, in the view. Marks of
// a straight row bar go there rather than to the bar's origin.
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/shapes/UnitScaling.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "ge/AcGeLine3d.h"

namespace {

// The shape of the row's bar at position 0, in definition space.
Acad::ErrorStatus RowShapeAtFirstPosition(const MoRcBarRowReference& row, AcGePoint3dArray& points) {
  OpenedObject<MoRcBarDefinition> definition(row.definitionId(), AcDb::kForRead);
  if (!definition) return definition.status();
  points.setLogicalLength(0);
  for (int i = 0; i < definition->vertexCount(); ++i) points.append(AcGePoint3d::kOrigin);
  return row.barShapeAt(0, points, definition.get());
}

AcGePoint3d InView(const AcGeMatrix3d& matrix, const AcGePoint3d& point) {
  AcGePoint3d mapped = matrix * point;
  mapped.z = 0.0;
  return mapped;
}

// The point where the row's first bar, when straight, crosses the cut plane between its ends,
// and the placement of that bar; false when there is no such point.
bool RowBarCrossing(AcDbObjectId placedBarId, const AcGePlane& cutPlane, AcGePoint3d& crossing,
                    AcGeMatrix3d& placement) {
  OpenedObject<MoRcBarRowReference> row(placedBarId, AcDb::kForRead);
  if (!row) return false;
  AcGePoint3dArray points;
  if (RowShapeAtFirstPosition(*row, points) != Acad::eOk || points.length() != 2) return false;
  ScalePointsByUnits(points, /*toDrawingUnits=*/true);
  if (row->placementMatrix(0, placement, nullptr, nullptr, nullptr, nullptr) != Acad::eOk) return false;
  const AcGePoint3d start = placement * points.at(0);
  const AcGePoint3d end = placement * points.at(1);
  if (start.isEqualTo(end)) return false;
  if (!cutPlane.intersectWith(AcGeLine3d(start, end), crossing)) return false;
  return !(start - crossing).isCodirectionalTo(end - crossing);
}

}  // namespace

void MoRcBarCut::cutPointShiftInView(AcGeVector3d& shift) const {
  shift = AcGeVector3d::kIdentity;
  AcGePoint3d crossing;
  AcGeMatrix3d placement;
  if (!RowBarCrossing(placedBarId_, cutPlane_, crossing, placement)) return;
  shift = InView(viewMatrix_, crossing) - InView(viewMatrix_ * placement, AcGePoint3d::kOrigin);
}

int MoRcBarCut::cutPointInView(AcGePoint3d& point) const {
  AcGePoint3d crossing;
  AcGeMatrix3d placement;
  if (!RowBarCrossing(placedBarId_, cutPlane_, crossing, placement)) return 0;
  point = InView(viewMatrix_, crossing);
  return 1;
}
