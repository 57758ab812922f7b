// The plain bar-definition code tells the specialised definitions apart by class: the shape
// analysis leaves rings, springs and spatial bars alone, a spatial shape never lies in a
// plane and measures a straight segment between two codirectional neighbours one diameter
// longer, a spring outside a drawing draws nothing, and a reshaped binder stays a binder.
#include "concrete/bar/definition/ShapeAnalysis.h"
#include "concrete/bar/detail/OpenedObject.h"
#include "display/RecordingDraw.h"
#include "ge/AcGePlane.h"
#include "src/concrete/bar/variants/VariantsFixture.h"

namespace variants_test {
namespace {

// A U of three straight segments in the XY plane, measured on the bar's axis.
std::unique_ptr<bardef_test::OpenBarDefinition> UShape() {
  bardef_test::BarRecipe recipe;
  recipe.vertices = bardef_test::Vertices({{0, -100, 0}, {0, 0, 0}, {100, 0, 0}, {100, -100, 0}});
  recipe.shapeFlag = Adesk::kFalse;
  return recipe.make();
}

struct KindCase {
  const char* name;
  std::function<std::unique_ptr<MoRcBarDefinition>(const MoRcBarDefinition&)> make;
  int analysis;             // 2: left alone
  bool planar;              // isShapePlaneParallel to XY
  double middleSegment;     // length of the middle segment of the U
};

TEST_F(VariantsTest, PlainCodeTellsTheKindsApart) {
  const KindCase cases[] = {
      {"binder", [](const MoRcBarDefinition& plain) { return std::make_unique<MoRcBarDefinitionBinder>(plain, L"4"); },
       0, true, 100.0},
      {"spatial",
       [](const MoRcBarDefinition& plain) { return std::make_unique<MoRcBarDefinitionSpatial>(plain, L"4"); }, 2,
       false, 110.0},
      {"ring",
       [](const MoRcBarDefinition&) -> std::unique_ptr<MoRcBarDefinition> {
         auto ring = RingRecipe().make();
         ring->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
         return ring;
       },
       2, true, -1.0},
      {"spring",
       [](const MoRcBarDefinition&) -> std::unique_ptr<MoRcBarDefinition> {
         auto spring = MakeSpring({{50.0, 100.0}});
         spring->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
         return spring;
       },
       2, true, -1.0},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto plain = UShape();
    const std::unique_ptr<MoRcBarDefinition> definition = c.make(*plain);
    AcArray<ShapeAnalysisItem*> items;
    const int analysis = definition->analyseShape(AcGeVector3d::kXAxis, Adesk::kFalse, Adesk::kFalse, items);
    for (ShapeAnalysisItem* item : items) delete item;
    if (c.analysis == 2) {
      EXPECT_EQ(analysis, 2);
    } else {
      EXPECT_NE(analysis, 2);
    }
    EXPECT_EQ(definition->isShapePlaneParallel(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis)) != 0,
              c.planar);
    if (c.middleSegment > 0.0) {
      EXPECT_DOUBLE_EQ(definition->segmentLength(1, /*stored=*/Adesk::kFalse, -1), c.middleSegment);
    }
  }
}

TEST_F(VariantsTest, SpringOutsideADrawingDrawsNothing) {
  cadhost::gi::RecordingDraw recording;
  int markers = 1;
  auto spring = MakeSpring({{50.0, 100.0}});
  spring->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
  EXPECT_EQ(spring->worldDrawAt(recording.worldDraw(), AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, &markers, -1, 1.0),
            Acad::eOk);
  EXPECT_TRUE(recording.primitives().empty());

  // A ring is drawn as any bar.
  auto ring = RingRecipe().make();
  ring->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
  EXPECT_EQ(ring->worldDrawAt(recording.worldDraw(), AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                              AcGeVector3d::kZAxis, &markers, -1, 1.0),
            Acad::eOk);
  EXPECT_FALSE(recording.primitives().empty());
}

TEST_F(VariantsTest, ABinderReshapedAsANewDefinitionStaysABinder) {
  addDefinition(3);  // the new definition takes the number after the highest one in use
  const auto plain = UShape();
  MoRcBarDefinitionBinder binder(*plain, L"4");
  const MoRcBarVertexArray wider = bardef_test::Vertices({{0, -100, 0}, {0, 0, 0}, {150, 0, 0}, {150, -100, 0}});
  AcDbObjectId made;
  ASSERT_EQ(binder.reshapeAsNewDefinition(wider, Adesk::kFalse, Adesk::kFalse, &made, nullptr),
            status::kNewDefinitionMade);
  bar_detail::OpenedObject<MoRcBarDefinition> copy(made, AcDb::kForRead);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->isA(), MoRcBarDefinitionBinder::desc());
  EXPECT_STREQ(copy->itemKey(), L"4");
}

}  // namespace
}  // namespace variants_test
