// The bar cut's end hooks (on a cut chain, with a real bar definition for the diameter and the
// plane of a straight bar) and the bend arcs of a chain's corners.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "concrete/bar/BarEnd.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "support/BarCutTestAccess.h"
#include "support/ConcreteDrawing.h"

namespace cut_hooks_test {

using Access = BarCutTestAccess;

constexpr double kPi = 3.14159265358979323846;
const AcGeTol kClose(1e-9, 1e-9);

// ---- bend arcs ----

struct CornerCase {
  std::string name;
  std::vector<AcGePoint3d> points;
  std::vector<bool> arcStarts;  // per vertex; empty: none
  int corner;
  Acad::ErrorStatus status;
};

MoRcBarVertexArray Chain(const std::vector<AcGePoint3d>& points, const std::vector<bool>& arcStarts, double radius) {
  MoRcBarVertexArray chain;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const bool arcStart = i < arcStarts.size() && arcStarts[i];
    chain.append(Access::NewVertex(points[i], false, arcStart, radius));
  }
  return chain;
}

TEST(BendPointsTest, CornersThatGetNoArcLeaveTheOutputAlone) {
  const AcGePoint3d a(1000.0, 0.0, 0.0);
  const AcGePoint3d o(0.0, 0.0, 0.0);
  const AcGePoint3d c(0.0, 1000.0, 0.0);
  const AcGePoint3d d(-1000.0, 1000.0, 0.0);
  const std::vector<CornerCase> cases = {
      {"corner index below 1", {a, o, c}, {}, 0, Acad::eInvalidInput},
      {"leg of zero length", {o, o, c}, {}, 1, status::kRefusedOrUnavailable},
      {"legs straight on", {a, o, AcGePoint3d(-1000.0, 0.0, 0.0)}, {}, 1, status::kRefusedOrUnavailable},
      {"corner directly after an arc start", {a, o, c, d}, {false, true}, 2, status::kRefusedOrUnavailable},
      {"corner two after an arc start", {a, o, c, d}, {true}, 2, status::kRefusedOrUnavailable},
      {"corner that starts an arc", {a, o, c}, {false, true}, 1, status::kRefusedOrUnavailable},
      {"corner of 90 degrees", {a, o, c}, {}, 1, Acad::eOk},
  };
  for (const CornerCase& test : cases) {
    SCOPED_TRACE(test.name);
    const MoRcBarVertexArray chain = Chain(test.points, test.arcStarts, 50.0);
    const AcGePoint3d unset(7.0, 7.0, 7.0);
    AcGePoint3d points[3] = {unset, unset, unset};
    EXPECT_EQ(Access::bendPoints(chain, test.corner, points), test.status);
    if (test.status != Acad::eOk) {
      for (const AcGePoint3d& point : points) EXPECT_EQ(point, unset);
    }
  }
}

TEST(BendPointsTest, RightAngleTouchesBothLegsOneRadiusFromTheCorner) {
  const double r = 50.0;
  const MoRcBarVertexArray chain =
      Chain({AcGePoint3d(1000.0, 0.0, 0.0), AcGePoint3d(0.0, 0.0, 0.0), AcGePoint3d(0.0, 1000.0, 0.0)}, {}, r);
  AcGePoint3d points[3];
  ASSERT_EQ(Access::bendPoints(chain, 1, points), Acad::eOk);
  EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(r, 0.0, 0.0), kClose)) << points[0].x << " " << points[0].y;
  EXPECT_TRUE(points[2].isEqualTo(AcGePoint3d(0.0, r, 0.0), kClose)) << points[2].x << " " << points[2].y;
  // The arc's middle lies r(sqrt 2 - 1) from the corner on the bisector.
  const double q = r * (std::sqrt(2.0) - 1.0);
  EXPECT_TRUE(points[1].isEqualTo(AcGePoint3d(q / std::sqrt(2.0), q / std::sqrt(2.0), 0.0), kClose));
  // Measured clockwise about Z the corner reads 270 degrees: the same touching points.
  const MoRcBarVertexArray mirrored =
      Chain({AcGePoint3d(0.0, 1000.0, 0.0), AcGePoint3d(0.0, 0.0, 0.0), AcGePoint3d(1000.0, 0.0, 0.0)}, {}, r);
  AcGePoint3d other[3];
  ASSERT_EQ(Access::bendPoints(mirrored, 1, other), Acad::eOk);
  EXPECT_TRUE(other[0].isEqualTo(points[2], kClose));
  EXPECT_TRUE(other[2].isEqualTo(points[0], kClose));
}

