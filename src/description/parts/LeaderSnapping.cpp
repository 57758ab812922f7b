// The leaders' ends put onto the described bars: the end by the offset, the offset snapped, the
// end moved to where it first meets the bar, the grip segments and the ends moved by index.
#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "description/parts/MoShRefLine.h"
#include "description/parts/MoShRefLineNode.h"
#include "description/parts/MoShRefLineNodeArray.h"
#include "description/parts/StoreGeomAndText.h"
#include "description/scout/BarCutScout.h"
#include "ge/AcGeLineSeg3d.h"

// Point 0 of a leader is its end on the bar, and the code here derives, stores or moves that end.
// snapToCut records it as an offset from the bar point, and endPoint later adds the offset to the
// bar point it is given, so the end follows a moved bar. setLeaderEnd finds a leader by a running
// number over the nodes and ties its offset anew, while snapEndToBar shifts only the point.
AcGePoint3d MoShRefLine::endPoint(const AcGePoint3d& barPoint) const {
  if (relative_) return barPoint + offset_;
  return pointCount() > 0 ? pointAt(0) : AcGePoint3d();
}

// Only a bar cut ties a leader by its offset: a leader to a bar-row dimension opens its object
// (for notify, so that a caller's open does not stop it) and stays as it is.
void MoShRefLine::snapToCut() {
  if (pointCount() == 0 || objectId_.isNull()) return;
  {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, objectId_, AcDb::kForNotify) != Acad::eOk) return;
    const bool isCut = MoRcBarCut::cast(object) != nullptr;
    // Closed before the scout is built on the same id; from here on only isCut is used, not the
    // pointer.
    object->close();
    if (!isCut) return;
  }
  const CBarCutScout scout(objectId_);
  AcGePoint3d barPoint;
  if (scout.barPoint(barPoint, &index_) != Acad::eOk) barPoint = AcGePoint3d::kOrigin;
  // An end at (12, 5, 0) on a bar point (10, 5, 0) gives (2, 0, 0); endPoint then answers (22, 5,
  // 0) once the bar point is (20, 5, 0).
  offset_ = pointAt(0) - barPoint;
  relative_ = true;
}

void MoShRefLine::snapEndToBar(const AcGePoint3d& start) {
  if (pointCount() == 0 || objectId_.isNull()) return;
  CBarCutScout scout;
  {
    OpenedObject<AcDbObject> object(objectId_, AcDb::kForRead);
    if (!object) return;
    MoRcBarCut* cut = MoRcBarCut::cast(object.get());
    if (cut == nullptr) return;
    static_cast<void>(scout.loadFromCut(cut));
  }
  const AcGePoint3d end = pointAt(0);
  AcGePoint3dArray crossings;
  if (!scout.intersectWith(AcGeLineSeg3d(end, start), crossings, &index_)) return;
  // Starting from the end's own distance lets only a strictly nearer crossing win: with the end 10
  // from the start and crossings at 7 and 4, the one at 4 is taken.
  double nearest = end.distanceTo(start);
  const AcGePoint3d* chosen = nullptr;
  for (const AcGePoint3d& crossing : crossings) {
    const double distance = crossing.distanceTo(start);
    if (distance < nearest) {
      nearest = distance;
      chosen = &crossing;
    }
  }
  if (chosen != nullptr) points_.setAt(0, *chosen);
}

void MoShRefLineNode::leaderSegments(AcGePoint3dArray& list, const AcGePoint3d& start,
                                     const LeaderOwner& description) const {
  for (int i = 0; i < leaderCount(); ++i) {
    const MoShRefLine& leader = leaderAt(i);
    // A skipped leader adds no pair, so pair k of the list need not belong to leader k.
    if (leader.pointCount() == 0) continue;
    list.append(leader.pointAt(0));
    if (leader.pointCount() >= 2) {
      list.append(leader.pointAt(1));
    } else if (description.leadersFromBaseLines()) {
      list.append(start);
    } else {
      AcGePoint3d onBubble;
      description.bubbleIntersection(leader.pointAt(0), onBubble);
      list.append(onBubble);
    }
  }
}

void MoShRefLineNodeArray::leaderSegments(AcGePoint3dArray& list, const StoreGeomAndText& layout,
                                          const LeaderOwner& description) const {
  for (int i = 0; i < nodeCount(); ++i) {
    if (nodeAt(i) == nullptr) continue;
    // Node i starts at the end of geometry i of the layout, so both lists must keep the same
    // order.
    const AcGePoint3d start = i < layout.geometryCount() && layout.geometryAt(i) != nullptr
                                  ? layout.geometryAt(i)->endPoint()
                                  : AcGePoint3d::kOrigin;
    nodeAt(i)->leaderSegments(list, start, description);
  }
}

bool MoShRefLineNodeArray::setLeaderEnd(int i, const AcGePoint3d& point) {
  if (i < 0) return false;
  for (int n = 0; n < nodeCount(); ++n) {
    MoShRefLineNode* node = nodeAt(n);
    if (node == nullptr) continue;
    if (i >= node->leaderCount()) {
      // With nodes of 2 and 3 leaders, i = 3 becomes 1 here: the second leader of the second node.
      i -= node->leaderCount();
      continue;
    }
    MoShRefLine& leader = node->leaderAt(i);
    const bool set = leader.pointCount() > 0 ? leader.setPointAt(0, point) : leader.appendPoint(point) == Acad::eOk;
    // The stored offset still describes the old end, and endPoint would go on answering from it.
    if (set) leader.snapToCut();
    return set;
  }
  return false;
}

bool MoShRefLineNodeArray::setLastLeaderEnd(const AcGePoint3d& point) {
  for (int n = nodeCount() - 1; n >= 0; --n) {
    MoShRefLineNode* node = nodeAt(n);
    if (node == nullptr) continue;
    // Null nodes are passed over, but an empty one ends the search; earlier nodes are not tried.
    if (node->isEmpty()) return false;
    MoShRefLine& leader = node->leaderAt(node->leaderCount() - 1);
    return leader.pointCount() > 0 && leader.setPointAt(leader.pointCount() - 1, point);
  }
  return false;
}
