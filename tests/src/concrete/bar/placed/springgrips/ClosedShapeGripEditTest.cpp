// The grip editors of the closed shapes 22 and 17, called with the general editor's lists as
// the grip move calls them: each case compares the bar's shape in the world and its insertion
// point with what the drag must give, the parts that were not dragged staying in place.
#include <vector>

#include "src/concrete/bar/placed/springgrips/SpringGripsTestSupport.h"

namespace closed_shape_grip_edit_test {
namespace {

using grip_shapes::ShapePoint;
using spring_grips_test::ExpectSamePoints;
using spring_grips_test::kNothingChanged;
using spring_grips_test::kRefused;
using spring_grips_test::Moved;

// Shape 22: the first leg runs from the origin back to corner 1, the closing leg from corner 4
// along the same line past corner 1 by an overhang of 50.
const std::vector<AcGePoint3d> kShape22 = {{0, 0, 0},     {-100, 0, 0}, {-100, 200, 0},
                                           {200, 200, 0}, {200, 0, 0},  {-150, 0, 0}};

// Shape 17 of eleven points: a straight leg back to the bent end, the bent end's half circle,
// the lower side, the other end's half circle, the upper side, the bent end once more and a
// last straight leg along the lower side. Radius 100, height 200, sides 400 long.
const std::vector<ShapePoint> kShape17Eleven = {
    {AcGePoint3d(0, 0, 0)},         {AcGePoint3d(-100, 0, 0), true}, {AcGePoint3d(-200, -100, 0)},
    {AcGePoint3d(-100, -200, 0)},   {AcGePoint3d(300, -200, 0), true}, {AcGePoint3d(400, -100, 0)},
    {AcGePoint3d(300, 0, 0)},       {AcGePoint3d(-100, 0, 0), true}, {AcGePoint3d(-200, -100, 0)},
    {AcGePoint3d(-100, -200, 0)},   {AcGePoint3d(0, -200, 0)}};
// Shape 17 of nine points: the bent end's half circle, the lower side, the other end, the upper
// side and the bent end once more.
const std::vector<ShapePoint> kShape17Nine = {
    {AcGePoint3d(0, 0, 0), true},  {AcGePoint3d(-100, -100, 0)}, {AcGePoint3d(0, -200, 0)},
    {AcGePoint3d(400, -200, 0), true}, {AcGePoint3d(500, -100, 0)}, {AcGePoint3d(400, 0, 0)},
    {AcGePoint3d(0, 0, 0), true},  {AcGePoint3d(-100, -100, 0)}, {AcGePoint3d(0, -200, 0)}};

std::vector<ShapePoint> Plain(const std::vector<AcGePoint3d>& points) {
  std::vector<ShapePoint> shape;
  for (const AcGePoint3d& point : points) shape.push_back({point});
  return shape;
}

std::vector<AcGePoint3d> PointsOf(const std::vector<ShapePoint>& shape) {
  std::vector<AcGePoint3d> points;
  for (const ShapePoint& vertex : shape) points.push_back(vertex.point);
  return points;
}

// The shape with some of its points replaced (position, new point).
std::vector<AcGePoint3d> With(std::vector<AcGePoint3d> points,
                              const std::vector<std::pair<int, AcGePoint3d>>& replaced) {
  for (const auto& [position, point] : replaced) points[position] = point;
  return points;
}

const AcGePoint3d kAt(1000, 500, 0);

struct Case {
  const char* name;
  std::vector<int> hot;
  AcGeVector3d offset;
  Acad::ErrorStatus status;
  std::vector<AcGePoint3d> shape;  // the expected shape relative to kAt
  AcGeVector3d insertionMove;
};

class ClosedShapeGripEdit : public spring_grips_test::SpringGripDrawing {
 protected:
  void runCases(int shapeNumber, const std::vector<ShapePoint>& shape, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const AcDbObjectId definition = namedShape(shapeNumber, shape);
      const AcDbObjectId bar = placeInDrawing(definition, kAt);
      EXPECT_EQ(runClosedShapeEditor(bar, shapeNumber == 22, c.hot, c.offset), c.status);
      const spring_grips_test::WorldBar after = readBack(bar);
      ExpectSamePoints(after.shape, Moved(c.shape, kAt.asVector()));
      EXPECT_TRUE(grip_shapes::Close(after.insertion, kAt + c.insertionMove))
          << after.insertion.x << ", " << after.insertion.y << ", " << after.insertion.z;
      EXPECT_EQ(after.definition, definition);
      // The next case's shape must not find this one's as an equal definition.
      eraseObject(bar);
      eraseObject(definition);
    }
  }

