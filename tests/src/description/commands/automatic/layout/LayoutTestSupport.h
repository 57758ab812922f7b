// A fresh drawing as the working database with the editor at its start state, for the tests of
// the automatic description's plain geometry: outlines drawn as polylines, script lines queued.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/DbHostChecks.h"
#include "db/entities/AcDbPolyline.h"
#include "ed/EdHost.h"
#include "ed/input/InputQueue.h"

namespace layout_test {

// One outline vertex: its point and the bulge of the segment that starts there.
struct Vertex {
  double x;
  double y;
  double bulge = 0.0;
};

class LayoutDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    cadhost::ed::resetScriptsAndRecords();
    cadhost::db::resetHostChecks();
    db_ = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
  void TearDown() override {
    EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0) << "an open was not closed";
    cadhost::ed::resetScriptsAndRecords();
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    db_.reset();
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

  // A closed lightweight polyline through the vertices.
  AcDbObjectId addOutline(const std::vector<Vertex>& vertices) {
    auto* polyline = new AcDbPolyline();
    unsigned int i = 0;
    for (const Vertex& v : vertices) polyline->addVertexAt(i++, AcGePoint2d(v.x, v.y), v.bulge);
    polyline->setClosed(Adesk::kTrue);
    return add(polyline);
  }

  static void script(std::initializer_list<std::wstring> lines) {
    for (const std::wstring& line : lines) cadhost::ed::input::pushScriptLine(line);
  }

  std::unique_ptr<AcDbDatabase> db_;
};

}  // namespace layout_test
