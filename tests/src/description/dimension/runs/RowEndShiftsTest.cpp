// The row-end shifts of a row dimension and what they rest on: the extreme-point cache of a bar
// row cut (a null id, cuts asked in turn, an open cut, positions outside the row, ties, repeated
// questions that open nothing, a definition that cannot be opened after one that could), the
// shifts on straight and bulged paths (the range, the length scale, the projection onto the bar
// axis, an arc ending in bulge 0, a row open for write elsewhere), and the arc of a bulge.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/bar/BarEnd.h"
#include "concrete/bar/MoRcBarVertex.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "db/DbHostChecks.h"
#include "description/dimension/runs/BarCutExtremeCache.h"
#include "ge/AcGeCircArc3d.h"
#include "src/description/dimension/DimensionTestSupport.h"

namespace row_end_shifts_test {

using dimension_test::DimensionRecord;
using dimension_test::DimensionTest;

constexpr double kPi = 3.14159265358979323846;
const AcGeTol kTol(1e-9, 1e-9);

AcGeMatrix3d At(double x, double y, double angle = 0.0) {
  return AcGeMatrix3d::translation(AcGeVector3d(x, y, 0.0)) * AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis);
}

class RowEndShiftsTest : public DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    // One drawing unit a stored unit: the shapes' coordinates are the view's.
    settings_.setUnits(1.0, 1.0, 1.0, 3);
    const AcDbObjectId formwork = addFormwork();
    formworkCut_ = addFormworkCut(formwork);
    view_ = addCutView(formwork);
    straight_ = addDefinition(21);
    // Ties on both axes: the lowest y is met at (0, -5) and (6, -5), the lowest x at (0, 5)
    // and (0, -5).
    MoRcBarVertexArray vertices;
    for (const AcGePoint3d& point :
         {AcGePoint3d(2, 0, 0), AcGePoint3d(0, 5, 0), AcGePoint3d(0, -5, 0), AcGePoint3d(6, -5, 0)}) {
      vertices.append(new MoRcBarVertex(point, AcGeVector3d::kIdentity, 0.0, false, false, 0.0, 0.0));
    }
    const BarEnd plainEnd;
    shaped_ = fileDefinition(new concrete_test::TestBarDefinition(
        &vertices, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, AcGeVector3d(), AcGeVector3d(), &plainEnd, &plainEnd,
        0.0, 0.0, 10.0, L"10 505,S220", 0.001, 5.0, 5.0, L"23", 0, AcDbObjectId(), -1, Adesk::kTrue, -1, 0, L"L;1", 4.0,
        7.0));
  }

  // A row of `bars` bars of the definition and its row cut with the systems given (none where
  // absent); the row's id through `row` when asked.
  AcDbObjectId rowCut(AcDbObjectId definition, int bars, const std::vector<std::optional<AcGeMatrix3d>>& systems,
                      AcDbObjectId* row = nullptr) {
    const AcDbObjectId rowId = addBarRow(definition, formworkCut_, bars);
    if (row != nullptr) *row = rowId;
    const AcDbObjectId cut = addRowCut(view_, rowId, static_cast<int>(systems.size()));
    OpenedObject<MoRcBarRowCut> opened(cut, AcDb::kForWrite);
    EXPECT_TRUE(opened);
    std::vector<AcGeMatrix3d> copies;
    copies.reserve(systems.size());
    AcArray<AcGeMatrix3d*> pointers;
    for (const auto& system : systems) {
      copies.push_back(system.value_or(AcGeMatrix3d::kIdentity));
      pointers.append(system ? &copies.back() : nullptr);
    }
    opened->setPositionSystems(pointers);
    return cut;
  }
  // Replaces the row's path and offsets.
  static void setPath(AcDbObjectId row, const std::vector<AcGePoint3d>& points, const std::vector<double>& bulges,
                      double startOffset, double endOffset) {
    OpenedObject<MoRcBarRowReference> opened(row, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    AcGePoint3dArray pointArray;
    AcGeDoubleArray bulgeArray;
    for (const AcGePoint3d& point : points) pointArray.append(point);
    for (const double bulge : bulges) bulgeArray.append(bulge);
    ASSERT_EQ(opened->setPathFromPoints(pointArray, bulgeArray, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis),
              Acad::eOk);
    opened->setOffsets(startOffset, endOffset);
  }
  static int barCount(AcDbObjectId row) {
    OpenedObject<MoRcBarRowReference> opened(row, AcDb::kForRead);
    return opened ? opened->barCount(0) : -1;
  }
  // The shifts of a dimension over the cuts first..last.
  static void shifts(DimensionRecord& dimension, AcGeVector3d& start, AcGeVector3d& end) {
    OpenedObject<MoRcBarRowCut> cut(RunsOf(dimension).cutIds[0], AcDb::kForRead);
    ASSERT_TRUE(cut);
    LineOf(dimension).startShift = AcGeVector3d();
    LineOf(dimension).endShift = AcGeVector3d();
    dimension.computeEndShifts(cut.get(), cut->viewTransform());
    start = LineOf(dimension).startShift;
    end = LineOf(dimension).endShift;
  }
  static std::unique_ptr<DimensionRecord> dimensionOver(const std::vector<AcDbObjectId>& cuts, int first, int last) {
    auto dimension = std::make_unique<DimensionRecord>();
    for (const AcDbObjectId& cut : cuts) RunsOf(*dimension).cutIds.append(cut);
    RunsOf(*dimension).isRow = true;
    RunsOf(*dimension).uniformBars = true;
    RunsOf(*dimension).firstIndex = first;
    RunsOf(*dimension).lastIndex = last;
    LineOf(*dimension).lengthScale = 1.0;
    return dimension;
  }

  AcDbObjectId formworkCut_;
  AcDbObjectId view_;
  AcDbObjectId straight_;
  AcDbObjectId shaped_;
};

