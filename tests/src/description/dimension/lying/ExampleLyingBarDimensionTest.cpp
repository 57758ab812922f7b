// The example drawing's dimension over lying bars, built with the example tool's own steps: it
// takes the lying-bar path and draws the length between the two straight bars, its line across
// them.
#include <cmath>
#include <string>
#include <vector>

#include "ExampleDrawing.h"
#include "ap/ApHost.h"
#include "src/description/dimension/lying/LyingTestSupport.h"

namespace example_lying_test {
namespace {

using cadhost::gi::PrimitiveKind;
using cadhost::gi::RecordedPrimitive;

// Drawing units of millimetres printed in metres with three decimals, as the example drawing's
// tests read it.
class ExampleLyingBarDimensionTest : public dimension_test::DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    settings_.setUnits(1000.0, 1.0, 1.0, 3);
  }
};

TEST_F(ExampleLyingBarDimensionTest, TheLengthAcrossTheTwoStraightBarsOfTheView) {
  example_drawing::ExampleFormwork formwork;
  example_drawing::ExampleBars bars;
  example_drawing::ExampleCutView view;
  ASSERT_EQ(example_drawing::BuildExampleFormwork(db_.get(), formwork), Acad::eOk);
  ASSERT_EQ(example_drawing::PlaceExampleBars(db_.get(), formwork, bars), Acad::eOk);
  ASSERT_EQ(example_drawing::AddExampleCutView(db_.get(), formwork, bars, view), Acad::eOk);
  example_drawing::ExampleLyingBarDimension made;
  ASSERT_EQ(example_drawing::AddExampleLyingBarDimension(db_.get(), view, made), Acad::eOk);

  const cadhost::ap::ScopedDocument document(db_.get());
  cadhost::gi::RecordingDraw recording;
  {
    OpenedObject<AcDbEntity> entity(made.dimension, AcDb::kForRead);
    ASSERT_TRUE(entity);
    recording.beginEntity(entity.get());
    entity->worldDraw(recording.worldDraw());
    MoShBarRowDimension* dimension = MoShBarRowDimension::cast(entity.get());
    ASSERT_NE(dimension, nullptr);
    EXPECT_EQ(CachesOf(*dimension).firstCutViewKind, 2);
  }
  std::vector<std::wstring> texts;
  std::vector<const RecordedPrimitive*> lines;
  for (const RecordedPrimitive& primitive : recording.primitives()) {
    if (primitive.kind == PrimitiveKind::kStyledText) texts.push_back(primitive.text);
    if (primitive.kind == PrimitiveKind::kPolyline && primitive.points.size() == 2) lines.push_back(&primitive);
  }
  // One text: 20 drawing units printed in metres, reading up the line.
  EXPECT_EQ(texts, std::vector<std::wstring>{L"0.02"});
  // The dimension line crosses both bars (at y 55 and 35 in the view, x 670 to 830).
  bool across = false;
  for (const RecordedPrimitive* line : lines) {
    const AcGePoint3d& a = line->points[0];
    const AcGePoint3d& b = line->points[1];
    across = across || (std::abs(a.x - b.x) < 1e-6 && std::abs(std::abs(a.y - b.y) - 20.0) < 1e-6 && a.x > 670.0 &&
                        a.x < 830.0);
  }
  EXPECT_TRUE(across);
  // Both cuts list it.
  for (const int bar : example_drawing::kLyingBarDimensionCuts) {
    OpenedObject<MoRcBarCut> cut(view.barCuts[bar], AcDb::kForRead);
    ASSERT_TRUE(cut);
    ASSERT_NE(cut->dimensionIds(), nullptr);
    EXPECT_TRUE(cut->dimensionIds()->contains(made.dimension));
  }
}

}  // namespace
}  // namespace example_lying_test
