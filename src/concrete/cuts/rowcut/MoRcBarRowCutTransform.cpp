// MoRcBarRowCut: the transform. Moving a row cut moves its bar row (through the single cut's
// transformCut, with the bar moved) and the placed bars that a bar-row dimension folds into one
// scheme with it, and carries the row's positions along in the view. The image the host drags
// (a row cut without an id) only keeps the transform to draw with: transforming it leaves the
// row, its dimensions and every other object alone.
//
// The row cut's transform. A row cut without an id (the dragged image) only keeps a copy of the transform to draw
// with (when a shown position has a matrix). A resident one moves the placed bars that its bar-row dimensions fold
// into one scheme with it (CollectSchemeRowBars, SchemeRowBars.h; not under COPY, MIRROR, ARRAY), then runs
// transformCut with the bar moved, drops the drag transform and carries its positions along (rigidly for an explode
// or insert copy; not when the view moved; a first transform with the view selected only notes it in rowWork), and
// tells the unselected descriptions and dimensions.
#include <memory>

#include "common/base/BarRowDimensionLinks.h"
#include "common/base/CutAnnotation.h"
#include "common/commands/CommandContext.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/cuts/rowcut/RowCutPositions.h"
#include "concrete/cuts/rowcut/SchemeRowBars.h"


bool CollectSchemeRowBars(const MoRcBarCut& cut, AcDbObjectIdArray& placedBars) {
  bool folded = false;
  const AcDbObjectIdArray* dimensions = cut.dimensionIds();
  if (dimensions == nullptr) return false;
  const AcDbObjectIdArray dimensionIds = *dimensions;
  for (const AcDbObjectId& dimensionId : dimensionIds) {
    OpenedObject<AcDbObject> object(dimensionId, AcDb::kForRead);
    const auto* dimension = dynamic_cast<const BarRowDimensionLinks*>(object.get());
    if (dimension == nullptr) continue;
    AcDbObjectIdArray schemes;
    dimension->schemeIds(schemes);
    for (const AcDbObjectId& scheme : schemes) folded = folded || !scheme.isNull();
    AcDbObjectIdArray cuts;
    dimension->cutIds(cuts);
    for (const AcDbObjectId& other : cuts) {
      if (other == cut.objectId()) continue;
      OpenedObject<MoRcBarCut> otherCut(other, AcDb::kForRead);
      if (!otherCut) continue;
      const AcDbObjectId bar = otherCut->barReferenceId();
      if (!placedBars.contains(bar)) placedBars.append(bar);
    }
  }
  return folded;
}

Acad::ErrorStatus MoRcBarRowCut::subTransformBy(const AcGeMatrix3d& transform) {
  assertWriteEnabled();
  if (objectId().isNull()) {
    // The dragged image draws its shown positions under the transform; nothing else changes.
    bool drawsPosition = false;
    for (int i = 0; i < positionSystems_.length() && !drawsPosition; ++i) {
      drawsPosition = hasMatrix(i) && IsPositionShown(positionFlags_, i);
    }
    if (drawsPosition) dragTransform_ = std::make_unique<AcGeMatrix3d>(transform);
    return Acad::eOk;
  }

  const std::shared_ptr<const CommandSelection> selected = CurrentCommandSelection();
  const CommandSelection& selection = *selected;
  const bool viewSelected = selection.contains(viewId_);
  if (rowWork_ == 0) rowWork_ = viewSelected ? 1 : 0;

  // Bars folded into one scheme with this row move with it, once each.
  AcDbObjectIdArray schemeBars;
  if (CollectSchemeRowBars(*this, schemeBars) && !schemeBars.isEmpty() &&
      // Under a copying command the copies' scheme bars are the command's own.
      !CommandContext::Running().copies()) {
    for (const AcDbObjectId& id : schemeBars) {
      OpenedObject<MoRcBarReference> bar(id, AcDb::kForWrite);
      if (bar) bar->transformBy(transform);
    }
  }

  bool viewMoved = false;
  transformCut(transform, /*viewOnly=*/false, /*moveBar=*/true, viewMoved);
  dragTransform_.reset();
  auto premultiplyPositions = [&](const AcGeMatrix3d& matrix) {
    for (int i = 0; i < positionSystems_.length(); ++i) {
      if (positionSystems_.at(i) != nullptr) positionSystems_.at(i)->preMultBy(matrix);
    }
  };
  if (rigidClone_ != 0) {
    premultiplyPositions(transform);
  } else if (cloned_ != 0 || !viewMoved) {
    if (rowWork_ != 0) {
      // The view is moved with the cut: it carries the positions itself.
      rowWork_ = 0;
    } else {
      const AcGeMatrix3d view = viewMatrix_;
      premultiplyPositions(view.inverse() * transform * view);
    }
  }

  // The attached objects that the command does not move themselves hear of the change.
  const bool tellAttached = !viewSelected && cloned_ == 0;
  auto tell = [&](const std::unique_ptr<AcDbObjectIdArray>& list) {
    if (list == nullptr || list->isEmpty() || !tellAttached) return;
    const AcDbObjectIdArray ids = *list;
    for (const AcDbObjectId& id : ids) {
      if (id == objectId() || selection.contains(id)) continue;
      OpenedAnnotation attached(id);
      if (attached) attached->labelledChanged(this, nullptr);
    }
  };
  tell(descriptionIds_);
  tell(dimensionIds_);

  cloned_ = 0;
  rigidClone_ = 0;
  return Acad::eOk;
}
