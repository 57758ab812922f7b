// The segment that line mode 2 draws for an edge-on bar, searched along a clipped chain built
// by hand: cut plane z = 0, depth plane z = -10, both facing +z.
#include <gtest/gtest.h>

#include <vector>

#include "common/state/ProcessState.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "support/BarCutTestAccess.h"

namespace edge_on_segment_test {

using Access = BarCutTestAccess;

struct ChainPoint {
  AcGePoint3d point;
  bool zone;
};

const AcGePoint3d kUntouched(99, 99, 99);

// Steps down along the normal, across, and down again: four points 1, 2, 3 and 4 below the
// cut plane whose first and last elements run along the normal.
const std::vector<ChainPoint> kStepDown = {
    {{0, 0, -1}, true}, {{0, 0, -2}, true}, {{5, 0, -3}, true}, {{5, 0, -4}, true}};

class EdgeOnSegmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProcessState();
    Access::cutPlane(cut_) = AcGePlane(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1));
    Access::depthPlane(cut_) = AcGePlane(AcGePoint3d(0, 0, -10), AcGeVector3d(0, 0, 1));
    Access::projectionDirection(cut_) = AcGeVector3d(0, 0, -1);
  }
  // Runs the search on a fresh chain, the stored segment set to a marker first.
  void Find(const std::vector<ChainPoint>& points, bool validBefore = false) {
    MoRcBarVertexArray chain;
    for (const ChainPoint& p : points) chain.append(Access::NewVertex(p.point, p.zone));
    Access::endPoints(cut_)[0] = Access::endPoints(cut_)[1] = kUntouched;
    Access::endPointsValid(cut_) = validBefore;
    Access::findEdgeOnSegment(cut_, &chain);
  }
  bool Valid() { return Access::endPointsValid(cut_); }
  AcGePoint3d E0() { return Access::endPoints(cut_)[0]; }
  AcGePoint3d E1() { return Access::endPoints(cut_)[1]; }

  MoRcBarCut cut_;
};

