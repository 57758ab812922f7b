// CBarCutScout: the questions asked of a loaded scout: nearest points, bar and label points,
// lines met, duplicates and the transforms between the bars of a row.
#include <limits>

#include "common/database/OpenedObject.h"
#include "common/status/Status.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "description/scout/BarCutScout.h"
#include "description/scout/ScoutGeometry.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeInterval.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"

namespace {

// Queries are answered in the view plane. Without dropping z here, a picked point such as (3, 4,
// 7) would measure 7 units too deep against segments that all lie at z = 0.
AcGePoint3d Flat(const AcGePoint3d& point) { return AcGePoint3d(point.x, point.y, 0.0); }

// A measured object that is a variable bar: a bar cut of a variable definition, or such a
// definition itself. A null id, or an object that does not open, is not variable.
bool IsVariableBar(AcDbObjectId objectId) {
  if (objectId.isNull()) return false;
  OpenedObject<AcDbObject> object(objectId, AcDb::kForRead);
  if (!object) return false;
  // A cut carries no flag of its own, so the answer comes from its definition. A definition that
  // does not open makes the cut count as not variable, and the caller then measures the bounded
  // segments.
  if (MoRcBarCut* cut = MoRcBarCut::cast(object.get())) {
    OpenedObject<MoRcBarDefinition> definition(cut->barDefinitionId(), AcDb::kForRead);
    return definition && definition->isVariable() != 0;
  }
  if (const MoRcBarDefinition* definition = MoRcBarDefinition::cast(object.get())) {
    return definition->isVariable() != 0;
  }
  return false;
}

// The point of a straight segment (or, for a variable bar, of its whole line) nearest to q: the
// foot of the perpendicular through q when it meets; q on the segment; else the nearer end.
AcGePoint3d NearestOnStraight(const ScoutSegment& segment, const AcGePoint3d& q, bool wholeLine) {
  // Turning the segment's direction by a quarter turn gives the perpendicular through q. For p1
  // (0,0), p2 (10,0) and q (3,4) it is the line x = 3, and the foot is (3,0).
  const AcGeVector3d across = (segment.p2 - segment.p1).rotateBy(scout_geometry::kQuarterTurn, AcGeVector3d::kZAxis);
  const AcGeLine3d perpendicular(q, across);
  AcGePoint3d foot;
  if (wholeLine) {
    const AcGeLine3d line(segment.p1, segment.p2);
    if (perpendicular.intersectWith(line, foot)) return foot;
    if (line.isOn(q)) return q;
  } else {
    // The bounded piece limits the foot to the bar itself. With p1 (0,0), p2 (10,0) and q (14,3)
    // the perpendicular misses the piece, q is not on it, and the nearer end (10,0) is returned.
    // The whole line would have given (14,0).
    const AcGeLineSeg3d piece(segment.p1, segment.p2);
    if (perpendicular.intersectWith(piece, foot)) return foot;
    if (piece.isOn(q)) return q;
  }
  return q.distanceTo(segment.p1) < q.distanceTo(segment.p2) ? segment.p1 : segment.p2;
}

// The point of an arc nearest to q along the line through q and the arc's centre.
AcGePoint3d NearestOnArc(const ScoutSegment& segment, const AcGePoint3d& q) {
  // Collinear points define no circle, so this must be settled before the arc is built from them.
  // The answer then comes from the line through p1 and p2.
  if (scout_geometry::IsDegenerateArc(segment)) return AcGeLine3d(segment.p1, segment.p2).closestPointTo(q);
  const AcGeCircArc3d arc(segment.p1, segment.p2, segment.p3);
  // From the centre every point of the arc is equally far, and a line through q and the centre
  // would have no direction. The arc's middle point stands in for all of them.
  if (arc.center().isEqualTo(q)) return segment.p2;
  int count = 0;
  AcGePoint3d first;
  AcGePoint3d second;
  arc.intersectWith(AcGeLine3d(q, arc.center()), count, first, second);
  // A line through the centre cuts the full circle at two opposite points. Both can lie on the arc
  // only when it spans at least half the circle, and then the nearer one is taken.
  if (count == 2) return q.distanceTo(second) < q.distanceTo(first) ? second : first;
  if (count == 1) return first;
  const double d1 = q.distanceTo(segment.p1);
  const double d2 = q.distanceTo(segment.p2);
  const double d3 = q.distanceTo(segment.p3);
  if (d1 < d2 && d1 < d3) return segment.p1;
  if (d2 < d1 && d2 < d3) return segment.p2;
  return segment.p3;
}

// The variable flag matters to straight segments only; arcs and points are measured the same way
// for either kind of bar.
AcGePoint3d NearestOn(const ScoutSegment& segment, const AcGePoint3d& q, bool variable) {
  switch (segment.kind) {
    case ScoutSegment::kStraight:
      return NearestOnStraight(segment, q, variable);
    case ScoutSegment::kArc:
      return NearestOnArc(segment, q);
    default:
      return segment.p1;
  }
}

// Where a label attaches to one segment: a point's own point, a straight segment's middle, the
// point at half an arc's parameter range.
AcGePoint3d LabelPointOf(const ScoutSegment& segment) {
  switch (segment.kind) {
    case ScoutSegment::kStraight:
      return AcGeLineSeg3d(segment.p1, segment.p2).midPoint();
    case ScoutSegment::kArc: {
      const AcGeCircArc3d arc(segment.p1, segment.p2, segment.p3);
      AcGeInterval range;
      arc.getInterval(range);
      return arc.evalPoint((range.upperBound() - range.lowerBound()) / 2.0);
    }
    default:
      return segment.p1;
  }
}

// Appends where one segment meets the line.
void AppendCrossings(const ScoutSegment& segment, const AcGeLinearEnt3d& entity, AcGePoint3dArray& points) {
  switch (segment.kind) {
    case ScoutSegment::kStraight: {
      AcGePoint3d point;
      if (AcGeLineSeg3d(segment.p1, segment.p2).intersectWith(entity, point)) points.append(point);
      break;
    }
    case ScoutSegment::kArc: {
      int count = 0;
      AcGePoint3d first;
      AcGePoint3d second;
      AcGeCircArc3d(segment.p1, segment.p2, segment.p3).intersectWith(entity, count, first, second);
      // The count tells which of the two output points were filled in, so `second` may be used
      // only when it is 2.
      if (count >= 1) points.append(first);
      if (count == 2) points.append(second);
      break;
    }
    default:
      if (entity.isOn(segment.p1)) points.append(segment.p1);
      break;
  }
}

}  // namespace

