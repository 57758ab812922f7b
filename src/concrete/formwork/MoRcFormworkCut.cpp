// MoRcFormworkCut: registration, construction, the section's values and the placed-bar list.
//
// Placed-bar list: appendBarReference by id lists an id once (3 otherwise), by object without testing (the object is
// closed and opened again in its own mode), addBarReferences, addNewBarReference (posts to model space; 16 for a cut
// outside the drawing, the bar posted and listed all the same), removeBarReference, getBarReferencesOfDefinition
// (the walk that MoRcBarDefinition::collectPlacedBars goes through). New bars of an invisible cut are made
// invisible; every newly listed bar is told at the next close.
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"

#include <cmath>
#include <limits>
#include <new>

#include "common/base/ClassRegistration.h"
#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/placed/MoRcBarReference.h"

// Holds a section's plain values, which are stored and handed back with little checking, and an
// ordered list of placed-bar ids. The routes that add a bar take ids, an open object or a new
// entity, but share three steps: append the id, hide the bar if the cut is invisible, and note it
// in pendingBars_ for the cut's close. The list sits behind a pointer that may be null, so the
// list methods test it before use. Outline curves are left to MoRcOwner.
ACRX_DEFINE_MEMBERS(MoRcFormworkCut);

void MoRcFormworkCut::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcFormworkCut", [] {
    return newAcRxClass(L"MoRcFormworkCut", L"MoRcOwner", kDwgVersion, kMaintenanceVersion, kProxyFlags,
                        &MoRcFormworkCut::createObject, L"MORCFORMWORKCUT", L"MoRcFormworkCut");
  });
}

void MoRcFormworkCut::rxUninit() { UnregisterClass<MoRcFormworkCut>(); }

// Without memory the nothrow form answers null instead of throwing through the callback.
AcRxObject* MoRcFormworkCut::createObject() { return new (std::nothrow) MoRcFormworkCut(nullptr, 3); }

MoRcFormworkCut::MoRcFormworkCut(const wchar_t* name, Adesk::Int32 type)
    : depth_(std::numeric_limits<double>::max()),
      type_(type),
      barReferenceIds_(std::make_unique<AcDbObjectIdArray>()) {
  if (name != nullptr) name_ = name;
}

// The snapshot array holds raw entity pointers, so destroying the array alone would leave its
// entities behind.
MoRcFormworkCut::~MoRcFormworkCut() { freeSnapshot(); }

Acad::ErrorStatus MoRcFormworkCut::modifiedNotify(AcDbObject*, AcDbVoidPtrArray*) { return Acad::eOk; }

Acad::ErrorStatus MoRcFormworkCut::formworkId(AcDbObjectId* out) {
  if (out != nullptr) *out = formworkId_;
  return Acad::eOk;
}

// ---- the section's values ----

void MoRcFormworkCut::setCoordinateSystem(const AcGePoint3d& reference, const AcGeVector3d& xAxis,
                                          const AcGeVector3d& yAxis, const AcGeVector3d& zAxis) {
  reference_ = reference;
  xAxis_ = xAxis;
  yAxis_ = yAxis;
  zAxis_ = zAxis;
}

void MoRcFormworkCut::getCoordinateSystem(AcGePoint3d& reference, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                                          AcGeVector3d& zAxis) const {
  reference = reference_;
  xAxis = xAxis_;
  yAxis = yAxis_;
  zAxis = zAxis_;
}

// Null and an empty string differ: after null name() answers null, after L"" it answers an empty
// string.
void MoRcFormworkCut::setName(const wchar_t* name) {
  if (name != nullptr) {
    name_ = name;
  } else {
    name_.reset();
  }
}

Adesk::Int32 MoRcFormworkCut::setType(Adesk::Int32 type) {
  type_ = type;
  return type_;
}

bool MoRcFormworkCut::isTemporary() const { return name_.has_value() && *name_ == kTemporaryName; }

void MoRcFormworkCut::setReinforcementArea(double area) { reinforcementArea_ = area; }

void MoRcFormworkCut::setFormworkId(AcDbObjectId formwork) {
  // Comes before the assignment because it also records the state for undo, which must be the old
  // one.
  assertWriteEnabled();
  formworkId_ = formwork;
}

AcDbObjectId MoRcFormworkCut::getFormworkId() const { return formworkId_; }

