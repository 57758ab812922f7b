// MoRcCutView: registration, construction, the record of the notices it received, its lists and display
// options, its accessors and the entity protocol it keeps until it draws and moves itself.
#include "concrete/cutview/MoRcCutView.h"

#include <cmath>
#include <memory>
#include <new>

#include "common/base/ClassRegistration.h"
#include "common/database/OpenedObject.h"
#include "common/units/SettingsAccess.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "concrete/notices/ConcreteNotices.h"
#include "interfaces/settings/FQDataBarDraw.h"
#include "rx/AcRxClass.h"

ACRX_DEFINE_MEMBERS(MoRcCutView);

void MoRcCutView::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcCutView", [] {
    return newAcRxClass(L"MoRcCutView", L"MoRcEntity", kDwgVersion, kMaintenanceVersion, kProxyFlags,
                        &MoRcCutView::createObject, L"MORCCUTVIEW", L"MoRcCutView");
  });
}

void MoRcCutView::rxUninit() { UnregisterClass<MoRcCutView>(); }

// Null when memory runs out. The Unfilled constructor is used so that making an object for a file
// reader does not look up or add a layer.
AcRxObject* MoRcCutView::createObject() { return new (std::nothrow) MoRcCutView(Unfilled{}); }

// When the limits layer cannot be had, the view is still built and its layer is simply not set.
MoRcCutView::MoRcCutView() : MoRcCutView(Unfilled{}) {
  AcDbObjectId layer;
  if (limitsLayerId(layer) == Acad::eOk) setLayer(layer);
}

MoRcCutView::MoRcCutView(Unfilled)
    : markIds_(std::make_unique<AcDbObjectIdArray>()),
      barCutIds_(std::make_unique<AcDbObjectIdArray>()),
      formworkCutIds_(std::make_unique<AcDbObjectIdArray>()),
      imageIds_(std::make_unique<AcDbObjectIdArray>()) {
  displayOptionsFromSettings();
}

MoRcCutView::MoRcCutView(AcDbObjectId formwork, AcDbObjectId formworkCut, AcDbObjectId sectionCut,
                         const wchar_t* name, Adesk::Int32 anchorIndex, double scale)
    : MoRcCutView() {
  formworkId_ = formwork;
  formworkCutId_ = formworkCut;
  sectionCutId_ = sectionCut;
  if (name != nullptr) setName(name);
  anchorIndex_ = anchorIndex;
  // A NaN or infinite scale is passed over without a message, leaving the default of 1.
  if (std::isfinite(scale)) scale_ = scale;
}

// The images still pending belong to the view.
MoRcCutView::~MoRcCutView() { DeleteDrawables(pendingImages_); }

int MoRcCutView::queryFlag1(int) { return 1; }
int MoRcCutView::queryFlag2(int) { return 1; }

MoRcCutView::NoticeObserver* MoRcCutView::noticeObserver_ = nullptr;

// The previous observer is returned so that a caller can put it back when done. The pointer is
// shared by all views and not owned here.
MoRcCutView::NoticeObserver* MoRcCutView::setNoticeObserver(NoticeObserver* observer) {
  NoticeObserver* before = noticeObserver_;
  noticeObserver_ = observer;
  return before;
}

Acad::ErrorStatus MoRcCutView::formworkId(AcDbObjectId* out) {
  if (out != nullptr) *out = formworkId_;
  return Acad::eOk;
}

void MoRcCutView::appendViewIds(AcDbObjectIdArray& ids) { ids.append(objectId()); }

template <class Change>
void MoRcCutView::withWriteAccess(Change change) {
  const bool upgraded = !isWriteEnabled() && upgradeOpen() == Acad::eOk;
  assertWriteEnabled();
  change();
  if (upgraded) downgradeOpen();
}

// Replaces what `out` held, unlike appendViewIds, which adds to it.
void MoRcCutView::barCutIds(AcDbObjectIdArray& out) const {
  assertReadEnabled();
  out = *barCutIds_;
}

void MoRcCutView::formworkCutIds(AcDbObjectIdArray& out) const { out = *formworkCutIds_; }