// ---- the extreme-point cache ----

TEST_F(RowEndShiftsTest, LowestPointByTheComparedAxisKeepsTheFirstOfTies) {
  const struct {
    const char* name;
    std::vector<std::optional<AcGeMatrix3d>> systems;
    int position;
    AcGePoint3d expected;
  } cases[] = {
      // Systems whose X axis stays along X: the lowest y.
      {"compared on y", {At(100, 0), At(200, 0)}, 1, AcGePoint3d(200, -5, 0)},
      // Systems turned a quarter: the lowest x, carried by the turn.
      {"compared on x", {At(100, 0, kPi / 2), At(200, 0, kPi / 2)}, 0, AcGePoint3d(95, 0, 0)},
      // The axis is decided by the first position with a system.
      {"first system decides", {std::nullopt, At(100, 0)}, 1, AcGePoint3d(100, -5, 0)},
      {"an index outside the row", {At(100, 0), At(200, 0)}, 7, AcGePoint3d(0, -5, 0)},
      {"a position without a system", {At(100, 0), std::nullopt}, 1, AcGePoint3d(0, -5, 0)},
      // No system at all: compared on x, carried by nothing.
      {"no system", {std::nullopt, std::nullopt}, 0, AcGePoint3d(0, 5, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BarCutExtremeCache::reset();
    const AcDbObjectId cut = rowCut(shaped_, 2, c.systems);
    EXPECT_TRUE(BarCutExtremeCache::lowPointAt(cut, c.position).isEqualTo(c.expected, kTol))
        << BarCutExtremeCache::lowPointAt(cut, c.position).x << ", "
        << BarCutExtremeCache::lowPointAt(cut, c.position).y;
  }
}

TEST_F(RowEndShiftsTest, CacheHoldsOneCutAndRepeatedQuestionsOpenNothing) {
  const AcDbObjectId a = rowCut(shaped_, 2, {At(100, 0), At(200, 0)});
  const AcDbObjectId b = rowCut(straight_, 3, {At(0, 50), At(0, 60), At(0, 70)});

  // A null id answers the origin and leaves the cache as it was.
  EXPECT_EQ(BarCutExtremeCache::lowPointAt(AcDbObjectId::kNull, 0), AcGePoint3d::kOrigin);
  EXPECT_TRUE(BarCutExtremeCache::currentCut().isNull());
  EXPECT_TRUE(BarCutExtremeCache::lowPointAt(a, 0).isEqualTo(AcGePoint3d(100, -5, 0), kTol));
  EXPECT_EQ(BarCutExtremeCache::lowPointAt(AcDbObjectId::kNull, 0), AcGePoint3d::kOrigin);
  EXPECT_EQ(BarCutExtremeCache::currentCut(), a);
  EXPECT_TRUE(BarCutExtremeCache::extremesComputed());

  // Repeated questions about the current cut open neither the cut nor its definition.
  const int cutOpens = cadhost::db::opensAnswered(a);
  const int definitionOpens = cadhost::db::opensAnswered(shaped_);
  EXPECT_TRUE(BarCutExtremeCache::lowPointAt(a, 1).isEqualTo(AcGePoint3d(200, -5, 0), kTol));
  EXPECT_TRUE(BarCutExtremeCache::lowPointAt(a, 0).isEqualTo(AcGePoint3d(100, -5, 0), kTol));
  EXPECT_EQ(cadhost::db::opensAnswered(a), cutOpens);
  EXPECT_EQ(cadhost::db::opensAnswered(shaped_), definitionOpens);

  // A, B, A: each change of cut reads the cut again.
  EXPECT_TRUE(BarCutExtremeCache::lowPointAt(b, 2).isEqualTo(AcGePoint3d(0, 70, 0), kTol));
  EXPECT_EQ(BarCutExtremeCache::currentCut(), b);
  EXPECT_EQ(BarCutExtremeCache::positionCount(), 3);
  EXPECT_TRUE(BarCutExtremeCache::lowPointAt(a, 1).isEqualTo(AcGePoint3d(200, -5, 0), kTol));
  EXPECT_GT(cadhost::db::opensAnswered(a), cutOpens);
  EXPECT_GT(cadhost::db::opensAnswered(shaped_), definitionOpens);
  EXPECT_EQ(BarCutExtremeCache::positionCount(), 2);

  // Asking by an open cut that is not the current one empties the cache first, and the open
  // cut is read rather than opened again.
  {
    OpenedObject<MoRcBarRowCut> open(b, AcDb::kForRead);
    ASSERT_TRUE(open);
    const int opensOfB = cadhost::db::opensAnswered(b);
    EXPECT_TRUE(BarCutExtremeCache::lowPointAtCut(*open, 1).isEqualTo(AcGePoint3d(0, 60, 0), kTol));
    EXPECT_EQ(BarCutExtremeCache::currentCut(), b);
    EXPECT_EQ(BarCutExtremeCache::positionCount(), 3);
    EXPECT_EQ(cadhost::db::opensAnswered(b), opensOfB);
  }

  // The reset (also run when a dimension closes) empties it.
  BarCutExtremeCache::reset();
  EXPECT_TRUE(BarCutExtremeCache::currentCut().isNull());
  EXPECT_FALSE(BarCutExtremeCache::extremesComputed());
  EXPECT_EQ(BarCutExtremeCache::vertexCount(), 0);
  EXPECT_EQ(BarCutExtremeCache::positionCount(), 0);
}

TEST_F(RowEndShiftsTest, ClosingADimensionEmptiesTheCache) {
  const AcDbObjectId a = rowCut(shaped_, 2, {At(100, 0), At(200, 0)});
  AcDbObjectIdArray cuts;
  cuts.append(a);
  const AcDbObjectId dimension = appendToModelSpace(new MoShBarRowDimension({.isRow = true, .uniformBars = true, .cutIds = cuts, .first = 0, .last = 1}));
  static_cast<void>(BarCutExtremeCache::lowPointAt(a, 0));
  ASSERT_EQ(BarCutExtremeCache::currentCut(), a);
  {
    OpenedObject<MoShBarRowDimension> opened(dimension, AcDb::kForRead);
    ASSERT_TRUE(opened);
  }
  EXPECT_TRUE(BarCutExtremeCache::currentCut().isNull());
}

TEST_F(RowEndShiftsTest, ADefinitionThatDoesNotOpenGivesNoPointOfAnEarlierBar) {
  const AcDbObjectId a = rowCut(shaped_, 2, {At(100, 0), At(200, 0)});
  const AcDbObjectId other = addDefinition(22);
  const AcDbObjectId c = rowCut(other, 2, {At(500, 10), At(600, 10)});
  ASSERT_TRUE(BarCutExtremeCache::lowPointAt(a, 0).isEqualTo(AcGePoint3d(100, -5, 0), kTol));
  cadhost::db::injectOpenStatus(other, Acad::eWasOpenForRead);
  // The bar at position 1 of C: its origin, not the earlier bar's lowest point.
  EXPECT_TRUE(BarCutExtremeCache::lowPointAt(c, 1).isEqualTo(AcGePoint3d(600, 10, 0), kTol));
  EXPECT_EQ(BarCutExtremeCache::vertexCount(), 0);
  cadhost::db::clearInjectedOpenStatuses();
}

// ---- the shifts ----

TEST_F(RowEndShiftsTest, StraightPathShifts) {
  // Five bars on a path along +Y of length 600, offsets 20 and 30.
  const struct {
    const char* name;
    int first;
    int last;
    double lengthScale;
    bool uniform;
    AcGeVector3d barAxis;
    AcGeVector3d start;
    AcGeVector3d end;
  } cases[] = {
      {"the whole row", 0, 4, 1.0, true, AcGeVector3d(), AcGeVector3d(0, -20, 0), AcGeVector3d(0, 30, 0)},
      {"from position 2", 2, 4, 1.0, true, AcGeVector3d(), AcGeVector3d(), AcGeVector3d(0, 30, 0)},
      {"short of the last bar", 0, 3, 1.0, true, AcGeVector3d(), AcGeVector3d(0, -20, 0), AcGeVector3d()},
      {"a length scale of 2", 0, 4, 2.0, true, AcGeVector3d(), AcGeVector3d(0, -10, 0), AcGeVector3d(0, 15, 0)},
      {"a length scale of 0 keeps the offsets", 0, 4, 0.0, true, AcGeVector3d(), AcGeVector3d(0, -20, 0),
       AcGeVector3d(0, 30, 0)},
      {"projected onto the bar axis", 0, 4, 1.0, false, AcGeVector3d(1, 1, 0).normal(), AcGeVector3d(-10, -10, 0),
       AcGeVector3d(15, 15, 0)},
      {"not uniform without a bar axis", 0, 4, 1.0, false, AcGeVector3d(), AcGeVector3d(0, -20, 0),
       AcGeVector3d(0, 30, 0)},
  };
  AcDbObjectId row;
  const AcDbObjectId cut = rowCut(straight_, 5, {At(0, 0), At(0, 100), At(0, 200), At(0, 300), At(0, 400)}, &row);
  setPath(row, {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 600, 0)}, {0.0, 0.0}, 20.0, 30.0);
  ASSERT_EQ(barCount(row), 5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto dimension = dimensionOver({cut}, c.first, c.last);
    LineOf(*dimension).lengthScale = c.lengthScale;
    RunsOf(*dimension).uniformBars = c.uniform;
    LineOf(*dimension).barAxis = c.barAxis;
    AcGeVector3d start;
    AcGeVector3d end;
    shifts(*dimension, start, end);
    EXPECT_TRUE(start.isEqualTo(c.start, kTol)) << start.x << ", " << start.y;
    EXPECT_TRUE(end.isEqualTo(c.end, kTol)) << end.x << ", " << end.y;
  }
}

TEST_F(RowEndShiftsTest, BulgedPathShiftsRunAlongTheArcTowardsTheEnds) {
  // The path starts with a half circle of radius 100 from (0, 0) to (200, 0) (below the chord
  // for bulge 1, above for -1), goes on to (200, 500) and (0, 500), and ends with bulge 1
  // stored at its last vertex, read as the half circle from its end (0, 500) to (200, 500)
  // below that chord; the offsets are 20 and 30.
  // The first bar stands 0.2 rad along the start arc, the first bar of the last cut 0.3 rad
  // along the end arc; a shift is the chord from the bar to the point one offset further on
  // the arc, reversed, so that it points towards the path's end.
  for (const double sense : {1.0, -1.0}) {
    SCOPED_TRACE(sense);
    const auto onStartArc = [&](double angle) {
      return AcGePoint3d(100.0 - 100.0 * std::cos(angle), -sense * 100.0 * std::sin(angle), 0.0);
    };
    const auto onEndArc = [](double angle) {
      return AcGePoint3d(100.0 - 100.0 * std::cos(angle), 500.0 - 100.0 * std::sin(angle), 0.0);
    };
    AcDbObjectId row;
    const AcGePoint3d firstBar = onStartArc(0.2);
    const AcDbObjectId first = rowCut(straight_, 5, {At(firstBar.x, firstBar.y), At(0, 100)}, &row);
    setPath(row, {AcGePoint3d(0, 0, 0), AcGePoint3d(200, 0, 0), AcGePoint3d(200, 500, 0), AcGePoint3d(0, 500, 0)},
            {sense, 0.0, 0.0, 1.0}, 20.0, 30.0);
    const int bars = barCount(row);
    ASSERT_GT(bars, 1);
    const AcGePoint3d lastBar = onEndArc(0.3);
    const AcDbObjectId last = rowCut(straight_, 2, {At(lastBar.x, lastBar.y), At(0, 0)});
    auto dimension = dimensionOver({first, last}, 0, bars - 1);
    AcGeVector3d start;
    AcGeVector3d end;
    shifts(*dimension, start, end);
    EXPECT_TRUE(start.isEqualTo(onStartArc(0.2) - onStartArc(0.4), kTol)) << start.x << ", " << start.y;
    EXPECT_TRUE(end.isEqualTo(onEndArc(0.3) - onEndArc(0.6), kTol)) << end.x << ", " << end.y;
    // Both point towards their end of the path.
    EXPECT_LT((firstBar + start).distanceTo(AcGePoint3d::kOrigin), firstBar.distanceTo(AcGePoint3d::kOrigin));
    EXPECT_LT((lastBar + end).distanceTo(AcGePoint3d(0, 500, 0)), lastBar.distanceTo(AcGePoint3d(0, 500, 0)));
  }
}

TEST_F(RowEndShiftsTest, AnArcEndingInBulgeZeroGivesAStraightEndShift) {
  // The last segment is an arc (bulge stored at vertex n - 2), the last vertex carries 0.
  AcDbObjectId row;
  const AcDbObjectId cut = rowCut(straight_, 5, {At(0, 0)}, &row);
  setPath(row, {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 400, 0), AcGePoint3d(200, 400, 0)}, {0.0, 0.5, 0.0}, 20.0, 30.0);
  const int bars = barCount(row);
  ASSERT_GT(bars, 1);
  auto dimension = dimensionOver({cut}, 1, bars - 1);
  AcGeVector3d start;
  AcGeVector3d end;
  shifts(*dimension, start, end);
  EXPECT_EQ(start, AcGeVector3d());
  EXPECT_TRUE(end.isEqualTo(AcGeVector3d(30, 0, 0), kTol)) << end.x << ", " << end.y;
}

