// The variant makers of a variable bar definition: a bar's segments cut at boundary
// polylines (the shift spread over the vertices on the cut side, the nearer of two cuts, no
// moves for catalogue shapes without a rule) and guide curves cut with the bar's plane.
#include <gtest/gtest.h>

#include "common/units/UnitsAndInputs.h"
#include "db/entities/AcDb3dPolyline.h"
#include "db/entities/AcDbPolyline.h"
#include "src/concrete/bar/definition/core/BarDefinitionFixture.h"

namespace {

using bardef_test::BarDefinitionTest;
using bardef_test::BarRecipe;
using bardef_test::OpenBarDefinition;
using bardef_test::Vertices;

class VariantMakers : public BarDefinitionTest {
 protected:
  // Drawing units per definition unit, as the makers scale.
  double factor() {
    UnitsAndInputs units;
    return units.unitFactor();
  }

  // A free shape of four vertices along X then up: three straight segments.
  std::unique_ptr<OpenBarDefinition> freeShape(Adesk::Int32 shapeCode = -1, Adesk::Int32 shapeNumber = 0) {
    BarRecipe recipe;
    recipe.vertices = Vertices({AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(200, 0, 0),
                              AcGePoint3d(200, 100, 0)});
    recipe.shapeCode = shapeCode;
    recipe.shapeNumber = shapeNumber;
    auto definition = recipe.make();
    definition->variable_ = 1;
    return definition;
  }

  // A polyline through the points given in definition units, scaled to the drawing.
  std::unique_ptr<AcDbPolyline> boundary(std::initializer_list<AcGePoint2d> points) {
    auto polyline = std::make_unique<AcDbPolyline>();
    unsigned int index = 0;
    for (const AcGePoint2d& point : points) {
      polyline->addVertexAt(index++, AcGePoint2d(point.x * factor(), point.y * factor()));
    }
    return polyline;
  }

  // Cuts one segment of the shape with a boundary on the given side; answers the new variant.
  const AcGeVector3dArray& cutMiddleSegment(OpenBarDefinition& definition, AcDbPolyline* line, int side,
                                            int segment = 1) {
    AcDbVoidPtrArray boundaries;
    AcArray<Adesk::Int32> sides;
    for (int j = 0; j < 3; ++j) {
      boundaries.append(j == segment ? line : nullptr);
      sides.append(j == segment ? side : 0);
    }
    Adesk::Int32 index = -1;
    definition.makeVariantsFromEntities(boundaries, sides, AcGeMatrix3d::kIdentity, index);
    EXPECT_EQ(index, 0);
    return (*definition.variants())[static_cast<std::size_t>(index)]->vectors;
  }
};

void ExpectOffsets(const AcGeVector3dArray& offsets, std::initializer_list<AcGeVector3d> expected) {
  ASSERT_EQ(offsets.length(), static_cast<int>(expected.size()));
  int i = 0;
  for (const AcGeVector3d& vector : expected) {
    EXPECT_TRUE(offsets[i].isEqualTo(vector, AcGeTol(1e-6, 1e-6)))
        << "vertex " << i << ": " << offsets[i].x << ", " << offsets[i].y << ", " << offsets[i].z;
    ++i;
  }
}

TEST_F(VariantMakers, ABarWithoutVariantGetsOneEvenWhenTheListsDoNotMatch) {
  auto definition = freeShape();
  AcDbVoidPtrArray boundaries;  // no entry per segment
  AcArray<Adesk::Int32> sides;
  Adesk::Int32 index = -1;
  definition->makeVariantsFromEntities(boundaries, sides, AcGeMatrix3d::kIdentity, index);
  ASSERT_EQ(index, 0);
  ExpectOffsets((*definition->variants())[0]->vectors, {{}, {}, {}, {}});
  EXPECT_EQ((*definition->variants())[0]->value, 1u);
}

TEST_F(VariantMakers, AnEndSideCutMovesEveryVertexAfterTheSegment) {
  auto definition = freeShape();
  auto line = boundary({{300, -50}, {300, 50}});
  const AcGeVector3dArray& offsets = cutMiddleSegment(*definition, line.get(), 1);
  ExpectOffsets(offsets, {{}, {}, {100, 0, 0}, {100, 0, 0}});
  EXPECT_TRUE(definition->vertices()->at(2)->secondFlag);
  EXPECT_FALSE(definition->vertices()->at(0)->secondFlag);
}

TEST_F(VariantMakers, AStartSideCutMovesTheStartVertexAndEveryVertexBefore) {
  auto definition = freeShape();
  auto line = boundary({{50, -50}, {50, 50}});
  const AcGeVector3dArray& offsets = cutMiddleSegment(*definition, line.get(), 0);
  ExpectOffsets(offsets, {{-50, 0, 0}, {-50, 0, 0}, {}, {}});
  EXPECT_TRUE(definition->vertices()->at(1)->secondFlag);
}

TEST_F(VariantMakers, OfTwoCutsTheOneNearerToTheMovingEndIsTaken) {
  auto definition = freeShape();
  auto crossing = boundary({{250, -50}, {250, 50}, {400, 50}, {400, -50}});
  const AcGeVector3dArray& offsets = cutMiddleSegment(*definition, crossing.get(), 1);
  ExpectOffsets(offsets, {{}, {}, {50, 0, 0}, {50, 0, 0}});
}

TEST_F(VariantMakers, ACatalogueShapeWithoutRuleGetsNoMoves) {
  auto definition = freeShape(/*shapeCode*/ 0, /*shapeNumber*/ 5);
  auto line = boundary({{300, -50}, {300, 50}});
  ExpectOffsets(cutMiddleSegment(*definition, line.get(), 1), {{}, {}, {}, {}});
}

TEST_F(VariantMakers, CatalogueShape24MovesTheNextVertexAndItsExtra) {
  // The last segment cut at its end 50 further: anchor m = 2 moves vertex 3 and, as the
  // extra of shape 24 at m = 2, vertex 0.
  auto definition = freeShape(/*shapeCode*/ 0, /*shapeNumber*/ 24);
  auto line = boundary({{150, 150}, {250, 150}});
  ExpectOffsets(cutMiddleSegment(*definition, line.get(), 1, /*segment*/ 2), {{0, 50, 0}, {}, {}, {0, 50, 0}});
}

TEST_F(VariantMakers, GuidesCutWithTheBarPlaneSetTheOffsetsOfTheirVertices) {
  auto definition = freeShape();
  const double f = factor();
  AcGePoint3dArray path;
  path.append(AcGePoint3d(120 * f, 10 * f, -f));
  path.append(AcGePoint3d(120 * f, 10 * f, f));
  AcDb3dPolyline guide(AcDb::k3dSimplePoly, path);
  AcDbVoidPtrArray guides;
  AcArray<Adesk::Int32> second;
  for (int i = 0; i < 4; ++i) {
    guides.append(i == 1 ? static_cast<void*>(static_cast<AcDbEntity*>(&guide)) : nullptr);
    second.append(0);
  }
  Adesk::Int32 index = -1;
  definition->makeVariantsFromPlanes(guides, second, AcGeMatrix3d::kIdentity, index);
  ExpectOffsets((*definition->variants())[0]->vectors, {{}, {20, 10, 0}, {}, {}});
  EXPECT_TRUE(definition->vertices()->at(0)->secondFlag);
  EXPECT_TRUE(definition->vertices()->at(2)->secondFlag);  // the vertex after guide 1
  EXPECT_FALSE(definition->vertices()->at(1)->secondFlag);
}

}  // namespace
