// MoRcBarReference: registration, the links to its definition and owner formwork cut, and
// the notifications it sends and answers.
#include "concrete/bar/placed/MoRcBarReference.h"

#include <new>

#include "common/base/ClassRegistration.h"
#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/MoRcBarDefinition.h"
#include "concrete/formwork/MoRcFormworkCut.h"

ACRX_DEFINE_MEMBERS(MoRcBarReference);

void MoRcBarReference::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcBarReference", [] {
    return newAcRxClass(L"MoRcBarReference", L"MoRcEntity", kDwgVersion, kMaintenanceVersion, kProxyFlags,
                        &MoRcBarReference::createObject, L"MORCBARREFERENCE", L"MoRcBarReference");
  });
}

void MoRcBarReference::rxUninit() { UnregisterClass<MoRcBarReference>(); }

AcRxObject* MoRcBarReference::createObject() { return new (std::nothrow) MoRcBarReference(); }

MoRcBarReference::MoRcBarReference() = default;

MoRcBarReference::MoRcBarReference(AcDbObjectId definitionId, AcDbObjectId ownerCutId)
    : barDefinitionId_(definitionId) {
  if (!ownerCutId.isNull()) {
    ownerCutId_ = ownerCutId;
    registerWithDefinition(definitionId, ownerCutId);
  }
}

MoRcBarReference::~MoRcBarReference() = default;

int MoRcBarReference::queryFlag1(int) { return 1; }
int MoRcBarReference::queryFlag2(int) { return 1; }

Acad::ErrorStatus MoRcBarReference::modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) {
  if (sender == nullptr || !sender->isKindOf(MoRcFormworkCut::desc())) return Acad::eOk;
  auto* cut = static_cast<MoRcFormworkCut*>(sender);
  OwnerChange change;
  change.sender = cut->objectId();
  if (context == nullptr) {
    ownerChanges_.push_back(change);
    // The owner changed: the definition hears that one of its placed bars changed.
    OpenedObject<MoRcBarDefinition> definition(barDefinitionId_, AcDb::kForWrite);
    if (definition) definition->placedBarModified(this);
    return Acad::eOk;
  }
  // The outline snapshot: the bar follows the cut's movement (flag 1); fitting to moved
  // outline curves (flags 2 and 4) needs the placement, which the bar does not have yet.
  change.withOutline = true;
  change.outlineCurves = context->length();
  change.changeFlags = cut->changeFlags();
  if ((change.changeFlags & MoRcFormworkCut::kMovedByTranslation) != 0) {
    AcGeMatrix3d movement;
    cut->getMatrix(movement);
    if (!movement.isIdentity()) {
      change.follows = true;
      change.movement = movement;
    }
  }
  ownerChanges_.push_back(change);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarReference::erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) {
  if (sender == nullptr) return Acad::eOk;
  const bool ownDefinition =
      sender->isKindOf(MoRcBarDefinition::desc()) && sender->objectId() == barDefinitionId_;
  const bool ownOwner = sender->isKindOf(MoRcFormworkCut::desc()) && sender->objectId() == ownerCutId_;
  if (!ownDefinition && !ownOwner) return Acad::eOk;
  // Follow the partner: upgrade for the time of the erase and leave the open as it was.
  const bool upgraded = !isWriteEnabled() && upgradeOpen() == Acad::eOk;
  const Acad::ErrorStatus status = erase(erasing);
  if (upgraded) downgradeOpen();
  return status;
}

Acad::ErrorStatus MoRcBarReference::formworkId(AcDbObjectId* out) {
  if (out == nullptr) return Acad::eOk;
  *out = AcDbObjectId::kNull;
  AcDbEntity* owner = nullptr;
  bool mustClose = false;
  OpenEntityOrNotify(owner, mustClose, ownerCutId_, AcDb::kForRead, /*openErased=*/false);
  if (owner == nullptr) return Acad::eOk;
  if (const MoRcFormworkCut* cut = MoRcFormworkCut::cast(owner)) *out = cut->getFormworkId();
  if (mustClose) owner->close();
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarReference::setDefinitionId(AcDbObjectId definition, int) {
  assertWriteEnabled();
  previousDefinitionId_ = barDefinitionId_;
  barDefinitionId_ = definition;
  return registerWithDefinition(definition, ownerCutId_);
}

AcDbObjectId MoRcBarReference::definitionId() const {
  assertReadEnabled();
  return barDefinitionId_;
}

Acad::ErrorStatus MoRcBarReference::registerWithDefinition(AcDbObjectId definition, AcDbObjectId owner) {
  if (definition.isNull() || owner.isNull()) return bar_status::kRefused;
  OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForWrite);
  if (!opened) return opened.status();
  opened->addOwner(owner);
  return Acad::eOk;
}

AcDbObjectId MoRcBarReference::ownerId() const {
  assertReadEnabled();
  return ownerCutId_;
}

Adesk::Int32 MoRcBarReference::barCount(int) const { return 1; }

Acad::ErrorStatus MoRcBarReference::alignTo(const AcGeMatrix3d& matrix, MoRcBarDefinition* definition,
                                            const AcGeMatrix3d* transform) {
  alignments_.push_back({matrix, definition != nullptr, transform != nullptr,
                         transform != nullptr ? *transform : AcGeMatrix3d::kIdentity});
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarReference::subClose() { return AcDbEntity::subClose(); }

Acad::ErrorStatus MoRcBarReference::subErase(Adesk::Boolean erasing) {
  assertWriteEnabled();
  // The owner first, so that the definition, told next, sees whether the owner still holds
  // bars. Partners that do not open (a caller holds them for write) are passed over.
  {
    OpenedObject<MoRcFormworkCut> owner(ownerCutId_, AcDb::kForWrite);
    if (owner) owner->erasedNotify(this, erasing);
  }
  {
    OpenedObject<MoRcBarDefinition> definition(barDefinitionId_, AcDb::kForWrite);
    if (definition) definition->erasedNotify(this, erasing);
  }
  return AcDbEntity::subErase(erasing);
}