TEST_F(RowEndShiftsTest, ARowOpenForWriteElsewhereIsReadAndLeftOpenOnlyByItsOpener) {
  AcDbObjectId row;
  const AcDbObjectId cut = rowCut(straight_, 5, {At(0, 0)}, &row);
  setPath(row, {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 600, 0)}, {0.0, 0.0}, 20.0, 30.0);
  auto dimension = dimensionOver({cut}, 0, 2);
  {
    OpenedObject<MoRcBarRowReference> writer(row, AcDb::kForWrite);
    ASSERT_TRUE(writer);
    AcGeVector3d start;
    AcGeVector3d end;
    shifts(*dimension, start, end);
    EXPECT_TRUE(start.isEqualTo(AcGeVector3d(0, -20, 0), kTol));
    // Still open for write, once: a read open is refused.
    OpenedObject<MoRcBarRowReference> reader(row, AcDb::kForRead);
    EXPECT_EQ(reader.status(), Acad::eWasOpenForWrite);
  }
  OpenedObject<MoRcBarRowReference> reader(row, AcDb::kForRead);
  EXPECT_TRUE(reader);
}

TEST_F(RowEndShiftsTest, PathsWithoutTwoVerticesGiveNoShift) {
  AcDbObjectId row;
  const AcDbObjectId cut = rowCut(straight_, 5, {At(0, 0)}, &row);
  setPath(row, {AcGePoint3d(0, 0, 0)}, {0.0}, 20.0, 30.0);
  auto dimension = dimensionOver({cut}, 0, 4);
  AcGeVector3d start(1, 1, 0);
  AcGeVector3d end(1, 1, 0);
  shifts(*dimension, start, end);
  EXPECT_EQ(start, AcGeVector3d());
  EXPECT_EQ(end, AcGeVector3d());
}