// The range is tested before the lookup because `at` throws outside it, and a negative index would
// become a huge unsigned one. A single cut has no positions, so the answer for it is false
// whatever the index.
bool CBarCutScout::isPresent(Adesk::Int32 bar) const {
  return bar >= 0 && bar < positionCount() && barTransforms_.at(static_cast<std::size_t>(bar)) != nullptr;
}

Acad::ErrorStatus CBarCutScout::nearestPoint(const AcGePoint3d& point, AcGePoint3d& out, double* distance,
                                             Adesk::Int32* barIndex, const Adesk::Int32* onlyBar,
                                             AcDbObjectId objectId) const {
  // With no segments nothing would be measured, and the caller would get the origin at an enormous
  // distance together with a success status.
  if (segments_.empty()) return status::kRefusedOrUnavailable;
  const AcGePoint3d q = Flat(point);
  bool hasStraight = false;
  for (const auto& segment : segments_) hasStraight = hasStraight || segment->kind == ScoutSegment::kStraight;
  // The object is opened only when a straight segment exists, since nothing else depends on the
  // answer. It is also asked once here rather than once per segment and bar.
  const bool variable = hasStraight && IsVariableBar(objectId);

  double best = std::numeric_limits<double>::max();
  AcGePoint3d nearest;
  Adesk::Int32 nearestBar = 0;
  // Keeps the best candidate so far across all bars and segments. The comparison is strict, so of
  // two equally near candidates the one met first wins, which means the lower bar index in a row.
  const auto measure = [&](const ScoutSegment& segment, Adesk::Int32 bar) {
    const AcGePoint3d candidate = NearestOn(segment, q, variable);
    const double d = q.distanceTo(candidate);
    if (d < best) {
      best = d;
      nearest = candidate;
      nearestBar = bar;
    }
  };
  if (!barTransforms_.empty()) {
    const bool restricted = onlyBar != nullptr && isPresent(*onlyBar);
    for (int j = 0; j < positionCount(); ++j) {
      if (!isPresent(j) || (restricted && j != *onlyBar)) continue;
      // The stored segments describe the reference bar only. Each position gets a temporary copy
      // moved onto its own bar, and the stored ones stay unchanged for the next position.
      for (const auto& segment : segments_) measure(segment->transformedBy(*positionTransform(j)), j);
    }
  } else {
    for (const auto& segment : segments_) measure(*segment, 0);
  }
  out = nearest;
  if (distance != nullptr) *distance = best;
  if (barIndex != nullptr) *barIndex = nearestBar;
  return Acad::eOk;
}

