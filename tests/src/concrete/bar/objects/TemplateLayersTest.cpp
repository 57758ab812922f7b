// Layer look-ups of the bar library: existing layers, the first free template layer and
// whether an entity's layer is locked, each with a layer table that does not open.
#include <gtest/gtest.h>

#include "common/database/OpenedObject.h"
#include "concrete/bar/objects/TemplateLayers.h"
#include "src/concrete/bar/shapes/ShapesDrawing.h"

namespace {

using shapes_test::ShapesDrawing;

class TemplateLayers : public ShapesDrawing {};

TEST_F(TemplateLayers, LayerExistsCountsLiveRecordsOnly) {
  const AcDbObjectId gone = addLayer(L"Gone");
  addLayer(L"Walls");
  {
    // The block closes the record before the look-ups start, so they meet an erased layer and not
    // one that is still open for write.
    OpenedObject<AcDbLayerTableRecord> record(gone, AcDb::kForWrite);
    ASSERT_EQ(record->erase(), Acad::eOk);
  }
  struct Case {
    const wchar_t* name;
    bool expected;
  };
  // Names match without regard to case, and layer 0 is there without being added. An erased record
  // and a null name both count as missing.
  const Case cases[] = {{L"Walls", true}, {L"WALLS", true}, {L"0", true}, {L"Gone", false}, {L"Roof", false},
                        {nullptr, false}};
  for (const Case& c : cases) EXPECT_EQ(LayerExists(db_.get(), c.name), c.expected) << (c.name ? c.name : L"null");
  EXPECT_FALSE(LayerExists(nullptr, L"0"));

  // From here on the table refuses to open, so even a layer found a moment ago is reported as
  // missing. A false answer therefore does not prove that the name is free.
  cadhost::db::injectOpenStatus(db_->layerTableId(), Acad::eWasOpenForWrite);
  EXPECT_FALSE(LayerExists(db_.get(), L"Walls")) << "a table that does not open knows no layer";
}

TEST_F(TemplateLayers, CreateFreeTemplateLayerFillsTheFirstGap) {
  // Numbers 1 and 3 are taken, so the search from 1 upwards has to stop at 2.
  addLayer(L"MoRcTemplate1");
  addLayer(L"MoRcTemplate3");
  AcDbObjectId created;
  ASSERT_EQ(CreateFreeTemplateLayer(db_.get(), created), Acad::eOk);
  {
    // The block ends the read open before the next layer is created.
    OpenedObject<AcDbLayerTableRecord> record(created, AcDb::kForRead);
    ASSERT_TRUE(record);
    std::wstring name;
    record->getName(name);
    EXPECT_EQ(name, L"MoRcTemplate2");
    EXPECT_FALSE(record->isLocked());
    EXPECT_EQ(record->colorIndex(), 7) << "default properties";
  }
  // Now 1, 2 and 3 are all taken, and the next free number is 4.
  ASSERT_EQ(CreateFreeTemplateLayer(db_.get(), created), Acad::eOk);
  EXPECT_TRUE(LayerExists(db_.get(), L"MoRcTemplate4")) << "2 is taken now, 3 was";
}

TEST_F(TemplateLayers, CreateFreeTemplateLayerReusesTheNameOfAnErasedLayer) {
  const AcDbObjectId first = addLayer(L"MoRcTemplate1");
  {
    OpenedObject<AcDbLayerTableRecord> record(first, AcDb::kForWrite);
    // Erasing frees the name but leaves the old record and its id in the database.
    ASSERT_EQ(record->erase(), Acad::eOk);
  }
  AcDbObjectId created;
  ASSERT_EQ(CreateFreeTemplateLayer(db_.get(), created), Acad::eOk);
  // The name is used again by a new record; the erased one is not brought back.
  EXPECT_NE(created, first);
  EXPECT_TRUE(LayerExists(db_.get(), L"MoRcTemplate1"));
}

TEST_F(TemplateLayers, CreateFreeTemplateLayerAnswersTheTablesOpenStatus) {
  cadhost::db::injectOpenStatus(db_->layerTableId(), Acad::eWasOpenForRead);
  AcDbObjectId created = AcDbObjectId::kNull;
  EXPECT_EQ(CreateFreeTemplateLayer(db_.get(), created), Acad::eWasOpenForRead);
  EXPECT_TRUE(created.isNull());
  // The injected status has to go first: while the table refuses to open, LayerExists answers
  // false for any name and the check below would prove nothing.
  cadhost::db::clearInjectedOpenStatuses();
  EXPECT_FALSE(LayerExists(db_.get(), L"MoRcTemplate1")) << "no layer was made";
  EXPECT_EQ(CreateFreeTemplateLayer(nullptr, created), Acad::eNoDatabase);
}

TEST_F(TemplateLayers, IsEntityLayerLocked) {
  const AcDbObjectId open = addLayer(L"Open");
  const AcDbObjectId locked = addLayer(L"Locked", /*locked=*/true);
  const AcDbObjectId gone = addLayer(L"Gone");
  const AcDbObjectId onOpen = addLine(open);
  const AcDbObjectId onLocked = addLine(locked);
  // The database keeps a layer an entity lies on from erasing, so the layer goes first: an
  // entity on an erased layer is what a drawing made elsewhere can hold.
  {
    OpenedObject<AcDbLayerTableRecord> record(gone, AcDb::kForWrite);
    ASSERT_EQ(record->erase(), Acad::eOk);
  }
  const AcDbObjectId onGone = addLine(gone);
  struct Case {
    const char* what;
    AcDbObjectId entity;
    bool tableOpens;
    int expected;
  };
  // The answer is 0 only when the layer was found and is unlocked. Whatever cannot be determined,
  // a layer missing from the table or a table that does not open, counts as locked, so callers err
  // towards leaving the entity alone.
  const Case cases[] = {
      {"unlocked layer", onOpen, true, 0},
      {"locked layer", onLocked, true, 1},
      {"layer not in the table", onGone, true, 1},
      {"layer table does not open", onOpen, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Opened before the table is made to fail, so the last row tests the layer look-up and not the
    // opening of the entity.
    OpenedObject<AcDbEntity> entity(c.entity, AcDb::kForRead);
    ASSERT_TRUE(entity);
    if (!c.tableOpens) cadhost::db::injectOpenStatus(db_->layerTableId(), Acad::eWasOpenForWrite);
    EXPECT_EQ(IsEntityLayerLocked(db_.get(), entity.get()), c.expected);
    // Cleared in each round so that the refusal does not reach later rows or the check after the
    // loop.
    cadhost::db::clearInjectedOpenStatuses();
  }
  // This line lives on the stack and was never added to a drawing, so it has no layer of its own.
  AcDbLine outside(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  EXPECT_EQ(IsEntityLayerLocked(db_.get(), &outside), 1) << "an entity without a layer names none in the table";
}

}  // namespace
