// MoShBarRowDimensionJig: the dimension it makes, the choices of the row dialog, the cursor
// samples and the drag loop with its keyword.
#include "description/dimension/MoShBarRowDimensionJig.h"

#include "description/dimension/DimensionJigRun.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/support/DescriptionSupport.h"
#include "description/support/RowDescJigLink.h"
#include "interfaces/RowDescParams.h"

namespace {

// Drags one bar-row dimension held by the jig. prepare builds it and seats its offset, and must
// run before a drag because entity hands out the held pointer. Each sample then stores the cursor
// point, first passing on the dialog's choices if the parameter block is flagged as changed, and
// update moves the offset to the stored point.
constexpr const wchar_t* kSourcePath = L"description/dimension/MoShBarRowDimensionJig.cpp";

}  // namespace

MoShBarRowDimensionJig::~MoShBarRowDimensionJig() { delete dimension_; }

void MoShBarRowDimensionJig::setPrompts(const wchar_t* prompt, const wchar_t* promptNoDialog) {
  prompt_ = prompt;
  promptNoDialog_ = promptNoDialog;
}

AcDbEntity* MoShBarRowDimensionJig::entity() const { return dimension_; }

void MoShBarRowDimensionJig::prepare(bool isRow, bool uniformBars, const AcDbObjectIdArray& cutIds,
                                     Adesk::Int32 first, Adesk::Int32 last, bool curved, RowDescJigLink* creator) {
  creator_ = creator;
  uniformFlag_ = uniformBars;
  delete dimension_;
  // Cleared before the new dimension is built, so an exception from the constructor does not leave
  // a dangling pointer for the destructor to delete again.
  dimension_ = nullptr;
  dimension_ = new MoShBarRowDimension({isRow, uniformBars, cutIds, first, last});
  dimension_->setCurved(curved);
  lastPoint_ = dimension_->basePoint();
  const AcGeVector3d direction = dimension_->rowDirection();
  // The row direction carries the starting distance in its length: (0, 5, 0) gives the direction
  // (0, 1, 0) and the distance 5.
  dimension_->setOffset(direction.normal(), direction.length());
  static_cast<void>(dimension_->relayoutFromRow());
}

void MoShBarRowDimensionJig::setLayerOnDimension() {
  static_cast<void>(dimension_->setLayer(layerId_, /*doSubents=*/true, /*allowHidden=*/false));
}

void MoShBarRowDimensionJig::applyParameters() {
  if (dimension_ == nullptr || params_ == nullptr) return;
  dimension_->setSuppressFirstExtLine(params_->suppressFirst);
  dimension_->setSuppressLastExtLine(params_->suppressLast);
  dimension_->setAligned(params_->bitmapType > 0);
  // bitmapType 0 is unaligned and 1 aligned, both allowing uniform bars; from 2 on it is aligned
  // with uniform bars off.
  dimension_->setUniformBars(dimension_->isRow() && uniformFlag_ && params_->bitmapType < 2);
  dimension_->setDistanceRadius(params_->distType);
  setLayerOnDimension();
  dimension_->update(true);
  // Asked only after the update. A shifted cut forces the unaligned choice, which is also written
  // back to the parameter block, and a second update recomputes with it.
  if (RowCutShifted()) {
    params_->bitmapType = 0;
    dimension_->setAligned(false);
    dimension_->update(true);
  }
  static_cast<void>(dimension_->relayoutFromRow());
  // Cleared last, so if an exception ends the work earlier the next sample applies the choices
  // again.
  params_->changed = false;
}

AcEdJig::DragStatus MoShBarRowDimensionJig::sample() {
  const bool dialogShown = creator_ == nullptr || creator_->isDialogOpen();
  AcGePoint3d point;
  const DragStatus status = acquireDialogPoint(dialogShown, prompt_, promptNoDialog_, keywords_, point);
  if (status != kNormal) return status;
  const bool changed = params_ != nullptr && params_->changed;
  // A change in the dialog must get through even while the cursor rests.
  if (point == lastPoint_ && !changed) return kNoChange;
  if (changed) applyParameters();
  lastPoint_ = point;
  return kNormal;
}

AcEdJig::DragStatus MoShBarRowDimensionJig::sampler() {
  return guardedSample([this] { return sample(); }, kSourcePath);
}

Adesk::Boolean MoShBarRowDimensionJig::update() {
  return guardedUpdate(
      [this] {
        if (dimension_ != nullptr) static_cast<void>(dimension_->offsetToPoint(lastPoint_));
      },
      L"Exception in MoShBarRowDimensionJig::update()", kSourcePath);
}

void MoShBarRowDimensionJig::onDialogKeyword() { CallOnRowDescParams(); }

Acad::ErrorStatus RunRowDimensionJig(MoShBarRowDimensionJig& jig, AcDbObjectId& id) {
  return RunDimensionJig(jig, id);
}
