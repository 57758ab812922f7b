// Splits and trims of paths at a point.
#include "concrete/bar/polylines/PolylineSplitting.h"

#include "concrete/bar/polylines/PolylineBulges.h"
#include "concrete/bar/polylines/PolylineLengths.h"
#include "concrete/bar/polylines/PolylineVertices.h"
#include "concrete/bar/shapes/ShapeAngles.h"
#include "db/entities/AcDb3dPolyline.h"
#include "db/entities/AcDbCurve.h"
#include "db/entities/AcDbPolyline.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"

namespace {

constexpr double kHalfTurn = 3.14159265358979;

// Points are world points. Bulge i bends the segment that leaves point i, so the last bulge of a
// part bends nothing once it is built open.
struct Part {
  AcGePoint3dArray points;
  AcGeDoubleArray bulges;
  void add(const AcGePoint3d& point, double bulge) {
    points.append(point);
    bulges.append(bulge);
  }
};

struct Scan {
  Part first;
  Part second;
  unsigned int stop = 0;  // the vertex at which the scan stopped; the vertex count when it ran out
};

// Splits the arc segment (start, end, bulge), all in the polyline's plane, at `point`: the
// first part's last bulge and the second part's first one keep the arc's centre.
void splitArc(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, const AcGePoint3d& point,
              const AcGePoint3d& worldPoint, Scan& scan) {
  // The point is the arc's end, so the arc stays whole with its bulge. The second part is left
  // empty here; the closing loop of scanToPoint starts it with the end vertex and that vertex's
  // own bulge.
  if (end.isEqualTo(point)) {
    scan.first.add(worldPoint, 0.0);
    return;
  }
  AcGePoint3d centre;
  const double startTangent = SegmentTangentAngle(start, end, bulge, /*atEnd=*/false, centre);
  // The start vertex must already be the last entry of the first part, since its bulge is replaced
  // here by that of the shorter arc.
  double firstBulge = scan.first.bulges.last();
  BulgeFromStartTangent(start, point, startTangent, firstBulge);
  scan.first.bulges.last() = firstBulge;
  scan.first.add(worldPoint, 0.0);
  // Looking back from the point along the reversed arc and adding a half turn gives the direction
  // of travel there. For a half circle from (0,0) to (2,0) with bulge 1, split at (1,-1), the
  // backward angle is 180 degrees, the sum 360, so travel runs along +x; each quarter gets a bulge
  // of about 0.414.
  double pointTangent = SegmentTangentAngle(point, start, -firstBulge, /*atEnd=*/false, centre) + kHalfTurn;
  NormalizeAngle(pointTangent);
  double secondBulge = 0.0;
  BulgeFromStartTangent(point, end, pointTangent, secondBulge);
  scan.second.add(worldPoint, secondBulge);
}

// Walks the vertices up to the point and fills both parts; eInvalidInput when the point is
// the end of an open polyline or a closed one does not hold it.
Acad::ErrorStatus scanToPoint(const AcGePoint3d& point, const AcDbPolyline& polyline, Scan& scan) {
  const unsigned int count = polyline.numVerts();
  // onSegAt and the 2-D vertices work in the polyline's own plane, so the world point is carried
  // there. Its z is dropped: the segment test ignores height, while the vertex test compares full
  // world positions.
  const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(polyline.normal().normal());
  const AcGePoint3d local = toPlane * point;
  const AcGePoint2d point2d(local.x, local.y);
  const AcGePoint3d flat(local.x, local.y, 0.0);
  // A point at the end of the last segment of an open polyline is its end.
  const auto endsPolyline = [&](unsigned int segment) { return !polyline.isClosed() && segment + 2 == count; };

  unsigned int i = 0;
  for (; i < count; ++i) {
    AcGePoint3d position;
    double bulge = 0.0;
    polyline.getPointAt(i, position);
    polyline.getBulgeAt(i, bulge);
    // A hit on vertex 0 leaves the first part empty, and the callers then build no first polyline.
    if (position.isEqualTo(point)) {
      scan.second.add(position, bulge);
      break;
    }
    scan.first.add(position, bulge);
    double param = 0.0;
    if (!polyline.onSegAt(i, point2d, param)) continue;
    AcGePoint2d start2d;
    AcGePoint2d end2d;
    polyline.getPointAt(i, start2d);
    // The closing segment ends at vertex 0: with 4 vertices, segment 3 gives (3 + 1) % 4 = 0.
    polyline.getPointAt((i + 1) % count, end2d);
    if (end2d.isEqualTo(point2d) && endsPolyline(i)) {
      // Moves the index to the last vertex so that the check after the loop refuses the point:
      // with 4 vertices the last segment is 2, i becomes 3, and 3 + 1 == 4.
      i = count - 1;
      break;
    }
    if (polyline.segType(i) == AcDbPolyline::kArc) {
      splitArc(AcGePoint3d(start2d.x, start2d.y, 0.0), AcGePoint3d(end2d.x, end2d.y, 0.0), bulge, flat, point, scan);
    } else {
      scan.first.add(point, 0.0);
      scan.second.add(point, 0.0);
    }
    break;
  }
  scan.stop = i;
  if ((!polyline.isClosed() && i + 1 == count) || (polyline.isClosed() && i == count)) return Acad::eInvalidInput;
  // Vertex i is already placed in one of the parts, so the rest starts one further on. After a
  // scan that ran out, nothing is added and the second part stays empty.
  for (unsigned int next = i + 1; next < count; ++next) {
    AcGePoint3d position;
    double bulge = 0.0;
    polyline.getPointAt(next, position);
    polyline.getBulgeAt(next, bulge);
    scan.second.add(position, bulge);
  }
  return Acad::eOk;
}

double lengthOf(const AcDbPolyline* polyline) {
  double length = 0.0;
  GetPolylineLength(polyline, length);
  return length;
}

void dropIfWithoutLength(AcDbPolyline*& part) {
  if (part != nullptr && lengthOf(part) == 0.0) {
    delete part;
    part = nullptr;
  }
}

void dropIfWithoutLength(AcDb3dPolyline*& part) {
  if (part == nullptr) return;
  double length = 0.0;
  Get3dPolylineLength(part, length);
  if (length == 0.0) {
    delete part;
    part = nullptr;
  }
}

}  // namespace

