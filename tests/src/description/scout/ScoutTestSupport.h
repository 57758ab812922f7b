// The scout tests' drawing: the description tests' drawing (concrete applications, the
// description application, units 1) with one formwork, formwork cut and cut view, and helpers
// that place a bar cut or a bar row cut of a definition exactly where a test wants it in the
// view (the cut's bar and view placements set directly), or a definition of any shape.
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/BarEnd.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpatial.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/scout/BarCutScout.h"
#include "ge/AcGePlane.h"
#include "src/description/entities/DescriptionTestSupport.h"
#include "support/BarCutTestAccess.h"

namespace scout_test {

// A vertex of a test shape: its point (the shape point the scout reads) and whether it starts
// an arc through the next two.
struct ShapeVertex {
  AcGePoint3d point;
  bool arcStart = false;
};

// A bar definition whose shape is exactly the vertices given (no bends rounded).
class ShapedDefinition : public concrete_test::TestBarDefinition {
 public:
  using concrete_test::TestBarDefinition::TestBarDefinition;
  void getShapeCopy(MoRcBarVertexArray& verticesOut, AcGeVector3d*, AcGeVector3d*, double*, double*,
                    int*) override {
    for (const ShapeVertex& vertex : shape) {
      auto* copy = new MoRcBarVertex(vertex.point, AcGeVector3d(), 0.0, vertex.arcStart ? Adesk::kTrue : Adesk::kFalse,
                                     Adesk::kFalse, 0.0, 0.0);
      copy->secondPoint = vertex.point;
      verticesOut.append(copy);
    }
  }
  std::vector<ShapeVertex> shape;
};

class ScoutDrawing : public description_test::DescriptionTest {
 protected:
  void SetUp() override {
    DescriptionTest::SetUp();
    straight_ = addShape(1, {{AcGePoint3d(0.0, 0.0, 0.0)}, {AcGePoint3d(1000.0, 0.0, 0.0)}});
    formwork_ = addFormwork();
    formworkCut_ = addFormworkCut(formwork_);
    view_ = addCutView(formwork_);
  }

  // A definition of the shape, filed under `number`; spatial when asked, variable when asked.
  AcDbObjectId addShape(int number, const std::vector<ShapeVertex>& shape, bool spatial = false,
                        bool variable = false) {
    MoRcBarVertexArray vertices;
    for (const ShapeVertex& vertex : shape) {
      vertices.append(new MoRcBarVertex(vertex.point, AcGeVector3d(), 0.0, Adesk::kFalse, Adesk::kFalse, 0.0, 0.0));
    }
    const BarEnd plainEnd;
    const std::wstring key = std::to_wstring(number);
    MoRcBarDefinition* definition = nullptr;
    if (spatial) {
      definition = new MoRcBarDefinitionSpatial(
          &vertices, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, AcGeVector3d(), AcGeVector3d(), &plainEnd, &plainEnd,
          0.0, 0.0, 10.0, L"10 505,S220", 0.001, 5.0, 5.0, key.c_str(), 0, AcDbObjectId(), -1, Adesk::kTrue, -1, 0,
          L"L;1", 4.0, 7.0);
    } else {
      auto* shaped = new ShapedDefinition(&vertices, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, AcGeVector3d(),
                                          AcGeVector3d(), &plainEnd, &plainEnd, 0.0, 0.0, 10.0, L"10 505,S220", 0.001,
                                          5.0, 5.0, key.c_str(), 0, AcDbObjectId(), -1, Adesk::kTrue, -1, 0, L"L;1",
                                          4.0, 7.0);
      shaped->shape = shape;
      definition = shaped;
    }
    if (variable) definition->setVariable();
    return fileDefinition(definition);
  }

  // A bar cut of a new placed bar of the definition, in the view, its bar placed by `bar` and
  // the view's placement the identity.
  AcDbObjectId addCut(AcDbObjectId definition, const AcGeMatrix3d& bar) {
    const AcDbObjectId cut = addBarCut(view_, addPlacedBar(definition, formworkCut_));
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForWrite);
    EXPECT_TRUE(opened);
    if (opened) {
      BarCutTestAccess::barMatrix(*opened) = bar;
      BarCutTestAccess::viewMatrix(*opened) = AcGeMatrix3d::kIdentity;
    }
    return cut;
  }

  // A row cut of a new bar row of the definition whose position i has `systems[i]` (none: the
  // position is absent) and the cut plane; the view's placement the identity. The row's bars
  // lie along X, bar i through (0, 100 i).
  AcDbObjectId addRow(AcDbObjectId definition, const std::vector<std::optional<AcGeMatrix3d>>& systems,
                      const AcGePlane& cutPlane = AcGePlane()) {
    const AcDbObjectId row = addBarRow(definition, formworkCut_, static_cast<int>(systems.size()));
    AcArray<AcGeMatrix3d*> positions;
    for (const auto& system : systems) positions.append(system ? const_cast<AcGeMatrix3d*>(&*system) : nullptr);
    auto* cut = new MoRcBarRowCut(definition, row, formworkCut_, positions, cutPlane, AcGePlane(), AcGeVector3d(),
                                  AcDbObjectId::kNull);
    cut->setCutViewId(view_);
    BarCutTestAccess::viewMatrix(*cut) = AcGeMatrix3d::kIdentity;
    return appendToModelSpace(cut);
  }

  // Positions along Y, 100 apart: position i at (0, 100 i); `absent` positions have none.
  static std::vector<std::optional<AcGeMatrix3d>> RowSystems(int count, std::vector<int> absent = {}) {
    std::vector<std::optional<AcGeMatrix3d>> systems;
    for (int i = 0; i < count; ++i) {
      bool isAbsent = false;
      for (const int a : absent) isAbsent = isAbsent || a == i;
      if (isAbsent) {
        systems.emplace_back(std::nullopt);
      } else {
        systems.emplace_back(AcGeMatrix3d::translation(AcGeVector3d(0.0, 100.0 * i, 0.0)));
      }
    }
    return systems;
  }

  // The scout of a cut, loaded by its id.
  static Acad::ErrorStatus Load(CBarCutScout& scout, AcDbObjectId cut) { return scout.load(cut); }

  AcDbObjectId straight_;  // (0, 0, 0) to (1000, 0, 0)
  AcDbObjectId formwork_;
  AcDbObjectId formworkCut_;
  AcDbObjectId view_;
};

inline void ExpectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tolerance = 1e-6) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace scout_test
