// MoRcOwner: registration, the list of private entities, and the trait setters, erase and
// audit that reach the private entities.
#include "concrete/formwork/owner/MoRcOwner.h"

#include <new>

#include "common/base/ClassRegistration.h"
#include "db/AcDbAuditInfo.h"
#include "gi/AcCmEntityColor.h"

// Manages the owner's private entities and spreads changes over them. The list holds them by
// unique_ptr, so removing an entry deletes its entity. Most trait setters first pass the change to
// each private entity, when doSubents asks for it, and then apply it to the owner through the
// platform's base class, whose status is the answer. Visibility stays with the owner, while erase
// runs the other way round, owner first.
ACRX_DEFINE_MEMBERS(MoRcOwner);

void MoRcOwner::rxInit() {
  // gpDesc is the class descriptor that the macro above defines; the lambda holds the actual
  // registration, with createObject as the factory for empty instances.
  RegisterClassOnce(gpDesc, L"MoRcOwner", [] {
    return newAcRxClass(L"MoRcOwner", L"MoRcEntity", kDwgVersion, kMaintenanceVersion, kProxyFlags,
                        &MoRcOwner::createObject, L"MORCOWNER", L"MoRcOwner");
  });
}

void MoRcOwner::rxUninit() { UnregisterClass<MoRcOwner>(); }

// With nothrow a failed allocation gives null instead of throwing into the host.
AcRxObject* MoRcOwner::createObject() { return new (std::nothrow) MoRcOwner(); }

MoRcOwner::MoRcOwner() = default;

MoRcOwner::~MoRcOwner() { clearEntities(); }

void MoRcOwner::clearEntities() { entities_.clear(); }

AcDbEntity* MoRcOwner::entityAt(int index) const {
  // The negative test has to come before the cast, since -1 as size_t would be a huge index. With
  // three entities, 0 to 2 are valid and 3 gives null.
  if (index < 0 || index >= entityCount()) return nullptr;
  return entities_[static_cast<std::size_t>(index)].get();
}

void MoRcOwner::appendPrivateEntity(std::unique_ptr<AcDbEntity> entity) {
  // Null is turned away before assertWriteEnabled, so an ignored call does not mark the owner as
  // modified.
  if (entity == nullptr) return;
  assertWriteEnabled();
  entities_.push_back(std::move(entity));
}

// ---- traits -----------------------------------------------------------------------------

Acad::ErrorStatus MoRcOwner::audit(AcDbAuditInfo* info) {
  // All private entities report into the same info object; their returned statuses are not passed
  // on.
  for (const std::unique_ptr<AcDbEntity>& entity : entities_) entity->audit(info);
  return Acad::eOk;
}

// The platform's colour setter goes on through the virtual index setter; doSubents false
// there keeps the private entities from being told twice.
Acad::ErrorStatus MoRcOwner::setColor(const AcCmEntityColor& color, bool doSubents) {
  assertWriteEnabled();
  if (doSubents) {
    // A private entity's status is dropped here and in the setters below, so the caller learns
    // only how the owner's own change went.
    for (const std::unique_ptr<AcDbEntity>& entity : entities_) entity->setColor(color, doSubents);
  }
  return AcDbEntity::setColor(color, /*doSubents=*/false);
}

// Also reached from the base colour setter with doSubents false; the loop is then skipped and only
// the owner's index changes.
Acad::ErrorStatus MoRcOwner::setColorIndex(Adesk::UInt16 color, bool doSubents) {
  assertWriteEnabled();
  if (doSubents) {
    for (const std::unique_ptr<AcDbEntity>& entity : entities_) entity->setColorIndex(color, doSubents);
  }
  return AcDbEntity::setColorIndex(color, doSubents);
}

Acad::ErrorStatus MoRcOwner::setLinetype(AcDbObjectId linetype, bool doSubents) {
  assertWriteEnabled();
  if (doSubents) {
    for (const std::unique_ptr<AcDbEntity>& entity : entities_) entity->setLinetype(linetype, doSubents);
  }
  return AcDbEntity::setLinetype(linetype, doSubents);
}

// The platform's setter by name goes on through the virtual setter by id; doSubents false
// there keeps the private entities from being told twice.
Acad::ErrorStatus MoRcOwner::setLinetype(const ACHAR* linetypeName, bool doSubents) {
  assertWriteEnabled();
  if (doSubents) {
    for (const std::unique_ptr<AcDbEntity>& entity : entities_) entity->setLinetype(linetypeName, doSubents);
  }
  return AcDbEntity::setLinetype(linetypeName, /*doSubents=*/false);
}

Acad::ErrorStatus MoRcOwner::setLinetypeScale(double scale, bool doSubents) {
  assertWriteEnabled();
  if (doSubents) {
    for (const std::unique_ptr<AcDbEntity>& entity : entities_) entity->setLinetypeScale(scale, doSubents);
  }
  return AcDbEntity::setLinetypeScale(scale, doSubents);
}

Acad::ErrorStatus MoRcOwner::setVisibility(AcDb::Visibility visibility, bool doSubents) {
  // No loop here, unlike the other setters: doSubents goes to the base class only, and the private
  // entities keep their own visibility.
  return AcDbEntity::setVisibility(visibility, doSubents);
}

Acad::ErrorStatus MoRcOwner::setLayerWithParts(AcDbObjectId layer, bool doSubents) {
  assertWriteEnabled();
  if (doSubents) {
    for (const std::unique_ptr<AcDbEntity>& entity : entities_) {
      // The literal true equals doSubents inside this branch; allowHidden false makes the platform
      // refuse a hidden layer.
      entity->setLayer(layer, /*doSubents=*/true, /*allowHidden=*/false);
    }
  }
  return AcDbEntity::setLayer(layer, doSubents, /*allowHidden=*/false);
}

Acad::ErrorStatus MoRcOwner::setLayerWithParts(const ACHAR* layerName, bool doSubents) {
  assertWriteEnabled();
  if (doSubents) {
    // This overload leaves allowHidden to the platform's default, which is also false.
    for (const std::unique_ptr<AcDbEntity>& entity : entities_) entity->setLayer(layerName, /*doSubents=*/true);
  }
  return AcDbEntity::setLayer(layerName, doSubents);
}

// ---- link protocol ----------------------------------------------------------------------

int MoRcOwner::queryFlag1(int) { return 1; }
int MoRcOwner::queryFlag2(int) { return 1; }
Acad::ErrorStatus MoRcOwner::modifiedNotify(AcDbObject*, AcDbVoidPtrArray*) { return Acad::eOk; }
Acad::ErrorStatus MoRcOwner::erasedNotify(AcDbObject*, Adesk::Boolean) { return Acad::eOk; }

// ---- close and erase --------------------------------------------------------------------

Acad::ErrorStatus MoRcOwner::subClose() { return AcDbEntity::subClose(); }

Acad::ErrorStatus MoRcOwner::subErase(Adesk::Boolean erasing) {
  const Acad::ErrorStatus status = AcDbEntity::subErase(erasing);
  // The same flag goes to every private entity, so erasing false brings them back together with
  // the owner. The loop runs whatever status the owner's erase gave, and that status alone is
  // returned.
  for (const std::unique_ptr<AcDbEntity>& entity : entities_) entity->erase(erasing != Adesk::kFalse);
  return status;
}
