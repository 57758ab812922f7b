// Questions about the shape of a row's bars: the corner points of a bar at any station, and
// whether the bars have the shape of another definition.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "concrete/bar/BarVariant.h"
#include "src/concrete/bar/row/straight/RowStraightFixture.h"

namespace rowredefine_test {
namespace shape_queries_test {

using rowstraight_test::Row;

// Each test files bar definitions, lays a row of them on one straight path along X and checks the
// row's answer against literal values. The fixture makes two kinds of definition: a plain one from
// given points, and a variable one whose bars each pick a variant by index through setPositions,
// which the tests call before they query the row. Both queries are also tried without a usable
// definition, and there they differ: the corner query fails with a warning box, while the shape
// comparison answers true.
const std::vector<AcGePoint3d> kPath = {AcGePoint3d(0, 0, 0), AcGePoint3d(2000, 0, 0)};

class RowShapeQueries : public rowstraight_test::RowStraight {
 protected:
  // A definition through the points under `number`; an arc starts at the vertex `arcStart`
  // (-1: none).
  AcDbObjectId addShape(int number, const std::vector<AcGePoint3d>& points, int arcStart = -1,
                        double diameter = 10.0) {
    const std::unique_ptr<MoRcBarDefinition> shape = concrete_test::NewBarDefinition(points, diameter);
    // The flag sits on the vertex where the arc begins; the next vertex is then a point on the arc
    // and the one after it the arc's end. With arcStart 1 and four points, the arc runs from point
    // 1 through point 2 to point 3.
    if (arcStart >= 0) shape->vertices()->at(arcStart)->arcStart = Adesk::kTrue;
    const std::wstring key = std::to_wstring(number);
    return fileDefinition(new MoRcBarDefinition(*shape, key.c_str()));
  }
  // Definition `number` made variable with three variants: variant i lengthens the bar by
  // i * 100.
  AcDbObjectId addVariableDefinition(int number) {
    const AcDbObjectId definition = addDefinition(number);
    withDefinition(definition, [](MoRcBarDefinition& opened) {
      BarVariantList variants;
      for (int i = 0; i < 3; ++i) {
        auto variant = std::make_unique<BarVariant>(opened.vertices());
        // Only the last vector is replaced, so the variants end in (0, 0, 0), (100, 0, 0) and
        // (200, 0, 0). Valid variant indices are therefore 0 to 2.
        variant->vectors.last() = AcGeVector3d(i * 100.0, 0.0, 0.0);
        variants.push_back(std::move(variant));
      }
      opened.setVariants(&variants);
      opened.setVariable();
    });
    return definition;
  }
};

TEST_F(RowShapeQueries, BarPointsAtADistanceAreTheCornersOfTheBarPlacedThere) {
  struct Case {
    const char* name;
    std::vector<AcGePoint3d> shape;
    int arcStart;
    std::vector<AcGePoint3d> expected;  // the bar's origin at (300, 0), its axes the world's
  };
  // Each expected point is a shape point moved by 300 along X, less the middle point of an arc: in
  // the last case (600, 200) is left out and (800, 0) becomes (1100, 0).
  const Case cases[] = {
      {"one arc: its start and end, not its middle",
       {AcGePoint3d(0, 0, 0), AcGePoint3d(500, 200, 0), AcGePoint3d(1000, 0, 0)},
       0,
       {AcGePoint3d(300, 0, 0), AcGePoint3d(1300, 0, 0)}},
      {"a bend: every corner",
       {AcGePoint3d(0, 0, 0), AcGePoint3d(500, 200, 0), AcGePoint3d(1000, 0, 0)},
       -1,
       {AcGePoint3d(300, 0, 0), AcGePoint3d(800, 200, 0), AcGePoint3d(1300, 0, 0)}},
      {"an arc after a straight leg",
       {AcGePoint3d(0, 0, 0), AcGePoint3d(400, 0, 0), AcGePoint3d(600, 200, 0), AcGePoint3d(800, 0, 0)},
       1,
       {AcGePoint3d(300, 0, 0), AcGePoint3d(700, 0, 0), AcGePoint3d(1100, 0, 0)}},
  };
  int number = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The number goes up with each case so that every shape is filed under a key of its own.
    auto row = newRow(addShape(number++, c.shape, c.arcStart), kPath, {1.0, 1000.0});
    row->setPlacement(Row::kUnturned, AcGePoint3d::kOrigin);
    const double station = 300.0;
    AcGePoint3dArray points;
    ASSERT_EQ(row->barPointsAtDistance(&station, points, /*secondPoint=*/false), Acad::eOk);
    // The lengths must agree before the loop, which indexes the expected points by the result's
    // length.
    ASSERT_EQ(points.length(), static_cast<int>(c.expected.size()));
    for (int i = 0; i < points.length(); ++i) {
      EXPECT_TRUE(points[i].isEqualTo(c.expected[i])) << i << ": " << points[i].x << " " << points[i].y;
    }
  }
}

TEST_F(RowShapeQueries, BarPointsOfAVariableDefinitionAreNone) {
  auto row = newRow(addVariableDefinition(1), kPath, {1.0, 1000.0});
  // One gap means two bars, so the list holds two variant indices.
  setPositions(*row, {0, 1});
  const double station = 300.0;
  AcGePoint3dArray points;
  // The status is eOk although no point comes back, so a caller has to check the array as well as
  // the status.
  EXPECT_EQ(row->barPointsAtDistance(&station, points, false), Acad::eOk);
  EXPECT_TRUE(points.isEmpty());
}

TEST_F(RowShapeQueries, BarPointsWithoutADefinitionShowTheWarningBox) {
  auto row = newRow(AcDbObjectId::kNull, kPath, {1.0, 1000.0});
  const double station = 300.0;
  AcGePoint3dArray points;
  EXPECT_NE(row->barPointsAtDistance(&station, points, false), Acad::eOk);
  EXPECT_TRUE(points.isEmpty());
  const auto& boxes = cadhost::win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, L"MoRcBarRowReference");
}

