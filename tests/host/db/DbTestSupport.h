// Shared pieces of the database tests: an entity and an object class that record the hooks
// the host calls, registered in the class dictionary, and a fixture with a fresh drawing.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/DbHostChecks.h"

// Records every hook call; answers can be set to refuse opens and erases.
class HookEntity : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(HookEntity);

  std::vector<AcDb::OpenMode> opens;
  std::vector<bool> erases;
  int closes = 0;
  int cancels = 0;
  bool writeEnabledAtClose = false;
  bool modifiedAtClose = false;
  Acad::ErrorStatus openAnswer = Acad::eOk;
  Acad::ErrorStatus eraseAnswer = Acad::eOk;
  int value = 0;

 protected:
  Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override {
    opens.push_back(mode);
    return openAnswer;
  }
  Acad::ErrorStatus subClose() override {
    ++closes;
    writeEnabledAtClose = isWriteEnabled();
    modifiedAtClose = isModified();
    return Acad::eOk;
  }
  Acad::ErrorStatus subCancel() override {
    ++cancels;
    return Acad::eOk;
  }
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override {
    erases.push_back(erasing != 0);
    return eraseAnswer;
  }
};

// A plain database object.
class PlainObject : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(PlainObject);
};

// A class that nobody registers: its desc() stays null.
class UnregisteredEntity : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(UnregisteredEntity);
};

// Registers HookEntity and PlainObject once.
void registerTestClasses();

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestClasses();
    cadhost::db::resetHostChecks();
    db_ = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
  void TearDown() override {
    EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0) << "an open was not closed";
    db_.reset();
    cadhost::db::resetHostChecks();
  }

  // A new closed entity in model space.
  AcDbObjectId addEntity(AcDbEntity* entity = nullptr);
  // A new closed layer.
  AcDbObjectId addLayer(const ACHAR* name, bool locked = false);

  std::unique_ptr<AcDbDatabase> db_;
};
