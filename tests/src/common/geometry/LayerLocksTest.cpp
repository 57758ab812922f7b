// Unlocking every layer of the working database and relocking exactly those that were locked;
// a single layer; and the answers without a database or without a list.
#include <gtest/gtest.h>

#include "common/geometry/LayerLocks.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTable.h"
#include "db/DbHostChecks.h"

namespace {

class LayerLocksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cadhost::db::resetHostChecks();
    acdbHostApplicationServices()->setWorkingDatabase(&database_);
  }
  void TearDown() override {
    EXPECT_EQ(cadhost::db::openObjectCount(&database_), 0);
    EXPECT_TRUE(cadhost::db::violations().empty());
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }

  AcDbObjectId addLayer(const wchar_t* name, bool locked) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(database_.getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbLayerTableRecord();
    record->setName(name);
    record->setIsLocked(locked);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    table->close();
    return id;
  }
  void setErased(AcDbObjectId id) {
    AcDbLayerTableRecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, id, AcDb::kForWrite), Acad::eOk);
    record->erase();
    record->close();
  }
  bool isLocked(AcDbObjectId id) {
    AcDbLayerTableRecord* record = nullptr;
    EXPECT_EQ(acdbOpenObject(record, id, AcDb::kForRead, /*openErased=*/true), Acad::eOk);
    const bool locked = record->isLocked();
    record->close();
    return locked;
  }

  AcDbDatabase database_;
};

TEST_F(LayerLocksTest, UnlockAllThenRelockExactlyTheLockedOnes) {
  const AcDbObjectId open = addLayer(L"Open", false);
  const AcDbObjectId lockedA = addLayer(L"LockedA", true);
  const AcDbObjectId lockedB = addLayer(L"LockedB", true);
  const AcDbObjectId erased = addLayer(L"Erased", true);
  setErased(erased);

  AcDbObjectIdArray unlocked;
  EXPECT_EQ(UnlockLayers(AcDbObjectId(), &unlocked), Acad::eOk);
  ASSERT_EQ(unlocked.length(), 2);
  EXPECT_EQ(unlocked[0], lockedA);
  EXPECT_EQ(unlocked[1], lockedB);
  EXPECT_FALSE(isLocked(lockedA));
  EXPECT_FALSE(isLocked(lockedB));
  EXPECT_TRUE(isLocked(erased));  // erased records are skipped

  // A layer that was unlocked stays unlocked and listed on a second pass.
  EXPECT_EQ(UnlockLayers(AcDbObjectId(), &unlocked), Acad::eOk);
  EXPECT_EQ(unlocked.length(), 2);

  RelockLayers(&unlocked);
  EXPECT_TRUE(isLocked(lockedA));
  EXPECT_TRUE(isLocked(lockedB));
  EXPECT_FALSE(isLocked(open));
  EXPECT_FALSE(isLocked(database_.layerZero()));
}

TEST_F(LayerLocksTest, NoLockedLayerLeavesTheListEmptyAndRelockDoesNothing) {
  const AcDbObjectId open = addLayer(L"Open", false);
  AcDbObjectIdArray unlocked;
  EXPECT_EQ(UnlockLayers(AcDbObjectId(), &unlocked), Acad::eOk);
  EXPECT_TRUE(unlocked.isEmpty());
  RelockLayers(&unlocked);
  RelockLayers(nullptr);
  EXPECT_FALSE(isLocked(open));
  EXPECT_FALSE(isLocked(database_.layerZero()));
}

TEST_F(LayerLocksTest, OneLayerWithOrWithoutAList) {
  const AcDbObjectId locked = addLayer(L"Locked", true);
  EXPECT_EQ(UnlockLayers(locked, nullptr), Acad::eOk);
  EXPECT_FALSE(isLocked(locked));

  // A layer opened elsewhere for write: the open's status comes back as it is.
  const AcDbObjectId other = addLayer(L"Other", true);
  AcDbLayerTableRecord* held = nullptr;
  ASSERT_EQ(acdbOpenObject(held, other, AcDb::kForWrite), Acad::eOk);
  AcDbObjectIdArray unlocked;
  EXPECT_EQ(UnlockLayers(other, &unlocked), Acad::eWasOpenForWrite);
  EXPECT_TRUE(unlocked.isEmpty());
  held->close();
  // The walk passes over a layer it cannot open and goes on.
  ASSERT_EQ(acdbOpenObject(held, other, AcDb::kForWrite), Acad::eOk);
  const AcDbObjectId later = addLayer(L"Later", true);
  EXPECT_EQ(UnlockLayers(AcDbObjectId(), &unlocked), Acad::eOk);
  held->close();
  ASSERT_EQ(unlocked.length(), 1);
  EXPECT_EQ(unlocked[0], later);

  // Relocking skips ids it cannot find in the layer table.
  unlocked.append(database_.modelSpaceId());
  RelockLayers(&unlocked);
  EXPECT_TRUE(isLocked(later));
}

TEST_F(LayerLocksTest, WithoutAWorkingDatabase) {
  const AcDbObjectId locked = addLayer(L"Locked", true);
  AcDbObjectIdArray unlocked;
  ASSERT_EQ(UnlockLayers(AcDbObjectId(), &unlocked), Acad::eOk);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  AcDbObjectIdArray none;
  EXPECT_EQ(UnlockLayers(AcDbObjectId(), &none), Acad::eNoDatabase);
  EXPECT_TRUE(none.isEmpty());
  RelockLayers(&unlocked);  // nothing happens, nothing reported
  acdbHostApplicationServices()->setWorkingDatabase(&database_);
  EXPECT_FALSE(isLocked(locked));
}

}  // namespace