Acad::ErrorStatus CBarCutScout::barPoint(AcGePoint3d& out, const Adesk::Int32* bar) const {
  if (segments_.empty()) return status::kRefusedOrUnavailable;
  AcGePoint3d point = segments_.front()->p1;
  if (!barTransforms_.empty()) {
    // A row needs an index to know which bar is meant. For a single cut this block is skipped and
    // `bar` is ignored, so null is acceptable there.
    if (bar == nullptr || *bar < 0 || *bar >= positionCount()) return status::kRefusedOrUnavailable;
    if (const AcGeMatrix3d* transform = positionTransform(*bar)) point.transformBy(*transform);
  }
  out = Flat(point);
  return Acad::eOk;
}

Acad::ErrorStatus CBarCutScout::labelPoint(AcGePoint3d& out, Adesk::Int32 bar) const {
  if (segments_.empty()) return status::kRefusedOrUnavailable;
  const ScoutSegment* chosen = nullptr;
  for (const auto& segment : segments_) {
    if (segment->kind != ScoutSegment::kPoint) {
      chosen = segment.get();
      break;
    }
  }
  // A negative index takes the segment as stored, with no bar transform applied.
  if (bar < 0) {
    // A single cut: the last segment when all are points.
    out = Flat(LabelPointOf(chosen != nullptr ? *chosen : *segments_.back()));
    return Acad::eOk;
  }
  if (!isPresent(bar)) return status::kRefusedOrUnavailable;
  // When all segments are points a row falls back to the first one, whereas the branch above falls
  // back to the last.
  const ScoutSegment& segment = chosen != nullptr ? *chosen : *segments_.front();
  out = Flat(LabelPointOf(segment.transformedBy(*positionTransform(bar))));
  return Acad::eOk;
}

Acad::ErrorStatus CBarCutScout::labelPoints(AcGePoint3dArray& points, AcArray<Adesk::Int32>* indices) const {
  // An empty scout also comes this way, as it has no transforms. `labelPoint` then refuses,
  // nothing is appended and the answer is still eOk, so callers must look at the length of the
  // list.
  if (barTransforms_.empty()) {
    AcGePoint3d point;
    if (labelPoint(point, -1) == Acad::eOk) {
      points.append(point);
      if (indices != nullptr) indices->append(-1);
    }
    return Acad::eOk;
  }
  for (int j = 0; j < positionCount(); ++j) {
    AcGePoint3d point;
    if (!isPresent(j) || labelPoint(point, j) != Acad::eOk) continue;
    points.append(point);
    if (indices != nullptr) indices->append(j);
  }
  return Acad::eOk;
}

bool CBarCutScout::intersectWith(const AcGeLinearEnt3d& entity, AcGePoint3dArray& points,
                                 const Adesk::Int32* onlyBar) const {
  if (!barTransforms_.empty()) {
    for (int j = 0; j < positionCount(); ++j) {
      // Unlike in `nearestPoint`, the restriction holds even when the requested bar is absent: no
      // bar is then tested and nothing is appended.
      if (!isPresent(j) || (onlyBar != nullptr && j != *onlyBar)) continue;
      for (const auto& segment : segments_) AppendCrossings(segment->transformedBy(*positionTransform(j)), entity, points);
    }
  } else {
    for (const auto& segment : segments_) AppendCrossings(*segment, entity, points);
  }
  return !points.isEmpty();
}

