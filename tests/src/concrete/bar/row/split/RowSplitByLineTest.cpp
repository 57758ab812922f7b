// Splitting a row where a cutting line crosses the tracks of given shape points: the smallest
// path station of a crossing wins. The bars before it stay in the row (one sub-row per gap),
// those after it go to a new row; a part of one bar becomes a single placed bar unless one-bar
// rows are kept. Whatever the split makes, every bar stands where it stood.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "src/concrete/bar/row/split/RowSplitFixture.h"

namespace row_split_by_line_test {
namespace {

using row_split_test::BarPlacement;
using row_split_test::kOneGap;
using row_split_test::kTenGaps;
using row_split_test::RowShape;
using row_split_test::RowSplitTest;
using row_split_test::Split;

// One bar, at 25.
const RowShape kOneBar = {{AcGePoint3d(0, 0, 0), AcGePoint3d(50, 0, 0)}, {}, 25, 25};
// An L-shaped row: 600 along X, then 600 along Y; eleven gaps of 100, bars at 25, 125, …, 1125.
const RowShape kBent = {{AcGePoint3d(0, 0, 0), AcGePoint3d(600, 0, 0), AcGePoint3d(600, 600, 0)}, {11, 100}, 25, 75};

// One part of the split as expected; `bars` 0 when the part is no row.
struct Part {
  int bars;
  double startOffset;
  double endOffset;
  double pathLength;
};

struct Case {
  const char* name;
  RowShape row;
  double fixedAngle;  // -1: the bars follow the path
  AcGePoint3d firstPoint;
  AcGePoint3d secondPoint;
  std::vector<AcGePoint3d> shapePoints;
  bool keepOneBarRows;
  Part kept;   // this row
  Part added;  // the new row
  bool firstSingle;
  bool secondSingle;
};

// A cutting line across a straight row along X at x.
Case Across(const char* name, const RowShape& row, double x, bool keep, Part kept, Part added, bool firstSingle,
            bool secondSingle) {
  return {name, row, -1.0, AcGePoint3d(x, -300, 0), AcGePoint3d(x, 300, 0), {AcGePoint3d(300, 50, 0)}, keep, kept,
          added, firstSingle, secondSingle};
}

const Case kCases[] = {
    Across("a line through the middle of ten equal gaps", kTenGaps, 500, false, {5, 25, 75, 500},
           {6, 25, 25, 550}, false, false),
    Across("exactly one bar on either side: single bars", kOneGap, 75, false, {0, 0, 0, 0}, {0, 0, 0, 0}, true,
           true),
    Across("exactly one bar on either side, kept as one-bar rows", kOneGap, 75, true, {1, 25, 50, 75},
           {1, 50, 25, 75}, false, false),
    // A bar standing exactly at the station is the second part's, not lost.
    Across("a line through the last of two bars: both single bars", kOneGap, 125, false, {0, 0, 0, 0},
           {0, 0, 0, 0}, true, true),
    Across("a one-bar row cut within 1e-6 beyond its bar: the bar becomes a single bar", kOneBar, 25 + 1e-7, false,
           {0, 0, 0, 0}, {0, 0, 0, 0}, false, true),
    Across("a line before the first bar: a new row of every bar, this one erased", kTenGaps, 10, false,
           {0, 0, 0, 0}, {11, 15, 25, 1040}, false, false),
    Across("a line between the last bar and the path end: the row trimmed, no new row", kTenGaps, 1040, false,
           {11, 25, 15, 1040}, {0, 0, 0, 0}, false, false),
    Across("a line within 1e-6 beyond the first bar: every bar in the new row, no single bar", kTenGaps, 25 + 1e-7,
           false, {0, 0, 0, 0}, {11, 1e-7, 25, 1025 - 1e-7}, false, false),
    // The new row's path starts along Y: its fixed angle turns so that its bars keep their
    // direction.
    {"a fixed angle kept absolute on the new row", kBent, 0.5, AcGePoint3d(500, 300, 0), AcGePoint3d(700, 300, 0),
     {AcGePoint3d(0, 0, 0)}, false, {9, 25, 75, 900}, {3, 25, 75, 300}, false, false},
    {"of two tracks the nearer crossing wins", kTenGaps, -1.0, AcGePoint3d(300, 0, 0), AcGePoint3d(1000, 700, 0),
     {AcGePoint3d(0, 400, 0), AcGePoint3d(0, 0, 0)}, false, {3, 25, 75, 300}, {8, 25, 25, 750}, false, false},
};

class RowSplitByLine : public RowSplitTest {
 protected:
  AcDbObjectId addRowOf(AcDbObjectId definition, AcDbObjectId cut, const RowShape& shape, double fixedAngle) {
    const AcDbObjectId id = addRow(definition, cut, shape);
    OpenedObject<MoRcBarRowReference> row(id, AcDb::kForWrite);
    EXPECT_TRUE(row);
    if (row) row->setFixedAngle(fixedAngle);
    return id;
  }