TEST_F(EdgeOnSegmentTest, NothingInTheZoneOrAnObliqueStraightBarFindsNoSegment) {
  struct Case {
    const char* name;
    std::vector<ChainPoint> chain;
  };
  const Case cases[] = {
      {"no zone vertex", {{{0, 0, 5}, false}, {{0, 0, 6}, false}, {{5, 0, 7}, false}, {{5, 0, 8}, false}}},
      // Split on the depth and cut planes; its second line does not run along the normal.
      {"oblique straight bar", {{{0, 0, -15}, false}, {{5, 0, -10}, true}, {{15, 0, 0}, true}, {{20, 0, 5}, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Find(c.chain, true);
    EXPECT_FALSE(Valid());
    EXPECT_EQ(E0(), kUntouched);
    EXPECT_EQ(E1(), kUntouched);
  }
  Find({}, true);  // an empty chain ends at once
  EXPECT_FALSE(Valid());
}

TEST_F(EdgeOnSegmentTest, ALegEnteringThroughTheDepthPlaneEndsAtTheCutPlaneOrTheFourthPoint) {
  // Vertex 1 is the split on the depth plane, in line with the element before it; the element
  // after it does not run along the normal, and the two after that are not parallel.
  struct Case {
    const char* name;
    AcGePoint3d third, fourth;
    AcGePoint3d expectedE0;
  };
  const Case cases[] = {
      {"third point on the cut plane", {5, 5, 0}, {5, 10, 10}, {5, 5, 0}},
      {"none on the cut plane: the fourth point", {5, 5, -5}, {5, 5, 5}, {5, 5, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Find({{{-10, 0, -20}, false}, {{0, 0, -10}, true}, {{5, 0, -5}, true}, {c.third, true}, {c.fourth, false}});
    EXPECT_TRUE(Valid());
    EXPECT_EQ(E0(), c.expectedE0);
    EXPECT_EQ(E1(), AcGePoint3d(0, 0, -10));
  }
}

TEST_F(EdgeOnSegmentTest, TheDistancesOfAGroupDecideWhetherItsSegmentCounts) {
  struct Case {
    const char* name;
    std::vector<double> depths;  // of the four step-down points, below the cut plane
    AcGeVector3d view;
    bool valid;
    AcGePoint3d e0, e1;
  };
  const Case cases[] = {
      // d0 <= d3: the middle two points in chain order.
      {"d0 <= d3, d2 > d0, d2 >= d1, d3 > d1", {1, 2, 3, 4}, {0, 0, -1}, true, {0, 0, -2}, {5, 0, -3}},
      {"d0 <= d3 but d3 <= d1", {1, 3, 4, 2}, {0, 0, -1}, false, {0, 0, -3}, {5, 0, -4}},
      // d0 > d3: the order follows the view direction, turned only when it is exactly opposite.
      {"d0 > d3, viewed along the chain", {4, 3, 2, 1}, {0, 0, -1}, true, {5, 0, -2}, {0, 0, -3}},
      {"d0 > d3, viewed against it", {4, 3, 2, 1}, {0, 0, 1}, true, {0, 0, -3}, {5, 0, -2}},
      {"d0 > d3 but d1 < d2", {4, 2, 3, 1}, {0, 0, -1}, false, {5, 0, -3}, {0, 0, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Access::projectionDirection(cut_) = c.view;
    std::vector<ChainPoint> chain = kStepDown;
    for (int k = 0; k < 4; ++k) chain[k].point.z = -c.depths[k];
    Find(chain);
    EXPECT_EQ(Valid(), c.valid);
    EXPECT_EQ(E0(), c.e0);
    EXPECT_EQ(E1(), c.e1);
  }
}

TEST_F(EdgeOnSegmentTest, ALaterGroupFartherFromTheCutPlaneEndsTheSearch) {
  struct Case {
    const char* name;
    std::vector<double> depths;  // six points stepping down in three steps
    AcGePoint3d e0, e1;
  };
  const Case cases[] = {
      {"later group farther: the first group's segment stays", {1, 2, 3, 4, 5, 6}, {0, 0, -2}, {5, 0, -3}},
      {"later group nearer: it replaces the first", {6, 5, 4, 3, 2, 1}, {10, 0, -2}, {5, 0, -3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ChainPoint> chain;
    for (int k = 0; k < 6; ++k) chain.push_back({{5.0 * (k / 2), 0, -c.depths[k]}, true});
    Find(chain);
    EXPECT_TRUE(Valid());
    EXPECT_EQ(E0(), c.e0);
    EXPECT_EQ(E1(), c.e1);
  }
}

TEST_F(EdgeOnSegmentTest, TheThreeVerticesOfAHookedEndAreNotLookedAt) {
  // The step-down group at the start, then three vertices outside the zone; and the same
  // reversed in position: three outside, then the group at the end.
  std::vector<ChainPoint> groupFirst = kStepDown;
  groupFirst[3].zone = false;
  for (double x : {6.0, 7.0, 8.0}) groupFirst.push_back({{x, 0, -4}, false});
  std::vector<ChainPoint> groupLast;
  for (double x : {-3.0, -2.0, -1.0}) groupLast.push_back({{x, 0, -1}, false});
  for (const ChainPoint& p : kStepDown) groupLast.push_back(p);
  struct Case {
    const char* name;
    const std::vector<ChainPoint>* chain;
    int startType, endType;
    bool valid;
  };
  const Case cases[] = {
      {"group first, no hooks", &groupFirst, 0, 0, true},
      {"group first, hooked start", &groupFirst, 2, 0, false},
      {"group first, hooked end", &groupFirst, 0, 2, true},
      {"group last, no hooks", &groupLast, 0, 0, true},
      {"group last, hooked end", &groupLast, 0, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Access::barEnds(cut_)[0].type = c.startType;
    Access::barEnds(cut_)[1].type = c.endType;
    Find(*c.chain);
    EXPECT_EQ(Valid(), c.valid);
  }
}

}  // namespace edge_on_segment_test
