// The real recompute of cuts made with the full constructor in a drawing: the clipping at the
// cut and depth planes (crossing points, zone flags, end flags at free ends and on a closed
// chain), a straight bar along the cut normal, and a spatial bar.
#include <gtest/gtest.h>

#include <vector>

#include "concrete/cuts/RecomputeState.h"
#include "src/concrete/cuts/endtoend/CutEndToEndSupport.h"

namespace cut_chain_geometry_test {

using cut_end_to_end_test::CutEndToEnd;
using cut_end_to_end_test::Drawing;
using cut_end_to_end_test::LookingAlongY;
using cut_end_to_end_test::NewShape;
using cut_end_to_end_test::ViewSetup;
using Access = BarCutTestAccess;

const AcGeTol kClose(1e-7, 1e-7);

class CutChainGeometry : public CutEndToEnd {
 protected:
  // A placed bar of the definition at the origin in a drawing seen as `setup` says, and a cut
  // of it made with the full constructor (the bar's placement, the view's planes) in that view.
  AcDbObjectId cutOf(MoRcBarDefinition* definition, const ViewSetup& setup, int lineMode = 1) {
    Drawing drawing = makeDrawing(setup);
    const AcDbObjectId definitionId = fileDefinition(definition);
    EXPECT_FALSE(definitionId.isNull());
    placeBar(drawing, definitionId, AcGePoint3d::kOrigin);
    const AcGeMatrix3d placement = placementOf(drawing.bar);
    auto* cut = new MoRcBarCut(definitionId, drawing.bar, drawing.formworkCut, &placement, setup.cutPlane,
                               setup.depthPlane, setup.direction, AcDbObjectId::kNull);
    cut->setCutViewId(drawing.view);
    Access::lineMode(*cut) = lineMode;
    return appendToModelSpace(cut);
  }

  static Acad::ErrorStatus recompute(AcDbObjectId cut) {
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForWrite);
    EXPECT_TRUE(opened);
    return opened ? opened->recompute(-1, nullptr) : opened.status();
  }
};

void ExpectPoints(const AcGePoint3dArray& actual, const std::vector<AcGePoint3d>& expected, const char* what) {
  ASSERT_EQ(actual.length(), static_cast<int>(expected.size())) << what;
  for (int i = 0; i < actual.length(); ++i) {
    EXPECT_TRUE(actual[i].isEqualTo(expected[i], kClose))
        << what << " " << i << ": " << actual[i].x << "," << actual[i].y << "," << actual[i].z;
  }
}

// The view looks along Y; the cut plane is y = -10 and the depth plane y = 10. Chains are
// projected onto y = -10.
TEST_F(CutChainGeometry, ClippingListsCrossingsSetsZonesAndFreesTheEndsOfTheFirstSegment) {
  const struct {
    const char* name;
    std::vector<AcGePoint3d> points;
    std::vector<AcGePoint3d> crossings;
    std::vector<AcGePoint3d> chain;  // the cut chain, projected
    std::vector<int> zones;  // a vertex on a plane counts as in the zone
    bool endFlags[2];
  } cases[] = {
      {"an open chain from the zone through the cut plane: the free start is an end",
       {{0, 5, 0}, {500, 5, 0}, {500, -50, 0}},
       {{500, -10, 0}},
       {{0, -10, 0}, {500, -10, 0}, {500, -10, 0}, {500, -10, 0}},
       {1, 1, 1, 0},
       {false, true}},
      {"a straight bar inside the zone: both ends free",
       {{0, 5, 0}, {1000, 5, 0}},
       {},
       {{0, -10, 0}, {1000.001, -10, 0}},  // the definition's refresh: length 1000.001
       {1, 1},
       {false, false}},
      {"a closed chain inside the zone: no free end",
       {{0, 5, 0}, {1000, 5, 0}, {500, 0, 0}, {0, 5, 0}},
       {},
       {{0, -10, 0}, {1000, -10, 0}, {500, -10, 0}, {0, -10, 0}},
       {1, 1, 1, 1},
       {true, true}},
  };
  int number = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId cutId = cutOf(NewShape(number++, c.points), LookingAlongY());
    {
      OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForWrite);
      Access::endFlags(*cut)[0] = !c.endFlags[0];
      Access::endFlags(*cut)[1] = !c.endFlags[1];
    }
    ASSERT_EQ(recompute(cutId), Acad::eOk);
    OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForRead);
    ASSERT_TRUE(cut);
    EXPECT_EQ(Access::edgeOn(*cut), 1) << "the bar's plane is seen edge-on";
    ExpectPoints(Access::crossingPoints(*cut), c.crossings, "crossing");
    const MoRcBarVertexArray& chain = *cut->modelVertexArray();
    AcGePoint3dArray points;
    std::vector<int> zones;
    for (int i = 0; i < chain.length(); ++i) {
      points.append(chain.at(i)->secondPoint);
      zones.push_back(chain.at(i)->secondFlag ? 1 : 0);
    }
    ExpectPoints(points, c.chain, "chain");
    EXPECT_EQ(zones, c.zones);
    EXPECT_EQ(Access::endFlags(*cut)[0], c.endFlags[0]);
    EXPECT_EQ(Access::endFlags(*cut)[1], c.endFlags[1]);
  }
}