  // Splits the row opened for read, as the caller in the bar module does, seen along Z.
  static Split splitByLine(AcDbObjectId rowId, const AcGePoint3d& first, const AcGePoint3d& second,
                           const std::vector<AcGePoint3d>& shapePoints, bool keepOneBarRows) {
    Split result;
    OpenedObject<MoRcBarRowReference> row(rowId, AcDb::kForRead);
    EXPECT_TRUE(row);
    if (!row) return result;
    AcGePoint3dArray points;
    for (const AcGePoint3d& point : shapePoints) points.append(point);
    result.done = row->splitByLine(first, second, AcGeVector3d::kZAxis, points, result.newRow, result.firstBar,
                                   result.secondBar, keepOneBarRows);
    return result;
  }

  static void expectPart(AcDbObjectId id, const Part& expected) {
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
    double length = 0.0;
    EXPECT_EQ(part->pathLength(length), Acad::eOk);
    EXPECT_NEAR(length, expected.pathLength, 1e-9);
  }

  // A single placed bar of the row's definition, not a row, listed by the owner.
  static void expectSingleBar(AcDbObjectId id, AcDbObjectId definition, AcDbObjectId cut) {
    ASSERT_FALSE(id.isNull());
    OpenedObject<MoRcBarReference> bar(id, AcDb::kForRead);
    ASSERT_TRUE(bar);
    EXPECT_EQ(MoRcBarRowReference::cast(bar.get()), nullptr);
    EXPECT_EQ(bar->definitionId(), definition);
    EXPECT_EQ(bar->ownerCutId(), cut);
    EXPECT_TRUE(lists(cut, id));
  }
};

TEST_F(RowSplitByLine, ThePartsKeepEveryBarWhereItStood) {
  const AcDbObjectId definition = addDefinition(1);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId cut = addOwnerCut();
    const AcDbObjectId rowId = addRowOf(definition, cut, c.row, c.fixedAngle);
    const std::vector<BarPlacement> before = placementsOf(rowId);

    const Split done = splitByLine(rowId, c.firstPoint, c.secondPoint, c.shapePoints, c.keepOneBarRows);

    ASSERT_TRUE(done.done);
    std::vector<BarPlacement> after;
    const auto take = [&](AcDbObjectId id) {
      for (const BarPlacement& placement : placementsOf(id)) after.push_back(placement);
    };
    if (c.kept.bars > 0) {
      ASSERT_FALSE(rowId.isErased());
      expectPart(rowId, c.kept);
      take(rowId);
    } else {
      EXPECT_TRUE(rowId.isErased()) << "a row left without bars is erased";
    }
    EXPECT_EQ(done.firstBar.isNull(), !c.firstSingle);
    if (c.firstSingle) {
      expectSingleBar(done.firstBar, definition, cut);
      take(done.firstBar);
    }
    if (c.added.bars > 0) {
      ASSERT_FALSE(done.newRow.isNull());
      EXPECT_NE(done.newRow, rowId);
      EXPECT_TRUE(lists(cut, done.newRow)) << "posted to the owner";
      expectPart(done.newRow, c.added);
      take(done.newRow);
    } else {
      EXPECT_TRUE(done.newRow.isNull());
    }
    EXPECT_EQ(done.secondBar.isNull(), !c.secondSingle);
    if (c.secondSingle) {
      expectSingleBar(done.secondBar, definition, cut);
      take(done.secondBar);
    }
    expectSamePlacements(before, after);
  }
}

// Where nothing is to be split the row answers with its own id and stays as it was; a line
// that crosses no track fails.
TEST_F(RowSplitByLine, NothingToSplitAnswersTheRowItself) {
  const AcDbObjectId definition = addDefinition(1);
  struct NoSplit {
    const char* name;
    AcGePoint3d firstPoint;
    AcGePoint3d secondPoint;
    bool done;
  };
  const NoSplit cases[] = {
      {"a line at the path's start", AcGePoint3d(0, -300, 0), AcGePoint3d(0, 300, 0), true},
      {"a line at the path's end", AcGePoint3d(1050, -300, 0), AcGePoint3d(1050, 300, 0), true},
      {"a line along the tracks crosses none", AcGePoint3d(0, 200, 0), AcGePoint3d(1000, 200, 0), false},
  };
  for (const NoSplit& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId cut = addOwnerCut();
    const AcDbObjectId rowId = addRow(definition, cut, kTenGaps);
    const std::vector<AcDbObjectId> listedBefore = listedBy(cut);

    const Split done = splitByLine(rowId, c.firstPoint, c.secondPoint, {AcGePoint3d(300, 50, 0)}, false);

    EXPECT_EQ(done.done, c.done);
    EXPECT_EQ(done.newRow, c.done ? rowId : AcDbObjectId::kNull);
    EXPECT_TRUE(done.firstBar.isNull());
    EXPECT_TRUE(done.secondBar.isNull());
    EXPECT_EQ(listedBy(cut), listedBefore);
    OpenedObject<MoRcBarRowReference> row(rowId, AcDb::kForRead);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->barCount(0), 11);
    EXPECT_EQ(subRowsOf(*row), (std::vector<double>{10, 100}));
  }
}

