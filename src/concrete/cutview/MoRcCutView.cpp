// MoRcCutView: registration and the list of the view's bar cuts.
#include "concrete/cutview/MoRcCutView.h"

#include <new>

#include "common/base/ClassRegistration.h"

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

Acad::ErrorStatus MoRcCutView::modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) {
  Notice notice;
  notice.kind = Notice::kModified;
  notice.sender = sender != nullptr ? sender->objectId() : AcDbObjectId();
  if (context != nullptr) {
    notice.withContext = true;
    // The entries are objects (a new cut of the formwork) or none.
    for (void* entry : *context) {
      const auto* object = static_cast<const AcDbObject*>(entry);
      notice.contextIds.push_back(object != nullptr ? object->objectId() : AcDbObjectId());
    }
  }
  notices_.push_back(std::move(notice));
  return Acad::eOk;
}

Acad::ErrorStatus MoRcCutView::erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) {
  Notice notice;
  notice.kind = Notice::kErased;
  notice.sender = sender != nullptr ? sender->objectId() : AcDbObjectId();
  notice.erasing = erasing != 0;
  notices_.push_back(std::move(notice));
  return Acad::eOk;
}

void MoRcCutView::barCutIds(AcDbObjectIdArray& out) const {
  assertReadEnabled();
  out = barCutIds_;
}

void MoRcCutView::clearBarCutIds() {
  assertWriteEnabled();
  barCutIds_.removeAll();
}

void MoRcCutView::addBarCutId(AcDbObjectId barCutId) {
  assertWriteEnabled();
  barCutIds_.append(barCutId);
}

Acad::ErrorStatus MoRcCutView::subClose() { return AcDbEntity::subClose(); }

Acad::ErrorStatus MoRcCutView::subErase(Adesk::Boolean erasing) { return AcDbEntity::subErase(erasing); }