void MoRcCutView::markIds(AcDbObjectIdArray& out) const { out = *markIds_; }

void MoRcCutView::imageIds(AcDbObjectIdArray& out) const {
  assertReadEnabled();
  out = *imageIds_;
}

// List and index are emptied together; entries left in cutsByBar_ would name cuts the view no
// longer lists.
void MoRcCutView::clearBarCutIds() {
  withWriteAccess([this] {
    barCutIds_->removeAll();
    cutsByBar_.clear();
  });
}

void MoRcCutView::addBarCutId(AcDbObjectId barCutId) {
  // Tested before the upgrade, so a null id does not open the view for write.
  if (barCutId.isNull()) return;
  withWriteAccess([&] { listBarCut(barCutId, AcDbObjectId::kNull); });
}

// The one place that appends to both barCutIds_ and cutsByBar_, keeping them in step. It does not
// upgrade the view itself: addBarCutId wraps it in withWriteAccess, other callers need write
// access already. A null bar means the bar is not known yet.
void MoRcCutView::listBarCut(AcDbObjectId barCut, AcDbObjectId bar) {
  assertWriteEnabled();
  if (barCut.isNull()) return;
  barCutIds_->append(barCut);
  cutsByBar_.append(barCut, bar);
}

// Needed after the list was filled without listBarCut. The bars are entered as null because the
// ids alone do not tell which bar a cut belongs to.
void MoRcCutView::indexBarCuts() {
  cutsByBar_.clear();
  for (const AcDbObjectId& id : *barCutIds_) cutsByBar_.append(id, AcDbObjectId::kNull);
}

// Changes the view as well as answering: the stored list loses its null ids, hence the write
// access. Ids that are not null stay even if they no longer open; purgeImageIds removes those.
void MoRcCutView::formworkCutImageIds(AcDbObjectIdArray& out) {
  assertWriteEnabled();
  AcDbObjectIdArray kept;
  for (const AcDbObjectId& id : *imageIds_) {
    if (!id.isNull()) kept.append(id);
  }
  *imageIds_ = kept;
  out = kept;
}

void MoRcCutView::purgeImageIds() {
  assertWriteEnabled();
  AcDbObjectIdArray kept;
  for (const AcDbObjectId& id : *imageIds_) {
    MoRcFormworkCut2d* image = nullptr;
    // Any failure to open drops the id, whatever its reason, so an image that is only busy at the
    // moment leaves the list too.
    if (OpenFormworkCutImage(image, id, AcDb::kForRead) != Acad::eOk) continue;
    // Opened only as a test; without the close the image would stay open for read.
    image->close();
    kept.append(id);
  }
  *imageIds_ = kept;
}

void MoRcCutView::setDisplayOptions4(Adesk::Int32 option1, Adesk::Int32 option2, Adesk::Int32 option3,
                                     Adesk::Int32 option4) {
  assertWriteEnabled();
  // Must come before the assignments below, since it sets all four options too and would overwrite
  // the arguments. What remains of it is the draw filter and showVertices_.
  displayOptionsFromSettings();
  option1_ = option1;
  option2_ = option2;
  option3_ = option3;
  option4_ = option4;
}

// Asserts no write access itself, as the constructors call it too; setDisplayOptions4 asserts
// before calling.
void MoRcCutView::displayOptionsFromSettings() {
  FQDataBarDraw defaults;
  const FQDataBarDraw* settings = CurrentDataBarDraw();
  // The local defaults stand in when there are no current settings; the values are copied out
  // below, so no pointer to them is kept.
  if (settings == nullptr) settings = &defaults;
  // Only the value 1 turns the filter off; 0, 2 or any other value turns it on.
  drawFilterFlag_ = settings->cutViewFilter != 1 ? 1 : 0;
  showVertices_ = settings->cutViewHideVertices == 0 ? 1 : 0;
  // The numbering is shifted between settings and view: settings options 1 to 4 of 10, 20, 30, 40
  // give option1_ 40, option2_ 10, option3_ 20 and option4_ 30.
  option1_ = settings->cutViewOption4;
  option2_ = settings->cutViewOption1;
  option3_ = settings->cutViewOption2;
  option4_ = settings->cutViewOption3;
}

