// The outline queries of the free-area scan, on the outline in the drawing (opened for each
// query) or on a copy already read.
#include "description/commands/automatic/layout/OutlineQueries.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "db/AcDbEntity.h"
#include "db/entities/AcDb2dPolyline.h"
#include "db/entities/AcDbLine.h"
#include "db/entities/AcDbPolyline.h"
#include "ed/AcEdOutput.h"
#include "ed/AcEdView.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeMatrix3d.h"

namespace {

void SayCannotOpen(Acad::ErrorStatus status) {
  acutPrintf(L"\nCannot open object - %s.\n", acadErrorStatusText(status));
}

// A direction folded into [0, kScanPi]: its angle in [0, 2pi) less kScanPi when above it.
double FoldedAngle(const AcGeVector2d& direction) {
  double angle = direction.angle();
  // Opposite directions fold together, 225 degrees becoming 45. Exactly kScanPi stays, so a
  // horizontal segment gives 0 or kScanPi depending on its direction of travel.
  if (angle > kScanPi) angle -= kScanPi;
  return angle;
}

AcGePoint2d Flat(const AcGePoint3d& point) { return AcGePoint2d(point.x, point.y); }

// A point of the user coordinate system in the world, and back.
AcGePoint3d UcsToWorld(const AcGePoint3d& point) {
  ads_point from = {point.x, point.y, point.z};
  ads_point to = {point.x, point.y, point.z};
  // kFalse converts a position, so the origin of the user coordinate system counts and not just
  // its axes.
  acdbUcs2Wcs(from, to, Adesk::kFalse);
  return AcGePoint3d(to[0], to[1], to[2]);
}

AcGePoint3d WorldToUcs(const AcGePoint3d& point) {
  ads_point from = {point.x, point.y, point.z};
  ads_point to = {point.x, point.y, point.z};
  acdbWcs2Ucs(from, to, Adesk::kFalse);
  return AcGePoint3d(to[0], to[1], to[2]);
}

// The crossings of a temporary line with the outline.
AcGePoint3dArray LineCrossings(const AcGePoint3d& from, const AcGePoint3d& to, const AcDbPolyline& outline,
                               AcDb::Intersect mode) {
  const AcDbLine line(from, to);
  AcGePoint3dArray points;
  line.intersectWith(&outline, mode, points);
  return points;
}

bool AnyEqual(const AcGePoint3dArray& points, const AcGePoint3d& point) {
  for (int i = 0; i < points.length(); ++i) {
    if (points[i].isEqualTo(point)) return true;
  }
  return false;
}

// A copy of the outline in the drawing as a lightweight polyline (an old-style one converted),
// or null when it cannot be read or is no polyline; what went wrong is said on the command line.
std::unique_ptr<AcDbPolyline> ReadOutline(AcDbObjectId id) {
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) {
    acutPrintf(L"\nCannot open object");
    return nullptr;
  }
  std::unique_ptr<AcDbPolyline> copy;
  if (auto* polyline = AcDbPolyline::cast(entity)) {
    // The clone belongs to the caller and stays valid after the entity is closed.
    copy.reset(AcDbPolyline::cast(polyline->clone()));
  } else if (AcDb2dPolyline::cast(entity) != nullptr) {
    copy = std::make_unique<AcDbPolyline>();
    AcDbEntity* source = entity;
    // Without the transfer of the id the old polyline stays in the drawing as it was; only the
    // copy is lightweight.
    if (copy->convertFrom(source, /*transferId=*/Adesk::kFalse) != Acad::eOk) copy.reset();
  } else {
    acutPrintf(L"\nSelected entity is not a polyline");
    entity->close();
    return nullptr;
  }
  const Acad::ErrorStatus closed = entity->close();
  if (closed != Acad::eOk) {
    acutPrintf(L"Failed: %s.\n", acadErrorStatusText(closed));
    return nullptr;
  }
  return copy;
}

// The box of the key points, z 0; false without key points.
bool KeyPointBox(const AcGePoint3dArray& keyPoints, AcDbExtents& extents) {
  // The key points include the extreme points of the arcs, so the box also covers an arc that
  // bulges beyond its vertices.
  if (keyPoints.isEmpty()) return false;
  AcGePoint3d low(keyPoints[0].x, keyPoints[0].y, 0.0);
  AcGePoint3d high = low;
  for (int i = 1; i < keyPoints.length(); ++i) {
    low.x = std::min(low.x, keyPoints[i].x);
    low.y = std::min(low.y, keyPoints[i].y);
    high.x = std::max(high.x, keyPoints[i].x);
    high.y = std::max(high.y, keyPoints[i].y);
  }
  extents.set(low, high);
  return true;
}

}  // namespace

