// Stretching a placed bar's stretch points, called on the bar opened for write as STRETCH ends:
// which vertices move where in the drawing, where the insertion point goes, and when the
// definition is left alone; unsorted and repeated indices; a definition that does not open.
#include <string>
#include <vector>

#include "src/concrete/bar/placed/stretch/StretchFixture.h"

namespace stretch_shape_test {
namespace {

using stretch_test::Corner;
using stretch_test::ExpectPoints;
using stretch_test::Indices;
using stretch_test::M;
using stretch_test::MV;

// `indices` goes to the stretch exactly as written, with its order, repeats and out-of-range
// values. The lengths are in metres and are converted when the case runs.
struct ShapeCase {
  const char* name;
  std::vector<Corner> shape;
  AcDbIntArray indices;
  AcGeVector3d offset;               // metres
  std::vector<AcGePoint3d> after;    // the vertices in the drawing afterwards, metres
  AcGePoint3d insertion;             // the insertion point afterwards, metres
  bool definitionChanged;
};

class StretchShape : public stretch_test::StretchTest {};

TEST_F(StretchShape, MovesTheChosenVerticesAndKeepsTheOthersWhereTheyAreDrawn) {
  // With every point chosen the bar itself moves, so the Z part counts; otherwise only the part in
  // the bar's plane does. In {2, 1, 2} there are as many entries as kL has vertices, but they name
  // two points, so it is no whole move and the 0.3 along Z is dropped. In {3, 2, 3} the arc's end
  // moves once by 0.2, not 0.4, and the arc middle at index 2 adds no move of its own. In {7, 2,
  // -1} only index 2 exists in a shape of three vertices.
  const std::vector<ShapeCase> cases = {
      {"all points: the bar moves by the whole offset, Z part included; the definition stays",
       stretch_test::kL,
       Indices({0, 1, 2}),
       {0.1, 0.2, 0.3},
       {{0.1, 0.2, 0.3}, {1.1, 0.2, 0.3}, {1.1, 1.7, 0.3}},
       {0.1, 0.2, 0.3},
       false},
      {"the first vertex: the insertion point follows in the plane, the rest stays in the drawing",
       stretch_test::kL,
       Indices({0}),
       {0.1, 0.2, 0.3},
       {{0.1, 0.2, 0}, {1, 0, 0}, {1, 1.5, 0}},
       {0.1, 0.2, 0},
       true},
      {"a middle corner moves by the in-plane part of the offset",
       stretch_test::kL,
       Indices({1}),
       {0.2, -0.1, 0.4},
       {{0, 0, 0}, {1.2, -0.1, 0}, {1, 1.5, 0}},
       {0, 0, 0},
       true},
      {"the end of a last arc: its start and start tangent stay, its middle is recomputed",
       stretch_test::kLegAndArc,
       Indices({3}),
       {0, 0.2, 0},
       {{0, 0, 0}, {1, 0, 0}, {1.6, 0.6, 0}, {1, 1.2, 0}},
       {0, 0, 0},
       true},
      {"an arc middle alone changes nothing",
       stretch_test::kLegAndArc,
       Indices({2}),
       {0.1, 0.1, 0},
       {{0, 0, 0}, {1, 0, 0}, {1.5, 0.5, 0}, {1, 1, 0}},
       {0, 0, 0},
       false},
      {"an offset along the bar's Z axis changes nothing",
       stretch_test::kL,
       Indices({1}),
       {0, 0, 0.3},
       {{0, 0, 0}, {1, 0, 0}, {1, 1.5, 0}},
       {0, 0, 0},
       false},
      {"unsorted with a repeat: the arc's end once, as if ascending",
       stretch_test::kLegAndArc,
       Indices({3, 2, 3}),
       {0, 0.2, 0},
       {{0, 0, 0}, {1, 0, 0}, {1.6, 0.6, 0}, {1, 1.2, 0}},
       {0, 0, 0},
       true},
      {"a repeated corner moves once",
       stretch_test::kL,
       Indices({1, 1}),
       {0.2, 0, 0},
       {{0, 0, 0}, {1.2, 0, 0}, {1, 1.5, 0}},
       {0, 0, 0},
       true},
      {"repeats are no whole move: three entries, two points",
       stretch_test::kL,
       Indices({2, 1, 2}),
       {0.2, 0, 0.3},
       {{0, 0, 0}, {1.2, 0, 0}, {1.2, 1.5, 0}},
       {0, 0, 0},
       true},
      {"an index the shape does not have is passed over",
       stretch_test::kL,
       Indices({7, 2, -1}),
       {0.2, 0, 0},
       {{0, 0, 0}, {1, 0, 0}, {1.2, 1.5, 0}},
       {0, 0, 0},
       true},
  };
  int number = 0;
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    const std::wstring key = std::to_wstring(++number);
    const Scene scene = placeBars(c.shape, key.c_str(), 1);
    const AcDbObjectId bar = scene.bars[0];
    // The vertices are copied inside a lambda so that the definition is closed again before the
    // stretch. Held open, it would make the stretch fail, as the last test in this file shows.
    const std::vector<AcGePoint3d> vertexSpace = [&] {
      std::vector<AcGePoint3d> points;
      OpenedObject<MoRcBarDefinition> definition(scene.definition, AcDb::kForRead);
      for (int i = 0; definition && i < definition->vertexCount(); ++i) {
        points.push_back(definition->vertices()->at(i)->point);
      }
      return points;
    }();

    ASSERT_EQ(stretch(bar, c.indices, MV(c.offset.x, c.offset.y, c.offset.z)), Acad::eOk);

    std::vector<AcGePoint3d> expected;
    for (const AcGePoint3d& p : c.after) expected.push_back(M(p.x, p.y, p.z));
    ExpectPoints(placedVertices(bar), expected);
    // Checked apart from the vertices: when the first vertex moves, the insertion point goes with
    // it and the definition is re-based, and the two must cancel out for the vertices that stay.
    EXPECT_LT(insertionOf(bar).distanceTo(M(c.insertion.x, c.insertion.y, c.insertion.z)), 1e-6);
    EXPECT_EQ(definitionOf(bar), scene.definition) << "the only user reshapes its definition in place";
    EXPECT_EQ(keyOf(scene.definition), key);
    OpenedObject<MoRcBarDefinition> definition(scene.definition, AcDb::kForRead);
    ASSERT_TRUE(definition);
    // Both sides are in the definition's own coordinates, so no scaling is needed. A different
    // vertex count already means a change, and it keeps the loop from reading past the saved
    // points.
    bool same = definition->vertexCount() == static_cast<int>(vertexSpace.size());
    for (int i = 0; same && i < definition->vertexCount(); ++i) {
      same = definition->vertices()->at(i)->point.isEqualTo(vertexSpace[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(!same, c.definitionChanged);
    OpenedObject<MoRcBarReference> stretched(bar, AcDb::kForRead);
    // The mark is expected in every case, also where the stretch left the shape and the bar as
    // they were.
    EXPECT_EQ(stretched->stretchedMark(), 1);
    EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty());
  }
}

TEST_F(StretchShape, TheFirstVertexTakesTheInsertionPointAlongExceptOnABarRowOfTwoVertices) {
  struct Case {
    const char* name;
    bool row;
    AcGePoint3d insertion;  // metres
  };
  // The first vertex of a 1 m segment moves 0.1 m towards the second. A single bar's insertion
  // point goes the full 0.1. The shape's centre moves from 0.5 to 0.55, and the row follows that
  // by 0.05.
  const std::vector<Case> cases = {
      {"a placed bar: the insertion point follows its first vertex", false, {0.1, 0, 0}},
      // The row's shape grows at its start; its path follows the shape's centre by half the
      // stretch, and its first bar with it.
      {"a bar row of two vertices keeps its insertion point; its path follows half the stretch", true, {0.05, 0, 0}},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    const std::wstring key = std::to_wstring(++number);
    // Asks for no bars: only the definition and the cut are wanted here, and the case then adds
    // its own row or single bar as the sole user.
    const Scene scene = placeBars({{0, 0}, {1, 0}}, key.c_str(), 0);
    const AcDbObjectId bar =
        c.row ? addBarRow(scene.definition, scene.cut, 3) : addPlacedBar(scene.definition, scene.cut);
    ASSERT_EQ(stretch(bar, Indices({0}), MV(0.1, 0)), Acad::eOk);
    EXPECT_LT(insertionOf(bar).distanceTo(M(c.insertion.x, c.insertion.y)), 1e-6);
    OpenedObject<MoRcBarDefinition> definition(scene.definition, AcDb::kForRead);
    ASSERT_TRUE(definition);
    ASSERT_EQ(definition->vertexCount(), 2);
    // The segment now runs from 0.1 to 1 in the old coordinates. With its first vertex back at
    // zero, the second lies at 1 - 0.1 = 0.9, for the bar and the row alike.
    EXPECT_TRUE(definition->vertices()->at(1)->point.isEqualTo(AcGePoint3d(0.9, 0, 0)))
        << "the shape is re-based on its moved first vertex";
  }
}

TEST_F(StretchShape, ADefinitionThatDoesNotOpenShowsTheBoxAndChangesNothing) {
  const Scene scene = placeBars(stretch_test::kL, L"1", 1);
  const std::vector<AcGePoint3d> before = placedVertices(scene.bars[0]);
  Acad::ErrorStatus status = Acad::eOk;
  {
    // Holding the definition open for write keeps the stretch from opening it. `status` is
    // declared outside the block so that the checks run after the definition is closed, when the
    // vertices can be read again.
    OpenedObject<MoRcBarDefinition> held(scene.definition, AcDb::kForWrite);
    ASSERT_TRUE(held);
    status = stretch(scene.bars[0], Indices({1}), MV(0.2, 0));
  }
  EXPECT_NE(status, Acad::eOk);
  // The failure is reported once, in one box, besides the returned status.
  ASSERT_EQ(cadhost::win::recordedMessageBoxes().size(), 1u);
  // The bar must not be left half changed: its drawn vertices and its definition are those from
  // before the failed stretch.
  ExpectPoints(placedVertices(scene.bars[0]), before);
  EXPECT_EQ(definitionOf(scene.bars[0]), scene.definition);
}

}  // namespace
}  // namespace stretch_shape_test
