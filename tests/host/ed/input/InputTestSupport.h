// A fixture for the editor's input: a fresh drawing as the working database, the editor
// (queue, sets, records) at its start state, and helpers that draw entities and script
// the queue. Shared by the input and command tests.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/DbHostChecks.h"
#include "db/entities/AcDbCircle.h"
#include "db/entities/AcDbLine.h"
#include "db/entities/AcDbPolyline.h"
#include "ed/AcEd.h"
#include "ed/EdHost.h"
#include "ed/input/AcEdInput.h"
#include "ed/input/AcEdSelectionSets.h"
#include "ed/input/InputQueue.h"

class InputTest : public ::testing::Test {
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
  AcDbObjectId addLine(double x0, double y0, double x1, double y1) {
    return add(new AcDbLine(AcGePoint3d(x0, y0, 0.0), AcGePoint3d(x1, y1, 0.0)));
  }
  AcDbObjectId addPolyline(std::initializer_list<AcGePoint2d> points, bool closed) {
    auto* polyline = new AcDbPolyline();
    unsigned int i = 0;
    for (const AcGePoint2d& p : points) polyline->addVertexAt(i++, p);
    polyline->setClosed(closed);
    return add(polyline);
  }
  AcDbObjectId addCircle(double x, double y, double radius) {
    return add(new AcDbCircle(AcGePoint3d(x, y, 0.0), AcGeVector3d::kZAxis, radius));
  }

  // Pushes script lines; "{0}", "{1}" … stand for the handles of the ids given.
  void script(std::initializer_list<std::wstring> lines, const std::vector<AcDbObjectId>& ids = {}) {
    for (std::wstring line : lines) {
      for (size_t i = 0; i < ids.size(); ++i) {
        const std::wstring key = L"{" + std::to_wstring(i) + L"}";
        for (size_t at = line.find(key); at != std::wstring::npos; at = line.find(key)) {
          line.replace(at, key.size(), ids[i].handle().text());
        }
      }
      cadhost::ed::input::pushScriptLine(line);
    }
  }

  std::unique_ptr<AcDbDatabase> db_;
};

// The entities of a set, in order.
inline std::vector<AcDbObjectId> setIds(const ads_name set) {
  std::vector<AcDbObjectId> ids;
  Adesk::Int32 length = 0;
  if (acedSSLength(set, &length) != RTNORM) return ids;
  for (Adesk::Int32 i = 0; i < length; ++i) {
    ads_name name;
    AcDbObjectId id;
    if (acedSSName(set, i, name) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk) ids.push_back(id);
  }
  return ids;
}

inline AcGePoint3d lineStart(AcDbObjectId id) {
  AcDbLine* line = nullptr;
  if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return AcGePoint3d(1e99, 1e99, 1e99);
  const AcGePoint3d p = line->startPoint();
  line->close();
  return p;
}

inline AcGePoint3d lineEnd(AcDbObjectId id) {
  AcDbLine* line = nullptr;
  if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return AcGePoint3d(1e99, 1e99, 1e99);
  const AcGePoint3d p = line->endPoint();
  line->close();
  return p;
}

// A selection set freed when the test leaves its scope.
struct SetGuard {
  ads_name set = {0, 0};
  ~SetGuard() { acedSSFree(set); }
};