TEST(BendPointsTest, HairpinKeepsTheMiddleWithinFiveRadiiAndTheEndsShortOfTheNeighbours) {
  const double r = 50.0;
  const AcGePoint3d corner(0.0, 0.0, 0.0);
  const AcGePoint3d first(1000.0, 0.0, 0.0);
  const AcGePoint3d last(1000.0, 1.0, 0.0);
  const MoRcBarVertexArray chain = Chain({first, corner, last}, {}, r);
  AcGePoint3d points[3];
  ASSERT_EQ(Access::bendPoints(chain, 1, points), Acad::eOk);
  EXPECT_LE(points[1].distanceTo(corner), 5.0 * r + 1e-9);
  EXPECT_GT(points[1].distanceTo(corner), 4.0 * r);
  // The touching distance r cot(theta/2) is far beyond the legs: the ends stop 1e-5 short.
  EXPECT_NEAR(points[0].distanceTo(first), 1e-5, 1e-9);
  EXPECT_NEAR(points[2].distanceTo(last), 1e-5, 1e-9);
}

TEST(BendPointsTest, SetsTheGlobalToleranceBack) {
  const AcGeTol saved = AcGeContext::gTol;
  AcGeContext::gTol = AcGeTol(1e-3, 1e-3);
  const MoRcBarVertexArray chain = Chain({AcGePoint3d(1.0, 0.0, 0.0), AcGePoint3d::kOrigin}, {}, 1.0);
  AcGePoint3d points[3];
  Access::bendPoints(chain, 0, points);
  EXPECT_EQ(AcGeContext::gTol.equalPoint(), 1e-10);
  EXPECT_EQ(AcGeContext::gTol.equalVector(), 1e-10);
  AcGeContext::gTol = saved;
}

// ---- end hooks ----

// A hooked end: its direction (in the plane of the end), bend factor, angle and tail length.
BarEnd Hook(double angle, double tail, const AcGeVector3d& direction = AcGeVector3d(0.0, 1.0, 0.0)) {
  return BarEnd(direction, /*type=*/1, /*bendFactor=*/4.0, angle, tail, /*lengthInDiameters=*/tail / 10.0);
}

class EndHookTest : public concrete_test::ConcreteDrawing {
 protected:
  // A cut of the straight definition (diameter 10, its extra point at the origin) with a model
  // chain of plain vertices through the points.
  void arrange(const std::vector<AcGePoint3d>& points, const BarEnd& start, const BarEnd& end) {
    if (definition_.isNull()) definition_ = addDefinition(1, 10.0);
    Access::definitionId(cut_) = definition_;
    clearChain();
    for (const AcGePoint3d& point : points) Access::modelVertices(cut_).append(Access::NewVertex(point, false));
    Access::barEnds(cut_)[0] = start;
    Access::barEnds(cut_)[1] = end;
  }
  MoRcBarVertexArray& chain() { return Access::modelVertices(cut_); }
  void clearChain() {
    while (chain().length() > 0) chain().removeAt(0);
  }
  const AcGePoint3d& working(int index) { return chain().at(index)->secondPoint; }

  MoRcBarCut cut_;
  AcDbObjectId definition_;
};

