// A fresh drawing as the working database for the bar-library tests, with helpers that add
// layers and entities (every object closed on return) and a check that nothing was left open.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTable.h"
#include "db/DbHostChecks.h"
#include "db/entities/AcDbLine.h"

namespace shapes_test {

class ShapesDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    cadhost::db::resetHostChecks();
    db_ = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
  void TearDown() override {
    EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0) << "an open was not closed";
    cadhost::db::resetHostChecks();
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    db_.reset();
  }

  AcDbObjectId addLayer(const std::wstring& name, bool locked = false) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db_->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbLayerTableRecord();
    record->setName(name.c_str());
    record->setIsLocked(locked);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    table->close();
    return id;
  }

  // Appends to model space and closes; the entity's id.
  AcDbObjectId add(AcDbEntity* entity) {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db_->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
    entity->close();
    space->close();
    return id;
  }
  AcDbObjectId addLine(AcDbObjectId layer = AcDbObjectId::kNull) {
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    if (!layer.isNull()) line->setLayer(layer);
    return add(line);
  }

  std::unique_ptr<AcDbDatabase> db_;
};

}  // namespace shapes_test
