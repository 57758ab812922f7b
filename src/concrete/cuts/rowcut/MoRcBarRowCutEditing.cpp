// MoRcBarRowCut: grips and stretching move the bar row, not the mark. The row's grip and
// stretch points are asked with the cut's view direction and shown in the view; a move is
// carried back into the model and handed to the row while the cut is closed.
//
// Grips and stretching move the bar row, not the mark: the row's grip and stretch points asked with the cut's view
// direction and shown in the view (z 0); a grip move hands the row the first index and the offset carried back into
// the model (edit mark 3, the cut closed meanwhile and reopened in its mode; nothing for a cut without an id); a
// stretch stretches the row once per stretch (StretchedRowBarIds, edit mark 2); the drag image (a cut without an id)
// empties the list; nothing when the selection takes whole formworks.
#include "common/database/OpenedObject.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/cuts/changes/CutClosedMeanwhile.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/cuts/rowcut/StretchedRowBars.h"
#include "concrete/formwork/MoRcFormwork.h"

namespace {

// The edit marks the cut view reads: the cut's grip move and its stretch.
constexpr Adesk::Int32 kStretchMark = 2;
constexpr Adesk::Int32 kGripMoveMark = 3;

// Shows the points appended from `first` on in the view, on its plane.
void MapIntoView(AcGePoint3dArray& points, int first, const AcGeMatrix3d& viewMatrix) {
  for (int i = first; i < points.length(); ++i) {
    points[i].transformBy(viewMatrix);
    points[i].z = 0.0;
  }
}

}  // namespace

Acad::ErrorStatus MoRcBarRowCut::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                                  AcDbIntArray& geomIds) const {
  assertReadEnabled();
  OpenedObject<MoRcBarReference> row(placedBarId_, AcDb::kForRead);
  if (!row) return Acad::eOk;
  const int first = points.length();
  row->setStoredViewDirection(projectionDirection_);
  row->getGripPoints(points, osnapModes, geomIds);
  row->setStoredViewDirection(AcGeVector3d::kIdentity);
  MapIntoView(points, first, viewMatrix_);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowCut::subGetStretchPoints(AcGePoint3dArray& points) const {
  assertReadEnabled();
  OpenedObject<MoRcBarReference> row(placedBarId_, AcDb::kForRead);
  if (!row) return Acad::eOk;
  const int first = points.length();
  row->setStoredViewDirection(projectionDirection_);
  row->getStretchPoints(points);
  row->setStoredViewDirection(AcGeVector3d::kIdentity);
  MapIntoView(points, first, viewMatrix_);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowCut::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  if (objectId().isNull()) return Acad::eOk;  // the image the host drags
  const bool wasWriteEnabled = isWriteEnabled();
  if (!wasWriteEnabled) upgradeOpen();
  AcGeVector3d modelOffset = offset;
  modelOffset.transformBy(viewMatrix_.inverse());
  OpenedObject<MoRcBarReference> row(placedBarId_, AcDb::kForWrite);
  if (!row) {
    if (!wasWriteEnabled) downgradeOpen();
    return Acad::eOk;
  }
  row->setStoredViewDirection(projectionDirection_);
  editMark_ = kGripMoveMark;
  cloned_ = 0;
  {
    const CutClosedMeanwhile closed(*this, wasWriteEnabled ? AcDb::kForWrite : AcDb::kForRead);
    AcDbIntArray firstIndex;
    if (!indices.isEmpty()) firstIndex.append(indices.at(0));
    row->moveGripPointsAt(firstIndex, modelOffset);
    row->setStoredViewDirection(AcGeVector3d::kIdentity);
    row.close();
  }
  editMark_ = 0;
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowCut::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  if (IsFormworkSelectionComplete()) return Acad::eOk;
  AcDbObjectIdArray& stretched = StretchedRowBarIds();
  if (objectId().isNull()) {
    // The image the host drags: a new stretch begins.
    stretched.removeAll();
    return Acad::eOk;
  }
  assertWriteEnabled();
  if (stretched.contains(placedBarId_)) return Acad::eOk;  // already stretched through another view
  stretched.append(placedBarId_);
  AcGeVector3d modelOffset = offset;
  modelOffset.transformBy(viewMatrix_.inverse());
  OpenedObject<MoRcBarReference> row(placedBarId_, AcDb::kForWrite);
  if (!row) return Acad::eOk;
  row->setStoredViewDirection(projectionDirection_);
  editMark_ = kStretchMark;
  {
    const CutClosedMeanwhile closed(*this, AcDb::kForWrite);
    row->moveStretchPointsAt(indices, modelOffset);
    row->setStoredViewDirection(AcGeVector3d::kIdentity);
    row.close();
  }
  editMark_ = 0;
  return Acad::eOk;
}
