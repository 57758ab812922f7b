// Shared pieces of the drawing tests: a fresh drawing as the working database, and an
// entity whose drawing is a script, counting the host's world and viewport draw calls.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/DbHostChecks.h"
#include "gi/AcGi.h"

class ScriptedEntity : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(ScriptedEntity);

  std::function<void(AcGiWorldDraw*)> world;        // drawn in subWorldDraw
  std::function<void(AcGiViewportDraw*)> viewport;  // drawn in subViewportDraw
  bool worldAnswer = true;                          // what subWorldDraw answers
  int worldCalls = 0;
  int viewportCalls = 0;

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  void subViewportDraw(AcGiViewportDraw* draw) override;
};

class GiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Appends a new entity to model space and closes it; the test keeps the pointer (the
  // database owns the object).
  AcDbObjectId addEntity(AcDbEntity* entity);
  AcDbObjectId addLayer(const ACHAR* name, Adesk::Int16 colorIndex);

  std::unique_ptr<AcDbDatabase> db_;
};
