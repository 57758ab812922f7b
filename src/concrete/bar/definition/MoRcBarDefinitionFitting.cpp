// MoRcBarDefinition: the placement transform, fitting the vertices marked by a boundary onto
// boundary segments or polylines, and the placement queries (plane parallel test, planar
// extent, first segment angle). The plane-band test is in BarPlaneBand.cpp, the conversion to
// a variable definition in MoRcBarDefinitionMakeVariable.cpp.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/geometry/PointsAndBulges.h"
#include "common/status/Status.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "db/entities/AcDb2dPolyline.h"
#include "db/entities/AcDbPolyline.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcutGeometry.h"
#include "rx/AcRxClass.h"

namespace {

using Chords = std::vector<AcGeLineSeg2d>;
// Gives the chords of one boundary; a status other than eOk ends the fitting.
using ChordSource = std::function<Acad::ErrorStatus(int boundary, Chords& chords)>;

AcGePoint2d InPlan(const AcGePoint3d& point) { return {point.x, point.y}; }

// One straight chord per pair of consecutive points; bulges are disregarded.
void AppendChords(const AcGePoint3dArray& points, Chords& chords) {
  for (int i = 0; i + 1 < points.length(); ++i) chords.emplace_back(InPlan(points[i]), InPlan(points[i + 1]));
}

// The crossing of the line through `from` and `to` with the chords nearest to `to`, in XY;
// a later crossing wins only when strictly nearer. False without any crossing.
bool NearestCrossing(const AcGePoint3d& from, const AcGePoint3d& to, const Chords& chords, AcGePoint2d& nearest) {
  const AcGePoint2d a = InPlan(from);
  const AcGePoint2d b = InPlan(to);
  if (a.isEqualTo(b)) return false;  // no line to slide along
  const AcGeLine2d line(a, b);
  bool found = false;
  double best = 0.0;
  for (const AcGeLineSeg2d& chord : chords) {
    AcGePoint2d crossing;
    if (!line.intersectWith(chord, crossing)) continue;
    const double distance = crossing.distanceTo(b);
    if (!found || distance < best) {
      nearest = crossing;
      best = distance;
      found = true;
    }
  }
  return found;
}

// Slides every marked vertex (the first never) along its incoming segment onto its boundary:
// with one boundary all go to it, with several the n-th marked vertex goes to boundary n.
// Vertex j and every later vertex move by the same step in X and Y. Works on `point`.
Acad::ErrorStatus FitMarkedVertices(MoRcBarVertexArray& vertices, int boundaryCount, const ChordSource& chordsOf) {
  int boundary = 0;
  for (int j = 1; j < vertices.length(); ++j) {
    if (!vertices.at(j)->secondFlag) continue;
    if (boundary >= boundaryCount) break;  // the boundaries ran out: the rest stay
    Chords chords;
    const Acad::ErrorStatus status = chordsOf(boundary, chords);
    if (status != Acad::eOk) return status;
    AcGePoint2d crossing;
    if (NearestCrossing(vertices.at(j - 1)->point, vertices.at(j)->point, chords, crossing)) {
      const AcGePoint3d& moving = vertices.at(j)->point;
      const AcGeVector3d step(crossing.x - moving.x, crossing.y - moving.y, 0.0);
      for (int k = j; k < vertices.length(); ++k) vertices.at(k)->point += step;
    }
    if (boundaryCount > 1) ++boundary;
  }
  return Acad::eOk;
}

void TransformPoints(MoRcBarVertexArray& vertices, const AcGeMatrix3d& matrix) {
  for (int i = 0; i < vertices.length(); ++i) vertices.at(i)->point.transformBy(matrix);
}

// The vertex points of one boundary polyline. A lightweight polyline gives its own; an
// old-style 2-D polyline is read through a lightweight copy made outside the database, so the
// boundary itself stays as it is. Any other entity answers 21, a failed open its status.
Acad::ErrorStatus PolylineChords(AcDbObjectId id, Chords& chords) {
  OpenedObject<AcDbEntity> entity(id, AcDb::kForRead);
  if (!entity) return entity.status();
  AcGePoint3dArray points;
  AcGeDoubleArray bulges;
  if (const AcDbPolyline* polyline = AcDbPolyline::cast(entity.get())) {
    PolylineToPointsBulges(*polyline, points, bulges);
  } else if (AcDb2dPolyline::cast(entity.get()) != nullptr) {
    AcDbPolyline lightweight;
    AcDbEntity* source = entity.get();
    const Acad::ErrorStatus converted = lightweight.convertFrom(source, /*transferId=*/Adesk::kFalse);
    if (converted != Acad::eOk) return converted;
    PolylineToPointsBulges(lightweight, points, bulges);
  } else {
    return status::kNotAPolyline;
  }
  AppendChords(points, chords);
  return Acad::eOk;
}

}  // namespace

