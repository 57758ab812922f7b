// Loading a scout: the segments of a bar by how its cut view sees it (lying, edge-on from what
// the cut draws, a spatial bar never from there, a bent bar with its arc), the reference bar of
// a row, and the refusals (a row without positions, an object that is no cut).
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "ScoutTestSupport.h"
#include "win/WinHost.h"

namespace scout_load_test {

using scout_test::ExpectPoint;
using scout_test::ScoutDrawing;
using scout_test::ShapeVertex;

struct Expected {
  Adesk::Int32 kind;
  AcGePoint3d p1;
  AcGePoint3d p2;
  AcGePoint3d p3;
};

void ExpectSegments(const CBarCutScout& scout, const std::vector<Expected>& expected) {
  ASSERT_EQ(scout.segmentCount(), static_cast<int>(expected.size()));
  for (int i = 0; i < scout.segmentCount(); ++i) {
    SCOPED_TRACE(i);
    const ScoutSegment& segment = scout.segmentAt(i);
    EXPECT_EQ(segment.kind, expected[static_cast<std::size_t>(i)].kind);
    ExpectPoint(segment.p1, expected[static_cast<std::size_t>(i)].p1);
    ExpectPoint(segment.p2, expected[static_cast<std::size_t>(i)].p2);
    ExpectPoint(segment.p3, expected[static_cast<std::size_t>(i)].p3);
  }
}

class ScoutLoad : public ScoutDrawing {};

// The bar turned to stand along the view direction, at (30, 40): seen edge-on.
AcGeMatrix3d EdgeOn() {
  return AcGeMatrix3d::translation(AcGeVector3d(30.0, 40.0, 0.0)) *
         AcGeMatrix3d::rotation(-std::numbers::pi / 2.0, AcGeVector3d::kYAxis);
}

// An edge-on bar is read from what its cut draws (here two crossing points, drawn as points);
// a spatial bar in the same place is never, so its shape gives its one point; a lying bar gives
// its shape in the view.
TEST_F(ScoutLoad, SegmentsByHowTheViewSeesTheBar) {
  const std::vector<ShapeVertex> straight = {{AcGePoint3d(0.0, 0.0, 0.0)}, {AcGePoint3d(1000.0, 0.0, 0.0)}};
  struct Case {
    const char* name;
    bool spatial;
    AcGeMatrix3d bar;
    std::vector<Expected> segments;
  };
  const Case cases[] = {
      {"lying", false, AcGeMatrix3d::kIdentity, {{1, {0, 0, 0}, {1000, 0, 0}, {}}}},
      {"lying, moved and turned",
       false,
       AcGeMatrix3d::translation(AcGeVector3d(100.0, 50.0, 7.0)) *
           AcGeMatrix3d::rotation(std::numbers::pi / 2.0, AcGeVector3d::kZAxis),
       {{1, {100, 50, 0}, {100, 1050, 0}, {}}}},
      {"edge-on, drawn", false, EdgeOn(), {{0, {30, 40, 0}, {}, {}}, {0, {60, 40, 0}, {}, {}}}},
      {"edge-on, spatial", true, EdgeOn(), {{0, {30, 40, 0}, {}, {}}}},
  };
  int number = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId cut = addCut(addShape(number++, straight, c.spatial), c.bar);
    {
      OpenedObject<MoRcBarCut> opened(cut, AcDb::kForWrite);
      ASSERT_TRUE(opened);
      BarCutTestAccess::lineMode(*opened) = 0;
      BarCutTestAccess::crossingPoints(*opened) = AcGePoint3dArray();
      BarCutTestAccess::crossingPoints(*opened).append(AcGePoint3d(30.0, 40.0, 0.0));
      BarCutTestAccess::crossingPoints(*opened).append(AcGePoint3d(60.0, 40.0, 0.0));
    }
    CBarCutScout scout;
    ASSERT_EQ(scout.load(cut), Acad::eOk);
    ExpectSegments(scout, c.segments);
    EXPECT_EQ(scout.positionCount(), 0);
  }
}