// Answers 2 when the id now names a lightweight polyline, converted or not, 0 for another kind of
// entity and -1 on failure.
int EnsureLightweightPolyline(AcDbObjectId id) {
  AcDbEntity* entity = nullptr;
  const Acad::ErrorStatus opened = acdbOpenObject(entity, id, AcDb::kForWrite);
  if (opened != Acad::eOk) {
    SayCannotOpen(opened);
    return -1;
  }
  if (AcDb2dPolyline::cast(entity) != nullptr) {
    auto polyline = std::make_unique<AcDbPolyline>();
    AcDbEntity* source = entity;
    // Transferring the id lets callers go on using the same id for the converted polyline.
    const Acad::ErrorStatus converted = polyline->convertFrom(source, /*transferId=*/Adesk::kTrue);
    if (converted != Acad::eOk) {
      acutPrintf(L"\nCannot convert polyline - %s.\n", acadErrorStatusText(converted));
      entity->close();
      return -1;
    }
    // The drawing owns the converted polyline now, in the old one's place.
    polyline.release()->close();
    return 2;
  }
  const bool lightweight = AcDbPolyline::cast(entity) != nullptr;
  entity->close();
  return lightweight ? 2 : 0;
}

int RotatePolyline(AcDbObjectId id, double angle) {
  AcDbEntity* entity = nullptr;
  const Acad::ErrorStatus opened = acdbOpenObject(entity, id, AcDb::kForWrite);
  if (opened != Acad::eOk) {
    SayCannotOpen(opened);
    return -1;
  }
  // The turn is about the world origin, so turning by minus an angle and then by the angle brings
  // the polyline back, up to rounding.
  const Acad::ErrorStatus turned = entity->transformBy(AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis));
  entity->close();
  if (turned != Acad::eOk) {
    acutPrintf(L"\nPolyline transformation failed - %s.\n", acadErrorStatusText(turned));
    return -1;
  }
  return 1;
}

// The vertices, and for each arc the points where the horizontal and vertical lines through its
// centre meet the outline. For an upper half circle of radius 5 around (0, 0) the vertical line
// adds (0, 5), which no vertex shows. The lines may also hit other segments, but those points lie
// on the outline too and do not widen the box. Repeated points are kept.
AcGePoint3dArray OutlineKeyPoints(const AcDbPolyline& outline) {
  AcGePoint3dArray keyPoints;
  for (unsigned int j = 0; j < outline.numVerts(); ++j) {
    if (outline.segType(j) == AcDbPolyline::kArc) {
      AcGeCircArc2d arc;
      outline.getArcSegAt(j, arc);
      const AcGePoint3d centre(arc.center().x, arc.center().y, 0.0);
      keyPoints.append(LineCrossings(centre, centre + AcGeVector3d(1, 0, 0), outline, AcDb::kExtendThis));
      keyPoints.append(LineCrossings(centre, centre + AcGeVector3d(0, 1, 0), outline, AcDb::kExtendThis));
    }
    AcGePoint3d vertex;
    outline.getPointAt(j, vertex);
    keyPoints.append(vertex);
  }
  return keyPoints;
}

AcGePoint3dArray PolylineKeyPoints(AcDbObjectId id) {
  AcDbPolyline* outline = nullptr;
  const Acad::ErrorStatus opened = acdbOpenObject(outline, id, AcDb::kForRead);
  if (opened != Acad::eOk) {
    SayCannotOpen(opened);
    // An empty list makes KeyPointBox fail, and so PolylineExtents as well.
    return AcGePoint3dArray();
  }
  AcGePoint3dArray keyPoints = OutlineKeyPoints(*outline);
  outline->close();
  return keyPoints;
}

int PolylineExtents(AcDbObjectId id, AcDbExtents& extents, double angle) {
  // A turn by 0 leaves the outline as it is: it is not opened for write for it.
  if (angle != 0.0 && RotatePolyline(id, -angle) < 0) return -1;
  // The box is that of the turned outline, which is left turned in the drawing. The caller turns
  // it back when it is done.
  return KeyPointBox(PolylineKeyPoints(id), extents) ? 1 : -1;
}