// Both out-parameters must come in null or owning a polyline that may be deleted: BuildPolyline
// deletes what it finds, and the length checks at the end read them even when no part was built.
// If the second build fails, the first part is already handed over and is the caller's to delete.
Acad::ErrorStatus SplitPolylineAtPoint(const AcGePoint3d& point, const AcDbPolyline& polyline, AcDbPolyline*& first,
                                       AcDbPolyline*& second, const AcGeVector3d& normal, bool reverseFirst) {
  Scan scan;
  if (const Acad::ErrorStatus es = scanToPoint(point, polyline, scan); es != Acad::eOk) return es;
  if (!scan.first.points.isEmpty()) {
    if (reverseFirst) ReverseVertices(scan.first.points, scan.first.bulges);
    if (const Acad::ErrorStatus es = BuildPolyline(scan.first.points, &scan.first.bulges, normal, first);
        es != Acad::eOk) {
      return es;
    }
  }
  if (!scan.second.points.isEmpty()) {
    if (const Acad::ErrorStatus es = BuildPolyline(scan.second.points, &scan.second.bulges, normal, second);
        es != Acad::eOk) {
      return es;
    }
  }
  dropIfWithoutLength(first);
  dropIfWithoutLength(second);
  return Acad::eOk;
}

Acad::ErrorStatus TrimPolylineAtPoint(const AcGePoint3d& point, AcDbPolyline*& polyline, bool keepFirst) {
  if (polyline == nullptr) return status::kRefusedOrUnavailable;
  Scan scan;
  if (const Acad::ErrorStatus es = scanToPoint(point, *polyline, scan); es != Acad::eOk) return es;
  const Part& kept = keepFirst ? scan.first : scan.second;
  // Built beside the original, which supplies the normal and has to survive a refusal; the
  // original is deleted only once the new part is known to have length. It starts null because
  // BuildPolyline deletes the pointer it is given.
  AcDbPolyline* built = nullptr;
  if (kept.points.length() > 1) {
    if (const Acad::ErrorStatus es = BuildPolyline(kept.points, &kept.bulges, polyline->normal(), built);
        es != Acad::eOk) {
      return es;
    }
  }
  if (built != nullptr && lengthOf(built) != 0.0) {
    delete polyline;
    polyline = built;
    return Acad::eOk;
  }
  delete built;
  return status::kRefusedOrUnavailable;
}