// A bent bar: straight, arc, straight; an arc first makes the arc's middle the label point.
TEST_F(ScoutLoad, BentBarWithAnArc) {
  const AcGePoint3d a(0, 0, 0), b(100, 0, 0), c(150, 50, 0), d(100, 100, 0), e(0, 100, 0);
  {
    const AcDbObjectId cut = addCut(addShape(20, {{a}, {b, true}, {c}, {d}, {e}}), AcGeMatrix3d::kIdentity);
    const CBarCutScout scout(cut);
    ExpectSegments(scout, {{1, a, b, {}}, {2, b, c, d}, {1, d, e, {}}});
  }
  const AcDbObjectId cut = addCut(addShape(21, {{b, true}, {c}, {d}, {e}}), AcGeMatrix3d::kIdentity);
  const CBarCutScout scout(cut);
  ExpectSegments(scout, {{2, b, c, d}, {1, d, e, {}}});
  AcGePoint3d label;
  ASSERT_EQ(scout.labelPoint(label, -1), Acad::eOk);
  ExpectPoint(label, c);
}

// A row's reference bar is its first present position; each present position has its transform.
TEST_F(ScoutLoad, RowWhoseFirstPositionsAreAbsent) {
  const AcDbObjectId row = addRow(straight_, RowSystems(5, {0, 1}));
  const CBarCutScout scout(row);
  ExpectSegments(scout, {{1, {0, 200, 0}, {1000, 200, 0}, {}}});
  ASSERT_EQ(scout.positionCount(), 5);
  EXPECT_EQ(scout.positionTransform(0), nullptr);
  EXPECT_EQ(scout.positionTransform(1), nullptr);
  AcGePoint3dArray points;
  AcArray<Adesk::Int32> indices;
  ASSERT_EQ(scout.labelPoints(points, &indices), Acad::eOk);
  ASSERT_EQ(points.length(), 3);
  ASSERT_EQ(indices.length(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(indices[i], i + 2);
    ExpectPoint(points[i], AcGePoint3d(500.0, 100.0 * (i + 2), 0.0));
  }
}

// A row whose first bar crosses the cut plane between its ends stands at that crossing: a
// point at the cut point for each straight piece of the reference bar.
TEST_F(ScoutLoad, RowCutAtItsCutPoint) {
  const AcDbObjectId crossed =
      addRow(straight_, RowSystems(3), AcGePlane(AcGePoint3d(400.0, 0.0, 0.0), AcGeVector3d::kXAxis));
  ExpectSegments(CBarCutScout(crossed), {{0, {400, 0, 0}, {}, {}}});
  const AcDbObjectId beside =
      addRow(straight_, RowSystems(3), AcGePlane(AcGePoint3d(1400.0, 0.0, 0.0), AcGeVector3d::kXAxis));
  ExpectSegments(CBarCutScout(beside), {{1, {0, 0, 0}, {1000, 0, 0}, {}}});
}

// Refusals leave the scout empty: a row without a present position (153), an object that is
// no bar cut (1, with the assertion box), an erased cut (its open status).
TEST_F(ScoutLoad, RefusedLoadsLeaveTheScoutEmpty) {
  const AcDbObjectId emptyRow = addRow(straight_, RowSystems(3, {0, 1, 2}));
  const AcDbObjectId description = appendToModelSpace(new MoShBarDescription());
  const AcDbObjectId erased = addCut(straight_, AcGeMatrix3d::kIdentity);
  {
    OpenedObject<MoRcBarCut> opened(erased, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->erase(), Acad::eOk);
  }
  struct Case {
    const char* name;
    AcDbObjectId id;
    Acad::ErrorStatus status;
    bool box;
  };
  const Case cases[] = {
      {"row without positions", emptyRow, static_cast<Acad::ErrorStatus>(153), false},
      {"a description", description, static_cast<Acad::ErrorStatus>(1), true},
      {"an erased cut", erased, Acad::eWasErased, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cadhost::win::clearRecordedMessageBoxes();
    CBarCutScout scout(addCut(straight_, AcGeMatrix3d::kIdentity));
    ASSERT_EQ(scout.segmentCount(), 1);
    EXPECT_EQ(scout.load(c.id), c.status);
    EXPECT_EQ(scout.segmentCount(), 0);
    EXPECT_EQ(scout.positionCount(), 0);
    AcGePoint3d point;
    EXPECT_EQ(scout.barPoint(point, nullptr), static_cast<Acad::ErrorStatus>(20092));
    const auto& boxes = cadhost::win::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), c.box ? 1u : 0u);
    if (c.box) {
      EXPECT_TRUE(boxes[0].text.starts_with(L"Error 'Wrong object type' on line ")) << boxes[0].text.c_str();
      EXPECT_EQ(boxes[0].caption, L"Shared module\\Description\\Description_ARX\\BarCutScout");
    }
  }
}

}  // namespace scout_load_test
