// Shared pieces of the database tests.
#include "DbTestSupport.h"

#include "db/AcDbSymbolTables.h"
#include "rx/AcRxClass.h"

// Supplies the runtime class members of the test classes, registers two of those classes, and adds
// closed objects to the fixture's database. The fixture's SetUp registers the classes before it
// creates the database that the add helpers use.
ACRX_DEFINE_MEMBERS(HookEntity);
ACRX_DEFINE_MEMBERS(PlainObject);
ACRX_DEFINE_MEMBERS(UnregisteredEntity);

void registerTestClasses() {
  // SetUp runs this before each test, so the lookup keeps a class from being registered twice in
  // one process.
  if (acrxFindClass(L"HookEntity") == nullptr) {
    newAcRxClass(L"HookEntity", L"AcDbEntity", 23, 0, 0, [] { return static_cast<AcRxObject*>(new HookEntity); },
                 L"HOOKENTITY", L"DbTests");
  }
  if (acrxFindClass(L"PlainObject") == nullptr) {
    newAcRxClass(L"PlainObject", L"AcDbObject", 23, 0, 0, [] { return static_cast<AcRxObject*>(new PlainObject); },
                 L"PLAINOBJECT", L"DbTests");
  }
}

AcDbObjectId DbTest::addEntity(AcDbEntity* entity) {
  if (entity == nullptr) entity = new HookEntity();
  AcDbBlockTableRecord* space = nullptr;
  EXPECT_EQ(acdbOpenObject(space, db_->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
  // Appending leaves the new entity open, so it needs its own close besides that of the space.
  entity->close();
  space->close();
  return id;
}

AcDbObjectId DbTest::addLayer(const ACHAR* name, bool locked) {
  AcDbLayerTable* layers = nullptr;
  EXPECT_EQ(db_->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord();
  layer->setName(name);
  layer->setIsLocked(locked);
  AcDbObjectId id;
  EXPECT_EQ(layers->add(id, layer), Acad::eOk);
  layer->close();
  layers->close();
  return id;
}