// The sign tells the side of the section plane. With Z (0,0,1), the vector (0,0,-500) gives depth
// 500 and (0,0,200) gives depth -200; viewDirection turns both back into the same vectors.
Acad::ErrorStatus MoRcFormworkCut::setDepthFromVector(const AcGeVector3d& vector) {
  const AcGeTol tolerance(0.001, 0.001);
  if (!vector.isParallelTo(zAxis_, tolerance)) return Acad::eInvalidInput;
  depth_ = vector.length();
  if (vector.isCodirectionalTo(zAxis_)) depth_ = -depth_;
  return Acad::eOk;
}

void MoRcFormworkCut::setDepth(double depth) { depth_ = depth; }

AcGeVector3d MoRcFormworkCut::viewDirection() const {
  // Works on a copy, since the stored axis may have any length and must stay as it was given.
  AcGeVector3d direction = zAxis_;
  direction.normalize();
  return -direction * depth_;
}

double MoRcFormworkCut::depth() const { return depth_; }

Acad::ErrorStatus MoRcFormworkCut::appendEntities(const AcDbObjectIdArray& ids, int eraseFlag) {
  return MoRcOwner::appendEntities(ids, eraseFlag != 0);
}

// The qualified call is needed: an unqualified one would come back to this override without end.
int MoRcFormworkCut::entityCount() const { return MoRcOwner::entityCount(); }

AcDbEntity* MoRcFormworkCut::entityAt(int index) const { return MoRcOwner::entityAt(index); }

Adesk::UInt32 MoRcFormworkCut::changeFlags() const { return changeFlags_; }

AcGeMatrix3d MoRcFormworkCut::getMatrix(AcGeMatrix3d& out) const {
  out = lastMove_;
  return out;
}

Acad::ErrorStatus MoRcFormworkCut::explodeAsEntity(AcDbVoidPtrArray& entities) const { return explode(entities); }

Acad::ErrorStatus MoRcFormworkCut::transformByAsEntity(const AcGeMatrix3d& transform) {
  return transformBy(transform);
}

// The image belongs to the caller. It is null when memory runs out, and its cut id is null while
// this cut is in no database.
MoRcFormworkCut2d* MoRcFormworkCut::createCut2d() const {
  auto* image = new (std::nothrow) MoRcFormworkCut2d(AcDbObjectId::kNull, 1.0);
  if (image != nullptr) image->setCutId(objectId());
  return image;
}

// ---- the placed-bar list ----

int MoRcFormworkCut::barReferenceCount() const {
  return barReferenceIds_ != nullptr ? barReferenceIds_->length() : 0;
}

AcDbObjectId MoRcFormworkCut::barReferenceAt(int index) const {
  return barReferenceIds_ != nullptr ? barReferenceIds_->at(index) : AcDbObjectId::kNull;
}

void MoRcFormworkCut::getBarReferences(AcDbObjectIdArray& out) const {
  if (barReferenceIds_ != nullptr) out = *barReferenceIds_;
}

namespace {

// A placed bar listed by an invisible cut is made invisible too (with its sub-entities).
void HideListedBar(AcDbObjectId placedBar) {
  // A bar that cannot be opened for write stays listed and keeps its visibility.
  OpenedObject<AcDbEntity> bar(placedBar, AcDb::kForWrite);
  if (bar) bar->setVisibility(AcDb::kInvisible, /*doSubents=*/true);
}

}  // namespace

