// The line drawing of a bar definition (standard regenerations) against the host's recorded
// display list: surface lines chosen by the view, bend sections, end and arc circles,
// selection markers per segment, the rings following ISOLINES, the placement, variants of a
// variable bar, the explode (entity) mode and the refusals.
#include <cmath>
#include <memory>
#include <set>

#include "BarDrawingFixture.h"
#include "db/entities/AcDbCircle.h"
#include "db/entities/AcDbPolyline.h"
#include "rx/AcRxClass.h"

namespace {

using bardrawing_test::BarDrawingTest;
using bardrawing_test::PrimitiveKind;
using bardrawing_test::RecordedPrimitive;

// The ring indices k whose line from ring 0 to ring 1 the record holds.
std::set<int> RingIndicesDrawn(const std::vector<RecordedPrimitive>& lines, const MoRcBarDefinition& definition) {
  const AcGePoint3dArray& first = *definition.vertices()->at(0)->points;
  const AcGePoint3dArray& second = *definition.vertices()->at(1)->points;
  std::set<int> indices;
  for (const RecordedPrimitive& line : lines) {
    for (int k = 0; k < first.length(); ++k) {
      if (line.points[0].isEqualTo(first[k]) && line.points[1].isEqualTo(second[k])) indices.insert(k);
    }
  }
  return indices;
}

TEST_F(BarDrawingTest, SurfaceLinesFollowTheViewAndIsolines) {
  const struct {
    const char* name;
    bool viewport;
    AcGePoint3d camera;  // looking at the origin
    Adesk::Int16 isolines;
    std::set<int> ringIndices;
  } cases[] = {
      {"world draw: every ring point", false, {}, 5, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"plan view along Z: the outline at ring points 0 and 4", true, {0, 0, 1}, 5, {0, 4}},
      {"view along Y: points 0 and 4 cover each other, 2 and 6 drawn", true, {0, 1, 0}, 5, {2, 6}},
      {"oblique view: every ring point", true, {1, 1, 1}, 5, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"ISOLINES 12: rings of 12 points", false, {}, 12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"ISOLINES 0: no ring, no line", false, {}, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    recording_.clear();
    markerCounter_ = 1;
    ASSERT_EQ(db_->setIsolines(c.isolines), Acad::eOk);
    if (c.viewport) {
      const bool alongZ = c.camera.x == 0.0 && c.camera.y == 0.0;
      recording_.viewport().setCamera(c.camera, AcGePoint3d::kOrigin, alongZ ? AcGeVector3d::kYAxis : AcGeVector3d::kZAxis);
    }
    auto bar = bardrawing_test::StraightBar();
    ASSERT_EQ(c.viewport ? drawInViewport(*bar) : drawInWorld(*bar), Acad::eOk);
    EXPECT_EQ(bar->isolines(), c.isolines);

    const auto lines = surfaceLines();
    EXPECT_EQ(lines.size(), c.ringIndices.size());
    if (!c.ringIndices.empty()) {
      EXPECT_EQ(RingIndicesDrawn(lines, *bar), c.ringIndices);
    }
    for (const RecordedPrimitive& line : lines) {
      EXPECT_EQ(line.traits.selectionMarker, 1);
      EXPECT_EQ(line.viaViewportDraw, c.viewport);
    }
    // An open straight bar: a circle at each free end, no bend section.
    const auto circles = recorded(PrimitiveKind::kCircle);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_TRUE(circles[0].center.isEqualTo(bar->vertices()->at(0)->secondPoint));
    EXPECT_TRUE(circles[1].center.isEqualTo(bar->vertices()->at(1)->secondPoint));
    for (const RecordedPrimitive& circle : circles) {
      EXPECT_DOUBLE_EQ(circle.radius, 5.0);
      EXPECT_TRUE(circle.normal.isParallelTo(AcGeVector3d::kXAxis));
    }
    EXPECT_TRUE(bendSections().empty());
    EXPECT_EQ(markerCounter_, 2) << "one marker per segment";
  }
}

// At the bend of an L the section is an octagon in the bisector plane: half-axis r / cos 45°
// in the bar's plane, r across it.
TEST_F(BarDrawingTest, BendSectionIsAnOctagonInTheBisectorPlane) {
  auto bar = bardrawing_test::LShapedBar();
  ASSERT_EQ(drawInWorld(*bar), Acad::eOk);

  const auto sections = bendSections();
  ASSERT_EQ(sections.size(), 1u);
  const MoRcBarVertex& bend = *bar->vertices()->at(1);
  const std::vector<AcGePoint3d>& octagon = sections[0].points;
  EXPECT_TRUE(octagon.front().isEqualTo(octagon.back()));
  const double a = 5.0 * std::sqrt(2.0);
  const double b = 5.0;
  const AcGeVector3d& u = bend.workVector2;
  const AcGeVector3d& v = bend.workVector3;
  const AcGePoint3d& Q = bend.secondPoint;
  const AcGePoint3d expected[] = {Q + a * u, Q + a * std::sqrt(3.0) / 2 * u + b / 2 * v, Q + b * v,
                                  Q - a * std::sqrt(3.0) / 2 * u + b / 2 * v, Q - a * u,
                                  Q - a * std::sqrt(3.0) / 2 * u - b / 2 * v, Q - b * v,
                                  Q + a * std::sqrt(3.0) / 2 * u - b / 2 * v};
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(octagon[k].isEqualTo(expected[k], AcGeTol(1e-9, 1e-9)));
  }
  EXPECT_EQ(sections[0].traits.selectionMarker, 2) << "drawn with the second segment";

  // Two segments of eight lines, marked 1 and 2; the free ends get circles.
  const auto lines = surfaceLines();
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines.front().traits.selectionMarker, 1);
  EXPECT_EQ(lines.back().traits.selectionMarker, 2);
  EXPECT_EQ(recorded(PrimitiveKind::kCircle).size(), 2u);
  EXPECT_EQ(markerCounter_, 3);
}

