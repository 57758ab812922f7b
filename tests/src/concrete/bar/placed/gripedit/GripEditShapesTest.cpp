// Grip editing of plain bars over a table of shapes: each case drags some grips of a bar that
// stands turned in the drawing and checks the world point of every vertex afterwards (what was
// not dragged stays where it was drawn) and the vertices the edit reports as changed.
#include <cmath>
#include <vector>

#include "src/concrete/bar/placed/gripedit/GripEditDrawing.h"

namespace gripedit_shapes_test {
namespace {

using gripedit_test::Indices;
using gripedit_test::MovedList;
using gripedit_test::ShapePoint;

const std::vector<ShapePoint> kStraight = {{AcGePoint3d(0, 0, 0)}, {AcGePoint3d(1000, 0, 0)}};
const std::vector<ShapePoint> kL = {{AcGePoint3d(0, 0, 0)}, {AcGePoint3d(1000, 0, 0)}, {AcGePoint3d(1000, 600, 0)}};
const std::vector<ShapePoint> kU = {
    {AcGePoint3d(0, 0, 0)}, {AcGePoint3d(0, -600, 0)}, {AcGePoint3d(1000, -600, 0)}, {AcGePoint3d(1000, 0, 0)}};
// Two segments on one line, then a leg: the middle segment's neighbour before it is parallel.
const std::vector<ShapePoint> kInLine = {
    {AcGePoint3d(0, 0, 0)}, {AcGePoint3d(1000, 0, 0)}, {AcGePoint3d(2000, 0, 0)}, {AcGePoint3d(2000, 600, 0)}};
// A straight segment, then a half circle through (1500, 500) to (1000, 1000).
const std::vector<ShapePoint> kStraightThenArc = {
    {AcGePoint3d(0, 0, 0)}, {AcGePoint3d(1000, 0, 0), true}, {AcGePoint3d(1500, 500, 0)}, {AcGePoint3d(1000, 1000, 0)}};
// A half circle first, then a straight segment.
const std::vector<ShapePoint> kArcThenStraight = {
    {AcGePoint3d(0, 0, 0), true}, {AcGePoint3d(500, 500, 0)}, {AcGePoint3d(0, 1000, 0)}, {AcGePoint3d(-1000, 1000, 0)}};
// A quarter bend of radius 100 about (1000, 100) between two straight legs.
const double kHalfDiagonal = 100.0 / std::sqrt(2.0);
const std::vector<ShapePoint> kBend = {{AcGePoint3d(0, 0, 0)},
                                       {AcGePoint3d(1000, 0, 0), true},
                                       {AcGePoint3d(1000 + kHalfDiagonal, 100 - kHalfDiagonal, 0)},
                                       {AcGePoint3d(1100, 100, 0)},
                                       {AcGePoint3d(1100, 1000, 0)}};
// A half turn of radius 100 about (1000, 100) between two parallel legs.
const std::vector<ShapePoint> kHalfTurn = {{AcGePoint3d(0, 0, 0)},
                                           {AcGePoint3d(1000, 0, 0), true},
                                           {AcGePoint3d(1100, 100, 0)},
                                           {AcGePoint3d(1000, 200, 0)},
                                           {AcGePoint3d(0, 200, 0)}};
const std::vector<ShapePoint> kClosedRectangle = {{AcGePoint3d(0, 0, 0)},
                                                  {AcGePoint3d(1000, 0, 0)},
                                                  {AcGePoint3d(1000, 600, 0)},
                                                  {AcGePoint3d(0, 600, 0)},
                                                  {AcGePoint3d(0, 0, 0)}};

std::vector<AcGePoint3d> PointsOf(const std::vector<ShapePoint>& shape) {
  std::vector<AcGePoint3d> points;
  for (const ShapePoint& vertex : shape) points.push_back(vertex.point);
  return points;
}
std::vector<AcGePoint3d> Shifted(const std::vector<ShapePoint>& shape, const AcGeVector3d& by) {
  std::vector<AcGePoint3d> points = PointsOf(shape);
  for (AcGePoint3d& point : points) point += by;
  return points;
}

// The bend after its middle was dragged by (-20, 20), away from its corner (1100, 0): the
// middle's line across the bend lies s from the corner, the new arc touches both legs and that
// line, so its radius is s / (sqrt 2 - 1) and its middle the foot of that line.
std::vector<AcGePoint3d> WiderBend() {
  const double root2 = std::sqrt(2.0);
  const AcGePoint3d middle(1000 + kHalfDiagonal - 20, 100 - kHalfDiagonal + 20, 0);
  const double s = ((1100 - middle.x) - (0 - middle.y)) / root2;
  const double radius = s / (root2 - 1);
  return {{0, 0, 0}, {1100 - radius, 0, 0}, {1100 - s / root2, s / root2, 0}, {1100, radius, 0}, {1100, 1000, 0}};
}

struct ShapeCase {
  const char* name;
  std::vector<ShapePoint> shape;
  AcDbIntArray grips;
  AcGeVector3d offset;  // in the bar's frame
  std::vector<AcGePoint3d> after;  // every vertex, in the bar's frame
  std::vector<int> moved;
};

class GripEditShapes : public gripedit_test::GripEditDrawing {};

TEST_F(GripEditShapes, WhatWasNotDraggedStaysWhereItWasDrawn) {
  const double arcRadius = std::sqrt(370000.0);
  const std::vector<ShapeCase> cases = {
      {"a two-vertex bar by its midpoint moves as a whole", kStraight, Indices({2}), {30, 40, 0},
       Shifted(kStraight, {30, 40, 0}), {}},
      {"corner 0: the insertion point follows, the rest stays", kL, Indices({0}), {-50, -100, 0},
       {{-50, -100, 0}, {1000, 0, 0}, {1000, 600, 0}}, {0}},
      {"the last corner", kL, Indices({2}), {50, 200, 0}, {{0, 0, 0}, {1000, 0, 0}, {1050, 800, 0}}, {2}},
      {"a corner after an arc: the arc's middle goes onto the arc through its ends and old middle",
       kStraightThenArc, Indices({2}), {0, 200, 0},
       {{0, 0, 0}, {1000, 0, 0}, {900 + arcRadius, 600, 0}, {1000, 1200, 0}}, {3, 2}},
      // The editor leaves the arc's middle vertex; the definition draws the arc's own middle.
      {"the first corner of a shape that starts with an arc: the arc is not re-centred", kArcThenStraight,
       Indices({0}), {0, -100, 0},
       {{0, -100, 0}, {-50 + std::sqrt(305000.0), 450, 0}, {0, 1000, 0}, {-1000, 1000, 0}}, {0}},
      {"a middle segment moves parallel, its ends sliding along the legs", kU, Indices({5}), {30, -100, 0},
       {{0, 0, 0}, {0, -700, 0}, {1000, -700, 0}, {1000, 0, 0}}, {1, 2}},
      {"a middle segment whose neighbour is parallel to it does not move", kInLine, Indices({5}), {0, 100, 0},
       PointsOf(kInLine), {}},
      {"the first segment: its free end stays on the perpendicular, the insertion point follows", kL,
       Indices({3}), {40, 100, 0}, {{0, 100, 0}, {1000, 100, 0}, {1000, 600, 0}}, {0, 1}},
      {"the first segment that cannot move: the insertion point still takes the drag across it", kInLine,
       Indices({4}), {40, 100, 0}, Shifted(kInLine, {0, 100, 0}), {}},
      {"the last segment", kL, Indices({4}), {100, 50, 0}, {{0, 0, 0}, {1100, 0, 0}, {1100, 600, 0}}, {1, 2}},
      {"an open shape's last leg dragged outwards widens it; the first leg stays", kU, Indices({6}), {100, 0, 0},
       {{0, 0, 0}, {0, -600, 0}, {1100, -600, 0}, {1100, 0, 0}}, {2, 3}},
      {"a closed shape's last segment takes the first point along", kClosedRectangle, Indices({8}), {-50, 20, 0},
       {{-50, 0, 0}, {1000, 0, 0}, {1000, 600, 0}, {-50, 600, 0}, {-50, 0, 0}}, {0, 3, 4}},
      {"a bend's middle changes its radius and keeps both legs' lines", kBend, Indices({5}), {-20, 20, 0},
       WiderBend(), {1, 2, 3}},
      {"a half turn slides along its parallel legs, only along them", kHalfTurn, Indices({5}), {50, 30, 0},
       {{0, 0, 0}, {1050, 0, 0}, {1150, 100, 0}, {1050, 200, 0}, {0, 200, 0}}, {1, 2, 3}},
      {"a half turn that would flip a leg is refused", kHalfTurn, Indices({5}), {-1200, 0, 0},
       PointsOf(kHalfTurn), {}},
      {"a closed shape's first corner takes the last along, applied once when both are hot", kClosedRectangle,
       Indices({0, 4}), {-50, -50, 0},
       {{-50, -50, 0}, {1000, 0, 0}, {1000, 600, 0}, {0, 600, 0}, {-50, -50, 0}}, {4, 0}},
      {"a closed shape's last corner takes the first along", kClosedRectangle, Indices({4}), {-50, -50, 0},
       {{-50, -50, 0}, {1000, 0, 0}, {1000, 600, 0}, {0, 600, 0}, {-50, -50, 0}}, {0, 4}},
      {"the centre grip moves the bar; the unchanged shape still moves the insertion point", kL, Indices({5}),
       {30, 40, 0}, Shifted(kL, {30, 40, 0}), {}},
      {"every point hot moves the bar as a whole", kL, Indices({0, 1, 2}), {30, 40, 0}, Shifted(kL, {30, 40, 0}),
       {}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId bar = placeInCut(plain(c.shape), newCut());
    EXPECT_EQ(drag(bar, c.grips, gripedit_test::World(c.offset)), Acad::eOk);
    expectWorldPoints(worldPoints(bar), c.after);
    EXPECT_EQ(MovedList(), c.moved);
  }
}

}  // namespace
}  // namespace gripedit_shapes_test
