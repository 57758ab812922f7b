// The re-fit of a lying bar's bend in the cut view: a bend of a bar tilted against the cut
// plane becomes the arc touching both projected legs (the longer leg ending at its tangent
// point), while a bend of a bar parallel to the cut plane, or next to another arc, keeps its
// bulge.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "concrete/cuts/drawing/BendRefit.h"
#include "db/entities/AcDbPolyline.h"
#include "support/BarCutTestAccess.h"

namespace cutdraw_bend_refit_test {

using Access = BarCutTestAccess;

struct Vertex2d {
  AcGePoint2d point;
  double bulge;
};

TEST(BendRefitTest, TiltedBendsTouchBothLegs) {
  const double quarterBulge = std::tan(M_PI / 8.0);
  AcGeMatrix3d tilted;
  tilted.setToRotation(M_PI / 6.0, AcGeVector3d::kXAxis);
  const struct {
    const char* name;
    std::vector<AcGePoint3d> points;  // P0..P3; P1 carries the bend
    double neighbourBulge;            // on P0
    AcGeMatrix3d barMatrix;
    std::vector<Vertex2d> added;
  } cases[] = {
      {"bar parallel to the cut plane: its own bulge", {{0, 0, 0}, {8, 0, 0}, {10, 2, 0}, {10, 10, 0}}, 0.0,
       AcGeMatrix3d::kIdentity, {{{8, 0}, 0.3}}},
      {"a neighbour carrying an arc: its own bulge", {{0, 0, 0}, {8, 0, 0}, {10, 2, 0}, {10, 10, 0}}, 0.01, tilted,
       {{{8, 0}, 0.3}}},
      {"legs equally far from their corner: the quarter circle between them",
       {{0, 0, 0}, {8, 0, 0}, {10, 2, 0}, {10, 10, 0}}, 0.0, tilted, {{{8, 0}, quarterBulge}}},
      {"first leg longer: a straight piece to the tangent point, then the arc",
       {{0, 0, 0}, {6, 0, 0}, {10, 2, 0}, {10, 10, 0}}, 0.0, tilted, {{{6, 0}, 0.0}, {{8, 0}, quarterBulge}}},
      {"second leg longer: the arc, then a straight piece from its tangent point",
       {{0, 0, 0}, {8, 0, 0}, {10, 4, 0}, {10, 10, 0}}, 0.0, tilted, {{{8, 0}, quarterBulge}, {{10, 2}, 0.0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MoRcBarVertexArray chain;
    for (int i = 0; i < 4; ++i) {
      const double bulge = i == 0 ? c.neighbourBulge : (i == 1 ? 0.3 : 0.0);
      chain.append(Access::NewVertex(c.points[i], true, false, bulge));
    }
    AcDbPolyline polyline;
    const int added = BendRefitInView(chain, 1, AcGeVector3d::kZAxis, c.barMatrix, false, polyline);
    ASSERT_EQ(added, static_cast<int>(c.added.size()));
    ASSERT_EQ(polyline.numVerts(), c.added.size());
    for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
      AcGePoint2d point;
      double bulge = 0.0;
      polyline.getPointAt(i, point);
      polyline.getBulgeAt(i, bulge);
      EXPECT_TRUE(point.isEqualTo(c.added[i].point)) << point.x << "," << point.y;
      EXPECT_NEAR(bulge, c.added[i].bulge, 1e-9);
    }
  }
}

}  // namespace cutdraw_bend_refit_test
