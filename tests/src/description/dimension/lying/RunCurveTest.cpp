// The highlight of one run of a dimension: a red wide line (or arc) between the run's marks on
// the dimension line and a red arrowhead at each end pointing outward, appended to model space,
// ids in the order line, start arrow, end arrow.
#include <cmath>
#include <numbers>
#include <vector>

#include "db/entities/AcDbArc.h"
#include "db/entities/AcDbPolyline.h"
#include "db/entities/AcDbSolid.h"
#include "src/description/dimension/lying/LyingTestSupport.h"

namespace run_curve_test {
namespace {

using lying_testing::Lying;
using row_cut_testing::Dimension;

// A dimension whose record the test sets: the update before the highlight changes nothing.
class KeptDimension : public Dimension {
 public:
  bool update(bool) override { return true; }
};

// Straight builds a dimension from its marks, createRunCurve appends the highlight to the drawing,
// Read turns the returned ids back into plain points, angles and colours, and ExpectArrow checks
// one arrowhead.
class RunCurveTest : public lying_testing::LyingTest {
 protected:
  // A straight dimension of bars at x = 150 * index of each mark along +X, the line 100 above
  // them, mark size 10.
  static std::unique_ptr<KeptDimension> Straight(const std::vector<Adesk::Int32>& marks) {
    auto dimension = std::make_unique<KeptDimension>();
    RunsOf(*dimension).isRow = true;
    RunsOf(*dimension).uniformBars = true;
    // The marks have to be given in ascending order and there must be at least one, since the
    // first and last of them bound the row.
    RunsOf(*dimension).firstIndex = marks.front();
    RunsOf(*dimension).lastIndex = marks.back();
    LineOf(*dimension).barAxis = AcGeVector3d::kXAxis;
    LineOf(*dimension).offsetDirection = AcGeVector3d::kYAxis;
    LineOf(*dimension).offsetDistance = 100.0;
    StyleOf(*dimension).markSize = 10.0;
    StyleOf(*dimension).everyBar = false;
    // Both row options are off, so no shift entries stand before or after the marks; the test of
    // the shifts turns them on itself.
    StyleOf(*dimension).rowOptionA = false;
    StyleOf(*dimension).rowOptionB = false;
    StyleOf(*dimension).textMode = 3;
    for (std::size_t k = 0; k < marks.size(); ++k) {
      // Marks, bar points and point offsets run in parallel, one entry for each mark, while there
      // is one segment vector fewer. For the marks 0, 2, 4, 6 the points lie at x 0, 300, 600, 900
      // and the three vectors are 300 long.
      LineOf(*dimension).positionMarks.push_back({marks[k], true, false});
      LineOf(*dimension).barPoints.append(AcGePoint3d(150.0 * marks[k], 0.0, 0.0));
      LineOf(*dimension).pointOffsets.append(AcGeVector3d());
      if (k > 0) LineOf(*dimension).segmentVectors.append(AcGeVector3d(150.0 * (marks[k] - marks[k - 1]), 0.0, 0.0));
    }
    return dimension;
  }

