// The automatic description's selection: position numbers counted per category, cuts taken out
// and put back into the category they came from, and the process-state reset emptying it.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "common/state/ProcessState.h"
#include "description/commands/automatic/AutoDescSelection.h"
#include "ed/EdHost.h"
#include "support/ConcreteDrawing.h"

namespace auto_desc_selection_test {

using Chosen = AutoDescSelection::Chosen;

// Copied by index into a std::vector so that a comparison covers length and order in one check.
std::vector<int> Values(const AcArray<int>& values) {
  std::vector<int> out;
  for (int i = 0; i < values.length(); ++i) out.push_back(values[i]);
  return out;
}

// One formwork with one cut and one view is enough here, as categories and numbers are passed to
// the selection by the tests and not worked out from the geometry.
class AutoDescSelectionTest : public concrete_test::ConcreteDrawing {
 protected:
  void SetUp() override {
    ConcreteDrawing::SetUp();
    formwork_ = addFormwork();
    formworkCut_ = addFormworkCut(formwork_);
    view_ = addCutView(formwork_);
  }

  // A bar cut of a new placed bar of a definition with the position number.
  AcDbObjectId cutOfNumber(int number) {
    // Indexing the map creates a null id for a new number, and the reference lets the next line
    // fill that entry. Two calls with 5 therefore give two cuts of two placed bars but share one
    // definition.
    AcDbObjectId& definition = definitions_[number];
    if (definition.isNull()) definition = addDefinition(number);
    return addBarCut(view_, addPlacedBar(definition, formworkCut_));
  }

