// MoRcBarCut: moving, rotating and scaling a cut. A cut is a picture of its placed bar, so a
// transform of the cut alone moves the bar by the same change seen back through the cut view;
// a cut moved with its view (or with the formwork-cut image in the view) follows the view.
// Also the setters of the cut's three matrices and the shape comparison of two cuts.
#include <cfloat>
#include <cmath>

#include "common/database/OpenedObject.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/formwork/FormworkCommands.h"
#include "rx/AcRxClass.h"

namespace {

// A transform whose scale differs from 1 by more than this is a scaling.
constexpr double kScalingTolerance = 1e-8;

// The formwork-cut image inside a cut view, found by name in the class dictionary.
bool IsFormworkCutImage(const AcDbObject& object) {
  const AcRxClass* image = acrxFindClass(L"MoRcFormworkCut2d");
  return image != nullptr && object.isKindOf(image);
}

}  // namespace

Acad::ErrorStatus MoRcBarCut::subTransformBy(const AcGeMatrix3d& transform) {
  bool viewMoved = false;
  return transformCut(transform, /*viewOnly=*/false, /*moveBar=*/false, viewMoved);
}

// `moveBar` (the row cut's call) asks for the bar to be moved also when the cut has no id; but
// a cut without an id is the image the host drags, and transforming it must leave the real bar
// (and every other object) alone, so only a resident cut moves its bar.
Acad::ErrorStatus MoRcBarCut::transformCut(const AcGeMatrix3d& transform, bool viewOnly, [[maybe_unused]] bool moveBar,
                                           bool& viewMoved) {
  assertWriteEnabled();
  const AcDbObjectIdArray selection = SelectionOfCommand();
  // A cut outside the drawing is the image the host drags: it changes itself and nothing else.
  const bool resident = !objectId().isNull();

  // The view moves its cuts itself (it calls back with viewOnly set).
  if (IsRunningCommand(L"MOVE") && selection.contains(viewId_) && !viewOnly) return Acad::eOk;

  AcDbObjectIdArray moving;
  if (viewOnly) {
    moving.append(viewId_);
  } else {
    moving = selection;
  }
  if (moving.length() == 1 && std::fabs(std::fabs(transform.scale()) - 1.0) > kScalingTolerance) {
    cloned_ = 0;
    rigidClone_ = 0;
    return Acad::eNotApplicable;
  }

  drawnWidth_ *= transform.scale();
  moving.remove(objectId());
  viewMoved = false;
  for (const AcDbObjectId& id : moving) {
    if (viewMoved) break;
    OpenedObject<AcDbEntity> entity(id, AcDb::kForRead);
    if (!entity) continue;
    MoRcCutView* view = MoRcCutView::cast(entity.get());
    if (view == nullptr && !IsFormworkCutImage(*entity)) continue;
    viewMoved = true;
    viewMatrix_ = transform * viewMatrix_;
    if (view != nullptr && resident && view->upgradeOpen() == Acad::eOk) {
      view->resetLimits();
      view->transformBy(AcGeMatrix3d::kIdentity);
      view->downgradeOpen();
    }
  }

  if (rigidClone_ != 0) {
    // A copy made by an explode or an insert moves as a whole with its planes; the bar is the
    // host's.
    barMatrix_ = transform * barMatrix_;
    viewMatrix_ = transform * viewMatrix_ * transform.inverse();
    cutPlane_.transformBy(transform);
    depthPlane_.transformBy(transform);
    projectionDirection_.transformBy(transform);
  } else if (!viewMoved) {
    // The change of the cut in the view, carried back into the model.
    AcGeMatrix3d change = viewMatrix_.inverse() * transform * viewMatrix_;
    if (resident) {
      OpenedObject<MoRcBarReference> bar(placedBarId_, AcDb::kForWrite);
      if (bar) {
        if (cloned_ != 0) {
          // The host transforms the cloned bar itself: take its transform out again.
          if (referenceMatrix_.isEqualTo(bar->placementMatrix(0))) {
            change = transform.inverse() * change;
          } else {
            change = change * transform.inverse();
          }
        }
        if (!IsRunningCommand(L"MORCCOPYALL")) bar->transformBy(change);
      }
    }
    barMatrix_ = change * barMatrix_;
  }

  // Descriptions and dimensions hear of the change first with the matrix, then without.
  AcDbVoidPtrArray withMatrix;
  withMatrix.append(const_cast<AcGeMatrix3d*>(&transform));
  const bool viewSelected = moving.contains(viewId_);
  auto tellUnselected = [&](AcDbVoidPtrArray* context) {
    auto tell = [&](const std::unique_ptr<AcDbObjectIdArray>& list) {
      const AcDbObjectIdArray ids = *list;
      for (const AcDbObjectId& id : ids) {
        if (moving.contains(id)) continue;
        OpenedObject<MoFqEntity> attached(id, AcDb::kForWrite);
        if (attached) attached->modifiedNotify(this, context);
      }
    };
    if (descriptionIds_ != nullptr && !descriptionIds_->isEmpty() && !viewSelected && cloned_ == 0 && resident) {
      tell(descriptionIds_);
    }
    if (cloned_ == 0 && dimensionIds_ != nullptr && !dimensionIds_->isEmpty() && !viewSelected && resident) {
      tell(dimensionIds_);
    }
  };
  tellUnselected(&withMatrix);
  if (recompute(-1, nullptr) == Acad::eOk) finishRecompute();
  tellUnselected(nullptr);

  // The row cut clears its clone marks itself after its own work.
  if (isKindOf(MoRcBarRowCut::desc())) return Acad::eOk;
  cloned_ = 0;
  rigidClone_ = 0;
  return Acad::eOk;
}

// ---- the matrices ----

void MoRcBarCut::setScaleMatrix(const AcGeMatrix3d& scaling) { scaleMatrix_ = scaling; }

void MoRcBarCut::setViewTransform(const AcGeMatrix3d& transform) { viewMatrix_ = scaleMatrix_ * transform; }

void MoRcBarCut::setBarTransform(const AcGeMatrix3d& transform) { barMatrix_ = transform; }

bool MoRcBarCut::isSameShape(const MoRcBarCut& other) const {
  if (std::fabs(diameter_ - other.diameter_) > DBL_MIN) return false;
  return viewVertices_->isSameShape(*other.viewVertices_) != 0;
}
