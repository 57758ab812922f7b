// The marks of a bar-row dimension line as drawn points: arrow heads with their tip on the
// mark point and their back one mark size behind it, dots of half the mark size, the tick at
// 45 degrees; a dot drawn once where two marks meet; the first arrow turned out of a first
// interval exactly twice the mark size long, with its leader; the suppressed first and last
// extension lines; the colours of marks, leader and extension lines, and the fill type put
// back after a filled mark.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "db/AcDbDatabase.h"
#include "description/dimension/drawing/DimensionMarkPass.h"
#include "description/dimension/drawing/DimensionMarks.h"
#include "display/RecordingDraw.h"

namespace dimension_marks_test {

using cadhost::gi::PrimitiveKind;
using cadhost::gi::RecordedPrimitive;

constexpr double kTolerance = 1e-9;
const double kTan15 = std::tan(15.0 * std::acos(-1.0) / 180.0);

void ExpectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

class DimensionMarksTest : public ::testing::Test {
 protected:
  AcGiWorldDraw& draw() { return *recording_.worldDraw(); }
  const std::vector<RecordedPrimitive>& primitives() const { return recording_.primitives(); }
  std::vector<const RecordedPrimitive*> inColour(Adesk::UInt16 colour) const {
    std::vector<const RecordedPrimitive*> found;
    for (const RecordedPrimitive& primitive : primitives()) {
      if (primitive.traits.color == colour) found.push_back(&primitive);
    }
    return found;
  }

