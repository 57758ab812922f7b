// MoRcCutView: registration, the notices it records, its formwork and the list of its bar cuts.
#include "concrete/cutview/MoRcCutView.h"

#include <memory>
#include <new>

#include "common/base/ClassRegistration.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/notices/ConcreteNotices.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "rx/AcRxClass.h"

ACRX_DEFINE_MEMBERS(MoRcCutView);

void MoRcCutView::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcCutView", [] {
    return newAcRxClass(L"MoRcCutView", L"MoRcEntity", kDwgVersion, kMaintenanceVersion, kProxyFlags,
                        &MoRcCutView::createObject, L"MORCCUTVIEW", L"MoRcCutView");
  });
}

void MoRcCutView::rxUninit() { UnregisterClass<MoRcCutView>(); }

AcRxObject* MoRcCutView::createObject() { return new (std::nothrow) MoRcCutView(); }

MoRcCutView::MoRcCutView() = default;
MoRcCutView::~MoRcCutView() = default;

int MoRcCutView::queryFlag1(int) { return 1; }
int MoRcCutView::queryFlag2(int) { return 1; }

namespace {

// The view's record does not carry its formwork yet: after a drawing is read, the formwork in
// model space whose cut-view list holds the view is the one it shows. Null when none does.
AcDbObjectId FormworkListingView(AcDbDatabase* database, AcDbObjectId view) {
  if (database == nullptr || view.isNull()) return AcDbObjectId::kNull;
  OpenedObject<AcDbBlockTableRecord> space(database->modelSpaceId(), AcDb::kForRead);
  if (!space) return AcDbObjectId::kNull;
  AcDbBlockTableRecordIterator* rawIterator = nullptr;
  if (space->newIterator(rawIterator) != Acad::eOk || rawIterator == nullptr) return AcDbObjectId::kNull;
  const std::unique_ptr<AcDbBlockTableRecordIterator> entities(rawIterator);
  for (; !entities->done(); entities->step()) {
    AcDbObjectId id;
    if (entities->getEntityId(id) != Acad::eOk) continue;
    OpenedObject<MoRcFormwork> formwork(id, AcDb::kForRead);
    if (!formwork) continue;
    AcDbObjectIdArray views;
    formwork->getCutViews(views);
    if (views.contains(view)) return id;
  }
  return AcDbObjectId::kNull;
}

}  // namespace

Acad::ErrorStatus MoRcCutView::modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) {
  Notice notice;
  notice.kind = Notice::kModified;
  notice.sender = sender != nullptr ? sender->objectId() : AcDbObjectId();
  AcDbObjectId placedBar;
  MoRcFormworkCut* formworkCut = nullptr;
  if (context != nullptr) {
    notice.withContext = true;
    const auto idOf = [](const AcDbObject* object) { return object != nullptr ? object->objectId() : AcDbObjectId(); };
    // A placed bar's notice (sent with its definition as sender): its formwork cut and its id.
    const PlacedBarNotice* fromPlacedBar =
        sender != nullptr && MoRcBarDefinition::cast(sender) != nullptr ? NoticeOf<PlacedBarNotice>(context) : nullptr;
    if (fromPlacedBar != nullptr) {
      notice.contextIds = {idOf(fromPlacedBar->formworkCut()), AcDbObjectId()};
      notice.placedBar = fromPlacedBar->bar();
      AcDbObject* bar = nullptr;
      notice.placedBarReadable = acdbOpenObject(bar, notice.placedBar, AcDb::kForRead) == Acad::eOk;
      if (notice.placedBarReadable) bar->close();
      placedBar = notice.placedBar;
      formworkCut = MoRcFormworkCut::cast(fromPlacedBar->formworkCut());
    } else if (const CutAddedNotice* added = NoticeOf<CutAddedNotice>(context)) {
      // The formwork's notice of a new cut.
      notice.contextIds = {AcDbObjectId(), idOf(added->cut())};
    } else {
      // A list the view does not read: its length only.
      notice.contextIds.assign(static_cast<std::size_t>(context->length()), AcDbObjectId());
    }
  }
  notices_.push_back(std::move(notice));
  if (!placedBar.isNull()) updateCutOfBar(placedBar, formworkCut, context);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcCutView::formworkId(AcDbObjectId* out) {
  if (formworkId_.isNull()) formworkId_ = FormworkListingView(database(), objectId());
  if (out != nullptr) *out = formworkId_;
  return Acad::eOk;
}

Acad::ErrorStatus MoRcCutView::erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) {
  Notice notice;
  notice.kind = Notice::kErased;
  notice.sender = sender != nullptr ? sender->objectId() : AcDbObjectId();
  notice.erasing = erasing != 0;
  notices_.push_back(std::move(notice));
  if (sender != nullptr && MoRcBarCut::cast(sender) != nullptr && !sender->objectId().isNull()) {
    const AcDbObjectId cut = sender->objectId();
    if (erasing) {
      if (cutsByBar_.lists(cut)) {
        assertWriteEnabled();
        barCutIds_.remove(cut);
        cutsByBar_.remove(cut);
      }
    } else if (!cutsByBar_.lists(cut)) {
      assertWriteEnabled();
      barCutIds_.append(cut);
      cutsByBar_.append(cut, MoRcBarCut::cast(sender)->barReferenceId());
    }
  }
  return Acad::eOk;
}

void MoRcCutView::barCutIds(AcDbObjectIdArray& out) const {
  assertReadEnabled();
  out = barCutIds_;
}

void MoRcCutView::clearBarCutIds() {
  assertWriteEnabled();
  barCutIds_.removeAll();
  cutsByBar_.clear();
}

void MoRcCutView::addBarCutId(AcDbObjectId barCutId) { listBarCut(barCutId, AcDbObjectId::kNull); }

void MoRcCutView::listBarCut(AcDbObjectId barCut, AcDbObjectId bar) {
  assertWriteEnabled();
  if (barCut.isNull()) return;
  barCutIds_.append(barCut);
  cutsByBar_.append(barCut, bar);
}

void MoRcCutView::getDisplayOptions(bool& wideLines, Adesk::Int32& lineMode, Adesk::Int32& endMode,
                                    Adesk::Int32& endOption, Adesk::Int32& lineOption) const {
  wideLines = wideLines_;
  lineMode = lineMode_;
  endMode = endMode_;
  endOption = endOption_;
  lineOption = lineOption_;
}

void MoRcCutView::setDisplayOptions(bool wideLines, Adesk::Int32 lineMode, Adesk::Int32 endMode,
                                    Adesk::Int32 endOption, Adesk::Int32 lineOption) {
  assertWriteEnabled();
  wideLines_ = wideLines;
  lineMode_ = lineMode;
  endMode_ = endMode;
  endOption_ = endOption;
  lineOption_ = lineOption;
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

void MoRcCutView::setPlanes(const AcGePlane& cutPlane, const AcGePlane& depthPlane, const AcGeVector3d& viewDirection) {
  assertWriteEnabled();
  cutPlane_ = cutPlane;
  depthPlane_ = depthPlane;
  viewDirection_ = viewDirection;
  hasPlanes_ = true;
}

void MoRcCutView::resetLimits() {
  assertWriteEnabled();
  ++resetLimitsCalls_;
}

Acad::ErrorStatus MoRcCutView::subClose() { return AcDbEntity::subClose(); }

Acad::ErrorStatus MoRcCutView::subErase(Adesk::Boolean erasing) { return AcDbEntity::subErase(erasing); }
