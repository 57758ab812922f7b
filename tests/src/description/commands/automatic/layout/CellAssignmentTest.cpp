// The cell assignment: the greedy rule, crossing leaders swapped, items of one key gathered,
// better cells, groups joining a description their leaders run through, and the bucketed
// assignment answering as the rules walked over whole lists on random layouts.
#include "description/commands/automatic/layout/CellAssignment.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "src/description/commands/automatic/layout/DirectAssignment.h"
#include "src/description/commands/automatic/layout/LayoutTestSupport.h"

namespace cell_assignment_test {

using layout_test::DirectAssignCells;
using layout_test::DirectItems;

struct Assigned {
  std::vector<AcGePoint2d> cells;
  std::vector<int> keys;
  std::vector<AcGePoint2d> points;
};

Assigned Assign(const std::vector<AcGePoint2d>& cells, const std::vector<int>& keys,
                const std::vector<AcGePoint2d>& points, double angle, double h, double w, bool grouping = true) {
  AcGePoint2dArray cellArray;
  AcArray<int> keyArray;
  AcGePoint2dArray pointArray;
  for (const AcGePoint2d& c : cells) cellArray.append(c);
  for (int k : keys) keyArray.append(k);
  for (const AcGePoint2d& p : points) pointArray.append(p);
  EXPECT_EQ(AssignCells(cellArray, keyArray, pointArray, angle, h, w, grouping, /*diagnostics=*/false), 0);
  Assigned out;
  for (int i = 0; i < cellArray.length(); ++i) out.cells.push_back(cellArray[i]);
  for (int i = 0; i < keyArray.length(); ++i) out.keys.push_back(keyArray[i]);
  for (int i = 0; i < pointArray.length(); ++i) out.points.push_back(pointArray[i]);
  return out;
}

// The cell each point got, in the points' incoming order.
std::vector<AcGePoint2d> CellsByPoint(const Assigned& a, const std::vector<AcGePoint2d>& points) {
  std::vector<AcGePoint2d> cells;
  for (const AcGePoint2d& p : points) {
    for (std::size_t i = 0; i < a.points.size(); ++i) {
      if (a.points[i] == p) {
        cells.push_back(a.cells[i]);
        break;
      }
    }
  }
  return cells;
}

class CellAssignmentTest : public layout_test::LayoutDrawing {};

TEST_F(CellAssignmentTest, TheGreedyMeasureTakesHalfTheHeightOrHalfTheWidth) {
  const AcGeVector2d text(1, 0);
  struct Case {
    AcGePoint2d cell;
    double measure;
  };
  // w 4, h 1, from the origin: less than 3/4 pi off the text direction takes h / 2.
  const Case cases[] = {
      {{10, 0}, 9.5},
      {{0, 10}, 9.5},
      {{-10, 0}, 8.0},
      {{-10, -10.0 + 1e-9}, std::hypot(10.0, 10.0 - 1e-9) - 2.0},  // just beyond 3/4 pi
      {{-10, -10.0 - 1e-9}, std::hypot(10.0, 10.0 + 1e-9) - 0.5},  // just inside it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cell.x << "," << c.cell.y);
    EXPECT_DOUBLE_EQ(CellDistance(AcGePoint2d(0, 0), c.cell, text, 4, 1), c.measure);
  }
}

TEST_F(CellAssignmentTest, FarthestItemChoosesFirstAndTheFirstCellWinsOnEqualMeasures) {
  // Item 1 lies farther from every cell and chooses first; both cells are equally near to it.
  const std::vector<AcGePoint2d> cells{{0, 2}, {4, 2}};
  const Assigned a = Assign(cells, {1, 2}, {{4, 1}, {2, 0}}, 0.0, 1, 1, /*grouping=*/false);
  ASSERT_EQ(a.points.size(), 2u);
  EXPECT_EQ(a.points[0], AcGePoint2d(2, 0));
  EXPECT_EQ(a.cells[0], AcGePoint2d(0, 2)) << "the first of two equal cells";
  EXPECT_EQ(a.cells[1], AcGePoint2d(4, 2));
}

TEST_F(CellAssignmentTest, ACellOverlappingOneTakenIsNoLongerFree) {
  // Cells 2 wide and 1 high; the item at (0, 0) chooses first (equal nearest distances keep the
  // order) and takes (0, 3). The cell (1, 3) would put the second label on the first.
  struct Case {
    const char* name;
    std::vector<AcGePoint2d> cells;
    AcGePoint2d second;  // the cell of the item at (1, 0)
    double angle = 0.0;
  };
  const Case cases[] = {
      {"a clear cell farther off", {{0, 3}, {1, 3}, {4, 3}}, {4, 3}},
      {"a clear cell above", {{0, 3}, {1, 3}, {0.5, 4}}, {0.5, 4}},
      {"touching is clear", {{0, 3}, {1, 3}, {2, 3}}, {2, 3}},
      {"turned a quarter: side by side across the text", {{0, 3}, {1, 3}, {4, 3}}, {1, 3}, M_PI / 2.0},
      {"no clear cell left: the overlapping one", {{0, 3}, {1, 3}}, {1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double angle = c.angle;
    const std::vector<AcGePoint2d> points{{0, 0}, {1, 0}};
    const Assigned a = Assign(c.cells, {1, 2}, points, angle, 1, 2, /*grouping=*/false);
    const std::vector<AcGePoint2d> byPoint = CellsByPoint(a, points);
    ASSERT_EQ(byPoint.size(), 2u);
    EXPECT_EQ(byPoint[0], AcGePoint2d(0, 3));
    EXPECT_EQ(byPoint[1], c.second);
    const DirectItems direct = DirectAssignCells(c.cells, {1, 2}, points, angle, 1, 2);
    EXPECT_EQ(a.cells, direct.cells) << "the rules walked over whole lists";
  }
}

TEST_F(CellAssignmentTest, CrossingLeadersSwapTheirCells) {
  AcGePoint2dArray points;
  AcGePoint2dArray cells;
  points.append(AcGePoint2d(0, 0));
  points.append(AcGePoint2d(2, 0));
  cells.append(AcGePoint2d(2, 2));
  cells.append(AcGePoint2d(0, 2));
  EXPECT_FALSE(UntangleLeaders(2, points, cells));
  EXPECT_EQ(cells[0], AcGePoint2d(0, 2));
  EXPECT_TRUE(UntangleLeaders(2, points, cells));
}

TEST_F(CellAssignmentTest, NeighboursOfOneKeyGatherInOneCell) {
  // Three cells in a row above three points; keys 7, 7, 9: the two of key 7 touch and share
  // the cell nearest to both their points; key 9 keeps its own.
  const std::vector<AcGePoint2d> cells{{0, 3}, {2, 3}, {4, 3}, {0, 5}, {2, 5}, {4, 5}};
  const std::vector<AcGePoint2d> points{{0, 0}, {2, 0}, {4, 0}};
  const Assigned a = Assign(cells, {7, 7, 9}, points, 0.0, 2, 2);
  const std::vector<AcGePoint2d> byPoint = CellsByPoint(a, points);
  ASSERT_EQ(byPoint.size(), 3u);
  EXPECT_EQ(byPoint[0], byPoint[1]);
  EXPECT_NE(byPoint[2], byPoint[0]);
  // Diagonal neighbours gather too.
  const Assigned diagonal = Assign({{0, 3}, {2, 5}, {8, 8}}, {4, 4}, {{0, 0}, {2, 1}}, 0.0, 2, 2);
  EXPECT_EQ(diagonal.cells[0], diagonal.cells[1]);
}

TEST_F(CellAssignmentTest, TheIndexedAssignmentAnswersAsTheRulesOnRandomLayouts) {
  std::mt19937 random(20261217);
  for (int layout = 0; layout < 40; ++layout) {
    SCOPED_TRACE(testing::Message() << "layout " << layout);
    // Layouts with a point described twice run their n * n + 1 passes: kept small.
    const bool repeated = layout % 5 == 0;
    std::uniform_int_distribution<int> count(1, repeated ? 8 : 30);
    const int n = count(random);
    const int spare = std::uniform_int_distribution<int>(0, 12)(random);
    const double w = std::uniform_real_distribution<double>(0.5, 3.0)(random);
    const double h = std::uniform_real_distribution<double>(0.5, 2.0)(random);
    const double angle = layout % 3 == 0 ? 0.0 : std::uniform_real_distribution<double>(-1.0, 1.0)(random);
    // Cells on a turned grid around a block of points; some points repeated, few keys.
    std::vector<AcGePoint2d> cells;
    const int columns = (n + spare) / 2 + 2;
    for (int c = 0; static_cast<int>(cells.size()) < n + spare; ++c) {
      const int column = c % columns;
      const int row = c / columns;
      const AcGePoint2d flat(column * w, (row % 2 == 0 ? -1.0 - row * h : 6.0 + row * h));
      cells.push_back(AcGePoint2d(flat).rotateBy(angle));
    }
    std::uniform_real_distribution<double> x(0.0, columns * w);
    std::uniform_real_distribution<double> y(0.0, 5.0);
    std::uniform_int_distribution<int> key(1, layout % 2 == 0 ? 2 : 5);
    std::vector<AcGePoint2d> points;
    std::vector<int> keys;
    for (int i = 0; i < n; ++i) {
      if (i > 0 && repeated && i % 3 == 0) {
        points.push_back(points[i - 1]);  // the same bar described twice
      } else {
        points.push_back(AcGePoint2d(x(random), y(random)).rotateBy(angle));
      }
      keys.push_back(key(random));
    }
    const Assigned indexed = Assign(cells, keys, points, angle, h, w);
    const DirectItems direct = DirectAssignCells(cells, keys, points, angle, h, w);
    EXPECT_EQ(indexed.points, direct.points);
    EXPECT_EQ(indexed.keys, direct.keys);
    EXPECT_EQ(indexed.cells, direct.cells);
  }
}

TEST_F(CellAssignmentTest, TheIndexedAssignmentAnswersAsTheRulesWhereCellsOverlap) {
  // The scan's cells overlap where its rows and bands meet: cells at steps of a third of their
  // size, so that most cells cover some others.
  std::mt19937 random(20261218);
  for (int layout = 0; layout < 30; ++layout) {
    SCOPED_TRACE(testing::Message() << "layout " << layout);
    const int n = std::uniform_int_distribution<int>(1, 20)(random);
    const double w = std::uniform_real_distribution<double>(0.5, 3.0)(random);
    const double h = std::uniform_real_distribution<double>(0.5, 2.0)(random);
    const double angle = layout % 3 == 0 ? 0.0 : std::uniform_real_distribution<double>(-1.0, 1.0)(random);
    const int count = n + std::uniform_int_distribution<int>(0, 3 * n)(random);
    std::uniform_int_distribution<int> column(0, 3 * n + 6);
    std::uniform_int_distribution<int> row(0, 5);
    std::vector<AcGePoint2d> cells;
    while (static_cast<int>(cells.size()) < count) {
      const int r = row(random);
      const AcGePoint2d flat(column(random) * w / 3.0, r < 3 ? -1.0 - r * h / 3.0 : 6.0 + r * h / 3.0);
      const AcGePoint2d cell = AcGePoint2d(flat).rotateBy(angle);
      if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
    }
    std::uniform_real_distribution<double> x(0.0, (n + 2) * w);
    std::uniform_real_distribution<double> y(0.0, 5.0);
    std::uniform_int_distribution<int> key(1, 4);
    std::vector<AcGePoint2d> points;
    std::vector<int> keys;
    for (int i = 0; i < n; ++i) {
      points.push_back(AcGePoint2d(x(random), y(random)).rotateBy(angle));
      keys.push_back(key(random));
    }
    const Assigned indexed = Assign(cells, keys, points, angle, h, w);
    const DirectItems direct = DirectAssignCells(cells, keys, points, angle, h, w);
    EXPECT_EQ(indexed.points, direct.points);
    EXPECT_EQ(indexed.keys, direct.keys);
    EXPECT_EQ(indexed.cells, direct.cells);
  }
}

TEST_F(CellAssignmentTest, ListsOfOtherLengthsAreLeftAlone) {
  AcGePoint2dArray cells;
  AcArray<int> keys;
  AcGePoint2dArray points;
  cells.append(AcGePoint2d(0, 1));
  points.append(AcGePoint2d(0, 0));
  points.append(AcGePoint2d(1, 0));
  keys.append(1);
  keys.append(2);
  EXPECT_EQ(AssignCells(cells, keys, points, 0.0, 1, 1, true, false), 3);
  EXPECT_EQ(cells.length(), 1);
  EXPECT_EQ(points[1], AcGePoint2d(1, 0));
}

}  // namespace cell_assignment_test
