// A bar cut's chain clipped at its cut plane (z = 0) and depth plane (z = -10): the split
// vertices, the zone flags and the listed cut-plane crossings, on chains built by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/state/ProcessState.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "support/BarCutTestAccess.h"

namespace clip_to_planes_test {

using Access = BarCutTestAccess;

// Three consecutive vertices describe an arc: the one with arcStart set, a point on the arc and
// the arc's end. The end keeps arcStart false unless another arc begins there.
struct ChainPoint {
  AcGePoint3d point;
  bool arcStart = false;
};

void ExpectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

class ClipToPlanesTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture, and so a new cut_, for each test, but process-wide state
  // outlives it and has to be reset here.
  void SetUp() override {
    ResetProcessState();
    SetPlanes(0.0, -10.0);
  }
  // The cut plane faces +z in every test; depthNormalZ = -1 reverses the depth plane's normal
  // without moving the plane.
  void SetPlanes(double cutZ, double depthZ, double depthNormalZ = 1.0) {
    Access::cutPlane(cut_) = AcGePlane(AcGePoint3d(0, 0, cutZ), AcGeVector3d(0, 0, 1));
    Access::depthPlane(cut_) = AcGePlane(AcGePoint3d(0, 0, depthZ), AcGeVector3d(0, 0, depthNormalZ));
  }
  // The chain is the cut chain (modelVertices), handed over explicitly.
  MoRcBarVertexArray& Chain(const std::vector<ChainPoint>& points) {
    MoRcBarVertexArray& chain = Access::modelVertices(cut_);
    // Points are appended to whatever the chain already holds, so a test that loops over cases
    // must empty modelVertices before each call. The returned reference is the cut's own array,
    // which is why the tests can read the clipped result through it.
    for (const ChainPoint& p : points) chain.append(Access::NewVertex(p.point, true, p.arcStart));
    return chain;
  }
  std::vector<int> ZoneFlags(const MoRcBarVertexArray& chain) const {
    std::vector<int> flags;
    // Any nonzero flag becomes 1, so a whole chain can be compared with a literal list.
    for (int i = 0; i < chain.length(); ++i) flags.push_back(chain.at(i)->secondFlag ? 1 : 0);
    return flags;
  }
  std::vector<int> ArcStarts(const MoRcBarVertexArray& chain) const {
    std::vector<int> flags;
    for (int i = 0; i < chain.length(); ++i) flags.push_back(chain.at(i)->arcStart ? 1 : 0);
    return flags;
  }
  // A vertex the clipping inserted: the new point as design and working point, nothing else.
  void ExpectInserted(const MoRcBarVertex& vertex, const AcGePoint3d& point, bool arcStart = false) {
    // The position is checked on secondPoint; comparing point with secondPoint afterwards ties the
    // working point to the same place.
    ExpectPoint(vertex.secondPoint, point);
    EXPECT_EQ(vertex.point, vertex.secondPoint);
    EXPECT_EQ(vertex.direction, AcGeVector3d(0, 0, 0));
    EXPECT_EQ(vertex.lengthValue, 0.0);
    EXPECT_EQ(vertex.halfBend, 0.0);
    EXPECT_EQ(vertex.angleValue, 0.0);
    EXPECT_EQ(vertex.arcStart != 0, arcStart);
    EXPECT_EQ(vertex.points, nullptr);
  }

  MoRcBarCut cut_;
};

