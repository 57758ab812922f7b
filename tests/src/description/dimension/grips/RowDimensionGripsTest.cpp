// The grips of a bar-row dimension: the middle, start and end of its line, then one per text;
// its end snaps (four for a straight line, the arc's ends and base points for an arc, the two
// line ends for lying bars); moving a line grip moves the offset along the offset direction
// only (and carries the linked descriptions), moving a text grip moves that text only, a grip
// past the texts nothing, and only the first grip of a list counts; a lying-bar line grip puts
// the line through the nearest point of the first cut's segment; no stretch points; the
// extents over the first bar, the line and the offset; the proxy graphics are the drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "GripsTestSupport.h"
#include "db/AcDbExtents.h"
#include "display/RecordingDraw.h"

namespace row_dimension_grips_test {

using grips_testing::GripDimension;
using grips_testing::GripsTest;
using grips_testing::Indices;
using grips_testing::kClose;

void ExpectPoints(const std::vector<AcGePoint3d>& actual, const std::vector<AcGePoint3d>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_TRUE(actual[i].isEqualTo(expected[i], kClose))
        << "point " << i << ": " << actual[i].x << ", " << actual[i].y << " expected " << expected[i].x << ", "
        << expected[i].y;
  }
}

std::vector<AcGePoint3d> Moved(std::vector<AcGePoint3d> points, const std::vector<AcGeVector3d>& by) {
  for (std::size_t i = 0; i < points.size() && i < by.size(); ++i) points[i] += by[i];
  return points;
}

// Straight: the line's middle, start and end; the end snaps add the extension lines' ends on
// the bar side. The line of bars of several definitions is measured along the bar axis only.
TEST_F(GripsTest, AStraightLineGivesItsMiddleStartAndEndAndFourEndSnaps) {
  struct Case {
    const char* name;
    bool uniformBars;
  };
  for (const Case& c : {Case{"uniform bars", true}, Case{"bars of several definitions", false}}) {
    SCOPED_TRACE(c.name);
    auto dimension = computedDimension({0, 4, 10});
    StyleOf(*dimension).textMode = 0;  // no texts: the line grips alone
    if (!c.uniformBars) {
      RunsOf(*dimension).uniformBars = false;
      // Pieces that leave the bar axis: only their part along it counts.
      ASSERT_EQ(LineOf(*dimension).segmentVectors.length(), 1);
      LineOf(*dimension).segmentVectors[0] = AcGeVector3d(600, 40, 0);
      LineOf(*dimension).segmentVectors.append(AcGeVector3d(900, -15, 0));
    }
    const std::vector<AcGePoint3d> grips = gripsOf(*dimension);
    ASSERT_EQ(grips.size(), 3u);
    const AcGePoint3d start = grips[1];
    EXPECT_NEAR(start.y - LineOf(*dimension).barPoints[0].y, 100.0, 1e-6) << "the line lies the offset above the bars";
    const AcGeVector3d line(1500, 0, 0);
    ExpectPoints(grips, {start + line / 2.0, start, start + line});

    const std::vector<AcGePoint3d> snaps = snapsOf(*dimension, AcDb::kOsModeEnd);
    ASSERT_EQ(snaps.size(), 4u);
    const AcGePoint3d base = snaps[2];
    EXPECT_NEAR(base.x, start.x, 1e-6);
    EXPECT_LT(base.y, start.y) << "the base point lies on the bar side";
    ExpectPoints(snaps, {start, start + line, base, base + line});
    for (const AcDb::OsnapMode mode : {AcDb::kOsModeCen, AcDb::kOsModeMid, AcDb::kOsModeNear}) {
      EXPECT_TRUE(snapsOf(*dimension, mode).empty()) << mode;
    }
  }
}

TEST_F(GripsTest, WithoutLineGeometryThereAreNoGripsAndNoSnaps) {
  GripDimension dimension;
  EXPECT_TRUE(gripsOf(dimension).empty());
  EXPECT_TRUE(snapsOf(dimension, AcDb::kOsModeEnd).empty());
}

