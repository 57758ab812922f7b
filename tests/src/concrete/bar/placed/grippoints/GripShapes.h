// Shared set-up of the grip and stretch point tests: a drawing whose view direction a test
// sets, with "POINTSONCUT" unbound; plain, spatial, spring and ring definitions filed in it;
// bars placed outside the database; and the point-list comparison.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/AcDbResbuf.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpatial.h"
#include "ed/AcEdSystemVariables.h"
#include "ed/EdHost.h"
#include "src/concrete/bar/placed/PlacedBarShapes.h"
#include "src/concrete/bar/variants/VariantsFixture.h"
#include "support/ConcreteDrawing.h"
#include "win/WinHost.h"

namespace grip_shapes {

using concrete_test::ShapePoint;

// A spring whose shape hands out one construction point too many.
class SpringWithExtraPoint : public MoRcBarDefinitionSpring {
 public:
  using MoRcBarDefinitionSpring::MoRcBarDefinitionSpring;
  void getGeometryCopy(MoRcBarVertexArray& vertices, AcGeVector3d* firstDirection, AcGeVector3d* secondDirection,
                       double* firstValue, double* secondValue, int* shapeCode) override {
    MoRcBarDefinitionSpring::getGeometryCopy(vertices, firstDirection, secondDirection, firstValue, secondValue,
                                             shapeCode);
    if (vertices.length() > 0) vertices.append(new MoRcBarVertex(*vertices.at(vertices.length() - 1)));
  }
};

// A ring whose shape hands out a third construction point.
class RingWithExtraPoint : public MoRcBarDefinitionRing {
 public:
  using MoRcBarDefinitionRing::MoRcBarDefinitionRing;
  void getGeometryCopy(MoRcBarVertexArray& vertices, AcGeVector3d* firstDirection, AcGeVector3d* secondDirection,
                       double* firstValue, double* secondValue, int* shapeCode) override {
    MoRcBarDefinitionRing::getGeometryCopy(vertices, firstDirection, secondDirection, firstValue, secondValue,
                                           shapeCode);
    if (vertices.length() > 0) vertices.append(new MoRcBarVertex(*vertices.at(0)));
  }
};

// Six vertices whose segments run along +X, +Y, +Z, -X, -Y: seen along X, Y or Z a different
// segment (or plane of two segments) lies in the view.
inline const std::vector<ShapePoint> kSixVertices = {
    {AcGePoint3d(0, 0, 0)},     {AcGePoint3d(100, 0, 0)},   {AcGePoint3d(100, 100, 0)},
    {AcGePoint3d(100, 100, 100)}, {AcGePoint3d(0, 100, 100)}, {AcGePoint3d(0, 0, 100)}};
// The same and a last segment along +Z.
inline const std::vector<ShapePoint> kSevenVertices = {
    {AcGePoint3d(0, 0, 0)},       {AcGePoint3d(100, 0, 0)},   {AcGePoint3d(100, 100, 0)},
    {AcGePoint3d(100, 100, 100)}, {AcGePoint3d(0, 100, 100)}, {AcGePoint3d(0, 0, 100)},
    {AcGePoint3d(0, 0, 200)}};
// A straight segment along +X, a half circle through (150, 50) to (100, 100) and a straight
// segment back along -X.
inline const std::vector<ShapePoint> kFiveWithArc = {{AcGePoint3d(0, 0, 0)},
                                                     {AcGePoint3d(100, 0, 0), true},
                                                     {AcGePoint3d(150, 50, 0)},
                                                     {AcGePoint3d(100, 100, 0)},
                                                     {AcGePoint3d(0, 100, 0)}};

// The shape the tests give each tabled spatial number.
inline const std::vector<ShapePoint>& SpatialShapeFor(int shapeNumber) {
  if (shapeNumber == 45) return kFiveWithArc;
  if (shapeNumber == 51 || shapeNumber == 54) return kSevenVertices;
  return kSixVertices;
}

inline bool Close(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < 1e-6; }

inline void ExpectPoints(const AcGePoint3dArray& actual, const std::vector<AcGePoint3d>& expected) {
  ASSERT_EQ(actual.length(), static_cast<int>(expected.size()));
  for (int i = 0; i < actual.length(); ++i) {
    EXPECT_TRUE(Close(actual[i], expected[i])) << "point " << i << ": " << actual[i].x << ", " << actual[i].y << ", "
                                               << actual[i].z << " expected " << expected[i].x << ", "
                                               << expected[i].y << ", " << expected[i].z;
  }
}

class GripDrawing : public concrete_test::ConcreteDrawing {
 protected:
  void SetUp() override {
    ConcreteDrawing::SetUp();
    acedPutSym(L"POINTSONCUT", nullptr);
    look(AcGeVector3d::kZAxis);
  }
  void TearDown() override {
    acedPutSym(L"POINTSONCUT", nullptr);
    look(AcGeVector3d::kZAxis);
    ConcreteDrawing::TearDown();
  }

