// MoRcBarReference: the grip editor of the spatial shapes 48 (six points, straight) and 51
// (seven points, a half circle through points 2, 3 and 4), seen along segment 0 or 1 or square
// onto the plane of segments 0 and 1.
#include <vector>

#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/placed/spatialgrips/SpatialGripEdit.h"

namespace {

using spatial_grip_edit::Direction;
using spatial_grip_edit::Follow;
using spatial_grip_edit::Rule;
using spatial_grip_edit::ViewCheck;
using spatial_grip_edit::WholeMove;
using spatial_grips::ViewTest;

const ViewCheck kAlong0{ViewTest::AlongSegment, 0, 0};
const ViewCheck kAlong1{ViewTest::AlongSegment, 1, 1};
const ViewCheck kOnto01{ViewTest::AlongPlaneNormal, 0, 1};

// The second pair of indices stays unused at -1; a row that needs two pairs writes all four
// numbers, as in {2, 1, 4, 2}.
constexpr Direction D(int a, int b) { return {a, b, -1, -1}; }

// The table of shape 48, or of shape 51 (`withArc`): the points after the arc's middle are one
// place further on.
std::vector<Rule> Rules(bool withArc) {
  // For example, D(3 + k, 2) is point 3 - point 2 in shape 48, but point 4 - point 2, the chord
  // between the arc's ends, in shape 51.
  const int k = withArc ? 1 : 0;
  // The closing withArc is set in shape 51 on exactly the rows that take one end of the arc, point
  // 2 or 4, without its middle, point 3. Along segment 0 the later grips drop by k, since shape 51
  // has no row between them there: its points 5 and 6 belong to grip 3, while points 4 and 5 of
  // shape 48 belong to grip 4.
  std::vector<Rule> rules = {
      {kAlong0, {0}, D(3 + k, 2), {0, 1}, Follow::Across},
      {kAlong0, {4 - k}, D(3 + k, 2), {4 + k, 5 + k}},
      {kAlong0, {1}, D(2, 1), {0, 1, 2}, Follow::Across, withArc},
      {kAlong0, {3 - k}, D(2, 1), {3 + k, 4 + k, 5 + k}, Follow::None, withArc},
      {kAlong1, {0}, D(3 + k, 2), {0}, Follow::Across},
      {kAlong1, {4}, D(3 + k, 2), {5 + k}},
      {kAlong1, {1}, D(1, 0), {0, 1, 2}, Follow::Across, withArc},
      {kAlong1, {3}, D(1, 0), {3 + k, 4 + k, 5 + k}, Follow::None, withArc},
      {kOnto01, {0}, D(2, 1), {0}, Follow::Across},
      {kOnto01, {6}, D(2, 1), {5 + k}},
      {kOnto01, {1}, D(1, 0), {0, 1}, Follow::Across},
      {kOnto01, {5}, D(1, 0), {4 + k, 5 + k}},
  };
  if (withArc) {
    rules.push_back({kAlong1, {2}, D(4, 2), {1, 2, 3, 4, 5}});
    rules.push_back({kOnto01, {2, 4}, D(2, 1), {1, 2, 3, 4, 5}});
    // All three arc points go together, so the half circle keeps its shape and the segments next
    // to it change.
    rules.push_back({kOnto01, {3}, {2, 1, 4, 2}, {2, 3, 4}});
  } else {
    rules.push_back({kAlong0, {2}, D(3, 2), {2, 3}});
    rules.push_back({kAlong1, {2}, D(3, 2), {1, 2, 3, 4}});
    rules.push_back({kOnto01, {2, 4}, D(2, 1), {1, 2, 3, 4}});
    rules.push_back({kOnto01, {3}, {2, 1, 4, 2}, {2, 3}});
  }
  return rules;
}

}  // namespace

Acad::ErrorStatus MoRcBarReference::moveSpatialGrips48(int shapeNumber, MoRcBarDefinition& definition,
                                                       const AcDbIntArray& indices, const AcGeVector3d& offset,
                                                       const AcGeVector3d& view, const AcGeMatrix3d& inverse,
                                                       const AcGeMatrix3d& placement, AcGePoint3dArray& points,
                                                       bool shared) {
  const bool withArc = shapeNumber == 51;
  // Both tables are built on the first call, whichever shape it is for, and kept for later calls.
  static const std::vector<Rule> straight = Rules(false);
  static const std::vector<Rule> arced = Rules(true);
  // The whole-bar index follows the last grip in the view's rows: along segment 0 that grip is 3
  // with the arc and 4 without, giving 4 and 5.
  const std::vector<WholeMove> whole = {{kAlong0, withArc ? 4 : 5}, {kAlong1, 5}, {kOnto01, 7}};
  spatial_grip_edit::SpatialGripEdit edit(*this, definition, offset, view, inverse, placement, points);
  return edit.run({kOnto01, kAlong1, kAlong0}, {kAlong0, kAlong1, kOnto01}, withArc ? arced : straight, whole,
                  indices, shared);
}
