// Shared pieces of the undo tests.
#include "UndoTestSupport.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbSymbolTables.h"
#include "ed/EdHost.h"
#include "rx/AcRxClass.h"

// Implements the probe entity and the fixture shared by the undo tests. The probe files one
// integer after the base entity's data and notes undo filings and erase calls in its own members,
// where tests read them. SetUp registers the probe's class before it creates the working database.
// The fixture's helpers close what they open, which lets TearDown demand that nothing is left
// open.
ACRX_DEFINE_MEMBERS(UndoProbe);

Acad::ErrorStatus UndoProbe::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
  Adesk::Int32 value = 0;
  filer->readInt32(&value);
  value_ = value;
  return filer->filerStatus();
}

Acad::ErrorStatus UndoProbe::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
  // Only filings for undo count, so copying or saving a probe does not disturb the number. The
  // counter is mutable because filing out is const.
  if (filer->filerType() == AcDb::kUndoFiler) ++undoSnapshots;
  filer->writeInt32(value_);
  return filer->filerStatus();
}

Acad::ErrorStatus UndoProbe::subErase(Adesk::Boolean erasing) {
  EraseCall call{erasing != 0, cadhost::ed::commandNames(), Acad::eOk, Acad::eOk};
  AcDbObject* other = nullptr;
  // The object is already open for the erase, so these two opens show what another opener gets
  // meanwhile. Passing openErased keeps the erased flag itself from deciding the status.
  call.readOpen = acdbOpenObject(other, objectId(), AcDb::kForRead, /*openErased=*/true);
  if (other != nullptr) other->close();
  // Cleared so that a refused second open cannot lead to closing the first pointer again.
  other = nullptr;
  call.notifyOpen = acdbOpenObject(other, objectId(), AcDb::kForNotify, /*openErased=*/true);
  if (other != nullptr) other->close();
  eraseCalls.push_back(call);
  return Acad::eOk;
}

void registerUndoTestClasses() {
  // Class registration outlasts a single test, so later SetUp calls must find the class and skip
  // this.
  if (acrxFindClass(L"UndoProbe") == nullptr) {
    newAcRxClass(L"UndoProbe", L"AcDbEntity", 23, 0, 0, [] { return static_cast<AcRxObject*>(new UndoProbe); },
                 L"UNDOPROBE", L"UndoTests");
  }
}

void UndoTest::SetUp() {
  registerUndoTestClasses();
  cadhost::db::resetHostChecks();
  cadhost::ed::resetScriptsAndRecords();
  db_ = std::make_unique<AcDbDatabase>();
  acdbHostApplicationServices()->setWorkingDatabase(db_.get());
}

void UndoTest::TearDown() {
  // Both checks must come before the database is destroyed and the host checks are reset, or there
  // would be nothing left to examine.
  EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0) << "an open was not closed";
  EXPECT_TRUE(cadhost::db::violations().empty()) << "an assertion the open state did not allow";
  db_.reset();
  cadhost::db::resetHostChecks();
  cadhost::ed::resetScriptsAndRecords();
}

AcDbObjectId UndoTest::addProbe(int value) {
  auto* probe = new UndoProbe();
  probe->setValue(value);
  AcDbBlockTableRecord* space = nullptr;
  EXPECT_EQ(acdbOpenObject(space, db_->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(space->appendAcDbEntity(id, probe), Acad::eOk);
  probe->close();
  space->close();
  return id;
}

int UndoTest::valueOf(AcDbObjectId id) {
  UndoProbe* probe = nullptr;
  EXPECT_EQ(acdbOpenObject(probe, id, AcDb::kForRead, /*openErased=*/true), Acad::eOk);
  // -1 stands for a failed open, so tests should not use it as a probe value.
  if (probe == nullptr) return -1;
  const int value = probe->value();
  probe->close();
  return value;
}

void UndoTest::setValueOf(AcDbObjectId id, int value) {
  UndoProbe* probe = nullptr;
  ASSERT_EQ(acdbOpenObject(probe, id, AcDb::kForWrite), Acad::eOk);
  probe->setValue(value);
  probe->close();
}

void UndoTest::eraseObject(AcDbObjectId id, bool erasing) {
  AcDbObject* object = nullptr;
  // Opening erased objects is needed for erasing == false, where the target is already erased.
  ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForWrite, /*openErased=*/true), Acad::eOk);
  EXPECT_EQ(object->erase(erasing), Acad::eOk);
  object->close();
}

AcDbObjectIdArray UndoTest::modelSpaceIds() {
  AcDbObjectIdArray ids;
  AcDbBlockTableRecord* space = nullptr;
  EXPECT_EQ(acdbOpenObject(space, db_->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecordIterator* it = nullptr;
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
