// Polylines from point lists and back.
#include "concrete/bar/polylines/PolylineVertices.h"

#include <memory>
#include <vector>

#include "db/entities/AcDb3dPolyline.h"
#include "db/entities/AcDbPolyline.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"

Acad::ErrorStatus BuildPolyline(const AcGePoint3dArray& points, const AcGeDoubleArray* bulges,
                                const AcGeVector3d& normal, AcDbPolyline*& polyline) {
  // Checked before the delete below, so a polyline passed in survives an empty point list.
  if (points.isEmpty()) return Acad::eInvalidInput;
  const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(normal.normal());
  // The first point alone sets the height; the other points are projected onto that plane and lose
  // their own z.
  const double elevation = (toPlane * points.first()).z;
  // Goes before the vertices are added, so a failing addVertexAt leaves the caller with null, not
  // the old polyline.
  delete polyline;
  polyline = nullptr;

  std::vector<AcGePoint2d> kept;
  std::vector<double> keptBulges;
  AcGePoint2d previous;
  for (int i = 0; i < points.length(); ++i) {
    const AcGePoint3d local = toPlane * points[i];
    const AcGePoint2d point(local.x, local.y);
    if (i == 0 || !point.isEqualTo(previous)) {
      kept.push_back(point);
      keptBulges.push_back(bulges != nullptr && i < bulges->length() ? (*bulges)[i] : 0.0);
    }
    // Updated for dropped points too, so each point is compared with its direct predecessor, not
    // with the last one kept.
    previous = point;
  }

  auto built = std::make_unique<AcDbPolyline>(static_cast<unsigned int>(kept.size()));
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const Acad::ErrorStatus es = built->addVertexAt(static_cast<unsigned int>(i), kept[i], keptBulges[i], -1.0, -1.0);
    if (es != Acad::eOk) return es;
  }
  // The vertices are 2-D in the plane; elevation and normal together put them back at their world
  // positions.
  built->setElevation(built->elevation() + elevation);
  built->setNormal(normal);
  polyline = built.release();
  return Acad::eOk;
}

// A bulge belongs to the segment leaving its point and changes sign with the direction of travel.
// Bulges 0.5, 0.2, 0 lose the last, become 0.2, 0.5, then 0.2, 0.5, 0, and end as -0.2, -0.5, 0.
void ReverseVertices(AcGePoint3dArray& points, AcGeDoubleArray& bulges) {
  points.reverse();
  if (!bulges.isEmpty()) bulges.removeLast();
  bulges.reverse();
  bulges.append(0.0);
  for (int i = 0; i < bulges.length(); ++i) bulges[i] = -bulges[i];
}

Acad::ErrorStatus ReversePolyline(AcDbPolyline*& polyline, const AcGeVector3d& normal) {
  if (polyline == nullptr) return Acad::eOk;
  AcGePoint3dArray points;
  AcGeDoubleArray bulges;
  for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
    AcGePoint3d point;
    double bulge = 0.0;
    polyline->getPointAt(i, point);
    polyline->getBulgeAt(i, bulge);
    points.append(point);
    bulges.append(bulge);
  }
  // Works on copies of the vertices, because BuildPolyline deletes the polyline before it reads
  // the points.
  ReverseVertices(points, bulges);
  return BuildPolyline(points, &bulges, normal, polyline);
}

AcDb3dPolyline* NewOpen3dPolyline(const AcGePoint3dArray& points) {
  return new AcDb3dPolyline(AcDb::k3dSimplePoly, points, Adesk::kFalse);
}

Acad::ErrorStatus Polyline3dFromPolyline(const AcDbPolyline* polyline, AcDb3dPolyline*& result) {
  if (polyline == nullptr) return status::kRefusedOrUnavailable;
  AcGePoint3dArray points;
  for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
    AcGePoint3d point;
    polyline->getPointAt(i, point);
    points.append(point);
  }
  // Unlike BuildPolyline, this overwrites the pointer without deleting what it held.
  result = NewOpen3dPolyline(points);
  return Acad::eOk;
}

int Get3dPolylineVertices(const AcDb3dPolyline* polyline, AcGePoint3dArray& points) {
  if (polyline == nullptr) return 0;
  const std::unique_ptr<AcDbObjectIterator> vertices(polyline->vertexIterator());
  if (vertices == nullptr) return 1;
  // The array may already hold points, so a closed polyline repeats its own first vertex: with 2
  // points there before, that is points[2], not points[0].
  const int first = points.length();
  for (vertices->start(); !vertices->done(); vertices->step()) {
    if (const auto* vertex = AcDb3dPolylineVertex::cast(vertices->entity()); vertex != nullptr) {
      points.append(vertex->position());
    }
  }
  if (polyline->isClosed() && points.length() > first) points.append(points[first]);
  return 1;
}
