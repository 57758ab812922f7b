// MoRcCutView: registration, the notices it records, its formwork and the list of its bar cuts.
#include "concrete/cutview/MoRcCutView.h"

#include <cwchar>
#include <new>

#include "common/base/ClassRegistration.h"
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

// Whether the object is a bar definition (of any shape class): the class or one of its
// parents is "MoRcBarDefinition". The view knows the definitions only by their class names.
bool IsBarDefinition(const AcDbObject* object) {
  for (const AcRxClass* cls = object->isA(); cls != nullptr; cls = cls->myParent()) {
    if (std::wcscmp(cls->name(), L"MoRcBarDefinition") == 0) return true;
  }
  return false;
}

}  // namespace

Acad::ErrorStatus MoRcCutView::modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) {
  Notice notice;
  notice.kind = Notice::kModified;
  notice.sender = sender != nullptr ? sender->objectId() : AcDbObjectId();
  if (context != nullptr) {
    notice.withContext = true;
    // A placed bar's notice: its formwork cut and a pointer to its id.
    const bool fromPlacedBar = sender != nullptr && IsBarDefinition(sender) && context->length() == 2;
    for (int i = 0; i < context->length(); ++i) {
      void* entry = (*context)[i];
      if (fromPlacedBar && i == 1) {
        notice.contextIds.push_back(AcDbObjectId());
        if (entry == nullptr) continue;
        notice.placedBar = *static_cast<const AcDbObjectId*>(entry);
        AcDbObject* bar = nullptr;
        notice.placedBarReadable = acdbOpenObject(bar, notice.placedBar, AcDb::kForRead) == Acad::eOk;
        if (notice.placedBarReadable) bar->close();
        continue;
      }
      // Other entries are objects (a new cut of the formwork) or none.
      const auto* object = static_cast<const AcDbObject*>(entry);
      notice.contextIds.push_back(object != nullptr ? object->objectId() : AcDbObjectId());
    }
  }
  notices_.push_back(std::move(notice));
  return Acad::eOk;
}

Acad::ErrorStatus MoRcCutView::formworkId(AcDbObjectId* out) {
  if (out != nullptr) *out = formworkId_;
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
