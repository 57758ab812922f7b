// The items back in their own order after the assignment, and items that end up in one cell:
// equal keys join the first item there; another key takes the nearest free incoming cell (one
// that neither is in use nor overlaps one in use), or keeps its label point when none is left.
#include "description/commands/automatic/layout/SharedCells.h"

#include <gtest/gtest.h>

namespace shared_cells_test {

TEST(SharedCellsTest, EachItemFindsItsCellByItsPointPassingOverTakenPositions) {
  // Two items at one point: the second passes over the position the first took.
  const std::vector<AcGePoint2d> saved{{1, 1}, {5, 5}, {1, 1}};
  const std::vector<AcGePoint2d> reordered{{5, 5}, {1, 1}, {1, 1}};
  const std::vector<AcGePoint2d> cells{{50, 0}, {10, 0}, {11, 0}};
  const RestoredCells restored = RestoreItemOrder(saved, reordered, cells);
  EXPECT_FALSE(restored.inconsistent);
  EXPECT_EQ(restored.cells, (std::vector<AcGePoint2d>{{10, 0}, {50, 0}, {11, 0}}));
}

TEST(SharedCellsTest, AMissingPointOrEveryEqualPositionTakenIsInconsistent) {
  const std::vector<AcGePoint2d> cells{{10, 0}, {11, 0}};
  const RestoredCells missing = RestoreItemOrder({{1, 1}, {7, 7}}, {{1, 1}, {2, 2}}, cells);
  EXPECT_TRUE(missing.inconsistent);
  EXPECT_EQ(missing.hasCell, (std::vector<bool>{true, false})) << "no cell rather than one past the list";
  const RestoredCells shared = RestoreItemOrder({{1, 1}, {1, 1}}, {{1, 1}, {2, 2}}, cells);
  EXPECT_TRUE(shared.inconsistent);
  EXPECT_EQ(shared.cells, (std::vector<AcGePoint2d>{{10, 0}, {10, 0}})) << "the last position found serves both";
}

TEST(SharedCellsTest, OnlyEqualKeysJoinAnotherKeyMovesToTheNearestFreeCellOrStays) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    std::vector<AcGePoint2d> incoming;
    std::vector<CellAction::Kind> kinds;
    AcGePoint2d movedTo;  // the third item's cell when it is placed
  };
  // Items 0 and 2 share the cell (0, 5); item 1 has (9, 5). Cells are 2 wide and 1 high.
  const Case cases[] = {
      {"equal keys", {4, 6, 4}, {{0, 5}, {9, 5}, {3, 5}}, {CellAction::kPlace, CellAction::kPlace, CellAction::kMergeInto}, {}},
      {"another key, a free cell", {4, 6, 8}, {{0, 5}, {9, 5}, {30, 5}, {3, 5}},
       {CellAction::kPlace, CellAction::kPlace, CellAction::kPlace}, {3, 5}},
      {"another key, nothing free", {4, 6, 8}, {{0, 5}, {9, 5}}, {CellAction::kPlace, CellAction::kPlace, CellAction::kStay}, {}},
      {"another key, the nearest free cell overlaps one in use", {4, 6, 8}, {{0, 5}, {9, 5}, {1, 5}, {30, 5}},
       {CellAction::kPlace, CellAction::kPlace, CellAction::kPlace}, {30, 5}},
      {"another key, a cell overlapping every one in use", {4, 6, 8}, {{0, 5}, {9, 5}, {8, 5.5}},
       {CellAction::kPlace, CellAction::kPlace, CellAction::kStay}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestoredCells restored;
    restored.hasCell = {true, true, true};
    restored.cells = {{0, 5}, {9, 5}, {0, 5}};
    const std::vector<CellAction> actions = ResolveSharedCells(restored, c.keys, {{0, 0}, {9, 0}, {2, 0}}, c.incoming,
                                                                CellFrame{0.0, 2.0, 1.0});
    ASSERT_EQ(actions.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(actions[i].kind, c.kinds[i]) << "item " << i;
    if (c.kinds[2] == CellAction::kMergeInto) {
      EXPECT_EQ(actions[2].target, 0);
    }
    if (c.kinds[2] == CellAction::kPlace) {
      EXPECT_EQ(actions[2].cell, c.movedTo);
    }
    EXPECT_EQ(actions[0].cell, AcGePoint2d(0, 5));
  }
}

}  // namespace shared_cells_test
