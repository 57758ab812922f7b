// MoRcBarRowReference: the tracks, crossings and station mapping that find where a row is split
// by a line or a curve (RowSplitTracks.h).
#include <cmath>

#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/row/split/RowSplitTracks.h"
#include "concrete/bar/polylines/PolylineCopies.h"
#include "concrete/bar/polylines/PolylineIntersections.h"
#include "concrete/bar/polylines/PolylineOffsets.h"
#include "concrete/bar/polylines/PolylineVertices.h"
#include "concrete/bar/shapes/UnitScaling.h"
#include "db/entities/AcDbPolyline.h"
#include "ge/AcGeLine3d.h"

namespace row_split {

namespace {

// A fixed angle of this size means bars square to the path, so MapToPath turns the tangent by the
// difference from it.
constexpr double kHalfPi = 1.5707963267948966;

// Of the two points an arc gives, the one nearer to `to`; the first point otherwise.
AcGePoint3d NearerCrossing(const AcGePoint3d& first, const AcGePoint3d& second, int count, const AcGePoint3d& to) {
  // The second point is looked at only when the count is 2; at equal distances the first is kept.
  return count == 2 && second.distanceTo(to) < first.distanceTo(to) ? second : first;
}

}  // namespace

// True when a track is the path shifted as a whole, so that a station on the track is the same
// station on the path. Otherwise the track is an offset whose arcs change length: a quarter arc of
// radius 1000 is about 1571 long, its offset at radius 900 about 1414, and stations must go
// through MapToPath.
bool MovedCopyKeepsStations(const MoRcBarRowReference& row) {
  return row.classify(MoRcBarRowReference::kFixedAngleSet) == MoRcBarRowReference::kHasFixedAngle ||
         row.classify(MoRcBarRowReference::kPathShape) == MoRcBarRowReference::kStraightPath;
}

// When the row reports no plane of its own, the plane through the path's first vertex with the
// polyline's normal stands in, so this fails only for a missing or empty path.
bool PathPlaneOf(const MoRcBarRowReference& row, AcGePlane& plane) {
  const AcDbPolyline* path = row.path();
  if (path == nullptr || path->numVerts() < 1) return false;
  if (row.isPathPlanar(plane) == Acad::eOk) return true;
  AcGePoint3d first;
  path->getPointAt(0, first);
  plane = AcGePlane(first, path->normal());
  return true;
}

Acad::ErrorStatus PathLengthOf(const MoRcBarRowReference& row, double& length) {
  const AcDbPolyline* path = row.path();
  if (path == nullptr) return Acad::eNullObjectPointer;
  double endParam = 0.0;
  if (const Acad::ErrorStatus status = path->getEndParam(endParam); status != Acad::eOk) return status;
  return path->getDistAtParam(endParam, length);
}

Acad::ErrorStatus PathPointAt(const MoRcBarRowReference& row, double station, AcGePoint3d& point) {
  const AcDbPolyline* path = row.path();
  if (path == nullptr) return Acad::eNullObjectPointer;
  return path->getPointAtDist(station, point);
}

// Goes through the curve parameter, so the point must lie on the curve; the error for one that
// does not is passed on and the station is left unset.
Acad::ErrorStatus StationOnCurve(const AcDbCurve& curve, const AcGePoint3d& point, double& station) {
  double param = 0.0;
  if (const Acad::ErrorStatus status = curve.getParamAtPoint(point, param); status != Acad::eOk) return status;
  return curve.getDistAtParam(param, station);
}

// Gives the path carried through the point, either shifted whole or offset, as
// MovedCopyKeepsStations decides. The caller owns the track, which stays null on any failure.
Acad::ErrorStatus TrackThroughPoint(const MoRcBarRowReference& row, const AcGePoint3d& point, bool strict,
                                    std::unique_ptr<AcDbPolyline>& track) {
  track.reset();
  const AcDbPolyline* path = row.path();
  if (path == nullptr || path->numVerts() < 2) return Acad::eInvalidInput;
  AcDbPolyline* made = nullptr;
  Acad::ErrorStatus status = Acad::eOk;
  if (MovedCopyKeepsStations(row)) {
    AcGePoint3d nearest;
    // The path counts as extended past its ends, so the shift has no part along a straight path.
    // For a path from (0,0) to (1000,0) and the point (-50,30) the nearest point is (-50,0) and
    // the shift (0,30); stopping at the path's start would shift the stations by 50.
    status = path->getClosestPointTo(point, nearest, Adesk::kTrue);
    if (status == Acad::eOk) status = CopyPolylineMoved(path, nearest, point, made, nullptr);
  } else {
    AcGePoint3d first;
    path->getPointAt(0, first);
    status = OffsetPolylineThroughPoint(path, first, point, made, nullptr, strict);
  }
  // Ownership is taken before the status is checked, so a polyline handed back along with an error
  // is still freed.
  std::unique_ptr<AcDbPolyline> owned(made);
  if (status != Acad::eOk) return status;
  if (owned == nullptr) return Acad::eInvalidInput;
  track = std::move(owned);
  return Acad::eOk;
}

// Joins the vertex of the same index from bar to bar into one polyline, each vertex projected on
// the given plane. One bar that cannot supply its shape, vertex or placement fails the whole
// track, since a gap would join bars that are not neighbours.
Acad::ErrorStatus VertexTrack(const MoRcBarRowReference& row, const MoRcBarDefinition& definition, int vertexIndex,
                              const AcGePlane& plane, std::unique_ptr<AcDbPolyline>& track) {
  track.reset();
  const int bars = row.barCount(1);
  AcGePoint3dArray points;
  for (int bar = 0; bar < bars; ++bar) {
    AcGePoint3dArray shape;
    if (const Acad::ErrorStatus status = row.barShapeAt(bar, shape, &definition); status != Acad::eOk) return status;
    // Checked for each bar, because the number of shape points may differ from bar to bar.
    if (vertexIndex < 0 || vertexIndex >= shape.length()) return Acad::eInvalidInput;
    AcGePoint3d vertex = shape[vertexIndex];
    // Scaling comes before the placement, which would otherwise have its translation scaled too.
    ScalePointByUnits(vertex, /*toDrawingUnits=*/true);
    AcGeMatrix3d placement;
    if (const Acad::ErrorStatus status = row.getPlacementMatrix(placement, &definition, bar); status != Acad::eOk) {
      return status;
    }
    points.append(vertex.transformBy(placement).orthoProject(plane));
  }
  // A single bar gives one point and so no track.
  if (points.length() < 2) return Acad::eInvalidInput;
  AcDbPolyline* made = nullptr;
  const Acad::ErrorStatus status = BuildPolyline(points, nullptr, plane.normal(), made);
  std::unique_ptr<AcDbPolyline> owned(made);
  if (status != Acad::eOk) return status;
  if (owned == nullptr || owned->numVerts() < 2) return Acad::eInvalidInput;
  track = std::move(owned);
  return Acad::eOk;
}

// Reduces the cut to a line, the one shared by the cutting plane and the track's plane, and
// intersects that with the track. Parallel planes share no line and count as no crossing.
bool CrossTrack(const AcGePlane& cuttingPlane, const AcDbPolyline& track, const AcGePoint3d& nearTo, double& station) {
  AcGePlane trackPlane;
  AcDb::Planarity planarity = AcDb::kNonPlanar;
  if (track.getPlane(trackPlane, planarity) != Acad::eOk) return false;
  AcGeLine3d line;
  if (!cuttingPlane.intersectWith(trackPlane, line)) return false;
  AcGePoint3d first;
  AcGePoint3d second;
  int count = 0;
  if (IntersectLineWithPolyline(line, &track, first, second, &count) != 1) return false;
  return StationOnCurve(track, NearerCrossing(first, second, count, nearTo), station) == Acad::eOk;
}

// Finds the path station of the bar that passes through a track station: a plane through the track
// point, holding the bar, is cut with the path. Without a fixed angle, station 706.9 on a track
// arc of radius 900 is 45 degrees along and maps to 785.4 on a concentric path of radius 1000.
Acad::ErrorStatus MapToPath(const MoRcBarRowReference& row, const AcDbPolyline& track, double trackStation,
                            double& pathStation) {
  const AcDbPolyline* path = row.path();
  if (path == nullptr) return Acad::eNullObjectPointer;
  if (track.numVerts() < 2) return Acad::eInvalidInput;
  AcGePoint3d point;
  if (const Acad::ErrorStatus status = track.getPointAtDist(trackStation, point); status != Acad::eOk) return status;
  AcGeVector3d direction;
  if (row.fixedAngle() >= 0.0) {
    AcGePoint3d start;
    track.getPointAt(0, start);
    // Bars at a fixed angle are parallel to each other, so the tangent at the track's start serves
    // for every station.
    if (const Acad::ErrorStatus status = row.tangentAt(track, start, 0.0, direction, 0); status != Acad::eOk) {
      return status;
    }
    // The result is the normal of the bar's plane. An angle of pi/2 leaves the tangent as it is,
    // so the bar stands square to it; pi/4 turns it back by pi/4, which puts the bar at 45 degrees
    // to the tangent.
    direction.rotateBy(row.fixedAngle() - kHalfPi, row.rowNormal());
  } else if (const Acad::ErrorStatus status = row.tangentAt(track, point, trackStation, direction, 0);
             status != Acad::eOk) {
    return status;
  }
  if (direction.isZeroLength()) return Acad::eInvalidInput;
  AcGePlane pathPlane;
  AcGeLine3d line;
  if (!PathPlaneOf(row, pathPlane) || !AcGePlane(point, direction.normal()).intersectWith(pathPlane, line)) {
    return Acad::eInvalidInput;
  }
  AcGePoint3d first;
  AcGePoint3d second;
  int count = 0;
  if (IntersectLineWithPolyline(line, path, first, second, &count) != 1) return Acad::eInvalidInput;
  // Where the line meets the path twice, the crossing nearer to the track point is taken as the
  // bar's own.
  return StationOnCurve(*path, NearerCrossing(first, second, count, point), pathStation);
}

}  // namespace row_split