  // Refers to the one process-wide instance, so what a test adds is also what ResetProcessState
  // empties.
  AutoDescSelection& selection = AutoDescSelection::instance();
  AcDbObjectId formwork_, formworkCut_, view_;
  std::map<int, AcDbObjectId> definitions_;
};

TEST_F(AutoDescSelectionTest, CountsFollowTheCutsAddedAndTakenOut) {
  const AcDbObjectId a = cutOfNumber(5);
  const AcDbObjectId b = cutOfNumber(5);
  const AcDbObjectId c = cutOfNumber(7);
  selection.add(2, a, 5);
  selection.add(2, b, 5);
  selection.add(2, c, 7);

  // The steps build on one another: each expects the state left by the one before, so their order
  // matters.
  struct Step {
    AcDbObjectId takenOut;  // null: the state after adding
    std::vector<int> numbers;
    std::vector<int> counts;
    int ids;
  };
  // Number 5 starts with two cuts. Taking out a lowers its count to 1, and taking out b removes
  // the number itself, so that numbers and counts stay parallel and hold no zero.
  const Step steps[] = {
      {AcDbObjectId(), {5, 7}, {2, 1}, 3},
      {a, {5, 7}, {1, 1}, 2},
      {b, {7}, {1}, 1},
  };
  for (const Step& step : steps) {
    if (!step.takenOut.isNull()) {
      EXPECT_TRUE(selection.takeOut(step.takenOut));
    }
    EXPECT_EQ(Values(selection.numbers(2)), step.numbers);
    EXPECT_EQ(Values(selection.counts(2)), step.counts);
    // The flags are zero-based and the categories one-based: the second flag chooses category 2.
    EXPECT_EQ(selection.countIds({false, true, false, false, false, false}), step.ids);
  }
  EXPECT_EQ(selection.takenOut().length(), 2);
  // Entry by entry, the category list belongs to the list of cuts taken out; putting a cut back
  // relies on it.
  EXPECT_EQ(Values(selection.takenOutCategories()), (std::vector<int>{2, 2}));
}

TEST_F(AutoDescSelectionTest, ANumberInTwoChosenCategoriesCountsOnce) {
  selection.add(1, cutOfNumber(12), 12);
  selection.add(4, cutOfNumber(12), 12);
  selection.add(4, cutOfNumber(3), 3);
  selection.add(2, cutOfNumber(9), 9);

  struct Case {
    Chosen chosen;
    int numbers;
    int ids;
  };
  // Categories 1 and 4 hold the numbers 12, 12 and 3: three cuts but two numbers. Adding category
  // 2 with its 9 makes that four cuts and three numbers.
  const Case cases[] = {
      {{true, false, false, true, false, false}, 2, 3},
      {{true, true, false, true, false, false}, 3, 4},
      {{false, false, false, false, false, false}, 0, 0},
      {{true, false, false, false, false, false}, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(selection.countItemNumbers(c.chosen), c.numbers);
    EXPECT_EQ(selection.countIds(c.chosen), c.ids);
  }
}

TEST_F(AutoDescSelectionTest, CollectsTheChosenCategoriesInCategoryOrder) {
  const AcDbObjectId four = cutOfNumber(4);
  const AcDbObjectId one = cutOfNumber(1);
  const AcDbObjectId two = cutOfNumber(2);
  // Added in the order 4, 1, 2, so that the expected order can only come from the categories.
  selection.add(4, four, 4);
  selection.add(1, one, 1);
  selection.add(2, two, 2);
  AcDbObjectIdArray ids;
  ids.append(AcDbObjectId());  // collecting appends
  selection.collectIds(ids, {true, false, false, true, false, false});
  // The null id from before the call, then one and two's neighbour four; category 2 is not chosen,
  // so its cut is missing.
  ASSERT_EQ(ids.length(), 3);
  EXPECT_EQ(ids[1], one);
  EXPECT_EQ(ids[2], four);
}

TEST_F(AutoDescSelectionTest, PutBackReturnsACutIntoItsFormerCategoryOnly) {
  const AcDbObjectId cut = cutOfNumber(8);
  // Has the same number and category as the other cut, so the two differ only in whether they were
  // taken out.
  const AcDbObjectId never = cutOfNumber(8);
  selection.add(3, cut, 8);
  selection.add(3, never, 8);

  EXPECT_FALSE(selection.putBack(never));  // never taken out
  ASSERT_TRUE(selection.takeOut(cut));
  EXPECT_FALSE(selection.takeOut(cut));  // no category holds it now
  EXPECT_EQ(selection.ids(3).length(), 1);

  ASSERT_TRUE(selection.putBack(cut));
  EXPECT_EQ(selection.ids(3).length(), 2);
  // Putting the cut back restores the count of its number as well: 8 goes from 1 to 2 again.
  EXPECT_EQ(Values(selection.counts(3)), (std::vector<int>{2}));
  EXPECT_EQ(selection.takenOut().length(), 0);
  EXPECT_FALSE(selection.putBack(cut));  // once
}

TEST_F(AutoDescSelectionTest, AnIdThatIsNoCutIsNeitherTakenOutNorPutBack) {
  const AcDbObjectId definition = addDefinition(6);
  // Adding does not check what the id is; the refusal comes from takeOut, which must then leave
  // both the id and its count in place.
  selection.add(1, definition, 6);
  EXPECT_FALSE(selection.takeOut(definition));
  EXPECT_EQ(selection.ids(1).length(), 1);
  EXPECT_EQ(Values(selection.counts(1)), (std::vector<int>{1}));
}

TEST_F(AutoDescSelectionTest, TheProcessStateResetEmptiesIt) {
  const AcDbObjectId cut = cutOfNumber(2);
  selection.add(5, cut, 2);
  selection.add(6, cutOfNumber(2), 2);
  // Taking one cut out first fills the lists of removed cuts too, while category 6 still holds its
  // own, so the reset has something to empty on both sides.
  ASSERT_TRUE(selection.takeOut(cut));
  ResetProcessState();
  for (int c = 1; c <= AutoDescSelection::kCategories; ++c) {
    EXPECT_EQ(selection.ids(c).length(), 0);
    EXPECT_EQ(selection.numbers(c).length(), 0);
    EXPECT_EQ(selection.counts(c).length(), 0);
  }
  EXPECT_EQ(selection.takenOut().length(), 0);
  EXPECT_EQ(selection.takenOutCategories().length(), 0);
}

}  // namespace auto_desc_selection_test
