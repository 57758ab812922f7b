// Grip and stretch points of plain bars: corners, segment middles and the box centre, arcs,
// the "POINTSONCUT" mode, and a spatial number outside the grip table.
#include <string>
#include <vector>

#include "src/concrete/bar/placed/grippoints/GripShapes.h"
#include "src/concrete/bar/placed/PlacedBarTestSupport.h"

namespace plain_grip_points_test {
namespace {

using grip_shapes::ExpectPoints;
using grip_shapes::ShapePoint;

// Off the origin, so that points left in the definition's own coordinates fail the comparison.
const AcGePoint3d kInsertion(100, 200, 0);
const AcGeVector3d kOffset = kInsertion - AcGePoint3d::kOrigin;

std::vector<AcGePoint3d> Placed(std::vector<AcGePoint3d> points) {
  // A shift is enough because place() sets world axes and these bars keep scale 1; a turned or
  // scaled bar would need the full placement.
  for (AcGePoint3d& point : points) point += kOffset;
  return points;
}

// Both point lists are in the definition's coordinates and in the order the bar must give them;
// Placed moves them to the insertion point.
struct PlainCase {
  const char* name;
  std::vector<ShapePoint> shape;
  std::vector<AcGePoint3d> grips;
  std::vector<AcGePoint3d> stretchPoints;
};

const std::vector<ShapePoint> kStraight = {{AcGePoint3d(0, 0, 0)}, {AcGePoint3d(1000, 0, 0)}};
const std::vector<ShapePoint> kThreeVertices = {
    {AcGePoint3d(0, 0, 0)}, {AcGePoint3d(1000, 0, 0)}, {AcGePoint3d(1000, 600, 0)}};
// A straight segment, then a half circle through (1500, 500) to (1000, 1000).
const std::vector<ShapePoint> kStraightThenArc = {
    {AcGePoint3d(0, 0, 0)}, {AcGePoint3d(1000, 0, 0), true}, {AcGePoint3d(1500, 500, 0)}, {AcGePoint3d(1000, 1000, 0)}};

class PlainGripPoints : public grip_shapes::GripDrawing {};

TEST_F(PlainGripPoints, CornersThenMiddlesThenTheBoxCentre) {
  // The centre is that of the box around the grips before it. With three vertices the box runs
  // from 0 to 1000 and 0 to 600, which gives (500, 300); the arc's middle widens it to 1500 by
  // 1000, which gives (750, 500). A straight bar's centre would fall on its middle grip (500, 0).
  const std::vector<PlainCase> cases = {
      {"straight: start, end, middle; no centre",
       kStraight,
       {{0, 0, 0}, {1000, 0, 0}, {500, 0, 0}},
       {{0, 0, 0}, {1000, 0, 0}}},
      {"three vertices: V0, V1, V2, M01, M12, centre of those five",
       kThreeVertices,
       {{0, 0, 0}, {1000, 0, 0}, {1000, 600, 0}, {500, 0, 0}, {1000, 300, 0}, {500, 300, 0}},
       {{0, 0, 0}, {1000, 0, 0}, {1000, 600, 0}}},
      {"an arc's middle vertex is its segment's middle grip, never a corner; stretching takes it",
       kStraightThenArc,
       {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {500, 0, 0}, {1500, 500, 0}, {750, 500, 0}},
       {{0, 0, 0}, {1000, 0, 0}, {1500, 500, 0}, {1000, 1000, 0}}},
  };
  for (const PlainCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto bar = place(plain(c.shape), kInsertion);
    Acad::ErrorStatus status = Acad::eNotApplicable;
    ExpectPoints(grips(*bar, &status), Placed(c.grips));
    EXPECT_EQ(status, Acad::eOk);
    ExpectPoints(stretchPoints(*bar, &status), Placed(c.stretchPoints));
    EXPECT_EQ(status, Acad::eOk);
  }
}

// Vertex directions point +Y (the outline side) so that a segment value moves the middle grip.
MoRcBarDefinition* WithDirections(MoRcBarDefinition* definition) {
  // Stays null if getShape hands out no array, and the loop below then does nothing.
  MoRcBarVertexArray* vertices = nullptr;
  // The directions are written into the vertices this call points to, before refreshGeometry runs
  // on them. Their length is 2, yet a value of 30 is expected to move the middle by 30 and not 60,
  // so the length must not enter the shift.
  definition->getShape(&vertices, nullptr, nullptr, nullptr, nullptr, nullptr);
  for (int i = 0; vertices != nullptr && i < vertices->length(); ++i) vertices->at(i)->direction = AcGeVector3d(0, 2, 0);
  definition->refreshGeometry(/*checkLength=*/Adesk::kFalse, /*keepEnds=*/Adesk::kFalse);
  return definition;
}

// Unbound and Nil are separate states: one has no value at all, the other is bound to a nil value.
enum class Symbol { Unbound, True, Nil, Number };

void Bind(Symbol symbol) {
  if (symbol == Symbol::Unbound) {
    acedPutSym(L"POINTSONCUT", nullptr);
    return;
  }
  // T and nil are expressed by the type code alone; the number also needs its value set.
  resbuf* value = acutNewRb(symbol == Symbol::True ? RTT : symbol == Symbol::Nil ? RTNIL : RTSHORT);
  if (symbol == Symbol::Number) value->resval.rint = 1;
  acedPutSym(L"POINTSONCUT", value);
  // The buffer still belongs to this function after acedPutSym and is released here.
  acutRelRb(value);
}

TEST_F(PlainGripPoints, PointsOnCutMovesStraightMiddlesOntoTheOutlineOnlyWhenTrue) {
  struct Case {
    const char* name;
    Symbol symbol;
    bool withValues;
    bool moved;
  };
  // The middle moves when the symbol is T and the bar has values; with either one lacking it
  // stays. The number case holds 1, so a value that is merely not zero must not count as T.
  const std::vector<Case> cases = {
      {"T with values", Symbol::True, true, true},
      {"T without values", Symbol::True, false, false},
      {"unbound", Symbol::Unbound, true, false},
      {"nil", Symbol::Nil, true, false},
      {"a number", Symbol::Number, true, false},
  };
  const AcDbObjectId straight = fileDefinition(WithDirections(concrete_test::NewShapeDefinition(++number_, kStraight)));
  const AcDbObjectId arc =
      fileDefinition(WithDirections(concrete_test::NewShapeDefinition(++number_, kStraightThenArc)));
  // Start end, each segment, finish end: the straight segment keeps 30 from the outline.
  const AcGeDoubleArray straightValues = concrete_test::Values({7, 30, 9});
  // The straight segment's 30 is again the second entry and the arc's is 40. Because the entries
  // differ, using the wrong one would show as a shift of 7, 9 or 40.
  const AcGeDoubleArray arcValues = concrete_test::Values({7, 30, 40, 9});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bind(c.symbol);
    // The directions point to +Y, so the shift appears in y: the middle (500, 0) becomes (500, 30)
    // before placing.
    const double shift = c.moved ? 30.0 : 0.0;
    const auto bar = place(straight, kInsertion, c.withValues ? &straightValues : nullptr);
    ExpectPoints(grips(*bar), Placed({{0, 0, 0}, {1000, 0, 0}, {500, shift, 0}}));
    // With the middle at (500, 30) the box still runs from 0 to 1500 and 0 to 1000, so the centre
    // is (750, 500) in each case.
    const auto arcBar = place(arc, kInsertion, c.withValues ? &arcValues : nullptr);
    // The arc's middle stays where it is; the box centre follows the moved middle grip.
    ExpectPoints(grips(*arcBar), Placed({{0, 0, 0},
                                         {1000, 0, 0},
                                         {1000, 1000, 0},
                                         {500, shift, 0},
                                         {1500, 500, 0},
                                         {750, 500, 0}}));
  }
}

TEST_F(PlainGripPoints, ASpatialNumberOutsideTheTableIsAPlainBar) {
  const auto bar = place(spatial(40, grip_shapes::kSixVertices));
  const auto& shape = grip_shapes::kSixVertices;
  std::vector<AcGePoint3d> corners;
  std::vector<AcGePoint3d> middles;
  // Six vertices give five middles, since the last vertex starts no segment; with the centre that
  // makes twelve grips.
  for (std::size_t i = 0; i < shape.size(); ++i) {
    corners.push_back(shape[i].point);
    if (i + 1 < shape.size()) middles.push_back(shape[i].point + (shape[i + 1].point - shape[i].point) / 2.0);
  }
  std::vector<AcGePoint3d> expected = corners;
  expected.insert(expected.end(), middles.begin(), middles.end());
  expected.emplace_back(50, 50, 50);
  ExpectPoints(grips(*bar), expected);
  ExpectPoints(stretchPoints(*bar), corners);
  int index = -7;
  // Here the number differs from a plain bar, which would map grip 2 on side 1 to index 3: the
  // call answers true but leaves index as it was.
  EXPECT_TRUE(bar->mapGripIndex(2, 1, index));
  EXPECT_EQ(index, -7);
}

TEST_F(PlainGripPoints, AShapeThatCannotBeHadShowsTheBoxAndAnswersItsStatus) {
  // A definition without vertices, so there is no shape to take points from.
  const auto bar = place(plain({}));
  // Boxes recorded earlier would otherwise be added to the count below.
  cadhost::win::clearRecordedMessageBoxes();
  Acad::ErrorStatus status = Acad::eOk;
  EXPECT_EQ(grips(*bar, &status).length(), 0);
  EXPECT_EQ(status, static_cast<Acad::ErrorStatus>(3));
  EXPECT_EQ(stretchPoints(*bar, &status).length(), 0);
  EXPECT_EQ(status, static_cast<Acad::ErrorStatus>(3));
  // One box for each of the two point calls. The count is taken before mapGripIndex, so it says
  // nothing about that call.
  EXPECT_EQ(cadhost::win::recordedMessageBoxes().size(), 2u);
  int index = -7;
  EXPECT_FALSE(bar->mapGripIndex(0, 0, index));
}

}  // namespace
}  // namespace plain_grip_points_test
