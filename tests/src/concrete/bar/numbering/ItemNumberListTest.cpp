// The plain position-number list in a drawing: binding (and making the entry and the list
// when missing), insertion in order, removal, the last number, the cursor and the gap walks.
#include <gtest/gtest.h>

#include <vector>

#include "NumberingFixture.h"
#include "concrete/bar/numbering/ItemNumberList.h"

namespace {

using numbering_test::HeldForRead;
using numbering_test::NumberingTest;
using Numbers = std::vector<Adesk::Int32>;

// Works on a number list filed in the drawing through a handle that finds or makes it on
// construction. The handle also keeps a cursor, an index into the list that the gap walks move and
// that insert() and remove() adjust. The tests fill the list with setNumbers(), which goes past
// the handle, and read it back with numbersOf(). A gap is a run of missing numbers, given as its
// first number and its length.
class ItemNumberListTest : public NumberingTest {};

TEST_F(ItemNumberListTest, MakesTheEntryAndTheListInAnEmptyDrawing) {
  ASSERT_TRUE(namedEntry(kBarDictionaryName).isNull());
  const ItemNumberList list;
  EXPECT_EQ(list.database(), db_.get());
  EXPECT_EQ(list.dictionaryId(), namedEntry(kBarDictionaryName));
  EXPECT_FALSE(list.dictionaryId().isNull());
  EXPECT_EQ(list.listId(), entryObject(kBarDictionaryName, kBarItemsKey));
  EXPECT_TRUE(numbersOf(list.listId()).empty());
  EXPECT_EQ(list.cursor(), 0);

  // A second handle finds the same objects and makes nothing new.
  const AcDbHandle next = db_->handseed();
  const ItemNumberList again;
  EXPECT_EQ(again.listId(), list.listId());
  EXPECT_EQ(again.dictionaryId(), list.dictionaryId());
  // The handle seed advances when an object is added to the database, so an unchanged seed shows
  // that the second handle added none.
  EXPECT_EQ(db_->handseed(), next);
}

TEST_F(ItemNumberListTest, MakesOnlyTheListWhenTheEntryExists) {
  const AcDbObjectId entry = addNamedEntry(kBarDictionaryName);
  const ItemNumberList list;
  EXPECT_EQ(list.dictionaryId(), entry);
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, list.listId(), AcDb::kForRead), Acad::eOk);
  // Compares the exact class, so a list of the derived yard class would fail here.
  EXPECT_EQ(object->isA(), MoRcBarItemsDef::desc());
  object->close();
}

TEST_F(ItemNumberListTest, BindsToTheGivenDatabase) {
  // Declared before the list so that it is destroyed after it; the handle refers to this database.
  AcDbDatabase other;
  const ItemNumberList list(&other);
  EXPECT_EQ(list.database(), &other);
  EXPECT_EQ(list.listId().database(), &other);
  EXPECT_TRUE(namedEntry(kBarDictionaryName).isNull()) << "the working drawing stays untouched";
}

TEST_F(ItemNumberListTest, InsertKeepsTheNumbersAscendingAndOnce) {
  ItemNumberList list;
  // The repeated 3 and 7 and the values 0 and -2 also answer 0 but leave the list as it was, so a
  // status of 0 does not tell a caller that a number was added.
  for (const Adesk::Int32 n : {5, 3, 7, 3, 0, -2, 4, 7, 1}) EXPECT_EQ(list.insert(n), 0) << n;
  EXPECT_EQ(numbersOf(list.listId()), (Numbers{1, 3, 4, 5, 7}));
}

TEST_F(ItemNumberListTest, RemoveAnswersEmptyAndNotFound) {
  ItemNumberList list;
  EXPECT_EQ(list.remove(3), 151);
  // Numbers below 1 are answered with 0 before the list is looked at; otherwise the empty list
  // would give 151 as it did for 3.
  EXPECT_EQ(list.remove(0), 0);
  setNumbers(list.listId(), {2, 3, 5});
  EXPECT_EQ(list.remove(4), 137);
  EXPECT_EQ(numbersOf(list.listId()), (Numbers{2, 3, 5}));
  EXPECT_EQ(list.remove(-1), 0);
  EXPECT_EQ(list.remove(3), 0);
  EXPECT_EQ(numbersOf(list.listId()), (Numbers{2, 5}));
  EXPECT_TRUE(list.contains(5));
  EXPECT_FALSE(list.contains(3));
}

