// MoRcBarReference: the links to the owner formwork cut and the bar cuts, the notices the bar
// sends when it changes, and the entity properties it passes on to its cuts.
//
// - bar cuts: linkCut opens the cut for write (a locked layer unlocked through CheckLockLayer for the time), lists
//   it once and points it at the bar; addCutId lists a valid id once (false otherwise) without touching the cut;
//   removeCut drops a listed bar cut; a modified close drops null ids and points every listed cut at the bar (not
//   while the drawing's ids are in flux, so a clone is re-linked at its first close after the copy); a bar read from
//   a drawing file that lists a cut naming another bar (a damaged file) does so once the file is read whole (a
//   read-complete notice), whatever order the records came in;
//
// - owner: appendToOwner / postToOwner open the owner cut for write (locked layer handled) and list the entity
//   (appendBarReference) or post and list it (addNewBarReference);
//
// - ownerChanged(entity, false) tells the cut views (notifyCutViews with notifyTargetId), then the owner
//   (notifyOwner: the bar closes itself, the cut hears modifiedNotify without context, and the bar opens again in
//   its former mode); with toCuts each linked cut hears modifiedNotify with the entity as context. A bar outside a
//   database answers 1;
//
// - properties: setColor, setColorIndex, both setLinetype forms, setLinetypeScale, setPropertiesToCuts (not from a
//   bar cut), setLayerToCuts and setLayerNameToCuts reach every linked cut, then the bar; visibility stays the
//   bar's; setVisibilityWithFormwork changes nothing when the formwork does not open;
#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "common/wrappers/FQConcreteLayer.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/placed/PlacedBarCuts.h"
#include "concrete/bar/placed/PlacedBarOwnerCut.h"
#include "concrete/notices/ConcreteNotices.h"
#include "db/AcDbDatabase.h"

namespace {

// A bar outside a database answers this to ownerChanged and notifyOwner.
constexpr Acad::ErrorStatus kNotInDatabase = Acad::eNotImplementedYet;

// An entity opened for write, its locked layer unlocked for the time (CheckLockLayer mode 1)
// when the write open answers eOnLockedLayer. Closing the entity restores the lock (mode 0,
// with the null layer id when nothing was unlocked); nothing is called when the open failed.
class WriteOpenOnLockedLayer {
 public:
  WriteOpenOnLockedLayer(AcDbObjectId id, Adesk::Int32 initialState) : state_(initialState) {
    status_ = acdbOpenObject(entity_, id, AcDb::kForWrite);
    if (status_ != Acad::eOnLockedLayer) return;
    status_ = acdbOpenObject(entity_, id, AcDb::kForRead);
    if (status_ != Acad::eOk) return;
    layer_ = entity_->layerId();
    CheckLockLayer(workingDatabase(), &layer_, 1, &state_);
    status_ = entity_->upgradeOpen();
    if (status_ != Acad::eOk) {
      close();
      status_ = Acad::eOnLockedLayer;
    }
  }
  ~WriteOpenOnLockedLayer() { close(); }
  WriteOpenOnLockedLayer(const WriteOpenOnLockedLayer&) = delete;
  WriteOpenOnLockedLayer& operator=(const WriteOpenOnLockedLayer&) = delete;

  AcDbEntity* get() const { return entity_; }
  // The entity pointer itself, for calls that close and reopen it.
  AcDbEntity*& reference() { return entity_; }
  Acad::ErrorStatus status() const { return status_; }

  void close() {
    if (entity_ == nullptr) return;
    entity_->close();
    entity_ = nullptr;
    CheckLockLayer(workingDatabase(), &layer_, 0, &state_);
  }

 private:
  static AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

  AcDbEntity* entity_ = nullptr;
  Acad::ErrorStatus status_ = Acad::eNullObjectId;
  AcDbObjectId layer_;
  Adesk::Int32 state_;
};

}  // namespace

// ---- definition ----

Acad::ErrorStatus MoRcBarReference::restorePreviousDefinition() {
  assertWriteEnabled();
  if (previousDefinitionId_.isNull() || previousDefinitionId_ == barDefinitionId_) return Acad::eOk;
  barDefinitionId_ = previousDefinitionId_;
  previousDefinitionId_ = AcDbObjectId::kNull;
  return registerWithDefinition(barDefinitionId_, ownerCutId_);
}