TEST_F(ClipToPlanesTest, EntersThroughTheDepthPlaneAndLeavesThroughTheCutPlane) {
  // The depth plane's normal either way: a reversed one is turned to the cut plane's and kept.
  for (const double depthNormalZ : {1.0, -1.0}) {
    SCOPED_TRACE(depthNormalZ);
    // cut_ lives through both passes, so the five vertices of the first pass would otherwise
    // precede the second chain.
    Access::modelVertices(cut_).removeAllVertices();
    SetPlanes(0.0, -10.0, depthNormalZ);
    Access::crossingPoints(cut_).append(AcGePoint3d(7, 7, 7));  // an earlier run's
    // The first element climbs from -20 to -5 and meets z = -10 after 10/15 of its length, at x =
    // 20/3. The second climbs from -5 to 10 and meets z = 0 after 5/15, at x = 10 + 10/3 = 40/3.
    MoRcBarVertexArray& chain = Chain({{{0, 0, -20}}, {{10, 0, -5}}, {{20, 0, 10}}});
    Access::clipToPlanes(cut_, &chain);

    ASSERT_EQ(chain.length(), 5);
    ExpectInserted(*chain.at(1), AcGePoint3d(20.0 / 3.0, 0, -10));
    ExpectInserted(*chain.at(3), AcGePoint3d(40.0 / 3.0, 0, 0));
    // The two split vertices lie on the planes and count as inside the zone; just the original
    // ends are outside.
    EXPECT_EQ(ZoneFlags(chain), (std::vector<int>{0, 1, 1, 1, 0}));
    // A length of 1 also proves that the leftover (7, 7, 7) was dropped before the new crossing
    // was listed.
    ASSERT_EQ(Access::crossingPoints(cut_).length(), 1);  // the depth crossing is not listed
    ExpectPoint(Access::crossingPoints(cut_)[0], AcGePoint3d(40.0 / 3.0, 0, 0));
    EXPECT_EQ(Access::depthPlane(cut_).normal(), AcGeVector3d(0, 0, 1));
    // Turning the normal must not move the plane: (0, 0, -10) still lies on it.
    EXPECT_NEAR(Access::depthPlane(cut_).signedDistanceTo(AcGePoint3d(0, 0, -10)), 0.0, 1e-12);
  }
}

TEST_F(ClipToPlanesTest, ACrossingAtAnElementsStartInsertsNothingAndIsListedOnce) {
  // Starts on the cut plane, dips into the zone and leaves through the cut plane.
  MoRcBarVertexArray& chain = Chain({{{0, 0, 0}}, {{10, 0, -5}}, {{20, 0, 5}}});
  Access::clipToPlanes(cut_, &chain);

  // Three vertices plus one split: the second element goes from -5 to 5 and is cut halfway, at x =
  // 15. The start already lies on the cut plane, so it gets no second vertex there.
  ASSERT_EQ(chain.length(), 4);
  ExpectPoint(chain.at(0)->secondPoint, AcGePoint3d(0, 0, 0));
  ExpectInserted(*chain.at(2), AcGePoint3d(15, 0, 0));
  const AcGePoint3dArray& crossings = Access::crossingPoints(cut_);
  // Crossings come in chain order, and the start is listed although nothing was inserted for it.
  ASSERT_EQ(crossings.length(), 2);
  ExpectPoint(crossings[0], AcGePoint3d(0, 0, 0));
  ExpectPoint(crossings[1], AcGePoint3d(15, 0, 0));
}

TEST_F(ClipToPlanesTest, AnArcCrossingTheCutPlaneTwiceBecomesThreeArcs) {
  // A straight lead, then the upper half of the circle about (0, 0, -5) with radius 10.
  MoRcBarVertexArray& chain = Chain({{{-20, 0, -5}}, {{-10, 0, -5}, true}, {{0, 0, 5}}, {{10, 0, -5}}});
  Access::clipToPlanes(cut_, &chain);

  ASSERT_EQ(chain.length(), 8);  // seven from the arc's start to its own end vertex
  // Each piece is again start, middle, end, and a piece's end doubles as the next one's start. The
  // arcs therefore start at 1, 3 and 5, with their middle points at 2, 4 and 6.
  EXPECT_EQ(ArcStarts(chain), (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 0}));
  // The cut plane lies 5 above the centre of a circle of radius 10, so it is met at x = ±sqrt(100
  // - 25), about ±8.66.
  const double x = std::sqrt(75.0);
  ExpectInserted(*chain.at(3), AcGePoint3d(-x, 0, 0), true);
  ExpectInserted(*chain.at(5), AcGePoint3d(x, 0, 0), true);
  // The middle points have no fixed expected place. Lying on the circle with x growing from vertex
  // to vertex is enough to show that they follow the upper half in order.
  for (int i = 1; i < 7; ++i) {
    EXPECT_NEAR(chain.at(i)->secondPoint.distanceTo(AcGePoint3d(0, 0, -5)), 10.0, 1e-9) << i;
    EXPECT_LT(chain.at(i)->secondPoint.x, chain.at(i + 1)->secondPoint.x) << i;
  }
  const AcGePoint3dArray& crossings = Access::crossingPoints(cut_);
  ASSERT_EQ(crossings.length(), 2);
  ExpectPoint(crossings[0], AcGePoint3d(-x, 0, 0));
  ExpectPoint(crossings[1], AcGePoint3d(x, 0, 0));
  EXPECT_EQ(ZoneFlags(chain)[0], 1);
  EXPECT_EQ(ZoneFlags(chain)[7], 0);  // left outside, above the cut plane
}