TEST_F(EndHookTest, PlainEndsDirectionsWithoutAPlaneAndAnUnopenableDefinitionAddNothing) {
  const std::vector<AcGePoint3d> bar = {AcGePoint3d(0.0, 100.0, 0.0), AcGePoint3d(1000.0, 100.0, 0.0)};
  arrange(bar, BarEnd(), BarEnd());
  EXPECT_EQ(Access::addEndHooks(cut_, &chain()), Acad::eOk);
  EXPECT_EQ(chain().length(), 2);
  EXPECT_EQ(working(0), bar[0]);

  // A direction along the end segment, or none, bends in no plane.
  Access::barEnds(cut_)[0] = Hook(0.0, 100.0, AcGeVector3d(1.0, 0.0, 0.0));
  Access::barEnds(cut_)[1] = Hook(0.0, 100.0, AcGeVector3d());
  EXPECT_EQ(Access::addEndHooks(cut_, &chain()), Acad::eOk);
  EXPECT_EQ(chain().length(), 2);
  EXPECT_EQ(working(0), bar[0]);
  EXPECT_EQ(working(1), bar[1]);

  Access::barEnds(cut_)[0] = Hook(0.0, 100.0);
  Access::barEnds(cut_)[1] = Hook(0.0, 100.0);
  Access::definitionId(cut_) = AcDbObjectId::kNull;
  EXPECT_EQ(Access::addEndHooks(cut_, &chain()), Acad::eOk);
  EXPECT_EQ(chain().length(), 2);
  EXPECT_EQ(working(0), bar[0]);
  EXPECT_EQ(working(1), bar[1]);
}

TEST_F(EndHookTest, MissingOrEmptyChainAnswers20092) {
  arrange({}, Hook(0.0, 100.0), Hook(0.0, 100.0));
  EXPECT_EQ(Access::addEndHooks(cut_, &chain()), status::kRefusedOrUnavailable);
  EXPECT_EQ(Access::addEndHooks(cut_, nullptr), status::kRefusedOrUnavailable);  // the drawn chain is empty
}

struct HookCase {
  std::string name;
  double angle;
  AcGePoint3d arcEnd;
  AcGePoint3d arcMiddle;
  AcGeVector3d tailDirection;  // the way the tail runs from the arc's end
};

TEST_F(EndHookTest, StartHookMovesTheEndInAndAddsArcAndTail) {
  // d 10, k 4: radius 25; the end moves in by (k + 2) d / 2 = 30 to (30, 100); the end's
  // direction (0, 1) in the plane of the bar and its extra point (origin) is world -Y, so the
  // hook's centre is (30, 75).
  const double c = 25.0 / std::sqrt(2.0);
  const std::vector<HookCase> cases = {
      // The half circle turns back: its tail runs back along the bar, inwards (+X).
      {"180 degrees", 0.0, AcGePoint3d(30.0, 50.0, 0.0), AcGePoint3d(5.0, 75.0, 0.0), AcGeVector3d::kXAxis},
      {"90 degrees", kPi / 2.0, AcGePoint3d(5.0, 75.0, 0.0), AcGePoint3d(30.0 - c, 75.0 + c, 0.0),
       -AcGeVector3d::kYAxis},
  };
  for (const HookCase& test : cases) {
    SCOPED_TRACE(test.name);
    arrange({AcGePoint3d(0.0, 100.0, 0.0), AcGePoint3d(1000.0, 100.0, 0.0)}, Hook(test.angle, 100.0), BarEnd());
    ASSERT_EQ(Access::addEndHooks(cut_, &chain()), Acad::eOk);
    ASSERT_EQ(chain().length(), 5);
    // Tail end, arc end (starting the arc), arc middle, the moved end vertex.
    EXPECT_TRUE(working(1).isEqualTo(test.arcEnd, kClose)) << working(1).x << " " << working(1).y;
    EXPECT_TRUE(chain().at(1)->arcStart);
    EXPECT_TRUE(working(2).isEqualTo(test.arcMiddle, kClose)) << working(2).x << " " << working(2).y;
    EXPECT_TRUE(working(3).isEqualTo(AcGePoint3d(30.0, 100.0, 0.0), kClose));
    EXPECT_EQ(chain().at(3)->point, AcGePoint3d(0.0, 100.0, 0.0));  // the design point stays
    EXPECT_EQ(working(4), AcGePoint3d(1000.0, 100.0, 0.0));
    EXPECT_NEAR(working(0).distanceTo(test.arcEnd), 100.0, 1e-9);
    EXPECT_TRUE((working(0) - test.arcEnd).isCodirectionalTo(test.tailDirection, kClose))
        << working(0).x << " " << working(0).y;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(chain().at(i)->point.isEqualTo(test.arcEnd, kClose));
    EXPECT_FALSE(chain().at(0)->arcStart);
    EXPECT_FALSE(chain().at(2)->arcStart);
  }
}