int MoRcBarReference::getPropertyText(int maskCode, wchar_t** text) {
  OpenedObject<MoRcBarDefinition> definition(barDefinitionId_, AcDb::kForRead);
  if (!definition) return definition.status();
  return definition->getPropertyText(maskCode, text);
}

// ---- bar cuts ----

Acad::ErrorStatus MoRcBarReference::linkCut(AcDbObjectId cut) {
  assertWriteEnabled();
  WriteOpenOnLockedLayer opened(cut, -1);
  if (opened.get() == nullptr) return Acad::eOk;
  if (PlacedBarCutsOf().isBarCut(opened.get())) {
    if (!linkedCutIds_->contains(cut)) linkedCutIds_->append(cut);
    PlacedBarCutsOf().setBarOfBarCut(*opened.get(), objectId());
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarReference::linkCutAt(const AcDbObjectIdArray& ids, int index) {
  if (index >= 0 && index < ids.length()) linkCut(ids[index]);
  return Acad::eOk;
}

bool MoRcBarReference::addCutId(AcDbObjectId cut) {
  if (!cut.isValid() || linkedCutIds_->contains(cut)) return false;
  // A bar being built by a deep clone takes no undo record.
  if (!isObjectIdsInFlux()) {
    const bool upgraded = !isWriteEnabled() && upgradeOpen() == Acad::eOk;
    assertWriteEnabled();
    if (upgraded) downgradeOpen();
  }
  linkedCutIds_->append(cut);
  return true;
}

Acad::ErrorStatus MoRcBarReference::removeCut(AcDbObjectId cut) {
  assertWriteEnabled();
  OpenedObject<AcDbEntity> opened(cut, AcDb::kForRead);
  if (!opened) return Acad::eOk;
  if (PlacedBarCutsOf().isBarCut(opened.get())) linkedCutIds_->remove(cut);
  return Acad::eOk;
}

// ---- owner ----

Acad::ErrorStatus MoRcBarReference::appendToOwner(AcDbEntity*& entity) {
  WriteOpenOnLockedLayer owner(ownerCutId_, 0);
  if (owner.get() == nullptr) return owner.status();
  return PlacedBarOwnerCutOf().appendBar(*owner.get(), entity);
}

Acad::ErrorStatus MoRcBarReference::postToOwner(AcDbEntity* entity, AcDbObjectId& id) {
  WriteOpenOnLockedLayer owner(ownerCutId_, 0);
  if (owner.get() == nullptr) return owner.status();
  return PlacedBarOwnerCutOf().postBar(*owner.get(), entity, id);
}

Acad::ErrorStatus MoRcBarReference::formworkId(AcDbObjectId* out) {
  return PlacedBarOwnerCutOf().formworkOfCut(ownerCutId_, out);
}

// ---- notices ----

Acad::ErrorStatus MoRcBarReference::ownerChanged(AcDbEntity* entity, bool toCuts) {
  if (objectId().isNull()) return kNotInDatabase;
  if (!toCuts) {
    notifyCutViews(notifyTargetId_);
    return notifyOwner(entity);
  }
  OwnerChangeNotice notice(entity);
  const AcDbObjectIdArray cuts = *linkedCutIds_;
  for (const AcDbObjectId& id : cuts) {
    OpenedObject<MoFqEntity> cut(id, AcDb::kForWrite);
    if (cut) cut->modifiedNotify(this, &notice);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarReference::notifyOwner(AcDbEntity* entity) {
  const AcDbObjectId self = objectId();
  if (self.isNull()) return kNotInDatabase;
  // The owner may open the bar while it is told: the bar closes itself for that time.
  const bool wasOpenForWrite = isWriteEnabled();
  close();
  PlacedBarOwnerCutOf().tellCutChanged(entity, ownerCutId_, *this);
  MoRcBarReference* reopened = nullptr;
  return acdbOpenObject(reopened, self, wasOpenForWrite ? AcDb::kForWrite : AcDb::kForRead);
}

Acad::ErrorStatus MoRcBarReference::notifyCutsErased(Adesk::Boolean erasing) {
  const AcDbObjectIdArray cuts = *linkedCutIds_;
  for (const AcDbObjectId& id : cuts) PlacedBarCutsOf().tellBarCutErased(id, *this, erasing);
  return Acad::eOk;
}

// ---- entity properties passed to the cuts ----

namespace {

// Runs `change` on every cut of the list that opens for write; the others are skipped.
template <class Change>
void ChangeEachCut(const AcDbObjectIdArray& cuts, Change change) {
  for (const AcDbObjectId& id : cuts) {
    OpenedObject<AcDbEntity> cut(id, AcDb::kForWrite);
    if (cut) change(*cut);
  }
}

}  // namespace

Acad::ErrorStatus MoRcBarReference::setColor(const AcCmEntityColor& color, bool doSubents) {
  ChangeEachCut(*linkedCutIds_, [&](AcDbEntity& cut) { cut.setColor(color, doSubents); });
  return AcDbEntity::setColor(color, doSubents);
}

Acad::ErrorStatus MoRcBarReference::setColorIndex(Adesk::UInt16 color, bool doSubents) {
  ChangeEachCut(*linkedCutIds_, [&](AcDbEntity& cut) { cut.setColorIndex(color, doSubents); });
  return AcDbEntity::setColorIndex(color, doSubents);
}

Acad::ErrorStatus MoRcBarReference::setLinetype(AcDbObjectId linetype, bool doSubents) {
  ChangeEachCut(*linkedCutIds_, [&](AcDbEntity& cut) { cut.setLinetype(linetype, doSubents); });
  return AcDbEntity::setLinetype(linetype, doSubents);
}

Acad::ErrorStatus MoRcBarReference::setLinetype(const ACHAR* linetypeName, bool doSubents) {
  ChangeEachCut(*linkedCutIds_, [&](AcDbEntity& cut) { cut.setLinetype(linetypeName, doSubents); });
  return AcDbEntity::setLinetype(linetypeName, doSubents);
}

Acad::ErrorStatus MoRcBarReference::setLinetypeScale(double scale, bool doSubents) {
  ChangeEachCut(*linkedCutIds_, [&](AcDbEntity& cut) { cut.setLinetypeScale(scale, doSubents); });
  return AcDbEntity::setLinetypeScale(scale, doSubents);
}

Acad::ErrorStatus MoRcBarReference::setPropertiesToCuts(const AcDbEntity* source, bool doSubents) {
  if (source == nullptr) return Acad::eOk;
  if (!PlacedBarCutsOf().isBarCut(source)) {
    ChangeEachCut(*linkedCutIds_, [&](AcDbEntity& cut) { cut.setPropertiesFrom(source, doSubents); });
  }
  return setPropertiesFrom(source, doSubents);
}

Acad::ErrorStatus MoRcBarReference::setLayerToCuts(AcDbObjectId layer, bool doSubents) {
  ChangeEachCut(*linkedCutIds_, [&](AcDbEntity& cut) { cut.setLayer(layer, doSubents, /*allowHidden=*/false); });
  return setLayer(layer, doSubents, /*allowHidden=*/false);
}

Acad::ErrorStatus MoRcBarReference::setLayerNameToCuts(const wchar_t* layer, bool doSubents) {
  ChangeEachCut(*linkedCutIds_, [&](AcDbEntity& cut) { cut.setLayer(layer, doSubents); });
  return setLayer(layer, doSubents);
}

Acad::ErrorStatus MoRcBarReference::setVisibilityWithFormwork(AcDb::Visibility visibility, bool doSubents) {
  AcDbObjectId formwork;
  formworkId(&formwork);
  bool formworkVisible = false;
  {
    OpenedObject<AcDbEntity> opened(formwork, AcDb::kForRead);
    if (!opened) return Acad::eOk;
    formworkVisible = opened->visibility() == AcDb::kVisible;
  }
  if (formworkVisible) setVisibility(visibility, doSubents);
  return AcDbEntity::setVisibility(visibility, doSubents);
}