TEST_F(RowShapeQueries, SameShapeComparesEveryBarOfAVariableDefinition) {
  const AcDbObjectId straight = addDefinition(1);
  const AcDbObjectId shorter = addShape(2, {AcGePoint3d(0, 0, 0), AcGePoint3d(300, 0, 0)});
  const AcDbObjectId thicker = addDefinition(3, 16.0);
  const AcDbObjectId bent = addShape(4, {AcGePoint3d(0, 0, 0), AcGePoint3d(500, 0, 0), AcGePoint3d(500, 300, 0)});
  const AcDbObjectId variable = addVariableDefinition(5);
  struct Case {
    const char* name;
    AcDbObjectId rowDefinition;
    // One variant index per bar; empty for a plain definition.
    std::vector<Adesk::Int32> variants;
    AcDbObjectId other;
    bool same;
  };
  // Length does not count, but diameter and the number of legs do. The fixture's variable
  // definition has variants 0 to 2, so index 7 finds none and that one bar makes the whole answer
  // false.
  const Case cases[] = {
      {"plain: a straight bar of another length", straight, {}, shorter, true},
      {"plain: another diameter", straight, {}, thicker, false},
      {"plain: a bent bar", straight, {}, bent, false},
      {"variable: every bar's variant is straight", variable, {0, 2, 1}, shorter, true},
      {"variable: against a bent bar", variable, {0, 2, 1}, bent, false},
      {"variable: one bar's variant is missing", variable, {0, 7, 1}, shorter, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two gaps of 500 give three bars, matching the three indices of the variable cases.
    auto row = newRow(c.rowDefinition, kPath, {2.0, 500.0});
    setPositions(*row, c.variants);
    EXPECT_EQ(row->isSameShapeAs(&c.other), c.same);
  }
}

// True here does not mean that two shapes were compared, so a caller that needs a real match must
// make sure beforehand that both definitions open.
TEST_F(RowShapeQueries, DefinitionsThatDoNotOpenCountAsTheSameShape) {
  const AcDbObjectId straight = addDefinition(1);
  const AcDbObjectId bent = addShape(2, {AcGePoint3d(0, 0, 0), AcGePoint3d(500, 0, 0), AcGePoint3d(500, 300, 0)});
  const AcDbObjectId none = AcDbObjectId::kNull;
  auto row = newRow(straight, kPath, {2.0, 500.0});
  EXPECT_TRUE(row->isSameShapeAs(&none));
  EXPECT_TRUE(row->isSameShapeAs(nullptr));
  auto orphan = newRow(AcDbObjectId::kNull, kPath, {2.0, 500.0});
  // A straight row compared with a bent bar gives false, so the true here comes from the row's own
  // missing definition.
  EXPECT_TRUE(orphan->isSameShapeAs(&bent));
}

}  // namespace shape_queries_test
}  // namespace rowredefine_test
