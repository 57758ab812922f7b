// The plane-band test (does a bar reach into the band between two planes widened by its radius
// in drawing units, any variant of a variable bar counting), the plane-parallel test and the
// two placement queries.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>

#include "ge/AcGePlane.h"
#include "src/concrete/bar/definition/fitting/FittingFixture.h"

namespace {

using fitting_test::MarkedVertices;
using fitting_test::SecondPointsFromPoints;
using fitting_test::UnitFactorTest;

class PlaneBand : public UnitFactorTest {
 protected:
  // A bar of diameter 10 whose second points are its points; vertices in `arcStarts` start arcs.
  std::unique_ptr<bardef_test::OpenBarDefinition> bar(std::initializer_list<AcGePoint3d> points,
                                                       std::initializer_list<int> arcStarts = {}) {
    bardef_test::BarRecipe recipe;
    recipe.vertices = MarkedVertices(points);
    for (int i : arcStarts) recipe.vertices.at(i)->arcStart = Adesk::kTrue;
    auto definition = recipe.make();
    SecondPointsFromPoints(*definition);
    return definition;
  }
};

// Planes x = from and x = to, the band widened towards -X at the first and +X at the second.
int BandAcrossX(const MoRcBarDefinition& definition, double from, double to) {
  return definition.meetsPlaneBand(AcGePlane(AcGePoint3d(from, 0, 0), AcGeVector3d::kXAxis),
                                   AcGePlane(AcGePoint3d(to, 0, 0), AcGeVector3d::kXAxis), AcGeVector3d::kXAxis);
}

struct BandCase {
  const char* name;
  AcGePoint3d start;
  AcGePoint3d end;
  int expected;
};

TEST_F(PlaneBand, StraightBarsAgainstTheBandWidenedByTheirRadius) {
  // Planes at x = 200 and x = 300, diameter 10: the band runs from x = 195 to x = 305.
  const BandCase cases[] = {
      {"crossing the first plane", {0, 0, 0}, {250, 0, 0}, 1},
      {"crossing both planes", {0, 0, 0}, {500, 0, 0}, 1},
      {"lying between the planes", {210, 0, 0}, {290, 0, 0}, 1},
      {"outside on one side", {0, 0, 0}, {100, 0, 0}, 0},
      {"outside on the other side", {400, 0, 0}, {500, 0, 0}, 0},
      {"axis short of the plane by less than the radius", {0, 0, 0}, {197, 0, 0}, 1},
      {"axis short of the plane by more than the radius", {0, 0, 0}, {194, 0, 0}, 0},
      {"oblique, ending inside", {0, -100, 0}, {250, 100, 0}, 1},
      {"along the planes, inside", {250, 0, 0}, {250, 100, 0}, 1},
      {"along the planes, on the widened plane", {195, 0, 0}, {195, 100, 0}, 1},
      {"along the planes, outside", {100, 0, 0}, {100, 100, 0}, 0},
      {"along the planes, just outside", {194.999, 0, 0}, {194.999, 100, 0}, 0},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto definition = bar({c.start, c.end});
    EXPECT_EQ(BandAcrossX(*definition, 200, 300), c.expected);
  }
}

TEST_F(PlaneBand, TheShapeAndItsRadiusAreScaledToDrawingUnits) {
  // Planes at x = 200 and 300 in drawing units; the bar ends at 98 of its own units.
  struct Case {
    double unitFactor;
    int expected;
  } cases[] = {{1.0, 0}, {2.0, 1}};  // 98 x 2 = 196 lies within the widened band (190 with radius 10)
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "factor " << c.unitFactor);
    useUnitFactor(c.unitFactor);
    auto definition = bar({AcGePoint3d(0, 0, 0), AcGePoint3d(98, 0, 0)});
    EXPECT_EQ(BandAcrossX(*definition, 200, 300), c.expected);
  }
}

