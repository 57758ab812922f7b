// Shared set-up of the stretch tests: bar definitions through corners in metres (posted as the
// reshaping tests post them, first segment along +X so that posting turns nothing), placed bars
// in one formwork cut at the origin with the world axes, what a bar shows in the drawing (its
// vertex points, arc middles included, placed; its insertion point) and the stretch called on
// the bar opened for write.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "src/concrete/bar/definition/splitting/BarShapeFixture.h"
#include "src/concrete/bar/placed/PlacedBarShapes.h"

namespace stretch_test {

using barshape_test::Corner;

// A straight leg along +X and one up +Y.
inline const std::vector<Corner> kL = {{0, 0}, {1, 0}, {1, 1.5}};
// A straight leg along +X and a half circle about (1, 0.5) through (1.5, 0.5) to (1, 1).
inline const std::vector<Corner> kLegAndArc = {{0, 0}, {1, 0, true}, {1.5, 0.5}, {1, 1}};

// A point or offset given in metres, in drawing units.
inline AcGePoint3d M(double x, double y, double z = 0.0) {
  const double f = concrete_test::UnitFactor();
  return AcGePoint3d(x * f, y * f, z * f);
}
inline AcGeVector3d MV(double x, double y, double z = 0.0) { return M(x, y, z) - AcGePoint3d::kOrigin; }

inline AcDbIntArray Indices(std::initializer_list<int> values) {
  AcDbIntArray indices;
  for (const int value : values) indices.append(value);
  return indices;
}

inline std::string Text(const AcGePoint3d& p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

// Points compared to a tenth of a millimetre in drawing units.
inline void ExpectPoints(const std::vector<AcGePoint3d>& actual, const std::vector<AcGePoint3d>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  const double tolerance = 1e-4 * concrete_test::UnitFactor();
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_LT(actual[i].distanceTo(expected[i]), tolerance)
        << "point " << i << ": " << Text(actual[i]) << " expected " << Text(expected[i]);
  }
}

class StretchTest : public barshape_test::BarShapeTest {
 protected:
  struct Scene {
    AcDbObjectId formwork;
    AcDbObjectId cut;
    AcDbObjectId definition;
    std::vector<AcDbObjectId> bars;
  };

  // A new drawing for the next case of a table: a shape filed twice in one drawing would be
  // an equal definition the second time.
  void freshDrawing() {
    TearDown();
    SetUp();
  }

  // The definition through the corners filed under `key`, and `bars` placed bars of it in one
  // formwork cut.
  Scene placeBars(const std::vector<Corner>& corners, const wchar_t* key, int bars) {
    Scene scene;
    scene.definition = post(corners, key);
    scene.formwork = addFormwork();
    scene.cut = addFormworkCut(scene.formwork);
    for (int i = 0; i < bars; ++i) scene.bars.push_back(addPlacedBar(scene.definition, scene.cut));
    return scene;
  }

  // The bar's vertex points, arc middles included, where the drawing shows them.
  static std::vector<AcGePoint3d> placedVertices(AcDbObjectId barId) {
    std::vector<AcGePoint3d> points;
    OpenedObject<MoRcBarReference> bar(barId, AcDb::kForRead);
    EXPECT_TRUE(bar);
    if (!bar) return points;
    MoRcBarVertexArray vertices;
    EXPECT_EQ(bar->getShapeVertices(nullptr, vertices), Acad::eOk);
    const AcGeMatrix3d placement = bar->placementMatrix(0);
    const double f = concrete_test::UnitFactor();
    for (int i = 0; i < vertices.length(); ++i) {
      const AcGePoint3d& p = vertices.at(i)->point;
      points.push_back(placement * AcGePoint3d(p.x * f, p.y * f, p.z * f));
    }
    return points;
  }

  static AcGePoint3d insertionOf(AcDbObjectId barId) {
    OpenedObject<MoRcBarReference> bar(barId, AcDb::kForRead);
    AcGePoint3d point(1e99, 1e99, 1e99);
    if (bar) bar->position(point, 0);
    return point;
  }

  static AcDbObjectId definitionOf(AcDbObjectId barId) {
    OpenedObject<MoRcBarReference> bar(barId, AcDb::kForRead);
    return bar ? bar->definitionId() : AcDbObjectId();
  }

  // The stretch as STRETCH ends it: on the bar opened for write.
  static Acad::ErrorStatus stretch(AcDbObjectId barId, const AcDbIntArray& indices, const AcGeVector3d& offset) {
    OpenedObject<MoRcBarReference> bar(barId, AcDb::kForWrite);
    EXPECT_TRUE(bar);
    if (!bar) return bar.status();
    return bar->moveStretchPointsAt(indices, offset);
  }

  static std::vector<AcGePoint3d> Corners(const std::vector<Corner>& corners) {
    std::vector<AcGePoint3d> points;
    for (const Corner& c : corners) points.push_back(M(c.x, c.y));
    return points;
  }
};

}  // namespace stretch_test
