// MoRcBarReference: the grip editors of the straight spatial shapes 37 and 42 (six points),
// seen along one of their first three segments.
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
const ViewCheck kAlong2{ViewTest::AlongSegment, 2, 2};

// Point a - point b.
constexpr Direction D(int a, int b) { return {a, b, -1, -1}; }

// The rows both shapes share: seen along segment 0 and along segment 1.
std::vector<Rule> AlongFirstTwoSegments() {
  // Seen end-on, the two ends of a segment lie on one another, so a row names both or neither:
  // points 0 and 1 along segment 0, points 1 and 2 along segment 1. Follow::Across stands on
  // exactly the rows that name point 0, the point whose move the insertion point follows in the
  // editor of shape 45. A new row has to keep both rules.
  return {
      {kAlong0, {0}, D(3, 2), {0, 1}, Follow::Across},
      {kAlong0, {1}, D(2, 1), {0, 1, 2}, Follow::Across},
      {kAlong0, {2}, D(3, 2), {2, 3}},
      {kAlong0, {3}, D(2, 1), {3, 4, 5}},
      {kAlong0, {4}, D(3, 2), {4, 5}},
      {kAlong1, {0}, D(3, 2), {0}, Follow::Across},
      {kAlong1, {1}, D(1, 0), {0, 1, 2}, Follow::Across},
      {kAlong1, {2}, D(3, 2), {1, 2, 3, 4}},
      {kAlong1, {3}, D(1, 0), {3, 4, 5}},
      {kAlong1, {4}, D(3, 2), {5}},
  };
}

const std::vector<Rule>& Shape37Rules() {
  static const std::vector<Rule> rules = [] {
    std::vector<Rule> table = AlongFirstTwoSegments();
    table.push_back({kAlong2, {0}, D(2, 1), {0}, Follow::Across});
    // Grips 1 and 3 share a row: points 1 to 4 go together while 0 and 5 stay, so only segments 0
    // and 4 change.
    table.push_back({kAlong2, {1, 3}, D(2, 1), {1, 2, 3, 4}});
    table.push_back({kAlong2, {2}, D(1, 0), {2, 3}});
    table.push_back({kAlong2, {4}, D(2, 1), {5}});
    return table;
  }();
  return rules;
}

const std::vector<Rule>& Shape42Rules() {
  static const std::vector<Rule> rules = [] {
    std::vector<Rule> table = AlongFirstTwoSegments();
    table.push_back({kAlong2, {0}, D(2, 1), {0}, Follow::Across});
    // Unlike in shape 37, points 0 and 1 have a grip of their own in this view, which shifts the
    // later ones: the row for points 1 to 4 belongs to grips 2 and 4 instead of 1 and 3.
    table.push_back({kAlong2, {1}, D(1, 0), {0, 1}, Follow::Across});
    table.push_back({kAlong2, {2, 4}, D(2, 1), {1, 2, 3, 4}});
    table.push_back({kAlong2, {3}, D(1, 0), {2, 3}});
    table.push_back({kAlong2, {5}, D(1, 0), {4, 5}});
    table.push_back({kAlong2, {6}, D(2, 1), {5}});
    return table;
  }();
  return rules;
}

}  // namespace

Acad::ErrorStatus MoRcBarReference::moveSpatialGrips37(MoRcBarDefinition& definition, const AcDbIntArray& indices,
                                                       const AcGeVector3d& offset, const AcGeVector3d& view,
                                                       const AcGeMatrix3d& inverse, const AcGeMatrix3d& placement,
                                                       AcGePoint3dArray& points, bool shared) {
  const std::vector<ViewCheck> order = {kAlong0, kAlong2, kAlong1};
  // The rows of each view use grips 0 to 4, so the next index, 5, stands for the whole bar.
  const std::vector<WholeMove> whole = {{kAlong0, 5}, {kAlong2, 5}, {kAlong1, 5}};
  spatial_grip_edit::SpatialGripEdit edit(*this, definition, offset, view, inverse, placement, points);
  return edit.run(order, order, Shape37Rules(), whole, indices, shared);
}

Acad::ErrorStatus MoRcBarReference::moveSpatialGrips42(MoRcBarDefinition& definition, const AcDbIntArray& indices,
                                                       const AcGeVector3d& offset, const AcGeVector3d& view,
                                                       const AcGeMatrix3d& inverse, const AcGeMatrix3d& placement,
                                                       AcGePoint3dArray& points, bool shared) {
  // Along segment 2 the rows reach grip 6, so the whole bar is 7 there; 5 is taken by the row for
  // points 4 and 5.
  const std::vector<WholeMove> whole = {{kAlong1, 5}, {kAlong0, 5}, {kAlong2, 7}};
  spatial_grip_edit::SpatialGripEdit edit(*this, definition, offset, view, inverse, placement, points);
  // The second order is the first reversed, whereas shape 37 passes one order twice. Order matters
  // when segments 0 and 2 are parallel, because a view along one then passes the test of both.
  return edit.run({kAlong0, kAlong2, kAlong1}, {kAlong1, kAlong2, kAlong0}, Shape42Rules(), whole, indices, shared);
}
