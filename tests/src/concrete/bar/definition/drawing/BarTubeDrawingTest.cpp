// The tube of a bar definition in hide, shade and render regenerations against the host's
// recorded display list: eight-sided meshes along segments and arcs, end caps, the forced
// eight sides (ISOLINES restored by the next drawing), and the vertex normals of a render.
#include <memory>

#include "BarDrawingFixture.h"
#include "ge/AcGeLine3d.h"

namespace {

using bardrawing_test::BarDrawingTest;
using bardrawing_test::PrimitiveKind;
using bardrawing_test::RecordedPrimitive;

class BarTubeDrawingTest : public BarDrawingTest {
 protected:
  Acad::ErrorStatus drawPlaced(MoRcBarDefinition& definition, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                               const AcGeVector3d& zAxis, int variant = -1) {
    DrawTarget target(recording_.worldDraw());
    return definition.drawAtPlacement(target, AcGePoint3d(5, 5, 5), xAxis, yAxis, zAxis, &markerCounter_, variant,
                                      1.0);
  }
};

TEST_F(BarTubeDrawingTest, HideDrawsEightSidedMeshesAndEndCapsWhateverIsolines) {
  ASSERT_EQ(db_->setIsolines(12), Acad::eOk);
  recording_.setRegenType(kAcGiHideOrShadeCommand);
  auto bar = bardrawing_test::LShapedBar();
  ASSERT_EQ(drawInWorld(*bar), Acad::eOk);

  const auto meshes = recorded(PrimitiveKind::kMesh);
  ASSERT_EQ(meshes.size(), 2u);
  for (int segment = 0; segment < 2; ++segment) {
    const RecordedPrimitive& mesh = meshes[segment];
    EXPECT_EQ(mesh.rows, 2u);
    EXPECT_EQ(mesh.columns, 9u);
    EXPECT_TRUE(mesh.vertexNormals.empty()) << "normals only in a render";
    const AcGePoint3dArray& from = *bar->vertices()->at(segment)->points;
    const AcGePoint3dArray& to = *bar->vertices()->at(segment + 1)->points;
    ASSERT_EQ(from.length(), 8);
    for (int k = 0; k <= 8; ++k) {
      EXPECT_TRUE(mesh.points[k].isEqualTo(from[k % 8]));
      EXPECT_TRUE(mesh.points[9 + k].isEqualTo(to[k % 8]));
    }
  }
  const auto caps = recorded(PrimitiveKind::kPolygon);
  ASSERT_EQ(caps.size(), 2u);
  for (const auto& [cap, vertex] : {std::pair{caps[0], 0}, std::pair{caps[1], 2}}) {
    ASSERT_EQ(cap.points.size(), 8u);
    for (const AcGePoint3d& point : cap.points) {
      EXPECT_NEAR(point.distanceTo(bar->vertices()->at(vertex)->secondPoint), 5.0, 1e-9);
    }
  }
  EXPECT_TRUE(surfaceLines().empty());
  EXPECT_EQ(bar->isolines(), 8);

  // The next standard drawing puts the database's ISOLINES back.
  recording_.clear();
  recording_.setRegenType(kAcGiStandardDisplay);
  ASSERT_EQ(drawInWorld(*bar), Acad::eOk);
  EXPECT_EQ(bar->isolines(), 12);
  EXPECT_EQ(surfaceLines().size(), 24u);
}

// In a render every normal of a straight segment's mesh lies along the radius through its own
// grid point: outward, and reversed when the placement mirrors. A turn is no mirror.
TEST_F(BarTubeDrawingTest, RenderNormalsLieAlongTheRadiusOfTheirOwnPoint) {
  const struct {
    const char* name;
    AcGeVector3d xAxis, yAxis, zAxis;
    bool reversed;
  } cases[] = {
      {"world axes", AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, false},
      {"a quarter turn about Z", AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis, false},
      {"a turn about an oblique axis", AcGeVector3d(0.6, 0.8, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(0.8, -0.6, 0),
       false},
      {"mirrored in Z", AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, -AcGeVector3d::kZAxis, true},
  };
  recording_.setRegenType(kAcGiRenderCommand);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    recording_.clear();
    auto bar = bardrawing_test::StraightBar();
    ASSERT_EQ(drawPlaced(*bar, c.xAxis, c.yAxis, c.zAxis), Acad::eOk);
    const auto meshes = recorded(PrimitiveKind::kMesh);
    ASSERT_EQ(meshes.size(), 1u);
    const RecordedPrimitive& mesh = meshes[0];
    ASSERT_EQ(mesh.vertexNormals.size(), 18u);

    AcGeMatrix3d placement;
    bar->getPlacementTransform(AcGePoint3d(5, 5, 5), c.xAxis, c.yAxis, c.zAxis, 1.0, placement);
    const AcGeLine3d axis(placement * bar->vertices()->at(0)->secondPoint,
                          placement * bar->vertices()->at(1)->secondPoint);
    for (std::size_t j = 0; j < 18; ++j) {
      SCOPED_TRACE(j);
      const AcGePoint3d& point = mesh.points[j];
      const AcGeVector3d outward = point - axis.closestPointTo(point);
      const AcGeVector3d& normal = mesh.vertexNormals[j];
      EXPECT_TRUE(normal.isCodirectionalTo(c.reversed ? -outward : outward, AcGeTol(1e-9, 1e-9)));
      EXPECT_TRUE(normal.isEqualTo(mesh.vertexNormals[j % 9])) << "the same normals serve both rows";
    }
  }
}

TEST_F(BarTubeDrawingTest, ArcBecomesOneMeshOfNineRowsOfSixteen) {
  recording_.setRegenType(kAcGiRenderCommand);
  auto arc = bardrawing_test::ArcBar();
  ASSERT_EQ(drawInWorld(*arc), Acad::eOk);
  const auto meshes = recorded(PrimitiveKind::kMesh);
  ASSERT_EQ(meshes.size(), 1u);
  const RecordedPrimitive& mesh = meshes[0];
  EXPECT_EQ(mesh.rows, 9u);
  EXPECT_EQ(mesh.columns, 16u);
  ASSERT_EQ(mesh.points.size(), 144u);
  ASSERT_EQ(mesh.vertexNormals.size(), 144u);
  const AcGePoint3dArray& startRing = *arc->vertices()->at(0)->points;
  const AcGePoint3dArray& endRing = *arc->vertices()->at(2)->points;
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    // Row k runs along the arc from ring point k of the first vertex to that of the last.
    EXPECT_TRUE(mesh.points[k * 16].isEqualTo(startRing[k], AcGeTol(1e-9, 1e-9)));
    EXPECT_TRUE(mesh.points[k * 16 + 15].isEqualTo(endRing[k], AcGeTol(1e-9, 1e-9)));
  }
  for (int t = 0; t < 16; ++t) {
    EXPECT_TRUE(mesh.points[128 + t].isEqualTo(mesh.points[t]));
    EXPECT_TRUE(mesh.vertexNormals[128 + t].isEqualTo(mesh.vertexNormals[t]));
  }
  // Like the straight segments' normals, the arc's point out of the tube: away from the bar's
  // axis, the half circle of radius 50 about (50, 0, 0).
  for (std::size_t j = 0; j < 144; ++j) {
    SCOPED_TRACE(j);
    const AcGePoint3d& point = mesh.points[j];
    const AcGeVector3d fromCentre = AcGeVector3d(point.x - 50.0, point.y, 0.0).normal();
    const AcGePoint3d onAxis(50.0 + 50.0 * fromCentre.x, 50.0 * fromCentre.y, 0.0);
    EXPECT_GT((point - onAxis).dotProduct(mesh.vertexNormals[j]), 0.0);
  }
  EXPECT_EQ(recorded(PrimitiveKind::kPolygon).size(), 2u);
}

TEST_F(BarTubeDrawingTest, VariableBarShowsItsVariantAsATube) {
  recording_.setRegenType(kAcGiHideOrShadeCommand);
  auto bar = bardrawing_test::StraightBar();
  bar->giveVariants(2, 150.0);
  bar->variable_ = 1;
  ASSERT_EQ(drawInWorld(*bar, 1), Acad::eOk);
  const auto meshes = recorded(PrimitiveKind::kMesh);
  ASSERT_EQ(meshes.size(), 1u);
  for (int k = 9; k < 18; ++k) EXPECT_NEAR(meshes[0].points[k].x, 250.0, 0.01);

  recording_.clear();
  EXPECT_EQ(drawInWorld(*bar, 7), status::kRefusedOrUnavailable);
  EXPECT_TRUE(recording_.primitives().empty());
}

}  // namespace