  // What Read finds. The width starts at -1, which no real line has, so a highlight without a
  // polyline cannot pass for one of width 0.
  struct Highlight {
    std::vector<AcGePoint3d> line;  // the line's two vertices
    double width = -1.0;
    Adesk::UInt16 colour = 0;
    bool isArc = false;
    double startAngle = 0.0, endAngle = 0.0, radius = 0.0;
    AcGePoint3d centre;
    std::vector<std::vector<AcGePoint3d>> arrows;  // corner, tip, corner
    std::vector<Adesk::UInt16> arrowColours;
  };
  // Sorts the entities by their class and checks their place at the same time: the line or arc
  // must have the first id, the arrowheads the later ones.
  static Highlight Read(const AcDbObjectIdArray& ids) {
    Highlight made;
    for (int i = 0; i < ids.length(); ++i) {
      OpenedObject<AcDbEntity> entity(ids[i], AcDb::kForRead);
      EXPECT_TRUE(entity) << i;
      // The expectation above does not stop the loop, so an id that cannot be opened has to be
      // stepped over here before it is used.
      if (!entity) continue;
      if (const auto* line = AcDbPolyline::cast(entity.get())) {
        EXPECT_EQ(i, 0);
        made.colour = line->colorIndex();
        for (unsigned v = 0; v < line->numVerts(); ++v) {
          AcGePoint3d point;
          line->getPointAt(v, point);
          made.line.push_back(point);
        }
        double end = 0.0;
        // Start and end width of the first segment must agree, so the line has the same width
        // along its length.
        line->getWidthsAt(0, made.width, end);
        EXPECT_EQ(made.width, end);
      } else if (const auto* arc = AcDbArc::cast(entity.get())) {
        EXPECT_EQ(i, 0);
        made.isArc = true;
        made.colour = arc->colorIndex();
        made.startAngle = arc->startAngle();
        made.endAngle = arc->endAngle();
        made.radius = arc->radius();
        made.centre = arc->center();
      } else if (const auto* solid = AcDbSolid::cast(entity.get())) {
        EXPECT_GT(i, 0);
        // An arrowhead is a triangle, so three of the solid's points are read: the tip at index 1
        // between the two base corners.
        std::vector<AcGePoint3d> corners(3);
        for (Adesk::UInt16 c = 0; c < 3; ++c) solid->getPointAt(c, corners[c]);
        made.arrows.push_back(corners);
        made.arrowColours.push_back(solid->colorIndex());
      }
    }
    return made;
  }
  // An arrow of length m with its tip at `tip` pointing along `direction`.
  static void ExpectArrow(const std::vector<AcGePoint3d>& arrow, const AcGePoint3d& tip, const AcGeVector3d& direction,
                          double m) {
    ASSERT_EQ(arrow.size(), 3u);
    EXPECT_TRUE(arrow[1].isEqualTo(tip)) << arrow[1].x << "," << arrow[1].y;
    // The middle of the base. From there to the tip gives both the length and the direction of the
    // arrowhead.
    const AcGePoint3d base = arrow[0] + (arrow[2] - arrow[0]) / 2.0;
    const AcGeVector3d along = tip - base;
    EXPECT_NEAR(along.length(), m, 1e-9);
    EXPECT_TRUE(along.normal().isEqualTo(direction.normal()));
    // The sides open 15 degrees to either side of the axis, so the base is twice the length times
    // the tangent of 15 degrees: about 5.36 for a length of 10.
    EXPECT_NEAR(arrow[0].distanceTo(arrow[2]), 2.0 * m * std::tan(std::numbers::pi / 12.0), 1e-9);
  }
};

TEST_F(RunCurveTest, AStraightRunFromItsNearestMarks) {
  // The marks 0, 2, 4, 6 stand at x 0, 300, 600, 900. For the run 1 to 5, index 1 is as near to 0
  // as to 2 and goes to 2, and index 5 goes to 6, so the line runs from 300 to 900. For the run 3
  // to 5 the start goes to 4, at 600. The whole line disregards the indices 2 and 4 passed with
  // it.
  const struct {
    const char* name;
    bool whole;
    Adesk::Int32 first, last;
    double from, to;  // x on the line
  } cases[] = {
      {"a run on marks", false, 2, 4, 300, 600},
      {"a start between marks: the nearer, a tie the later; the end likewise", false, 1, 5, 300, 900},
      {"nearer marks before", false, 3, 5, 600, 900},
      {"an end beyond every mark: the last mark", false, 2, 9, 300, 900},
      {"the whole line", true, 2, 4, 0, 900},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dimension = Straight({0, 2, 4, 6});
    AcDbObjectIdArray ids;
    EXPECT_EQ(dimension->createRunCurve(c.whole, c.first, c.last, ids), Acad::eOk);
    ASSERT_EQ(ids.length(), 3);
    const Highlight made = Read(ids);
    ASSERT_EQ(made.line.size(), 2u);
    EXPECT_TRUE(made.line[0].isEqualTo(AcGePoint3d(c.from, 100, 0))) << made.line[0].x;
    EXPECT_TRUE(made.line[1].isEqualTo(AcGePoint3d(c.to, 100, 0))) << made.line[1].x;
    // The line is a quarter as wide as the mark size: 10 gives 2.5 here, and 8 gives 2 for the
    // lying bars.
    EXPECT_EQ(made.width, 2.5);
    EXPECT_EQ(made.colour, 1);
    ASSERT_EQ(made.arrows.size(), 2u);
    EXPECT_EQ(made.arrowColours, (std::vector<Adesk::UInt16>{1, 1}));
    // The tips lie exactly on the ends of the line and point away from each other, so the
    // arrowheads lie over the line and do not lengthen it.
    ExpectArrow(made.arrows[0], AcGePoint3d(c.from, 100, 0), -AcGeVector3d::kXAxis, 10.0);
    ExpectArrow(made.arrows[1], AcGePoint3d(c.to, 100, 0), AcGeVector3d::kXAxis, 10.0);
  }
}

TEST_F(RunCurveTest, TheShiftEntriesAreSteppedOverAndTheWholeLineReachesThem) {
  // The shifts lengthen the whole line at both ends: 0 - 50 = -50 and 900 + 70 = 970. A run
  // between marks keeps the marks' own points; taken one entry too early because of the start
  // shift, the run 2 to 4 would come out as 0 to 300.
  const struct {
    const char* name;
    bool whole;
    Adesk::Int32 first, last;
    double from, to;
  } cases[] = {
      {"the whole line: from the start shift to the end shift", true, 0, 6, -50, 970},
      {"a run: its marks, past the start shift's entry", false, 2, 4, 300, 600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dimension = Straight({0, 2, 4, 6});
    // Set together with the two row options, as this test needs the shift entries that Straight
    // leaves out.
    RunsOf(*dimension).uniformBars = false;
    StyleOf(*dimension).rowOptionA = true;
    StyleOf(*dimension).rowOptionB = true;
    CachesOf(*dimension).reachesRowEnd = true;  // the range reaches the row's last position
    LineOf(*dimension).startShift = AcGeVector3d(-50, 0, 0);
    LineOf(*dimension).endShift = AcGeVector3d(70, 0, 0);
    AcDbObjectIdArray ids;
    dimension->createRunCurve(c.whole, c.first, c.last, ids);
    // The status is not looked at here; a failed highlight would show up as a line without its two
    // vertices.
    const Highlight made = Read(ids);
    ASSERT_EQ(made.line.size(), 2u);
    EXPECT_TRUE(made.line[0].isEqualTo(AcGePoint3d(c.from, 100, 0))) << made.line[0].x;
    EXPECT_TRUE(made.line[1].isEqualTo(AcGePoint3d(c.to, 100, 0))) << made.line[1].x;
  }
}

TEST_F(RunCurveTest, LyingBarsFromTheRunsFirstCutRecordToItsLast) {
  // Built anew for each case. Kind 2 of the first cut's view sends the highlight down the
  // lying-bar path, which takes its ends from the cut records, so neither marks nor an offset are
  // set.
  const auto lying = [] {
    auto made = std::make_unique<KeptDimension>();
    made->setRow(/*isRow=*/false, /*uniformBars=*/true, AcDbObjectIdArray(), 0, 3);
    CachesOf(*made).firstCutViewKind = 2;
    StyleOf(*made).markSize = 8.0;
    for (int i = 0; i < 4; ++i) {
      MoShBarRowDimension::RowCutInfo info;
      info.index = i;
      // The bars follow each other along +Y, 100 apart, and stand at z 5, so that the height of
      // the line and that of the arrowheads can be told apart below.
      info.barPoint = AcGePoint3d(0.0, 100.0 * i, 5.0);
      CachesOf(*made).lyingPath.cuts.push_back(info);
    }
    return made;
  };
  // The whole is asked for with the indices 1 and 1, which as a run would have no length, and
  // still reaches from 0 to 300. A run whose ends coincide is no error: the status is eOk and no
  // ids are returned.
  const struct {
    const char* name;
    bool whole;
    Adesk::Int32 first, last;
    int ids;
    double from, to;  // y
  } cases[] = {
      {"a run", false, 1, 2, 3, 100, 200},
      {"the whole", true, 1, 1, 3, 0, 300},
      {"ends that coincide: nothing", false, 2, 2, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dimension = lying();
    AcDbObjectIdArray ids;
    EXPECT_EQ(dimension->createRunCurve(c.whole, c.first, c.last, ids), Acad::eOk);
    ASSERT_EQ(ids.length(), c.ids);
    if (c.ids == 0) continue;
    const Highlight made = Read(ids);
    ASSERT_EQ(made.line.size(), 2u);
    // The line's vertices are expected at z 0, while the tips of the arrowheads keep the bar
    // points' z of 5.
    EXPECT_TRUE(made.line[0].isEqualTo(AcGePoint3d(0, c.from, 0)));
    EXPECT_TRUE(made.line[1].isEqualTo(AcGePoint3d(0, c.to, 0)));
    EXPECT_EQ(made.width, 2.0);
    ASSERT_EQ(made.arrows.size(), 2u);
    ExpectArrow(made.arrows[0], AcGePoint3d(0, c.from, 5), -AcGeVector3d::kYAxis, 8.0);
    ExpectArrow(made.arrows[1], AcGePoint3d(0, c.to, 5), AcGeVector3d::kYAxis, 8.0);
  }
}

TEST_F(RunCurveTest, AnArcOverMoreThanAHalfTurnRunsTheOtherWay) {
  // Seven bars on a circle of radius 1000 from 0 to 270 degrees.
  constexpr int kBars = 7;
  // Six steps over 270 degrees, 45 degrees each.
  const double step = 1.5 * std::numbers::pi / (kBars - 1);
  row_ = addBarRow(definition_, formworkCut_, kBars);
  const AcDbObjectId cut = addRowCut(view_, row_, kBars);
  std::vector<AcGeMatrix3d> matrices;
  for (int i = 0; i < kBars; ++i) {
    matrices.push_back(
        AcGeMatrix3d::translation(AcGeVector3d(1000.0 * std::cos(step * i), 1000.0 * std::sin(step * i), 0.0)));
  }
  {
    // The array holds pointers into matrices, so no matrix may be added after this. The cut opened
    // for write lives just in this scope and is gone before the dimension starts to work with it.
    AcArray<AcGeMatrix3d*> systems;
    for (AcGeMatrix3d& matrix : matrices) systems.append(&matrix);
    OpenedObject<MoRcBarRowCut> opened(cut, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->setPositionSystems(systems);
  }
  auto dimension = std::make_unique<KeptDimension>();
  AcDbObjectIdArray cuts;
  cuts.append(cut);
  dimension->setRow(/*isRow=*/true, /*uniformBars=*/true, cuts, 0, kBars - 1);
  // Curved and not aligned together make the dimension line an arc.
  RunsOf(*dimension).curved = true;
  StyleOf(*dimension).aligned = false;
  StyleOf(*dimension).everyBar = false;
  LineOf(*dimension).offsetDirection = AcGeVector3d::kXAxis;
  LineOf(*dimension).offsetDistance = 0.0;
  LineOf(*dimension).barAxis = AcGeVector3d::kYAxis;
  StyleOf(*dimension).markSize = 10.0;
  AcGePoint3d low;
  AcGePoint3d high;
  // The low corner of a bar's extents before its position is applied. Carried by a position's
  // matrix it gives that position's bar point, as in the loop below.
  ASSERT_EQ(dimension->barExtents(low, high, 0), Acad::eOk);
  // A step of three marks the bars 0, 3 and 6, at 0, 135 and 270 degrees: the first, the middle
  // and the last bar.
  for (int i = 0; i < kBars; i += 3) {
    LineOf(*dimension).positionMarks.push_back({i, true, false});
    LineOf(*dimension).barPoints.append(matrices[static_cast<std::size_t>(i)] * low);
    LineOf(*dimension).pointOffsets.append(AcGeVector3d());
  }
  AcDbObjectIdArray ids;
  EXPECT_EQ(dimension->createRunCurve(/*whole=*/true, 0, kBars - 1, ids), Acad::eOk);
  ASSERT_EQ(ids.length(), 3);
  const Highlight made = Read(ids);
  ASSERT_TRUE(made.isArc);
  EXPECT_EQ(made.colour, 1);
  EXPECT_NEAR(made.radius, 1000.0, 1e-6);
  // An AcDbArc runs counter-clockwise from its start angle to its end angle. Starting at 270 and
  // ending at 0 degrees, it covers the quarter that the bars leave open, not the 270 degrees they
  // stand on.
  EXPECT_NEAR(made.startAngle, 1.5 * std::numbers::pi, 1e-9);
  // The end angle may be given as 0 or as 360 degrees; the remainder accepts both.
  EXPECT_NEAR(std::fmod(made.endAngle, 2.0 * std::numbers::pi), 0.0, 1e-9);
  ASSERT_EQ(made.arrows.size(), 2u);
  // Start and end here are those of the run, the first bar at 0 and the last at 270 degrees, in
  // the reverse of the arc's own order. They are measured from the arc's centre because the low
  // corner moves the circle off the origin.
  const AcGePoint3d start = made.centre + AcGeVector3d(1000.0, 0.0, 0.0);
  const AcGePoint3d end = made.centre + AcGeVector3d(0.0, -1000.0, 0.0);
  // The highlight now runs the quarter from 270 to 360 degrees; each arrowhead lies along the
  // arc's tangent, pointing away from that quarter's middle.
  ExpectArrow(made.arrows[0], start, AcGeVector3d::kYAxis, 10.0);
  // At 270 degrees the tangent lies along X and the quarter continues towards +X, so pointing
  // outward means -X.
  ExpectArrow(made.arrows[1], end, -AcGeVector3d::kXAxis, 10.0);
}

}  // namespace
}  // namespace run_curve_test