// Sends rays from the point and counts their crossings: 1 for inside, 0 for outside, onValue for a
// point on the outline, -1 when there are no key points or no usable direction is found.
int PointInOutline(const AcGePoint3d& point, const AcDbPolyline& outline, const AcGePoint3dArray& keyPoints,
                   int onValue) {
  AcDbExtents extents;
  if (!KeyPointBox(keyPoints, extents)) {
    acutPrintf(L"\nError during pline extrems computing");
    return -1;
  }
  const AcGePoint3d local = WorldToUcs(point);
  const AcGePoint3d& low = extents.minPoint();
  const AcGePoint3d& high = extents.maxPoint();
  const AcGePoint2d at = Flat(local);
  // Three times the distance to the farthest corner of the box, so that the ray ends well outside
  // the outline.
  const double reach = 3.0 * std::max({at.distanceTo(AcGePoint2d(low.x, low.y)),
                                       at.distanceTo(AcGePoint2d(high.x, low.y)),
                                       at.distanceTo(AcGePoint2d(high.x, high.y)),
                                       at.distanceTo(AcGePoint2d(low.x, high.y))});
  double angle = 0.0;
  int state = -1;
  int agreeing = 0;
  // One ray can miscount, so three in a row must agree. After a ray that disagrees the count
  // starts afresh: the parities 1, 0, 1, 1, 1 give 1 after the fifth.
  while (agreeing < 3) {
    const AcGePoint3d end = local + AcGeVector3d(std::cos(angle), std::sin(angle), 0.0) * reach;
    const AcGePoint3dArray crossings = LineCrossings(UcsToWorld(local), UcsToWorld(end), outline, AcDb::kOnBothOperands);
    if (AnyEqual(crossings, point)) return onValue;
    bool throughKeyPoint = false;
    for (int i = 0; i < crossings.length() && !throughKeyPoint; ++i) throughKeyPoint = AnyEqual(keyPoints, crossings[i]);
    // A ray through a vertex or an arc's extreme point may touch the outline without crossing it,
    // which would spoil the parity. It is skipped without changing the count, and the next one is
    // turned by 0.01 radians. Past 6.3, just over a full turn, the search gives up.
    if (throughKeyPoint) {
      angle += 0.01;
      if (angle > 6.3) return -1;
      continue;
    }
    // An odd number of crossings means the ray started inside.
    const int parity = crossings.length() % 2 == 1 ? 1 : 0;
    if (state == -1) {
      state = parity;
      agreeing = 1;
    } else if (state == parity) {
      ++agreeing;
    } else {
      state = -1;
      agreeing = 0;
    }
    angle += 0.01;
  }
  return state;
}

int PointInPolyline(const AcGePoint3d& point, AcDbObjectId id, int onValue) {
  const std::unique_ptr<AcDbPolyline> outline = ReadOutline(id);
  if (!outline) return -1;
  // The key points are worked out anew on each call. The scan calls PointInOutline directly to
  // reuse its own.
  return PointInOutline(point, *outline, OutlineKeyPoints(*outline), onValue);
}

// The direction of the segment that holds the point, folded into 0 to kScanPi. When several
// segments hold it the last one tested wins, and a point on none of them gives 0.
double OutlineTangentAngle(const AcGePoint3d& point, const AcDbPolyline& outline) {
  const AcGePoint2d at = Flat(point);
  const unsigned int count = outline.numVerts();
  double angle = 0.0;
  AcGePoint2d previous;
  for (unsigned int j = 0; j < count; ++j) {
    AcGePoint2d vertex;
    outline.getPointAt(j, vertex);
    if (outline.segType(j) == AcDbPolyline::kArc) {
      AcGeCircArc2d arc;
      outline.getArcSegAt(j, arc);
      AcGeLine2d tangent;
      // Segment j starts at vertex j, so an arc is tested with its own start, while the straight
      // test below looks back from vertex j to the one before.
      if (arc.isOn(at) && arc.tangent(at, tangent)) angle = FoldedAngle(tangent.direction());
    }
    // Two segments meet at a vertex and there is no single direction, so 0 is answered whatever
    // was found before.
    if (at.isEqualTo(vertex)) return 0.0;
    if (j >= 1 && AcGeLineSeg2d(previous, vertex).isOn(at)) angle = FoldedAngle(vertex - previous);
    previous = vertex;
  }
  if (count >= 2) {
    AcGePoint2d first;
    outline.getPointAt(0, first);
    // The closing segment, in the direction of travel.
    if (AcGeLineSeg2d(previous, first).isOn(at)) angle = FoldedAngle(first - previous);
  }
  return angle;
}

int PolylineTangentAngle(const AcGePoint3d& point, AcDbObjectId id, double& angle) {
  AcDbPolyline* outline = nullptr;
  const Acad::ErrorStatus opened = acdbOpenObject(outline, id, AcDb::kForRead);
  if (opened != Acad::eOk) {
    SayCannotOpen(opened);
    return -1;
  }
  // The angle is written only once the outline is open; after -1 it still holds the caller's
  // value.
  angle = OutlineTangentAngle(point, *outline);
  outline->close();
  return 0;
}