Adesk::Int32 MoRcCutView::getDisplayOptions(bool& showVertices, Adesk::Int32& option1, Adesk::Int32& option2,
                                            Adesk::Int32& option3, Adesk::Int32& option4) const {
  showVertices = showVertices_ != 0;
  option1 = option1_;
  option2 = option2_;
  option3 = option3_;
  option4 = option4_;
  return option4_;
}

void MoRcCutView::getViewSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                                AcGeVector3d& zAxis) const {
  origin = viewOrigin_;
  xAxis = viewX_;
  yAxis = viewY_;
  zAxis = viewZ_;
}

void MoRcCutView::setViewSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                                const AcGeVector3d& zAxis) {
  assertWriteEnabled();
  viewOrigin_ = origin;
  viewX_ = xAxis;
  viewY_ = yAxis;
  viewZ_ = zAxis;
}

Acad::ErrorStatus MoRcCutView::alignToFormworkCut(MoRcFormworkCut* formworkCut) {
  // Declared outside the branch so that a formwork cut opened here stays open until its system has
  // been read.
  OpenedObject<MoRcFormworkCut> opened;
  if (formworkCut == nullptr) {
    if (const Acad::ErrorStatus status = opened.open(formworkCutId_, AcDb::kForRead); status != Acad::eOk) {
      return status;
    }
    formworkCut = opened.get();
  }
  AcGePoint3d origin;
  AcGeVector3d xAxis, yAxis, zAxis;
  formworkCut->getCoordinateSystem(origin, xAxis, yAxis, zAxis);
  // The matrix carries the view's system onto the formwork cut's, that is from the drawing back
  // into the model. It is a snapshot: after either system changes it has to be computed again.
  viewMatrix_ = AcGeMatrix3d::alignCoordSys(viewOrigin_, viewX_, viewY_, viewZ_, origin, xAxis, yAxis, zAxis);
  return Acad::eOk;
}

AcGePlane MoRcCutView::cutPlane() const { return AcGePlane(cutPoint_, cutNormal_); }

AcGePlane MoRcCutView::depthPlane() const { return AcGePlane(depthPoint_, depthNormal_); }

void MoRcCutView::storeCutPlane(const AcGePlane& cutPlane, const AcGeVector3d& viewDirection) {
  assertWriteEnabled();
  // Planes carried through a view's system that has no inverse (a damaged formwork cut's) are
  // no planes a drawing file can hold: the view keeps those it had.
  const AcGePoint3d point = cutPlane.pointOnPlane();
  const AcGeVector3d normal = cutPlane.normal();
  const bool finite = std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z) &&
                      std::isfinite(normal.x) && std::isfinite(normal.y) && std::isfinite(normal.z) &&
                      std::isfinite(viewDirection.x) && std::isfinite(viewDirection.y) && std::isfinite(viewDirection.z);
  // The caller is not told that the planes were refused, and neither the cut plane nor the depth
  // plane changes.
  if (!finite) return;
  cutPoint_ = cutPlane.pointOnPlane();
  cutNormal_ = cutPlane.normal();
  viewDirection_ = viewDirection;
  // Comes last because the depth plane is derived from the point, normal and direction just
  // stored.
  updateDepthPlane();
}

// The direction's length is the depth: a cut point (0, 0, 0) with direction (0, 0, -500) gives the
// depth point (0, 0, -500) and normal (0, 0, -1). A zero direction has no normal of its own, so
// the cut plane's is taken and both planes coincide.
void MoRcCutView::updateDepthPlane() {
  depthPoint_ = cutPoint_ + viewDirection_;
  depthNormal_ = viewDirection_.isZeroLength() ? cutNormal_ : viewDirection_.normal();
}

Acad::ErrorStatus MoRcCutView::setScale(double scale) {
  // Refuses NaN and infinities only; zero and negative values are stored as given.
  if (!std::isfinite(scale)) return Acad::eInvalidInput;
  assertWriteEnabled();
  scale_ = scale;
  return Acad::eOk;
}