Acad::ErrorStatus MoRcFormworkCut::addBarReferences(const AcDbObjectIdArray& ids) {
  if (barReferenceIds_ == nullptr || ids.isEmpty()) return Acad::eInvalidInput;
  assertWriteEnabled();
  for (const AcDbObjectId& id : ids) {
    // The test runs against the growing list, so repeats within the input are dropped too: with A
    // listed, the input B, A, B leaves A, B and makes only B pending. An input with nothing new
    // still answers eOk.
    if (barReferenceIds_->contains(id)) continue;
    barReferenceIds_->append(id);
    if (visibility() == AcDb::kInvisible) HideListedBar(id);
    recordPending(id);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcFormworkCut::appendBarReference(AcDbObjectId placedBar) {
  if (placedBar.isNull() || barReferenceIds_ == nullptr || barReferenceIds_->contains(placedBar)) {
    return Acad::eInvalidInput;
  }
  assertWriteEnabled();
  barReferenceIds_->append(placedBar);
  recordPending(placedBar);
  if (visibility() == AcDb::kInvisible) HideListedBar(placedBar);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcFormworkCut::appendBarReference(AcDbEntity*& placedBar) {
  if (placedBar == nullptr || barReferenceIds_ == nullptr) return Acad::eInvalidInput;
  assertWriteEnabled();
  // Taken now because the pointer must not be used once the object is closed.
  const AcDbObjectId id = placedBar->objectId();
  barReferenceIds_->append(id);
  // Read before upgradeOpen below, which would make a bar opened for read look as if it had come
  // in for write.
  const bool wasWritable = placedBar->isWriteEnabled();
  if (visibility() == AcDb::kInvisible) {
    if (!placedBar->isWriteEnabled()) placedBar->upgradeOpen();
    placedBar->setVisibility(AcDb::kInvisible, /*doSubents=*/true);
  }
  // Closed and opened again, so that the caller keeps an object open in its own mode.
  placedBar->close();
  recordPending(id);
  // Stays null if the open fails, so the caller must test its pointer again even after eOk.
  AcDbEntity* reopened = nullptr;
  acdbOpenObject(reopened, id, wasWritable ? AcDb::kForWrite : AcDb::kForRead);
  placedBar = reopened;
  return Acad::eOk;
}

Acad::ErrorStatus MoRcFormworkCut::addNewBarReference(AcDbEntity* entity, AcDbObjectId& newId) {
  newId = AcDbObjectId::kNull;
  if (entity == nullptr) return Acad::eInvalidInput;
  assertWriteEnabled();
  AcDbObjectId posted;
  // The entity is left open so that it can be hidden below without a second open.
  if (const Acad::ErrorStatus es = AppendToCurrentSpace(entity, &posted, L"*Model_Space", /*closeEntity=*/false,
                                                        /*useOpenRecord=*/false);
      es != Acad::eOk) {
    return es;
  }
  if (barReferenceIds_ == nullptr) return Acad::eOk;
  newId = posted;
  barReferenceIds_->append(posted);
  if (visibility() == AcDb::kInvisible) entity->setVisibility(AcDb::kInvisible, /*doSubents=*/true);
  // The new bar's close may reach back to this cut: it is read-only meanwhile.
  const bool wasWritable = isWriteEnabled() && !objectId().isNull();
  // Done only for a cut in a database; one outside has no open mode to lower and raise again.
  if (wasWritable) downgradeOpen();
  entity->close();
  recordPending(posted);
  if (wasWritable) upgradeOpen();
  // With eNullObjectId newId is still set to the posted bar.
  return objectId().isNull() ? Acad::eNullObjectId : Acad::eOk;
}

Acad::ErrorStatus MoRcFormworkCut::removeBarReference(AcDbObjectId placedBar) {
  assertWriteEnabled();
  const int index = (placedBar.isNull() || barReferenceIds_ == nullptr) ? -1 : barReferenceIds_->findFrom(placedBar, 0);
  if (index < 0) return Acad::eInvalidInput;
  // Takes out the first occurrence only. The overload for open objects can list an id twice: A, B,
  // A becomes B, A.
  barReferenceIds_->removeAt(index);
  return Acad::eOk;
}

// The result is not the number of matches: with three bars listed and one of the definition, one
// id is appended and 3 is answered. Earlier contents of `out` stay, so matches are counted by its
// growth.
int MoRcFormworkCut::getBarReferencesOfDefinition(AcDbObjectId definition, AcDbObjectIdArray& out) const {
  if (barReferenceIds_ == nullptr) return 0;
  for (const AcDbObjectId& id : *barReferenceIds_) {
    // Each bar is open only for its own turn of the loop; ids that do not open as a
    // MoRcBarReference are passed over but still counted in the result.
    const OpenedObject<MoRcBarReference> bar(id, AcDb::kForRead);
    if (bar && bar->definitionId() == definition) out.append(id);
  }
  return barReferenceIds_->length();
}

// Keeps each id once, so a bar listed twice before a close is pending only once.
void MoRcFormworkCut::recordPending(AcDbObjectId placedBar) {
  if (!pendingBars_.contains(placedBar)) pendingBars_.append(placedBar);
}