Acad::ErrorStatus Split3dPolylineAtPoint(const AcGePoint3d& point, const AcDb3dPolyline& polyline,
                                         AcDb3dPolyline*& first, AcDb3dPolyline*& second, bool reverseFirst) {
  AcGePoint3dArray points;
  // A closed polyline's list ends with its first point again, so the loop below also covers the
  // closing segment.
  Get3dPolylineVertices(&polyline, points);
  AcGePoint3dArray firstPoints;
  AcGePoint3dArray secondPoints;
  int i = 0;
  bool stopped = false;
  for (; i + 1 < points.length(); ++i) {
    if (points[i].isEqualTo(point)) {
      secondPoints.append(points[i]);
      stopped = true;
      break;
    }
    firstPoints.append(points[i]);
    if (AcGeLineSeg3d(points[i], points[i + 1]).isOn(point)) {
      firstPoints.append(point);
      secondPoints.append(point);
      stopped = true;
      break;
    }
  }
  if (stopped) {
    // A split point at a segment's end is that vertex: it is not repeated.
    for (int next = i + 1; next < points.length(); ++next) {
      if (!points[next].isEqualTo(secondPoints.last())) secondPoints.append(points[next]);
    }
  }
  if (firstPoints.length() > 1) {
    if (reverseFirst) firstPoints.reverse();
    first = NewOpen3dPolyline(firstPoints);
  }
  // A split at the last vertex leaves a single point here, so no second polyline is made and the
  // out-parameter keeps the caller's value. The length checks below still read it, so it must be
  // null or valid on entry.
  if (secondPoints.length() > 1) second = NewOpen3dPolyline(secondPoints);
  dropIfWithoutLength(first);
  dropIfWithoutLength(second);
  return Acad::eOk;
}

Acad::ErrorStatus SplitCurveKeepingPoint(const AcGePoint3d& splitPoint, const AcGePoint3d& keepPoint,
                                         AcDbCurve*& curve) {
  if (curve == nullptr) return status::kRefusedOrUnavailable;
  double param = 0.0;
  // The parameter itself is not used; the query only refuses a split point that is not on the
  // curve before anything is changed.
  if (const Acad::ErrorStatus es = curve->getParamAtPoint(splitPoint, param); es != Acad::eOk) return es;
  AcGePoint3dArray at;
  at.append(splitPoint);
  AcDbVoidPtrArray pieces;
  if (const Acad::ErrorStatus es = curve->getSplitCurves(at, pieces); es != Acad::eOk) return es;
  if (pieces.length() < 2) {
    // The pieces belong to this function, so a lone piece is freed here while the original curve
    // stays in use.
    for (int i = 0; i < pieces.length(); ++i) delete static_cast<AcDbEntity*>(pieces[i]);
    return Acad::eOk;
  }
  // From here on there is no way back to the original: if neither end piece holds the keep point,
  // the caller gets null and the failing status.
  delete curve;
  curve = nullptr;
  auto* firstPiece = static_cast<AcDbCurve*>(pieces.first());
  auto* lastPiece = static_cast<AcDbCurve*>(pieces.last());
  // A successful query means that the piece holds the keep point. The first piece is asked first,
  // so it wins when the keep point is the split point that both share.
  Acad::ErrorStatus es = firstPiece->getParamAtPoint(keepPoint, param);
  AcDbCurve* kept = nullptr;
  if (es == Acad::eOk) {
    kept = firstPiece;
  } else {
    es = lastPiece->getParamAtPoint(keepPoint, param);
    if (es == Acad::eOk) kept = lastPiece;
  }
  // Frees each piece but the kept one, including middle pieces that were not asked; with nothing
  // kept, all of them go.
  for (int i = 0; i < pieces.length(); ++i) {
    if (pieces[i] != kept) delete static_cast<AcDbEntity*>(pieces[i]);
  }
  curve = kept;
  return es;
}
