// The vector helpers: the point tolerance, the quarter turn in XY, the projection onto a
// vector (and onto nothing), the UCS rotation of a vector, and pi as the angle from +X to -X.
#include <gtest/gtest.h>

#include <cmath>

#include "common/geometry/Angles.h"
#include "common/geometry/VectorHelpers.h"
#include "db/AcDbDatabase.h"

namespace {

const AcGeTol kVeryTight(1e-12, 1e-12);

TEST(VectorHelpersTest, PointToleranceIsOneHundredThousandthForBoth) {
  const AcGeTol tol = PointTolerance();
  EXPECT_EQ(tol.equalPoint(), 1e-5);
  EXPECT_EQ(tol.equalVector(), 1e-5);
}

TEST(VectorHelpersTest, PiIsTheAngleFromXToMinusX) {
  EXPECT_EQ(rebar::kPi, std::atan2(0.0, -1.0));
  EXPECT_EQ(rebar::TextFlipAngle, 0.6694444444444444 * rebar::kPi);
}

TEST(VectorHelpersTest, PerpendicularXYTurnsCounterClockwiseAboutZ) {
  const struct {
    AcGeVector3d in, expected;
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}},
      {{0, 1, 0}, {-1, 0, 0}},
      {{3, 4, 0}, {-4, 3, 0}},
      {{1, 0, 5}, {0, 1, 5}},  // Z is kept
      {{0, 0, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    const AcGeVector3d turned = PerpendicularXY(c.in);
    EXPECT_TRUE(turned.isEqualTo(c.expected, kVeryTight)) << c.in.x << "," << c.in.y << "," << c.in.z;
  }
}

TEST(VectorHelpersTest, ProjectVectorOntoAnotherOrOntoNothing) {
  const struct {
    AcGeVector3d v, w, expected;
  } cases[] = {
      {{3, 4, 5}, {2, 0, 0}, {3, 0, 0}},
      {{3, 4, 5}, {0, -1, 0}, {0, 4, 0}},
      {{1, 1, 0}, {1, -1, 0}, {0, 0, 0}},
      {{3, 4, 5}, {0, 0, 0}, {3, 4, 5}},      // zero w: v unchanged
      {{3, 4, 5}, {1e-11, 0, 0}, {3, 4, 5}},  // zero under the global tolerance
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(ProjectVector(c.v, c.w).isEqualTo(c.expected, kVeryTight)) << c.w.x << "," << c.w.y << "," << c.w.z;
  }
}

TEST(VectorHelpersTest, UcsToWcsVectorRotatesWithoutTheOrigin) {
  AcDbDatabase database;
  acdbHostApplicationServices()->setWorkingDatabase(&database);
  // A UCS turned a quarter turn about Z and moved: the origin must not apply to a vector.
  ASSERT_EQ(database.setUcs(AcGePoint3d(100, 200, 300), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)), Acad::eOk);
  AcGeVector3d world;
  EXPECT_TRUE(UcsToWcsVector(AcGeVector3d(1, 2, 3), world));
  EXPECT_TRUE(world.isEqualTo(AcGeVector3d(-2, 1, 3), kVeryTight));
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);

  // Without a working database the platform's conversion refuses and copies the vector.
  EXPECT_FALSE(UcsToWcsVector(AcGeVector3d(1, 2, 3), world));
  EXPECT_EQ(world, AcGeVector3d(1, 2, 3));
}

}  // namespace
