// The block table, its records and the record's entity iterator.
#include "db/AcDbBlockTable.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/detail/AcDbHostAccess.h"

CADHOST_DEFINE_SYMBOL_TABLE(AcDbBlockTable);
ACRX_DEFINE_MEMBERS(AcDbBlockTableRecord);

AcDbBlockTableRecord::AcDbBlockTableRecord() = default;
AcDbBlockTableRecord::~AcDbBlockTableRecord() = default;

AcGePoint3d AcDbBlockTableRecord::origin() const {
  assertReadEnabled();
  return origin_;
}

// Only the stored point changes; no entity in the record is touched, and no value is refused.
Acad::ErrorStatus AcDbBlockTableRecord::setOrigin(const AcGePoint3d& origin) {
  assertWriteEnabled();
  origin_ = origin;
  return Acad::eOk;
}

// Clearing the id first means every refusal hands back a null id. The checks run before anything
// is changed, so a refused entity is neither resident nor listed.
Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity) {
  id.setNull();
  if (entity == nullptr) return Acad::eNullObjectPointer;
  if (!entity->objectId().isNull()) return Acad::eAlreadyInDb;
  AcDbDatabase* db = database();
  if (db == nullptr) return Acad::eNotInDatabase;
  // Tested before the assertion, so a record not open for write answers with a status.
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  // Can still refuse, for example with eWasOpenForRead while the database is being saved;
  // returning here leaves the owner and the entity list as they were.
  if (const Acad::ErrorStatus es = db->addAcDbObject(id, entity); es != Acad::eOk) return es;
  // By now addAcDbObject has recorded the append for undo and reported it, so both happen before
  // the owner is set and the id is listed.
  AcDbHostAccess::setOwner(entity, objectId());
  entities_.push_back(id);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* entity) {
  AcDbObjectId id;
  return appendAcDbEntity(id, entity);
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& iterator, bool atBeginning,
                                                    bool skipDeleted) const {
  assertReadEnabled();
  // The list is copied: with three entities now, a fourth appended during the walk is not visited.
  iterator = new AcDbBlockTableRecordIterator(entities_, atBeginning, skipDeleted);
  return Acad::eOk;
}

AcDbBlockTableRecordIterator::AcDbBlockTableRecordIterator(std::vector<AcDbObjectId> ids, bool atBeginning,
                                                           bool skipDeleted)
    : positions_(std::move(ids), atBeginning, skipDeleted) {}

AcDbBlockTableRecordIterator::~AcDbBlockTableRecordIterator() = default;

void AcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted) {
  positions_.start(atBeginning, skipDeleted);
}
bool AcDbBlockTableRecordIterator::done() const { return positions_.done(); }
void AcDbBlockTableRecordIterator::step(bool forward, bool skipDeleted) { positions_.step(forward, skipDeleted); }
Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& id) const {
  return positions_.getRecordId(id);
}
// The current entity may be an erased one if the walk was told not to skip them; openErasedEntity
// is passed on for that case.
Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& entity, AcDb::OpenMode mode,
                                                          bool openErasedEntity) const {
  AcDbObjectId id;
  positions_.getRecordId(id);
  return acdbOpenObject(entity, id, mode, openErasedEntity);
}
Acad::ErrorStatus AcDbBlockTableRecordIterator::seek(AcDbObjectId id) { return positions_.seek(id); }