  static void eraseObject(AcDbObjectId id) {
    OpenedObject<AcDbObject> object(id, AcDb::kForWrite);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->erase(), Acad::eOk);
  }
};

TEST_F(ClosedShapeGripEdit, Shape22KeepsItsLegsOnTheirLines) {
  const std::vector<AcGePoint3d>& s = kShape22;
  const std::vector<Case> cases = {
      {"first leg shortened", {0}, {-30, 5, 0}, Acad::eOk, With(s, {{0, {-30, 0, 0}}}), {-30, 0, 0}},
      {"first leg lengthened", {0}, {40, 0, 0}, Acad::eOk, With(s, {{0, {40, 0, 0}}}), {40, 0, 0}},
      {"first leg shortened by its length: ignored", {0}, {-100, 0, 0}, kNothingChanged, s, {}},
      {"first leg shortened by more than its length: ignored", {0}, {-130, 3, 0}, kNothingChanged, s, {}},
      {"closing leg's end pulled back past corner 1: onto corner 1",
       {5}, {70, 4, 0}, Acad::eOk, With(s, {{5, {-100, 0, 0}}}), {}},
      {"closing leg's end pulled out", {5}, {-20, 9, 0}, Acad::eOk, With(s, {{5, {-170, 0, 0}}}), {}},
      {"corner 4 dragged down: both legs follow across their line",
       {4}, {20, -30, 0}, Acad::eOk,
       With(s, {{0, {0, -30, 0}}, {1, {-100, -30, 0}}, {4, {220, -30, 0}}, {5, {-150, -30, 0}}}), {0, -30, 0}},
      {"middle of the first leg dragged across: corner 4 slides along segment 3-4",
       {6}, {5, -30, 0}, Acad::eOk,
       With(s, {{0, {0, -30, 0}}, {1, {-100, -30, 0}}, {4, {200, -30, 0}}, {5, {-150, -30, 0}}}), {0, -30, 0}},
      {"middle of the closing leg dragged across",
       {10}, {0, 25, 0}, Acad::eOk,
       With(s, {{0, {0, 25, 0}}, {1, {-100, 25, 0}}, {4, {200, 25, 0}}, {5, {-150, 25, 0}}}), {0, 25, 0}},
      {"segment 1-2 moved outwards: corner 1 slides along the legs' line",
       {7}, {-40, 3, 0}, Acad::eOk,
       With(s, {{0, {-40, 0, 0}}, {1, {-140, 0, 0}}, {2, {-140, 200, 0}}, {5, {-190, 0, 0}}}), {-40, 0, 0}},
      {"segment 2-3 moved up", {8}, {7, 50, 0}, Acad::eOk, With(s, {{2, {-100, 250, 0}}, {3, {200, 250, 0}}}), {}},
      {"segment 3-4 moved out", {9}, {60, 8, 0}, Acad::eOk, With(s, {{3, {260, 200, 0}}, {4, {260, 0, 0}}}), {}},
      {"corner 2 dragged", {2}, {-10, 20, 0}, Acad::eOk, With(s, {{2, {-110, 220, 0}}}), {}},
      {"corner 4 dragged along the leg until it is no longer than the overhang: refused",
       {4}, {-310, 0, 0}, kRefused, s, {}},
      {"corner 1 dragged along the leg until the closing leg is too short: refused",
       {1}, {320, 0, 0}, kRefused, s, {}},
      {"a refusal after an applied grip: nothing is applied", {2, 4}, {-310, 0, 0}, kRefused, s, {}},
      {"centre grip: the bar moves, the shape stays", {11}, {10, 20, 0}, Acad::eOk, Moved(s, {10, 20, 0}), {10, 20, 0}},
  };
  runCases(22, Plain(kShape22), cases);
}

