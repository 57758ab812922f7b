// The explode tests' drawing and output list.
#include "ExplodeTestSupport.h"

#include "db/AcDbLayerTable.h"
#include "db/AcDbLinetypeTable.h"
#include "db/DbHostChecks.h"

// Makes the member database the working one and adds the layer and linetype, closing each record
// and table so that TearDown can demand that no object is left open.
void ExplodeTest::SetUp() {
  cadhost::db::resetHostChecks();
  acdbHostApplicationServices()->setWorkingDatabase(&database_);

  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(database_.getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord();
  layer->setName(L"Bars");
  ASSERT_EQ(layers->add(layer_, layer), Acad::eOk);
  layer->close();
  layers->close();

  AcDbLinetypeTable* linetypes = nullptr;
  ASSERT_EQ(database_.getLinetypeTable(linetypes, AcDb::kForWrite), Acad::eOk);
  auto* linetype = new AcDbLinetypeTableRecord();
  linetype->setName(L"Dashed");
  ASSERT_EQ(linetypes->add(linetype_, linetype), Acad::eOk);
  linetype->close();
  linetypes->close();
}

void ExplodeTest::TearDown() {
  // The list holds untyped pointers to entities that no database owns, so they are cast back
  // before being deleted.
  for (int i = 0; i < output_.length(); ++i) delete static_cast<AcDbEntity*>(output_[i]);
  EXPECT_EQ(cadhost::db::openObjectCount(&database_), 0);
  EXPECT_TRUE(cadhost::db::violations().empty());
  // The database dies with the fixture, so the host must stop pointing at it.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}
