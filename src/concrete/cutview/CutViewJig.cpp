// MoRcCutViewJig: the placement of a new cut view (view position and angle, then the title's),
// the labels hung below the title, and the process-wide angles of the last placement.
//
// MoRcCutViewJig, the placement of a new view (prompts 5471 to 5474: the view's point and angle, Enter
// taking LastCutViewAngle; then the title's point and angle, Enter taking LastCutViewTitleAngle; both angles reset
// with the process state), its pending images carried with it, then the cuts placed, the images and the view
// appended and told the view's id, and the scale label and element-name label hung 1.5 title heights below the
// title. The jig owns the title until it is appended and deletes it on every other path (CutViewJigTitle cleared
// with it); a missing text style shows message 5475 with its name. Resource texts are never used as formats: their
// placeholder is replaced by the value.
#include "concrete/cutview/CutViewJig.h"

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "common/errors/Messages.h"
#include "common/state/ProcessState.h"
#include "common/status/MessageNumbers.h"
#include "common/status/Status.h"
#include "concrete/cutview/CutViewParams.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cutview/MoRcCutViewScale.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbRegAppTable.h"
#include "db/entities/AcDbText.h"
#include "ge/AcGeMatrix3d.h"

namespace {

constexpr const wchar_t* kModelSpace = L"*Model_Space";
// Angle prompts: governed by ortho mode, Enter accepted, 3-D points accepted.
constexpr auto kAngleControls = static_cast<AcEdJig::UserInputControls>(
    AcEdJig::kGovernedByOrthoMode | AcEdJig::kNullResponseAccepted | AcEdJig::kAccept3dCoordinates);
// A label hangs this many of the previous label's heights below it.
constexpr double kLabelSpacing = 1.5;
// Characters of the element-name label's text, with its terminator.
constexpr std::size_t kElementLabelCapacity = 200;

struct JigState {
  double lastAngle = 0.0;
  double lastTitleAngle = 0.0;
  AcDbText* title = nullptr;
};

JigState& State() {
  static JigState state;
  return state;
}

void ResetJigState() { State() = JigState(); }

const ProcessStateRegistration kJigStateReset("CutViewJig", &ResetJigState);

// A numbered text with its first placeholder ("%s", "%.2f", …) replaced by `value`, "%%" read as
// "%". The text comes from a resource library and is never used as a format.
std::wstring WithPlaceholder(const wchar_t* text, const std::wstring& value) {
  std::wstring shown = text != nullptr ? text : L"";
  constexpr std::wstring_view kConversionFlags = L"-+ #0123456789.lhLqjzt";
  for (std::size_t at = shown.find(L'%'); at != std::wstring::npos; at = shown.find(L'%', at + 1)) {
    std::size_t end = at + 1;
    while (end < shown.size() && kConversionFlags.find(shown[end]) != std::wstring_view::npos) ++end;
    if (end >= shown.size()) break;
    if (end == at + 1 && shown[end] == L'%') {
      shown.erase(at, 1);
      continue;
    }
    shown.replace(at, end + 1 - at, value);
    break;
  }
  return shown;
}

// An angle in radians written in degrees with two decimals.
std::wstring Degrees(double radians) {
  wchar_t buffer[64];
  std::swprintf(buffer, 64, L"%.2f", radians * 180.0 / std::numbers::pi);
  return buffer;
}

// The style named by the block's textStyleName in the working database; message 5475 with
// the name when the drawing lacks it.
bool TitleStyle(const CutViewParams& params, AcDbObjectId& style) {
  const std::wstring name = ParamsText(params.textStyleName);
  if (TextStyleIdByName(style, name.c_str(), acdbHostApplicationServices()->workingDatabase()) == Acad::eOk) {
    return true;
  }
  const std::wstring text = WithPlaceholder(LoadConcreteString(message::kTextStyleMissing), name);
  ShowMessage(text.c_str(), kMessageExclamation);
  return false;
}

// The title's text: "%s %s" of the block's two parts.
std::wstring TitleText(const CutViewParams& params) {
  return ParamsText(params.titlePrefix) + L" " + ParamsText(params.titleText);
}

// The matrix the view's contents are placed with: the system of the reference formwork cut
// (the first listed, or the view's own when the list is empty or the first does not open)
// onto the view's origin plus its anchor offset with the view's X and Y axes and the world Z
// axis, scaled about the view's origin by its scale. 16 when the view has no formwork cut.
Acad::ErrorStatus ContentsPlacement(const MoRcCutView& view, AcGeMatrix3d& placement) {
  AcDbObjectIdArray listed;
  view.formworkCutIds(listed);
  OpenedObject<MoRcFormworkCut> cut;
  if (!listed.isEmpty()) cut.open(listed[0], AcDb::kForRead);
  if (!cut) {
    if (view.formworkCutId().isNull()) return Acad::eNullObjectId;
    if (cut.open(view.formworkCutId(), AcDb::kForRead) != Acad::eOk) return cut.status();
  }
  AcGePoint3d cutOrigin;
  AcGeVector3d cutX, cutY, cutZ;
  cut->getCoordinateSystem(cutOrigin, cutX, cutY, cutZ);
  AcGePoint3d origin;
  AcGeVector3d viewX, viewY, viewZ;
  view.getViewSystem(origin, viewX, viewY, viewZ);
  placement = AcGeMatrix3d::scaling(view.scale(), origin) *
              AcGeMatrix3d::alignCoordSys(cutOrigin, cutX, cutY, cutZ, origin + view.anchorOffset(), viewX, viewY,
                                          AcGeVector3d::kZAxis);
  return Acad::eOk;
}

// The appended view's id given to each of its bar cuts and images that opens for write.
void RegisterWithContents(MoRcCutView& view) {
  AcDbObjectIdArray cuts;
  view.barCutIds(cuts);
  for (const AcDbObjectId& id : cuts) {
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForWrite);
    if (cut) cut->setCutViewId(view.objectId());
  }
  AcDbObjectIdArray images;
  view.formworkCutImageIds(images);
  for (const AcDbObjectId& id : images) {
    OpenedObject<MoRcFormworkCut2d> image(id, AcDb::kForWrite);
    if (image) image->setCutViewId(view.objectId());
  }
}

