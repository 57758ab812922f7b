// Symbol tables: lookup without case, erased records, duplicates, iterators, block
// records with their entities, and the record properties the system reads.
#include "DbTestSupport.h"
#include "db/AcDbSymbolTables.h"

namespace {

// Drives the symbol tables and the model space record of the fixture's database: records are
// looked up, added, renamed, erased and iterated, and the properties of the built-in layer and
// text style are read. Opens are paired with closes throughout, because the fixture's teardown
// expects no object to be left open. Iterators are made from an open container and keep working
// after it is closed.
class SymbolTableTest : public DbTest {};

TEST_F(SymbolTableTest, LookupIgnoresCaseAndErasedRecords) {
  AcDbViewportTable* viewports = nullptr;
  ASSERT_EQ(db_->getViewportTable(viewports), Acad::eOk);
  AcDbViewportTableRecord* active = nullptr;
  ASSERT_EQ(viewports->getAt(L"*ACTIVE", active, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(active->viewDirection(), AcGeVector3d(0.0, 0.0, 1.0));
  active->close();
  viewports->close();

  const AcDbObjectId layer = addLayer(L"Bars");
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db_->getLayerTable(layers), Acad::eOk);
  EXPECT_TRUE(layers->has(L"BARS"));
  layers->close();

  AcDbLayerTableRecord* record = nullptr;
  ASSERT_EQ(acdbOpenObject(record, layer, AcDb::kForWrite), Acad::eOk);
  record->erase();
  record->close();
  ASSERT_EQ(db_->getLayerTable(layers), Acad::eOk);
  AcDbObjectId id;
  // Erasing only marks the record. It stays in the table, so the plain lookups miss it while the
  // one that asks for erased records still finds it.
  EXPECT_FALSE(layers->has(L"Bars"));
  EXPECT_EQ(layers->getAt(L"Bars", id), Acad::eKeyNotFound);
  EXPECT_EQ(layers->getAt(L"Bars", id, /*getErasedRecord=*/true), Acad::eOk);
  // The table must be closed here, because addLayer opens it again for write and expects that to
  // succeed.
  layers->close();
  addLayer(L"bars");  // the erased record's name is free again
}

TEST_F(SymbolTableTest, AddRefusesDuplicatesAndForeignRecords) {
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db_->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  // The records in this test can live on the stack because each add is refused, so the table never
  // takes ownership of them.
  AcDbLayerTableRecord duplicate;
  duplicate.setName(L"0");
  EXPECT_EQ(layers->add(&duplicate), Acad::eDuplicateRecordName);
  AcDbLayerTableRecord unnamed;
  EXPECT_EQ(layers->add(&unnamed), Acad::eInvalidInput);
  // The name is valid and unused, so the refusal comes from the record's class: a layer table does
  // not take a text style record.
  AcDbTextStyleTableRecord style;
  style.setName(L"Other");
  EXPECT_EQ(layers->add(&style), Acad::eInvalidInput);
  layers->close();

  AcDbLayerTableRecord* zero = nullptr;
  ASSERT_EQ(acdbOpenObject(zero, db_->layerZero(), AcDb::kForWrite), Acad::eOk);
  // This works while layer 0 is open for write, since addLayer opens the table and the new record
  // but not the other records.
  const AcDbObjectId other = addLayer(L"Other");
  // The clash is found without regard to case, OTHER against Other. A record's own current name,
  // tried next, does not count as a clash.
  EXPECT_EQ(zero->setName(L"OTHER"), Acad::eDuplicateRecordName);
  EXPECT_EQ(zero->setName(L"0"), Acad::eOk);
  zero->close();
  EXPECT_FALSE(other.isNull());
}

TEST_F(SymbolTableTest, IteratorWalksBothWaysAndSkipsErased) {
  const AcDbObjectId a = addLayer(L"A");
  const AcDbObjectId b = addLayer(L"B");
  AcDbLayerTableRecord* record = nullptr;
  ASSERT_EQ(acdbOpenObject(record, a, AcDb::kForWrite), Acad::eOk);
  record->erase();
  record->close();

  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db_->getLayerTable(layers), Acad::eOk);
  AcDbLayerTableIterator* raw = nullptr;
  ASSERT_EQ(layers->newIterator(raw), Acad::eOk);
  // The caller owns the new iterator, and the wrapper also frees it when a failed assertion leaves
  // the test early.
  std::unique_ptr<AcDbLayerTableIterator> it(raw);
  layers->close();

  std::vector<std::wstring> names;
  for (; !it->done(); it->step()) {
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(it->getRecord(layer), Acad::eOk);
    const ACHAR* name = nullptr;
    layer->getName(name);
    names.push_back(name);
    layer->close();
  }
  // Layer 0 comes with the new database, A is erased and B is left, in the order they were added.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"0", L"B"}));

  it->start(/*atBeginning=*/false);
  AcDbObjectId last;
  it->getRecordId(last);
  EXPECT_EQ(last, b);
  EXPECT_EQ(it->seek(a), Acad::eOk) << "seek reaches erased records too";
  // The full order is 0, A, B. One step back from the erased A therefore lands on layer 0.
  it->step(/*forward=*/false, /*skipDeleted=*/false);
  it->getRecordId(last);
  EXPECT_EQ(last, db_->layerZero());
}

TEST_F(SymbolTableTest, BlockRecordAppendsAndIteratesEntities) {
  const AcDbObjectId first = addEntity();
  const AcDbObjectId second = addEntity();
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(entity, first, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(entity->ownerId(), db_->modelSpaceId());
  EXPECT_EQ(entity->layerId(), db_->clayer()) << "appending gives the database defaults";
  entity->erase();
  entity->close();

  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db_->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  // The space is open for read only, so the append is refused and the entity stays with the test,
  // on the stack.
  HookEntity extra;
  EXPECT_EQ(space->appendAcDbEntity(&extra), Acad::eNotOpenForWrite);
  AcDbBlockTableRecordIterator* raw = nullptr;
  ASSERT_EQ(space->newIterator(raw), Acad::eOk);
  std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
  space->close();
  AcDbObjectIdArray seen;
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    it->getEntityId(id);
    seen.append(id);
  }
  ASSERT_EQ(seen.length(), 1);
  EXPECT_EQ(seen[0], second);
  // Two separate switches are needed to reach the erased entity: the iterator must not skip it,
  // and getEntity must be allowed to open it.
  it->start(/*atBeginning=*/true, /*skipDeleted=*/false);
  ASSERT_EQ(it->getEntity(entity, AcDb::kForRead, /*openErasedEntity=*/true), Acad::eOk);
  EXPECT_EQ(entity->objectId(), first);
  entity->close();
}

TEST_F(SymbolTableTest, RecordProperties) {
  AcDbTextStyleTable* styles = nullptr;
  ASSERT_EQ(db_->getTextStyleTable(styles), Acad::eOk);
  AcDbTextStyleTableRecord* standard = nullptr;
  ASSERT_EQ(styles->getAt(L"standard", standard, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(standard->objectId(), db_->textstyle());
  EXPECT_EQ(standard->textSize(), 0.0);
  EXPECT_EQ(standard->xScale(), 1.0);
  EXPECT_FALSE(standard->isShapeFile());
  standard->close();
  styles->close();

  AcDbLayerTableRecord* zero = nullptr;
  ASSERT_EQ(acdbOpenObject(zero, db_->layerZero(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(zero->colorIndex(), 7);
  EXPECT_EQ(zero->linetypeObjectId(), db_->continuousLinetype());
  EXPECT_FALSE(zero->isLocked());
  EXPECT_FALSE(zero->isFrozen());
  EXPECT_FALSE(zero->isOff());
  EXPECT_TRUE(zero->isPlottable());
  // The overload that takes a non-const pointer hands out an allocated copy, which the caller
  // frees with delete[]. The const overload used in the iterator test is not freed.
  ACHAR* name = nullptr;
  zero->getName(name);
  EXPECT_STREQ(name, L"0");
  delete[] name;
  zero->close();
}

}  // namespace