TEST_F(BarDrawingTest, ClosedStirrupHasABendSectionAtEveryVertexAfterTheFirstAndNoCircles) {
  auto stirrup = bardrawing_test::ClosedStirrup();
  ASSERT_GE(stirrup->auxShapeCode(), 0);
  ASSERT_EQ(drawInWorld(*stirrup), Acad::eOk);
  EXPECT_EQ(bendSections().size(), 4u);
  EXPECT_TRUE(recorded(PrimitiveKind::kCircle).empty());
  EXPECT_EQ(surfaceLines().size(), 32u);
  EXPECT_EQ(markerCounter_, 5);
}

// An arc is one segment: eight arcs through the rings of its three vertices, one marker, and
// a circle at its middle vertex beside those at the free ends.
TEST_F(BarDrawingTest, ArcIsOneSegmentWithACircleAtItsMiddle) {
  auto arc = bardrawing_test::ArcBar();
  ASSERT_EQ(drawInWorld(*arc), Acad::eOk);
  const auto arcs = recorded(PrimitiveKind::kCircularArcThreePoints);
  ASSERT_EQ(arcs.size(), 8u);
  for (const RecordedPrimitive& drawn : arcs) EXPECT_EQ(drawn.traits.selectionMarker, 1);
  EXPECT_TRUE(surfaceLines().empty());
  const auto circles = recorded(PrimitiveKind::kCircle);
  ASSERT_EQ(circles.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(circles[i].center.isEqualTo(arc->vertices()->at(i)->secondPoint));
  EXPECT_EQ(markerCounter_, 2);
}

// The placement: scaled by the scale times the drawing-unit factor, then put on the point and
// axes (here turned a quarter about Z).
TEST_F(BarDrawingTest, PlacementScalesByTheUnitFactorThenPlaces) {
  settings_.setUnits(/*unitFactor=*/1000.0, 1.0, 1.0, 0);
  auto bar = bardrawing_test::StraightBar();
  ASSERT_EQ(bar->worldDrawAt(recording_.worldDraw(), AcGePoint3d(10, 20, 0), AcGeVector3d(0, 2, 0),
                             AcGeVector3d(-1, 0, 0), AcGeVector3d::kZAxis, &markerCounter_, -1, 0.5),
            Acad::eOk);
  const auto circles = recorded(PrimitiveKind::kCircle);
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_DOUBLE_EQ(circles[1].radius, 5.0 * 500.0);
  const double end = bar->vertices()->at(1)->secondPoint.x * 500.0;
  EXPECT_TRUE(circles[1].center.isEqualTo(AcGePoint3d(10, 20 + end, 0), AcGeTol(1e-6, 1e-9)));
  EXPECT_TRUE(circles[1].normal.isParallelTo(AcGeVector3d::kYAxis));
}

TEST_F(BarDrawingTest, EntityModeBuildsTheLinesSectionsAndCirclesAsEntities) {
  auto bar = bardrawing_test::LShapedBar();
  AcDbVoidPtrArray output;
  DrawTarget target(output);
  int marker = 1;
  ASSERT_EQ(bar->drawAtPlacement(target, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                 AcGeVector3d::kZAxis, &marker, -1, 1.0),
            Acad::eOk);
  int lines = 0, sections = 0, circles = 0;
  for (void* built : output) {
    auto* entity = static_cast<AcDbEntity*>(built);
    if (const AcDbPolyline* polyline = AcDbPolyline::cast(entity)) {
      (polyline->numVerts() == 2 ? lines : sections) += 1;
    } else if (AcDbCircle::cast(entity) != nullptr) {
      ++circles;
    }
    delete entity;
  }
  // The explode sees no camera: every ring point gets its line.
  EXPECT_EQ(lines, 16);
  EXPECT_EQ(sections, 1);
  EXPECT_EQ(circles, 2);
  EXPECT_EQ(output.length(), 19);
}

// A variable bar draws the variant asked for through a copy; the definition keeps its shape.
TEST_F(BarDrawingTest, VariableBarDrawsTheVariantItIsAskedFor) {
  const struct {
    const char* name;
    int variant;
    bool shortVariant;  // the variant has fewer offsets than the shape has vertices
    Acad::ErrorStatus status;
    double endX;  // of the drawn lines; 0: nothing drawn
  } cases[] = {
      {"first variant: the base shape", 0, false, Acad::eOk, 100.0},
      {"second variant: the end moved by 150", 1, false, Acad::eOk, 250.0},
      {"no variant asked", -1, false, status::kRefusedOrUnavailable, 0.0},
      {"a variant it does not have", 2, false, status::kRefusedOrUnavailable, 0.0},
      {"a variant with too few offsets", 1, true, status::kRefusedOrUnavailable, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    recording_.clear();
    auto bar = bardrawing_test::StraightBar();
    bar->giveVariants(2, 150.0);
    bar->variable_ = 1;
    if (c.shortVariant) (*bar->variants_)[1]->vectors.removeLast();
    EXPECT_EQ(drawInViewport(*bar, c.variant), c.status);
    const auto lines = surfaceLines();
    if (c.endX == 0.0) {
      EXPECT_TRUE(recording_.primitives().empty());
      continue;
    }
    ASSERT_EQ(lines.size(), 2u);
    for (const RecordedPrimitive& line : lines) EXPECT_NEAR(line.points[1].x, c.endX, 0.01);  // the bend recompute rounds the length
    EXPECT_TRUE(bar->vertices()->at(1)->point.isEqualTo(AcGePoint3d(100, 0, 0)));
  }
}

TEST_F(BarDrawingTest, ShapeWithoutVerticesIsRefused) {
  MoRcBarDefinition empty;
  EXPECT_EQ(drawInWorld(empty), status::kRefusedOrUnavailable);
  EXPECT_EQ(drawInViewport(empty), status::kRefusedOrUnavailable);
  EXPECT_TRUE(recording_.primitives().empty());
}

// A spring definition that is not in a database draws nothing. The spring class comes with a
// companion of the product line; a stand-in registers its name below the bar definition.
class SpringStandIn : public bardef_test::OpenBarDefinition {
 public:
  using OpenBarDefinition::OpenBarDefinition;
  AcRxClass* isA() const override { return acrxFindClass(L"MoRcBarDefinitionSpring"); }
};

TEST_F(BarDrawingTest, SpringOutsideADatabaseDrawsNothing) {
  AcRxClass* springClass = newAcRxClass(L"MoRcBarDefinitionSpring", L"MoRcBarDefinition");
  acrxBuildClassHierarchy();
  bardef_test::BarRecipe recipe;
  recipe.vertices = bardef_test::Vertices({{0, 0, 0}, {100, 0, 0}});
  SpringStandIn spring(&recipe.vertices, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, AcGeVector3d(), AcGeVector3d(),
                       nullptr, nullptr, 0.0, 0.0, 10.0, L"10 505", 0.001, 5.0, 5.0, L"1", 0, AcDbObjectId(), -2,
                       Adesk::kTrue, -1, 0, L"", 4.0, 7.0);
  EXPECT_EQ(drawInWorld(spring), Acad::eOk);
  EXPECT_EQ(drawInViewport(spring), Acad::eOk);
  EXPECT_TRUE(recording_.primitives().empty());
  deleteAcRxClass(springClass);
}

}  // namespace