TEST_F(EndHookTest, NinetyDegreeTailFollowsTheArc) {
  arrange({AcGePoint3d(0.0, 100.0, 0.0), AcGePoint3d(1000.0, 100.0, 0.0)}, Hook(kPi / 2.0, 100.0), BarEnd());
  ASSERT_EQ(Access::addEndHooks(cut_, &chain()), Acad::eOk);
  ASSERT_EQ(chain().length(), 5);
  EXPECT_TRUE(working(0).isEqualTo(AcGePoint3d(5.0, -25.0, 0.0), kClose)) << working(0).x << " " << working(0).y;
}

TEST_F(EndHookTest, TwoHooksCountTheFarEndAfterTheStartHook) {
  arrange({AcGePoint3d(0.0, 100.0, 0.0), AcGePoint3d(1000.0, 100.0, 0.0)}, Hook(kPi / 2.0, 100.0),
          Hook(kPi / 2.0, 100.0));
  ASSERT_EQ(Access::addEndHooks(cut_, &chain()), Acad::eOk);
  ASSERT_EQ(chain().length(), 8);
  // The far end mirrors the start: both hooks bend towards -Y.
  const std::vector<std::pair<int, AcGePoint3d>> expected = {
      {0, AcGePoint3d(5.0, -25.0, 0.0)},   {1, AcGePoint3d(5.0, 75.0, 0.0)},   {3, AcGePoint3d(30.0, 100.0, 0.0)},
      {4, AcGePoint3d(970.0, 100.0, 0.0)}, {6, AcGePoint3d(995.0, 75.0, 0.0)}, {7, AcGePoint3d(995.0, -25.0, 0.0)},
  };
  for (const auto& [index, point] : expected) {
    EXPECT_TRUE(working(index).isEqualTo(point, kClose))
        << index << ": " << working(index).x << " " << working(index).y;
  }
  for (int i = 0; i < 8; ++i) EXPECT_EQ(chain().at(i)->arcStart != 0, i == 1 || i == 4) << i;
}

TEST_F(EndHookTest, EndOnItsNeighbourMovesTheHookInOrDropsIt) {
  const BarEnd hook = Hook(kPi / 2.0, 100.0, AcGeVector3d(0.0, -1.0, 0.0));
  // Three vertices: no hook at that end.
  arrange({AcGePoint3d(0.0, 100.0, 0.0), AcGePoint3d(0.0, 100.0, 0.0), AcGePoint3d(1000.0, 100.0, 0.0)}, hook,
          BarEnd());
  ASSERT_EQ(Access::addEndHooks(cut_, &chain()), Acad::eOk);
  EXPECT_EQ(chain().length(), 3);
  EXPECT_EQ(working(1), AcGePoint3d(0.0, 100.0, 0.0));

  // Four vertices: the hook starts at the second vertex, its plane through the fourth.
  arrange({AcGePoint3d(0.0, 100.0, 0.0), AcGePoint3d(0.0, 100.0, 0.0), AcGePoint3d(500.0, 100.0, 0.0),
           AcGePoint3d(500.0, 600.0, 0.0)},
          hook, BarEnd());
  ASSERT_EQ(Access::addEndHooks(cut_, &chain()), Acad::eOk);
  ASSERT_EQ(chain().length(), 7);
  EXPECT_EQ(working(0), AcGePoint3d(0.0, 100.0, 0.0));
  EXPECT_TRUE(chain().at(2)->arcStart);
  EXPECT_TRUE(working(4).isEqualTo(AcGePoint3d(30.0, 100.0, 0.0), kClose));
  // The direction (0, -1) in the plane of (0,100), (500,100), (500,600) is world -Y.
  EXPECT_TRUE(working(2).isEqualTo(AcGePoint3d(5.0, 75.0, 0.0), kClose)) << working(2).x << " " << working(2).y;
}

}  // namespace cut_hooks_test
