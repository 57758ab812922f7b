// MoRcCutViewMark: transforms, the close that re-cuts the view the mark defines, the erase that
// keeps both of its views' lists and the copy rule (no mark copied without its view).
#include "common/commands/CommandContext.h"
#include "common/database/OpenedObject.h"
#include "concrete/cutview/CutViewSwitches.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "concrete/notices/ConcreteNotices.h"
#include "ed/AcEdSelection.h"
#include "ge/AcGePlane.h"

namespace {

// The ids of the running command's selection; a fetch that fails counts as an empty selection.
AcDbObjectIdArray CurrentSelection() {
  AcDbObjectIdArray ids;
  if (acedGetCurrentSelectionSet(ids) != Acad::eOk) ids.setLogicalLength(0);
  return ids;
}

bool Running(Command command) { return CommandContext::Running().is(command); }

}  // namespace

Acad::ErrorStatus MoRcCutViewMark::subTransformBy(const AcGeMatrix3d& transform) {
  assertWriteEnabled();
  if (Running(Command::kMove)) {
    // The mark moved alone moves the plane of its view at close.
    const AcDbObjectIdArray selection = CurrentSelection();
    if (selection.length() == 1 && selection[0] == objectId()) pendingTransform_ = transform;
  }
  return transformMark(transform, true);
}

Acad::ErrorStatus MoRcCutViewMark::transformMark(const AcGeMatrix3d& transform, bool markForRecut) {
  assertWriteEnabled();
  if (skipNextTransform_) {
    skipNextTransform_ = false;
    return Acad::eOk;
  }
  startPoint_.transformBy(transform);
  endPoint_.transformBy(transform);
  startTextPosition_.transformBy(transform);
  endTextPosition_.transformBy(transform);
  viewDirection_.transformBy(transform);
  lineDirection_.transformBy(transform);
  textDirection_.transformBy(transform);
  if (!objectId().isNull() && markForRecut) recutPending_ = true;
  return Acad::eOk;
}

Acad::ErrorStatus MoRcCutViewMark::subClose() {
  if (const Acad::ErrorStatus status = AcDbEntity::subClose(); status != Acad::eOk) return status;
  // The copy-all command copies views and marks together; the re-cut stays due.
  if (Running(Command::kCopyAll)) return Acad::eOk;
  if (cutViewId_.isNull() || !recutPending_) return Acad::eOk;
  // Taken before the re-cut: refreshing the view's cuts opens and closes this mark again (the
  // view's drawing keeps its text), and that close must not start a second re-cut inside this
  // one.
  recutPending_ = false;

  OpenedObject<MoRcCutView> view(cutViewId_, AcDb::kForWrite);
  if (view) {
    AcGePlane plane = view->cutPlane();
    AcGeVector3d direction = view->viewDirection();
    {
      // The move and the depth change are seen in the drawing of the host view: carried into
      // the model through that view's placement.
      OpenedObject<MoRcCutView> host(hostViewId_, AcDb::kForWrite);
      if (host) {
        AcGeMatrix3d toView;
        host->modelToViewTransform(host->formworkCutId(), toView, false);
        const AcGeMatrix3d toModel = toView.inverse();
        if (!pendingTransform_.isEqualTo(pendingTransform_.inverse())) {
          const AcGeMatrix3d move = toModel * pendingTransform_ * toView;
          plane.transformBy(move);
          direction.transformBy(move);
          pendingTransform_ = AcGeMatrix3d::kIdentity;
        }
        if (!pendingDirectionChange_.isZeroLength()) {
          direction = toModel * (toView * direction + pendingDirectionChange_);
          pendingDirectionChange_ = AcGeVector3d();
        }
      }
    }
    // Under MOVE a view moved together with its mark moves its planes itself.
    const AcDbObjectIdArray moved = Running(Command::kMove) ? CurrentSelection() : AcDbObjectIdArray();
    if (!Running(Command::kGripStretch)) {
      if (!moved.contains(cutViewId_)) {
        CutPlaneNotice notice(plane, direction);
        view->modifiedNotify(this, &notice);
      }
    } else {
      view->assertWriteEnabled();
      view->setViewDirection(viewDirection_);
      MoRcCutView::recutFromMark(view.get(), this);
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcCutViewMark::subErase(Adesk::Boolean erasing) {
  if (eraseByViewCount_ <= 0 && hostViewId_.isValid() && cutViewId_.isValid() && erasing) {
    // A mark goes only with one of its views, or when a view erases it.
    const AcDbObjectIdArray selection = CurrentSelection();
    if (!selection.contains(hostViewId_) && !selection.contains(cutViewId_)) return Acad::eInvalidInput;
  }
  const Acad::ErrorStatus status = AcDbEntity::subErase(erasing);
  if (status != Acad::eOk || CutViewEraseLock()) return status;
  // The views are reached also while they are erased: a mark erased or brought back together
  // with its view (ERASE, OOPS) keeps its place in the view's list whatever the order.
  if (!hostViewId_.isNull()) {
    OpenedObject<MoRcCutView> host(hostViewId_, AcDb::kForWrite, /*openErased=*/true);
    if (host) {
      host->assertWriteEnabled();
      if (erasing) {
        host->removeMarkId(objectId());
      } else {
        host->addMarkId(objectId());
      }
    }
  }
  if (!cutViewId_.isNull()) {
    OpenedObject<MoRcCutView> defined(cutViewId_, AcDb::kForWrite, /*openErased=*/true);
    if (defined) {
      defined->assertWriteEnabled();
      if (erasing) {
        defined->clearMarkId();
      } else {
        defined->setMarkId(objectId());
      }
    }
  }
  return status;
}

Acad::ErrorStatus MoRcCutViewMark::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                Adesk::Boolean isPrimary) const {
  const AcDbObjectIdArray selection = CurrentSelection();
  if (!objectId().isNull() && selection.contains(objectId()) && !selection.contains(cutViewId_)) {
    // A mark copied without the view it defines would define nothing.
    clone = nullptr;
    return Acad::eOk;
  }
  const Acad::ErrorStatus status = AcDbEntity::subDeepClone(owner, clone, idMap, isPrimary);
  // The continuous linetype is not filed, so the copy made through the filer lacks it; in the
  // same drawing it is this mark's (its arrows and texts draw with it, as the mark's do).
  if (auto* copy = MoRcCutViewMark::cast(clone); status == Acad::eOk && copy != nullptr && copy != this &&
                                                 copy->database() == database()) {
    copy->continuousLinetypeId_ = continuousLinetypeId_;
  }
  return status;
}