void MoRcBarDefinition::getPlacementTransform(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                              const AcGeVector3d& yAxis, const AcGeVector3d& zAxis, double scale,
                                              AcGeMatrix3d& out) const {
  UnitsAndInputs units;
  const AcGeMatrix3d scaling = AcGeMatrix3d::scaling(scale * units.unitFactor(), AcGePoint3d::kOrigin);
  const AcGeMatrix3d alignment =
      AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                  AcGeVector3d::kZAxis, origin, xAxis, yAxis, zAxis);
  out = alignment * scaling;  // scaled first, then placed
}

Acad::ErrorStatus MoRcBarDefinition::fitToSegments(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                                   const AcGeVector3d& yAxis, const AcGeVector3d& zAxis,
                                                   double scale, const AcArray<AcGeLineSeg3d*>& boundaries) {
  assertWriteEnabled();
  if (!vertices_) return Acad::eOk;
  AcGeMatrix3d placement;
  getPlacementTransform(origin, xAxis, yAxis, zAxis, scale, placement);
  TransformPoints(*vertices_, placement);
  FitMarkedVertices(*vertices_, boundaries.length(), [&boundaries](int boundary, Chords& chords) {
    if (const AcGeLineSeg3d* segment = boundaries[boundary]) {
      AcGePoint3dArray points;
      AcGeDoubleArray bulges;
      LineSegToPointsBulges(*segment, points, bulges);
      AppendChords(points, chords);
    }
    return Acad::eOk;
  });
  TransformPoints(*vertices_, placement.inverse());
  refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarDefinition::fitToPolylines(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                                    const AcGeVector3d& yAxis, const AcGeVector3d& zAxis,
                                                    double scale, const AcDbObjectIdArray& boundaries) {
  assertWriteEnabled();
  if (!vertices_) return Acad::eOk;
  AcGeMatrix3d placement;
  getPlacementTransform(origin, xAxis, yAxis, zAxis, scale, placement);
  TransformPoints(*vertices_, placement);
  const Acad::ErrorStatus status =
      FitMarkedVertices(*vertices_, boundaries.length(), [&boundaries](int boundary, Chords& chords) {
        return PolylineChords(boundaries[boundary], chords);
      });
  // The vertices fitted so far stay fitted, back in the definition's own space; a failed
  // boundary skips the geometry refresh.
  TransformPoints(*vertices_, placement.inverse());
  if (status != Acad::eOk) return status;
  refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
  return Acad::eOk;
}

namespace {

bool IsSpatialDefinition(const MoRcBarDefinition& definition) {
  const AcRxClass* spatial = acrxFindClass(L"MoRcBarDefinitionSpatial");
  return spatial != nullptr && definition.isKindOf(spatial);
}

// The second points turned onto the axes and flattened into XY.
AcGePoint3dArray FlatPlacedPoints(const MoRcBarVertexArray* vertices, const AcGeVector3d& xAxis,
                                  const AcGeVector3d& yAxis, const AcGeVector3d& zAxis) {
  AcGePoint3dArray points;
  if (vertices == nullptr) return points;
  AcGeMatrix3d system;
  system.setCoordSystem(AcGePoint3d::kOrigin, xAxis, yAxis, zAxis);
  for (int i = 0; i < vertices->length(); ++i) {
    AcGePoint3d point = vertices->at(i)->secondPoint;
    point.transformBy(system);
    point.z = 0.0;
    points.append(point);
  }
  return points;
}

}  // namespace

Adesk::Boolean MoRcBarDefinition::isShapePlaneParallel(const AcGePlane& plane) const {
  if (vertexCount() < 2 || IsSpatialDefinition(*this)) return Adesk::kFalse;
  const AcGePlane ownPlane(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);
  return ownPlane.isParallelTo(plane) ? Adesk::kTrue : Adesk::kFalse;
}

double MoRcBarDefinition::planarExtent(const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                                       const AcGeVector3d& zAxis) const {
  const AcGePoint3dArray points = FlatPlacedPoints(vertices_.get(), xAxis, yAxis, zAxis);
  if (points.isEmpty()) return -1.0;
  double largest = 0.0;
  for (int i = 0; i < points.length(); ++i) {
    for (int k = i + 1; k < points.length(); ++k) largest = std::max(largest, points[i].distanceTo(points[k]));
  }
  return largest;
}

double MoRcBarDefinition::firstSegmentAngle(const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                                            const AcGeVector3d& zAxis) const {
  const AcGePoint3dArray points = FlatPlacedPoints(vertices_.get(), xAxis, yAxis, zAxis);
  if (points.length() < 2) return 0.0;
  return acutAngle(points[0], points[1]);
}
