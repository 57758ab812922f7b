// MoRcBarRowCut: the geometric queries. Extents and end points ask every shown position's
// cut; the snap points come from the points the last drawing recorded; the nearest position
// and the position at a point measure the positions' chains and bar planes.
//
// Extents (30 with no positions), snaps from the recorded drawn points (end, middle, centre, perpendicular,
// nearest), the nearest end point of the shown positions, nearestPosition and positionAtPoint.
#include <algorithm>
#include <limits>

#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/cuts/rowcut/RowCutPositions.h"
#include "db/AcDbExtents.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"

namespace {

// Kinds of recorded drawn points.
enum DrawnPointKind : Adesk::Int32 {
  kLineStart = 0,
  kLineEnd = 1,
  // A mark stands alone: it gives an end snap but never opens a line or an arc.
  kEndMark = 2,
  kArcStart = 3,
  kArcMiddle = 4,
  kArcEnd = 5,
};

// The snap points of one recorded line (start, end) or arc (start, middle, end) for a mode.
class DrawnPointSnaps {
 public:
  DrawnPointSnaps(AcDb::OsnapMode mode, const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                  AcGePoint3dArray& out)
      : mode_(mode), pick_(pickPoint), last_(lastPoint), out_(out) {}

  void point(Adesk::Int32 kind, const AcGePoint3d& point) {
    const bool end = kind == kLineStart || kind == kLineEnd || kind == kEndMark || kind == kArcStart || kind == kArcEnd;
    if (mode_ == AcDb::kOsModeEnd && end) out_.append(point);
    // Only an arc's middle is recorded as a point; a line's middle is computed in line().
    if (mode_ == AcDb::kOsModeMid && kind == kArcMiddle) out_.append(point);
  }

  void line(const AcGePoint3d& start, const AcGePoint3d& end) {
    switch (mode_) {
      case AcDb::kOsModeMid:
        out_.append(start + (end - start) / 2.0);
        break;
      case AcDb::kOsModePerp:
        // The foot is taken on the unbounded line, so it may lie beyond the drawn ends. Coincident
        // ends give no direction, hence no snap.
        if (!start.isEqualTo(end)) out_.append(AcGeLine3d(start, end).closestPointTo(last_));
        break;
      case AcDb::kOsModeNear:
        // Unlike the perpendicular snap this stays on the drawn segment; one of zero length
        // answers with its start.
        out_.append(start.isEqualTo(end) ? start : AcGeLineSeg3d(start, end).closestPointTo(pick_));
        break;
      default:
        break;
    }
  }

  void arc(const AcGePoint3d& start, const AcGePoint3d& middle, const AcGePoint3d& end) {
    AcGeCircArc3d arc;
    AcGe::ErrorCondition error = AcGe::kOk;
    arc.set(start, middle, end, error);
    // Three points that define no circle, such as collinear ones, give no snap from the arc; their
    // end and middle points were already handled by point().
    if (error != AcGe::kOk) return;
    switch (mode_) {
      case AcDb::kOsModeCen:
        out_.append(arc.center());
        break;
      case AcDb::kOsModePerp:
        // The whole circle is used here, not the drawn sweep, so the foot may lie where nothing is
        // drawn.
        out_.append(AcGeCircArc3d(arc.center(), AcGeVector3d::kZAxis, arc.radius()).closestPointTo(last_));
        break;
      case AcDb::kOsModeNear:
        out_.append(arc.closestPointTo(pick_));
        break;
      default:
        break;
    }
  }

 private:
  AcDb::OsnapMode mode_;
  AcGePoint3d pick_;
  AcGePoint3d last_;
  AcGePoint3dArray& out_;
};

}  // namespace

Acad::ErrorStatus MoRcBarRowCut::subGetGeomExtents(AcDbExtents& extents) const {
  // Returned when there are no positions or each one is skipped before its cut is asked for
  // extents.
  Acad::ErrorStatus answer = Acad::eInvalidExtents;
  if (positionSystems_.isEmpty()) return answer;
  bool ring = false;
  if (const Acad::ErrorStatus opened = definitionIsRing(ring); opened != Acad::eOk) return opened;
  bool found = false;
  for (int i = 0; i < positionSystems_.length(); ++i) {
    // The flags list may be shorter than the positions: with flags 1, 0 position 5 takes the last
    // entry and is hidden.
    if (!hasMatrix(i) || !IsPositionShown(positionFlags_, i)) continue;
    const std::unique_ptr<MoRcBarCut> cut = makePositionCut(i, ring);
    if (cut == nullptr) continue;
    AcDbExtents box;
    answer = cut->getGeomExtents(box);
    // A failing cut does not spoil the others; its error is returned only if no position gives a
    // box, and then the last one counts.
    if (answer != Acad::eOk) continue;
    if (found) {
      extents.addExt(box);
    } else {
      // The first box replaces whatever the caller passed in; later ones enlarge it.
      extents = box;
      found = true;
    }
  }
  return found ? Acad::eOk : answer;
}

