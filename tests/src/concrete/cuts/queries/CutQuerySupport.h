// What the bar cut query tests share: a fixture with the concrete applications loaded (the
// ring cut's class must be known for its kind test), a drawn-chain builder and a comparison of
// point lists. Cuts are arranged directly through BarCutTestAccess, never recomputed.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "common/state/ProcessState.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "support/BarCutTestAccess.h"
#include "support/ConcreteDrawing.h"

namespace cut_query_test {

// One drawn vertex as the finish step leaves it: working point, zone flag, arc-start flag and
// the arc's bulge in the bend value.
struct DrawnVertex {
  AcGePoint3d point;
  bool zone = true;
  bool arcStart = false;
  double bulge = 0.0;
};

inline void SetDrawnChain(MoRcBarCut& cut, const std::vector<DrawnVertex>& vertices) {
  MoRcBarVertexArray& chain = BarCutTestAccess::viewVertices(cut);
  chain.removeAllVertices();
  for (const DrawnVertex& v : vertices) chain.append(BarCutTestAccess::NewVertex(v.point, v.zone, v.arcStart, v.bulge));
}

// The points in order, each within 1e-9 of the expected one.
inline void ExpectPoints(const AcGePoint3dArray& actual, const std::vector<AcGePoint3d>& expected) {
  ASSERT_EQ(actual.length(), static_cast<int>(expected.size())) << "point count";
  for (int i = 0; i < actual.length(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << "point " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << "point " << i;
    EXPECT_NEAR(actual[i].z, expected[i].z, 1e-9) << "point " << i;
  }
}

class CutQueryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { concrete_test::LoadConcreteApplications(); }
  void SetUp() override { ResetProcessState(); }
};

}  // namespace cut_query_test