  static void look(const AcGeVector3d& direction) {
    cadhost::ed::ViewState view = cadhost::ed::currentView();
    view.direction = direction;
    cadhost::ed::setCurrentView(view);
  }

  AcDbObjectId plain(const std::vector<ShapePoint>& shape) {
    return fileDefinition(concrete_test::NewShapeDefinition(++number_, shape));
  }

  AcDbObjectId spatial(int shapeNumber, const std::vector<ShapePoint>& shape) {
    const std::unique_ptr<MoRcBarDefinition> source(concrete_test::NewShapeDefinition(++number_, shape));
    const std::wstring key = std::to_wstring(number_);
    auto* definition = new MoRcBarDefinitionSpatial(*source, key.c_str());
    definition->setShapeNumber(shapeNumber);
    definition->refreshGeometry(/*checkLength=*/Adesk::kFalse, /*keepEnds=*/Adesk::kFalse);
    return fileDefinition(definition);
  }

  // A spring of diameter 200 whose construction points are (100, 0, 0), the origin and
  // (0, 0, 125).
  template <class Spring = MoRcBarDefinitionSpring>
  AcDbObjectId spring() {
    const variants_test::PartLists lists({{50.0, 25.0}, {100.0, 100.0}});
    const std::wstring key = std::to_wstring(++number_);
    auto* definition = new Spring(&lists.pitches, &lists.heights, AcGeMatrix3d::kIdentity, 200.0, 0, AcGeVector3d(),
                                  AcGeVector3d(), 0.0, nullptr, nullptr, 0.0, 0.0, 10.0, L"10 505,S220", 0.0, 0.0,
                                  0.0, key.c_str(), 0, AcDbObjectId(), -1, Adesk::kTrue, -1, 0, L"S;1", 4.0, 7.0);
    definition->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
    return fileDefinition(definition);
  }

  // A full ring of diameter 300 about the origin: construction points (-150, 0, 0), (150, 0, 0).
  template <class Ring = MoRcBarDefinitionRing>
  AcDbObjectId ring() {
    variants_test::RingRecipe recipe;
    recipe.ringDiameter = 300.0;
    const std::wstring key = std::to_wstring(++number_);
    auto* definition = new Ring(recipe.ringDiameter, AcGeMatrix3d::kIdentity, 0.0, recipe.sweep, 1, 0,
                                &recipe.firstEnd, &recipe.secondEnd, 2.5, 1.5, AcGeVector3d(), AcGeVector3d(), 0.0,
                                0.0, 10.0, L"10 505,S220", 0.0, 0.0, 0.0, key.c_str(), 0, AcDbObjectId(), -1,
                                Adesk::kTrue, -1, 0, L"R;1", 4.0, 7.0);
    definition->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
    return fileDefinition(definition);
  }

  // A bar of the definition outside the database, world axes.
  static std::unique_ptr<MoRcBarReference> place(AcDbObjectId definition, const AcGePoint3d& insertion = {},
                                                 const AcGeDoubleArray* values = nullptr, double scale = 1.0) {
    return std::make_unique<MoRcBarReference>(insertion, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                              AcGeVector3d::kZAxis, AcDbObjectId(), definition, values, scale);
  }

  static AcGePoint3dArray grips(const MoRcBarReference& bar, Acad::ErrorStatus* status = nullptr) {
    AcGePoint3dArray points;
    AcDbIntArray modes;
    AcDbIntArray ids;
    const Acad::ErrorStatus result = bar.getGripPoints(points, modes, ids);
    if (status != nullptr) *status = result;
    return points;
  }

  static AcGePoint3dArray stretchPoints(const MoRcBarReference& bar, Acad::ErrorStatus* status = nullptr) {
    AcGePoint3dArray points;
    const Acad::ErrorStatus result = bar.getStretchPoints(points);
    if (status != nullptr) *status = result;
    return points;
  }

  int number_ = 0;
};

}  // namespace grip_shapes