TEST_F(PlaneBand, ArcsMeetTheBandByTheirCurveOrLieInsideIt) {
  // A half circle from (0, 0) over (100, 100) to (200, 0); planes y = a and y = b.
  struct Case {
    const char* name;
    double a;
    double b;
    int expected;
  } cases[] = {
      {"the band cuts the arc", 90, 95, 1},
      {"the band passes above the arc", 150, 160, 0},
      {"the arc lies inside the band", -10, 110, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto definition = bar({AcGePoint3d(0, 0, 0), AcGePoint3d(100, 100, 0), AcGePoint3d(200, 0, 0)}, {0});
    EXPECT_EQ(definition->meetsPlaneBand(AcGePlane(AcGePoint3d(0, c.a, 0), AcGeVector3d::kYAxis),
                                         AcGePlane(AcGePoint3d(0, c.b, 0), AcGeVector3d::kYAxis),
                                         AcGeVector3d::kYAxis),
              c.expected);
  }
}

TEST_F(PlaneBand, TooFewPointsNeverMeetTheBand) {
  auto single = bar({AcGePoint3d(250, 0, 0)});
  EXPECT_EQ(BandAcrossX(*single, 200, 300), 0);
}

TEST_F(PlaneBand, AVariableBarMeetsTheBandWhenOneOfItsVariantsDoes) {
  // The base bar ends at x = 100; variant i moves the end by i x 60.
  auto definition = bar({AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)});
  definition->variable_ = 1;
  EXPECT_EQ(BandAcrossX(*definition, 200, 300), 0) << "without variants";

  definition->giveVariants(2, 60.0);  // ends at 100 and 160
  EXPECT_EQ(BandAcrossX(*definition, 200, 300), 0);
  definition->giveVariants(3, 60.0);  // the third ends at 220
  EXPECT_EQ(BandAcrossX(*definition, 200, 300), 1);

  // A variant with fewer vectors than the shape has vertices is never tested.
  definition->giveVariants(3, 60.0);
  (*definition->variants_)[2]->vectors.removeLast();
  EXPECT_EQ(BandAcrossX(*definition, 200, 300), 0);
}

// ---- the plane-parallel test and the placement queries ----

TEST_F(PlaneBand, TheShapePlaneIsParallelToPlanesAlongZOnlyForPlanarShapes) {
  auto planar = bar({AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)});
  EXPECT_TRUE(planar->isShapePlaneParallel(AcGePlane(AcGePoint3d(0, 0, 50), -AcGeVector3d::kZAxis)));
  EXPECT_FALSE(planar->isShapePlaneParallel(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis)));

  auto single = bar({AcGePoint3d(0, 0, 0)});
  EXPECT_FALSE(single->isShapePlaneParallel(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis)));

  bardef_test::BarRecipe recipe;
  recipe.vertices = MarkedVertices({AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)});
  auto spatial = fitting_test::MakeStandIn<fitting_test::kSpatialClass>(recipe);
  EXPECT_FALSE(spatial->isShapePlaneParallel(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis)));
}

TEST_F(PlaneBand, PlacementQueriesFlattenTheTurnedShapeIntoXY) {
  auto definition = bar({AcGePoint3d(0, 0, 0), AcGePoint3d(30, 0, 0), AcGePoint3d(30, 40, 50)});
  // In the world frame the Z of the last point is dropped.
  EXPECT_DOUBLE_EQ(definition->planarExtent(AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis), 50.0);
  EXPECT_DOUBLE_EQ(
      definition->firstSegmentAngle(AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis), 0.0);
  // Turned so that the shape's X runs along world Y.
  EXPECT_NEAR(definition->firstSegmentAngle(AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis),
              std::numbers::pi / 2.0, 1e-12);
  // Turned so that the shape's Z runs along world X: the last point now lies 50 further.
  EXPECT_NEAR(definition->planarExtent(AcGeVector3d::kZAxis, AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis),
              std::sqrt(40.0 * 40.0 + 50.0 * 50.0), 1e-9);

  EXPECT_DOUBLE_EQ(bar({AcGePoint3d(5, 5, 0)})->planarExtent(AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                                              AcGeVector3d::kZAxis),
                   0.0);
  bardef_test::BarRecipe empty;
  auto none = empty.make();
  EXPECT_DOUBLE_EQ(none->planarExtent(AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis), -1.0);
  EXPECT_DOUBLE_EQ(none->firstSegmentAngle(AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis), 0.0);
}

}  // namespace
