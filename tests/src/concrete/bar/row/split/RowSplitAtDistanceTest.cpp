// Splitting a straight row at a station: the bars before it stay in the row, those after it go
// to a new row posted to the same owner; each part ends with one sub-row per gap, and the two
// parts together have their bars where the row had them. A split that fails after the path was
// cut leaves the row and the drawing as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "src/concrete/bar/row/split/RowSplitFixture.h"

namespace row_split_at_distance_test {
namespace {

using row_split_test::kOneGap;
using row_split_test::kTenGaps;
using row_split_test::RowShape;
using row_split_test::RowSplitTest;
using row_split_test::Split;

// One part of the split as expected; `bars` 0 when the part is no row.
struct Part {
  int bars;
  double startOffset;
  double endOffset;
  double pathStart;
  double pathEnd;
};

struct Case {
  const char* name;
  RowShape row;
  double station;
  bool keepOneBarRows;
  Part kept;   // this row
  Part added;  // the new row
};

const Case kCases[] = {
    {"a station in the middle of a gap: rows of 5 and 6 bars", kTenGaps, 500, false, {5, 25, 75, 0, 500},
     {6, 25, 25, 500, 1050}},
    {"a station before the first bar: a new row of every bar, this one erased", kTenGaps, 10, false, {0, 0, 0, 0, 0},
     {11, 15, 25, 10, 1050}},
    {"a station between the last bar and the path end: the row trimmed, no new row", kTenGaps, 1040, false,
     {11, 25, 15, 0, 1040}, {0, 0, 0, 0, 0}},
    // The start offset -1e-7 is stored as its size: the bars move by 2e-7, within the tolerance.
    {"a station within 1e-6 beyond the first bar counts as at it", kTenGaps, 25 + 1e-7, false, {0, 0, 0, 0, 0},
     {11, 1e-7, 25, 25 + 1e-7, 1050}},
    {"exactly one bar on either side, kept as one-bar rows", kOneGap, 75, true, {1, 25, 50, 0, 75},
     {1, 50, 25, 75, 150}},
};

class RowSplitAtDistance : public RowSplitTest {
 protected:
  // Splits the row opened for read at the station of its straight path along X.
  static Split split(AcDbObjectId rowId, double station, bool keepOneBarRows) {
    Split result;
    OpenedObject<MoRcBarRowReference> row(rowId, AcDb::kForRead);
    EXPECT_TRUE(row);
    if (!row) return result;
    result.done = row->splitAtDistance(AcGeVector3d::kZAxis, AcGePoint3d::kOrigin, AcGePoint3d(station, 0, 0),
                                       station, result.newRow, result.firstBar, result.secondBar, keepOneBarRows);
    return result;
  }

  static void expectPart(AcDbObjectId id, const Part& expected, std::vector<AcGePoint3d>& stations) {
    OpenedObject<MoRcBarRowReference> part(id, AcDb::kForRead);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->barCount(0), expected.bars);
    std::vector<double> oneSubRowPerGap;
    for (int i = 0; i + 1 < expected.bars; ++i) {
      oneSubRowPerGap.push_back(1);
      oneSubRowPerGap.push_back(100);
    }
    EXPECT_EQ(subRowsOf(*part), oneSubRowPerGap);
    EXPECT_NEAR(part->startOffset(false), expected.startOffset, 1e-9);
    EXPECT_NEAR(part->endOffset(false), expected.endOffset, 1e-9);
    const std::vector<AcGePoint3d> path = pathOf(*part);
    ASSERT_EQ(path.size(), 2u);
    EXPECT_TRUE(path[0].isEqualTo(AcGePoint3d(expected.pathStart, 0, 0))) << path[0].x;
    EXPECT_TRUE(path[1].isEqualTo(AcGePoint3d(expected.pathEnd, 0, 0))) << path[1].x;
    for (const AcGePoint3d& station : stationsOf(*part)) stations.push_back(station);
  }
};

TEST_F(RowSplitAtDistance, ThePartsKeepTheBarsWhereTheyStoodWithOneSubRowPerGap) {
  const AcDbObjectId definition = addDefinition(1);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId cut = addOwnerCut();
    const AcDbObjectId rowId = addRow(definition, cut, c.row);
    std::vector<AcGePoint3d> before;
    {
      OpenedObject<MoRcBarRowReference> row(rowId, AcDb::kForRead);
      ASSERT_TRUE(row);
      before = stationsOf(*row);
    }

    const Split done = split(rowId, c.station, c.keepOneBarRows);

    ASSERT_TRUE(done.done);
    EXPECT_TRUE(done.firstBar.isNull());
    EXPECT_TRUE(done.secondBar.isNull());
    std::vector<AcGePoint3d> after;
    if (c.kept.bars > 0) {
      EXPECT_FALSE(rowId.isErased());
      expectPart(rowId, c.kept, after);
    } else {
      EXPECT_TRUE(rowId.isErased()) << "a row left without bars is erased";
    }
    if (c.added.bars > 0) {
      ASSERT_FALSE(done.newRow.isNull());
      EXPECT_NE(done.newRow, rowId);
      expectPart(done.newRow, c.added, after);
      const std::vector<AcDbObjectId> listed = listedBy(cut);
      EXPECT_NE(std::find(listed.begin(), listed.end(), done.newRow), listed.end()) << "posted to the owner";
    } else {
      EXPECT_TRUE(done.newRow.isNull());
    }
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_LT(after[i].distanceTo(before[i]), 1e-6) << i;
  }
}

// What a failed split must leave as it was.
struct RowState {
  std::vector<double> subRows;
  std::vector<AcGePoint3d> path;
  std::vector<Adesk::Int32> positions;
  double startOffset = 0.0;
  double endOffset = 0.0;

  bool operator==(const RowState&) const = default;
};

TEST_F(RowSplitAtDistance, AFailedSplitLeavesTheRowAndTheDrawingAsTheyWere) {
  const AcDbObjectId definition = addDefinition(1);
  struct FailureCase {
    const char* name;
    int accepted;  // postings the owner takes before it refuses
    RowShape row;
    double station;
  };
  const FailureCase cases[] = {
      {"the owner refuses the new row", 0, kTenGaps, 500},
      {"the single bar of a one-bar part cannot be posted", 0, kOneGap, 75},
      {"the second single bar is refused after the first was posted", 1, kOneGap, 75},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId cut = addRefusingOwnerCut(c.accepted);
    const AcDbObjectId rowId = addRow(definition, cut, c.row);
    const auto stateOf = [&]() {
      RowState state;
      OpenedObject<MoRcBarRowReference> row(rowId, AcDb::kForRead);
      EXPECT_TRUE(row);
      if (!row) return state;
      state = {subRowsOf(*row), pathOf(*row), positionsOf(*row), row->startOffset(false), row->endOffset(false)};
      return state;
    };
    const RowState before = stateOf();
    const std::vector<AcDbObjectId> listedBefore = listedBy(cut);

    const Split done = split(rowId, c.station, false);

    EXPECT_FALSE(done.done);
    EXPECT_FALSE(rowId.isErased());
    EXPECT_TRUE(stateOf() == before) << "the row is read back as it was";
    EXPECT_EQ(listedBy(cut), listedBefore);
    EXPECT_TRUE(done.newRow.isNull());
    EXPECT_TRUE(done.firstBar.isNull());
    EXPECT_TRUE(done.secondBar.isNull());
  }
}

}  // namespace
}  // namespace row_split_at_distance_test
