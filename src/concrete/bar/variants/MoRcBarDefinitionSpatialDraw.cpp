// The spatial bars' draw3d (fixed and variable length): the skeleton of the bar's tube straight into the host's
// drawing context: generators along every segment through the ring points, an octagon where
// two segments meet, circles at free ends and at the middle of arcs.
#include <cmath>
#include <memory>

#include "common/geometry/ArcHelpers.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpatial.h"
#include "concrete/bar/variants/SpatialSkeleton.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeEllipArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"

namespace {

// The joint ring has eight sides whatever the tube's side count.
constexpr int kJointSides = 8;

AcGeVector3d Transformed(AcGeVector3d vector, const AcGeMatrix3d& placement) {
  vector.transformBy(placement);
  return vector;
}

// The octagon where the bar's circular section, projected along the incoming direction onto
// the vertex's end plane, meets the vertex's two ring axes; nothing when the projection or
// the meetings fail.
void DrawJointRing(AcGiGeometry& geometry, const MoRcBarVertexArray& vertices, int s, double diameter,
                   const AcGeMatrix3d& placement) {
  const MoRcBarVertex& vertex = *vertices.at(s);
  const AcGePoint3d& P = vertex.secondPoint;
  AcGeVector3d incoming = P - vertices.at(s - 1)->secondPoint;
  if (s > 1 && vertices.at(s - 2)->arcStart) {
    const AcGeCircArc3d arc(vertices.at(s - 2)->secondPoint, vertices.at(s - 1)->secondPoint, P);
    AcGePoint3d corner;
    if (ArcCornerPoint(arc, P, corner) == Acad::eOk) incoming = corner - P;
  }
  if (incoming.isZeroLength() || vertex.workVector1.isZeroLength()) return;

  const AcGeCircArc3d section(P, incoming, diameter / 2.0);
  const AcGePlane jointPlane(P, vertex.workVector1);
  if (AcGeLine3d(P, incoming).isParallelTo(jointPlane)) return;
  std::unique_ptr<AcGeEntity3d> projected(section.project(jointPlane, incoming));
  if (projected == nullptr || projected->type() != AcGe::kEllipArc3d) return;
  const auto& outline = static_cast<const AcGeEllipArc3d&>(*projected);
  int firstCount = 0, secondCount = 0;
  AcGePoint3d first1, first2, second1, second2;
  if (vertex.workVector2.isZeroLength() || vertex.workVector3.isZeroLength()) return;
  outline.intersectWith(AcGeLine3d(P, vertex.workVector2), firstCount, first1, first2);
  outline.intersectWith(AcGeLine3d(P, vertex.workVector3), secondCount, second1, second2);
  if (firstCount != 2 || secondCount != 2) return;
  const double a = first1.distanceTo(P);
  const double b = second1.distanceTo(P);
  if (!(b > 0.0)) return;

  // Rows y = 0, b/2, b of the ellipse, mirrored into the other quarters; point N repeats 0.
  AcGePoint3d octagon[kJointSides + 1];
  constexpr int half = kJointSides / 2;
  int k = 0;
  for (double y = 0.0; y < b + b / half; y += b / (kJointSides / 4), ++k) {
    const double x = a * std::sqrt(std::fabs(1.0 - y * y / (b * b)));
    if (k == 0) {
      octagon[0] = AcGePoint3d(x, 0.0, 0.0);
      octagon[half] = AcGePoint3d(-x, 0.0, 0.0);
    } else {
      octagon[k] = AcGePoint3d(x, y, 0.0);
      octagon[half - k] = AcGePoint3d(-x, y, 0.0);
      octagon[half + k] = AcGePoint3d(-x, -y, 0.0);
      octagon[kJointSides - k] = AcGePoint3d(x, -y, 0.0);
    }
  }
  octagon[kJointSides] = octagon[0];
  AcGeMatrix3d local;
  local.setCoordSystem(P, vertex.workVector2, vertex.workVector3, vertex.workVector2.crossProduct(vertex.workVector3));
  const AcGeMatrix3d toPlacement = placement * local;
  for (AcGePoint3d& point : octagon) point.transformBy(toPlacement);
  geometry.polyline(kJointSides + 1, octagon);
}

// The circle of the bar's section at a vertex, in the plane of its end-plane normal.
void DrawSectionCircle(AcGiGeometry& geometry, const MoRcBarVertex& vertex, double diameter,
                       const AcGeMatrix3d& placement) {
  geometry.circle(placement * vertex.secondPoint, diameter / 2.0, Transformed(vertex.workVector1, placement));
}

}  // namespace

bool MoRcBarDefinitionSpatial::draw3d(AcGiCommonDraw* draw, const AcGeMatrix3d& placement, int, int,
                                      int* markerCounter) {
  DrawSpatialSkeleton(*this, draw, placement, markerCounter);
  return true;
}

void DrawSpatialSkeleton(const MoRcBarDefinition& definition, AcGiCommonDraw* draw, const AcGeMatrix3d& placement,
                         int* markerCounter) {
  if (draw == nullptr || draw->rawGeometry() == nullptr || definition.vertices() == nullptr) return;
  AcGiGeometry& geometry = *draw->rawGeometry();
  const MoRcBarVertexArray& vertices = *definition.vertices();
  const int n = vertices.length();
  const int sides = definition.ringSideCount();
  const Adesk::Int32 endState = definition.auxShapeCode();
  const double diameter = definition.diameter();
  int ownCounter = 1;
  int& counter = markerCounter != nullptr ? *markerCounter : ownCounter;
  auto ring = [&](int i) -> const AcGePoint3dArray* { return vertices.at(i)->points.get(); };

  for (int s = 0; s < n; ++s) {
    draw->subEntityTraits().setSelectionMarker(counter);
    ++counter;
    const bool arc = vertices.at(s)->arcStart && s + 2 < n;

    // Generators: through ring point k of this vertex and the next (and the one after, along
    // an arc); a ring without that point draws nothing.
    if (s < n - 1) {
      for (int k = 0; k < sides; ++k) {
        const AcGePoint3dArray* here = ring(s);
        const AcGePoint3dArray* next = ring(s + 1);
        const AcGePoint3dArray* after = arc ? ring(s + 2) : nullptr;
        if (here == nullptr || next == nullptr || k >= here->length() || k >= next->length()) continue;
        if (arc) {
          if (after == nullptr || k >= after->length()) continue;
          geometry.circularArc(placement * here->at(k), placement * next->at(k), placement * after->at(k));
        } else {
          const AcGePoint3d line[2] = {placement * here->at(k), placement * next->at(k)};
          geometry.polyline(2, line);
        }
      }
    }

    if ((s > 0 && s < n - 1) || (s > 0 && endState >= 0)) {
      DrawJointRing(geometry, vertices, s, diameter, placement);
    } else if (endState < -1) {
      DrawSectionCircle(geometry, *vertices.at(s), diameter, placement);
    }

    if (vertices.at(s)->arcStart && s + 1 < n) {
      DrawSectionCircle(geometry, *vertices.at(s + 1), diameter, placement);
      ++s;
    }
  }
}