// Erases the objects (those that open for write).
void EraseAll(const AcDbObjectIdArray& ids) {
  for (const AcDbObjectId& id : ids) {
    OpenedObject<AcDbEntity> entity(id, AcDb::kForWrite);
    if (entity) entity->erase();
  }
}

// The offset from a label to the next one below it: 1.5 of its height down, turned with it.
AcGeVector3d BelowOffset(const AcDbText& label) {
  return AcGeVector3d(0.0, -kLabelSpacing * label.height(), 0.0).rotateBy(label.rotation(), label.normal());
}

}  // namespace

double& LastCutViewAngle() { return State().lastAngle; }
double& LastCutViewTitleAngle() { return State().lastTitleAngle; }
AcDbText*& CutViewJigTitle() { return State().title; }

MoRcCutViewJig::MoRcCutViewJig(MoRcCutView* view, double baseAngle) : view_(view), baseAngle_(baseAngle) {
  if (const CutViewParams* params = CurrentCutViewParams()) view_->setScale(params->scale);
  anchorOffset_ = view_->computePlacement(AcGePoint3d::kOrigin, angle_ + baseAngle_, /*mirrored=*/false);
  AcDbObjectIdArray listed;
  view_->formworkCutIds(listed);
  OpenedObject<MoRcFormworkCut> cut(listed.isEmpty() ? view_->formworkCutId() : listed[0], AcDb::kForRead);
  if (cut) {
    cut->getCoordinateSystem(cutOrigin_, cutXAxis_, cutYAxis_, cutZAxis_);
    mirrored_ = cutZAxis_.isCodirectionalTo(view_->viewDirection());
  }
}

MoRcCutViewJig::~MoRcCutViewJig() {
  title_.reset();
  CutViewJigTitle() = nullptr;
}

AcEdJig::DragStatus MoRcCutViewJig::sampler() {
  switch (stage_) {
    case kViewPosition:
    case kTitlePosition: {
      AcGePoint3d point;
      const DragStatus status = acquirePoint(point);
      if (status != kNormal) return status;
      const AcGePoint3d previous = stage_ == kViewPosition || !title_ ? dragPoint_ : title_->position();
      if (point == previous) return kNoChange;
      dragPoint_ = point;
      return kNormal;
    }
    case kViewAngle:
    case kTitleAngle: {
      setUserInputControls(kAngleControls);
      const double previous = angle_;
      DragStatus status = acquireAngle(angle_, dragPoint_);
      if (status == kNull) {
        angle_ = stage_ == kViewAngle ? LastCutViewAngle() : LastCutViewTitleAngle();
        status = kNormal;
      }
      if (status != kNormal) return status;
      const bool unchanged = stage_ == kViewAngle || !title_ ? angle_ == previous
                                                            : angle_ + baseAngle_ == title_->rotation();
      return unchanged ? kNoChange : kNormal;
    }
  }
  return kCancel;
}

Adesk::Boolean MoRcCutViewJig::update() {
  switch (stage_) {
    case kTitlePosition:
      if (title_) title_->setPosition(dragPoint_);
      break;
    case kTitleAngle:
      if (title_) title_->setRotation(angle_ + baseAngle_);
      break;
    case kViewPosition:
    case kViewAngle:
      placeView();
      break;
  }
  return Adesk::kTrue;
}