TEST_F(ItemNumberListTest, LastNumber) {
  struct Case {
    Numbers numbers;
    int status;
    Adesk::Int32 number;
  };
  const Case cases[] = {
      {{}, 151, -1},
      {{3, 7}, 0, 7},
      {{0}, 151, -1},  // a last entry of 0 counts as an empty list
      {{4}, 0, 4},
  };
  ItemNumberList list;
  for (const Case& c : cases) {
    setNumbers(list.listId(), c.numbers);
    // 99 is neither a listed number nor -1, so the check shows that the out value is written even
    // when the status is 151.
    Adesk::Int32 number = 99;
    EXPECT_EQ(list.lastNumber(number), c.status) << ::testing::PrintToString(c.numbers);
    EXPECT_EQ(number, c.number) << ::testing::PrintToString(c.numbers);
  }
}

TEST_F(ItemNumberListTest, AHandleWithoutListAnswersTheOpenStatus) {
  // Held by pointer because the handle must be made inside the block and used after it.
  std::unique_ptr<ItemNumberList> list;
  {
    // The named-object dictionary cannot be opened for write: nothing can be made.
    HeldForRead held(db_->namedObjectsDictionaryId());
    // Made while the dictionary is open for read, which blocks the open for write. The hold ends
    // with the block, so the statuses below come from the null list id the handle was left with.
    list = std::make_unique<ItemNumberList>();
  }
  EXPECT_TRUE(list->listId().isNull());
  Adesk::Int32 number = 42;
  EXPECT_EQ(list->lastNumber(number), Acad::eNullObjectId);
  EXPECT_EQ(number, 42) << "the out value is left untouched";
  EXPECT_FALSE(list->contains(1));
  EXPECT_EQ(list->insert(1), Acad::eNullObjectId);
  EXPECT_EQ(list->remove(1), Acad::eNullObjectId);
  Adesk::Int32 start = 0;
  Adesk::Int32 length = 0;
  EXPECT_EQ(list->firstGap(start, length), Acad::eNullObjectId);
}

// The cursor is an index, so it has to move when an entry before it comes or goes. In 2, 5 it
// stands at index 1; inserting 3 shifts 5 to index 2, and removing 2 brings it back to 1.
// Appending 9 shifts nothing in front of the cursor.
TEST_F(ItemNumberListTest, InsertAndRemoveKeepTheCursorOnItsEntry) {
  ItemNumberList list;
  setNumbers(list.listId(), {2, 5});
  Adesk::Int32 start = 0;
  Adesk::Int32 length = 0;
  ASSERT_EQ(list.firstGap(start, length), 0);
  ASSERT_EQ(list.nextGap(start, length), 0);
  ASSERT_EQ(list.cursor(), 1);  // at 5
  EXPECT_EQ(list.insert(3), 0);
  EXPECT_EQ(numbersOf(list.listId()), (Numbers{2, 3, 5}));
  EXPECT_EQ(list.cursor(), 2);  // still at 5
  EXPECT_EQ(list.remove(2), 0);
  EXPECT_EQ(list.cursor(), 1);
  EXPECT_EQ(list.insert(9), 0);  // appended behind the cursor
  EXPECT_EQ(list.cursor(), 1);
}

// One gap search: its status, start, length and the cursor afterwards.
struct GapStep {
  enum Walk { kFirst, kLast, kNext, kPrevious } walk;
  int status;
  Adesk::Int32 start;
  Adesk::Int32 length;
  // Index of the entry right above the gap found; a walk that finds none leaves the cursor where
  // it was.
  Adesk::Int32 cursor;
};

// The steps run in order on one handle, so each starts from the cursor the step before it left.
struct GapCase {
  const char* name;
  Numbers numbers;
  std::vector<GapStep> steps;
};