// ---- the arc of a bulge ----

TEST(RowEndArcFromBulge, ArcThroughBothPointsWithTheBulgesSweep) {
  const AcGePoint3d p1(10, 20, 0);
  const AcGePoint3d p2(110, -30, 0);
  for (const double bulge : {0.05, 0.3, 1.0, 2.5, -0.05, -0.3, -1.0, -2.5}) {
    SCOPED_TRACE(bulge);
    AcGeCircArc3d arc;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    MoShBarRowDimension::ArcFromBulge(arc, p1, p2, bulge, normal);
    EXPECT_TRUE(arc.startPoint().isEqualTo(p1, kTol));
    EXPECT_TRUE(arc.endPoint().isEqualTo(p2, kTol));
    EXPECT_NEAR(arc.endAng() - arc.startAng(), 4.0 * std::atan(std::fabs(bulge)), 1e-9);
    EXPECT_EQ(normal, bulge > 0 ? AcGeVector3d::kZAxis : -AcGeVector3d::kZAxis);
    EXPECT_EQ(arc.normal(), normal);
    if (std::fabs(bulge) == 1.0) {
      EXPECT_NEAR(arc.radius(), p1.distanceTo(p2) / 2.0, 1e-9);
      EXPECT_TRUE(arc.center().isEqualTo(AcGePoint3d(60, -5, 0), kTol));
    }
    // Counter-clockwise about +Z for a positive bulge: the middle lies right of p1 -> p2.
    const AcGeVector3d chord = p2 - p1;
    const AcGeVector3d toMiddle = arc.evalPoint((arc.startAng() + arc.endAng()) / 2.0) - p1;
    EXPECT_EQ(chord.crossProduct(toMiddle).z < 0.0, bulge > 0.0);
  }
}

}  // namespace row_end_shifts_test
