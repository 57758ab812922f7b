// Where a bar-row dimension's extension lines lie: shown or not by the bar's distance from the
// dimension line, short lines before the line for far bars, lines from the bar for near ones,
// the concrete option, the alignment of uneven bars, the row-end shift entries, and the arc
// layout's choice among the meetings of an extension direction with the dimension arc.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "description/dimension/drawing/ExtensionLines.h"

namespace extension_lines_test {

constexpr double kBelow = 0.5;
constexpr double kBeyond = 0.2;
constexpr double kGap = 0.1;

// Bars along X with the dimension line offset along +Y (b 0.5, e 0.2, g 0.1).
struct Row {
  AcGePoint3dArray points;
  AcGeVector3dArray offsets;
  ExtLineInputs inputs;

  Row(const std::vector<AcGePoint3d>& bars, double distance, const AcGeVector3d& extent = AcGeVector3d::kIdentity) {
    for (const AcGePoint3d& bar : bars) {
      points.append(bar);
      offsets.append(extent);
    }
    inputs.barPoints = &points;
    inputs.pointOffsets = &offsets;
    inputs.offsetDirection = AcGeVector3d::kYAxis;
    inputs.offsetDistance = distance;
    inputs.barAxis = AcGeVector3d::kXAxis;
    inputs.below = kBelow;
    inputs.beyond = kBeyond;
    inputs.gap = kGap;
    inputs.uniformBars = true;
    inputs.roundingTolerance = 0.005;
  }
  ExtLineGeometry straight() const {
    ExtLineGeometry out;
    StraightExtensionLines(inputs, out);
    return out;
  }
};

void ExpectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

TEST(ExtensionLinesTest, ShownAndPlacedByTheBarsDistanceFromTheLine) {
  const AcGeVector3d up(0.0, 0.3, 0.0);  // the bar's extent towards the line
  const struct {
    const char* name;
    double distance;
    AcGeVector3d extent;
    bool shown;
    double startY;
    double dimensionY;  // start + toLine
    double farY;        // start + toEnd
  } cases[] = {
      {"inside the gap: no line, the point moved across by the offset", 0.05, {}, false, 0.0, 0.05, 0.05},
      {"at the gap", kGap, {}, false, 0.0, kGap, kGap},
      {"near: from the gap off the bar to beyond the line", 0.5, {}, true, kGap, 0.5, 0.7},
      {"far: a short line before the line", 2.0, {}, true, 1.5, 2.0, 2.2},
      {"exactly b + e + g away is far", 0.8, {}, true, 0.3, 0.8, 1.0},
      {"near, from the far side of the bar's extent", 0.45, up, true, 0.4, 0.45, 0.65},
      {"the extent's end inside the gap: no line", 0.38, up, false, 0.0, 0.38, 0.38},
      {"far, measured from the extent's end", 1.2, up, true, 0.7, 1.2, 1.4},
      {"an extent pointing away is not used", 0.5, -up, true, kGap, 0.5, 0.7},
      {"a line below the bars", -2.0, {}, true, -1.5, -2.0, -2.2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Row row({{0, 0, 0}, {1, 0, 0}}, c.distance, c.extent);
    const ExtLineGeometry out = row.straight();
    ASSERT_EQ(out.shown.length(), 2);
    ASSERT_EQ(out.starts.length(), 2);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(out.shown[i] != 0, c.shown);
      ExpectPoint(out.starts[i], AcGePoint3d(i, c.startY, 0.0));
      ExpectPoint(out.starts[i] + out.toLines[i], AcGePoint3d(i, c.dimensionY, 0.0));
      ExpectPoint(out.starts[i] + out.toEnds[i], AcGePoint3d(i, c.farY, 0.0));
      // A shown line is never shorter than the part beyond the dimension line.
      if (c.shown) {
        EXPECT_GE(out.toEnds[i].length(), kBeyond - 1e-12);
      }
    }
  }
}

TEST(ExtensionLinesTest, ForcedLinesAreShortAndPointAsTheFirst) {
  const struct {
    const char* name;
    Adesk::Int32 style;
    bool everyBar;
    bool concrete;
  } cases[] = {
      {"the concrete option", 0, false, true},
      {"style 1 with every bar", 1, true, false},
      {"style 5 with every bar", 5, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The second bar lies beyond the line, the third within the gap below it.
    Row row({{0, 0, 0}, {1, 3, 0}, {2, 0.95, 0}}, 1.0);
    row.inputs.rowStyle = c.style;
    row.inputs.everyBar = c.everyBar;
    row.inputs.concreteOption = c.concrete;
    const ExtLineGeometry out = row.straight();
    ASSERT_EQ(out.shown.length(), 3);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(out.shown[i]);
      EXPECT_NEAR(out.toEnds[i].length(), kBelow + kBeyond, 1e-9);
      EXPECT_TRUE(out.toEnds[i].isCodirectionalTo(AcGeVector3d::kYAxis));
      // Every dimension point lies on the dimension line (y = 1).
      EXPECT_NEAR((out.starts[i] + out.toLines[i]).y, 1.0, 1e-9);
    }
  }
  // Without a forcing rule the bar beyond the line points back at it.
  Row row({{0, 0, 0}, {1, 3, 0}}, 1.0);
  const ExtLineGeometry out = row.straight();
  EXPECT_TRUE(out.toEnds[1].isCodirectionalTo(-AcGeVector3d::kYAxis));
}

TEST(ExtensionLinesTest, UnevenBarsAreAlignedWhenTheyAreNotUniform) {
  const struct {
    const char* name;
    std::vector<AcGePoint3d> bars;
    AcGeVector3d direction;
    double distance;
  } cases[] = {
      {"bars at different heights, offset across", {{0, 0, 0}, {1, 0.3, 0}, {2, -0.2, 0}}, {0, 1, 0}, 2.0},
      {"offset slanting to the row", {{0, 0, 0}, {1, 0.3, 0}, {2, -0.2, 0}}, AcGeVector3d(1, 2, 0).normal(), 2.0},
      {"near bars, slanting", {{0, 0, 0}, {1, 0.2, 0}, {2, 0.1, 0}}, AcGeVector3d(-1, 3, 0).normal(), 0.6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Row row(c.bars, c.distance);
    row.inputs.offsetDirection = c.direction;
    row.inputs.uniformBars = false;
    const ExtLineGeometry out = row.straight();
    ASSERT_EQ(out.starts.length(), static_cast<int>(c.bars.size()));
    const double farY = (out.starts[0] + out.toEnds[0]).y;
    const double lineY = (out.starts[0] + out.toLines[0]).y;
    for (int i = 1; i < out.starts.length(); ++i) {
      SCOPED_TRACE(i);
      const AcGePoint3d farEnd = out.starts[i] + out.toEnds[i];
      const AcGePoint3d point = out.starts[i] + out.toLines[i];
      EXPECT_NEAR(point.y, lineY, 1e-9);
      EXPECT_LE(farEnd.distanceTo(point), kBeyond + 1e-9);
      EXPECT_NEAR(farEnd.y, farY, 1e-9);
    }
  }
}

TEST(ExtensionLinesTest, RowEndShiftsAddEntriesOrMoveTheFirstStart) {
  const AcGeVector3d start(-0.3, 0.0, 0.0);
  const AcGeVector3d end(0.4, 0.0, 0.0);
  const AcGeVector3d tiny(0.004, 0.0, 0.0);
  const struct {
    const char* name;
    bool uniform;
    bool everyBar;
    bool bothFlags;
    AcGeVector3d startShift;
    AcGeVector3d endShift;
    int entries;
    double firstX;  // start of the first entry
    double lastX;   // start of the last entry
  } cases[] = {
      {"own entries at both ends", false, false, true, start, end, 4, -0.3, 2.4},
      {"shifts within the rounding tolerance add none", false, false, true, tiny, tiny, 2, 0.0, 2.0},
      {"every bar: none", false, true, true, start, end, 2, 0.0, 2.0},
      {"uniform bars: the first start moves instead", true, false, true, start, end, 2, -0.3, 2.0},
      {"one row-drawing flag: the first start moves", false, false, false, start, end, 2, -0.3, 2.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Row row({{0, 0, 0}, {2, 0, 0}}, 2.0);
    row.inputs.uniformBars = c.uniform;
    row.inputs.everyBar = c.everyBar;
    row.inputs.bothRowDrawFlags = c.bothFlags;
    row.inputs.showsStartShift = true;
    row.inputs.showsEndShift = true;
    row.inputs.hasSegments = true;
    row.inputs.startShift = c.startShift;
    row.inputs.endShift = c.endShift;
    const ExtLineGeometry out = row.straight();
    ASSERT_EQ(out.starts.length(), c.entries);
    ASSERT_EQ(out.shown.length(), c.entries);
    ASSERT_EQ(out.toEnds.length(), c.entries);
    ASSERT_EQ(out.toLines.length(), c.entries);
    EXPECT_NEAR(out.starts[0].x, c.firstX, 1e-9);
    EXPECT_NEAR(out.starts.last().x, c.lastX, 1e-9);
    // A shift entry copies its neighbour's line.
    EXPECT_TRUE(out.toEnds[0].isEqualTo(out.toEnds[1]));
  }
}

TEST(ExtensionLinesTest, ParallelListsStopAtTheShorter) {
  Row row({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 2.0);
  row.offsets.removeLast();
  EXPECT_EQ(row.straight().starts.length(), 2);
  row.points.removeAll();
  EXPECT_EQ(row.straight().starts.length(), 0);
}

// The quarter arc of radius 1 about the origin from (1, 0) to (0, 1) as both the bars' arc and
// the dimension arc, with one entry whose extension line runs along `direction` through `through`.
struct OnArc {
  ExtLineGeometry out;
  AcGeCircArc3d bars{AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0, 0.0, M_PI / 2.0};

  OnArc(const AcGePoint3d& through, const AcGeVector3d& toLine) {
    out.arc = bars;
    out.shown.append(true);
    out.starts.append(through);
    out.toEnds.append(toLine * 2.0);
    out.toLines.append(toLine);
  }
  AcGePoint3d carried(bool fullCircle) {
    const AcGePoint3d middle =
        CarryOntoArc(bars, AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), fullCircle, AcGeVector3d::kYAxis, out);
    ExpectPoint(middle, AcGePoint3d(std::cos(M_PI / 4.0), std::sin(M_PI / 4.0), 0.0));
    return out.starts[0] + out.toLines[0];  // the dimension point
  }
};

TEST(ExtensionLinesTest, ArcMeetingsWithinTheSpanOrNearestToIt) {
  const double s = 0.6;
  const struct {
    const char* name;
    AcGePoint3d through;
    AcGeVector3d toLine;
    bool fullCircle;
    AcGePoint3d dimensionPoint;
  } cases[] = {
      {"a meeting within the span", {0.6, -2, 0}, {0, 0.5, 0}, true, {0.6, 0.8, 0}},
      {"both outside: the nearer to the span", {-0.8, -2, 0}, {0, 0.5, 0}, true, {-0.8, s, 0}},
      {"both outside at equal angles: the second", {-2, 1, 0}, {0.5, -0.5, 0}, true, {0, -1, 0}},
      {"the bounded arc is missed: the start stays", {-0.8, -2, 0}, {0, 0.5, 0}, false, {-0.8, -1.5, 0}},
      {"the bounded arc met within it", {0.6, -2, 0}, {0, 0.5, 0}, false, {0.6, 0.8, 0}},
      {"a zero direction meets along the offset", {0.8, -3, 0}, {0, 0, 0}, true, {0.8, s, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OnArc arc(c.through, c.toLine);
    ExpectPoint(arc.carried(c.fullCircle), c.dimensionPoint);
    EXPECT_EQ(arc.out.arc.isClosed(), c.fullCircle);
  }
}

TEST(ExtensionLinesTest, ArcLinesForcedByHiddenPositionsOfStylesOneAndFive) {
  // Bars on the line y = 0 within the gap of the dimension line: only forced lines show.
  Row row({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0.05);
  AcArray<Adesk::Int32> flags;
  for (const Adesk::Int32 flag : {1, 1, 0, 1}) flags.append(flag);  // by position; position 2 hidden
  row.inputs.positionFlags = &flags;
  row.inputs.firstIndex = 1;
  row.inputs.rowStyle = 5;
  row.inputs.everyBar = true;
  ExtLineGeometry out;
  ArcExtensionLines(row.inputs, out);
  ASSERT_EQ(out.shown.length(), 3);
  EXPECT_FALSE(out.shown[0]);
  EXPECT_TRUE(out.shown[1]);
  EXPECT_FALSE(out.shown[2]);  // position 3: shown in the row, not forced
  row.inputs.concreteOption = true;  // plays no part along an arc
  row.inputs.rowStyle = 0;
  ExtLineGeometry plain;
  ArcExtensionLines(row.inputs, plain);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(plain.shown[i]);
}

}  // namespace extension_lines_test