int runWalk(ItemNumberList& list, GapStep::Walk walk, Adesk::Int32& start, Adesk::Int32& length) {
  switch (walk) {
    case GapStep::kFirst: return list.firstGap(start, length);
    case GapStep::kLast: return list.lastGap(start, length);
    case GapStep::kNext: return list.nextGap(start, length);
    case GapStep::kPrevious: return list.previousGap(start, length);
  }
  // Reached only with a value outside the enumeration; no case expects -1, so such a walk fails
  // the status check.
  return -1;
}

// In 3, 4, 7 the first gap is 1..2 (start 1, length 2) below index 0, and the next is 5..6 below
// index 2. Going down, previousGap() also reports the gap below the first entry, while lastGap()
// looks only between entries: 4, 5 gives 137 although 1..3 are missing.
TEST_F(ItemNumberListTest, GapWalks) {
  const GapCase cases[] = {
      {"empty list", {}, {{GapStep::kFirst, 151, -1, -1, 0}, {GapStep::kLast, 151, -1, -1, 0},
                          {GapStep::kNext, 151, -1, -1, 0}, {GapStep::kPrevious, 151, -1, -1, 0}}},
      {"3 4 7 up", {3, 4, 7}, {{GapStep::kFirst, 0, 1, 2, 0}, {GapStep::kNext, 0, 5, 2, 2},
                               {GapStep::kNext, 137, -1, -1, 2}}},
      {"3 4 7 down", {3, 4, 7}, {{GapStep::kLast, 0, 5, 2, 2}, {GapStep::kPrevious, 0, 1, 2, 0},
                                 {GapStep::kPrevious, 137, -1, -1, 0}}},
      {"1 2 3", {1, 2, 3}, {{GapStep::kFirst, 137, -1, -1, 0}, {GapStep::kLast, 137, -1, -1, 0},
                            {GapStep::kPrevious, 137, -1, -1, 0}}},
      {"gap after a full run", {1, 2, 3, 5}, {{GapStep::kFirst, 0, 4, 1, 3}}},
      {"last walk ignores numbers below the first", {4, 5}, {{GapStep::kLast, 137, -1, -1, 0}}},
  };
  for (const GapCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new handle per case puts the cursor back to 0, while the filed list is the same one and is
    // overwritten by setNumbers().
    ItemNumberList list;
    setNumbers(list.listId(), c.numbers);
    for (const GapStep& step : c.steps) {
      Adesk::Int32 start = 99;
      Adesk::Int32 length = 99;
      EXPECT_EQ(runWalk(list, step.walk, start, length), step.status) << "walk " << step.walk;
      EXPECT_EQ(start, step.start) << "walk " << step.walk;
      EXPECT_EQ(length, step.length) << "walk " << step.walk;
      EXPECT_EQ(list.cursor(), step.cursor) << "walk " << step.walk;
    }
  }
}

TEST_F(ItemNumberListTest, PreviousGapFromTheSecondEntryOfAFullRunFindsNothing) {
  ItemNumberList list;
  setNumbers(list.listId(), {1, 2, 3, 6});
  Adesk::Int32 start = 0;
  Adesk::Int32 length = 0;
  // From index 3 the walk back meets 3, 2, 1 without a hole, so it answers 137.
  ASSERT_EQ(list.lastGap(start, length), 0);  // cursor 3, gap 4..5
  ASSERT_EQ(list.previousGap(start, length), 137);
  // setNumbers() does not go through the handle, so the cursor is not adjusted as it would be by
  // remove().
  setNumbers(list.listId(), {1, 2, 3});
  // Cursor left at 3 points past the end: the walk starts at the last entry.
  EXPECT_EQ(list.previousGap(start, length), 137);
}

TEST_F(ItemNumberListTest, ClearEmptiesTheListOfTheId) {
  ItemNumberList list;
  setNumbers(list.listId(), {1, 4});
  // clear() works on the list whose id it is given, not on the handle's own, so a null id and an
  // object of another class have to be answered with a status.
  EXPECT_EQ(list.clear(list.listId()), 0);
  EXPECT_TRUE(numbersOf(list.listId()).empty());
  EXPECT_EQ(list.clear(AcDbObjectId()), Acad::eNullObjectId);
  EXPECT_EQ(list.clear(list.dictionaryId()), Acad::eNotThatKindOfClass);
}

}  // namespace
