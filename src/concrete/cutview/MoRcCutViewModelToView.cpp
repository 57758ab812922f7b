// MoRcCutView: the matrix from the model into a view's drawing, and the re-cut of a view from
// its section mark. The section mark uses both when it closes after a move or a grip edit.
#include "common/database/OpenedObject.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "concrete/notices/ConcreteNotices.h"

// Links model space and a view's drawing: the matrix built here takes model points into the
// drawing, and recutFromMark uses its inverse to turn the mark's drawn line into a model plane.
// The first image, when it and its cut open, decides the matrix, and formworkCut is then ignored.
// Otherwise formworkCut is aligned to the view's own axes, without scale or origin projection. On
// failure the result is false and out stays untouched.
bool MoRcCutView::modelToViewTransform(AcDbObjectId formworkCut, AcGeMatrix3d& out, bool projectOrigin) const {
  if (imageIds_ != nullptr && !imageIds_->isEmpty()) {
    OpenedObject<MoRcFormworkCut2d> image(imageIds_->at(0), AcDb::kForRead);
    if (image) {
      AcGePoint3d imageOrigin;
      AcGeVector3d imageX, imageY, imageZ;
      image->getPlacement(imageOrigin, imageX, imageY, imageZ);
      AcDbObjectId imageCut;
      image->cutId(imageCut);
      OpenedObject<MoRcFormworkCut> cut(imageCut, AcDb::kForRead);
      if (cut) {
        AcGePoint3d origin;
        AcGeVector3d x, y, z;
        cut->getCoordinateSystem(origin, x, y, z);
        if (projectOrigin) origin = cutPlane().closestPointTo(origin);
        AcGeMatrix3d align;
        align.setToAlignCoordSys(origin, x, y, z, imageOrigin, imageX, imageY, imageZ);
        AcGeMatrix3d scaling;
        scaling.setToScaling(scale_, imageOrigin);
        // Alignment first, then scaling about the image origin: with scale_ 0.5, a model point 100
        // from the cut's origin lands 50 from the image origin.
        out = scaling * align;
        return true;
      }
    }
  }
  OpenedObject<MoRcFormworkCut> cut(formworkCut, AcDb::kForRead);
  if (!cut) return false;
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  cut->getCoordinateSystem(origin, x, y, z);
  out.setToAlignCoordSys(origin, x, y, z, viewOrigin_, viewX_, viewY_, viewZ_);
  return true;
}

void MoRcCutView::recutFromMark(MoRcCutView* view, MoRcCutViewMark* mark) {
  if (view == nullptr) return;
  AcGePlane plane = view->cutPlane();
  AcGeVector3d direction = view->viewDirection();
  // Without a mark the plane keeps its normal and is put through the origin of the formwork cut.
  if (view->markId().isNull()) {
    OpenedObject<MoRcFormworkCut> cut(view->formworkCutId(), AcDb::kForRead);
    if (!cut) return;
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    cut->getCoordinateSystem(origin, x, y, z);
    plane = AcGePlane(origin, plane.normal());
    view->setCutPlane(plane, direction, true);
    CutPlaneNotice notice(plane, direction);
    view->modifiedNotify(cut.get(), &notice);
    return;
  }
  // Declared outside the branch so that a mark opened here stays open until the method ends.
  OpenedObject<MoRcCutViewMark> opened;
  if (mark == nullptr) {
    if (opened.open(view->markId(), AcDb::kForWrite) != Acad::eOk) return;
    mark = opened.get();
  }
  AcGePoint3d start, end;
  mark->getPoints(start, end);
  direction = (start - end).perpVector();
  OpenedObject<MoRcCutView> host(mark->hostViewId(), AcDb::kForRead);
  if (host) {
    AcGeMatrix3d toView;
    host->modelToViewTransform(host->formworkCutId(), toView, false);
    // toView starts as identity and a failed call leaves it so; the mark's coordinates are then
    // used as they stand.
    const AcGeMatrix3d toModel = toView.inverse();
    start.transformBy(toModel);
    direction.transformBy(toModel);
  }
  plane = AcGePlane(start, direction);
  CutPlaneNotice notice(plane, direction);
  view->modifiedNotify(mark, &notice);
}