  AcDbDatabase database_;
  cadhost::gi::RecordingDraw recording_{&database_};
};

TEST_F(DimensionMarksTest, EachKindAsDrawnPoints) {
  // A mark at p pointing along d (not of unit length), size m: the back of an arrow lies m
  // behind the tip, m * tan 15 to each side; the tick spans m * sqrt(2) / 2 at 45 degrees.
  const AcGePoint3d p(10.0, 20.0, 0.0);
  const double m = 2.0;
  const AcGeVector3d d(0.0, 3.0, 0.0);  // unit (0, 1); its left is -X
  const AcGePoint3d back = p + AcGeVector3d(0.0, -m, 0.0);
  const AcGePoint3d left = back + AcGeVector3d(-m * kTan15, 0.0, 0.0);
  const AcGePoint3d right = back + AcGeVector3d(m * kTan15, 0.0, 0.0);
  const AcGeVector3d tick(-m / 2.0, m / 2.0, 0.0);
  const struct {
    const char* name;
    int kind;
    PrimitiveKind primitive;
    std::vector<AcGePoint3d> points;
    AcGiFillType fill;
  } cases[] = {
      {"half arrow: the stroke turned counter-clockwise", 1, PrimitiveKind::kPolyline, {p, left}, kAcGiFillNever},
      {"open arrow", 2, PrimitiveKind::kPolyline, {left, p, right}, kAcGiFillNever},
      {"filled arrow", 3, PrimitiveKind::kPolygon, {left, p, right}, kAcGiFillAlways},
      {"oblique tick", 6, PrimitiveKind::kPolyline, {p - tick, p + tick}, kAcGiFillNever},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    recording_.clear();
    DrawDimensionMark(draw(), p, d, c.kind, m, 3, /*secondOfPair=*/false);
    ASSERT_EQ(primitives().size(), 1u);
    const RecordedPrimitive& drawn = primitives()[0];
    EXPECT_EQ(drawn.kind, c.primitive);
    EXPECT_EQ(drawn.traits.fillType, c.fill);
    ASSERT_EQ(drawn.points.size(), c.points.size());
    for (std::size_t i = 0; i < c.points.size(); ++i) ExpectPoint(drawn.points[i], c.points[i], "point");
    // Drawn again as the second of a pair: the same shape.
    recording_.clear();
    DrawDimensionMark(draw(), p, d, c.kind, m, 3, /*secondOfPair=*/true);
    EXPECT_EQ(primitives().size(), 1u);
  }
  const struct {
    const char* name;
    int kind;
    AcGiFillType fill;
  } dots[] = {{"open dot", 4, kAcGiFillNever}, {"filled dot", 5, kAcGiFillAlways}};
  for (const auto& c : dots) {
    SCOPED_TRACE(c.name);
    recording_.clear();
    DrawDimensionMark(draw(), p, d, c.kind, m, 3, /*secondOfPair=*/false);
    ASSERT_EQ(primitives().size(), 1u);
    EXPECT_EQ(primitives()[0].kind, PrimitiveKind::kCircle);
    ExpectPoint(primitives()[0].center, p, "centre");
    EXPECT_DOUBLE_EQ(primitives()[0].radius, m / 2.0);
    EXPECT_EQ(primitives()[0].normal, AcGeVector3d(0.0, 0.0, 1.0));
    EXPECT_EQ(primitives()[0].traits.fillType, c.fill);
    // A dot is never drawn twice at one point.
    recording_.clear();
    DrawDimensionMark(draw(), p, d, c.kind, m, 3, /*secondOfPair=*/true);
    EXPECT_TRUE(primitives().empty());
  }
  for (int kind : {0, 7, -1}) {
    SCOPED_TRACE(kind);
    recording_.clear();
    DrawDimensionMark(draw(), p, d, kind, m, 3, /*secondOfPair=*/false);
    EXPECT_TRUE(primitives().empty());
  }
}

TEST_F(DimensionMarksTest, ColourIsTheLow16BitsAndTheFillTypeIsPutBack) {
  recording_.worldDraw()->subEntityTraits().setFillType(kAcGiFillNever);
  DrawDimensionMark(draw(), AcGePoint3d(), AcGeVector3d(1.0, 0.0, 0.0), kFilledArrowMark, 1.0, 0x10005, false);
  DrawDimensionMark(draw(), AcGePoint3d(), AcGeVector3d(1.0, 0.0, 0.0), kFilledDotMark, 1.0, 0x10005, false);
  EXPECT_EQ(recording_.traits().fillType, kAcGiFillNever);
  EXPECT_EQ(recording_.traits().color, 5);
  // A fill type other than the default is put back too.
  recording_.worldDraw()->subEntityTraits().setFillType(kAcGiFillAlways);
  DrawDimensionMark(draw(), AcGePoint3d(), AcGeVector3d(1.0, 0.0, 0.0), kFilledDotMark, 1.0, 5, false);
  EXPECT_EQ(recording_.traits().fillType, kAcGiFillAlways);
}

// A straight row dimension along +X over positions at the given x, each extension line from
// (x, 0) to (x, 7) with its dimension point at (x, 5).
DimensionMarkPass StraightPass(const std::vector<double>& xs, int endKind, int innerKind, double markSize) {
  DimensionMarkPass pass;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    pass.starts.emplace_back(xs[i], 0.0, 0.0);
    pass.toLines.emplace_back(0.0, 5.0, 0.0);
    pass.toEnds.emplace_back(0.0, 7.0, 0.0);
    pass.shown.push_back(true);
    if (i > 0) pass.segments.emplace_back(xs[i] - xs[i - 1], 0.0, 0.0);
    pass.kinds.push_back(i == 0 || i + 1 == xs.size() ? endKind : innerKind);
  }
  pass.endKind = endKind;
  pass.innerKind = innerKind;
  pass.markSize = markSize;
  pass.barAxis = AcGeVector3d(1.0, 0.0, 0.0);
  pass.textDirection = AcGeVector3d(xs.back() - xs.front(), 0.0, 0.0);
  pass.isRow = true;
  pass.uniformBars = true;
  pass.markColour = 3;
  pass.lineColour = 2;
  pass.extLineColour = 4;
  return pass;
}

