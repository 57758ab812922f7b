// The database keeps what a drawing cannot be without: a symbol table, the named-object
// dictionary, a space's block record, and a layer that is current, is layer "0" or holds an
// entity (an erased one too, which OOPS brings back) answer eNotApplicable to erase and stay.
#include "DbTestSupport.h"
#include "db/AcDbSymbolTables.h"
#include "db/entities/AcDbLine.h"

namespace {

// The status may come from the open or from erase(): a failed open returns early, before anything
// needs closing. Once open, the object is closed even when erase() refuses, so no write open is
// left behind for the next case.
Acad::ErrorStatus eraseOf(AcDbObjectId id) {
  AcDbObject* object = nullptr;
  const Acad::ErrorStatus opened = acdbOpenObject(object, id, AcDb::kForWrite);
  if (opened != Acad::eOk) return opened;
  const Acad::ErrorStatus es = object->erase();
  object->close();
  return es;
}

// add() fills the id and puts the record in the table. From then on the database owns the record,
// so it is closed here and not deleted.
AcDbObjectId addBlock(AcDbDatabase& db, const ACHAR* name) {
  AcDbBlockTable* blocks = nullptr;
  EXPECT_EQ(db.getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
  auto* record = new AcDbBlockTableRecord();
  record->setName(name);
  AcDbObjectId id;
  EXPECT_EQ(blocks->add(id, record), Acad::eOk);
  record->close();
  blocks->close();
  return id;
}

class EraseRefusalTest : public DbTest {
 protected:
  // The layer is set while the line is still outside the database, where no write open is needed.
  AcDbObjectId lineOn(AcDbObjectId layer) {
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    line->setLayer(layer);
    return addEntity(line);
  }
};

TEST_F(EraseRefusalTest, RecordsTheDrawingNeedsAreNotErased) {
  const AcDbObjectId current = addLayer(L"CURRENT");
  // Nothing is drawn on this layer, so its refusal can only come from its being current.
  ASSERT_EQ(db_->setClayer(current), Acad::eOk);
  const AcDbObjectId used = addLayer(L"USED");
  lineOn(used);
  const AcDbObjectId usedByErased = addLayer(L"USED BY AN ERASED LINE");
  // Only the line is erased here. Its layer stays, and the table below expects the erased line to
  // hold it just as a live one would.
  ASSERT_EQ(eraseOf(lineOn(usedByErased)), Acad::eOk);
  struct Case {
    const char* what;
    AcDbObjectId id;
    Acad::ErrorStatus expected;
  };
  // The last two rows are the counter-check: they add their records while the table is being built
  // and expect eOk, so an erase that refused everything would fail there.
  const Case cases[] = {
      {"the block table", db_->blockTableId(), Acad::eNotApplicable},
      {"the layer table", db_->layerTableId(), Acad::eNotApplicable},
      {"the linetype table", db_->linetypeTableId(), Acad::eNotApplicable},
      {"the named-object dictionary", db_->namedObjectsDictionaryId(), Acad::eNotApplicable},
      {"the model space's block record", db_->modelSpaceId(), Acad::eNotApplicable},
      {"the paper space's block record", db_->paperSpaceId(), Acad::eNotApplicable},
      {"layer 0", db_->layerZero(), Acad::eNotApplicable},
      {"the current layer", current, Acad::eNotApplicable},
      {"a layer an entity lies on", used, Acad::eNotApplicable},
      {"a layer an erased entity lies on", usedByErased, Acad::eNotApplicable},
      {"a layer nothing lies on", addLayer(L"UNUSED"), Acad::eOk},
      {"a block of the drawing's own", addBlock(*db_, L"PART"), Acad::eOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(eraseOf(c.id), c.expected);
    // The id must agree with the status: after eNotApplicable it reads as not erased, after eOk as
    // erased.
    EXPECT_EQ(c.id.isErased(), c.expected == Acad::eOk);
  }
}

}  // namespace
