// Shared set-up of the spring, ring and closed-shape grip editor tests: bars in the drawing
// whose editor is called as the grip move calls it (the bar open for write, its working
// definition open, the placement and its inverse, the sharing flag, and for the closed shapes
// the general editor's point and corner lists), and the bar read back in world terms.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/placed/gripedit/WorkingDefinitionGuard.h"
#include "concrete/bar/shapes/UnitScaling.h"
#include "src/concrete/bar/placed/grippoints/GripShapes.h"

namespace spring_grips_test {

constexpr auto kNothingChanged = static_cast<Acad::ErrorStatus>(25);
constexpr auto kRefused = static_cast<Acad::ErrorStatus>(20092);

// What an editor gets besides the bar, as the grip move hands it over.
struct EditorInputs {
  MoRcBarDefinition& definition;
  AcGeMatrix3d placement;
  AcGeMatrix3d inverse;
  bool shared;
};

using Editor = std::function<Acad::ErrorStatus(MoRcBarReference& bar, const EditorInputs& inputs)>;

// The general editor's point list (every vertex, arc middles included) and corner list (the
// start of every segment and the last point), in definition space and drawing units.
struct GeneralLists {
  AcGePoint3dArray points;
  AcGePoint3dArray corners;
};

inline GeneralLists GeneralListsOf(MoRcBarDefinition& definition) {
  MoRcBarVertexArray vertices;
  definition.getShapeCopy(vertices, nullptr, nullptr, nullptr, nullptr, nullptr);
  ScaleVerticesByUnits(vertices, /*toDrawingUnits=*/true);
  GeneralLists lists;
  for (int i = 0; i < vertices.length(); ++i) {
    lists.points.append(vertices.at(i)->point);
    const bool arcMiddle = i > 0 && vertices.at(i - 1)->arcStart;
    if (!arcMiddle) lists.corners.append(vertices.at(i)->point);
  }
  return lists;
}

// The bar as the test reads it back: its insertion point and axes, and its definition's
// stored shape placed in the world.
struct WorldBar {
  AcGePoint3d insertion;
  AcGeVector3d xAxis;
  AcGeVector3d yAxis;
  AcGeVector3d zAxis;
  AcDbObjectId definition;
  std::vector<AcGePoint3d> shape;
};

class SpringGripDrawing : public grip_shapes::GripDrawing {
 protected:
  // A bar of the definition in model space at `insertion` with the world axes.
  static AcDbObjectId placeInDrawing(AcDbObjectId definition, const AcGePoint3d& insertion) {
    return appendToModelSpace(new MoRcBarReference(insertion, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                                   AcGeVector3d::kZAxis, AcDbObjectId(), definition, nullptr,
                                                   1.0));
  }

  // A plain definition of the shape filed under the next number, with the catalogue number.
  AcDbObjectId namedShape(int shapeNumber, const std::vector<grip_shapes::ShapePoint>& shape) {
    MoRcBarDefinition* definition = concrete_test::NewShapeDefinition(++number_, shape);
    definition->setShapeNumber(shapeNumber);
    return fileDefinition(definition);
  }

  // Runs the editor on the bar as the grip move does: the bar open for write, its working
  // definition open (closed again on every path), the placement, its inverse and the sharing.
  static Acad::ErrorStatus runEditor(AcDbObjectId barId, const Editor& editor) {
    OpenedObject<MoRcBarReference> bar(barId, AcDb::kForWrite);
    EXPECT_TRUE(bar) << "the bar does not open: " << bar.status();
    if (!bar) return bar.status();
    if (const Acad::ErrorStatus status = bar->openWorkingDefinition(); status != Acad::eOk) return status;
    WorkingDefinitionGuard guard(*bar);
    MoRcBarDefinition& definition = *bar->workingDefinition();
    const AcGeMatrix3d placement = bar->placementMatrix(0);
    const EditorInputs inputs{definition, placement, placement.inverse(),
                              bar->collectDefinitionUsers(definition).shared};
    return editor(*bar, inputs);
  }

  // The closed shapes' editors with the general editor's lists, the offset taken into
  // definition space and back.
  static Acad::ErrorStatus runClosedShapeEditor(AcDbObjectId barId, bool shape22, const std::vector<int>& hot,
                                                const AcGeVector3d& offset) {
    return runEditor(barId, [&](MoRcBarReference& bar, const EditorInputs& in) {
      GeneralLists lists = GeneralListsOf(in.definition);
      const AcGeVector3d localOffset = in.inverse * offset;
      const AcGeVector3d worldOffset = in.placement * localOffset;
      const AcDbIntArray indices = IndicesOf(hot);
      const int corners = lists.corners.length();
      return shape22 ? bar.moveGripsShape22(in.definition, corners, in.placement, lists.points, lists.corners,
                                            indices, localOffset, worldOffset, in.shared)
                     : bar.moveGripsShape17(in.definition, corners, in.placement, lists.points, lists.corners,
                                            indices, localOffset, worldOffset, in.shared);
    });
  }

  static AcDbIntArray IndicesOf(const std::vector<int>& hot) {
    AcDbIntArray indices;
    for (const int index : hot) indices.append(index);
    return indices;
  }

  static WorldBar readBack(AcDbObjectId barId) {
    WorldBar read;
    OpenedObject<MoRcBarReference> bar(barId, AcDb::kForRead);
    EXPECT_TRUE(bar);
    if (!bar) return read;
    bar->position(read.insertion, -1);
    bar->getAxes(read.xAxis, read.yAxis, read.zAxis, -1);
    read.definition = bar->definitionId();
    OpenedObject<MoRcBarDefinition> definition(read.definition, AcDb::kForRead);
    EXPECT_TRUE(definition);
    if (!definition) return read;
    const GeneralLists lists = GeneralListsOf(*definition);
    const AcGeMatrix3d placement = bar->placementMatrix(0);
    for (int i = 0; i < lists.points.length(); ++i) read.shape.push_back(placement * lists.points[i]);
    return read;
  }

  // The bar's grips in the current view.
  static std::vector<AcGePoint3d> gripsOf(AcDbObjectId barId) {
    OpenedObject<MoRcBarReference> bar(barId, AcDb::kForRead);
    EXPECT_TRUE(bar);
    std::vector<AcGePoint3d> points;
    if (!bar) return points;
    const AcGePoint3dArray list = grips(*bar);
    for (int i = 0; i < list.length(); ++i) points.push_back(list[i]);
    return points;
  }
};

inline void ExpectSamePoints(const std::vector<AcGePoint3d>& actual, const std::vector<AcGePoint3d>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_TRUE(grip_shapes::Close(actual[i], expected[i]))
        << "point " << i << ": " << actual[i].x << ", " << actual[i].y << ", " << actual[i].z << " expected "
        << expected[i].x << ", " << expected[i].y << ", " << expected[i].z;
  }
}

// The points moved by `by`.
inline std::vector<AcGePoint3d> Moved(std::vector<AcGePoint3d> points, const AcGeVector3d& by) {
  for (AcGePoint3d& point : points) point += by;
  return points;
}

}  // namespace spring_grips_test
