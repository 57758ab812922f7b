// MoRcBarCut: grips and stretching. The grip and stretch points of a cut are its placed bar's,
// asked along the cut's projection direction and shown in the view; moving them moves the
// bar's points by the offset carried back into the model. The cut closes itself while its bar
// moves, because the bar's change reaches the cut through its cut view.
//
// Grip and stretch points are the placed bar's, asked along the cut's projection direction (storedViewDirection set
// around the query) and mapped into the view (z 0). A grip move passes only the first index, a stretch all of them,
// with the offset carried back into the model; the cut closes itself meanwhile (editMark 3 or 2) and reopens for
// write. A cut without an id answers 0 (a stretch of one empties the stretched-bar list); a stretch moves each
// placed bar once however many of its cuts it catches (the process-wide list, emptied by ResetProcessState(),
// registered as "StretchedCutBarIds"), and nothing when the selection takes whole formworks.
#include "common/database/OpenedObject.h"
#include "common/state/ProcessState.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/formwork/MoRcFormwork.h"

namespace {

constexpr Adesk::Int32 kStretching = 2;
constexpr Adesk::Int32 kMovingGrips = 3;

// The placed bars already stretched through one of their cuts in the running stretch: a bar
// with cuts in several views is stretched once. The host stretches the dragged copy (no id)
// first, which starts a new list.
AcDbObjectIdArray gStretchedBars;

void ResetStretchedBars() { gStretchedBars.removeAll(); }

const ProcessStateRegistration kStretchedBarsReset("StretchedCutBarIds", &ResetStretchedBars);

// The bar's points into the view, flattened onto its plane.
void IntoView(AcGePoint3dArray& points, const AcGeMatrix3d& viewMatrix) {
  for (AcGePoint3d& point : points) {
    point.transformBy(viewMatrix);
    point.z = 0.0;
  }
}

// The bar opened for a query with the cut's projection direction as its view, reset on close.
class BarSeenFromCut {
 public:
  BarSeenFromCut(AcDbObjectId bar, AcDb::OpenMode mode, const AcGeVector3d& direction) : bar_(bar, mode) {
    if (bar_) bar_->setStoredViewDirection(direction);
  }
  ~BarSeenFromCut() {
    if (bar_) bar_->setStoredViewDirection(AcGeVector3d::kIdentity);
  }
  BarSeenFromCut(const BarSeenFromCut&) = delete;
  BarSeenFromCut& operator=(const BarSeenFromCut&) = delete;

  explicit operator bool() const { return static_cast<bool>(bar_); }
  MoRcBarReference* operator->() const { return bar_.get(); }

 private:
  OpenedObject<MoRcBarReference> bar_;
};

}  // namespace

Acad::ErrorStatus MoRcBarCut::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                               AcDbIntArray& geomIds) const {
  assertReadEnabled();
  const BarSeenFromCut bar(placedBarId_, AcDb::kForRead, projectionDirection_);
  if (!bar) return Acad::eOk;
  bar->getGripPoints(points, osnapModes, geomIds);
  IntoView(points, viewMatrix_);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarCut::subGetStretchPoints(AcGePoint3dArray& points) const {
  assertReadEnabled();
  const BarSeenFromCut bar(placedBarId_, AcDb::kForRead, projectionDirection_);
  if (!bar) return Acad::eOk;
  bar->getStretchPoints(points);
  IntoView(points, viewMatrix_);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarCut::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  // A copy being dragged: the resident cut moves the bar at the commit.
  const AcDbObjectId self = objectId();
  if (self.isNull()) return Acad::eOk;
  AcGeVector3d inModel = offset;
  inModel.transformBy(viewMatrix_.inverse());
  {
    BarSeenFromCut bar(placedBarId_, AcDb::kForWrite, projectionDirection_);
    if (!bar) return Acad::eOk;
    editMark_ = kMovingGrips;
    cloned_ = 0;
    close();
    // Only the first grip moves the bar.
    AcDbIntArray first;
    if (!indices.isEmpty()) first.append(indices.at(0));
    bar->moveGripPointsAt(first, inModel);
  }
  MoRcBarCut* reopened = nullptr;
  acdbOpenObject(reopened, self, AcDb::kForWrite);
  editMark_ = 0;
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarCut::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  if (IsFormworkSelectionComplete()) return Acad::eOk;
  const AcDbObjectId self = objectId();
  if (self.isNull()) {
    ResetStretchedBars();
    return Acad::eOk;
  }
  assertWriteEnabled();
  if (gStretchedBars.contains(placedBarId_)) return Acad::eOk;
  gStretchedBars.append(placedBarId_);
  AcGeVector3d inModel = offset;
  inModel.transformBy(viewMatrix_.inverse());
  {
    BarSeenFromCut bar(placedBarId_, AcDb::kForWrite, projectionDirection_);
    if (!bar) return Acad::eOk;
    editMark_ = kStretching;
    close();
    bar->moveStretchPointsAt(indices, inModel);
  }
  MoRcBarCut* reopened = nullptr;
  acdbOpenObject(reopened, self, AcDb::kForWrite);
  editMark_ = 0;
  return Acad::eOk;
}
