// MoRcBarReference: registration, the constructors, the link to its definition, the notices it
// answers (a changed or erased partner), and what it does at close and erase.
//
// - keeps an insertion point, three unit axes, a draw scale, its definition (hard pointer), its owner formwork cut
//   (soft pointer, ownerCutId / setOwnerCutId: the host's ownerId is the owning block), the ids of its bar cuts, one
//   value per bar end and segment and two texts;
//
// - constructors: default; full (point, X, Y, Z hint, owner, definition, values, scale); three copies (with a scale,
//   at a point, at a point with another definition) made through a deep-clone filer, which start without cuts; two
//   that make a bar of a bar row. Only those with an owner register it with the definition (registerWithDefinition →
//   MoRcBarDefinition::addOwner; 20092 for a null id);
//
// - erasing or unerasing tells the owner cut first (which drops or lists the bar), then the definition (which keeps
//   its owner list right), then its bar cuts (notifyCutsErased; the list keeps their ids for the unerase); partners
//   open for write elsewhere are passed over, which is what stops the notices from running in circles; it follows
//   its own definition or owner cut when they are erased or unerased (erasedNotify), drops an erased bar cut from
//   its list and lists it again once when it is unerased, and tells its definition placedBarModified when its owner
//   cut reports a change without context;
//
// - setDefinitionId keeps the previous definition, stores the new one, registers the owner cut with it and answers
//   ChangeIdFreeLenTbl; restorePreviousDefinition switches back; formworkId is the owner cut's formwork (the cut
//   borrowed through a notify open when it does not open for read); getPropertyText is the definition's;
//
// - a notice of its formwork cut with the outline snapshot and change flags: flag 1 applies the cut's movement
//   through transformBy (an identity is ignored); flags 2 or 4 pair the cut's outline curves with the snapshot
//   (fitToPaths for lines, matchRowPaths for polylines) when the counts agree; then ownerChanged(cut, false). Every
//   notice is also kept in ownerChanges for tests. A bar cut's notice with a context gives the bar the cut's
//   properties;
#include "concrete/bar/placed/MoRcBarReference.h"

#include <new>
#include <vector>

#include "common/base/ClassRegistration.h"
#include "db/clone/AcDbDeepCloneFiler.h"
#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "common/status/Status.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/insertion/BarTableModule.h"
#include "concrete/bar/placed/PlacedBarCuts.h"
#include "concrete/bar/placed/PlacedBarOwnerCut.h"
#include "concrete/notices/ConcreteNotices.h"
#include "concrete/geometry/MoShLine.h"
#include "db/AcDbDatabase.h"
#include "db/entities/AcDbPolyline.h"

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

MoRcBarReference::MoRcBarReference(const AcGePoint3d& insertion, const AcGeVector3d& xDirection,
                                   const AcGeVector3d& yDirection, const AcGeVector3d& /*zHint*/,
                                   AcDbObjectId ownerCutId, AcDbObjectId definitionId,
                                   const AcGeDoubleArray* segmentValues, double scale)
    : drawScale_(scale), insertionPoint_(insertion), barDefinitionId_(definitionId) {
  placeAxes(xDirection, yDirection);
  rotationAxis_ = zAxis_;
  if (segmentValues != nullptr) segmentValueList_ = std::make_unique<AcGeDoubleArray>(*segmentValues);
  if (!ownerCutId.isNull()) {
    ownerCutId_ = ownerCutId;
    registerWithDefinition(definitionId, ownerCutId);
  }
}

MoRcBarReference::MoRcBarReference(const MoRcBarReference& source, double scale) {
  copyFiledStateOf(source);
  drawScale_ = scale;
  registerWithDefinition(barDefinitionId_, ownerCutId_);
}

MoRcBarReference::MoRcBarReference(const MoRcBarReference& source, const AcGePoint3d& insertion) {
  copyFiledStateOf(source);
  insertionPoint_ = insertion;
  registerWithDefinition(barDefinitionId_, ownerCutId_);
}

MoRcBarReference::MoRcBarReference(const MoRcBarReference& source, const AcGePoint3d& insertion,
                                   AcDbObjectId definitionId) {
  copyFiledStateOf(source);
  insertionPoint_ = insertion;
  barDefinitionId_ = definitionId;
  previousDefinitionId_ = AcDbObjectId::kNull;
  registerWithDefinition(barDefinitionId_, ownerCutId_);
}

MoRcBarReference::MoRcBarReference(const MoRcBarReference& row, const AcGePoint3d& insertion,
                                   const AcGeVector3d& xDirection, const AcGeVector3d& yDirection,
                                   const AcGeVector3d& /*zHint*/) {
  copyRowStateOf(row);
  const MoRcBarReference& source = row;
  if (source.segmentValueList_ != nullptr) {
    segmentValueList_ = std::make_unique<AcGeDoubleArray>(*source.segmentValueList_);
  }
  insertionPoint_ = insertion;
  placeAxes(xDirection, yDirection);
  registerWithDefinition(barDefinitionId_, ownerCutId_);
}

