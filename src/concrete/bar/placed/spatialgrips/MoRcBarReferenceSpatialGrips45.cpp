// MoRcBarReference: the grip editor of the spatial shape 45: a leg from point 0 to point 1, an
// arc through points 1, 2 and 3 and a leg from point 3 to point 4. Seen across the bar's Z
// axis its ends stretch the legs; seen along the first leg a leg slides round the arc's circle
// and the arc's middle changes the radius.
#include <vector>

#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/placed/spatialgrips/SpatialGripEdit.h"
#include "ge/AcGeCircArc3d.h"

namespace {

using spatial_grip_edit::ViewCheck;
using spatial_grips::ViewTest;

const ViewCheck kAcrossZ{ViewTest::AcrossZAxis, 0, 0};
const ViewCheck kAlong0{ViewTest::AlongSegment, 0, 0};

bool IsAcrossZ(const ViewCheck& view) { return view.test == ViewTest::AcrossZAxis; }

// Slides the leg from `freeEnd` to `joint` round the arc's circle: the joint goes to the point
// of the circle that lies |move| from it nearer to joint + move (the second on a tie), the free
// end keeps its place relative to the joint. The joint's move, or none when the circles do not
// meet.
bool SlideLeg(const AcGeCircArc3d& arc, AcGePoint3d& joint, AcGePoint3d& freeEnd, const AcGeVector3d& move,
              AcGeVector3d& jointMove) {
  const double reach = move.length();
  if (reach == 0.0 || arc.radius() == 0.0) return false;
  const AcGeCircArc3d carrier(arc.center(), arc.normal(), arc.radius());
  const AcGeCircArc3d around(joint, arc.normal(), reach);
  int count = 0;
  AcGePoint3d first;
  AcGePoint3d second;
  if (!carrier.intersectWith(around, count, first, second) || count == 0) return false;
  const AcGePoint3d aim = joint + move;
  const AcGePoint3d newJoint = count == 1 || aim.distanceTo(first) < aim.distanceTo(second) ? first : second;
  const AcGeVector3d leg = freeEnd - joint;
  jointMove = newJoint - joint;
  joint = newJoint;
  freeEnd = newJoint + leg;
  return true;
}

}  // namespace

Acad::ErrorStatus MoRcBarReference::moveSpatialGrips45(MoRcBarDefinition& definition, const AcDbIntArray& indices,
                                                       const AcGeVector3d& offset, const AcGeVector3d& view,
                                                       const AcGeMatrix3d& inverse, const AcGeMatrix3d& placement,
                                                       AcGePoint3dArray& points, bool shared) {
  spatial_grip_edit::SpatialGripEdit edit(*this, definition, offset, view, inverse, placement, points);
  const std::vector<ViewCheck> order = {kAcrossZ, kAlong0};
  if (edit.movedAsAWhole(indices)) return Acad::eOk;
  if (edit.firstSeen(order) == nullptr) return Acad::eOk;
  for (int i = 0; i < indices.length(); ++i) {
    const int index = indices[i];
    const ViewCheck* seen = edit.firstSeen(order);
    if (seen == nullptr) continue;
    AcGePoint3dArray& p = edit.points();
    if (IsAcrossZ(*seen)) {
      // The legs lengthen or shorten: the drag across the plane of the first leg and the view.
      const AcGeVector3d n = (p[1] - p[0]).crossProduct(edit.localView());
      const AcGeVector3d move = spatial_grip_edit::Across(edit.localOffset(), n);
      if (index == 0) {
        p[0] += move;
        edit.followAcross(n);
      } else if (index == 1) {
        p[4] += move;
      } else if (index == 2 && edit.moveWhole()) {
        return Acad::eOk;
      }
      continue;
    }
    const AcGeCircArc3d arc(p[1], p[2], p[3]);
    if (index == 0) {
      AcGeVector3d jointMove;
      if (SlideLeg(arc, p[1], p[0], edit.localOffset(), jointMove)) {
        // The actual move of point 0 is what the insertion point follows.
        edit.setLocalOffset(jointMove);
        edit.followBy(jointMove);
      }
    } else if (index == 2) {
      AcGeVector3d jointMove;
      SlideLeg(arc, p[3], p[4], edit.localOffset(), jointMove);
    } else if (index == 1) {
      const double radius = arc.center().distanceTo(p[2] + edit.localOffset());
      const spatial_grip_edit::ArcMiddleMoves moves = spatial_grip_edit::MoveArcMiddle(arc, p[1], radius);
      p[0] += moves.legsAtStart;
      p[1] += moves.legsAtStart;
      p[2] += moves.middle;
      p[3] += moves.legsAtEnd;
      p[4] += moves.legsAtEnd;
      edit.followBy(moves.legsAtStart);
    } else if (index == 3 && edit.moveWhole()) {
      return Acad::eOk;
    }
  }
  return edit.finish(shared);
}
