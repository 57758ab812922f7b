// Shared pieces of the clone tests.
#include "CloneTestSupport.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbSymbolTables.h"
#include "ed/AcEdSelection.h"
#include "ed/EdHost.h"
#include "rx/AcRxClass.h"

// Implements the test classes and the fixture that the clone tests run on. The classes write their
// references through the filer call for each kind of link and read them back in the same order,
// and the clone code relies on those kinds to decide what to copy or translate. Registration gives
// each class the function that creates it, and the fixture does this before any test builds an
// object. At the end of a test the fixture fails it for opens left behind or recorded violations.
ACRX_DEFINE_MEMBERS(CloneNode);
ACRX_DEFINE_MEMBERS(ClonePart);
ACRX_DEFINE_MEMBERS(SelectionSpy);
ACRX_DEFINE_MEMBERS(NeverMade);

// Reads in exactly the order dwgOutFields writes: the base class first, then part, link, hardRef
// and value. A new field has to go into both methods at the same place.
Acad::ErrorStatus CloneNode::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
  // Only the pass that translates ids is counted, so ordinary reads leave the counter alone. The
  // in-flux flags are stored here because they are gone by the time a test can look.
  if (filer->filerType() == AcDb::kIdXlateFiler) {
    ++translations;
    inFluxAtTranslation = isObjectIdsInFlux();
    databaseInFluxAtTranslation = database() != nullptr && database()->isObjectIdsInFlux();
  }
  AcDbHardOwnershipId owned;
  AcDbSoftPointerId soft;
  AcDbHardPointerId hard;
  Adesk::Int32 number = 0;
  filer->readHardOwnershipId(&owned);
  filer->readSoftPointerId(&soft);
  filer->readHardPointerId(&hard);
  filer->readInt32(&number);
  part = owned;
  link = soft;
  hardRef = hard;
  value = number;
  return filer->filerStatus();
}

// The kind of write call is what matters. The hard ownership id makes the part follow its node
// into a copy, while the other two are plain references that a clone translates or treats by its
// own rules.
Acad::ErrorStatus CloneNode::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
  filer->writeHardOwnershipId(part);
  filer->writeSoftPointerId(link);
  filer->writeHardPointerId(hardRef);
  filer->writeInt32(value);
  return filer->filerStatus();
}

Acad::ErrorStatus ClonePart::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbObject::dwgInFields(filer); es != Acad::eOk) return es;
  AcDbHardPointerId hard;
  Adesk::Int32 number = 0;
  filer->readHardPointerId(&hard);
  filer->readInt32(&number);
  back = hard;
  value = number;
  return filer->filerStatus();
}

// The back reference is written as a pointer, not as ownership; otherwise node and part would each
// own the other.
Acad::ErrorStatus ClonePart::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer); es != Acad::eOk) return es;
  filer->writeHardPointerId(back);
  filer->writeInt32(value);
  return filer->filerStatus();
}

// Notes what it sees on the source entity, not on the copy, which is why those members are mutable
// in a const method. The base class then does the cloning.
Acad::ErrorStatus SelectionSpy::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                             Adesk::Boolean isPrimary) const {
  acedGetCurrentSelectionSet(seenSelection);
  seenContext = idMap.deepCloneContext();
  return AcDbEntity::subDeepClone(owner, clone, idMap, isPrimary);
}

// Registrations outlive a single test while SetUp runs before each one, so finding CloneNode is
// taken to mean that all four classes are there.
void registerCloneTestClasses() {
  if (acrxFindClass(L"CloneNode") != nullptr) return;
  newAcRxClass(L"CloneNode", L"AcDbEntity", 23, 0, 0, [] { return static_cast<AcRxObject*>(new CloneNode); },
               L"CLONENODE", L"CloneTests");
  newAcRxClass(L"ClonePart", L"AcDbObject", 23, 0, 0, [] { return static_cast<AcRxObject*>(new ClonePart); },
               L"CLONEPART", L"CloneTests");
  newAcRxClass(L"SelectionSpy", L"AcDbEntity", 23, 0, 0,
               [] { return static_cast<AcRxObject*>(new SelectionSpy); }, L"SELECTIONSPY", L"CloneTests");
  // Creation through the class gives null, although new NeverMade still works. A test can
  // therefore hold an object whose copy cannot be made.
  newAcRxClass(L"NeverMade", L"AcDbObject", 23, 0, 0, []() -> AcRxObject* { return nullptr; }, L"NEVERMADE",
               L"CloneTests");
}

// Recorded checks and scripts are reset first, so that nothing left by an earlier test counts
// against this one.
void CloneTest::SetUp() {
  registerCloneTestClasses();
  cadhost::db::resetHostChecks();
  cadhost::ed::resetScriptsAndRecords();
  db_ = std::make_unique<AcDbDatabase>();
  acdbHostApplicationServices()->setWorkingDatabase(db_.get());
}

void CloneTest::TearDown() {
  // Opens and violations have to be examined before the database is destroyed and the checks are
  // reset below.
  EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0) << "an open was not closed";
  for (const cadhost::db::Violation& v : cadhost::db::violations()) {
    ADD_FAILURE() << "violation " << static_cast<int>(v.kind) << " on a " << std::string(v.className.begin(), v.className.end());
  }
  db_.reset();
  cadhost::db::resetHostChecks();
  cadhost::ed::resetScriptsAndRecords();
}

// Without a database the fixture's own is used. After this call the entity belongs to the database
// and is closed, so callers go on with the returned id.
AcDbObjectId CloneTest::append(AcDbEntity* entity, AcDbDatabase* database) {
  if (database == nullptr) database = db_.get();
  AcDbBlockTableRecord* space = nullptr;
  EXPECT_EQ(acdbOpenObject(space, database->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
  entity->close();
  space->close();
  return id;
}

// The node is added first because the part needs its id for back and for its owner. The part's
// value is ten times the node's, so node 1 has part 10.
AcDbObjectId CloneTest::addNodeWithPart(int value, AcDbObjectId* partId) {
  auto* node = new CloneNode();
  node->value = value;
  const AcDbObjectId nodeId = append(node);
  auto* part = new ClonePart();
  part->value = value * 10;
  part->back = nodeId;
  AcDbObjectId added;
  EXPECT_EQ(db_->addAcDbObject(added, part), Acad::eOk);
  part->setOwnerId(nodeId);
  part->close();
  // append() closed the node, so it is opened again to receive the id of its part.
  with<CloneNode>(nodeId, AcDb::kForWrite, [&](CloneNode* n) { n->part = added; });
  if (partId != nullptr) *partId = added;
  return nodeId;
}

AcDbObjectIdArray CloneTest::modelSpaceIds(AcDbDatabase* database) {
  if (database == nullptr) database = db_.get();
  AcDbObjectIdArray ids;
  AcDbBlockTableRecord* space = nullptr;
  EXPECT_EQ(acdbOpenObject(space, database->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecordIterator* it = nullptr;
  // The caller owns the iterator and deletes it before the space is closed.
  space->newIterator(it);
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    it->getEntityId(id);
    ids.append(id);
  }
  delete it;
  space->close();
  return ids;
}
