// The variable-length family's list: it is made beside the plain one, it throws 15001 when
// its dictionary entry cannot be added and 15000 when its list cannot be made, and the next
// yard number follows its last one.
#include <gtest/gtest.h>

#include <optional>

#include "NumberingFixture.h"
#include "common/errors/MoFqException.h"
#include "concrete/bar/numbering/ItemNumberList.h"

namespace {

using numbering_test::HeldForRead;
using numbering_test::NumberingTest;
using Numbers = std::vector<Adesk::Int32>;

class YardItemNumberListTest : public NumberingTest {
 protected:
  // The message number that constructing a yard handle throws; none when it does not.
  std::optional<int> constructionError() {
    try {
      const YardItemNumberList list;
      return std::nullopt;
    } catch (const MoRcException& error) {
      return error.messageNumber();
    }
  }
};

TEST_F(YardItemNumberListTest, MakesBothFamiliesInAnEmptyDrawing) {
  YardItemNumberList list;
  EXPECT_FALSE(entryObject(kBarDictionaryName, kBarItemsKey).isNull()) << "the plain list is made too";
  EXPECT_EQ(list.dictionaryId(), namedEntry(kYardDictionaryName));
  EXPECT_EQ(list.listId(), entryObject(kYardDictionaryName, kYardItemsKey));
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, list.listId(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(object->isA(), MoRcBarYardItemsDef::desc());
  object->close();

  // The operations work on the yard list only.
  EXPECT_EQ(list.insert(4), 0);
  EXPECT_EQ(numbersOf(list.listId()), (Numbers{4}));
  EXPECT_TRUE(numbersOf(entryObject(kBarDictionaryName, kBarItemsKey)).empty());
}

TEST_F(YardItemNumberListTest, ReleaseLeavesTheDrawingAsItIs) {
  auto* list = new YardItemNumberList();
  const AcDbObjectId listId = list->listId();
  ASSERT_EQ(list->insert(2), 0);
  ReleaseItemNumberList(list);
  ReleaseItemNumberList(nullptr);
  EXPECT_EQ(numbersOf(listId), (Numbers{2}));
}

TEST_F(YardItemNumberListTest, Throws15001WhenTheEntryCannotBeAdded) {
  HeldForRead held(db_->namedObjectsDictionaryId());
  EXPECT_EQ(constructionError(), 15001);
  EXPECT_TRUE(namedEntry(kYardDictionaryName).isNull());
}

TEST_F(YardItemNumberListTest, Throws15000WhenTheListCannotBeMade) {
  const AcDbObjectId entry = addNamedEntry(kYardDictionaryName);
  HeldForRead held(entry);  // the entry cannot be upgraded to write
  EXPECT_EQ(constructionError(), 15000);
  EXPECT_TRUE(entryObject(kYardDictionaryName, kYardItemsKey).isNull());
}

TEST_F(YardItemNumberListTest, NextYardItemNumber) {
  Adesk::Int32 number = 0;
  ASSERT_TRUE(NextYardItemNumber(number));
  EXPECT_EQ(number, 1);
  EXPECT_FALSE(entryObject(kYardDictionaryName, kYardItemsKey).isNull());
  EXPECT_FALSE(entryObject(kBarDictionaryName, kBarItemsKey).isNull());

  setNumbers(entryObject(kYardDictionaryName, kYardItemsKey), {4, 9});
  setNumbers(entryObject(kBarDictionaryName, kBarItemsKey), {20});
  ASSERT_TRUE(NextYardItemNumber(number));
  EXPECT_EQ(number, 10) << "the yard list's last number, gaps not looked for";
}

TEST_F(YardItemNumberListTest, NextYardItemNumberPassesTheExceptionOn) {
  HeldForRead held(db_->namedObjectsDictionaryId());
  Adesk::Int32 number = 0;
  EXPECT_THROW(NextYardItemNumber(number), MoRcException);
}

}  // namespace
