// What the grip editors of the spatial catalogue shapes share: the view tests, the offsets
// reduced to the view, the table rows, the arc fit and the finish through the reshape step.
//
// Grip editing of spatial bars (moveSpatialGrips, shapes 37, 42, 45, 48, 51, 54, 57; 16 for a definition name
// without a shape part, 3 without points or with another vertex count than the catalogue shape's):
// - every grip of the present view hot: the bar moves by the whole offset (along the view too);
// - otherwise the editor needs a view it recognises (none: 0, nothing changed); the drag loses its component along
//   the view (oL, in definition space), and each hot index applies the row of the first view (in the editor's index
//   order) the bar is seen in: the row's points move by oL without its component along the row's direction m, and
//   the insertion point may follow by the drawing's offset reduced the same way, so that what is not dragged stays
//   where it was drawn;
// - the centre grip of a view moves the bar across the view and ends the edit, except during a stretch (the
//   stretched mark), where it does nothing;
// - shape 45 seen along its first leg: a leg's end slides the leg round the arc's circle (a drag longer than the
//   circle allows changes nothing); the arc's middle changes the radius about the same centre, each leg moving with
//   the end of the arc that holds it, also for an arc that runs the other way round; seen across the Z axis its ends
//   lengthen the legs;
// - shapes 51 and 54 keep their arc a half circle over the new chord; shapes 54 and 57 slide the corner next to a
//   dragged leg along its neighbour so that the leg keeps its direction;
// - the points are rebased onto point 0 and handed to the reshape step, whose status is answered.
#include "concrete/bar/placed/spatialgrips/SpatialGripEdit.h"

#include <algorithm>

#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/shapes/UnitScaling.h"
#include "ge/AcGeLine3d.h"

