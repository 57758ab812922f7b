// The shape checks and the drawing geometry of a bar definition: validation with its closure
// codes, the removal of coinciding vertices, the statuses and rings of the geometry refresh,
// segment and arc lengths (of a variant too), and the per-vertex boundary flags.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "BarDefinitionFixture.h"

namespace {

using bardef_test::BarDefinitionTest;
using bardef_test::BarRecipe;
using bardef_test::PlainVertex;
using bardef_test::Vertices;

// Each test builds a definition from a recipe of vertices and settings, runs one shape operation
// on it, and compares the returned status with the state left behind. A vertex carries its given
// point and a second point. The bend calculation and the geometry refresh work out the second
// points, and stored segment lengths are measured on those, so a test that reads stored lengths
// has to run the calculation first. Several tests set a step of 0.001 so that rounding does not
// disturb the lengths they expect.
class ShapeGeometry : public BarDefinitionTest {};

// Starting from code -1, validation settles the closure itself: the open L ends with -2, and the
// square whose fifth vertex repeats the first ends with 0. A last vertex at x = 60, inside the
// first segment from 50 to 100, gives code 1 for shape number 5 but leaves -1 for shape 0,
// although segment 0 and vertex 5 are reported both times. A code that contradicts the vertices
// returns 292 and stays as it was.
TEST_F(ShapeGeometry, ValidationClassifiesTheClosure) {
  const struct {
    const char* name;
    MoRcBarVertexArray vertices;
    Adesk::Int32 shapeCode;  // before
    Adesk::Int32 shapeNumber;
    int status;
    Adesk::Int32 expectedCode;
    Adesk::Int32 expectedAux;
    int segment;  // -1: not written
    int vertex;
  } cases[] = {
      {"open L", Vertices({{0, 0, 0}, {100, 0, 0}, {100, 50, 0}}), -1, 0, 0, -2, -2, -1, -1},
      {"closed square", Vertices({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {0, 0, 0}}), -1, 0, 0, 0, 0, 0,
       4},
      {"last vertex inside the first segment, numbered shape",
       Vertices({{50, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {0, 0, 0}, {60, 0, 0}}), -1, 5, 0, 1, -2, 0, 5},
      {"last vertex inside the first segment, shape 0",
       Vertices({{50, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {0, 0, 0}, {60, 0, 0}}), -1, 0, 0, -1, -1, 0, 5},
      {"hairpin folded back onto its first segment", Vertices({{0, 0, 0}, {100, 0, 0}, {50, 0, 0}}), -1, 0, 24, -1,
       -1, -1, -1},
      {"closed code on an open shape", Vertices({{0, 0, 0}, {100, 0, 0}, {100, 50, 0}}), 0, 0, 292, 0, -1, -1, -1},
      {"open code on a closed shape", Vertices({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {0, 0, 0}}), -2,
       0, 292, -2, -1, -1, -1},
  };
  // Validation writes its codes into the definition, so each row needs a new one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BarRecipe recipe;
    recipe.vertices = c.vertices;
    recipe.shapeCode = c.shapeCode;
    recipe.shapeNumber = c.shapeNumber;
    const auto definition = recipe.make();
    // Both start at -1, the table's mark for an output that was not written.
    int segment = -1, vertex = -1;
    EXPECT_EQ(definition->validate(&segment, &vertex), c.status);
    EXPECT_EQ(definition->shapeCode(), c.expectedCode);
    EXPECT_EQ(definition->auxShapeCode(), c.expectedAux);
    EXPECT_EQ(segment, c.segment);
    EXPECT_EQ(vertex, c.vertex);
  }
}

// The square is the shape for which the table above expects segment 0 and vertex 4, so there is
// something to report here and the null pointers have to be skipped.
TEST_F(ShapeGeometry, ValidationTakesNullOutputs) {
  BarRecipe recipe;
  recipe.vertices = Vertices({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {0, 0, 0}});
  EXPECT_EQ(recipe.make()->validate(nullptr, nullptr), Acad::eOk);
}

TEST_F(ShapeGeometry, CoincidingVerticesCollapseToOne) {
  MoRcBarDefinition definition;
  // Three equal points in a row check that the removal goes on after the first pair: four vertices
  // have to become two, not three.
  for (const AcGePoint3d& point : {AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(4, 1, 0)}) {
    definition.vertices()->append(PlainVertex(point));
  }
  // The points are equal, so the flag on the third copy is what tells which of them survives.
  definition.vertices()->at(2)->secondFlag = Adesk::kTrue;
  definition.removeDuplicateVertices();
  // An assertion, because the checks below index the second remaining vertex.
  ASSERT_EQ(definition.vertexCount(), 2);
  EXPECT_EQ(definition.vertices()->at(0)->point, AcGePoint3d(1, 1, 0));
  EXPECT_TRUE(definition.vertices()->at(0)->secondFlag) << "the later vertex of a pair stays";
  EXPECT_EQ(definition.vertices()->at(1)->point, AcGePoint3d(4, 1, 0));
}

TEST_F(ShapeGeometry, RefreshBuildsARingOfPointsAroundEveryVertex) {
  // The ring size expected below, 8 points, belongs to this isoline setting, so it is set before
  // the refresh.
  ASSERT_EQ(db_->setIsolines(5), Acad::eOk);
  BarRecipe recipe;
  recipe.vertices = Vertices({{0, 0, 0}, {100, 0, 0}, {100, 50, 0}});
  recipe.endLengthStep = 0.001;
  const auto definition = recipe.make();
  ASSERT_EQ(definition->refreshGeometry(Adesk::kTrue, Adesk::kFalse), Acad::eOk);
  for (int i = 0; i < 3; ++i) {
    const MoRcBarVertex* vertex = definition->vertices()->at(i);
    ASSERT_NE(vertex->points, nullptr);
    ASSERT_EQ(vertex->points->length(), 8);
    for (const AcGePoint3d& point : *vertex->points) {
      // The ring lies around the second point, not the given one, at half the bar diameter: 10 / 2
      // = 5.
      EXPECT_NEAR(point.distanceTo(vertex->secondPoint), 5.0, 1e-9);
      // A zero dot product puts the point in the plane through the second point that is
      // perpendicular to the ring axis.
      EXPECT_NEAR((point - vertex->secondPoint).dotProduct(vertex->workVector1), 0.0, 1e-9);
    }
  }
  EXPECT_TRUE(definition->vertices()->at(0)->workVector1.isEqualTo(AcGeVector3d::kXAxis));
  // The legs meeting at the corner run along (1, 0, 0) and (0, 1, 0). Their sum (1, 1, 0), brought
  // to unit length, is the axis that tilts the ring evenly between both legs.
  const AcGeVector3d bisector = AcGeVector3d(1, 1, 0).normal();
  EXPECT_TRUE(definition->vertices()->at(1)->workVector1.isEqualTo(bisector));
}

// With the ends kept, the refresh still works out the second points but builds no rings. The
// recipe keeps its own end length step here, and the length of 1002.3 comes out as 1000.
TEST_F(ShapeGeometry, RefreshWithKeepEndsStopsAfterTheBends) {
  BarRecipe recipe;
  recipe.vertices = Vertices({{0, 0, 0}, {1002.3, 0, 0}});
  const auto definition = recipe.make();
  ASSERT_EQ(definition->refreshGeometry(Adesk::kTrue, /*keepEnds=*/Adesk::kTrue), Acad::eOk);
  EXPECT_EQ(definition->vertices()->at(0)->points, nullptr);
  EXPECT_NEAR(definition->vertices()->at(1)->secondPoint.x, 1000.0, 1e-9);
}

// An arc takes three vertices: start, a point on it, and end. Starts at vertices 0 and 1 would
// make the second arc begin in the middle of the first, which gives 97. In the fold-back the
// directions (1, 0, 0) and (-1, 0, 0) cancel at the middle vertex, so no bisector is left as ring
// axis and the status is 20096.
TEST_F(ShapeGeometry, RefreshRefusesConsecutiveArcsAndVerticesWithoutRingAxis) {
  BarRecipe arcs;
  arcs.vertices = Vertices({{0, 0, 0}, {50, 50, 0}, {100, 0, 0}, {150, 50, 0}});
  arcs.vertices.at(0)->arcStart = Adesk::kTrue;
  arcs.vertices.at(1)->arcStart = Adesk::kTrue;
  EXPECT_EQ(arcs.make()->refreshGeometry(Adesk::kFalse, Adesk::kFalse), 97);

  BarRecipe foldBack;
  foldBack.vertices = Vertices({{0, 0, 0}, {100, 0, 0}, {0, 0, 0}});
  EXPECT_EQ(foldBack.make()->refreshGeometry(Adesk::kFalse, Adesk::kFalse), 20096);
}

// The stand-in concrete standard allows 12 m for a bar of 12 mm (lengths in metres).
TEST_F(ShapeGeometry, RefreshWarnsAboutABarLongerThanItsDiameterAllows) {
  // The same 13 m bar is reported with 20093 under the full mask and passes with 0 when the mask
  // holds another warning alone. The 11 m bar is below the limit and passes under the full mask.
  const struct {
    double length;
    Adesk::Int32 warningMask;
    int status;
  } cases[] = {{13.0, kAllWarnings, 20093}, {13.0, kWarnSegmentShort, 0}, {11.0, kAllWarnings, 0}};
  for (const auto& c : cases) {
    BarRecipe recipe;
    recipe.vertices = Vertices({{0, 0, 0}, {c.length, 0, 0}});
    recipe.diameter = 0.012;
    recipe.endLengthStep = 0.001;
    const auto definition = recipe.make();
    // The mask has to be in place before the refresh, whose status depends on it.
    definition->setWarningMask(c.warningMask);
    EXPECT_EQ(definition->refreshGeometry(Adesk::kTrue, Adesk::kFalse), c.status) << c.length;
    EXPECT_EQ(definition->vertices()->at(1)->points->length(), definition->tubeSideCount())
        << "the geometry is complete after a warning";
  }
}

TEST_F(ShapeGeometry, SegmentLengthsMeasureGivenOrStoredLengths) {
  BarRecipe recipe;
  // A straight leg of 100, a half circle of radius 50 through (150, 50), a leg of 100 back.
  recipe.vertices = Vertices({{0, 0, 0}, {100, 0, 0}, {150, 50, 0}, {100, 100, 0}, {0, 100, 0}});
  // The arc uses up vertices 1, 2 and 3, so five vertices give three segments: leg, arc, leg.
  // Index 3 is therefore already out of range below and answers -1, as does -1.
  recipe.vertices.at(1)->arcStart = Adesk::kTrue;
  recipe.shapeFlag = Adesk::kFalse;  // arcs on the centre line: radius plus half the diameter
  recipe.endLengthStep = 0.001;
  recipe.segmentLengthStep = 0.001;
  const auto definition = recipe.make();

  // The second argument selects stored lengths when true and the given shape when false; -1 as the
  // third asks for no variant.
  EXPECT_DOUBLE_EQ(definition->segmentLength(0, Adesk::kFalse, -1), 100.0);
  // Radius 50 plus half the diameter of 10 gives 55, and a half circle of that radius measures
  // about 172.79.
  EXPECT_NEAR(definition->segmentLength(1, Adesk::kFalse, -1), std::numbers::pi * 55.0, 1e-9);
  EXPECT_DOUBLE_EQ(definition->segmentLength(2, Adesk::kFalse, -1), 100.0);
  EXPECT_EQ(definition->segmentLength(3, Adesk::kFalse, -1), -1.0);
  EXPECT_EQ(definition->segmentLength(-1, Adesk::kFalse, -1), -1.0);
  EXPECT_EQ(definition->segmentLength(0, Adesk::kTrue, -1), 0.0) << "nothing stored yet";

  // Stored lengths are measured on the second points, arcs at their radius.
  ASSERT_EQ(definition->recalcBends(/*keepEnds=*/Adesk::kTrue), Acad::eOk);
  definition->storeSegmentLengths();
  ASSERT_EQ(definition->segmentLengths().length(), 3);
  EXPECT_NEAR(definition->segmentLengths().at(0), 100.0, 1e-9);
  // The stored arc is taken at radius 50, about 157.08, and so differs from the 172.79 measured
  // above for the same segment.
  EXPECT_NEAR(definition->segmentLengths().at(1), std::numbers::pi * 50.0, 1e-9);
}

TEST_F(ShapeGeometry, ArcLengthPrefersASingleStoredLength) {
  BarRecipe recipe;
  recipe.vertices = Vertices({{0, 0, 0}, {50, 50, 0}, {100, 0, 0}});
  recipe.vertices.at(0)->arcStart = Adesk::kTrue;
  recipe.endLengthStep = 0.001;
  const auto definition = recipe.make();
  const AcGeCircArc3d halfCircle(AcGePoint3d(0, 0, 0), AcGePoint3d(50, 50, 0), AcGePoint3d(100, 0, 0));
  // Nothing is stored yet, so the length comes from the arc passed in.
  EXPECT_NEAR(definition->arcLength(halfCircle), std::numbers::pi * 50.0, 1e-9);
  ASSERT_EQ(definition->recalcBends(Adesk::kTrue), Acad::eOk);
  // The bend calculation has left one stored length, the condition under which it takes precedence
  // over the arc.
  ASSERT_EQ(definition->segmentLengths().length(), 1);
  // Compared exactly, because the stored number itself is to be returned, not a new measurement.
  EXPECT_EQ(definition->arcLength(halfCircle), definition->segmentLengths().at(0));
}

TEST_F(ShapeGeometry, AVariantIsMeasuredOnItsOwnShape) {
  BarRecipe recipe;
  recipe.vertices = Vertices({{0, 0, 0}, {100, 0, 0}});
  recipe.endLengthStep = 0.001;
  auto definition = recipe.make();
  definition->variable_ = 1;
  // Each variant is one step longer than the one before: 100, 125 and 150 for indices 0 to 2.
  // Index 3 is past the end and answers -1.
  definition->giveVariants(3, /*step=*/25.0);

  EXPECT_NEAR(definition->segmentLength(0, Adesk::kTrue, 2), 150.0, 1e-9);
  EXPECT_NEAR(definition->segmentLength(0, Adesk::kFalse, 1), 125.0, 1e-9);
  EXPECT_EQ(definition->segmentLength(0, Adesk::kTrue, 3), -1.0);
  EXPECT_NEAR(definition->length(Adesk::kTrue, Adesk::kFalse, /*oneVariant=*/Adesk::kTrue, 2), 150.0, 1e-9);
  EXPECT_EQ(definition->vertices()->at(1)->point, AcGePoint3d(100, 0, 0)) << "the base shape stays";
}

// The statuses separate three situations: 3 when the definition is not variable, 20092 when the
// variants differ or there is just one to compare, and eOk when all agree. With step 0 the three
// variants are all 100 long; with step 10 they are 100, 110 and 120.
TEST_F(ShapeGeometry, SegmentIsConstantOnlyWhenEveryVariantAgrees) {
  BarRecipe recipe;
  recipe.vertices = Vertices({{0, 0, 0}, {100, 0, 0}});
  recipe.endLengthStep = 0.001;
  auto definition = recipe.make();
  EXPECT_EQ(definition->isSegmentConstant(0), 3) << "not variable";

  definition->variable_ = 1;
  definition->giveVariants(1);
  EXPECT_EQ(definition->isSegmentConstant(0), 20092) << "one variant: no reference";
  definition->giveVariants(3, /*step=*/0.0);
  EXPECT_EQ(definition->isSegmentConstant(0), Acad::eOk);
  definition->giveVariants(3, /*step=*/10.0);
  EXPECT_EQ(definition->isSegmentConstant(0), 20092);
}

TEST_F(ShapeGeometry, VertexFlagsAreCopiedAndCounted) {
  BarRecipe recipe;
  recipe.vertices = Vertices({{0, 0, 0}, {100, 0, 0}, {100, 50, 0}});
  const auto definition = recipe.make();
  // An empty array is refused with 3.
  EXPECT_EQ(definition->setVertexFlags(MoRcBarVertexArray()), 3);

  // Two flag vertices are accepted for a definition of three, and their points need not match the
  // definition's. The flag at index 1 goes to the vertex at index 1.
  MoRcBarVertexArray flags = Vertices({{0, 0, 0}, {1, 0, 0}});
  flags.at(1)->secondFlag = Adesk::kTrue;
  EXPECT_EQ(definition->setVertexFlags(flags), Acad::eOk);
  EXPECT_EQ(definition->countFlaggedVertices(), 1);
  EXPECT_TRUE(definition->vertices()->at(1)->secondFlag);
  // A definition without vertices answers -1, which keeps it apart from one that has vertices but
  // no flag set.
  EXPECT_EQ(MoRcBarDefinition().countFlaggedVertices(), -1);
}

TEST_F(ShapeGeometry, VertexFlagsThatWouldOpenAClosedShapeAreRefused) {
  BarRecipe recipe;
  recipe.vertices = Vertices({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {0, 0, 0}});
  // Code 0 declares the shape closed, which is what the flags are checked against.
  recipe.shapeCode = 0;
  const auto definition = recipe.make();
  MoRcBarVertexArray flags;
  for (const AcGePoint3d& point : {AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(100, 100, 0),
                                   AcGePoint3d(0, 100, 0), AcGePoint3d(0, 0, 0)}) {
    MoRcBarVertex* vertex = PlainVertex(point);
    // Setting the second points too makes the flag array describe the same closed square whichever
    // of the two points is read.
    vertex->secondPoint = point;
    flags.append(vertex);
  }
  // This one flag is what turns the otherwise matching array into a refused one.
  flags.at(1)->secondFlag = Adesk::kTrue;
  EXPECT_EQ(definition->setVertexFlags(flags), 8);
  EXPECT_EQ(definition->countFlaggedVertices(), 0) << "nothing copied";
}

}  // namespace
