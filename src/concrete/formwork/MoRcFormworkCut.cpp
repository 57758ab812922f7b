// MoRcFormworkCut: registration, its formwork and its list of placed bars, and the
// bookkeeping of that list when a placed bar or a bar definition is erased or unerased.
#include "concrete/formwork/MoRcFormworkCut.h"

#include <new>

#include "common/base/ClassRegistration.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"

ACRX_DEFINE_MEMBERS(MoRcFormworkCut);

void MoRcFormworkCut::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcFormworkCut", [] {
    return newAcRxClass(L"MoRcFormworkCut", L"MoRcOwner", kDwgVersion, kMaintenanceVersion, kProxyFlags,
                        &MoRcFormworkCut::createObject, L"MORCFORMWORKCUT", L"MoRcFormworkCut");
  });
}

void MoRcFormworkCut::rxUninit() { UnregisterClass<MoRcFormworkCut>(); }

AcRxObject* MoRcFormworkCut::createObject() { return new (std::nothrow) MoRcFormworkCut(); }

MoRcFormworkCut::MoRcFormworkCut() : barReferenceIds_(std::make_unique<AcDbObjectIdArray>()) {}
MoRcFormworkCut::~MoRcFormworkCut() = default;

Acad::ErrorStatus MoRcFormworkCut::modifiedNotify(AcDbObject*, AcDbVoidPtrArray*) { return Acad::eOk; }

Acad::ErrorStatus MoRcFormworkCut::erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) {
  if (sender == nullptr) return Acad::eOk;
  const bool upgraded = !isWriteEnabled() && upgradeOpen() == Acad::eOk;
  if (!isWriteEnabled()) return Acad::eOk;
  assertWriteEnabled();
  if (barReferenceIds_ != nullptr) {
    if (sender->isKindOf(MoRcBarReference::desc())) {
      const AcDbObjectId bar = sender->objectId();
      const int index = barReferenceIds_->findFrom(bar, 0);
      if (erasing && index >= 0) barReferenceIds_->removeAt(index);
      if (!erasing && index < 0) barReferenceIds_->append(bar);
    } else if (sender->isKindOf(MoRcBarDefinition::desc())) {
      // A copy: the bars' own reaction may come back to this list.
      const AcDbObjectIdArray bars = *barReferenceIds_;
      for (int i = 0; i < bars.length(); ++i) {
        OpenedObject<MoRcBarReference> bar(bars.at(i), AcDb::kForRead, /*openErased=*/true);
        if (bar) bar->erasedNotify(sender, erasing);
      }
    }
  }
  if (upgraded) downgradeOpen();
  return Acad::eOk;
}

Acad::ErrorStatus MoRcFormworkCut::formworkId(AcDbObjectId* out) {
  if (out != nullptr) *out = formworkId_;
  return Acad::eOk;
}

void MoRcFormworkCut::setFormworkId(AcDbObjectId formwork) {
  assertWriteEnabled();
  formworkId_ = formwork;
}

AcDbObjectId MoRcFormworkCut::getFormworkId() const { return formworkId_; }

int MoRcFormworkCut::barReferenceCount() const {
  return barReferenceIds_ != nullptr ? barReferenceIds_->length() : 0;
}

AcDbObjectId MoRcFormworkCut::barReferenceAt(int index) const {
  return barReferenceIds_ != nullptr ? barReferenceIds_->at(index) : AcDbObjectId::kNull;
}

void MoRcFormworkCut::getBarReferences(AcDbObjectIdArray& out) const {
  if (barReferenceIds_ != nullptr) out = *barReferenceIds_;
}

Acad::ErrorStatus MoRcFormworkCut::appendBarReference(AcDbObjectId placedBar) {
  if (placedBar.isNull() || barReferenceIds_ == nullptr || barReferenceIds_->contains(placedBar)) {
    return Acad::eInvalidInput;
  }
  assertWriteEnabled();
  barReferenceIds_->append(placedBar);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcFormworkCut::removeBarReference(AcDbObjectId placedBar) {
  assertWriteEnabled();
  const int index = (placedBar.isNull() || barReferenceIds_ == nullptr) ? -1 : barReferenceIds_->findFrom(placedBar, 0);
  if (index < 0) return Acad::eInvalidInput;
  barReferenceIds_->removeAt(index);
  return Acad::eOk;
}

int MoRcFormworkCut::getBarReferencesOfDefinition(AcDbObjectId definition, AcDbObjectIdArray& out) const {
  if (barReferenceIds_ == nullptr) return 0;
  for (const AcDbObjectId& barId : *barReferenceIds_) {
    const OpenedObject<MoRcBarReference> bar(barId, AcDb::kForRead);
    if (bar && bar->definitionId() == definition) out.append(barId);
  }
  return barReferenceIds_->length();
}