MoRcBarReference::MoRcBarReference(const MoRcBarReference& row, const AcGePoint3d& insertion,
                                   const AcGeDoubleArray& segmentValues) {
  copyRowStateOf(row);
  const MoRcBarReference& source = row;
  xAxis_ = source.xAxis_;
  yAxis_ = source.yAxis_;
  zAxis_ = source.zAxis_;
  insertionPoint_ = insertion;
  segmentValueList_ = std::make_unique<AcGeDoubleArray>(segmentValues);
  registerWithDefinition(barDefinitionId_, ownerCutId_);
}

MoRcBarReference::~MoRcBarReference() { reset(); }

void MoRcBarReference::copyFiledStateOf(const MoRcBarReference& source) {
  AcDbDeepCloneFiler filer;
  source.dwgOutFields(&filer);
  filer.rewind();
  dwgInFields(&filer);
  linkedCutIds_->removeAll();
  linkedObjectId_ = source.linkedObjectId_;
  notifyTargetId_ = source.notifyTargetId_;
  rotationAxis_ = AcGeVector3d::kIdentity;
  drawScale_ = 1.0;
}

void MoRcBarReference::copyRowStateOf(const MoRcBarReference& row) {
  const MoRcBarReference& source = row;
  classVersion_ = source.classVersion_;
  shortValue1_ = source.shortValue1_;
  shortValue2_ = source.shortValue2_;
  barDefinitionId_ = source.barDefinitionId_;
  ownerCutId_ = source.ownerCutId_;
  linkedObjectId_ = source.linkedObjectId_;
  notifyTargetId_ = source.notifyTargetId_;
  if (source.text1_ != nullptr) text1_ = std::make_unique<std::wstring>(*source.text1_);
  if (source.text2_ != nullptr) text2_ = std::make_unique<std::wstring>(*source.text2_);
  rotationAxis_ = AcGeVector3d::kIdentity;
}

void MoRcBarReference::placeAxes(const AcGeVector3d& xDirection, const AcGeVector3d& yDirection) {
  xAxis_ = xDirection.normal();
  yAxis_ = yDirection.normal();
  // X × Y is the normal; a Z hint codirectional with it is the same unit vector.
  zAxis_ = xAxis_.crossProduct(yAxis_).normal();
}

int MoRcBarReference::queryFlag1(int) { return 1; }
int MoRcBarReference::queryFlag2(int) { return 1; }

Acad::ErrorStatus MoRcBarReference::modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) {
  if (sender == nullptr) return Acad::eOk;
  auto* cut = PlacedBarOwnerCutOf().isFormworkCut(sender) ? AcDbEntity::cast(sender) : nullptr;
  if (context == nullptr) {
    if (cut == nullptr) return Acad::eOk;
    OwnerChange change;
    change.sender = cut->objectId();
    ownerChanges_.push_back(change);
    // The owner changed: the definition hears that one of its placed bars changed.
    OpenedObject<MoRcBarDefinition> definition(barDefinitionId_, AcDb::kForWrite);
    if (definition) definition->placedBarModified(this);
    return Acad::eOk;
  }
  stretched_ = 0;
  const bool upgraded = !isWriteEnabled() && upgradeOpen() == Acad::eOk;
  if (cut != nullptr) {
    const OwnerCutChangeNotice* notice = NoticeOf<OwnerCutChangeNotice>(context);
    followOwnerCut(*cut, notice != nullptr ? notice->outlineBefore() : std::vector<const AcDbEntity*>());
  } else if (PlacedBarCutsOf().isBarCut(sender)) {
    assertWriteEnabled();
    setPropertiesToCuts(AcDbEntity::cast(sender), true);
  }
  if (upgraded) downgradeOpen();
  return Acad::eOk;
}