AcDbEntity* MoRcCutViewJig::entity() const {
  if (stage_ >= kTitlePosition) return title_.get();
  return view_;
}

void MoRcCutViewJig::placeView() {
  insertionPoint_ = dragPoint_;
  if (const CutViewParams* params = CurrentCutViewParams()) {
    baseAngle_ = params->baseAngle;
    view_->setAnchorIndex(params->anchorIndex);
    view_->setScale(params->scale);
  }
  anchorOffset_ = view_->computePlacement(insertionPoint_, angle_ + baseAngle_, mirrored_);
  AcGeMatrix3d placement;
  if (ContentsPlacement(*view_, placement) != Acad::eOk) return;
  // Each pending image stands where its formwork cut's system lands in the view, at z 0,
  // drawn afresh from its new placement.
  for (AcDbEntity* entity : view_->pendingImages()) {
    MoRcFormworkCut2d* image = MoRcFormworkCut2d::cast(entity);
    if (image == nullptr) continue;
    AcDbObjectId cutId;
    image->cutId(cutId);
    OpenedObject<MoRcFormworkCut> cut(cutId, AcDb::kForRead);
    if (!cut) continue;
    const double unscale = 1.0 / image->scaleVector().length();
    if (!std::isfinite(unscale)) continue;  // an image without a scale keeps its placement
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis, zAxis;
    cut->getCoordinateSystem(origin, xAxis, yAxis, zAxis);
    AcGeMatrix3d matrix = placement *
                          AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                                      AcGeVector3d::kZAxis, origin, xAxis, yAxis, zAxis) *
                          AcGeMatrix3d::scaling(unscale);
    const AcGePoint3d landed = placement * origin;
    matrix = AcGeMatrix3d::translation(AcGeVector3d(0.0, 0.0, -landed.z)) * matrix;
    matrix.getCoordSystem(origin, xAxis, yAxis, zAxis);
    image->setScale(view_->scale());
    image->setPlacement(origin, xAxis.normal(), yAxis.normal(), zAxis.normal());
    image->deleteEntities();
  }
}

AcEdJig::DragStatus MoRcCutViewJig::dragWithPrompt(int prompt, const double* angle) {
  const wchar_t* text = LoadConcreteString(prompt);
  setDispPrompt(angle != nullptr ? WithPlaceholder(text, Degrees(*angle)).c_str() : text);
  return drag();
}

Acad::ErrorStatus MoRcCutViewJig::run(Acad::ErrorStatus& outStatus, const AcGePoint3d* givenPoint) {
  outStatus = Acad::eOk;
  setSpecialCursorType(kRubberBand);
  view_->buildFormworkCutImages();

  // The view's position and angle: dragged, or the given point at the angle the jig holds.
  DragStatus status = kNormal;
  if (givenPoint != nullptr) {
    dragPoint_ = *givenPoint;
    update();
  } else {
    status = dragWithPrompt(message::kCutViewPositionPrompt, nullptr);
  }
  if (status == kNormal) {
    stage_ = kViewAngle;
    if (givenPoint == nullptr) status = dragWithPrompt(message::kCutViewAnglePrompt, &LastCutViewAngle());
  }
  const auto abandon = [this] {
    title_.reset();
    CutViewJigTitle() = nullptr;
    return status::kRefusedOrUnavailable;
  };
  if (status != kNormal) return abandon();

  LastCutViewAngle() = angle_;
  if (CutViewCreateMode() != 1 && CutViewCreateMode() != 3) view_->displayOptionsFromSettings();
  view_->placeBarCuts();

  // The images go to model space ahead of the view; one that cannot be appended is dropped.
  AcDbObjectIdArray imageIds;
  view_->formworkCutImageIds(imageIds);
  AcDbObjectIdArray appendedImages;
  for (AcDbEntity* image : view_->takePendingImages()) {
    AcDbObjectId id;
    if (AppendToCurrentSpace(image, &id, kModelSpace, /*closeEntity=*/true, /*useOpenRecord=*/false) != Acad::eOk) {
      delete image;
      continue;
    }
    appendedImages.append(id);
    imageIds.append(id);
  }
  view_->setImageIds(imageIds);

  AcDbObjectId viewId;
  if (AppendToCurrentSpace(view_, &viewId, kModelSpace, /*closeEntity=*/false, /*useOpenRecord=*/false) !=
      Acad::eOk) {
    // Nothing of the view stays in the drawing: the images appended for it go again.
    EraseAll(appendedImages);
    return abandon();
  }
  viewId_ = viewId;
  RegisterWithContents(*view_);
  view_->resetLimits();

  // The title, dragged and turned, with the other labels hung below it.
  bool titled = false;
  if (makeTitle()) {
    stage_ = kTitlePosition;
    status = dragWithPrompt(message::kCutViewTitlePositionPrompt, nullptr);
    if (status == kNormal) {
      stage_ = kTitleAngle;
      status = dragWithPrompt(message::kCutViewTitleAnglePrompt, &LastCutViewTitleAngle());
    }
    if (status != kNormal) {
      outStatus = status::kRefusedOrUnavailable;
      title_.reset();
      CutViewJigTitle() = nullptr;
    } else {
      LastCutViewTitleAngle() = angle_;
      AcDbText* title = title_.get();
      AcDbObjectId titleId;
      if (AppendToCurrentSpace(title, &titleId, kModelSpace, /*closeEntity=*/false, /*useOpenRecord=*/false) ==
          Acad::eOk) {
        title_.release();
        CutViewJigTitle() = nullptr;
        view_->setTitleTextId(titleId);
        hangLabelsBelow(*title);
        title->close();
        titled = true;
      } else {
        title_.reset();
        CutViewJigTitle() = nullptr;
      }
    }
  }

  if (const CutViewParams* params = CurrentCutViewParams()) {
    const std::wstring prefix = ParamsText(params->titlePrefix);
    const std::wstring text = ParamsText(params->titleText);
    view_->setTitleParts(prefix.c_str(), text.c_str());
  }
  view_->close();
  if (titled) {
    // The view and its parts brought up to date with the labels in place.
    OpenedObject<MoRcCutView> view(viewId_, AcDb::kForWrite);
    if (view) view->transformBy(AcGeMatrix3d::kIdentity);
  }
  return Acad::eOk;
}