// The duplicates are judged by the bars' reference points; an entry whose bar cannot be
// located has no point to compare and is passed over, so that it neither is marked nor stands
// for an earlier point.
Acad::ErrorStatus CBarCutScout::findDuplicates(const AcDbObjectIdArray& cutIds,
                                               const AcArray<Adesk::Int32>& barIndices,
                                               AcArray<Adesk::Int32>& duplicates) {
  AcDbObjectIdArray seenCuts;
  AcGePoint3dArray seenPoints;
  // The two lists are read in parallel, so surplus entries of the longer one are ignored.
  const int count = cutIds.length() < barIndices.length() ? cutIds.length() : barIndices.length();
  for (int k = 0; k < count; ++k) {
    // The status can be dropped because a failed load leaves the scout empty, and `barPoint` then
    // refuses and the entry is skipped. Whatever the scout held before the call is lost.
    static_cast<void>(load(cutIds[k]));
    AcGePoint3d point;
    if (barPoint(point, &barIndices[k]) != Acad::eOk) continue;
    bool duplicate = false;
    for (int i = 0; i < seenCuts.length() && !duplicate; ++i) {
      // Both the cut and the point must match, so bars of different cuts at one place are not
      // duplicates. For one cut with bar indices 0, 1, 0 at distinct places, only k = 2 is
      // appended.
      duplicate = seenCuts[i] == cutIds[k] && seenPoints[i].isEqualTo(point);
    }
    if (duplicate) {
      duplicates.append(k);
    } else {
      // Only the first entry of each group is remembered; later ones are compared with it and not
      // with each other.
      seenCuts.append(cutIds[k]);
      seenPoints.append(point);
    }
  }
  return Acad::eOk;
}

bool CBarCutScout::barTransform(AcGeMatrix3d& out, Adesk::Int32 bar) const {
  if (barTransforms_.empty()) {
    out = viewTransform_;
    return true;
  }
  if (!isPresent(bar)) return false;
  // The order matters: the view transform acts on a point first, then the position's transform
  // carries the result from the reference bar to bar `bar`.
  out = *positionTransform(bar) * viewTransform_;
  return true;
}

Acad::ErrorStatus CBarCutScout::copyPointToAllBars(const AcGePoint3d& point, Adesk::Int32 bar,
                                                   AcGePoint3dArray& points, AcArray<Adesk::Int32>& indices) const {
  if (barTransforms_.empty() || bar < 0) return Acad::eOk;
  if (!isPresent(bar)) return status::kRefusedOrUnavailable;
  // Goes back to the reference bar first, because the position transforms all start from there. If
  // bars 0, 1 and 2 are shifted by 0, 200 and 400 in x, the point (205,3) on bar 1 becomes (5,3)
  // here, and the loop yields (5,3), (205,3) and (405,3). The source bar is thus among the
  // results. The point is copied because `transformBy` changes its object.
  const AcGePoint3d onReference = AcGePoint3d(point).transformBy(positionTransform(bar)->inverse());
  for (int j = 0; j < positionCount(); ++j) {
    if (!isPresent(j)) continue;
    points.append(Flat(AcGePoint3d(onReference).transformBy(*positionTransform(j))));
    indices.append(j);
  }
  return Acad::eOk;
}

Acad::ErrorStatus CBarCutScout::mapPointIntoBar(const AcGePoint3d& point, const AcGeMatrix3d& system,
                                                AcGePoint3d& out, Adesk::Int32 bar) const {
  AcGeMatrix3d target;
  // Fails only for a row; a single cut accepts any index and maps into its view transform.
  if (!barTransform(target, bar)) return status::kRefusedOrUnavailable;
  AcGePoint3d fromOrigin;
  AcGeVector3d fromX;
  AcGeVector3d fromY;
  AcGeVector3d fromZ;
  scout_geometry::SystemOf(system, fromOrigin, fromX, fromY, fromZ);
  AcGePoint3d toOrigin;
  AcGeVector3d toX;
  AcGeVector3d toY;
  AcGeVector3d toZ;
  scout_geometry::SystemOf(target, toOrigin, toX, toY, toZ);
  AcGeMatrix3d alignment;
  // The alignment carries the source origin and axes onto the target's, so the point keeps its
  // place relative to the system. With unrotated systems at (100,0) and (300,50), the point
  // (110,5) becomes (310,55).
  alignment.setToAlignCoordSys(fromOrigin, fromX, fromY, fromZ, toOrigin, toX, toY, toZ);
  out = Flat(AcGePoint3d(point).transformBy(alignment));
  return Acad::eOk;
}