// The view looks along X at the cut plane x = 500 (depth x = 520); the bar runs along X. It is
// edge-on and goes through the edge-on segment search, which finds no stored segment for it:
// the piece in the zone is its only element there and runs along the normal. Seen along the
// bar, line mode 2 walks it as a single point on the cut plane.
TEST_F(CutChainGeometry, StraightBarAlongTheCutNormalIsEdgeOnAndSeenAsAPoint) {
  const ViewSetup alongX{AcGePlane(AcGePoint3d(500, 0, 0), AcGeVector3d::kXAxis),
                         AcGePlane(AcGePoint3d(520, 0, 0), AcGeVector3d::kXAxis),
                         AcGeVector3d::kXAxis,
                         AcGePoint3d(500, 0, 0),
                         AcGeVector3d::kYAxis,
                         AcGeVector3d::kZAxis,
                         AcGePoint3d(5000, 2000, 0),
                         0.5};
  const AcDbObjectId cutId = cutOf(NewShape(1, {{0, 0, 0}, {1000, 0, 0}}), alongX, /*lineMode=*/2);
  {
    OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForWrite);
    Access::endPointsValid(*cut) = true;
  }
  ASSERT_EQ(recompute(cutId), Acad::eOk);
  OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForWrite);
  ASSERT_TRUE(cut);
  EXPECT_EQ(Access::edgeOn(*cut), 1);
  EXPECT_EQ(Access::oblique(*cut), 0);
  EXPECT_FALSE(Access::endPointsValid(*cut)) << "the search clears it and finds no segment";
  ExpectPoints(Access::crossingPoints(*cut), {{500, 0, 0}}, "crossing");
  const MoRcBarVertexArray& chain = *cut->modelVertexArray();
  std::vector<int> zones;
  for (int i = 0; i < chain.length(); ++i) {
    EXPECT_TRUE(chain.at(i)->secondPoint.isEqualTo(AcGePoint3d(500, 0, 0), kClose)) << i << ": projected";
    zones.push_back(chain.at(i)->secondFlag ? 1 : 0);
  }
  EXPECT_EQ(zones, (std::vector<int>{0, 1, 1, 0})) << "split at both planes";
  AcGePoint3d points[2];
  AcGeVector3d direction;
  int index = 0;
  EXPECT_EQ(cut->segmentAt(points, direction, index, false), status::kSinglePoint);
  EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(500, 0, 0), kClose));
  EXPECT_TRUE(points[1].isEqualTo(AcGePoint3d(500, 0, 0), kClose));
}

// A spatial bar seen along Y: leaving the zone through the depth plane y = 10 and rising.
TEST_F(CutChainGeometry, SpatialBarIsClippedInSpaceWithoutCrossingsOrObliqueness) {
  SetLastRecomputeSpatial(false);
  const AcDbObjectId cutId =
      cutOf(NewShape(1, {{0, 0, 0}, {1000, 0, 0}, {1000, 500, 0}, {1000, 500, 500}}, {}, /*spatial=*/true),
            LookingAlongY());
  ASSERT_EQ(recompute(cutId), Acad::eOk);
  EXPECT_TRUE(LastRecomputeSpatial());
  OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForRead);
  ASSERT_TRUE(cut);
  EXPECT_EQ(Access::edgeOn(*cut), 0) << "a spatial bar is edge-on only as a straight bar along the normal";
  EXPECT_EQ(Access::oblique(*cut), 0);
  EXPECT_TRUE(Access::crossingPoints(*cut).isEmpty());
  const MoRcBarVertexArray& chain = *cut->modelVertexArray();
  AcGePoint3dArray points;
  std::vector<int> zones;
  for (int i = 0; i < chain.length(); ++i) {
    points.append(chain.at(i)->secondPoint);
    zones.push_back(chain.at(i)->secondFlag ? 1 : 0);
  }
  // The split at the depth plane (1000, 10, 0) is inserted; everything is projected onto y = -10.
  ExpectPoints(points, {{0, -10, 0}, {1000, -10, 0}, {1000, -10, 0}, {1000, -10, 0}, {1000, -10, 500}}, "chain");
  EXPECT_EQ(zones, (std::vector<int>{1, 1, 1, 0, 0}));
}

}  // namespace cut_chain_geometry_test
