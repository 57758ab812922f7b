// Shared set-up of the bar drawing tests: a working drawing with the bar classes, the
// settings stand-in at unit factor 1 (so a placement's scale is the scale given), ISOLINES 5,
// the host's recording context, and helpers that pick primitives out of its record.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/draw/DrawTarget.h"
#include "display/RecordingDraw.h"
#include "src/concrete/bar/definition/core/BarDefinitionFixture.h"
#include "src/common/units/SettingsStandIn.h"
#include "win/WinHost.h"

namespace bardrawing_test {

using cadhost::gi::PrimitiveKind;
using cadhost::gi::RecordedPrimitive;

class BarDrawingTest : public bardef_test::BarDefinitionTest {
 protected:
  void SetUp() override {
    BarDefinitionTest::SetUp();
    cadhost::win::resetScriptsAndRecords();
    ASSERT_TRUE(settings_.loaded());
    settings_.reset();
    settings_.setUnits(/*unitFactor=*/1.0, /*drawingScale=*/1.0, /*unitScale=*/1.0, /*decimalPlaces=*/0);
    ASSERT_EQ(db_->setIsolines(5), Acad::eOk);
  }
  void TearDown() override {
    settings_.reset();
    cadhost::win::resetScriptsAndRecords();
    BarDefinitionTest::TearDown();
  }

  // The primitives of one kind, in drawing order.
  std::vector<RecordedPrimitive> recorded(PrimitiveKind kind) const {
    std::vector<RecordedPrimitive> found;
    for (const RecordedPrimitive& primitive : recording_.primitives()) {
      if (primitive.kind == kind) found.push_back(primitive);
    }
    return found;
  }
  // Two-point polylines: the surface lines of the line drawing.
  std::vector<RecordedPrimitive> surfaceLines() const {
    std::vector<RecordedPrimitive> lines;
    for (const RecordedPrimitive& primitive : recorded(PrimitiveKind::kPolyline)) {
      if (primitive.points.size() == 2) lines.push_back(primitive);
    }
    return lines;
  }
  // Nine-point polylines: the bend sections.
  std::vector<RecordedPrimitive> bendSections() const {
    std::vector<RecordedPrimitive> sections;
    for (const RecordedPrimitive& primitive : recorded(PrimitiveKind::kPolyline)) {
      if (primitive.points.size() == 9) sections.push_back(primitive);
    }
    return sections;
  }

  // Draws the definition through the world or the viewport context at the origin on the
  // world axes with scale 1; the marker counter starts at 1 as a placed bar starts it.
  Acad::ErrorStatus drawInWorld(MoRcBarDefinition& definition, int variant = -1) {
    return definition.worldDrawAt(recording_.worldDraw(), AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                  AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, &markerCounter_, variant, 1.0);
  }
  Acad::ErrorStatus drawInViewport(MoRcBarDefinition& definition, int variant = -1) {
    return definition.viewportDrawAt(recording_.viewportDraw(), AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                     AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, &markerCounter_, variant, 1.0);
  }

  units_testing::SettingsStandIn settings_;
  cadhost::gi::RecordingDraw recording_;
  int markerCounter_ = 1;
};

// Shapes in the XY plane with plain vertices; the definitions are refreshed by the drawing.
inline std::unique_ptr<bardef_test::OpenBarDefinition> StraightBar() {
  bardef_test::BarRecipe recipe;
  recipe.vertices = bardef_test::Vertices({{0, 0, 0}, {100, 0, 0}});
  recipe.shapeCode = -2;
  auto definition = recipe.make();
  definition->validate(nullptr, nullptr);
  return definition;
}

inline std::unique_ptr<bardef_test::OpenBarDefinition> LShapedBar() {
  bardef_test::BarRecipe recipe;
  recipe.vertices = bardef_test::Vertices({{0, 0, 0}, {100, 0, 0}, {100, 50, 0}});
  auto definition = recipe.make();
  definition->validate(nullptr, nullptr);
  return definition;
}

inline std::unique_ptr<bardef_test::OpenBarDefinition> ClosedStirrup() {
  bardef_test::BarRecipe recipe;
  recipe.vertices = bardef_test::Vertices({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {0, 0, 0}});
  auto definition = recipe.make();
  definition->validate(nullptr, nullptr);
  return definition;
}

// Half a circle from (0,0) through (50,50) to (100,0): one arc segment.
inline std::unique_ptr<bardef_test::OpenBarDefinition> ArcBar() {
  bardef_test::BarRecipe recipe;
  recipe.vertices = bardef_test::Vertices({{0, 0, 0}, {50, 50, 0}, {100, 0, 0}});
  recipe.vertices.at(0)->arcStart = Adesk::kTrue;
  auto definition = recipe.make();
  definition->validate(nullptr, nullptr);
  return definition;
}

}  // namespace bardrawing_test
