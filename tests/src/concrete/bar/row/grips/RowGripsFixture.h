// RowGripsFixture: rows of plain, variable and ring definitions outside the drawing, seen
// through a view direction the test sets, with "POINTSONCUT" unbound; the grip and stretch
// lists of a row and the moves on it.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "concrete/bar/row/MoRcBarRowReference.h"
#include "src/concrete/bar/placed/grippoints/GripShapes.h"
#include "src/concrete/bar/row/model/RowModelFixture.h"

namespace rowgrips_test {

using Row = MoRcBarRowReference;
using rowmodel_test::NewRow;
using rowmodel_test::PathOf;
using rowmodel_test::SubRowsOf;

// Looked at along world Y the default row (bars in planes normal to world Z) is seen edge-on,
// along world Z along its bars, along (1, 1, 1) obliquely.
const AcGeVector3d kEdgeOnView = AcGeVector3d::kYAxis;
const AcGeVector3d kAlongBarsView = AcGeVector3d::kZAxis;
const AcGeVector3d kObliqueView(1, 1, 1);

// A straight path of 1000 along X.
const std::vector<AcGePoint3d> kStraightPath = {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)};

inline AcDbIntArray Indices(std::initializer_list<int> values) {
  AcDbIntArray out;
  for (const int value : values) out.append(value);
  return out;
}

class RowGrips : public grip_shapes::GripDrawing {
 protected:
  // Definition and drawing units alike, so that shapes and paths read in one unit.
  void SetUp() override {
    GripDrawing::SetUp();
    record_.unitFactor = 1.0;
    units_ = std::make_unique<UnitsAndInputs>(&record_);
  }
  void TearDown() override {
    units_.reset();
    GripDrawing::TearDown();
  }

  enum class Definition { kPlain, kVariable, kRing };

  // A definition of the kind: a straight bar of 1000 along X; that bar made variable; a ring.
  AcDbObjectId definitionOf(Definition kind) {
    switch (kind) {
      case Definition::kPlain:
        return addDefinition(++number_);
      case Definition::kVariable: {
        const AcDbObjectId id = addDefinition(++number_);
        withDefinition(id, [](MoRcBarDefinition& definition) {
          AcDbObjectId copy;
          EXPECT_EQ(definition.makeVariable(4, 2, nullptr, &copy, Adesk::kTrue), Acad::eOk);
        });
        return id;
      }
      case Definition::kRing:
        return ring();
    }
    return AcDbObjectId();
  }

  static AcGePoint3dArray rowGrips(const Row& row, Acad::ErrorStatus* status = nullptr) {
    AcGePoint3dArray points;
    AcDbIntArray modes;
    AcDbIntArray ids;
    const Acad::ErrorStatus result = row.getGripPoints(points, modes, ids);
    if (status != nullptr) *status = result;
    return points;
  }

  static AcGePoint3dArray rowStretchPoints(const Row& row, Acad::ErrorStatus* status = nullptr) {
    AcGePoint3dArray points;
    const Acad::ErrorStatus result = row.getStretchPoints(points);
    if (status != nullptr) *status = result;
    return points;
  }

  static AcGePoint3d insertionOf(const Row& row) {
    AcGePoint3d point;
    row.position(point, -1);
    return point;
  }

  static void expectPath(const Row& row, const std::vector<AcGePoint3d>& expected) {
    const std::vector<AcGePoint3d> path = PathOf(row);
    ASSERT_EQ(path.size(), expected.size());
    for (size_t i = 0; i < path.size(); ++i) {
      EXPECT_TRUE(path[i].isEqualTo(expected[i])) << "vertex " << i << ": " << path[i].x << ", " << path[i].y << ", "
                                                 << path[i].z;
    }
  }

 private:
  UnitSettings record_;
  std::unique_ptr<UnitsAndInputs> units_;
};

}  // namespace rowgrips_test
