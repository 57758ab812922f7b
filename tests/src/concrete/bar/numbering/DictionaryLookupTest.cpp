// Lookups of bar definitions by position number and renaming of their keys.
#include <gtest/gtest.h>

#include "NumberingFixture.h"
#include "concrete/bar/numbering/DictionaryLookup.h"

namespace {

using numbering_test::NumberingTest;

// Follows the lookups from the named-object dictionary through one of its entries to the key of a
// position number, adding what is missing step by step so that each status shows up in turn.
// Failures are forced by injected open statuses, which have to be cleared before later opens can
// succeed. The last test renames keys and looks the definitions up again under their old and new
// numbers.
class DictionaryLookupTest : public NumberingTest {};

TEST_F(DictionaryLookupTest, FindBarDefinitionByItemStatuses) {
  AcDbObjectId id;
  // An empty or null key is refused before any dictionary is looked for: it gives 22 here, while a
  // usable key gives 32 in the same drawing.
  EXPECT_EQ(FindBarDefinitionByItem(L"", id), 22);
  EXPECT_EQ(FindBarDefinitionByItem(nullptr, id), 22);
  EXPECT_EQ(FindBarDefinitionByItem(L"1", id), 32) << "no MORC_BAR_DICT";
  addNamedEntry(kBarDictionaryName);
  EXPECT_EQ(FindBarDefinitionByItem(L"1", id), 22) << "number not filed";
  const AcDbObjectId filed = fileDefinition(L"12", L"12");
  EXPECT_EQ(FindBarDefinitionByItem(L"12", id), 0);
  EXPECT_EQ(id, filed);
  AcDbObjectId byNumber;
  EXPECT_EQ(FindBarDefinitionByNumber(12, byNumber), 0);
  EXPECT_EQ(byNumber, filed);
  // The last argument chooses the dictionary. Number 12 is filed among the bars, but the yard
  // entry does not exist, hence 32.
  EXPECT_EQ(FindBarDefinitionByItem(L"12", id, kYardDictionaryName), 32);

  // A failure at the named-object dictionary is turned into 44, unlike one at the entry below it,
  // whose own status is passed on.
  cadhost::db::injectOpenStatus(db_->namedObjectsDictionaryId(), Acad::eWasOpenForWrite);
  EXPECT_EQ(FindBarDefinitionByItem(L"12", id), 44);
  cadhost::db::clearInjectedOpenStatuses();

  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_EQ(FindBarDefinitionByItem(L"12", id), 44) << "no working drawing";
  acdbHostApplicationServices()->setWorkingDatabase(db_.get());
}

TEST_F(DictionaryLookupTest, AnEntryThatCannotBeOpenedGivesItsStatus) {
  const AcDbObjectId entry = addNamedEntry(kBarDictionaryName);
  cadhost::db::injectOpenStatus(entry, Acad::eWasOpenForWrite);
  AcDbObjectId id;
  EXPECT_EQ(FindBarDefinitionByItem(L"1", id), Acad::eWasOpenForWrite);
  EXPECT_EQ(FindDictionaryObject(L"1", id, db_.get()), Acad::eWasOpenForWrite);
  cadhost::db::clearInjectedOpenStatuses();
}

TEST_F(DictionaryLookupTest, FindDictionaryObjectStatuses) {
  AcDbObjectId id;
  // A null database is reported as 124.
  EXPECT_EQ(FindDictionaryObject(L"ITEMS", id, nullptr), 124);
  EXPECT_EQ(FindDictionaryObject(L"", id, db_.get()), 22);
  EXPECT_EQ(FindDictionaryObject(L"ITEMS", id, db_.get()), 32);
  addNamedEntry(kYardDictionaryName);
  EXPECT_EQ(FindDictionaryObject(L"ITEMSYARD", id, db_.get(), kYardDictionaryName), 22);
}

TEST_F(DictionaryLookupTest, RenumberRenamesTheKeysOnly) {
  addNamedEntry(kBarDictionaryName);
  const AcDbObjectId three = fileDefinition(L"3", L"3");
  const AcDbObjectId four = fileDefinition(L"4", L"4");
  const AcDbObjectId five = fileDefinition(L"5", L"5");
  AcArray<Adesk::Int32> oldNumbers;
  AcArray<Adesk::Int32> newNumbers;
  // The two arrays are read in pairs by index. 3 moves to a free key, 4 aims at the key still held
  // by 5, and 9 is not filed at all.
  for (const auto& [from, to] : {std::pair{3, 30}, {4, 5}, {9, 90}}) {
    oldNumbers.append(from);
    newNumbers.append(to);
  }
  RenumberBarDictionaryKeys(oldNumbers, newNumbers);
  AcDbObjectId id;
  EXPECT_EQ(FindBarDefinitionByItem(L"30", id), 0);
  EXPECT_EQ(id, three);
  EXPECT_EQ(FindBarDefinitionByItem(L"4", id), 0) << "a rename onto a taken key is passed over";
  EXPECT_EQ(id, four);
  EXPECT_EQ(FindBarDefinitionByItem(L"5", id), 0);
  EXPECT_EQ(id, five);
  // Key and definition now disagree; for listed numbers, ItemNumberList::rebuild() sets the
  // definition's key from the one it is filed under.
  EXPECT_EQ(itemKeyOf(three), L"3") << "the definition's own key is not touched";
}

}  // namespace