TEST_F(ClosedShapeGripEdit, Shape17ResizesSymmetricallyAndMovesItsEnds) {
  const std::vector<AcGePoint3d> eleven = PointsOf(kShape17Eleven);
  const std::vector<AcGePoint3d> nine = PointsOf(kShape17Nine);
  // A whole move: the shape as it was, where the bar went.
  const std::vector<AcGePoint3d> elevenMoved = Moved(eleven, {30, -40, 0});
  // The upper side dragged up by 20: the lower side stays, both ends stay half circles whose
  // outer points keep their place along the length; the sides get shorter by twice the radius
  // growth of 10.
  const std::vector<AcGePoint3d> elevenTaller = {{10, 20, 0},    {-90, 20, 0},  {-200, -90, 0}, {-90, -200, 0},
                                                 {290, -200, 0}, {400, -90, 0}, {290, 20, 0},   {-90, 20, 0},
                                                 {-200, -90, 0}, {-90, -200, 0}, {10, -200, 0}};
  // The lower side dragged down by 20 (the upper side stays).
  const std::vector<AcGePoint3d> elevenDeeper = {{10, 0, 0},      {-90, 0, 0},    {-200, -110, 0}, {-90, -220, 0},
                                                 {290, -220, 0},  {400, -110, 0}, {290, 0, 0},     {-90, 0, 0},
                                                 {-200, -110, 0}, {-90, -220, 0}, {10, -220, 0}};
  const std::vector<Case> elevenCases = {
      {"centre grip alone: the bar moves, the shape stays, 25", {15}, {30, -40, 0}, kNothingChanged, elevenMoved,
       {30, -40, 0}},
      {"every point hot: the bar moves", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {30, -40, 0}, kNothingChanged,
       elevenMoved, {30, -40, 0}},
      {"the centre grip after another: the bar moves, nothing reaches the shape", {11, 15}, {30, -40, 0}, Acad::eOk,
       elevenMoved, {30, -40, 0}},
      {"the other end's arc middle: that end moves along the length",
       {11}, {50, 7, 0}, Acad::eOk,
       With(eleven, {{4, {350, -200, 0}}, {5, {450, -100, 0}}, {6, {350, 0, 0}}}), {}},
      {"the bent end's arc middle: the bent end and the legs move along the length",
       {9}, {-50, 7, 0}, Acad::eOk,
       With(eleven, {{0, {-50, 0, 0}}, {1, {-150, 0, 0}}, {2, {-250, -100, 0}}, {3, {-150, -200, 0}},
                     {7, {-150, 0, 0}}, {8, {-250, -100, 0}}, {9, {-150, -200, 0}}, {10, {-50, -200, 0}}}),
       {-50, 0, 0}},
      {"the first corner dragged up", {0}, {0, 20, 0}, Acad::eOk, elevenTaller, {10, 20, 0}},
      {"the upper side's middle dragged up", {12}, {5, 20, 0}, Acad::eOk, elevenTaller, {10, 20, 0}},
      {"the last corner dragged down", {7}, {0, -20, 0}, Acad::eOk, elevenDeeper, {10, 0, 0}},
  };
  runCases(17, kShape17Eleven, elevenCases);

  const std::vector<Case> nineCases = {
      {"nine points, centre grip alone", {11}, {30, -40, 0}, kNothingChanged, Moved(nine, {30, -40, 0}),
       {30, -40, 0}},
      {"nine points, the other end's arc middle", {8}, {-50, 3, 0}, Acad::eOk,
       With(nine, {{3, {350, -200, 0}}, {4, {450, -100, 0}}, {5, {350, 0, 0}}}), {}},
  };
  runCases(17, kShape17Nine, nineCases);
}

}  // namespace
}  // namespace closed_shape_grip_edit_test
