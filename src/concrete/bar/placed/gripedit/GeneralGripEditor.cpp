// GeneralGripEditor: the working lists, the walk over the hot grips, corners and the centre.
// The segment middles are in GeneralGripSegments.cpp.
#include "concrete/bar/placed/gripedit/GeneralGripEditor.h"

#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/placed/gripedit/MovedVertexIndices.h"
#include "concrete/bar/placed/PlacedShape.h"
#include "ge/AcGeCircArc3d.h"

namespace general_grip_editor {

int ShapeLists::pointOfCorner(int n) const { return n + MoRcBarReference::countArcSegmentsBefore(kinds, n); }

ShapeLists BuildShapeLists(const MoRcBarVertexArray& vertices, Adesk::Int32 shapeCode) {
  ShapeLists lists;
  lists.shapeCode = shapeCode;
  const int count = vertices.length();
  for (int i = 0; i < count; ++i) {
    lists.points.append(vertices.at(i)->point);
    lists.onArc.append(0);
  }
  for (int i = 0; i < count - 1; i = placed_shape::NextSegmentStart(vertices, i)) {
    lists.corners.append(vertices.at(i)->point);
    const bool arc = placed_shape::StartsWholeArc(vertices, i);
    lists.kinds.append(arc ? 1 : 0);
    if (arc) lists.onArc[i] = lists.onArc[i + 1] = lists.onArc[i + 2] = 1;
  }
  if (count > 0) lists.corners.append(vertices.at(count - 1)->point);
  return lists;
}

bool HotPointsShareAnArc(const ShapeLists& lists, const AcDbIntArray& indices) {
  const int count = lists.points.length();
  if (indices.length() >= count) return false;
  const auto hotOnArc = [&](int position) {
    return position >= 0 && position < count && indices.contains(position) && lists.onArc[position] == 1;
  };
  for (int i = 0; i < indices.length(); ++i) {
    const int hot = indices[i];
    if (hot < 0 || hot >= count || lists.onArc[hot] != 1) continue;
    if (hotOnArc(hot + 1) || hotOnArc(hot - 1)) return true;
  }
  return false;
}

bool ArcMiddleSample(const AcGePoint3d& start, const AcGePoint3d& through, const AcGePoint3d& end,
                     AcGePoint3d& middle) {
  AcGeCircArc3d arc;
  AcGe::ErrorCondition error = AcGe::kOk;
  arc.set(start, through, end, error);
  if (error != AcGe::kOk) return false;
  AcGePoint3dArray samples;
  arc.getSamplePoints(3, samples);
  if (samples.length() != 3) return false;
  middle = samples[1];
  return true;
}

GeneralGripEditor::GeneralGripEditor(MoRcBarReference& bar, ShapeLists& lists, const AcGeMatrix3d& placement,
                                     const AcGeVector3d& localOffset, const AcGePoint3d& insertion, bool barRow)
    : bar_(bar), lists_(lists), placement_(placement), offset_(localOffset), insertion_(insertion), barRow_(barRow) {}

void GeneralGripEditor::apply(const AcDbIntArray& indices) {
  hot_ = indices;
  const int k = lists_.cornerCount();
  const int pointCount = lists_.points.length();
  for (int i = 0; i < hot_.length() && hot_.length() < pointCount; ++i) {
    const int grip = hot_[i];
    const int before = hot_.length();
    if (grip >= 0 && grip < k) {
      moveCorner(grip);
      // A corner that took its coincident partner along drops the partner's entry; an entry
      // dropped before this one must not make the walk skip the next.
      if (hot_.length() < before && (i >= hot_.length() || hot_[i] != grip)) --i;
    } else if (grip >= k && grip < 2 * k - 1 && k != 2) {
      if (moveSegmentMiddle(grip - k) == Outcome::kStop) break;
    } else if (grip == 2 * k - 1 || grip == 2) {
      moveCentre();
    }
  }
  // Every point hot: the bar moves as a whole.
  if (hot_.length() == pointCount && !barRow_) {
    insertion_ += worldOffset();
    bar_.setPosition(insertion_);
  }
}

void GeneralGripEditor::moveCorner(int corner) {
  const int k = lists_.cornerCount();
  const int arcsBefore = MoRcBarReference::countArcSegmentsBefore(lists_.kinds, corner);
  const int position = corner + arcsBefore;
  int partner = -1;
  // A closed shape whose ends meet: the other end moves along, and is not applied twice.
  if (lists_.shapeCode >= -1 &&
      MoRcBarReference::findCoincidentCorner(lists_.corners, lists_.kinds, corner, partner) == 1) {
    movePoint(partner, offset_);
    if (int entry = -1; hot_.find(partner, entry)) hot_.removeAt(entry);
  }
  if ((corner == 0 || partner == 0) && !(barRow_ && lists_.points.length() == 2)) moveInsertion(offset_);
  movePoint(position, offset_);
  if (arcsBefore == 0) return;
  // The middle vertex of an arc that ends or starts at the moved corner follows onto the arc
  // through its ends and its old middle.
  AcGePoint3d middle;
  if (corner > 0 && lists_.isArc(corner - 1) && !isHot(corner - 1) &&
      ArcMiddleSample(lists_.points[position - 2], lists_.points[position - 1], lists_.points[position], middle)) {
    setPoint(position - 1, middle);
  }
  if (corner < k - 1 && lists_.isArc(corner) &&
      ArcMiddleSample(lists_.points[position], lists_.points[position + 1], lists_.points[position + 2], middle)) {
    setPoint(position + 1, middle);
  }
}

void GeneralGripEditor::moveCentre() {
  if (barRow_) return;
  insertion_ += worldOffset();
  bar_.setPosition(insertion_);
}

void GeneralGripEditor::movePoint(int position, const AcGeVector3d& by) {
  if (position < 0 || position >= lists_.points.length()) return;
  lists_.points[position] += by;
  RecordMovedVertex(position);
}

void GeneralGripEditor::setPoint(int position, const AcGePoint3d& point) {
  if (position < 0 || position >= lists_.points.length()) return;
  lists_.points[position] = point;
  RecordMovedVertex(position);
}

// The insertion point follows a definition-space move of point 0 in the drawing.
void GeneralGripEditor::moveInsertion(const AcGeVector3d& localVector) { insertion_ += placement_ * localVector; }

AcGeVector3d GeneralGripEditor::worldOffset() const { return placement_ * offset_; }

}  // namespace general_grip_editor
