// MoRcBarRowReference: the grip and stretch points. Seen edge-on the row shows its path (start,
// end and half length); seen along the bars it shows the shape of one bar, whose grips the
// placed bar's grip code edits; in any other view it has none.
//
// Grips and stretching. How a row is edited with grips and with STRETCH depends on how it is seen (viewRelation).
// Seen edge-on the row shows its path: the start S, the end E and the point M at half the path length (a centred row
// of kind 2 shows its centre H and its start; a variable definition or kind 4 shows M alone). Dragging S or E
// lengthens or shortens the row at that end: on a straight path whole spacings are added or taken away and the rest
// goes into the offsets (moveStartBy, moveEndBy, moveStraightEndBy); on a bent path the end vertex moves and the end
// sub-row takes the change (a change the sub-rows cannot take puts the vertex back and answers 3). Dragging the
// start of a centred row changes its length at both ends alike about H, which stays. Dragging M (or H, or the only
// grip of a variable row) moves the whole row within the view. Seen along the bars the row shows the grips of its
// first bar's shape (vertex points, segment points, the box centre; "POINTSONCUT" set to T moves the segment points
// onto the outline), and the placed bar's grip code reshapes the definition; the path then follows the shape's
// anchor (stretchBy moves a bent path parallel to itself and refits the bars to it). In any other view the row has
// no grips (status 1) and no stretch points. The stretch points are the grips without the half-length one, edge-on
// followed by the vertex points of a bar in the middle of the row; a kind-2 row lists H and then the shape's points.
// A window around every stretch point moves the row whole. A copy outside the drawing (the host's drag copies) edits
// a private copy of its definition, which it keeps for its next call and frees with itself. Each grip move records
// the sub-rows' shares of the path length for the refitting of the sub-rows; the list and the stretch-collection
// flag are process-wide and emptied by the process-state reset.
#include <cmath>

#include "common/database/OpenedObject.h"
#include "common/state/ProcessState.h"
#include "common/status/Status.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "db/entities/AcDbPolyline.h"

namespace {

// Set while the grip code collects stretch points; one flag for every row of the process,
// cleared by the process-state reset.
bool gCollectingStretchPoints = false;

void ResetCollectingStretchPoints() { gCollectingStretchPoints = false; }

const ProcessStateRegistration kCollectingStretchPointsReset("RowStretchCollection", &ResetCollectingStretchPoints);


// Clears the collection flag when the grip collection returns, on every path.
class CollectingStretchPoints {
 public:
  CollectingStretchPoints() { MoRcBarRowReference::setCollectingStretchPoints(true); }
  ~CollectingStretchPoints() { MoRcBarRowReference::setCollectingStretchPoints(false); }
  CollectingStretchPoints(const CollectingStretchPoints&) = delete;
  CollectingStretchPoints& operator=(const CollectingStretchPoints&) = delete;
};

}  // namespace

bool MoRcBarRowReference::collectingStretchPoints() { return gCollectingStretchPoints; }

void MoRcBarRowReference::setCollectingStretchPoints(bool collecting) { gCollectingStretchPoints = collecting; }

void MoRcBarRowReference::recordSubRowShares() const {
  double length = 0.0;
  pathLength(length);
  AcGeDoubleArray shares;
  const int count = subRowCount();
  for (int k = 0; k < count; ++k) {
    double share = subRows_->at(2 * k) * subRows_->at(2 * k + 1);
    if (k == 0) share += startOffset_;
    if (k == count - 1) share += endOffset_;
    // A path without length has no shares to give.
    shares.append(length > 0.0 ? share / length : 0.0);
  }
  setSubRowShares(shares);
}

Acad::ErrorStatus MoRcBarRowReference::edgeOnGripPoints(AcGePoint3dArray& points) const {
  recordSubRowShares();
  if (path_ == nullptr || path_->numVerts() < 2) return Acad::eNullObjectPointer;
  AcGePoint3d start;
  AcGePoint3d end;
  path_->getPointAt(0, start);
  path_->getPointAt(path_->numVerts() - 1, end);
  double length = 0.0;
  pathLength(length);
  AcGePoint3d middle;
  if (const Acad::ErrorStatus status = path_->getPointAtDist(length / 2.0, middle); status != Acad::eOk) {
    return status;
  }
  AcGePoint3dArray grips;
  if (placementKind_ == kAlongPathCentred) {
    grips.append(start + (middle - start) / 2.0);
    grips.append(start);
  } else {
    grips.append(start);
    grips.append(end);
    grips.append(middle);
  }
  OpenedObject<MoRcBarDefinition> definition(definitionId(), AcDb::kForRead);
  if (!definition) return definition.status();
  if ((definition->isVariable() && !collectingStretchPoints()) || placementKind_ == kStraight) {
    grips.removeFirst();
    grips.removeFirst();
  }
  points.append(grips);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray&,
                                                        AcDbIntArray&) const {
  assertReadEnabled();
  switch (viewRelation()) {
    case kEdgeOn:
      return edgeOnGripPoints(points);
    case kAlongBars:
      if (collectingStretchPoints()) return MoRcBarReference::subGetStretchPoints(points);
      return shapeGripPoints(points, 0, /*segmentPoints=*/true);
    default:
      return status::kNothingDone;
  }
}

Acad::ErrorStatus MoRcBarRowReference::subGetStretchPoints(AcGePoint3dArray& points) const {
  assertReadEnabled();
  const int relation = viewRelation();
  AcGePoint3dArray list;
  Acad::ErrorStatus status = Acad::eOk;
  {
    const CollectingStretchPoints collecting;
    AcDbIntArray osnapModes;
    AcDbIntArray geomIds;
    status = subGetGripPoints(list, osnapModes, geomIds);
  }
  if (list.isEmpty()) return Acad::eOk;
  if (status != Acad::eOk) return status;
  // The half-length grip (H for kind 2) is no stretch point.
  if (relation != kAlongBars) list.removeLast();
  if (relation == kEdgeOn && classify(kDefinitionKind) == kPlainDefinition) {
    // The shape of a bar in the middle of the row: the second of two, else bar ceil(n / 2).
    const int count = barCount(0);
    const int bar = count == 2 ? 1 : static_cast<int>(std::ceil(count / 2.0));
    if (const Acad::ErrorStatus shape = shapeGripPoints(list, bar, /*segmentPoints=*/false); shape != Acad::eOk) {
      return shape;
    }
  }
  points.append(list);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::moveBy(const AcGeVector3d& offset, bool announce, bool) {
  assertWriteEnabled();
  if (offset.isZeroLength()) return Acad::eOk;
  return transformPath(AcGeMatrix3d::translation(offset), announce);
}
