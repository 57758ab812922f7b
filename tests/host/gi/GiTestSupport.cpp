// Shared pieces of the drawing tests.
#include "GiTestSupport.h"

#include "db/AcDbSymbolTables.h"
#include "rx/AcRxClass.h"

// Gives each drawing test a new database and an entity that counts its draw calls and forwards
// them to functions the test supplies. SetUp makes the database the working one, and TearDown
// expects every object to be closed before destroying it. The add helpers therefore close whatever
// they open.
ACRX_DEFINE_MEMBERS(ScriptedEntity);

Adesk::Boolean ScriptedEntity::subWorldDraw(AcGiWorldDraw* draw) {
  ++worldCalls;
  if (world) world(draw);
  return worldAnswer ? Adesk::kTrue : Adesk::kFalse;
}

void ScriptedEntity::subViewportDraw(AcGiViewportDraw* draw) {
  ++viewportCalls;
  if (viewport) viewport(draw);
}

void GiTest::SetUp() {
  // The class registration outlives a single test, so it is made only when the lookup finds none.
  if (acrxFindClass(L"ScriptedEntity") == nullptr) {
    newAcRxClass(L"ScriptedEntity", L"AcDbEntity", 23, 0, 0,
                 [] { return static_cast<AcRxObject*>(new ScriptedEntity); }, L"SCRIPTEDENTITY", L"GiTests");
  }
  cadhost::db::resetHostChecks();
  db_ = std::make_unique<AcDbDatabase>();
  acdbHostApplicationServices()->setWorkingDatabase(db_.get());
}

void GiTest::TearDown() {
  // Opens are counted while the database still exists.
  EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0) << "an open was not closed";
  db_.reset();
  cadhost::db::resetHostChecks();
}

AcDbObjectId GiTest::addEntity(AcDbEntity* entity) {
  AcDbBlockTableRecord* space = nullptr;
  EXPECT_EQ(acdbOpenObject(space, db_->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
  // Appending leaves the entity open, so it needs its own close.
  entity->close();
  space->close();
  return id;
}

AcDbObjectId GiTest::addLayer(const ACHAR* name, Adesk::Int16 colorIndex) {
  AcDbLayerTable* layers = nullptr;
  EXPECT_EQ(db_->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord();
  layer->setName(name);
  layer->setColorIndex(colorIndex);
  AcDbObjectId id;
  EXPECT_EQ(layers->add(id, layer), Acad::eOk);
  layer->close();
  layers->close();
  return id;
}