// The tracks of a row with a fixed angle are the path moved. The line crosses the path's own
// track inside, at 1185.7, and the track moved 100 to the right exactly at its end (1200): that
// crossing takes the place of the nearer one, and at the path's end there is nothing to split.
TEST_F(RowSplitByLine, ACrossingAtATracksEndReplacesWhatWasFoundBefore) {
  const AcDbObjectId cut = addOwnerCut();
  const AcDbObjectId rowId = addRowOf(addDefinition(1), cut, kBent, 0.5);
  const std::vector<AcDbObjectId> listedBefore = listedBy(cut);

  const Split done = splitByLine(rowId, AcGePoint3d(700, 600, 0), AcGePoint3d(0, 500, 0),
                                 {AcGePoint3d(0, 0, 0), AcGePoint3d(700, 300, 0)}, false);

  ASSERT_TRUE(done.done);
  EXPECT_EQ(done.newRow, rowId);
  EXPECT_EQ(listedBy(cut), listedBefore);
  OpenedObject<MoRcBarRowReference> row(rowId, AcDb::kForRead);
  ASSERT_TRUE(row);
  EXPECT_EQ(subRowsOf(*row), (std::vector<double>{11, 100}));
}

// A row of a variable definition whose bars stand across the path: the tracks run through the
// bars' own first vertices, beside the path, and a crossing's station on a track is carried to
// the path across the bar's plane (the track starts at the first bar, not at the path's start).
// Each part of one bar becomes a single bar with a definition of its own, moved to where its
// variant starts.
TEST_F(RowSplitByLine, BarsOfAVariableDefinitionGetDefinitionsOfTheirOwn) {
  const AcDbObjectId definition = addVariableDefinition(
      5, {{AcGeVector3d(40, 0, 0), AcGeVector3d(100, 0, 0)}, {AcGeVector3d(40, 0, 0), AcGeVector3d(300, 0, 0)}});
  const AcDbObjectId cut = addOwnerCut();
  const AcDbObjectId rowId = addRow(definition, cut, kOneGap);
  std::vector<AcGePoint3d> expected;
  {
    OpenedObject<MoRcBarRowReference> row(rowId, AcDb::kForWrite);
    ASSERT_TRUE(row);
    setPositions(*row, {0, 1});
    // Measured from Y, the path's direction turns the bars across it.
    AcGePoint3dArray points;
    for (const AcGePoint3d& point : kOneGap.path) points.append(point);
    ASSERT_EQ(row->setPathFromPoints(points, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis), Acad::eOk);
  }
  {
    OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForRead);
    ASSERT_TRUE(opened);
    const std::vector<BarPlacement> before = placementsOf(rowId);
    ASSERT_EQ(before.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      AcGePoint3dArray points;
      ASSERT_TRUE(opened->getPoints(points, i, Adesk::kTrue));
      ASSERT_TRUE(points.first().isEqualTo(AcGePoint3d(40, 0, 0)));
      EXPECT_LT(std::fabs(before[i].x.x), 1e-9) << "the bar does not stand across the path";
      expected.push_back(before[i].origin + before[i].x.normal() * 40 * UnitsAndInputs().unitFactor());
    }
  }
  Adesk::Int32 last = 0;
  ASSERT_EQ(ItemNumberList().lastNumber(last), 0);

  // Shape point 0: the track of the first vertices, from the first bar (25) to the second (125).
  // The line at 40 crosses it 15 along, which is 40 along the path: one bar on either side.
  const Split done = splitByLine(rowId, AcGePoint3d(40, -900, 0), AcGePoint3d(40, 900, 0), {AcGePoint3d()}, false);

  ASSERT_TRUE(done.done);
  EXPECT_TRUE(rowId.isErased());
  EXPECT_TRUE(done.newRow.isNull());
  const AcDbObjectId bars[] = {done.firstBar, done.secondBar};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_FALSE(bars[i].isNull());
    EXPECT_TRUE(lists(cut, bars[i]));
    OpenedObject<MoRcBarReference> bar(bars[i], AcDb::kForRead);
    ASSERT_TRUE(bar);
    EXPECT_EQ(MoRcBarRowReference::cast(bar.get()), nullptr);
    AcGePoint3d insertion;
    bar->position(insertion, -1);
    EXPECT_LT(insertion.distanceTo(expected[i]), 1e-9) << "moved to where the variant starts";
    ASSERT_NE(bar->definitionId(), definition);
    OpenedObject<MoRcBarDefinition> own(bar->definitionId(), AcDb::kForRead);
    ASSERT_TRUE(own);
    EXPECT_FALSE(own->isVariable());
    // The second part's bar is made first.
    EXPECT_EQ(std::wstring(own->itemKey()), std::to_wstring(last + 2 - i));
  }
}

}  // namespace
}  // namespace row_split_by_line_test