TEST_F(DimensionMarksTest, InnerDotsAreDrawnOnceAndArrowsInPairs) {
  const struct {
    const char* name;
    int inner;
    std::size_t innerPrimitives;  // at the two inner marks
  } cases[] = {
      {"open dots", kOpenDotMark, 2},
      {"filled dots", kFilledDotMark, 2},
      {"open arrows: two pointing away from each other", kOpenArrowMark, 4},
      {"ticks drawn twice", kTickMark, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    recording_.clear();
    DrawStraightMarksAndExtLines(draw(), StraightPass({0.0, 10.0, 20.0, 30.0}, kFilledArrowMark, c.inner, 1.0));
    EXPECT_EQ(inColour(3).size(), 2u + c.innerPrimitives);
  }
  // The pair of arrows at x = 10 points away from the mark point both ways.
  recording_.clear();
  DrawStraightMarksAndExtLines(draw(), StraightPass({0.0, 10.0, 20.0}, kFilledArrowMark, kOpenArrowMark, 1.0));
  std::vector<double> backs;
  for (const RecordedPrimitive* mark : inColour(3)) {
    if (mark->kind == PrimitiveKind::kPolyline && mark->points[1].isEqualTo(AcGePoint3d(10.0, 5.0, 0.0))) {
      backs.push_back(mark->points[0].x);
    }
  }
  ASSERT_EQ(backs.size(), 2u);
  EXPECT_NEAR(backs[0], 11.0, kTolerance);
  EXPECT_NEAR(backs[1], 9.0, kTolerance);
}

TEST_F(DimensionMarksTest, FirstArrowTurnsOutOfAnIntervalOfExactlyTwiceTheMarkSize) {
  // Mark size 1: the threshold of an arrow is 2. Exactly 2 (within 1e-6) turns the first
  // arrow out (its back left of the first point) with a leader of 1.5 continuing the line,
  // and the second point's arrow is drawn once, pointing back at the first interval from
  // the second. 1e-5 more or less keeps the first arrow inside: a little longer leaves room
  // for a pair at the second point, a little shorter draws it once, in the longer interval.
  const struct {
    const char* name;
    double first;
    bool turnedOut;
    std::vector<double> secondBacks;  // x of the backs of the arrows at the second point
  } cases[] = {
      {"exactly twice", 2.0, true, {3.0}},
      {"within 1e-6", 2.0 + 5e-7, true, {3.0 + 5e-7}},
      {"1e-5 longer", 2.0 + 1e-5, false, {3.0 + 1e-5, 1.0 + 1e-5}},
      {"1e-5 shorter", 2.0 - 1e-5, false, {3.0 - 1e-5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    recording_.clear();
    DrawStraightMarksAndExtLines(draw(),
                                 StraightPass({0.0, c.first, c.first + 10.0, c.first + 20.0}, kFilledArrowMark,
                                              kOpenArrowMark, 1.0));
    const std::vector<const RecordedPrimitive*> marks = inColour(3);
    ASSERT_GE(marks.size(), 2u);
    // The first mark: a filled arrow with its tip on the first dimension point.
    ASSERT_EQ(marks[0]->kind, PrimitiveKind::kPolygon);
    ExpectPoint(marks[0]->points[1], AcGePoint3d(0.0, 5.0, 0.0), "first tip");
    EXPECT_NEAR(marks[0]->points[0].x, c.turnedOut ? -1.0 : 1.0, kTolerance);
    const std::vector<const RecordedPrimitive*> leaders = inColour(2);
    if (c.turnedOut) {
      ASSERT_EQ(leaders.size(), 1u);
      ExpectPoint(leaders[0]->points[0], AcGePoint3d(0.0, 5.0, 0.0), "leader start");
      ExpectPoint(leaders[0]->points[1], AcGePoint3d(-1.5, 5.0, 0.0), "leader end");
    } else {
      EXPECT_TRUE(leaders.empty());
    }
    std::vector<double> backs;
    for (const RecordedPrimitive* mark : marks) {
      if (mark->points.size() == 3 && std::fabs(mark->points[1].x - c.first) < kTolerance) {
        backs.push_back(mark->points[0].x);
      }
    }
    ASSERT_EQ(backs.size(), c.secondBacks.size());
    for (std::size_t i = 0; i < backs.size(); ++i) EXPECT_NEAR(backs[i], c.secondBacks[i], kTolerance);
  }
}

TEST_F(DimensionMarksTest, SuppressedFirstAndLastExtensionLines) {
  const struct {
    const char* name;
    bool first, last;
    std::vector<double> drawnAt;
  } cases[] = {
      {"all drawn", false, false, {0.0, 10.0, 20.0, 30.0}},
      {"without the first", true, false, {10.0, 20.0, 30.0}},
      {"without the last", false, true, {0.0, 10.0, 20.0}},
      {"without both", true, true, {10.0, 20.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    recording_.clear();
    DimensionMarkPass pass = StraightPass({0.0, 10.0, 20.0, 30.0}, kFilledArrowMark, kOpenDotMark, 1.0);
    pass.suppressFirstExtLine = c.first;
    pass.suppressLastExtLine = c.last;
    DrawStraightMarksAndExtLines(draw(), pass);
    std::vector<double> drawnAt;
    for (const RecordedPrimitive* line : inColour(4)) {
      ASSERT_EQ(line->points.size(), 2u);
      ExpectPoint(line->points[1], line->points[0] + AcGeVector3d(0.0, 7.0, 0.0), "far end");
      drawnAt.push_back(line->points[0].x);
    }
    EXPECT_EQ(drawnAt, c.drawnAt);
    // The marks stay.
    EXPECT_EQ(inColour(3).size(), 4u);
  }
}

TEST_F(DimensionMarksTest, EachElementInItsColourAndOpenDotsAfterFilledArrowsStayOpen) {
  DimensionMarkPass pass = StraightPass({0.0, 2.0, 12.0}, kFilledArrowMark, kOpenDotMark, 1.0);
  DrawStraightMarksAndExtLines(draw(), pass);
  for (const RecordedPrimitive& primitive : primitives()) {
    switch (primitive.kind) {
      case PrimitiveKind::kPolygon:
        EXPECT_EQ(primitive.traits.color, 3);
        EXPECT_EQ(primitive.traits.fillType, kAcGiFillAlways);
        break;
      case PrimitiveKind::kCircle:
        EXPECT_EQ(primitive.traits.color, 3);
        EXPECT_EQ(primitive.traits.fillType, kAcGiFillNever);
        break;
      default:
        EXPECT_TRUE(primitive.traits.color == 2 || primitive.traits.color == 4) << primitive.traits.color;
        EXPECT_EQ(primitive.traits.fillType, kAcGiFillNever);
    }
  }
  EXPECT_EQ(recording_.traits().fillType, kAcGiFillNever);
}

TEST_F(DimensionMarksTest, UniformRowTakesTheFirstToEndForEveryExtensionLine) {
  DimensionMarkPass pass = StraightPass({0.0, 10.0, 20.0}, kFilledArrowMark, kOpenDotMark, 1.0);
  pass.toEnds = {AcGeVector3d(0.0, 7.0, 0.0), AcGeVector3d(0.0, 9.0, 0.0), AcGeVector3d(0.0, 11.0, 0.0)};
  DrawStraightMarksAndExtLines(draw(), pass);
  for (const RecordedPrimitive* line : inColour(4)) EXPECT_DOUBLE_EQ(line->points[1].y, 7.0);
  recording_.clear();
  pass.uniformBars = false;
  DrawStraightMarksAndExtLines(draw(), pass);
  std::vector<double> ends;
  for (const RecordedPrimitive* line : inColour(4)) ends.push_back(line->points[1].y);
  EXPECT_EQ(ends, (std::vector<double>{7.0, 9.0, 11.0}));
}

TEST_F(DimensionMarksTest, ArcLastArrowTurnsOutAfterAShortLastInterval) {
  // Three dimension points on a circle of radius 100 about the origin, 10 and then 2 apart
  // along the arc: the last chord is not longer than an arrow's threshold and follows an
  // arrow, so the last arrow turns out with a leader continuing the line; a longer last
  // interval keeps it inside.
  for (const double lastArc : {2.0, 4.0}) {
    SCOPED_TRACE(lastArc);
    recording_.clear();
    const double radius = 100.0;
    const double angles[] = {0.5, 0.5 - 10.0 / radius, 0.5 - (10.0 + lastArc) / radius};
    DimensionMarkPass pass = StraightPass({0.0, 10.0, 12.0}, kFilledArrowMark, kOpenArrowMark, 1.0);
    pass.segments.clear();
    for (std::size_t i = 0; i < 3; ++i) {
      pass.starts[i] = AcGePoint3d(radius * std::cos(angles[i]), radius * std::sin(angles[i]), 0.0);
      pass.toLines[i] = AcGeVector3d();
      if (i > 0) pass.segments.push_back(pass.starts[i] - pass.starts[i - 1]);
    }
    pass.arc = AcGeCircArc3d(pass.starts[0], pass.starts[1], pass.starts[2]);
    pass.textDirection = pass.starts[2] - pass.starts[0];
    DrawArcMarksAndExtLines(draw(), pass);
    const std::vector<const RecordedPrimitive*> leaders = inColour(2);
    if (lastArc > 2.0) {
      EXPECT_TRUE(leaders.empty());
      continue;
    }
    ASSERT_EQ(leaders.size(), 1u);
    ExpectPoint(leaders[0]->points[0], pass.starts[2], "leader start");
    const AcGeVector3d leader = leaders[0]->points[1] - leaders[0]->points[0];
    EXPECT_NEAR(leader.length(), 1.5, kTolerance);
    EXPECT_TRUE(leader.isCodirectionalTo(pass.textDirection));
  }
}

}  // namespace dimension_marks_test
