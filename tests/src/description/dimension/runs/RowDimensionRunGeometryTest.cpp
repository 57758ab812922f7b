// Where a bar-row dimension anchors the description of a run, by row style: the placement
// code, the anchor, the offset and the run vector; and the two points of the dimension line
// between which a run lies.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "description/dimension/drawing/ExtensionLines.h"
#include "src/description/dimension/RowCutTestSupport.h"

namespace row_dimension_run_geometry_test {

using row_cut_testing::Dimension;
using row_cut_testing::Steps;

// An absolute tolerance: the coordinates here stay below 2000, where a double still resolves far
// finer than 1e-9.
constexpr double kTolerance = 1e-9;

void ExpectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}
void ExpectVector(const AcGeVector3d& actual, const AcGeVector3d& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// The outputs of one runGeometry call, preset to values that no successful case expects. A code
// still at -1 or an anchor still at (-1, -1, -1) shows that the call left it alone, and special
// starts true so that expecting false proves it was written.
struct Geometry {
  Adesk::Int32 code = -1;
  AcGePoint3d anchor{-1.0, -1.0, -1.0};
  AcGeVector3d offset;
  AcGeVector3d run;
  bool special = true;
};

class RowDimensionRunGeometryTest : public row_cut_testing::RowCutTest {
 protected:
  // Positions 0..10, 150 apart along X; the first bar point 5 below the first bar.
  std::unique_ptr<Dimension> evenRow() {
    // One start and ten steps of 150 make eleven positions, x = 0 to 1500, so position i lies at
    // 150 * i.
    xs_ = Steps({0.0}, 10, 150.0);
    cut_ = rowCutAlongX(xs_);
    auto dimension = RowDimension({cut_}, xs_, 0, 10);
    // The y of -5 is there to be seen in the results: with the offset of 100 along +Y the anchors
    // come out at y = 95, which neither the bar point nor the offset gives alone.
    LineOf(*dimension).barPoints.append(AcGePoint3d(0.0, -5.0, 0.0));
    return dimension;
  }
  // Each call starts from a fresh Geometry, so an output kept by one call can't be mistaken for a
  // value left over from an earlier one.
  static Geometry Of(Dimension& dimension, int first, int last, bool isFirst, bool isLast) {
    Geometry g;
    dimension.runGeometry(g.code, g.anchor, g.offset, g.run, first, last, isFirst, isLast, g.special);
    return g;
  }

  std::vector<double> xs_;
  AcDbObjectId cut_;
};

// Positions 3 and 7 lie at 450 and 1050, so the run is 600 long with its middle at 750. Style 8
// anchors at 450 + 600 * 0.65 = 840. Style 2 ignores the run and takes the whole range, 0 to 1500.
// Style 5 depends on the run's place: the first run anchors at its start, the others at their far
// end, and the last one also turns its vector round to -600.
TEST_F(RowDimensionRunGeometryTest, CodeAndAnchorByRowStyle) {
  // The run 3..7 (450 to 1050) of positions 0..10; B0 = (0, -5), offset 100 along +Y.
  const struct {
    const char* name;
    Adesk::Int32 style;
    bool isFirst, isLast;
    Adesk::Int32 code;
    double anchorX;
    double runX;
  } cases[] = {
      {"style 0: the middle of the run", 0, false, false, 0, 750.0, 600.0},
      {"style 1 likewise", 1, false, false, 0, 750.0, 600.0},
      {"style 2: the whole range from its start", 2, false, false, 6, 0.0, 1500.0},
      {"style 3: the middle", 3, false, false, 2, 750.0, 600.0},
      {"style 4: the run's start", 4, false, false, 3, 450.0, 600.0},
      {"style 5, first run: its start", 5, true, false, 5, 450.0, 600.0},
      {"style 5, last run: its far end reversed", 5, false, true, 5, 1050.0, -600.0},
      {"style 5, inner run: its far end", 5, false, false, 5, 1050.0, 600.0},
      {"style 6: the run's start", 6, false, false, 4, 450.0, 600.0},
      {"style 7 likewise", 7, false, false, 4, 450.0, 600.0},
      {"style 8: 0.65 along the run", 8, false, false, 0, 450.0 + 600.0 * 1.95 / 3.0, 600.0},
      {"style 11: the middle", 11, false, false, 0, 750.0, 600.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The dimension is built anew for each case, so no state computed under one style carries over
    // to the next.
    const auto dimension = evenRow();
    StyleOf(*dimension).rowStyle = c.style;
    const Geometry g = Of(*dimension, 3, 7, c.isFirst, c.isLast);
    EXPECT_EQ(g.code, c.code);
    // The anchor's y is the bar point's -5 plus the offset of 100; only its x depends on the
    // style.
    ExpectPoint(g.anchor, AcGePoint3d(c.anchorX, 95.0, 0.0));
    ExpectVector(g.offset, AcGeVector3d(0.0, 100.0, 0.0));
    ExpectVector(g.run, AcGeVector3d(c.runX, 0.0, 0.0));
    EXPECT_FALSE(g.special);
  }
}

// The curved flag goes before the row style: style 6 alone would give code 4 at the run's start,
// 450, but here the code is 1 and the anchor is the run's middle, 750. A style with no placement
// of its own writes neither code nor anchor, so both keep their presets.
TEST_F(RowDimensionRunGeometryTest, AnArcLayoutGivesOneAndAnUnknownStyleNoCode) {
  const auto arc = evenRow();
  StyleOf(*arc).rowStyle = 6;
  RunsOf(*arc).curved = true;
  const Geometry g = Of(*arc, 3, 7, false, false);
  EXPECT_EQ(g.code, 1);
  ExpectPoint(g.anchor, AcGePoint3d(750.0, 95.0, 0.0));

  const auto unknown = evenRow();
  StyleOf(*unknown).rowStyle = 12;
  const Geometry none = Of(*unknown, 3, 7, false, false);
  EXPECT_EQ(none.code, -1);
  ExpectPoint(none.anchor, AcGePoint3d(-1.0, -1.0, -1.0));
}

TEST_F(RowDimensionRunGeometryTest, StartShiftMovesTheRunsStart) {
  // Shifts shown (both row-drawing options): the first run's start moves by the start shift.
  const auto dimension = evenRow();
  // Style 2 anchors on the start of the whole range, x = 0, so the start shift shows up directly
  // in the anchor: 0 - 40 = -40.
  StyleOf(*dimension).rowStyle = 2;
  StyleOf(*dimension).rowOptionB = true;
  LineOf(*dimension).startShift = AcGeVector3d(-40.0, 0.0, 0.0);
  Geometry g = Of(*dimension, 3, 7, false, false);
  EXPECT_EQ(g.code, 6);
  ExpectPoint(g.anchor, AcGePoint3d(-40.0, 95.0, 0.0));
  // With every bar dimensioned the line's start moves too: the anchor stays.
  StyleOf(*dimension).everyBar = true;
  g = Of(*dimension, 3, 7, false, false);
  ExpectPoint(g.anchor, AcGePoint3d(0.0, 95.0, 0.0));
}

TEST_F(RowDimensionRunGeometryTest, StyleEightWithAFixedTextAngleAnchorsOnTheShownBar) {
  const auto dimension = evenRow();
  StyleOf(*dimension).rowStyle = 8;
  StyleOf(*dimension).textFollowsLine = false;
  // One flag per position 0..10, with 0, 5 and 10 shown. Of these only 5 falls within the run
  // 3..7.
  SetCutFlags(cut_, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  AcGePoint3d low;
  AcGePoint3d high;
  // The extents are those of the bar in its own coordinates; the test moves them to the bar's
  // position itself before it compares.
  ASSERT_EQ(dimension->barExtents(low, high, 0), Acad::eOk);
  const Geometry g = Of(*dimension, 3, 7, false, false);
  EXPECT_EQ(g.code, 0);
  EXPECT_TRUE(g.special);
  // The first shown bar of the run is at position 5 (x = 750).
  const AcGePoint3d lowThere(low.x + 750.0, low.y, 0.0);
  const AcGePoint3d highThere(high.x + 750.0, high.y, 0.0);
  // The anchor lies 0.65 of the way along the diagonal from the low to the high corner of the
  // shown bar, not along the run.
  ExpectPoint(g.anchor, lowThere + (highThere - lowThere) * 0.65);
  // No shown bar in the run: the anchor along the run stays.
  SetCutFlags(cut_, {1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1});
  const Geometry none = Of(*dimension, 3, 7, false, false);
  EXPECT_FALSE(none.special);
  ExpectPoint(none.anchor, AcGePoint3d(450.0 + 600.0 * 1.95 / 3.0, 95.0, 0.0));
}

TEST_F(RowDimensionRunGeometryTest, AMissingSystemOrAnIndexOutsideTheRowLeavesTheOutputs) {
  xs_ = Steps({0.0}, 10, 150.0);
  // NaN stands for a position without a bar. Position 7 is the run's end, so the run has no second
  // point to measure to.
  xs_[7] = std::numeric_limits<double>::quiet_NaN();
  cut_ = rowCutAlongX(xs_);
  const auto dimension = RowDimension({cut_}, xs_, 0, 10);
  LineOf(*dimension).barPoints.append(AcGePoint3d::kOrigin);
  Geometry g = Of(*dimension, 3, 7, false, false);
  EXPECT_EQ(g.code, -1);
  ExpectPoint(g.anchor, AcGePoint3d(-1.0, -1.0, -1.0));
  // Position 40 is past the last one, 10. Since Of presets a new Geometry, the -1 here is this
  // call's own result and not the previous one's.
  g = Of(*dimension, 3, 40, false, false);
  EXPECT_EQ(g.code, -1);
}

// The run 1..2 goes from x = 100 to 200. Unlike the bars of a row cut, style 0 takes the first
// record here and not the middle. The last run in style 5 reaches on to the record after it, so it
// anchors at 300 and runs back 200 to x = 100, while style 4 stays within 100 to 200 even when the
// run is both first and last.
TEST_F(RowDimensionRunGeometryTest, LyingBarsAnchorOnTheirCutRecords) {
  // Four lying cuts: records of positions 0..3 at x = 0, 100, 200, 300, their direction +Y.
  const struct {
    const char* name;
    Adesk::Int32 style;
    bool isFirst, isLast;
    Adesk::Int32 code;
    double anchorX;
    double runX;
  } cases[] = {
      {"style 0: the run's first record", 0, false, false, 0, 100.0, 100.0},
      {"style 3: the middle", 3, false, false, 2, 150.0, 100.0},
      {"style 5, last run: its end reversed", 5, false, true, 5, 300.0, -200.0},
      {"style 4 keeps the run's own records", 4, true, true, 3, 100.0, 100.0},
      {"style 2: the whole range", 2, false, false, 6, 0.0, 300.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Dimension dimension;
    // No cut ids are given, so the geometry can come only from the records put into the lying path
    // below.
    dimension.setRow(/*isRow=*/false, true, AcDbObjectIdArray(), 0, 3);
    CachesOf(dimension).firstCutViewKind = 2;
    StyleOf(dimension).rowStyle = c.style;
    StyleOf(dimension).extLineBelow = 7.0;
    LineOf(dimension).barPoints.append(AcGePoint3d::kOrigin);
    for (int i = 0; i < 4; ++i) {
      MoShBarRowDimension::RowCutInfo record;
      record.index = i;
      record.barPoint = AcGePoint3d(100.0 * i, 0.0, 0.0);
      record.direction = AcGeVector3d::kYAxis;
      CachesOf(dimension).lyingPath.cuts.push_back(record);
    }
    const Geometry g = Of(dimension, 1, 2, c.isFirst, c.isLast);
    EXPECT_EQ(g.code, c.code);
    ExpectPoint(g.anchor, AcGePoint3d(c.anchorX, 0.0, 0.0));
    // The offset is the records' direction, +Y, times extLineBelow, 7. It is handed out
    // separately: the anchor stays at y = 0.
    ExpectVector(g.offset, AcGeVector3d(0.0, 7.0, 0.0));
    ExpectVector(g.run, AcGeVector3d(c.runX, 0.0, 0.0));
  }
}

TEST_F(RowDimensionRunGeometryTest, RunEndPointsOnTheDimensionLine) {
  // Two runs [0, 4, 10]: 150 apart, then 200; a bar point and an extension line per boundary.
  xs_ = Steps(Steps({0.0}, 4, 150.0), 6, 200.0);
  cut_ = rowCutAlongX(xs_);
  const auto dimension = RowDimension({cut_}, xs_, 0, 10);
  for (const double x : {0.0, 600.0, 1800.0}) {
    LineOf(*dimension).barPoints.append(AcGePoint3d(x, 0.0, 0.0));
    LineOf(*dimension).pointOffsets.append(AcGeVector3d(0.0, 1.0, 0.0));
  }
  // The two segments join the three bar points, 600 and 1200 long; together they give the 1800 of
  // the whole line.
  LineOf(*dimension).segmentVectors.append(AcGeVector3d(600.0, 0.0, 0.0));
  LineOf(*dimension).segmentVectors.append(AcGeVector3d(1200.0, 0.0, 0.0));
  ExtLineGeometry line;
  dimension->computeLineGeometry(line, /*fullCircle=*/true);
  // The check comes before point() is used, since that indexes starts and toLines up to 2.
  ASSERT_EQ(line.starts.length(), 3);
  // The point where extension line j meets the dimension line: its start plus the vector from
  // there to the line.
  const auto point = [&](int j) { return line.starts[j] + line.toLines[j]; };
  const struct {
    const char* name;
    int first, last;
    AcGePoint3d start, end;
  } cases[] = {
      {"the first run", 0, 4, point(0), point(1)},
      {"the second run", 4, 10, point(1), point(2)},
      {"inside the second run", 6, 8, point(1), point(2)},
      {"first not before last: the whole line", 5, 5, point(0), point(0) + AcGeVector3d(1800.0, 0.0, 0.0)},
      {"beyond the range: the whole line", 0, 11, point(0), point(0) + AcGeVector3d(1800.0, 0.0, 0.0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AcGePoint3d start(-1.0, -1.0, 0.0);
    AcGePoint3d end(-1.0, -1.0, 0.0);
    // The call succeeds in the fallback cases too: the whole line is a valid answer, not a
    // failure. A run inside a segment, such as 6..8, gets the ends of the segment that holds it,
    // 4..10.
    EXPECT_TRUE(dimension->runEndPoints(start, end, c.first, c.last));
    ExpectPoint(start, c.start);
    ExpectPoint(end, c.end);
    // The descriptions ask the same through the links.
    const BarRowDimensionLinks& links = *dimension;
    AcGePoint3d linkStart;
    AcGePoint3d linkEnd;
    EXPECT_EQ(links.runEndPoints(linkStart, linkEnd, c.first, c.last), Acad::eOk);
    ExpectPoint(linkStart, c.start);
    ExpectPoint(linkEnd, c.end);
  }
}

}  // namespace row_dimension_run_geometry_test
