// Shared set-up of the grip edit tests: plain bars of any shape placed in a formwork cut at a
// turned placement, the grip move run on a bar opened for write, and the world points of a
// bar (every vertex, arc middles included) compared with points given in the bar's own frame.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/placed/gripedit/MovedVertexIndices.h"
#include "src/concrete/bar/placed/grippoints/GripShapes.h"

namespace gripedit_test {

using grip_shapes::ShapePoint;

// The bars stand at (100, 200, 0) turned a quarter about Z: their X runs along world Y.
const AcGePoint3d kInsertion(100, 200, 0);
const AcGeVector3d kBarX = AcGeVector3d::kYAxis;
const AcGeVector3d kBarY = -AcGeVector3d::kXAxis;

// From the bar's own frame into the drawing.
inline AcGePoint3d World(const AcGePoint3d& local) {
  return kInsertion + kBarX * local.x + kBarY * local.y + AcGeVector3d::kZAxis * local.z;
}
inline AcGeVector3d World(const AcGeVector3d& local) {
  return kBarX * local.x + kBarY * local.y + AcGeVector3d::kZAxis * local.z;
}

inline AcDbIntArray Indices(std::initializer_list<int> values) {
  AcDbIntArray out;
  for (const int value : values) out.append(value);
  return out;
}

inline std::vector<int> MovedList() {
  std::vector<int> out;
  for (int i = 0; i < MovedVertexIndices().length(); ++i) out.push_back(MovedVertexIndices()[i]);
  return out;
}

class GripEditDrawing : public grip_shapes::GripDrawing {
 protected:
  // A bar of the definition in the formwork cut, at the turned placement.
  AcDbObjectId placeInCut(AcDbObjectId definition, AcDbObjectId cut) {
    const AcDbObjectId bar = addPlacedBar(definition, cut);
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForWrite);
    EXPECT_TRUE(opened);
    opened->setPosition(kInsertion);
    opened->setAxes(kBarX, kBarY, AcGeVector3d::kZAxis, 1);
    return bar;
  }
  // A formwork with one cut.
  AcDbObjectId newCut() { return addFormworkCut(addFormwork()); }

  // The grip move on the bar opened for write, as the host's commit calls it.
  static Acad::ErrorStatus drag(AcDbObjectId bar, const AcDbIntArray& indices, const AcGeVector3d& worldOffset) {
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForWrite);
    EXPECT_TRUE(opened);
    if (!opened) return Acad::eNullObjectPointer;
    return opened->moveGripPointsAt(indices, worldOffset);
  }

  static AcGePoint3dArray worldPoints(AcDbObjectId bar) {
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForRead);
    EXPECT_TRUE(opened);
    return opened ? stretchPoints(*opened) : AcGePoint3dArray();
  }

  static AcDbObjectId definitionOf(AcDbObjectId bar) {
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForRead);
    return opened ? opened->definitionId() : AcDbObjectId();
  }

  static std::wstring keyOf(AcDbObjectId definition) {
    OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForRead, /*openErased=*/true);
    if (!opened) return L"";
    wchar_t key[64] = {};
    opened->copyItemKey(key, 64);
    return key;
  }

  static bool isErased(AcDbObjectId id) {
    OpenedObject<AcDbObject> object(id, AcDb::kForRead, /*openErased=*/true);
    return object && object->isErased();
  }

  // The points given in the bar's frame, placed.
  static void expectWorldPoints(const AcGePoint3dArray& actual, const std::vector<AcGePoint3d>& local) {
    std::vector<AcGePoint3d> expected;
    for (const AcGePoint3d& point : local) expected.push_back(World(point));
    grip_shapes::ExpectPoints(actual, expected);
  }
};

}  // namespace gripedit_test
