// The database's runtime classes in the class dictionary: parents and pseudo-constructors.
#include <gtest/gtest.h>

#include <memory>

#include "db/AcDbDictionary.h"
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTables.h"
#include "rx/AcRxClass.h"

namespace {

// Looks up database classes by name in the runtime class dictionary and compares each one's parent
// and its ability to create objects with a table of cases. Two checks after the loop cover
// derivation over more than one level and a cast that must fail.
struct ClassCase {
  const ACHAR* name;
  const ACHAR* parent;
  bool concrete;
};

TEST(DbClassesTest, RegisteredWithParentsAndConstructors) {
  const ClassCase cases[] = {
      {L"AcDbObject", L"AcRxObject", false},
      {L"AcDbEntity", L"AcDbObject", false},
      {L"AcDbDictionary", L"AcDbObject", true},
      {L"AcDbSymbolTable", L"AcDbObject", false},
      {L"AcDbBlockTable", L"AcDbSymbolTable", true},
      {L"AcDbLayerTable", L"AcDbSymbolTable", true},
      {L"AcDbTextStyleTable", L"AcDbSymbolTable", true},
      {L"AcDbLinetypeTable", L"AcDbSymbolTable", true},
      {L"AcDbViewportTable", L"AcDbSymbolTable", true},
      {L"AcDbSymbolTableRecord", L"AcDbObject", false},
      {L"AcDbBlockTableRecord", L"AcDbSymbolTableRecord", true},
      {L"AcDbLayerTableRecord", L"AcDbSymbolTableRecord", true},
      {L"AcDbTextStyleTableRecord", L"AcDbSymbolTableRecord", true},
      {L"AcDbLinetypeTableRecord", L"AcDbSymbolTableRecord", true},
      {L"AcDbViewportTableRecord", L"AcDbAbstractViewTableRecord", true},
  };
  for (const ClassCase& c : cases) {
    AcRxClass* cls = acrxFindClass(c.name);
    ASSERT_NE(cls, nullptr) << c.name;
    ASSERT_NE(cls->myParent(), nullptr) << c.name;
    EXPECT_STREQ(cls->myParent()->name(), c.parent);
    // For an abstract class create() returns null, which the wrapper holds harmlessly; otherwise
    // it owns the new object.
    std::unique_ptr<AcRxObject> made(cls->create());
    EXPECT_EQ(made != nullptr, c.concrete) << c.name;
    if (made) {
      EXPECT_EQ(made->isA(), cls) << c.name;
    }
  }
  // The direct parent is AcDbAbstractViewTableRecord, so this holds only if the whole parent chain
  // is searched.
  EXPECT_TRUE(AcDbViewportTableRecord::desc()->isDerivedFrom(AcDbSymbolTableRecord::desc()));
  // The temporary owner lives until the full expression ends, so the dictionary still exists while
  // it is being cast.
  EXPECT_EQ(AcDbLayerTableRecord::cast(std::unique_ptr<AcRxObject>(AcDbDictionary::desc()->create()).get()), nullptr);
}

}  // namespace
