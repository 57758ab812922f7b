// MoRcBarReference: the grip editor of the spatial shapes 54 (seven points, a half circle
// through points 2, 3 and 4) and 57 (six points, straight), seen square onto the plane of
// segments 0 and 1, along segment 0 or square onto the plane of segments 0 and 2. Where a
// leg's end is dragged, the corner next to it slides along its neighbouring segment so that
// the leg keeps its direction.
#include <vector>

#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/placed/spatialgrips/SpatialGripEdit.h"

namespace {

using spatial_grip_edit::Direction;
using spatial_grip_edit::Follow;
using spatial_grip_edit::MeetLines;
using spatial_grip_edit::Rule;
using spatial_grip_edit::ViewCheck;
using spatial_grip_edit::WholeMove;
using spatial_grips::ViewTest;

const ViewCheck kOnto01{ViewTest::AlongPlaneNormal, 0, 1};
const ViewCheck kAlong0{ViewTest::AlongSegment, 0, 0};
const ViewCheck kOnto02{ViewTest::AlongPlaneNormal, 0, 2};

constexpr Direction D(int a, int b) { return {a, b, -1, -1}; }

// Along segment 0, indices 1 and 2: m = point 1 - p, p being point 2 projected onto the plane
// through point 1 perpendicular to segment 0.
AcGeVector3d AcrossFirstLeg(const AcGePoint3dArray& points) {
  const AcGeVector3d leg = points[1] - points[0];
  const AcGeVector3d towardsSecond = points[2] - points[1];
  if (leg.isZeroLength()) return -towardsSecond;
  const AcGeVector3d unit = leg.normal();
  return -(towardsSecond - unit * towardsSecond.dotProduct(unit));
}

// The table of shape 57, or of shape 54 (`withArc`): the points after the arc's middle are one
// place further on.
std::vector<Rule> Rules(bool withArc) {
  const int k = withArc ? 1 : 0;
  const int third = 3 + k;   // the corner after the arc (point 3 of shape 57)
  const int fourth = 4 + k;  // the corner before the last leg
  const int last = 5 + k;    // the last point
  const std::vector<int> firstSide = {0, 1, 2};
  const std::vector<int> secondSide = {third, fourth, last};

  return {
      {kOnto02, {0}, D(third, 2), {0}, Follow::Across},
      {kOnto02, {1}, D(1, 0), firstSide, Follow::Across, withArc},
      {kOnto02, {2}, D(1, 0), secondSide, Follow::None, withArc},
      {kOnto02, {3}, D(third, 2), {last}},
      // Point 0 moves; point 1 slides along segment 1 so that segment 0 keeps its direction.
      {kAlong0, {0}, D(third, 2), {0}, Follow::ByOffset, false,
       [](AcGePoint3dArray& points, const AcGePoint3dArray& before) {
         MeetLines(points[1], points[0], before[1] - before[0], points[1], points[2]);
       }},
      {kAlong0, {3}, D(third, 2), {last}, Follow::None, false,
       [fourth, third, last](AcGePoint3dArray& points, const AcGePoint3dArray& before) {
         MeetLines(points[fourth], points[last], before[fourth] - before[last], points[fourth], points[third]);
       }},
      {kAlong0, {1}, {}, firstSide, Follow::Across, withArc, {}, AcrossFirstLeg},
      {kAlong0, {2}, {}, secondSide, Follow::None, withArc, {}, AcrossFirstLeg},
      {kOnto01, {0}, {1, 0, third, 2}, {0}, Follow::Across},
      {kOnto01, {6}, {1, 0, third, 2}, {last}},
      // Points 0 and 1 move; point 1 then goes back onto the line of segment 1.
      {kOnto01, {1}, D(1, 0), {0, 1}, Follow::Across, false,
       [](AcGePoint3dArray& points, const AcGePoint3dArray& before) {
         MeetLines(points[1], before[2], before[2] - before[1], points[0], points[1]);
       }},
      {kOnto01, {5}, D(1, 0), {fourth, last}, Follow::None, false,
       [fourth, third, last](AcGePoint3dArray& points, const AcGePoint3dArray& before) {
         MeetLines(points[fourth], points[third], before[2] - before[1], points[last], points[fourth]);
       }},
      // The middle part moves; the corners at its ends slide back onto the legs' lines.
      {kOnto01, {2, 4}, D(2, 1), withArc ? std::vector<int>{1, 2, 3, 4, 5} : std::vector<int>{1, 2, 3, 4},
       Follow::None, false,
       [fourth, third, last](AcGePoint3dArray& points, const AcGePoint3dArray& before) {
         const AcGeVector3d legDirection = before[1] - before[0];
         MeetLines(points[1], points[0], legDirection, points[2], points[1]);
         MeetLines(points[fourth], points[last], legDirection, points[fourth], points[third]);
       }},
      {kOnto01, {3}, {2, 1, third, 2}, withArc ? std::vector<int>{2, 3, 4} : std::vector<int>{2, 3}},
  };
}

}  // namespace

Acad::ErrorStatus MoRcBarReference::moveSpatialGrips54(int shapeNumber, MoRcBarDefinition& definition,
                                                       const AcDbIntArray& indices, const AcGeVector3d& offset,
                                                       const AcGeVector3d& view, const AcGeMatrix3d& inverse,
                                                       const AcGeMatrix3d& placement, AcGePoint3dArray& points,
                                                       bool shared) {
  static const std::vector<Rule> straight = Rules(false);
  static const std::vector<Rule> arced = Rules(true);
  const std::vector<WholeMove> whole = {{kOnto02, 4}, {kAlong0, 4}, {kOnto01, 7}};
  spatial_grip_edit::SpatialGripEdit edit(*this, definition, offset, view, inverse, placement, points);
  return edit.run({kOnto01, kAlong0, kOnto02}, {kOnto02, kAlong0, kOnto01}, shapeNumber == 54 ? arced : straight,
                  whole, indices, shared);
}