Acad::ErrorStatus MoRcBarRowCut::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d& pickPoint,
                                                   const AcGePoint3d& lastPoint, const AcGeMatrix3d&,
                                                   AcGePoint3dArray& snapPoints, AcDbIntArray&) const {
  DrawnPointSnaps snaps(mode, pickPoint, lastPoint, snapPoints);
  const int count = std::min(drawnPoints_.length(), drawnPointKinds_.length());
  // Past the end the kind is -1, which matches none, so a line or arc cut short at the end of the
  // list is not read beyond it.
  auto kindAt = [this, count](int i) { return i < count ? drawnPointKinds_.at(i) : -1; };
  for (int i = 0; i < count; ++i) {
    const Adesk::Int32 kind = kindAt(i);
    snaps.point(kind, drawnPoints_.at(i));
    // Kinds 0, 1, 3, 4, 5 give a line from points 0 and 1 and an arc from points 2, 3 and 4; the
    // entries between match neither start.
    if (kind == kLineStart && kindAt(i + 1) == kLineEnd) snaps.line(drawnPoints_.at(i), drawnPoints_.at(i + 1));
    if (kind == kArcStart && kindAt(i + 1) == kArcMiddle && kindAt(i + 2) == kArcEnd) {
      snaps.arc(drawnPoints_.at(i), drawnPoints_.at(i + 1), drawnPoints_.at(i + 2));
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowCut::closestEndPoint(AcGePoint3d& point) const {
  if (positionSystems_.isEmpty()) return status::kRefusedOrUnavailable;
  bool ring = false;
  if (definitionIsRing(ring) != Acad::eOk) return status::kRefusedOrUnavailable;
  bool found = false;
  AcGePoint3d nearest;
  for (int i = 0; i < positionSystems_.length(); ++i) {
    if (!hasMatrix(i) || !IsPositionShown(positionFlags_, i)) continue;
    const std::unique_ptr<MoRcBarCut> cut = makePositionCut(i, ring);
    if (cut == nullptr) continue;
    // Each cut gets a fresh copy, because the call overwrites it and the distances below are
    // measured from the original point.
    AcGePoint3d candidate = point;
    if (cut->closestEndPoint(candidate) != Acad::eOk) continue;
    if (!found || candidate.distanceTo(point) < nearest.distanceTo(point)) nearest = candidate;
    found = true;
  }
  if (!found) return status::kRefusedOrUnavailable;
  point = nearest;
  return Acad::eOk;
}

// Gives a zero-based index, hidden positions included. The answer is -1 only without positions;
// when no chain from firstPosition on can be measured it is 0.
int MoRcBarRowCut::nearestPosition(const AcGePoint3d& point, int firstPosition) const {
  if (positionSystems_.isEmpty()) return -1;
  int nearest = 0;
  double nearestDistance = std::numeric_limits<double>::infinity();
  for (int i = std::max(firstPosition, 0); i < positionSystems_.length(); ++i) {
    const std::unique_ptr<MoRcBarVertexArray> chain(positionVertexArray(i));
    if (chain == nullptr) continue;
    const double distance = ChainDistanceInPlane(*chain, point);
    // Strictly less, so the lowest index wins a tie and an empty chain, infinitely far, is never
    // chosen.
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = i;
    }
  }
  return nearest;
}

// Returns 0 when a position is found and 1 when not, leaving positionNumber unchanged then. The
// number is one-based, unlike the index from nearestPosition, and shown flags are not consulted.
int MoRcBarRowCut::positionAtPoint(const AcGePoint3d& point, int& positionNumber) const {
  bool found = false;
  double nearestDistance = 0.0;
  for (int i = 0; i < positionSystems_.length(); ++i) {
    if (!hasMatrix(i)) continue;
    const AcGeMatrix3d placement = barMatrix_ * *positionSystems_.at(i);
    AcGeVector3d barZ = AcGeVector3d::kZAxis;
    barZ.transformBy(placement);
    // Only bars whose plane contains the Z direction, seen edge-on along Z, can be told apart by
    // distance to that plane.
    if (!barZ.isPerpendicularTo(AcGeVector3d::kZAxis)) continue;
    AcGePlane barPlane(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);
    barPlane.transformBy(placement);
    const double distance = barPlane.distanceTo(point);
    // With bar planes at x = 0, 200 and 400 and a point at x = 290 the distances are 290, 90 and
    // 110, so position 2 is answered.
    if (!found || distance < nearestDistance) {
      nearestDistance = distance;
      positionNumber = i + 1;
      found = true;
    }
  }
  return found ? 0 : 1;
}