// Grip index lists moved by one offset: a text grip moves its text only (in the plane), a
// grip past the texts nothing, a line grip the line by the offset's part along the offset
// direction; only the first index counts.
TEST_F(GripsTest, MovingGripsMovesTheTextOrTheLineAlongTheOffsetDirection) {
  const AcGeVector3d offset(20, 30, 5);
  const AcGeVector3d up(0, 30, 0);
  const AcGeVector3d flat(20, 30, 0);
  struct Case {
    const char* name;
    std::vector<int> indices;
    double distance;
    std::vector<AcGeVector3d> gripMoves;  // middle, start, end, text
    AcGeVector3d textOffset;
  };
  const Case cases[] = {
      {"[3] with one text: the text", {3}, 100.0, {{}, {}, {}, flat}, flat},
      {"[4] with one text: nothing", {4}, 100.0, {}, {}},
      {"[2, 0]: the end grip alone", {2, 0}, 130.0, {up, up, up, up}, {}},
      {"[0]: the middle grip", {0}, 130.0, {up, up, up, up}, {}},
      {"[3, 0]: the text alone", {3, 0}, 100.0, {{}, {}, {}, flat}, flat},
      {"[]: nothing", {}, 100.0, {}, {}},
      {"[-1]: nothing", {-1}, 100.0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto dimension = computedDimension({0, 10});
    ASSERT_EQ(dimension->recomputeLayout(), Acad::eOk);
    LineOf(*dimension).barAxis = AcGeVector3d::kXAxis;
    ASSERT_EQ(TextLayoutOf(*dimension).positions.length(), 1);
    if (TextLayoutOf(*dimension).extraOffsets.isEmpty()) TextLayoutOf(*dimension).extraOffsets.append(AcGeVector3d());
    const std::vector<AcGePoint3d> before = gripsOf(*dimension);
    ASSERT_EQ(before.size(), 4u);
    AcDbIntArray indices;
    for (int index : c.indices) indices.append(index);
    EXPECT_EQ(dimension->moveGripPointsAt(indices, offset), Acad::eOk);
    EXPECT_NEAR(LineOf(*dimension).offsetDistance, c.distance, 1e-9);
    ASSERT_EQ(TextLayoutOf(*dimension).extraOffsets.length(), 1);
    EXPECT_TRUE(TextLayoutOf(*dimension).extraOffsets[0].isEqualTo(c.textOffset));
    ExpectPoints(gripsOf(*dimension), Moved(before, c.gripMoves));
  }
}

// A line grip of a dimension in the drawing carries its linked descriptions by the move along
// the offset direction: moved directly, and dragged by the host's grip edit from the line's
// start.
TEST_F(GripsTest, ALineGripCarriesTheLinkedDescriptionsAlongTheOffsetDirection) {
  for (const bool byCommand : {false, true}) {
    SCOPED_TRACE(byCommand ? "GRIP_STRETCH" : "moved directly");
    const AcDbObjectId dimension = append(computedDimension({0, 4, 10}));
    const AcDbObjectId description = addDescription(rowCut_, AcGePoint3d(300, 400, 0));
    link(dimension, description);
    if (byCommand) {
      for (const std::wstring& line : {std::wstring(L"GRIP_STRETCH"), L"#" + std::wstring(dimension.handle().text()),
                                       std::wstring(L"0,100"), std::wstring(L"50,130")}) {
        cadhost::ed::input::pushScriptLine(line);
      }
      EXPECT_EQ(cadhost::ed::commands::runCommandLine().failed, 0);
      EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
    } else {
      OpenedObject<MoShBarRowDimension> opened(dimension, AcDb::kForWrite);
      ASSERT_TRUE(opened);
      EXPECT_EQ(opened->moveGripPointsAt(Indices({1}), AcGeVector3d(50, 30, 0)), Acad::eOk);
    }
    OpenedObject<MoShBarRowDimension> opened(dimension, AcDb::kForRead);
    ASSERT_TRUE(opened);
    EXPECT_NEAR(LineOf(*opened).offsetDistance, 130.0, 1e-9);
    opened.close();
    EXPECT_TRUE(positionOf(description).isEqualTo(AcGePoint3d(300, 430, 0), kClose));
  }
}

// Lying bars: the grips come from the pieces of the line (the middle one's flagged second point,
// else its half way) and the text records; the end snaps are the line's two ends.
TEST_F(GripsTest, LyingBarsTakeTheirGripsFromThePiecesAndTexts) {
  struct Case {
    const char* name;
    bool middleFlag;
    AcGePoint3d middle;
  };
  const Case cases[] = {{"middle piece flagged", true, AcGePoint3d(450, 77, 0)},
                        {"middle piece halved", false, AcGePoint3d(450, 100, 0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GripDimension dimension;
    RunsOf(dimension).isRow = false;
    CachesOf(dimension).firstCutViewKind = 2;
    const double xs[] = {0, 300, 600, 900};
    for (int i = 0; i < 3; ++i) {
      GripDimension::PointTriple triple;
      triple.points[0] = AcGePoint3d(xs[i], 100, 0);
      triple.points[1] = AcGePoint3d((xs[i] + xs[i + 1]) / 2.0, 77, 0);
      triple.points[2] = AcGePoint3d(xs[i + 1], 100, 0);
      triple.flag = i == 1 && c.middleFlag;
      CachesOf(dimension).lyingLines.push_back(triple);
    }
    GripDimension::TextRecord text;
    text.position = AcGePoint3d(450, 120, 0);
    CachesOf(dimension).lyingTexts.push_back(text);
    TextLayoutOf(dimension).extraOffsets.append(AcGeVector3d(5, 6, 0));
    ExpectPoints(gripsOf(dimension),
                 {c.middle, AcGePoint3d(0, 100, 0), AcGePoint3d(900, 100, 0), AcGePoint3d(455, 126, 0)});
    ExpectPoints(snapsOf(dimension, AcDb::kOsModeEnd), {AcGePoint3d(0, 100, 0), AcGePoint3d(900, 100, 0)});
  }
}

// A lying-bar line grip puts the line where the line across the first cut's segment through
// the point nearest the moved grip meets the line from the first bar along the offset
// direction; without such a point or crossing nothing changes.
TEST_F(GripsTest, ALyingBarLineGripMeasuresTheOffsetAlongTheFirstCutsSegment) {
  struct Case {
    const char* name;
    double bulge;
    AcGeVector3d direction;
    Adesk::Int32 index;
    int grip;
    AcGeVector3d offset;
    double distance;
  };
  const Case cases[] = {
      {"a straight segment", 0.0, AcGeVector3d::kXAxis, 0, 1, AcGeVector3d(300, 50, 0), 300.0},
      {"the end grip", 0.0, AcGeVector3d::kXAxis, 0, 2, AcGeVector3d(-600, 20, 0), 300.0},
      {"an arc, at its middle", 0.5, AcGeVector3d::kXAxis, 0, 1, AcGeVector3d(500, 300, 0), 500.0},
      {"the offset direction across the segment: no crossing", 0.0, AcGeVector3d::kYAxis, 0, 1,
       AcGeVector3d(300, 50, 0), 7.0},
      {"no record with a position", 0.0, AcGeVector3d::kXAxis, -1, 1, AcGeVector3d(300, 50, 0), 7.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GripDimension dimension;
    RunsOf(dimension).isRow = false;
    CachesOf(dimension).firstCutViewKind = 2;
    LineOf(dimension).offsetDirection = c.direction;
    LineOf(dimension).offsetDistance = 7.0;
    LineOf(dimension).barPoints.append(AcGePoint3d::kOrigin);
    GripDimension::PointTriple triple;
    triple.points[0] = AcGePoint3d(0, 0, 0);
    triple.points[2] = AcGePoint3d(900, 0, 0);
    CachesOf(dimension).lyingLines.push_back(triple);
    GripDimension::RowCutInfo cut;
    cut.index = c.index;
    cut.segmentStart = AcGePoint3d(0, 0, 0);
    cut.segmentEnd = AcGePoint3d(1000, 0, 0);
    cut.radius = c.bulge;
    cut.direction = AcGeVector3d::kXAxis;
    CachesOf(dimension).lyingPath.cuts.push_back(cut);
    EXPECT_EQ(dimension.moveGripPointsAt(Indices({c.grip}), c.offset), Acad::eOk);
    EXPECT_NEAR(LineOf(dimension).offsetDistance, c.distance, 1e-6);
  }
}

TEST_F(GripsTest, TheDimensionOffersNoStretchPoints) {
  auto dimension = computedDimension({0, 4, 10});
  AcGePoint3dArray points;
  EXPECT_EQ(dimension->getStretchPoints(points), Acad::eNotApplicable);
  EXPECT_TRUE(points.isEmpty());
  EXPECT_EQ(dimension->moveStretchPointsAt(Indices({0}), AcGeVector3d(10, 10, 0)), Acad::eNotApplicable);
  EXPECT_NEAR(LineOf(*dimension).offsetDistance, 100.0, 1e-12);
}

TEST_F(GripsTest, TheExtentsSpanTheFirstBarTheLineAndTheOffset) {
  auto dimension = computedDimension({0, 4, 10});
  const AcGePoint3d bar = LineOf(*dimension).barPoints[0];
  AcDbExtents extents;
  EXPECT_EQ(dimension->getGeomExtents(extents), Acad::eOk);
  EXPECT_TRUE(extents.minPoint().isEqualTo(bar, kClose));
  EXPECT_TRUE(extents.maxPoint().isEqualTo(bar + AcGeVector3d(1500, 100, 0), kClose));

  GripDimension empty;
  AcDbExtents untouched;
  untouched.addPoint(AcGePoint3d(1, 2, 3));
  EXPECT_EQ(empty.getGeomExtents(untouched), Acad::eOk);
  EXPECT_TRUE(untouched.minPoint().isEqualTo(AcGePoint3d(1, 2, 3)));
  EXPECT_TRUE(untouched.maxPoint().isEqualTo(AcGePoint3d(1, 2, 3)));
}

// The proxy graphics of every save type are what the dimension draws.
TEST_F(GripsTest, SavedForOlderFormatsItDrawsItself) {
  const AcDbObjectId id = append(computedDimension({0, 4, 10}));
  OpenedObject<MoShBarRowDimension> dimension(id, AcDb::kForRead);
  ASSERT_TRUE(dimension);
  const auto kinds = [](const cadhost::gi::RecordingDraw& recording) {
    std::vector<int> found;
    for (const auto& primitive : recording.primitives()) found.push_back(static_cast<int>(primitive.kind));
    return found;
  };
  cadhost::gi::RecordingDraw drawn;
  drawn.setRegenType(kAcGiSaveWorldDrawForProxy);
  drawn.beginEntity(dimension.get());
  dimension->worldDraw(drawn.worldDraw());
  ASSERT_FALSE(drawn.primitives().empty());
  for (const AcDb::SaveType type : {AcDb::kR12Save, AcDb::kR13Save}) {
    cadhost::gi::RecordingDraw saved;
    saved.setRegenType(kAcGiSaveWorldDrawForProxy);
    saved.beginEntity(dimension.get());
    dimension->saveAs(saved.worldDraw(), type);
    EXPECT_EQ(kinds(saved), kinds(drawn));
  }
}

// Laid as an arc (the row's positions on a circle of radius 1000 about the origin, from 150 to 30
// degrees): the arc's middle, its ends, and as end snaps its ends and the base points below them.
TEST_F(GripsTest, AnArcLaidDimensionGivesTheArcsMiddleAndEndsAndSnapsToItsBasePoints) {
  {
    OpenedObject<MoRcBarRowCut> cut(rowCut_, AcDb::kForWrite);
    ASSERT_TRUE(cut);
    std::vector<AcGeMatrix3d> systems;
    for (int i = 0; i < kBars; ++i) {
      const double angle = (150.0 - 12.0 * i) * M_PI / 180.0;
      systems.push_back(AcGeMatrix3d::translation(AcGeVector3d(1000 * std::cos(angle), 1000 * std::sin(angle), 0.0)));
    }
    AcArray<AcGeMatrix3d*> pointers;
    for (AcGeMatrix3d& system : systems) pointers.append(&system);
    cut->setPositionSystems(pointers);
  }
  auto dimension = computedDimension({0, 10});
  RunsOf(*dimension).curved = true;
  StyleOf(*dimension).aligned = false;
  ASSERT_TRUE(dimension->isArcLayout());
  ASSERT_TRUE(dimension->update(false));
  LineOf(*dimension).barAxis = AcGeVector3d::kXAxis;
  // The arc through the bars carried 100 along +Y: centre (0, 100), radius 1000.
  const double x = 1000.0 * std::cos(M_PI / 6.0);
  const AcGePoint3d first(-x, 600, 0);
  const AcGePoint3d last(x, 600, 0);
  const std::vector<AcGePoint3d> grips = gripsOf(*dimension);
  ExpectPoints(grips, {AcGePoint3d(0, 1100, 0), first, last});
  EXPECT_TRUE(grips.front().isEqualTo(CachesOf(*dimension).arcMiddle, kClose));
  const std::vector<AcGePoint3d> snaps = snapsOf(*dimension, AcDb::kOsModeEnd);
  ASSERT_EQ(snaps.size(), 4u);
  ExpectPoints({snaps[0], snaps[1]}, {first, last});
  EXPECT_NEAR(snaps[2].x, -x, 1e-6);
  EXPECT_NEAR(snaps[3].x, x, 1e-6);
  EXPECT_LE(snaps[2].y, 600.0);
  EXPECT_LE(snaps[3].y, 600.0);
}

}  // namespace row_dimension_grips_test
