// A fresh working drawing with the classes of the number lists and the bar definition
// registered, and helpers to read, set and find the list objects.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/base/MoFqObject.h"
#include "common/base/MoRcObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/numbering/DictionaryLookup.h"
#include "concrete/bar/numbering/MoRcBarItemsDef.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/DbHostChecks.h"
#include "rx/AcRxClass.h"

namespace numbering_test {

inline void registerClasses() {
  MoFqObject::rxInit();
  MoRcObject::rxInit();
  MoRcBarItemsDef::rxInit();
  MoRcBarYardItemsDef::rxInit();
  MoRcBarDefinition::rxInit();
  acrxBuildClassHierarchy();
}

class NumberingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { registerClasses(); }
  void SetUp() override {
    cadhost::db::resetHostChecks();
    db_ = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
  void TearDown() override {
    EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0) << "an open was not closed";
    db_.reset();
    cadhost::db::resetHostChecks();
  }

  // The numbers of a list object, read through a read open.
  static std::vector<Adesk::Int32> numbersOf(AcDbObjectId listId) {
    MoRcBarItemsDef* list = nullptr;
    EXPECT_EQ(acdbOpenObject(list, listId, AcDb::kForRead), Acad::eOk);
    std::vector<Adesk::Int32> numbers;
    if (list == nullptr) return numbers;
    for (const Adesk::Int32 n : list->numbers()) numbers.push_back(n);
    list->close();
    return numbers;
  }
  // Replaces the numbers of a list object as they stand, sorted or not.
  static void setNumbers(AcDbObjectId listId, const std::vector<Adesk::Int32>& numbers) {
    MoRcBarItemsDef* list = nullptr;
    ASSERT_EQ(acdbOpenObject(list, listId, AcDb::kForWrite), Acad::eOk);
    AcArray<Adesk::Int32>& target = list->numbersForWrite();
    target.removeAll();
    for (const Adesk::Int32 n : numbers) target.append(n);
    list->close();
  }
  // The id under `key` of the named-object dictionary's entry `entryName` (null when missing).
  AcDbObjectId entryObject(const ACHAR* entryName, const ACHAR* key) const {
    AcDbObjectId id;
    FindDictionaryObject(key, id, db_.get(), entryName);
    return id;
  }
  AcDbObjectId namedEntry(const ACHAR* entryName) const {
    AcDbDictionary* namedObjects = nullptr;
    AcDbObjectId id;
    if (db_->getNamedObjectsDictionary(namedObjects, AcDb::kForRead) == Acad::eOk) {
      namedObjects->getAt(entryName, id);
      namedObjects->close();
    }
    return id;
  }
  // Adds an empty dictionary under the name to the named-object dictionary.
  AcDbObjectId addNamedEntry(const ACHAR* entryName) {
    AcDbDictionary* namedObjects = nullptr;
    EXPECT_EQ(db_->getNamedObjectsDictionary(namedObjects, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    auto* entry = new AcDbDictionary();
    EXPECT_EQ(namedObjects->setAt(entryName, entry, id), Acad::eOk);
    entry->close();
    namedObjects->close();
    return id;
  }
  // Files a new bar definition with the item key under `fileKey` in "MORC_BAR_DICT".
  AcDbObjectId fileDefinition(const ACHAR* fileKey, const ACHAR* itemKey) {
    AcDbDictionary* entry = nullptr;
    EXPECT_EQ(acdbOpenObject(entry, namedEntry(kBarDictionaryName), AcDb::kForWrite), Acad::eOk);
    auto* definition = new MoRcBarDefinition();
    definition->setItemKeyDirect(itemKey);
    AcDbObjectId id;
    EXPECT_EQ(entry->setAt(fileKey, definition, id), Acad::eOk);
    definition->close();
    entry->close();
    return id;
  }
  static std::wstring itemKeyOf(AcDbObjectId definitionId) {
    MoRcBarDefinition* definition = nullptr;
    EXPECT_EQ(acdbOpenObject(definition, definitionId, AcDb::kForRead), Acad::eOk);
    if (definition == nullptr) return L"";
    std::wstring key = definition->itemKey();
    definition->close();
    return key;
  }

  std::unique_ptr<AcDbDatabase> db_;
};

// Keeps an object open for read while it lives, so that write opens of it are refused.
class HeldForRead {
 public:
  explicit HeldForRead(AcDbObjectId id) { EXPECT_EQ(acdbOpenObject(object_, id, AcDb::kForRead), Acad::eOk); }
  ~HeldForRead() {
    if (object_ != nullptr) object_->close();
  }
  HeldForRead(const HeldForRead&) = delete;
  HeldForRead& operator=(const HeldForRead&) = delete;

 private:
  AcDbObject* object_ = nullptr;
};

}  // namespace numbering_test
