// Crossings of linear entities with the segments of lightweight polylines.
#include "concrete/bar/polylines/PolylineIntersections.h"

#include <utility>

#include "db/entities/AcDbPolyline.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeCurveIntersect.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePlane.h"

namespace {

unsigned int segmentCountOf(const AcDbPolyline& polyline) {
  const unsigned int vertices = polyline.numVerts();
  if (vertices == 0) return 0;
  return polyline.isClosed() ? vertices : vertices - 1;
}

struct Crossing {
  unsigned int segment = 0;
  bool onArc = false;
  int count = 0;
  AcGePoint3d first;
  AcGePoint3d second;
};

// The crossings of one segment with the linear entity, in the entity's order; false for none
// or a segment that is neither straight nor an arc.
bool crossSegment(const AcGeLinearEnt3d& line, const AcDbPolyline& polyline, Crossing& crossing) {
  switch (polyline.segType(crossing.segment)) {
    case AcDbPolyline::kLine: {
      AcGeLineSeg3d piece;
      if (polyline.getLineSegAt(crossing.segment, piece) != Acad::eOk || !line.intersectWith(piece, crossing.first)) {
        return false;
      }
      crossing.count = 1;
      return true;
    }
    case AcDbPolyline::kArc: {
      AcGeCircArc3d arc;
      crossing.onArc = true;
      return polyline.getArcSegAt(crossing.segment, arc) == Acad::eOk &&
             arc.intersectWith(line, crossing.count, crossing.first, crossing.second) && crossing.count > 0;
    }
    default:
      return false;
  }
}

// Hands each segment's crossings to `visit` in segment order (the closing segment last) while
// it answers true; whether any segment crossed.
template <typename Visit>
bool visitCrossings(const AcGeLinearEnt3d& line, const AcDbPolyline* polyline, Visit visit) {
  if (polyline == nullptr) return false;
  bool found = false;
  const unsigned int segments = segmentCountOf(*polyline);
  for (unsigned int i = 0; i < segments; ++i) {
    Crossing crossing;
    crossing.segment = i;
    if (!crossSegment(line, *polyline, crossing)) continue;
    found = true;
    if (!visit(crossing)) break;
  }
  return found;
}

// The crossing of the straight segment seen along the normal: where the entity meets the
// plane through the segment that holds the normal, when the foot of that point on the
// segment's line lies on the segment.
bool projectedLineCrossing(const AcGeLinearEnt3d& line, const AcGeLineSeg3d& piece, const AcGeVector3d& normal,
                           AcGePoint3d& point) {
  const AcGePlane upright(piece.startPoint(), piece.vector().crossProduct(normal));
  if (upright.isDegenerate()) return false;
  AcGePoint3d hit;
  if (!upright.intersectWith(line, hit)) return false;
  const AcGePoint3d foot = AcGeLine3d(piece.startPoint(), piece.endPoint()).closestPointTo(hit);
  if (!piece.isOn(foot)) return false;
  point = hit;
  return true;
}

}  // namespace

Adesk::Int32 IntersectLineWithPolyline(const AcGeLinearEnt3d& line, const AcDbPolyline* polyline, AcGePoint3d& point,
                                       AcGePoint3d& secondPoint, int* count) {
  const bool found = visitCrossings(line, polyline, [&](const Crossing& crossing) {
    point = crossing.first;
    if (crossing.onArc) {
      secondPoint = crossing.second;
      if (count != nullptr) *count = crossing.count;
    }
    return false;
  });
  return found ? 1 : 0;
}

Adesk::Int32 IntersectLineWithPolylineAll(const AcGeLinearEnt3d& line, const AcDbPolyline* polyline,
                                          AcGePoint3dArray& points) {
  visitCrossings(line, polyline, [&](const Crossing& crossing) {
    AcGePoint3d first = crossing.first;
    if (crossing.count == 2) {
      AcGePoint3d second = crossing.second;
      AcGePoint3d start;
      polyline->getPointAt(crossing.segment, start);
      if (second.distanceTo(start) < first.distanceTo(start)) std::swap(first, second);
      points.append(first);
      points.append(second);
    } else {
      points.append(first);
    }
    return true;
  });
  return points.isEmpty() ? 0 : 1;
}

Adesk::Int32 ProjIntersectLineWithPolyline(const AcGeLinearEnt3d& line, const AcDbPolyline* polyline,
                                           AcGePoint3d& point) {
  if (polyline == nullptr) return 0;
  const AcGeVector3d normal = polyline->normal();
  const unsigned int segments = segmentCountOf(*polyline);
  for (unsigned int i = 0; i < segments; ++i) {
    switch (polyline->segType(i)) {
      case AcDbPolyline::kLine: {
        AcGeLineSeg3d piece;
        if (polyline->getLineSegAt(i, piece) == Acad::eOk && projectedLineCrossing(line, piece, normal, point)) {
          return 1;
        }
        break;
      }
      case AcDbPolyline::kArc: {
        AcGeCircArc3d arc;
        if (polyline->getArcSegAt(i, arc) != Acad::eOk) break;
        AcGePoint3dArray hits;
        if (acgeIntersectCurvesProjected(line, arc, AcGePlane(arc.center(), normal), AcGe::kOnBothOperands, hits) >
            0) {
          point = hits.first();
          return 1;
        }
        break;
      }
      default:
        break;
    }
  }
  return 0;
}
