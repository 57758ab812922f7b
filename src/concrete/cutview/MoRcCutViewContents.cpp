// MoRcCutView: what the view does with all its bar cuts at once (display options, placement,
// showing and hiding), the images of its formwork cuts built in memory, and its section mark.
//
// PlaceBarCuts (display options, the view's origin as the cuts' scaling centre, placeInView from the first formwork
// cut's system, descriptions told), setBarCutsShown, buildFormworkCutImages into the pending images (owned by the
// view until taken; a copy of the view gets copies) and takePendingImages; makeMark, the view's section mark (the
// view named by its text, appended, listed by its host view, recording the view; nothing kept when the append fails)
// and createMark, which hands it the parameters of the view being created (CurrentCutViewParams).
#include <algorithm>
#include <string>
#include <vector>

#include "common/base/MoFqEntity.h"
#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cutview/CutViewParams.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "concrete/cutview/ViewClosedMeanwhile.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"

Acad::ErrorStatus MoRcCutView::placeBarCuts() { return placeCuts(/*tellDescriptions=*/true); }

Acad::ErrorStatus MoRcCutView::placeCuts(bool tellDescriptions) {
  assertWriteEnabled();
  // The contents are placed from the first listed formwork cut, else the view's own.
  const AcDbObjectId reference = formworkCutIds_->isEmpty() ? formworkCutId_ : formworkCutIds_->at(0);
  AcGePoint3d modelOrigin;
  AcGeVector3d modelX, modelY, modelZ;
  {
    OpenedObject<MoRcFormworkCut> formworkCut(reference, AcDb::kForRead);
    if (!formworkCut) return formworkCut.status();
    formworkCut->getCoordinateSystem(modelOrigin, modelX, modelY, modelZ);
  }
  const AcDbObjectIdArray cuts = *barCutIds_;
  const bool showVertices = showVertices_ != 0;
  const Adesk::Int32 options[4] = {option1_, option2_, option3_, option4_};
  const AcGePoint3d origin = viewOrigin_;
  const AcGePoint3d contentsOrigin = viewOrigin_ + anchorOffset_;
  const AcGeVector3d viewX = viewX_;
  const AcGeVector3d viewY = viewY_;
  const double scale = scale_;
  cut_view::ViewClosedMeanwhile closed(*this);
  for (const AcDbObjectId& id : cuts) {
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForWrite);
    if (!cut) continue;
    cut->setDisplayOptions(showVertices, options[0], options[1], options[2], options[3]);
    cut->setViewOrigin(origin);
    cut->placeInView(scale, contentsOrigin, viewX, viewY, AcGeVector3d::kZAxis, modelOrigin, modelX, modelY, modelZ);
    if (!tellDescriptions || cut->descriptionIds() == nullptr) continue;
    const AcDbObjectIdArray descriptions = *cut->descriptionIds();
    for (const AcDbObjectId& description : descriptions) {
      OpenedObject<MoFqEntity> told(description, AcDb::kForWrite);
      if (told) told->modifiedNotify(cut.get(), nullptr);
    }
  }
  return Acad::eOk;
}

void MoRcCutView::setBarCutsShown(bool shown) {
  const AcDbObjectIdArray cuts = *barCutIds_;
  cut_view::ViewClosedMeanwhile closed(*this);
  for (const AcDbObjectId& id : cuts) {
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForWrite);
    if (cut) cut->setShown(shown ? 1 : 0);
  }
}

void MoRcCutView::buildFormworkCutImages(const std::vector<int>* indices) {
  if (formworkCutIds_->isEmpty()) return;
  AcDbObjectIdArray formworkCuts;
  AcGePoint3dArray points;
  const int count = std::min(static_cast<int>(imageOffsets_.size()), formworkCutIds_->length());
  for (int k = 0; k < count; ++k) {
    if (indices != nullptr && std::find(indices->begin(), indices->end(), k) == indices->end()) continue;
    AcGeVector3d offset = imageOffsets_[static_cast<std::size_t>(k)];
    offset.z = 0.0;
    points.append(AcGePoint3d::kOrigin + offset);
    formworkCuts.append(formworkCutIds_->at(k));
  }
  AcDbVoidPtrArray images;
  CreateFormworkCut2ds(formworkCuts, points, viewX_, viewY_, viewZ_, scale_, images);
  for (void* image : images) pendingImages_.push_back(static_cast<AcDbEntity*>(image));
}

std::vector<AcDbEntity*> MoRcCutView::takePendingImages() {
  std::vector<AcDbEntity*> taken;
  taken.swap(pendingImages_);
  return taken;
}

Acad::ErrorStatus MoRcCutView::makeMark(const MoRcCutViewMark::Settings& settings, bool shown, bool showArrows,
                                        bool showTexts) {
  assertWriteEnabled();
  setName(settings.text);
  auto* mark = new MoRcCutViewMark(settings);
  mark->setDisplayFlags(shown, showArrows, showTexts);
  AcDbObjectId markId;
  if (const Acad::ErrorStatus status = AppendToCurrentSpace(mark, &markId, L"*Model_Space", /*closeEntity=*/false,
                                                            /*useOpenRecord=*/false);
      status != Acad::eOk) {
    delete mark;
    return status;
  }
  markId_ = markId;
  if (settings.hostViewId == objectId()) {
    markIds_->append(markId);
  } else {
    OpenedObject<MoRcCutView> host(settings.hostViewId, AcDb::kForWrite);
    if (host) host->markIds_->append(markId);
  }
  mark->setCutViewId(objectId());
  mark->close();
  return Acad::eOk;
}

Acad::ErrorStatus MoRcCutView::createMark() {
  const CutViewParams* params = CurrentCutViewParams();
  if (params == nullptr) return Acad::eNullObjectPointer;
  // The block's texts, each read to its buffer's end when it holds no terminator.
  const std::wstring text = ParamsText(params->name);
  const std::wstring linetype = ParamsText(params->markLinetype);
  const std::wstring textStyle = ParamsText(params->markTextStyleName);
  const std::wstring layer = ParamsText(params->markLayer);
  MoRcCutViewMark::Settings settings;
  settings.startPoint = params->markStart;
  settings.endPoint = params->markEnd;
  settings.endPieceLength = params->markEndPieceLength;
  settings.lineWidth = params->markLineWidth;
  settings.wholeLine = params->markWholeLine != 0;
  settings.viewDirection = params->markDirection;
  settings.linetypeName = linetype.c_str();
  settings.arrowKind = params->markArrowKind;
  settings.arrowSize = params->markArrowSize;
  settings.text = text.c_str();
  settings.textStyleName = textStyle.c_str();
  settings.textHeight = params->markTextHeight;
  settings.textWidthFactor = params->markTextWidthFactor;
  settings.textOrientation = params->markTextOrientation;
  settings.layerName = layer.c_str();
  settings.hostViewId = params->hostViewId;
  return makeMark(settings, params->markShown != 0, params->markShowArrows != 0, params->markShowTexts != 0);
}
