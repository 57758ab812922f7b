// The questions of a loaded scout: nearest points (a lying bar, a variable bar's whole line, an
// arc, an end-on bar, a row with and without a bar named), the bars of a row at the same
// place, lines met, polygons and duplicates.
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "ScoutTestSupport.h"
#include "ge/AcGeLineSeg3d.h"

namespace scout_queries_test {

using scout_test::ExpectPoint;
using scout_test::ScoutDrawing;
using scout_test::ShapeVertex;

class ScoutQueries : public ScoutDrawing {};

// A lying bar from (0, 0) to (1000, 0): the foot of the perpendicular, else the nearer end; a
// variable bar measured with its object takes the foot on its whole line.
TEST_F(ScoutQueries, NearestPointOfALyingBar) {
  const std::vector<ShapeVertex> straight = {{AcGePoint3d(0.0, 0.0, 0.0)}, {AcGePoint3d(1000.0, 0.0, 0.0)}};
  const AcDbObjectId plainCut = addCut(addShape(30, straight), AcGeMatrix3d::kIdentity);
  const AcDbObjectId variableDefinition = addShape(31, straight, false, true);
  const AcDbObjectId variableCut = addCut(variableDefinition, AcGeMatrix3d::kIdentity);
  struct Case {
    const char* name;
    AcDbObjectId cut;
    AcDbObjectId measured;
    AcGePoint3d point;
    AcGePoint3d nearest;
  };
  const Case cases[] = {
      {"beside the middle", plainCut, {}, {500, 30, 0}, {500, 0, 0}},
      {"beside the middle, raised", plainCut, {}, {500, 30, 77}, {500, 0, 0}},
      {"beyond the end", plainCut, {}, {1200, 30, 0}, {1000, 0, 0}},
      {"before the start", plainCut, {}, {-300, -5, 0}, {0, 0, 0}},
      {"beyond the end of a plain bar, with its object", plainCut, plainCut, {1200, 30, 0}, {1000, 0, 0}},
      {"beyond the end of a variable bar", variableCut, {}, {1200, 30, 0}, {1000, 0, 0}},
      {"beyond the end of a variable bar, with its cut", variableCut, variableCut, {1200, 30, 0}, {1200, 0, 0}},
      {"beyond the end of a variable bar, with its definition", variableCut, variableDefinition, {1200, 30, 0},
       {1200, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CBarCutScout scout(c.cut);
    AcGePoint3d nearest;
    double distance = -1.0;
    Adesk::Int32 bar = -1;
    ASSERT_EQ(scout.nearestPoint(c.point, nearest, &distance, &bar, nullptr, c.measured), Acad::eOk);
    ExpectPoint(nearest, c.nearest);
    EXPECT_NEAR(distance, AcGePoint3d(c.point.x, c.point.y, 0.0).distanceTo(c.nearest), 1e-9);
    EXPECT_EQ(bar, 0);
  }
  const CBarCutScout empty;
  AcGePoint3d nearest;
  EXPECT_EQ(empty.nearestPoint(AcGePoint3d(), nearest, nullptr, nullptr, nullptr, {}),
            static_cast<Acad::ErrorStatus>(20092));
}

// An arc from (100, 0) through (150, 50) to (100, 100): the crossing of the line through the
// point and the centre (the nearer of two); from its centre its middle point.
TEST_F(ScoutQueries, NearestPointOfAnArc) {
  const AcDbObjectId cut = addCut(
      addShape(32, {{AcGePoint3d(100, 0, 0), true}, {AcGePoint3d(150, 50, 0)}, {AcGePoint3d(100, 100, 0)}}),
      AcGeMatrix3d::kIdentity);
  const CBarCutScout scout(cut);
  ASSERT_EQ(scout.segmentCount(), 1);
  struct Case {
    const char* name;
    AcGePoint3d point;
    AcGePoint3d nearest;
  };
  const double r = 50.0 / std::numbers::sqrt2;
  const Case cases[] = {
      {"outside", {200, 50, 0}, {150, 50, 0}},
      {"inside, towards the middle", {120, 50, 0}, {150, 50, 0}},
      {"outside, turned", {100 + 100 / std::numbers::sqrt2, 50 + 100 / std::numbers::sqrt2, 0}, {100 + r, 50 + r, 0}},
      {"the centre", {100, 50, 0}, {150, 50, 0}},
      {"below: both ends crossed, the nearer", {100, -30, 0}, {100, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcGePoint3d nearest;
    ASSERT_EQ(scout.nearestPoint(c.point, nearest, nullptr, nullptr, nullptr, {}), Acad::eOk);
    ExpectPoint(nearest, c.nearest);
  }
}

// A bar seen end-on is one point: every nearest point and its label point are that point.
TEST_F(ScoutQueries, EndOnBarIsOnePoint) {
  const AcDbObjectId cut =
      addCut(straight_, AcGeMatrix3d::translation(AcGeVector3d(30.0, 40.0, 0.0)) *
                            AcGeMatrix3d::rotation(-std::numbers::pi / 2.0, AcGeVector3d::kYAxis));
  {
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    BarCutTestAccess::lineMode(*opened) = 0;
    BarCutTestAccess::crossingPoints(*opened) = AcGePoint3dArray();
    BarCutTestAccess::crossingPoints(*opened).append(AcGePoint3d(30.0, 40.0, 0.0));
  }
  const CBarCutScout scout(cut);
  ASSERT_EQ(scout.segmentCount(), 1);
  for (const AcGePoint3d& point : {AcGePoint3d(0, 0, 0), AcGePoint3d(500, -20, 3), AcGePoint3d(30, 40, 0)}) {
    AcGePoint3d nearest;
    ASSERT_EQ(scout.nearestPoint(point, nearest, nullptr, nullptr, nullptr, {}), Acad::eOk);
    ExpectPoint(nearest, AcGePoint3d(30, 40, 0));
  }
  AcGePoint3d label;
  ASSERT_EQ(scout.labelPoint(label, -1), Acad::eOk);
  ExpectPoint(label, AcGePoint3d(30, 40, 0));
}

// Five bars along Y, 100 apart, position 1 absent where asked: the bar named alone unless it is
// absent or beyond the row, then all; bar points and label points per bar.
TEST_F(ScoutQueries, RowBarsByIndex) {
  const CBarCutScout scout(addRow(straight_, RowSystems(5, {1})));
  struct Case {
    const char* name;
    std::optional<Adesk::Int32> onlyBar;
    AcGePoint3d nearest;
    Adesk::Int32 bar;
  };
  const Case cases[] = {
      {"all bars", std::nullopt, {300, 100 * 2, 0}, 2},
      {"bar 4 alone", 4, {300, 400, 0}, 4},
      {"absent bar 1: all bars", 1, {300, 200, 0}, 2},
      {"bar 9 beyond the row: all bars", 9, {300, 200, 0}, 2},
      {"bar -1: all bars", -1, {300, 200, 0}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcGePoint3d nearest;
    Adesk::Int32 bar = -7;
    const Adesk::Int32* only = c.onlyBar ? &*c.onlyBar : nullptr;
    ASSERT_EQ(scout.nearestPoint(AcGePoint3d(300, 140, 0), nearest, nullptr, &bar, only, {}), Acad::eOk);
    ExpectPoint(nearest, c.nearest);
    EXPECT_EQ(bar, c.bar);
  }
  struct PointCase {
    Adesk::Int32 bar;
    Acad::ErrorStatus barStatus;
    AcGePoint3d barPoint;
    Acad::ErrorStatus labelStatus;
    AcGePoint3d labelPoint;
  };
  const Acad::ErrorStatus missing = static_cast<Acad::ErrorStatus>(20092);
  const PointCase points[] = {
      {0, Acad::eOk, {0, 0, 0}, Acad::eOk, {500, 0, 0}},
      {1, Acad::eOk, {0, 0, 0}, missing, {}},  // absent: the reference bar's point as it is
      {3, Acad::eOk, {0, 300, 0}, Acad::eOk, {500, 300, 0}},
      {5, missing, {}, missing, {}},
      {-1, missing, {}, Acad::eOk, {500, 0, 0}},  // -1: the reference bar as a single cut
  };
  for (const PointCase& c : points) {
    SCOPED_TRACE(c.bar);
    AcGePoint3d point;
    ASSERT_EQ(scout.barPoint(point, &c.bar), c.barStatus);
    if (c.barStatus == Acad::eOk) ExpectPoint(point, c.barPoint);
    ASSERT_EQ(scout.labelPoint(point, c.bar), c.labelStatus);
    if (c.labelStatus == Acad::eOk) ExpectPoint(point, c.labelPoint);
  }
  AcGePoint3d point;
  EXPECT_EQ(scout.barPoint(point, nullptr), missing);
}

// A point on bar 2 of a five-bar row lands at the same place on every bar; with an absent
// position, on every present one.
TEST_F(ScoutQueries, CopyPointToAllBars) {
  struct Case {
    const char* name;
    std::vector<int> absent;
    Adesk::Int32 bar;
    Acad::ErrorStatus status;
    std::vector<Adesk::Int32> indices;
  };
  const Case cases[] = {
      {"five bars", {}, 2, Acad::eOk, {0, 1, 2, 3, 4}},
      {"bar 3 absent", {3}, 2, Acad::eOk, {0, 1, 2, 4}},
      {"from an absent bar", {3}, 3, static_cast<Acad::ErrorStatus>(20092), {}},
      {"from beyond the row", {}, 5, static_cast<Acad::ErrorStatus>(20092), {}},
      {"a negative bar", {}, -1, Acad::eOk, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CBarCutScout scout(addRow(straight_, RowSystems(5, c.absent)));
    AcGePoint3dArray points;
    AcArray<Adesk::Int32> indices;
    ASSERT_EQ(scout.copyPointToAllBars(AcGePoint3d(300, 230, 0), c.bar, points, indices), c.status);
    ASSERT_EQ(indices.length(), static_cast<int>(c.indices.size()));
    ASSERT_EQ(points.length(), indices.length());
    for (int i = 0; i < indices.length(); ++i) {
      EXPECT_EQ(indices[i], c.indices[static_cast<std::size_t>(i)]);
      ExpectPoint(points[i], AcGePoint3d(300, 100.0 * indices[i] + 30, 0));
    }
  }
  // A single cut has no other bars.
  const CBarCutScout single(addCut(straight_, AcGeMatrix3d::kIdentity));
  AcGePoint3dArray points;
  AcArray<Adesk::Int32> indices;
  EXPECT_EQ(single.copyPointToAllBars(AcGePoint3d(300, 0, 0), 0, points, indices), Acad::eOk);
  EXPECT_EQ(points.length(), 0);
}

// The system of a bar and a point brought into it.
TEST_F(ScoutQueries, BarTransformsAndMappedPoints) {
  const CBarCutScout row(addRow(straight_, RowSystems(3, {1})));
  AcGeMatrix3d system;
  EXPECT_FALSE(row.barTransform(system, 1));
  EXPECT_FALSE(row.barTransform(system, 3));
  ASSERT_TRUE(row.barTransform(system, 2));
  ExpectPoint(AcGePoint3d(10, 0, 0).transformBy(system), AcGePoint3d(10, 200, 0));
  AcGePoint3d mapped;
  EXPECT_EQ(row.mapPointIntoBar(AcGePoint3d(5, 6, 7), AcGeMatrix3d::kIdentity, mapped, 1),
            static_cast<Acad::ErrorStatus>(20092));
  ASSERT_EQ(row.mapPointIntoBar(AcGePoint3d(5, 6, 7), AcGeMatrix3d::kIdentity, mapped, 2), Acad::eOk);
  ExpectPoint(mapped, AcGePoint3d(5, 206, 0));

  const CBarCutScout single(addCut(straight_, AcGeMatrix3d::translation(AcGeVector3d(0, 0, 0)) *
                                                   AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kZAxis)));
  ASSERT_TRUE(single.barTransform(system, 7));
  ASSERT_EQ(single.mapPointIntoBar(AcGePoint3d(5, 0, 0), AcGeMatrix3d::kIdentity, mapped, 0), Acad::eOk);
  ExpectPoint(mapped, AcGePoint3d(0, 5, 0));
}

// Where a line meets the bars: all bars of a row, or the one named.
TEST_F(ScoutQueries, IntersectWithALine) {
  const CBarCutScout row(addRow(straight_, RowSystems(3)));
  const AcGeLineSeg3d across(AcGePoint3d(500, -50, 0), AcGePoint3d(500, 250, 0));
  struct Case {
    const char* name;
    std::optional<Adesk::Int32> onlyBar;
    std::vector<double> ys;
  };
  const Case cases[] = {{"every bar", std::nullopt, {0, 100, 200}}, {"bar 1", 1, {100}}, {"bar 5", 5, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcGePoint3dArray points;
    const Adesk::Int32* only = c.onlyBar ? &*c.onlyBar : nullptr;
    EXPECT_EQ(row.intersectWith(across, points, only), !c.ys.empty());
    ASSERT_EQ(points.length(), static_cast<int>(c.ys.size()));
    for (int i = 0; i < points.length(); ++i) ExpectPoint(points[i], AcGePoint3d(500, c.ys[static_cast<std::size_t>(i)], 0));
  }
  const CBarCutScout single(addCut(straight_, AcGeMatrix3d::kIdentity));
  AcGePoint3dArray points;
  EXPECT_FALSE(single.intersectWith(AcGeLineSeg3d(AcGePoint3d(1500, -5, 0), AcGePoint3d(1500, 5, 0)), points, nullptr));
  EXPECT_TRUE(single.intersectWith(across, points, nullptr));
  ASSERT_EQ(points.length(), 1);
  ExpectPoint(points[0], AcGePoint3d(500, 0, 0));
}

AcGePoint3dArray Polygon(std::initializer_list<AcGePoint3d> points, bool reversed) {
  AcGePoint3dArray polygon;
  for (const AcGePoint3d& point : points) polygon.append(point);
  if (reversed) polygon.reverse();
  return polygon;
}

// The polygon tests of a lying bar, in both orientations. Near a corner the bar crosses the
// left edge while its outer end also lies beyond the bottom edge's line, whose vertex comes
// first: it still crosses.
TEST_F(ScoutQueries, BarsInsideAndCrossingAPolygon) {
  const AcDbObjectId lying = addCut(straight_, AcGeMatrix3d::kIdentity);
  const AcDbObjectId nearCorner =
      addCut(straight_, AcGeMatrix3d::translation(AcGeVector3d(9500.0, -400.0, 0.0)) *
                            AcGeMatrix3d::rotation(5.0 * std::numbers::pi / 4.0, AcGeVector3d::kZAxis));
  struct Case {
    const char* name;
    AcDbObjectId cut;
    std::initializer_list<AcGePoint3d> polygon;
    bool inside;
    bool crossing;
  };
  const Case cases[] = {
      {"inside", lying, {{-100, -100, 0}, {1100, -100, 0}, {1100, 100, 0}, {-100, 100, 0}}, true, true},
      {"crossing an edge", lying, {{500, -100, 0}, {1500, -100, 0}, {1500, 100, 0}, {500, 100, 0}}, false, true},
      {"outside", lying, {{-100, 200, 0}, {1100, 200, 0}, {1100, 300, 0}, {-100, 300, 0}}, false, false},
      {"crossing near a corner",
       nearCorner,
       {{11000, -1000, 0}, {11000, 1000, 0}, {9000, 1000, 0}, {9000, -1000, 0}},
       false,
       true},
  };
  for (const Case& c : cases) {
    for (const bool reversed : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (reversed ? ", clockwise" : ", counter-clockwise"));
      const CBarCutScout scout(c.cut);
      AcArray<Adesk::Int32> indices;
      EXPECT_EQ(scout.barsInsidePolygon(Polygon(c.polygon, reversed), indices), c.inside);
      EXPECT_EQ(scout.barsCrossingPolygon(Polygon(c.polygon, reversed), indices), c.crossing);
      EXPECT_EQ(indices.length(), 0) << "a single cut lists no bars";
    }
  }
}

// A row lists the bars inside or crossing.
TEST_F(ScoutQueries, RowBarsInAPolygon) {
  const CBarCutScout row(addRow(straight_, RowSystems(4, {2})));
  const AcGePoint3dArray polygon = Polygon({{-10, 50, 0}, {1010, 50, 0}, {1010, 350, 0}, {-10, 350, 0}}, false);
  AcArray<Adesk::Int32> inside;
  EXPECT_TRUE(row.barsInsidePolygon(polygon, inside));
  ASSERT_EQ(inside.length(), 2);
  EXPECT_EQ(inside[0], 1);
  EXPECT_EQ(inside[1], 3);
  const AcGePoint3dArray half = Polygon({{500, -50, 0}, {1500, -50, 0}, {1500, 150, 0}, {500, 150, 0}}, false);
  AcArray<Adesk::Int32> crossing;
  EXPECT_TRUE(row.barsCrossingPolygon(half, crossing));
  ASSERT_EQ(crossing.length(), 2);
  EXPECT_EQ(crossing[0], 0);
  EXPECT_EQ(crossing[1], 1);
  AcArray<Adesk::Int32> none;
  EXPECT_FALSE(row.barsInsidePolygon(half, none));
  EXPECT_EQ(none.length(), 0);
}

// The same cut and bar twice marks the second entry; an entry whose bar cannot be located is
// passed over, neither marked nor standing for a point.
TEST_F(ScoutQueries, FindDuplicates) {
  const AcDbObjectId a = addCut(straight_, AcGeMatrix3d::kIdentity);
  const AcDbObjectId b = addCut(straight_, AcGeMatrix3d::kIdentity);
  const AcDbObjectId row = addRow(straight_, RowSystems(3));
  struct Case {
    const char* name;
    std::vector<std::pair<AcDbObjectId, Adesk::Int32>> entries;
    std::vector<Adesk::Int32> duplicates;
  };
  const Case cases[] = {
      {"the same cut twice", {{a, 0}, {a, 0}}, {1}},
      {"two cuts at one place", {{a, 0}, {b, 0}}, {}},
      {"a row's bars", {{row, 1}, {row, 2}, {row, 1}}, {2}},
      {"bars beyond the row", {{row, 1}, {row, 7}, {row, 7}, {row, 1}}, {3}},
      {"a cut that is no cut", {{a, 0}, {straight_, 0}, {straight_, 0}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcDbObjectIdArray ids;
    AcArray<Adesk::Int32> bars;
    for (const auto& [id, bar] : c.entries) {
      ids.append(id);
      bars.append(bar);
    }
    CBarCutScout scout;
    AcArray<Adesk::Int32> duplicates;
    EXPECT_EQ(scout.findDuplicates(ids, bars, duplicates), Acad::eOk);
    ASSERT_EQ(duplicates.length(), static_cast<int>(c.duplicates.size()));
    for (int i = 0; i < duplicates.length(); ++i) EXPECT_EQ(duplicates[i], c.duplicates[static_cast<std::size_t>(i)]);
  }
}

}  // namespace scout_queries_test