void MoRcCutView::setName(const wchar_t* name) {
  if (name == nullptr) {
    name_.reset();
    return;
  }
  // The text is copied before name_ changes, so a pointer obtained from name() may be passed in.
  // An empty string is kept as a name, distinct from none.
  std::wstring text(name);
  // A name of 1200 characters keeps its first 1000.
  if (text.size() > kMaxNameLength) text.resize(kMaxNameLength);
  name_ = std::move(text);
}

Acad::ErrorStatus MoRcCutView::setLabelFlag(Adesk::Int32 flag) {
  if (flag < 0 || flag > 3) return Acad::eInvalidInput;
  labelFlag_ = flag;
  return Acad::eOk;
}

void MoRcCutView::setLayerKey(const wchar_t* key) {
  if (key == nullptr) {
    layerKey_.reset();
  } else {
    layerKey_ = std::wstring(key);
  }
}

// hasLimits_ decides, not the corners, since four zero corners are also what a view without limits
// holds.
std::optional<std::array<AcGePoint3d, 4>> MoRcCutView::limits() const {
  if (!hasLimits_) return std::nullopt;
  return limitCorners_;
}

void MoRcCutView::setFormworkId(AcDbObjectId formwork) {
  assertWriteEnabled();
  formworkId_ = formwork;
}

void MoRcCutView::setFormworkCutId(AcDbObjectId formworkCut) {
  assertWriteEnabled();
  formworkCutId_ = formworkCut;
}

void MoRcCutView::setTitleTextId(AcDbObjectId id) {
  assertWriteEnabled();
  titleTextId_ = id;
}

void MoRcCutView::setScaleTextId(AcDbObjectId id) {
  assertWriteEnabled();
  scaleTextId_ = id;
}

void MoRcCutView::setMarkId(AcDbObjectId id) {
  assertWriteEnabled();
  markId_ = id;
}

void MoRcCutView::setTitleParts(const wchar_t* prefix, const wchar_t* text) {
  assertWriteEnabled();
  // Null removes a part, while an empty string is kept as a part that is present but empty.
  titlePrefix_ = prefix != nullptr ? std::optional<std::wstring>(prefix) : std::nullopt;
  titleText_ = text != nullptr ? std::optional<std::wstring>(text) : std::nullopt;
}

void MoRcCutView::setDrawFilterFlag(bool on) {
  assertWriteEnabled();
  drawFilterFlag_ = on ? 1 : 0;
}

void MoRcCutView::setLimits(const std::array<AcGePoint3d, 4>& corners) {
  assertWriteEnabled();
  limitCorners_ = corners;
  // Without the flag limits() would go on answering none, whatever corners are stored.
  hasLimits_ = true;
}

// Copies into the array the view already owns; the ids are taken as they stand, with no test for
// nulls, duplicates or class.
void MoRcCutView::setFormworkCutIds(const AcDbObjectIdArray& ids) {
  assertWriteEnabled();
  *formworkCutIds_ = ids;
}

void MoRcCutView::setImageIds(const AcDbObjectIdArray& ids) {
  assertWriteEnabled();
  *imageIds_ = ids;
}

void MoRcCutView::setMarkIds(const AcDbObjectIdArray& ids) {
  assertWriteEnabled();
  *markIds_ = ids;
}

void MoRcCutView::setImageOffsets(const std::vector<AcGeVector3d>& offsets) {
  assertWriteEnabled();
  imageOffsets_ = offsets;
}

void MoRcCutView::setAnchorOffset(const AcGeVector3d& offset) {
  assertWriteEnabled();
  anchorOffset_ = offset;
}

// ---- the platform's protocol, nothing added ----

Acad::ErrorStatus MoRcCutView::audit(AcDbAuditInfo*) { return Acad::eOk; }
Acad::ErrorStatus MoRcCutView::subClose() { return AcDbEntity::subClose(); }
void MoRcCutView::subList() const {}
