// MoRcCutView: moving a view carries its bar cuts, images, labels and marks along and tells the
// descriptions and bar-row dimensions of its cuts; the model the view was cut from stays where
// it is, and nothing moves along Z. Also the matrices between a formwork cut's model system and
// the view.
//
// TransformView (the view's system, scale and limits; its cuts, descriptions, images, labels and marks carried in
// the plane; the descriptions and bar-row dimensions told with a MovedNotice), the matrices modelToViewTransform and
// placementTransform, flattenImages. CutViewCloning.cpp: the deep clone with its cuts and images (the copy's first
// transform moves only itself; MORCCOPYALL keeps the cut ids), no block-write clone, translateIds,
// registerWithBarCuts and registerWithImages; when the host translates a copy's ids, the copy lets go of the labels
// and marks (its own mark, the marks it hosts) that were not copied with it and are still its source's, so that
// erasing or drawing the copy never touches them (keepCopiedParts, from dwgInFields).
#include <initializer_list>

#include "common/base/BarRowDimensionLinks.h"
#include "common/base/CutAnnotation.h"
#include "common/commands/CommandContext.h"
#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cutview/CutViewSwitches.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "concrete/notices/ConcreteNotices.h"

namespace {

// Transforms an entity of the view opened for write; one that does not open is left.
void TransformPart(AcDbObjectId id, const AcGeMatrix3d& transform) {
  if (id.isNull()) return;
  OpenedObject<AcDbEntity> part(id, AcDb::kForWrite);
  if (part) part->transformBy(transform);
}

// Whether a bar-row dimension measures one of the cuts of the list.
bool MeasuresAnyOf(const AcDbObject& dimension, const AcDbObjectIdArray& ids) {
  const auto* links = dynamic_cast<const BarRowDimensionLinks*>(&dimension);
  if (links == nullptr) return false;
  AcDbObjectIdArray cuts;
  links->cutIds(cuts);
  for (const AcDbObjectId& id : cuts) {
    if (!id.isNull() && ids.contains(id)) return true;
  }
  return false;
}

}  // namespace

bool IdsAreAllCutViews(AcDbObjectIdArray ids) {
  for (const AcDbObjectId& id : ids) {
    OpenedObject<AcDbObject> object(id, AcDb::kForRead);
    if (object && !object->isKindOf(MoRcCutView::desc())) return false;
  }
  return true;
}

Acad::ErrorStatus MoRcCutView::subTransformBy(const AcGeMatrix3d& transform) {
  if (transformFlag_) {
    assertWriteEnabled();
    cutPoint_.transformBy(transform);
    cutNormal_.transformBy(transform);
    depthPoint_.transformBy(transform);
    depthNormal_.transformBy(transform);
    viewDirection_.transformBy(transform);
  }
  transformFlag_ = false;
  AcGeMatrix3d flat = transform;
  flat.entry[2][3] = 0.0;  // the view and what it carries never move along Z
  return transformView(flat, /*selectedAlone=*/false, /*keepOrigin=*/false);
}

void MoRcCutView::transformPlanes(const AcGeMatrix3d& transform) {
  assertWriteEnabled();
  cutPoint_.transformBy(transform);
  cutNormal_.transformBy(transform);
  depthPoint_.transformBy(transform);
  depthNormal_.transformBy(transform);
}

