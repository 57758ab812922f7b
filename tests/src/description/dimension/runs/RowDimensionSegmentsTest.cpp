// What a bar-row dimension builds from the run index list over a real row cut and over
// separate cuts: its segments, mark records, bar points, marked positions; the bar extents of
// a row's variants; the default offset and its repair; the runs it collects; whether it needs
// a single description; the registration with its cuts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/errors/MoFqException.h"
#include "concrete/bar/BarVariant.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/dimension/runs/IndexRunIterator.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/HostLinker.h"
#include "src/common/units/SettingsStandIn.h"
#include "src/description/dimension/DimensionTestSupport.h"
#include "support/ConcreteDrawing.h"

namespace row_dimension_segments_test {

// The dimension with its record (DimensionRecord) and its work records open to the test.
class Dimension : public dimension_test::DimensionRecord {
 public:
};

// A comparable copy of the three fields of a position mark that the tests check, so that whole
// lists of marks can be compared in one expectation.
struct Mark {
  Adesk::Int32 index;
  bool atBar;
  bool before;
  bool operator==(const Mark&) const = default;
};
// GoogleTest finds this operator through the type's namespace and prints readable marks when a
// comparison fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Mark& mark) {
  return out << "{" << mark.index << (mark.atBar ? ", at bar" : "") << (mark.before ? ", before" : "") << "}";
}

std::vector<Mark> MarksOf(const Dimension& dimension) {
  std::vector<Mark> marks;
  for (const auto& mark : LineOf(dimension).positionMarks) marks.push_back({mark.index, mark.atBar, mark.before});
  return marks;
}

// The segments run along Y: their lengths there, each within 1e-9 of the expected one.
void ExpectYs(const AcGeVector3dArray& vectors, const std::vector<double>& expected) {
  // A wrong count ends this helper before the loop could index past the expected list. It does not
  // end the calling test, which goes on with its next check.
  ASSERT_EQ(vectors.length(), static_cast<int>(expected.size()));
  for (int i = 0; i < vectors.length(); ++i) {
    EXPECT_NEAR(vectors[i].y, expected[static_cast<std::size_t>(i)], 1e-9) << "segment " << i;
    // A segment must not drift off the Y axis either: a sideways part would leave y right and
    // still be an error.
    EXPECT_NEAR(vectors[i].x, 0.0, 1e-9) << "segment " << i;
  }
}

// Copies into a standard vector, which GoogleTest can compare and print element by element.
std::vector<Adesk::Int32> VectorOf(const AcArray<Adesk::Int32>& list) { return {list.begin(), list.end()}; }

AcArray<Adesk::Int32> ListOf(const std::vector<Adesk::Int32>& values) {
  AcArray<Adesk::Int32> list;
  for (const Adesk::Int32 value : values) list.append(value);
  return list;
}

// Position y coordinates: `steps` gives the spacing after each position.
std::vector<double> Positions(const std::vector<double>& steps) {
  // The list starts at 0 and adds up the steps, so n steps give n + 1 positions: {0.2, 0.3} gives
  // 0, 0.2 and 0.5.
  std::vector<double> ys{0.0};
  for (const double step : steps) ys.push_back(ys.back() + step);
  return ys;
}
std::vector<double> Repeat(int count, double step) { return std::vector<double>(static_cast<std::size_t>(count), step); }
// The first list is taken by value and extended, so the caller's own list stays as it is.
std::vector<double> Join(std::vector<double> a, const std::vector<double>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class RowDimensionSegmentsTest : public dimension_test::DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    // Lengths as drawn, compared to a millionth.
    settings_.setUnits(1.0, 1.0, 1000.0, 3);
    const AcDbObjectId formwork = addFormwork();
    formworkCut_ = addFormworkCut(formwork);
    view_ = addCutView(formwork);
    definition_ = addDefinition(21, 10.0);
  }

  // A row cut whose positions lie along Y at the given coordinates (NaN: no bar there).
  AcDbObjectId rowCutAlongY(const std::vector<double>& ys) {
    // The row id is kept in the fixture because a test may have to open the row itself, as the one
    // on bar variants does. A further call replaces it with the newer row.
    row_ = addBarRow(definition_, formworkCut_, static_cast<int>(ys.size()));
    const AcDbObjectId cut = addRowCut(view_, row_, static_cast<int>(ys.size()));
    // The matrices are all in place before a pointer to any of them is taken below; a vector that
    // still grew could move them and leave the pointers dangling. A NaN position gets a matrix
    // too, which keeps the indices in step, but its pointer is null.
    std::vector<AcGeMatrix3d> matrices;
    for (const double y : ys) matrices.push_back(AcGeMatrix3d::translation(AcGeVector3d(0.0, y, 0.0)));
    AcArray<AcGeMatrix3d*> systems;
    for (std::size_t i = 0; i < ys.size(); ++i) systems.append(std::isnan(ys[i]) ? nullptr : &matrices[i]);
    OpenedObject<MoRcBarRowCut> opened(cut, AcDb::kForWrite);
    EXPECT_TRUE(opened);
    // The expectation above records a failed open without stopping, so the pointer is tested again
    // before it is used.
    if (opened) opened->setPositionSystems(systems);
    return cut;
  }

  // A row dimension over the cut's positions first..last, measured by runs with marks at the
  // bars and no shifts shown unless a case changes it.
  static std::unique_ptr<Dimension> RowDimension(AcDbObjectId cut, Adesk::Int32 first, Adesk::Int32 last) {
    auto dimension = std::make_unique<Dimension>();
    AcDbObjectIdArray ids;
    ids.append(cut);
    dimension->setRow(/*isRow=*/true, /*uniformBars=*/true, ids, first, last);
    // The cases start from explicit settings rather than the defaults of a new dimension, so each
    // has to state only what it changes.
    StyleOf(*dimension).everyBar = false;
    StyleOf(*dimension).rowStyle = 0;
    StyleOf(*dimension).textMode = 1;
    StyleOf(*dimension).rowOptionA = true;  // alone: the row-end shifts are not shown
    StyleOf(*dimension).rowOptionB = false;
    LineOf(*dimension).barAxis = AcGeVector3d::kYAxis;
    return dimension;
  }


  AcDbObjectId formworkCut_;
  AcDbObjectId view_;
  AcDbObjectId definition_;
  AcDbObjectId row_;
};

