// Directions of lightweight polylines at points on them.
#include "concrete/bar/polylines/PolylineTangents.h"

#include <numbers>

#include "concrete/bar/polylines/PolylineVertices.h"
#include "db/entities/AcDbPolyline.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"

namespace {

// Point and vector tolerance of the tangent query on an arc segment.
constexpr double kArcTangentTolerance = 1e-6;

// The tangent line of the arc at the point, else at the arc's point nearest to it, else the
// line through that point square to its radius (turned back about the polyline's normal).
AcGeLine3d arcTangentLine(const AcGeCircArc3d& arc, const AcGePoint3d& point, const AcGeVector3d& normal) {
  const AcGeTol tolerance(kArcTangentTolerance, kArcTangentTolerance);
  AcGeLine3d line;
  if (arc.tangent(point, line, tolerance)) return line;
  const AcGePoint3d closest = arc.closestPointTo(point, tolerance);
  if (arc.tangent(closest, line, tolerance)) return line;
  return AcGeLine3d(closest, (closest - arc.center()).rotatedBy(-std::numbers::pi / 2.0, normal));
}

}  // namespace

Acad::ErrorStatus GetPolylineTangentAtPoint(const AcDbPolyline* polyline, const AcGePoint3d& point,
                                            AcGeVector3d& tangent) {
  if (polyline == nullptr) return status::kRefusedOrUnavailable;
  const AcGePoint3d local = AcGeMatrix3d::worldToPlane(polyline->normal()) * point;
  const AcGePoint2d planePoint(local.x, local.y);
  const unsigned int vertices = polyline->numVerts();
  unsigned int segment = 0;
  double param = 0.0;
  while (segment < vertices && !polyline->onSegAt(segment, planePoint, param)) ++segment;
  if (segment == vertices) return Acad::ePointNotOnEntity;

  switch (polyline->segType(segment)) {
    case AcDbPolyline::kLine: {
      AcGeLineSeg3d line;
      if (const Acad::ErrorStatus es = polyline->getLineSegAt(segment, line); es != Acad::eOk) return es;
      tangent = line.endPoint() - line.startPoint();
      return Acad::eOk;
    }
    case AcDbPolyline::kArc: {
      AcGeCircArc3d arc;
      if (const Acad::ErrorStatus es = polyline->getArcSegAt(segment, arc); es != Acad::eOk) return es;
      tangent = -arcTangentLine(arc, point, polyline->normal()).direction();
      return Acad::eOk;
    }
    default:
      return Acad::ePointNotOnEntity;
  }
}