Acad::ErrorStatus MoRcCutView::transformView(const AcGeMatrix3d& transform, bool selectedAlone, bool keepOrigin) {
  assertWriteEnabled();
  SetCutViewLimitsTransformed(false);
  const bool resident = !objectId().isNull();
  AcDbObjectIdArray selection;
  if (selectedAlone) {
    selection.append(objectId());
  } else {
    selection = SelectionOfCommand();
  }
  const auto selected = [&](AcDbObjectId id) { return selection.contains(id); };

  if (!keepOrigin) viewOrigin_.transformBy(transform);
  viewX_.transformBy(transform);
  viewY_.transformBy(transform);
  viewZ_.transformBy(transform);
  scale_ *= transform.scale();
  if (hasLimits_) {
    for (AcGePoint3d& corner : limitCorners_) corner.transformBy(transform);
    if (resident) SetCutViewLimitsTransformed(true);
  }

  if (skipContentTransform_) {
    // The copy's parts were cloned and moved by the command already.
    skipContentTransform_ = false;
  } else if (resident) {
    moveContent(transform, selection);
  }

  // Whether the descriptions and dimensions of the cuts move with the view.
  bool move = !selected(objectId()) || (IdsAreAllCutViews(selection) && selected(objectId()));
  const CommandContext running = CommandContext::Running();
  if (running.is(Command::kCopy) || running.is(Command::kMirror) || running.is(Command::kArray) ||
      running.is(Command::kCopyAll)) {
    move = false;
  }
  if (running.is(Command::kMove)) move = true;

  if (!barCutIds_->isEmpty() && resident) {
    anchorOffset_.transformBy(transform);
    MovedNotice notice(transform);
    AcDbObjectIdArray dimensionsTold;
    const AcDbObjectIdArray cuts = *barCutIds_;
    for (const AcDbObjectId& id : cuts) {
      OpenedObject<MoRcBarCut> cut(id, AcDb::kForWrite);
      if (!cut) continue;
      const AcDbObjectIdArray descriptions = cut->descriptionIds() != nullptr ? *cut->descriptionIds() : AcDbObjectIdArray();
      const AcDbObjectIdArray dimensions = cut->dimensionIds() != nullptr ? *cut->dimensionIds() : AcDbObjectIdArray();
      if (move) {
        for (const AcDbObjectId& description : descriptions) {
          OpenedObject<MoFqEntity> told(description, AcDb::kForWrite);
          if (told) told->modifiedNotify(cut.get(), &notice);
        }
        for (const AcDbObjectId& dimension : dimensions) {
          if (dimensionsTold.contains(dimension)) continue;
          OpenedObject<MoFqEntity> told(dimension, AcDb::kForWrite);
          if (!told) continue;
          told->modifiedNotify(cut.get(), &notice);
          dimensionsTold.append(dimension);
        }
      } else {
        for (const AcDbObjectId& dimension : dimensions) {
          OpenedObject<MoFqEntity> told(dimension, AcDb::kForWrite);
          if (!told || LabelFamilyOf(told.get()) != CutAnnotation::Kind::kBarRowDimension) continue;
          if (MeasuresAnyOf(*told, selection)) told->modifiedNotify(cut.get(), &notice);
        }
      }
    }
  }
  return Acad::eOk;
}

void MoRcCutView::moveContent(const AcGeMatrix3d& transform, const AcDbObjectIdArray& selection) {
  const auto selected = [&](AcDbObjectId id) { return selection.contains(id); };
  if (!barCutIds_->isEmpty()) {
    movedDescriptionIds_ = std::make_unique<AcDbObjectIdArray>();
    const bool underMove = CommandContext::Running().is(Command::kMove);
    const AcDbObjectIdArray cuts = *barCutIds_;
    for (const AcDbObjectId& id : cuts) {
      OpenedObject<MoRcBarCut> cut(id, AcDb::kForWrite);
      if (!cut) continue;
      const AcDbObjectIdArray descriptions = cut->descriptionIds() != nullptr ? *cut->descriptionIds() : AcDbObjectIdArray();
      for (const AcDbObjectId& description : descriptions) {
        if (movedDescriptionIds_->contains(description) || selected(description)) continue;
        TransformPart(description, transform);
        movedDescriptionIds_->append(description);
      }
      if (underMove || !selected(id)) {
        // The cut reads the view's placement while it follows it.
        const bool downgraded = downgradeOpen() == Acad::eOk;
        bool viewMoved = false;
        cut->transformCut(transform, /*viewOnly=*/true, /*moveBar=*/false, viewMoved);
        if (downgraded) upgradeOpen();
      }
    }
    movedDescriptionIds_.reset();
  }
  AcDbObjectIdArray imagesMoved;
  const AcDbObjectIdArray images = *imageIds_;
  for (const AcDbObjectId& id : images) {
    if (selected(id) || imagesMoved.contains(id)) continue;
    TransformPart(id, transform);
    imagesMoved.append(id);
  }
  if (!titleTextId_.isNull()) {
    AcDbObjectId elementLabel;
    readElementXData(nullptr, 0, &elementLabel);
    for (const AcDbObjectId& label : {titleTextId_, scaleTextId_, elementLabel}) {
      if (!selected(label)) TransformPart(label, transform);
    }
  }
  const AcDbObjectIdArray marks = *markIds_;
  for (const AcDbObjectId& id : marks) {
    if (selected(id)) continue;
    MoRcCutViewMark* mark = nullptr;
    if (OpenCutViewMark(mark, id, AcDb::kForWrite) != Acad::eOk) continue;
    mark->transformMark(transform, /*markForRecut=*/false);
    mark->close();
  }
}