void MoRcBarReference::followOwnerCut(AcDbEntity& cut, const std::vector<const AcDbEntity*>& outlineBefore) {
  PlacedBarOwnerCut& owner = PlacedBarOwnerCutOf();
  OwnerChange change;
  change.sender = cut.objectId();
  change.withOutline = true;
  change.outlineCurves = static_cast<int>(outlineBefore.size());
  change.changeFlags = owner.changeFlagsOf(cut);
  const bool movedRigidly = (change.changeFlags & owner_cut_change::kMovedByTranslation) != 0;
  if (movedRigidly) {
    owner.movementOf(cut, change.movement);
    change.follows = !change.movement.isEqualTo(AcGeMatrix3d::kIdentity);
    if (!change.follows) change.movement = AcGeMatrix3d::kIdentity;
  }
  ownerChanges_.push_back(change);
  if (change.changeFlags == 0) return;
  assertWriteEnabled();
  if (movedRigidly) {
    // The bar moves with its owner (an identity is ignored).
    if (change.follows) transformBy(change.movement);
  } else if ((change.changeFlags & (owner_cut_change::kGripMoved | owner_cut_change::kStretched)) != 0) {
    std::vector<AcDbEntity*> outline;
    owner.outlineOf(cut, outline);
    // The outline changed: each curve of the cut is paired with its state before the change.
    for (std::size_t i = 0; outline.size() == outlineBefore.size() && i < outlineBefore.size(); ++i) {
      const AcDbEntity* now = outline[i];
      const AcDbEntity* before = outlineBefore[i];
      const MoShLine* lineNow = MoShLine::cast(now);
      const MoShLine* lineBefore = MoShLine::cast(before);
      const AcDbPolyline* polylineNow = AcDbPolyline::cast(now);
      const AcDbPolyline* polylineBefore = AcDbPolyline::cast(before);
      if (lineNow != nullptr && lineBefore != nullptr) {
        fitToPaths(cut, lineNow->startPoint(), lineNow->endPoint(), lineBefore->startPoint(), lineBefore->endPoint());
      } else if (polylineNow != nullptr && polylineBefore != nullptr) {
        matchRowPaths(cut, *polylineNow, *polylineBefore);
      }
    }
  }
  ownerChanged(&cut, false);
}

Acad::ErrorStatus MoRcBarReference::erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) {
  if (sender == nullptr) return Acad::eOk;
  if (PlacedBarCutsOf().isBarCut(sender) && !sender->objectId().isNull()) {
    const AcDbObjectId cut = sender->objectId();
    if (erasing) {
      linkedCutIds_->remove(cut);
    } else if (!linkedCutIds_->contains(cut)) {
      linkedCutIds_->append(cut);
    }
  }
  const bool ownDefinition =
      sender->isKindOf(MoRcBarDefinition::desc()) && sender->objectId() == barDefinitionId_;
  const bool ownOwner = PlacedBarOwnerCutOf().isFormworkCut(sender) && sender->objectId() == ownerCutId_;
  if (!ownDefinition && !ownOwner) return Acad::eOk;
  // Follow the partner: upgrade for the time of the erase and leave the open as it was.
  const bool upgraded = !isWriteEnabled() && upgradeOpen() == Acad::eOk;
  const Acad::ErrorStatus status = erase(erasing);
  if (upgraded) downgradeOpen();
  return status;
}

Acad::ErrorStatus MoRcBarReference::setDefinitionId(AcDbObjectId definition, int) {
  assertWriteEnabled();
  const AcDbObjectId previous = barDefinitionId_;
  previousDefinitionId_ = previous;
  barDefinitionId_ = definition;
  registerWithDefinition(definition, ownerCutId_);
  return status::Code(ChangeIdFreeLenTbl(previous, definition));
}

AcDbObjectId MoRcBarReference::definitionId() const {
  assertReadEnabled();
  return barDefinitionId_;
}

Acad::ErrorStatus MoRcBarReference::registerWithDefinition(AcDbObjectId definition, AcDbObjectId owner) {
  if (definition.isNull() || owner.isNull()) return status::kRefusedOrUnavailable;
  OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForWrite);
  if (!opened) return opened.status();
  opened->addOwner(owner);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarReference::subClose() {
  assertReadEnabled();
  // A clone's ids are not translated yet while the drawing's ids are in flux.
  const bool inFlux = database() != nullptr && database()->isObjectIdsInFlux();
  if (isModified() && !inFlux && linkedCutIds_ != nullptr) {
    // Null ids leave the list; every listed bar cut points at this bar (which re-links the
    // cuts copied together with a copied bar).
    for (int i = 0; i < linkedCutIds_->length();) {
      const AcDbObjectId id = (*linkedCutIds_)[i];
      if (id.isNull()) {
        linkedCutIds_->removeAt(i);
        continue;
      }
      ++i;
      OpenedObject<AcDbEntity> opened(id, AcDb::kForRead);
      PlacedBarCuts& cuts = PlacedBarCutsOf();
      AcDbObjectId bar;
      if (!opened || !cuts.barOfBarCut(*opened, bar) || bar == objectId()) continue;
      if (opened->upgradeOpen() == Acad::eOk) cuts.setBarOfBarCut(*opened, objectId());
    }
    notifyTargetId_ = AcDbObjectId::kNull;
  }
  return AcDbEntity::subClose();
}

Acad::ErrorStatus MoRcBarReference::subErase(Adesk::Boolean erasing) {
  assertWriteEnabled();
  // The owner first, so that the definition, told next, sees whether the owner still holds
  // bars. Partners that do not open (a caller holds them for write) are passed over.
  PlacedBarOwnerCutOf().tellCutErased(ownerCutId_, *this, erasing);
  {
    OpenedObject<MoRcBarDefinition> definition(barDefinitionId_, AcDb::kForWrite);
    if (definition) definition->erasedNotify(this, erasing);
  }
  // The bar cuts erase or unerase themselves with the bar; the list keeps their ids.
  notifyCutsErased(erasing);
  return AcDbEntity::subErase(erasing);
}