TEST_F(ClipToPlanesTest, ABarOfOneArcIsHalvedAtItsCentreAndFlaggedByPosition) {
  // The arc about (0, 0, -5), radius 10, from (-8, 0, -11) over (0, 0, 5) to (8, 0, -11).
  struct Case {
    const char* name;
    double cutZ, depthZ;
  };
  // The arc's ends are at z = -11. A depth plane at -20 leaves them in the zone, while one at
  // -10.5 puts them half a unit outside and crosses the arc near both ends.
  const Case cases[] = {{"wholly in the zone", 10.0, -20.0}, {"ends below the depth plane", 10.0, -10.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Access::modelVertices(cut_).removeAllVertices();
    SetPlanes(c.cutZ, c.depthZ);
    MoRcBarVertexArray& chain = Chain({{{-8, 0, -11}, true}, {{0, 0, 5}}, {{8, 0, -11}}});
    Access::clipToPlanes(cut_, &chain);

    // Both cases get at least the two splits level with the centre, which turn three vertices into
    // seven. The exact count is checked for the first case alone, because the second also meets
    // the depth plane.
    ASSERT_GE(chain.length(), 7);
    EXPECT_TRUE(Access::crossingPoints(cut_).isEmpty());  // the centre plane is not the cut plane
    for (int i = 0; i < chain.length(); ++i) {
      const double z = chain.at(i)->secondPoint.z;
      // The expected flag is worked out from the height; the 1e-9 keeps vertices lying on a plane
      // inside despite rounding.
      EXPECT_EQ(chain.at(i)->secondFlag != 0, z <= c.cutZ + 1e-9 && z >= c.depthZ - 1e-9) << i;
    }
    if (c.depthZ == -20.0) {
      ASSERT_EQ(chain.length(), 7);
      EXPECT_EQ(ArcStarts(chain), (std::vector<int>{1, 0, 1, 0, 1, 0, 0}));
      // The halving plane runs level with the centre, at z = -5, and meets the circle at x = -10
      // and x = 10.
      ExpectInserted(*chain.at(2), AcGePoint3d(-10, 0, -5), true);
      ExpectInserted(*chain.at(4), AcGePoint3d(10, 0, -5), true);
    }
  }
}

TEST_F(ClipToPlanesTest, LineModeTwoFillsTheZoneOfAnEdgeOnBar) {
  // In the zone, out through the cut plane and back in: the vertex above it is outside.
  struct Case {
    int lineMode;
    int edgeOn;
    std::vector<int> flags;
  };
  // Each chain is split at x = 5 and x = 15, which leaves the vertex at z = 5 as index 2. Its flag
  // changes only when line mode 2 and edge-on come together.
  const Case cases[] = {
      {1, 1, {1, 1, 0, 1, 1}},
      {2, 0, {1, 1, 0, 1, 1}},
      {2, 1, {1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "line mode " << c.lineMode << ", edge-on " << c.edgeOn);
    Access::modelVertices(cut_).removeAllVertices();
    Access::lineMode(cut_) = c.lineMode;
    Access::edgeOn(cut_) = c.edgeOn;
    MoRcBarVertexArray& chain = Chain({{{0, 0, -5}}, {{10, 0, 5}}, {{20, 0, -5}}});
    Access::clipToPlanes(cut_, &chain);
    EXPECT_EQ(ZoneFlags(chain), c.flags);
    // Filling changes flags, not crossings: both passages through the cut plane stay listed in the
    // filled case too.
    EXPECT_EQ(Access::crossingPoints(cut_).length(), 2);
  }
  // Filling keeps what lies before the first and after the last flagged vertex outside.
  Access::modelVertices(cut_).removeAllVertices();
  Access::lineMode(cut_) = 2;
  Access::edgeOn(cut_) = 1;
  // Four elements each cross z = 0 once, at x = 5, 15, 25 and 35, giving 5 + 4 = 9 vertices. By
  // position the flags would be 0 1 1 1 0 1 1 1 0; filling closes the gap at index 4.
  MoRcBarVertexArray& chain = Chain({{{0, 0, 5}}, {{10, 0, -5}}, {{20, 0, 5}}, {{30, 0, -5}}, {{40, 0, 5}}});
  Access::clipToPlanes(cut_, &chain);
  const std::vector<int> flags = ZoneFlags(chain);
  // The size has to hold before front() and back() are read, since both are undefined on an empty
  // vector.
  ASSERT_EQ(flags.size(), 9u);
  EXPECT_EQ(flags.front(), 0);
  EXPECT_EQ(flags.back(), 0);
  for (size_t i = 1; i + 1 < flags.size(); ++i) EXPECT_EQ(flags[i], 1) << i;
}

TEST_F(ClipToPlanesTest, NullMeansTheDrawnChain) {
  for (const AcGePoint3d& p : {AcGePoint3d(0, 0, -20), AcGePoint3d(0, 0, 20)}) {
    Access::viewVertices(cut_).append(Access::NewVertex(p));
  }
  Access::clipToPlanes(cut_, nullptr);
  // The bar runs from -20 to 20 and is split at -10 and 0, so two vertices become four. Only the
  // split at 0 is a cut-plane crossing.
  EXPECT_EQ(Access::viewVertices(cut_).length(), 4);
  EXPECT_EQ(Access::crossingPoints(cut_).length(), 1);
}

TEST_F(ClipToPlanesTest, ASpatialBarListsNoCrossingsAndIgnoresEndsWithinTheMargin) {
  struct Case {
    const char* name;
    std::vector<ChainPoint> chain;
    // An empty {} stands for an arc's middle point whose place is not compared.
    std::vector<AcGePoint3d> expected;
    std::vector<int> arcStarts;
  };
  const double x = std::sqrt(75.0);
  const Case cases[] = {
      {"ends 0.0005 above the cut plane: not split", {{{0, 0, -5}}, {{10, 0, 0.0005}}}, {{0, 0, -5}, {10, 0, 0.0005}},
       {0, 0}},
      {"ends 0.002 above: split",
       {{{0, 0, -5}}, {{10, 0, 0.002}}},
       {{0, 0, -5}, {10 * 5 / 5.002, 0, 0}, {10, 0, 0.002}},
       {0, 0, 0}},
      {"through both planes",
       {{{0, 0, -20}}, {{0, 0, 20}}},
       {{0, 0, -20}, {0, 0, -10}, {0, 0, 0}, {0, 0, 20}},
       {0, 0, 0, 0}},
      {"an arc over the cut plane",
       {{{-10, 0, -5}, true}, {{0, 0, 5}}, {{10, 0, -5}}},
       {{-10, 0, -5}, {}, {-x, 0, 0}, {0, 0, 5}, {x, 0, 0}, {}, {10, 0, -5}},
       {1, 0, 1, 0, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Access::modelVertices(cut_).removeAllVertices();
    // Each case starts with a reversed depth plane, so the turned normal is checked along with the
    // splitting.
    SetPlanes(0.0, -10.0, -1.0);
    // Unlike clipToPlanes, which replaces old crossings with new ones, the spatial clipping must
    // leave this list empty.
    Access::crossingPoints(cut_).append(AcGePoint3d(7, 7, 7));
    MoRcBarVertexArray& chain = Chain(c.chain);
    Access::clipToPlanes3d(cut_, &chain);

    EXPECT_TRUE(Access::crossingPoints(cut_).isEmpty());
    EXPECT_EQ(Access::depthPlane(cut_).normal(), AcGeVector3d(0, 0, 1));
    ASSERT_EQ(chain.length(), static_cast<int>(c.expected.size()));
    EXPECT_EQ(ArcStarts(chain), c.arcStarts);
    for (int i = 0; i < chain.length(); ++i) {
      const AcGePoint3d& point = chain.at(i)->secondPoint;
      // Straight chains are compared point by point. For the arc, indices 1 and 5 are skipped;
      // index 3 is compared because symmetry puts the middle piece's middle at the top, (0, 0, 5).
      if (c.arcStarts[0] == 0 || i % 2 == 0 || i == 3) ExpectPoint(point, c.expected[i]);
      // The splitting margin does not apply to the flags: the end at 0.0005 gets no split, yet it
      // is above 1e-9 and so counts as outside.
      EXPECT_EQ(chain.at(i)->secondFlag != 0, point.z <= 1e-9 && point.z >= -10.0 - 1e-9) << i;
    }
  }
}

}  // namespace clip_to_planes_test