// Ten steps of 0.15 give one segment of 1.5. The eleven bars leave just two bar points and two
// offsets, one per entry of the index list, not one per bar.
TEST_F(RowDimensionSegmentsTest, EqualSpacingIsOneSegmentBetweenTwoMarks) {
  const AcDbObjectId cut = rowCutAlongY(Positions(Repeat(10, 0.15)));
  const auto dimension = RowDimension(cut, 0, 10);
  dimension->buildSegments(ListOf({0, 10}), nullptr, /*reloading=*/false);
  ExpectYs(LineOf(*dimension).segmentVectors, {1.5});
  EXPECT_EQ(MarksOf(*dimension), (std::vector<Mark>{{0, true, false}, {10, true, false}}));
  EXPECT_EQ(LineOf(*dimension).barPoints.length(), 2);
  EXPECT_EQ(LineOf(*dimension).pointOffsets.length(), 2);
  EXPECT_EQ(VectorOf(RunsOf(*dimension).markedPositions), (std::vector<Adesk::Int32>{0, 10}));
  EXPECT_TRUE(LineOf(*dimension).barAxis.isEqualTo(AcGeVector3d::kYAxis));
}

// Between two runs the mark goes to the middle of the gap next to the boundary bar, on the side
// with the wider spacing. With 0.2 before bar 4 the gap is 0.6 to 0.8 and the mark sits at 0.7;
// with 0.2 after it the gap is 0.4 to 0.6 and the mark sits at 0.5. Modes 2 and 3 put it on the
// bar itself, whichever side is wider.
TEST_F(RowDimensionSegmentsTest, MarksBetweenRunsSitInAGapOrOnTheBar) {
  const std::vector<double> widerFirst = Positions(Join(Repeat(4, 0.2), Repeat(6, 0.1)));   // 4 at 0.8, 10 at 1.4
  const std::vector<double> widerSecond = Positions(Join(Repeat(4, 0.1), Repeat(6, 0.2)));  // 4 at 0.4, 10 at 1.6
  const struct {
    const char* name;
    // A reference, so the two position lists above have to outlive the table; they are locals of
    // the same test.
    const std::vector<double>& ys;
    Adesk::Int32 textMode;
    Mark middle;
    double markY;  // where the middle mark sits
  } cases[] = {
      {"mode 0, the first run wider: the gap before the bar", widerFirst, 0, {4, false, true}, 0.7},
      {"mode 1, the first run wider: the gap before the bar", widerFirst, 1, {4, false, true}, 0.7},
      {"mode 1, the second run wider: the gap after the bar", widerSecond, 1, {4, false, false}, 0.5},
      {"mode 2: on the bar", widerFirst, 2, {4, true, false}, 0.8},
      {"mode 3: on the bar", widerSecond, 3, {4, true, false}, 0.4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId cut = rowCutAlongY(c.ys);
    const auto dimension = RowDimension(cut, 0, 10);
    StyleOf(*dimension).textMode = c.textMode;
    dimension->buildSegments(ListOf({0, 4, 10}), nullptr, /*reloading=*/false);
    EXPECT_EQ(MarksOf(*dimension), (std::vector<Mark>{{0, true, false}, c.middle, {10, true, false}}));
    // The two segments meet at the mark and not at the bar, and their sum stays the full length:
    // 0.7 + 0.7 = 1.4 or 0.5 + 1.1 = 1.6.
    ExpectYs(LineOf(*dimension).segmentVectors, {c.markY, c.ys[10] - c.markY});
    // The marked position is the boundary bar's index, 4, even where the mark itself stands in the
    // gap beside it.
    EXPECT_EQ(VectorOf(RunsOf(*dimension).markedPositions), (std::vector<Adesk::Int32>{0, 4, 10}));
  }
}

// Bar 4 is at 0.8, bar 5 at 1.1 and bar 10 at 1.6. The mark of boundary 4 goes into the wider gap
// after it, at 0.95, which already parts the two runs. A second mark for boundary 5 would divide
// the same gap again, so it is left out, and the segments are 0.95 and 1.6 - 0.95 = 0.65.
TEST_F(RowDimensionSegmentsTest, ABoundaryRightAfterAGapMarkIsSkipped) {
  // Runs 0..4 at 0.2 and 5..10 at 0.1 with one step of 0.3 between them.
  const std::vector<double> ys = Positions(Join(Join(Repeat(4, 0.2), {0.3}), Repeat(5, 0.1)));
  const auto dimension = RowDimension(rowCutAlongY(ys), 0, 10);
  dimension->buildSegments(ListOf({0, 4, 5, 10}), nullptr, /*reloading=*/false);
  EXPECT_EQ(MarksOf(*dimension), (std::vector<Mark>{{0, true, false}, {4, false, false}, {10, true, false}}));
  ExpectYs(LineOf(*dimension).segmentVectors, {0.95, 0.65});
  // The skipped boundary is missing from the marked positions as well, so these can be fewer than
  // the entries of the index list.
  EXPECT_EQ(VectorOf(RunsOf(*dimension).markedPositions), (std::vector<Adesk::Int32>{0, 4, 10}));
}

// The two row options together choose what becomes of the shifts. With both set, each shift is a
// segment with a mark of its own; with neither, the shifts lengthen the end segments: 0.05 + 1.5 +
// 0.07 = 1.62. A start shift of 1e-7 is too small to count, so it adds neither segment nor mark,
// while the end shift of 0.07 still does.
TEST_F(RowDimensionSegmentsTest, RowEndShiftsAsOwnSegmentsOrMerged) {
  const struct {
    const char* name;
    bool bothFlags;
    double startShift;
    std::vector<double> segments;
    std::vector<Mark> marks;
  } cases[] = {
      {"own segments", true, -0.05, {0.05, 1.5, 0.07}, {{-1, true, true}, {0, true, false}, {10, true, false}, {0, true, true}}},
      {"a start shift within the rounding tolerance", true, -1e-7, {1.5, 0.07}, {{0, true, false}, {10, true, false}, {0, true, true}}},
      {"merged into the end segments", false, -0.05, {1.62}, {{0, false, true}, {10, true, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dimension = RowDimension(rowCutAlongY(Positions(Repeat(10, 0.15))), 0, 10);
    // Both options get the same value here. The fixture's own setting, A without B, is the third
    // state, in which the shifts are not shown.
    StyleOf(*dimension).rowOptionA = c.bothFlags;
    StyleOf(*dimension).rowOptionB = c.bothFlags;
    CachesOf(*dimension).reachesRowEnd = true;  // the range reaches the row's last bar
    // The start shift points against the row, hence the negative y, but the expected segment for
    // it is positive: segments run in the row's direction.
    LineOf(*dimension).startShift = AcGeVector3d(0.0, c.startShift, 0.0);
    LineOf(*dimension).endShift = AcGeVector3d(0.0, 0.07, 0.0);
    dimension->buildSegments(ListOf({0, 10}), nullptr, /*reloading=*/false);
    ExpectYs(LineOf(*dimension).segmentVectors, c.segments);
    EXPECT_EQ(MarksOf(*dimension), c.marks);
  }
}

// Six bars give five segments, and six bar points and offsets. Although each bar is measured, the
// marked positions are still the two entries of the index list.
TEST_F(RowDimensionSegmentsTest, EveryBarIsASegmentWithoutMarkRecords) {
  const auto dimension = RowDimension(rowCutAlongY(Positions(Repeat(5, 0.15))), 0, 5);
  StyleOf(*dimension).everyBar = true;
  dimension->buildSegments(ListOf({0, 5}), nullptr, /*reloading=*/false);
  ExpectYs(LineOf(*dimension).segmentVectors, {0.15, 0.15, 0.15, 0.15, 0.15});
  EXPECT_TRUE(LineOf(*dimension).positionMarks.empty());
  EXPECT_EQ(LineOf(*dimension).barPoints.length(), 6);
  EXPECT_EQ(LineOf(*dimension).pointOffsets.length(), 6);
  EXPECT_EQ(VectorOf(RunsOf(*dimension).markedPositions), (std::vector<Adesk::Int32>{0, 5}));
}

// The two cases differ in when the build gives up. A list with one entry holds no interval and
// returns before the old lists are cleared; a missing system at the first boundary is found after
// that, so the lists end up empty.
TEST_F(RowDimensionSegmentsTest, ListsStayWithoutAnIntervalOrAFirstSystem) {
  const double none = std::nan("");
  const struct {
    const char* name;
    std::vector<double> ys;
    std::vector<Adesk::Int32> list;
    bool emptied;
  } cases[] = {
      {"a one-entry list leaves the lists", Positions(Repeat(4, 0.15)), {2}, false},
      {"no system at the first boundary: nothing built", {none, 0.15, 0.3, 0.45}, {0, 3}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dimension = RowDimension(rowCutAlongY(c.ys), 0, 3);
    // One old entry in each list makes the difference visible: a list that was empty from the
    // start could not show whether it had been kept or cleared.
    LineOf(*dimension).barPoints.append(AcGePoint3d(9, 9, 0));
    LineOf(*dimension).segmentVectors.append(AcGeVector3d(0, 9, 0));
    dimension->buildSegments(ListOf(c.list), nullptr, /*reloading=*/false);
    EXPECT_EQ(LineOf(*dimension).barPoints.isEmpty(), c.emptied);
    EXPECT_EQ(LineOf(*dimension).segmentVectors.isEmpty(), c.emptied);
  }
}

// With the middle cut gone, boundary 1 gets no mark, bar point or marked position, and a single
// segment joins 0 and 2. The lists must shrink together, since a mark without its bar point would
// shift the entries after it.
TEST_F(RowDimensionSegmentsTest, ASeparateCutThatDoesNotOpenIsPassedOver) {
  AcDbObjectIdArray cuts;
  for (int i = 0; i < 3; ++i) cuts.append(addBarCut(view_, addPlacedBar(definition_, formworkCut_)));
  {
    OpenedObject<AcDbEntity> erased(cuts[1], AcDb::kForWrite);
    ASSERT_TRUE(erased);
    // The cut is erased inside a block of its own, so it is closed again before buildSegments
    // tries to open it.
    ASSERT_EQ(erased->erase(), Acad::eOk);
  }
  auto dimension = std::make_unique<Dimension>();
  // These are separate cuts and not a row, so an index in the run list picks an entry of the id
  // array instead of a position within one cut.
  dimension->setRow(/*isRow=*/false, /*uniformBars=*/true, cuts, 0, 2);
  StyleOf(*dimension).everyBar = false;
  dimension->buildSegments(ListOf({0, 1, 2}), nullptr, /*reloading=*/false);
  EXPECT_EQ(MarksOf(*dimension), (std::vector<Mark>{{0, true, false}, {2, true, false}}));
  EXPECT_EQ(LineOf(*dimension).segmentVectors.length(), 1);
  EXPECT_EQ(LineOf(*dimension).barPoints.length(), 2);
  EXPECT_EQ(LineOf(*dimension).pointOffsets.length(), 2);
  EXPECT_EQ(VectorOf(RunsOf(*dimension).markedPositions), (std::vector<Adesk::Int32>{0, 2}));
}

TEST_F(RowDimensionSegmentsTest, BarExtentsTakeTheVariantOfThePosition) {
  const AcDbObjectId cut = rowCutAlongY(Positions(Repeat(3, 0.15)));
  // The definition gets two variants that differ in one vector, of length 0 and 500 along X, so
  // the width alone tells which variant was measured.
  withDefinition(definition_, [](MoRcBarDefinition& opened) {
    BarVariantList variants;
    for (const double end : {0.0, 500.0}) {
      auto variant = std::make_unique<BarVariant>(opened.vertices());
      variant->vectors[1] = AcGeVector3d(end, 0, 0);
      variants.push_back(std::move(variant));
    }
    opened.setVariable();
    opened.setVariants(&variants);
  });
  {
    OpenedObject<MoRcBarRowReference> row(row_, AcDb::kForWrite);
    ASSERT_TRUE(row);
    // Positions 0 to 3 alternate between variants 0 and 1. Position 2 therefore has to match
    // position 0 again, which a lookup that used the position itself as the variant number would
    // not give.
    row->setPositionList(ListOf({0, 1, 0, 1}));
  }
  const auto width = [](Dimension& dimension, Adesk::Int32 position) {
    AcGePoint3d low;
    AcGePoint3d high;
    EXPECT_EQ(dimension.barExtents(low, high, position), Acad::eOk);
    return high.x - low.x;
  };
  const auto dimension = RowDimension(cut, 0, 3);
  // RowDimension sets uniform bars, under which the position list is not looked at, so the flag
  // has to be cleared first.
  RunsOf(*dimension).uniformBars = false;
  const double plain = width(*dimension, 0);
  // Variant 0 has a width of its own although its changed vector is zero, so the comparisons below
  // do not rest on an empty box.
  EXPECT_GT(plain, 0.0);
  EXPECT_GT(width(*dimension, 1), plain);
  EXPECT_DOUBLE_EQ(width(*dimension, 2), plain);
  EXPECT_DOUBLE_EQ(width(*dimension, 7), plain);  // beyond the position list: variant 0
  RunsOf(*dimension).uniformBars = true;                  // uniform bars: variant 0 always
  EXPECT_DOUBLE_EQ(width(*dimension, 1), plain);
}

// The error comes out as an exception and not as a status. Whatever barExtents had opened by then
// must be closed while the exception passes through.
TEST_F(RowDimensionSegmentsTest, AnInconsistentVariableDefinitionThrowsAndLeavesNothingOpen) {
  const AcDbObjectId cut = rowCutAlongY(Positions(Repeat(3, 0.15)));
  // Marked variable without being one: its variant cannot be made.
  withDefinition(definition_, [](MoRcBarDefinition& opened) { opened.markVariable(); });
  const auto dimension = RowDimension(cut, 0, 3);
  AcGePoint3d low;
  AcGePoint3d high;
  EXPECT_THROW(dimension->barExtents(low, high, 0), MoRcException);
  // Nothing is left open (the fixture's TearDown checks it too): the definition opens for write.
  OpenedObject<MoRcBarDefinition> definition(definition_, AcDb::kForWrite);
  EXPECT_TRUE(definition);
}

// With no cut there is no bar to measure. The status says so, and the low corner keeps the value
// the caller gave it.
TEST_F(RowDimensionSegmentsTest, BarExtentsWithoutCutsAreNotApplicable) {
  Dimension dimension;
  AcGePoint3d low(1, 2, 3);
  AcGePoint3d high(4, 5, 6);
  EXPECT_EQ(dimension.barExtents(low, high, 0), Acad::eNotApplicable);
  EXPECT_TRUE(low.isEqualTo(AcGePoint3d(1, 2, 3)));
}

// An offset needs a direction with a length and finite numbers throughout. If any part fails, both
// are replaced together, by the row's direction and a distance of 0: a good direction does not
// save a NaN distance, nor does a good distance of 0.5 save a zero direction.
TEST_F(RowDimensionSegmentsTest, AnOffsetThatCannotBeUsedIsRepairedFromTheRowDirection) {
  const double nan = std::nan("");
  const double inf = HUGE_VAL;
  const struct {
    const char* name;
    AcGeVector3d direction;
    double distance;
    bool repaired;
  } cases[] = {
      {"a NaN distance", {0, 1, 0}, nan, true},
      {"an infinite distance", {0, 1, 0}, inf, true},
      {"a zero direction", {0, 0, 0}, 0.5, true},
      {"a NaN component", {nan, 1, 0}, 0.5, true},
      {"a usable offset stays", {0, 1, 0}, 0.5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dimension = RowDimension(rowCutAlongY(Positions(Repeat(3, 0.15))), 0, 3);
    // The direction is read before the offset is spoilt, and must not be zero itself, or a repair
    // from it would prove nothing.
    const AcGeVector3d rowDirection = dimension->rowDirection();
    EXPECT_FALSE(rowDirection.isZeroLength());
    LineOf(*dimension).offsetDirection = c.direction;
    LineOf(*dimension).offsetDistance = c.distance;
    AcArray<Adesk::Boolean> shown;
    AcGePoint3dArray starts;
    AcGeVector3dArray toEnds;
    AcGeVector3dArray toLines;
    AcGeCircArc3d arc;
    // The repair happens on the way, while the line geometry is computed, and stays in the
    // dimension's record. The outputs themselves are not looked at.
    dimension->computeLineGeometry(shown, starts, toEnds, toLines, arc, /*fullCircle=*/true);
    if (c.repaired) {
      EXPECT_TRUE(LineOf(*dimension).offsetDirection.isEqualTo(rowDirection));
      EXPECT_EQ(LineOf(*dimension).offsetDistance, 0.0);
    } else {
      EXPECT_TRUE(LineOf(*dimension).offsetDirection.isEqualTo(c.direction));
      // Compared in this branch alone: in the repaired cases the given distance may be NaN, which
      // never equals itself.
      EXPECT_EQ(LineOf(*dimension).offsetDistance, c.distance);
    }
  }
}

// Position 0 has no system, so the search goes on to position 1 instead of giving up. The diagonal
// has equal x and y parts, and its z is exactly 0 because the direction lies in the plane.
TEST_F(RowDimensionSegmentsTest, TheRowDirectionIsTheDiagonalOfTheFirstBarWithASystem) {
  const double none = std::nan("");
  const auto dimension = RowDimension(rowCutAlongY({none, 0.15, 0.3}), 0, 2);
  const AcGeVector3d direction = dimension->rowDirection();
  EXPECT_NEAR(direction.x, direction.y, 1e-9);
  EXPECT_GT(direction.x, 0.0);
  EXPECT_EQ(direction.z, 0.0);
  // Without cuts there is no bar to take it from.
  Dimension empty;
  // A zero vector is the answer when there is no bar, so a caller has to test for it before using
  // the result as a direction.
  EXPECT_TRUE(empty.rowDirection().isZeroLength());
}

// The list mixes two usable cuts with an erased one and with a view, which is an object of another
// class and so does not open as a cut. Neither may stop the loop, or the last cut would go without
// its link.
TEST_F(RowDimensionSegmentsTest, AttachesToEveryCutThatOpensPassingOverTheRest) {
  const AcDbObjectId first = addBarCut(view_, addPlacedBar(definition_, formworkCut_));
  const AcDbObjectId erased = addBarCut(view_, addPlacedBar(definition_, formworkCut_));
  const AcDbObjectId last = addBarCut(view_, addPlacedBar(definition_, formworkCut_));
  {
    OpenedObject<AcDbEntity> cut(erased, AcDb::kForWrite);
    ASSERT_TRUE(cut);
    ASSERT_EQ(cut->erase(), Acad::eOk);
  }
  AcDbObjectIdArray ids;
  for (const AcDbObjectId& id : {first, erased, view_, last}) ids.append(id);
  // Made with plain new because the database owns an object once it is appended. It has to be
  // there at all since the cuts refer to the dimension by its object id.
  auto* dimension = new MoShBarRowDimension();
  dimension->setRow(/*isRow=*/false, /*uniformBars=*/true, ids, 0, 3);
  const AcDbObjectId dimensionId = appendToModelSpace(dimension);
  {
    // The block closes the dimension before the cuts are read back below.
    OpenedObject<MoShBarRowDimension> opened(dimensionId, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->attachToCuts();
  }
  for (const AcDbObjectId& id : {first, last}) {
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
    ASSERT_TRUE(cut);
    // Stops the test on a missing list, which the next line would otherwise follow as a null
    // pointer.
    ASSERT_NE(cut->dimensionIds(), nullptr);
    EXPECT_TRUE(cut->dimensionIds()->contains(dimensionId));
  }
}

// ---- the marks and extension lines of lying bars ----

struct LyingCut {
  // Stored as flag 2 of the cut record.
  bool isBreak;
  // Stored as flag 4 of the cut record.
  bool added;
  double distance;  // from the bar point to the cut's first segment
};

// A dimension over separate cuts of lying bars whose cut records are given: bar i at (i, 0),
// its first segment `distance` below it, the extension direction +Y; b 0.5, e 0.2, g 0.1.
std::unique_ptr<Dimension> LyingDimension(const std::vector<LyingCut>& cuts) {
  auto dimension = std::make_unique<Dimension>();
  // The id array is empty, so the records filled in below are the one source of geometry. The last
  // index is the number of cuts minus one, as the range includes both ends.
  dimension->setRow(/*isRow=*/false, /*uniformBars=*/true, AcDbObjectIdArray(), 0,
                    static_cast<Adesk::Int32>(cuts.size()) - 1);
  CachesOf(*dimension).firstCutViewKind = 2;
  StyleOf(*dimension).allExtLinesShort = false;
  // These three lengths decide the extension lines: up to 0.5 below the mark point, 0.2 beyond it,
  // and a gap of 0.1 kept from the bar's segment.
  dimension->setExtLineLength(0.5);
  dimension->setExtLineExtension(0.2);
  dimension->setExtLineOffset(0.1);
  dimension->setSuppressFirstExtLine(false);
  dimension->setSuppressLastExtLine(false);
  CachesOf(*dimension).lyingPath.runDirection = AcGeVector3d::kXAxis;
  for (std::size_t i = 0; i < cuts.size(); ++i) {
    MoShBarRowDimension::RowCutInfo info;
    info.index = static_cast<Adesk::Int32>(i);
    info.flags[2] = cuts[i].isBreak;
    info.flags[4] = cuts[i].added;
    info.barPoint = AcGePoint3d(static_cast<double>(i), 0.0, 0.0);
    // The segment is level and reaches one unit to either side of the bar point, so the point
    // straight below the bar lies on it and its distance is exactly the one given.
    info.segmentStart = AcGePoint3d(static_cast<double>(i) - 1.0, -cuts[i].distance, 0.0);
    info.segmentEnd = AcGePoint3d(static_cast<double>(i) + 1.0, -cuts[i].distance, 0.0);
    info.direction = AcGeVector3d::kYAxis;
    CachesOf(*dimension).lyingPath.cuts.push_back(info);
  }
  return dimension;
}

// The output arrays are thrown away: for lying bars the tests read what the call leaves in the
// dimension's own caches, lyingMarks and lyingLines.
void LineGeometryOf(Dimension& dimension) {
  AcArray<Adesk::Boolean> shown;
  AcGePoint3dArray starts;
  AcGeVector3dArray toEnds;
  AcGeVector3dArray toLines;
  AcGeCircArc3d arc;
  dimension.computeLineGeometry(shown, starts, toEnds, toLines, arc, /*fullCircle=*/true);
}

// The row style decides which cuts get a mark record, and a record's place decides its two codes.
// The first has {0, 2} and the last {2, 0}; between them a break has {2, 2} and any other position
// {1, 1}. So the break at 3 has {2, 2} under each style that takes it, while the added position at
// 2 has {1, 1}.
TEST_F(RowDimensionSegmentsTest, LyingBarMarksAreTakenByRowStyle) {
  // Breaks at 0, 3 and 4, an added position at 2.
  const std::vector<LyingCut> cuts = {
      {true, false, 1.0}, {false, false, 1.0}, {false, true, 1.0}, {true, false, 1.0}, {true, false, 1.0}};
  using Codes = std::pair<Adesk::Int32, Adesk::Int32>;
  const struct {
    const char* name;
    Adesk::Int32 style;
    bool everyBar;
    std::vector<double> marked;  // x of each record's mark point
    std::vector<Codes> codes;
  } cases[] = {
      {"style 0: the breaks", 0, false, {0, 3, 4}, {{0, 2}, {2, 2}, {2, 0}}},
      {"style 3 with every bar: all", 3, true, {0, 1, 2, 3, 4}, {{0, 2}, {1, 1}, {1, 1}, {2, 2}, {2, 0}}},
      {"style 6: the breaks", 6, false, {0, 3, 4}, {{0, 2}, {2, 2}, {2, 0}}},
      {"style 7 with every bar: breaks and added", 7, true, {0, 2, 3, 4}, {{0, 2}, {1, 1}, {2, 2}, {2, 0}}},
      {"style 9: breaks and added", 9, false, {0, 2, 3, 4}, {{0, 2}, {1, 1}, {2, 2}, {2, 0}}},
      {"style 12: none", 12, false, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dimension = LyingDimension(cuts);
    StyleOf(*dimension).rowStyle = c.style;
    StyleOf(*dimension).everyBar = c.everyBar;
    LineGeometryOf(*dimension);
    std::vector<double> marked;
    std::vector<Codes> codes;
    for (const auto& record : CachesOf(*dimension).lyingMarks) {
      marked.push_back(record.markPoint.x);
      codes.emplace_back(record.markCodeA, record.markCodeB);
    }
    // Exact comparison is fine here: the x values are small whole numbers, which a double holds
    // exactly.
    EXPECT_EQ(marked, c.marked);
    EXPECT_EQ(codes, c.codes);
    // The pieces of the line join the breaks and added positions, records taken or not.
    ASSERT_EQ(CachesOf(*dimension).lyingLines.size(), 3u);
    EXPECT_EQ(CachesOf(*dimension).lyingLines[0].points[0].x, 0.0);
    EXPECT_EQ(CachesOf(*dimension).lyingLines[0].points[2].x, 2.0);
    EXPECT_EQ(CachesOf(*dimension).lyingLines[2].points[2].x, 4.0);
  }
}

// Only the break at position 1 is taken. A lone mark is first and last at once and gets the codes
// of a last one, {2, 0}, and with no second break or added position there is nothing for a line to
// join.
TEST_F(RowDimensionSegmentsTest, ASingleTakenLyingBarMarkEndsTheLine) {
  const auto dimension = LyingDimension({{false, false, 1.0}, {true, false, 1.0}, {false, false, 1.0}});
  StyleOf(*dimension).rowStyle = 6;
  StyleOf(*dimension).everyBar = false;
  LineGeometryOf(*dimension);
  ASSERT_EQ(CachesOf(*dimension).lyingMarks.size(), 1u);
  EXPECT_EQ(CachesOf(*dimension).lyingMarks[0].markCodeA, 2);
  EXPECT_EQ(CachesOf(*dimension).lyingMarks[0].markCodeB, 0);
  EXPECT_TRUE(CachesOf(*dimension).lyingLines.empty());
}

// The length below the mark point is the distance less the gap of 0.1, at most 0.5. For 1.0 that
// is 0.9, capped at 0.5; for 0.4 it is 0.3. At 0.1 nothing is left, so the line is not shown,
// though its record still holds the full 0.5. With allExtLinesShort set the same distance gives a
// shown line of 0.5.
TEST_F(RowDimensionSegmentsTest, LyingBarExtensionLinesByTheirDistanceFromTheBar) {
  const struct {
    const char* name;
    double distance;
    bool concrete;
    bool shown;
    double length;  // below the mark point
  } cases[] = {
      {"far: capped at the length below the line", 1.0, false, true, 0.5},
      {"near: from the gap off the segment", 0.4, false, true, 0.3},
      {"within the gap: none", 0.1, false, false, 0.5},
      {"the concrete option shows it at full length", 0.1, true, true, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dimension = LyingDimension({{true, false, c.distance}, {true, false, c.distance}});
    StyleOf(*dimension).rowStyle = 0;
    StyleOf(*dimension).allExtLinesShort = c.concrete;
    LineGeometryOf(*dimension);
    ASSERT_EQ(CachesOf(*dimension).lyingMarks.size(), 2u);
    const auto& record = CachesOf(*dimension).lyingMarks[0];
    EXPECT_EQ(record.hasExtLine, c.shown);
    // The start lies below the mark point, which is at y = 0, so the length appears with a minus
    // sign.
    EXPECT_NEAR(record.extLineStart.y, -c.length, 1e-9);
    // The vector goes from the start up past the mark point by the extension of 0.2: 0.5 + 0.2 =
    // 0.7 for the far bar and 0.3 + 0.2 = 0.5 for the near one.
    EXPECT_NEAR(record.extLineVector.y, c.length + 0.2, 1e-9);
  }
  // Suppressed first and last lines.
  const auto dimension = LyingDimension({{true, false, 1.0}, {true, false, 1.0}, {true, false, 1.0}});
  dimension->setSuppressFirstExtLine(true);
  dimension->setSuppressLastExtLine(true);
  LineGeometryOf(*dimension);
  ASSERT_EQ(CachesOf(*dimension).lyingMarks.size(), 3u);
  EXPECT_FALSE(CachesOf(*dimension).lyingMarks[0].hasExtLine);
  EXPECT_TRUE(CachesOf(*dimension).lyingMarks[1].hasExtLine);
  EXPECT_FALSE(CachesOf(*dimension).lyingMarks[2].hasExtLine);
}

// ---- the runs it collects ----

class RowDimensionRunsTest : public RowDimensionSegmentsTest {
 protected:
  // A dimension over positions first..last whose bar points are given (along X, equal spacing
  // unless `steps` says otherwise); no cuts, so nothing is computed afresh.
  static std::unique_ptr<Dimension> Measured(Adesk::Int32 first, const std::vector<double>& steps) {
    auto dimension = std::make_unique<Dimension>();
    // The last position is the first plus the number of steps, which matches the points added
    // below: n steps give n + 1 points, and position p has the point at index p - first.
    dimension->setRow(/*isRow=*/true, /*uniformBars=*/true, AcDbObjectIdArray(), first,
                      first + static_cast<Adesk::Int32>(steps.size()));
    double x = 0.0;
    CachesOf(*dimension).positionPoints.append(AcGePoint3d(x, 0, 0));
    // The step is added to x inside the call, so the points accumulate: steps of 0.2 and 0.1 give
    // x = 0, 0.2 and 0.3.
    for (const double step : steps) CachesOf(*dimension).positionPoints.append(AcGePoint3d(x += step, 0, 0));
    // The axis has to follow the points, which here lie along X and not along Y as in the row cuts
    // above.
    LineOf(*dimension).barAxis = AcGeVector3d::kXAxis;
    StyleOf(*dimension).everyBar = false;
    StyleOf(*dimension).rowStyle = 0;
    StyleOf(*dimension).textMode = 1;
    return dimension;
  }
};

// The range starts at 2, so the cases tell positions from list indices. An added position is
// sorted in, but 11 lies beyond the end, 10, and is dropped. Flags are indexed by the position
// itself: 2, 4, 8 and 10 are set, and boundary 6 stays although its flag is 0. Style 5 takes each
// position of the range, whatever its flags.
TEST_F(RowDimensionRunsTest, CollectsTheBoundariesWithAddedAndShownPositions) {
  const struct {
    const char* name;
    bool everyBar;
    Adesk::Int32 style;
    std::vector<Adesk::Int32> flags;
    std::vector<Adesk::Int32> added;
    bool addAdded;
    bool addShown;
    std::vector<Adesk::Int32> list;
  } cases[] = {
      {"the boundaries alone", false, 0, {}, {7}, false, false, {2, 6, 10}},
      {"added positions", false, 0, {}, {7, 11, 4}, true, false, {2, 4, 6, 7, 10}},
      {"shown positions need every bar", false, 0, {}, {}, false, true, {2, 6, 10}},
      {"shown positions by flag", true, 0, {1, 1, 1, 0, 1, 0, 0, 0, 1, 0, 1}, {}, false, true, {2, 4, 6, 8, 10}},
      {"style 5 shows every position", true, 5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, false, true,
       {2, 3, 4, 5, 6, 7, 8, 9, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Positions 2..10: spacing 0.2 up to position 6, then 0.1.
    const auto dimension = Measured(2, Join(Repeat(4, 0.2), Repeat(4, 0.1)));
    StyleOf(*dimension).everyBar = c.everyBar;
    StyleOf(*dimension).rowStyle = c.style;
    RunsOf(*dimension).positionFlags = ListOf(c.flags);
    RunsOf(*dimension).addedPositions = ListOf(c.added);
    AcArray<Adesk::Int32> list;
    AcGeDoubleArray spacings;
    ASSERT_TRUE(dimension->collectRuns(list, &spacings, c.addAdded, c.addShown));
    EXPECT_EQ(VectorOf(list), c.list);
    // Nine positions have eight spacings between them, and the number does not depend on which
    // positions were added to the list.
    EXPECT_EQ(spacings.length(), 8);
  }
}

TEST_F(RowDimensionRunsTest, PositionIndicesOfASingleRunSpanTheRange) {
  const auto dimension = Measured(2, Join(Repeat(4, 0.2), Repeat(4, 0.1)));
  AcArray<Adesk::Int32> list;
  dimension->positionIndices(list, /*singleRun=*/true);
  EXPECT_EQ(VectorOf(list), (std::vector<Adesk::Int32>{2, 10}));
  // The same list is passed again on purpose: the call replaces its contents, so the 2 and 10 of
  // the first call do not stay in front.
  dimension->positionIndices(list, /*singleRun=*/false);
  EXPECT_EQ(VectorOf(list), (std::vector<Adesk::Int32>{2, 6, 10}));
}

// Modes 2 and 3 ask for a single description even with two runs, except that mode 3 with every bar
// in style 6 or 7 does not. Styles 2, 4 and 5 ask for one whatever the mode. Otherwise the runs
// decide: one run is enough, and so are several if just one of them has more than a single
// spacing.
TEST_F(RowDimensionRunsTest, NeedsASingleDescriptionByModeStyleAndRuns) {
  const std::vector<double> twoRuns = Join(Repeat(4, 0.2), Repeat(4, 0.1));
  const std::vector<double> oneRun = Repeat(8, 0.2);
  // Only 1..4 repeats a spacing; the pieces 0..1 and 4..5 are one step each and do not count as
  // runs of their own.
  const std::vector<double> runBetweenSingles = {0.3, 0.2, 0.2, 0.2, 0.1};  // [0, 1, 4, 5]
  const struct {
    const char* name;
    Adesk::Int32 mode;
    bool everyBar;
    Adesk::Int32 style;
    // Refers to one of the three lists above, so these have to stay alive as long as the table.
    const std::vector<double>& steps;
    bool single;
  } cases[] = {
      {"mode 1 with two runs", 1, false, 0, twoRuns, false},
      {"mode 2", 2, false, 0, twoRuns, true},
      {"mode 3", 3, false, 0, twoRuns, true},
      {"mode 3, every bar in style 6", 3, true, 6, twoRuns, false},
      {"mode 3, every bar in style 7", 3, true, 7, twoRuns, false},
      {"mode 3, every bar in style 1", 3, true, 1, twoRuns, true},
      {"style 2", 1, false, 2, twoRuns, true},
      {"style 4", 0, false, 4, twoRuns, true},
      {"style 5", 1, true, 5, twoRuns, true},
      {"one run", 1, false, 0, oneRun, true},
      {"one run between single spacings", 1, false, 0, runBetweenSingles, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dimension = Measured(0, c.steps);
    StyleOf(*dimension).textMode = c.mode;
    StyleOf(*dimension).everyBar = c.everyBar;
    StyleOf(*dimension).rowStyle = c.style;
    EXPECT_EQ(dimension->needsSingleDescription(), c.single);
  }
}

// A new iterator already stands on the first run, 2..6, so the bounds are read before next() is
// called. With two runs next() succeeds once, moving to the second, and then returns false.
TEST_F(RowDimensionRunsTest, TheIteratorWalksTheDimensionsRuns) {
  const auto dimension = Measured(2, Join(Repeat(4, 0.2), Repeat(4, 0.1)));
  IndexRunIterator runs(*dimension, /*singleRun=*/false);
  Adesk::Int32 start = 0;
  Adesk::Int32 end = 0;
  runs.runBounds(start, end, /*adjust=*/true);  // no cut to read adjustments from: none
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 6);
  ASSERT_TRUE(runs.next());
  EXPECT_FALSE(runs.next());
  // Taken as a single run, the whole range 2..10 is one step, so the iterator is on its last run
  // from the start.
  IndexRunIterator single(*dimension, /*singleRun=*/true);
  single.runBounds(start, end, /*adjust=*/false);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 10);
  EXPECT_TRUE(single.isLast());
}

}  // namespace row_dimension_segments_test
