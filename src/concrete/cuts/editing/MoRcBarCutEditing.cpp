// MoRcBarCut: moving, rotating and scaling a cut. A cut is a picture of its placed bar, so a
// transform of the cut alone moves the bar by the same change seen back through the cut view;
// a cut moved with its view (or with the formwork-cut image in the view) follows the view.
// Also the setters of the cut's three matrices and the shape comparison of two cuts.
//
// The transform (transformCut, through subTransformBy). Under MOVE with its cut view selected the cut leaves the
// work to the view; a scaling of a cut selected alone (or asked by its view) is refused (2); with the cut view or a
// formwork-cut image (the command's selection classified once per command) in the moved set the cut follows the view
// (viewMatrix pre-multiplied, the view's limits reset); otherwise the change seen in the view is carried back into
// the model (viewMatrix⁻¹ × M × viewMatrix), the placed bar is transformed by it (not under MORCCOPYALL; for a fresh
// clone the host's own transform of the cloned bar taken out) and barMatrix follows whether or not the bar opened. A
// copy made by explode or insert moves rigidly with its planes. Unselected descriptions and bar-row dimensions are
// told twice, first with {M}, then without. A cut without an id (the image the host drags) opens no other object for
// write. Also the setters of the three matrices (no write check, no recompute) and isSameShape (diameters within the
// smallest normal double, then the drawn chains).
#include <cfloat>
#include <cmath>
#include <memory>

#include "common/base/CutAnnotation.h"
#include "common/commands/CommandContext.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/cuts/BarCutViews.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "concrete/notices/ConcreteNotices.h"
#include "rx/AcRxClass.h"

namespace {

// A transform whose scale differs from 1 by more than this is a scaling.
constexpr double kScalingTolerance = 1e-8;

// The formwork-cut image inside a cut view.
bool IsFormworkCutImage(const AcDbObject& object) {
  const AcRxClass* image = MoRcFormworkCut2d::desc();
  return image != nullptr && object.isKindOf(image);
}

// The cut views and formwork-cut images among the command's selection, in selection order:
// the objects whose move carries the cuts in them along. Worked out once per command, by the
// class behind each id, so that a transform of many cuts does not open the whole selection for
// each of them.
std::shared_ptr<const AcDbObjectIdArray> ViewsAndImagesOfSelection() {
  static PerCommand<AcDbObjectIdArray> viewsAndImages;
  return viewsAndImages.get([] {
    AcDbObjectIdArray found;
    const AcRxClass* view = BarCutViewsOf().cutViewClass();
    const AcRxClass* image = MoRcFormworkCut2d::desc();
    for (const AcDbObjectId& id : CurrentCommandSelection()->ids()) {
      const AcRxClass* cls = id.objectClass();
      if (cls == nullptr) continue;
      if ((view != nullptr && cls->isDerivedFrom(view)) || (image != nullptr && cls->isDerivedFrom(image))) {
        found.append(id);
      }
    }
    return found;
  });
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
  const std::shared_ptr<const CommandSelection> selected = CurrentCommandSelection();
  const CommandSelection& selection = *selected;
  // A cut outside the drawing is the image the host drags: it changes itself and nothing else.
  const bool resident = !objectId().isNull();

  // The view moves its cuts itself (it calls back with viewOnly set).
  if (CommandContext::Running().is(Command::kMove) && selection.contains(viewId_) && !viewOnly) return Acad::eOk;

  // What moves besides this cut: the view alone when it moves its cuts, else the selection.
  const auto moving = [&](AcDbObjectId id) {
    if (id == objectId()) return false;
    return viewOnly ? id == viewId_ : selection.contains(id);
  };
  const int movingCount = viewOnly ? 1 : selection.ids().length();
  if (movingCount == 1 && std::fabs(std::fabs(transform.scale()) - 1.0) > kScalingTolerance) {
    cloned_ = 0;
    rigidClone_ = 0;
    return Acad::eNotApplicable;
  }

  drawnWidth_ *= transform.scale();
  // Only a cut view or a formwork-cut image among them carries this cut along.
  AcDbObjectIdArray onlyView;
  if (viewOnly) onlyView.append(viewId_);
  const std::shared_ptr<const AcDbObjectIdArray> viewsAndImages = viewOnly ? nullptr : ViewsAndImagesOfSelection();
  const AcDbObjectIdArray& candidates = viewOnly ? onlyView : *viewsAndImages;
  viewMoved = false;
  for (const AcDbObjectId& id : candidates) {
    if (viewMoved) break;
    if (id == objectId()) continue;
    OpenedObject<AcDbEntity> entity(id, AcDb::kForRead);
    if (!entity) continue;
    MoRcEntity* view = IsCutView(entity.get()) ? MoRcEntity::cast(entity.get()) : nullptr;
    if (view == nullptr && !IsFormworkCutImage(*entity)) continue;
    viewMoved = true;
    viewMatrix_ = transform * viewMatrix_;
    if (view != nullptr && resident && view->upgradeOpen() == Acad::eOk) {
      BarCutViewsOf().resetLimits(*view);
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
        if (!CommandContext::Running().is(Command::kCopyAll)) bar->transformBy(change);
      }
    }
    barMatrix_ = change * barMatrix_;
  }

  // Descriptions and dimensions hear of the change first with the matrix, then without.
  MovedNotice withMatrix(transform);
  const bool viewSelected = moving(viewId_);
  auto tellUnselected = [&](AcDbVoidPtrArray* notice) {
    auto tell = [&](const std::unique_ptr<AcDbObjectIdArray>& list) {
      const AcDbObjectIdArray ids = *list;
      for (const AcDbObjectId& id : ids) {
        if (moving(id)) continue;
        OpenedAnnotation attached(id);
        if (attached) attached->labelledChanged(this, notice);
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
