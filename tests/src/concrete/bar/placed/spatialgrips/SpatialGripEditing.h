// Shared set-up of the spatial grip editing tests: spatial definitions filed in a drawing, a
// bar of each placed in a formwork cut, and the edit run as the grip move runs it (the bar
// open for write, its working definition open, the placement and its inverse), with the
// shape read back afterwards as world points.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/shapes/UnitScaling.h"
#include "src/concrete/bar/placed/grippoints/GripShapes.h"
#include "support/PlacedBarTestAccess.h"

namespace spatial_grip_editing {

using concrete_test::ShapePoint;

// Shape 45 with its legs along Z and its half circle (centre (0, 100, 100), radius 100) in
// the plane z = 100: seen along Z the legs show as points on the arc's circle.
inline const std::vector<ShapePoint> kHookWithLegsAlongZ = {{AcGePoint3d(0, 0, 0)},
                                                            {AcGePoint3d(0, 0, 100), true},
                                                            {AcGePoint3d(100, 100, 100)},
                                                            {AcGePoint3d(0, 200, 100)},
                                                            {AcGePoint3d(0, 200, 0)}};
// Shapes 51 and 54 with a half circle: along +X, along +Y, a half circle up from (100, 100, 0)
// to (100, 100, 100) bulging towards +Y (centre (100, 100, 50), radius 50), along -X, along -Y.
inline const std::vector<ShapePoint> kSevenWithHalfCircle = {
    {AcGePoint3d(0, 0, 0)},       {AcGePoint3d(100, 0, 0)},   {AcGePoint3d(100, 100, 0), true},
    {AcGePoint3d(100, 150, 50)},  {AcGePoint3d(100, 100, 100)}, {AcGePoint3d(0, 100, 100)},
    {AcGePoint3d(0, 0, 100)}};

// What an edit left: its status, the shape's points in the drawing and the insertion point.
struct Outcome {
  Acad::ErrorStatus status = Acad::eOk;
  std::vector<AcGePoint3d> world;
  AcGePoint3d insertion;
};

class SpatialGripDrawing : public grip_shapes::GripDrawing {
 protected:
  // A new empty drawing for the next case of a table: a shape that an earlier case made would
  // otherwise be handed to that case's definition (26) instead of reshaping in place.
  void freshDrawing() {
    GripDrawing::TearDown();
    GripDrawing::SetUp();
    cut_ = AcDbObjectId();
  }

  // A bar of a new spatial definition of that number and shape, in a formwork cut, placed at
  // `insertion` with the X and Y axes given and the world Z axis.
  AcDbObjectId placeSpatial(int shapeNumber, const std::vector<ShapePoint>& shape,
                            const AcGePoint3d& insertion = AcGePoint3d(1000, 2000, 0),
                            const AcGeVector3d& xAxis = AcGeVector3d::kXAxis,
                            const AcGeVector3d& yAxis = AcGeVector3d::kYAxis) {
    if (cut_.isNull()) cut_ = addFormworkCut(addFormwork());
    const AcDbObjectId bar = addPlacedBar(spatial(shapeNumber, shape), cut_);
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForWrite);
    EXPECT_EQ(opened.status(), Acad::eOk);
    if (opened) {
      opened->setPosition(insertion);
      opened->setAxes(xAxis, yAxis, AcGeVector3d::kZAxis, 1);
    }
    return bar;
  }

  // The edit as the grip move runs it on a bar in the drawing.
  static Outcome edit(AcDbObjectId barId, const std::vector<int>& indices, const AcGeVector3d& offset,
                      bool stretching = false) {
    Outcome outcome;
    {
      OpenedObject<MoRcBarReference> bar(barId, AcDb::kForWrite);
      EXPECT_EQ(bar.status(), Acad::eOk);
      if (!bar) return outcome;
      PlacedBarTestAccess::stretched(*bar) = stretching ? 1 : 0;
      EXPECT_EQ(bar->openWorkingDefinition(), Acad::eOk);
      MoRcBarDefinition* definition = bar->workingDefinition();
      EXPECT_NE(definition, nullptr);
      if (definition == nullptr) return outcome;
      const bool shared = bar->collectDefinitionUsers(*definition).shared;
      const AcGeMatrix3d placement = bar->placementMatrix(0);
      AcDbIntArray hot;
      for (const int index : indices) hot.append(index);
      outcome.status = bar->moveSpatialGrips(*definition, hot, offset, placement.inverse(), placement, shared);
      bar->closeWorkingDefinition();
    }
    readBack(barId, outcome);
    return outcome;
  }

  // The bar's shape as world points and its insertion point.
  static void readBack(AcDbObjectId barId, Outcome& outcome) {
    OpenedObject<MoRcBarReference> bar(barId, AcDb::kForRead);
    ASSERT_EQ(bar.status(), Acad::eOk);
    bar->position(outcome.insertion, 0);
    OpenedObject<MoRcBarDefinition> definition(bar->definitionId(), AcDb::kForRead);
    ASSERT_EQ(definition.status(), Acad::eOk);
    MoRcBarVertexArray vertices;
    definition->getShapeCopy(vertices, nullptr, nullptr, nullptr, nullptr, nullptr);
    ScaleVerticesByUnits(vertices, /*toDrawingUnits=*/true);
    const AcGeMatrix3d placement = bar->placementMatrix(0);
    for (int i = 0; i < vertices.length(); ++i) outcome.world.push_back(placement * vertices.at(i)->point);
  }

  // The shape's world points before any edit: the test shape at the insertion point.
  static std::vector<AcGePoint3d> placedShape(const std::vector<ShapePoint>& shape,
                                              const AcGePoint3d& insertion = AcGePoint3d(1000, 2000, 0)) {
    std::vector<AcGePoint3d> points;
    for (const ShapePoint& vertex : shape) points.push_back(insertion + vertex.point.asVector());
    return points;
  }

  static void expectWorld(const Outcome& outcome, const std::vector<AcGePoint3d>& expected) {
    std::vector<AcGePoint3d> actual = outcome.world;
    AcGePoint3dArray array;
    for (const AcGePoint3d& point : actual) array.append(point);
    grip_shapes::ExpectPoints(array, expected);
  }

  AcDbObjectId cut_;
};

}  // namespace spatial_grip_editing