namespace spatial_grip_edit {
namespace {

// A zero vector is parallel and perpendicular to nothing.
bool IsParallel(const AcGeVector3d& a, const AcGeVector3d& b) {
  return !a.isZeroLength() && !b.isZeroLength() && a.isParallelTo(b);
}
bool IsPerpendicular(const AcGeVector3d& a, const AcGeVector3d& b) {
  return !a.isZeroLength() && !b.isZeroLength() && a.isPerpendicularTo(b);
}

bool SameView(const ViewCheck& a, const ViewCheck& b) {
  return a.test == b.test && a.first == b.first && a.second == b.second;
}

AcGePoint3d MiddleSample(const AcGeCircArc3d& arc) {
  AcGePoint3dArray samples;
  arc.getSamplePoints(3, samples);
  return samples.length() == 3 ? samples[1] : arc.startPoint();
}

}  // namespace

AcGeVector3d Across(const AcGeVector3d& x, const AcGeVector3d& m) {
  const double length = m.length();
  if (length == 0.0) return x;
  const AcGeVector3d unit = m / length;
  return x - unit * x.dotProduct(unit);
}

void MeetLines(AcGePoint3d& target, const AcGePoint3d& through, const AcGeVector3d& direction, const AcGePoint3d& a,
               const AcGePoint3d& b) {
  if (direction.isZeroLength() || a.isEqualTo(b)) return;
  AcGePoint3d meeting;
  if (AcGeLine3d(through, direction).intersectWith(AcGeLine3d(a, b), meeting)) target = meeting;
}

ArcMiddleMoves MoveArcMiddle(const AcGeCircArc3d& arc, const AcGePoint3d& firstJoint, double newRadius) {
  const AcGeCircArc3d moved(arc.center(), arc.normal(), arc.refVec(), newRadius, arc.startAng(), arc.endAng());
  AcGePoint3dArray before;
  AcGePoint3dArray after;
  arc.getSamplePoints(3, before);
  moved.getSamplePoints(3, after);
  if (before.length() != 3 || after.length() != 3) return {};
  const AcGeVector3d startMove = after[0] - before[0];
  const AcGeVector3d endMove = after[2] - before[2];
  const AcGeVector3d middleMove = after[1] - before[1];
  // The arc normally starts at the first joint; one that runs the other way round moves each
  // leg with the end of the arc that it holds.
  if (firstJoint.isEqualTo(before[0])) return {startMove, middleMove, endMove};
  return {endMove, middleMove, startMove};
}

SpatialGripEdit::SpatialGripEdit(MoRcBarReference& bar, MoRcBarDefinition& definition, const AcGeVector3d& offset,
                                 const AcGeVector3d& view, const AcGeMatrix3d& inverse,
                                 const AcGeMatrix3d& placement, AcGePoint3dArray& points)
    : bar_(bar),
      definition_(definition),
      offset_(offset),
      view_(view.isZeroLength() ? view : view.normal()),
      inverse_(inverse),
      placement_(placement),
      points_(points) {
  localOffset_ = inverse_ * Across(offset_, view_);
  insertionOffset_ = placement_ * localOffset_;
  bar_.position(newInsertion_, 0);
}

bool SpatialGripEdit::movedAsAWhole(const AcDbIntArray& indices) {
  const int count = bar_.spatialGripCount(definition_, placement_, view_);
  if (count == 0 || indices.length() != count) return false;
  bar_.transformBy(AcGeMatrix3d::translation(offset_));
  return true;
}

bool SpatialGripEdit::sees(const ViewCheck& check) const {
  using spatial_grips::ViewTest;
  switch (check.test) {
    case ViewTest::AlongSegment:
      return IsParallel(view_, bar_.segmentViewDirection(definition_, placement_, check.first));
    case ViewTest::AlongPlaneNormal:
      return IsParallel(view_, bar_.planeViewDirection(definition_, placement_, check.first, check.second));
    case ViewTest::AcrossZAxis: {
      AcGeVector3d x;
      AcGeVector3d y;
      AcGeVector3d z;
      bar_.getAxes(x, y, z, -1);
      return IsPerpendicular(view_, z);
    }
  }
  return false;
}

const ViewCheck* SpatialGripEdit::firstSeen(const std::vector<ViewCheck>& order) const {
  for (const ViewCheck& check : order) {
    if (sees(check)) return &check;
  }
  return nullptr;
}

AcGeVector3d SpatialGripEdit::localView() const { return inverse_ * view_; }

AcGeVector3d SpatialGripEdit::direction(const Direction& m) const {
  const AcGeVector3d first = points_[m.a] - points_[m.b];
  if (m.c < 0) return first;
  return first.crossProduct(points_[m.c] - points_[m.d]);
}

void SpatialGripEdit::followAcross(const AcGeVector3d& m) {
  insertionOffset_ = Across(insertionOffset_, placement_ * m);
  newInsertion_ += insertionOffset_;
}

void SpatialGripEdit::followByOffset() { newInsertion_ += insertionOffset_; }

void SpatialGripEdit::followBy(const AcGeVector3d& localMove) { newInsertion_ += placement_ * localMove; }

bool SpatialGripEdit::moveWhole() {
  if (bar_.stretchedMark() != 0) return false;
  newInsertion_ += insertionOffset_;
  bar_.setPosition(newInsertion_);
  return true;
}

void SpatialGripEdit::fitArc(int hotIndex, const AcGeVector3d& move) {
  const AcGePoint3d& start = points_[2];
  const AcGePoint3d& end = points_[4];
  const AcGePoint3d chordMiddle = start + (end - start) / 2.0;
  const AcGeVector3d towardsArc = MiddleSample(AcGeCircArc3d(start, points_[3], end)) - chordMiddle;
  if (towardsArc.isZeroLength()) return;
  const double halfChord =
      hotIndex == 1 ? (start + move).distanceTo(end) / 2.0 : start.distanceTo(end + move) / 2.0;
  points_[3] = chordMiddle + move / 2.0 + towardsArc.normal() * halfChord;
}

void SpatialGripEdit::apply(const Rule& rule, int hotIndex) {
  const AcGeVector3d m = rule.directionOf ? rule.directionOf(points_) : direction(rule.m);
  const AcGeVector3d move = Across(localOffset_, m);
  const AcGePoint3dArray before = points_;
  if (rule.arcFit) fitArc(hotIndex, move);
  for (const int point : rule.moved) points_[point] += move;
  if (rule.after) rule.after(points_, before);
  switch (rule.follow) {
    case Follow::None:
      break;
    case Follow::Across:
      followAcross(m);
      break;
    case Follow::ByOffset:
      followByOffset();
      break;
  }
}

Acad::ErrorStatus SpatialGripEdit::run(const std::vector<ViewCheck>& startOrder,
                                       const std::vector<ViewCheck>& indexOrder, const std::vector<Rule>& rules,
                                       const std::vector<WholeMove>& wholeMoves, const AcDbIntArray& indices,
                                       bool shared) {
  if (movedAsAWhole(indices)) return Acad::eOk;
  if (firstSeen(startOrder) == nullptr) return Acad::eOk;
  for (int i = 0; i < indices.length(); ++i) {
    const int index = indices[i];
    const ViewCheck* seen = firstSeen(indexOrder);
    if (seen == nullptr) continue;
    const bool whole = std::any_of(wholeMoves.begin(), wholeMoves.end(), [&](const WholeMove& entry) {
      return SameView(entry.view, *seen) && entry.index == index;
    });
    if (whole) {
      if (moveWhole()) return Acad::eOk;
      continue;
    }
    const auto rule = std::find_if(rules.begin(), rules.end(), [&](const Rule& row) {
      return SameView(row.view, *seen) && std::find(row.indices.begin(), row.indices.end(), index) != row.indices.end();
    });
    if (rule != rules.end()) apply(*rule, index);
  }
  return finish(shared);
}

Acad::ErrorStatus SpatialGripEdit::finish(bool shared) {
  if (points_.length() > 0 && points_[0].distanceTo(AcGePoint3d::kOrigin) > 0.0) {
    const AcGeVector3d shift = points_[0].asVector();
    for (int i = 0; i < points_.length(); ++i) points_[i] -= shift;
  }
  ScalePointsByUnits(points_, /*toDrawingUnits=*/false);
  return bar_.reshapeWorkingDefinition(points_, newInsertion_, shared,
                                       MoRcBarReference::ReshapeFinish::kShapeEditor);
}

}  // namespace spatial_grip_edit
