// Shared pieces of the undo tests: an entity with one filed value that records what the
// host does to it (snapshots, erase hooks, who could open it meanwhile), and a fixture with
// a fresh working drawing.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/DbHostChecks.h"
#include "db/undo/UndoController.h"

class UndoProbe : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(UndoProbe);

  int value() const {
    assertReadEnabled();
    return value_;
  }
  void setValue(int value) {
    assertWriteEnabled();
    value_ = value;
  }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

  // What the host did, in order.
  struct EraseCall {
    bool erasing;
    std::wstring commandNames;         // CMDNAMES during the call
    Acad::ErrorStatus readOpen;        // another opener asking for read meanwhile
    Acad::ErrorStatus notifyOpen;      // and for notify
  };
  std::vector<EraseCall> eraseCalls;
  mutable int undoSnapshots = 0;  // dwgOutFields with the undo filer

 protected:
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

 private:
  int value_ = 0;
};

void registerUndoTestClasses();

class UndoTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  cadhost::db::UndoController& undo() { return db_->undoController(); }
  // A new closed probe in model space with the value.
  AcDbObjectId addProbe(int value);
  int valueOf(AcDbObjectId id);
  void setValueOf(AcDbObjectId id, int value);
  void eraseObject(AcDbObjectId id, bool erasing = true);
  // The live entity ids of model space, in order.
  AcDbObjectIdArray modelSpaceIds();

  std::unique_ptr<AcDbDatabase> db_;
};