void MoRcCutViewJig::hangLabelsBelow(const AcDbText& title) {
  const CutViewParams* params = CurrentCutViewParams();
  if (params == nullptr) return;
  const AcGeVector3d below = BelowOffset(title);
  AcGePoint3d at = title.position() + below;
  if (params->makeScaleLabel != 0) {
    const std::wstring prefix = ParamsText(params->scaleText);
    auto* label = new MoRcCutViewScale(at, prefix.c_str(), params->scale, title.textStyle(), title.height(),
                                       title.rotation());
    label->setLayer(title.layerId());
    label->setWidthFactor(title.widthFactor());
    AcDbObjectId id;
    if (AppendToCurrentSpace(label, &id, kModelSpace, /*closeEntity=*/true, /*useOpenRecord=*/false) == Acad::eOk) {
      view_->setScaleTextId(id);
    } else {
      delete label;
    }
    at += below;
  }
  if (params->makeElementLabel != 0) {
    acdbRegApp(MoRcCutView::kElementXDataApp);
    const std::wstring elementName = ParamsText(params->elementName);
    wchar_t text[kElementLabelCapacity] = {};
    view_->elementLabelText(elementName.c_str(), text, kElementLabelCapacity);
    auto* label = new AcDbText(at, text, title.textStyle(), title.height(), title.rotation());
    label->setLayer(title.layerId());
    label->setWidthFactor(title.widthFactor());
    AcDbObjectId id;
    if (AppendToCurrentSpace(label, &id, kModelSpace, /*closeEntity=*/true, /*useOpenRecord=*/false) == Acad::eOk) {
      view_->writeElementXData(elementName.c_str(), id);
    } else {
      delete label;
    }
  }
}

bool MoRcCutViewJig::makeTitle() {
  const CutViewParams* params = CurrentCutViewParams();
  if (params == nullptr || params->makeTitle == 0 || params->titlePrefix[0] == L'\0') return false;
  AcDbObjectId style;
  if (!TitleStyle(*params, style)) return false;
  const std::wstring prefix = ParamsText(params->titlePrefix);
  const std::wstring text = ParamsText(params->titleText);
  view_->setTitleParts(prefix.c_str(), text.c_str());
  title_ = std::make_unique<AcDbText>(AcGePoint3d::kOrigin, TitleText(*params).c_str(), style, params->textHeight,
                                      0.0);
  if (const AcDbObjectId layer = CutViewLabelLayer(ParamsText(params->layerKey)); !layer.isNull()) {
    title_->setLayer(layer);
  }
  title_->setWidthFactor(params->textWidthFactor);
  CutViewJigTitle() = title_.get();
  return true;
}

bool MoRcCutViewJig::refreshTitle() {
  AcDbText* title = CutViewJigTitle();
  const CutViewParams* params = CurrentCutViewParams();
  if (title == nullptr || params == nullptr) return true;
  AcDbObjectId style;
  if (!TitleStyle(*params, style)) return false;
  if (const AcDbObjectId layer = CutViewLabelLayer(ParamsText(params->layerKey)); !layer.isNull()) {
    title->setLayer(layer);
  }
  title->setWidthFactor(params->textWidthFactor);
  title->setHeight(params->textHeight);
  title->setTextString(TitleText(*params).c_str());
  title->setTextStyle(style);
  return true;
}