bool MoRcCutView::modelToViewTransform(AcDbObjectId formworkCutId, AcGeMatrix3d& transform, bool projectOrigin) const {
  if (!imageIds_->isEmpty()) {
    MoRcFormworkCut2d* image = nullptr;
    if (OpenFormworkCutImage(image, imageIds_->at(0), AcDb::kForRead) == Acad::eOk) {
      AcGePoint3d placedAt;
      AcGeVector3d imageX, imageY, imageZ;
      image->getPlacement(placedAt, imageX, imageY, imageZ);
      AcDbObjectId shownCut;
      image->cutId(shownCut);
      image->close();
      OpenedObject<MoRcFormworkCut> cut(shownCut, AcDb::kForRead);
      if (!cut) return false;
      AcGePoint3d origin;
      AcGeVector3d xAxis, yAxis, zAxis;
      cut->getCoordinateSystem(origin, xAxis, yAxis, zAxis);
      if (projectOrigin) origin = cutPlane().closestPointTo(origin);
      transform = AcGeMatrix3d::scaling(scale_, placedAt) *
                  AcGeMatrix3d::alignCoordSys(origin, xAxis, yAxis, zAxis, placedAt, imageX, imageY, imageZ);
      return true;
    }
  }
  OpenedObject<MoRcFormworkCut> cut(formworkCutId, AcDb::kForRead);
  if (!cut) return false;
  AcGePoint3d origin;
  AcGeVector3d xAxis, yAxis, zAxis;
  cut->getCoordinateSystem(origin, xAxis, yAxis, zAxis);
  transform = AcGeMatrix3d::alignCoordSys(origin, xAxis, yAxis, zAxis, viewOrigin_, viewX_, viewY_, viewZ_);
  return true;
}

Acad::ErrorStatus MoRcCutView::placementTransform(AcGeMatrix3d& transform) const {
  OpenedObject<MoRcFormworkCut> cut;
  Acad::ErrorStatus status = Acad::eNullObjectId;
  if (!formworkCutIds_->isEmpty()) status = cut.open(formworkCutIds_->at(0), AcDb::kForRead);
  if (status != Acad::eOk) status = cut.open(formworkCutId_, AcDb::kForRead);
  if (status != Acad::eOk) return status;
  AcGePoint3d origin;
  AcGeVector3d xAxis, yAxis, zAxis;
  cut->getCoordinateSystem(origin, xAxis, yAxis, zAxis);
  transform = AcGeMatrix3d::scaling(scale_, viewOrigin_) *
              AcGeMatrix3d::alignCoordSys(origin, xAxis, yAxis, zAxis, viewOrigin_ + anchorOffset_, viewX_, viewY_,
                                          AcGeVector3d::kZAxis);
  return Acad::eOk;
}

void MoRcCutView::flattenImages(bool imagesToo) {
  assertWriteEnabled();
  viewOrigin_.z = 0.0;
  if (!imagesToo) return;
  const AcDbObjectIdArray images = *imageIds_;
  for (const AcDbObjectId& id : images) {
    MoRcFormworkCut2d* image = nullptr;
    if (OpenFormworkCutImage(image, id, AcDb::kForWrite) != Acad::eOk) continue;
    image->clearOriginZ();
    image->close();
  }
}

Acad::ErrorStatus MoRcCutView::subIntersectWith(const AcDbEntity*, AcDb::Intersect, AcGePoint3dArray&,
                                                Adesk::GsMarker, Adesk::GsMarker) const {
  return Acad::eOk;
}

Acad::ErrorStatus MoRcCutView::subIntersectWith(const AcDbEntity*, AcDb::Intersect, const AcGePlane&,
                                                AcGePoint3dArray&, Adesk::GsMarker, Adesk::GsMarker) const {
  return Acad::eOk;
}
