// MoRcBarRowCut: the transform. Moving a row cut moves its bar row (through the single cut's
// transformCut, with the bar moved) and the placed bars that a bar-row dimension folds into one
// scheme with it, and carries the row's positions along in the view. The image the host drags
// (a row cut without an id) only keeps the transform to draw with: transforming it leaves the
// row, its dimensions and every other object alone.
#include <memory>

#include "common/base/BarRowDimensionLinks.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/cuts/RowCutPositions.h"
#include "concrete/cuts/SchemeRowBars.h"
#include "concrete/formwork/FormworkCommands.h"

namespace {

// The commands that copy: the copies' scheme bars are the command's own.
bool IsCopyingCommand() {
  return IsRunningCommand(L"COPY") || IsRunningCommand(L"MIRROR") || IsRunningCommand(L"ARRAY");
}

}  // namespace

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

  AcDbObjectIdArray selection = SelectionOfCommand();
  selection.remove(objectId());
  if (rowWork_ == 0) rowWork_ = viewInList(selection) ? 1 : 0;

  // Bars folded into one scheme with this row move with it, once each.
  AcDbObjectIdArray schemeBars;
  if (CollectSchemeRowBars(*this, schemeBars) && !schemeBars.isEmpty() && !IsCopyingCommand()) {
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
  const bool tellAttached = !viewInList(selection) && cloned_ == 0;
  auto tell = [&](const std::unique_ptr<AcDbObjectIdArray>& list) {
    if (list == nullptr || list->isEmpty() || !tellAttached) return;
    const AcDbObjectIdArray ids = *list;
    for (const AcDbObjectId& id : ids) {
      if (selection.contains(id)) continue;
      OpenedObject<MoFqEntity> attached(id, AcDb::kForWrite);
      if (attached) attached->modifiedNotify(this, nullptr);
    }
  };
  tell(descriptionIds_);
  tell(dimensionIds_);

  cloned_ = 0;
  rigidClone_ = 0;
  return Acad::eOk;
}
