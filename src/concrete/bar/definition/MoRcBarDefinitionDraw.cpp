// MoRcBarDefinition: drawing of the bar shape at a placement through the draw target. The
// entry points for the host's world and viewport draws, the choice between the line drawing
// and the tube, one variant of a variable bar, and the line drawing with its bend sections.
// The tube is drawn in MoRcBarDefinitionTube.cpp.
//
// A mirroring placement is told by the sign of its determinant; every normal of the tube (MoRcBarDefinitionTube.cpp)
// points out of the tube, lined up with its ring point, and is reversed under a mirror.
#include <cmath>
#include <memory>

#include "common/geometry/Finite.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/detail/BarSegments.h"
#include "concrete/bar/draw/DrawTarget.h"
#include "common/geometry/ArcHelpers.h"
#include "db/AcDbDatabase.h"
#include "ge/AcGeEllipArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGePlane.h"
#include "rx/AcRxClass.h"

using bar_detail::ArcThrough;

namespace {

// ISOLINES of the host's working database; the host's start value without one.
constexpr Adesk::Int32 kIsolinesWithoutDatabase = 4;

Adesk::Int32 WorkingIsolines() {
  const AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  return database != nullptr ? database->isolines() : kIsolinesWithoutDatabase;
}

// Spring definitions come with a companion of the product line; while their class is not
// registered no definition is one.
bool IsSpringDefinition(const MoRcBarDefinition& definition) {
  const AcRxClass* spring = acrxFindClass(L"MoRcBarDefinitionSpring");
  return spring != nullptr && definition.isKindOf(spring);
}

// The ring of a vertex when it holds at least `count` points (and at least one), else null.
const AcGePoint3dArray* RingWith(const MoRcBarVertex& vertex, int count) {
  if (vertex.points == nullptr || vertex.points->isEmpty() || vertex.points->length() < count) return nullptr;
  return vertex.points.get();
}

// The bend section at vertex i: the outline of the bar's section, cut by the plane of the
// vertex's ring, as an octagon of nine points (the first repeated) drawn as one polyline.
void DrawBendSection(DrawTarget& target, const MoRcBarVertexArray& vertices, int i, double diameter,
                     const AcGeMatrix3d& placement) {
  const MoRcBarVertex& vertex = *vertices.at(i);
  const AcGePoint3d& Q = vertex.secondPoint;
  AcGeVector3d incoming = Q - vertices.at(i - 1)->secondPoint;
  if (i >= 2 && vertices.at(i - 2)->arcStart) {
    const AcGeCircArc3d arc = ArcThrough(vertices.at(i - 2)->secondPoint, vertices.at(i - 1)->secondPoint, Q);
    ArcOutwardTangent(arc, Q, incoming);
  }

  const AcGeCircArc3d section(Q, incoming, diameter / 2.0);
  const AcGePlane ringPlane(Q, vertex.workVector1);
  if (AcGeLine3d(Q, incoming).isParallelTo(ringPlane)) return;
  std::unique_ptr<AcGeEntity3d> projected(section.project(ringPlane, incoming));
  if (projected == nullptr || projected->type() != AcGe::kEllipArc3d) return;
  const auto& outline = static_cast<const AcGeEllipArc3d&>(*projected);
  int firstCount = 0, secondCount = 0;
  AcGePoint3d first1, first2, second1, second2;
  outline.intersectWith(AcGeLine3d(Q, vertex.workVector2), firstCount, first1, first2);
  outline.intersectWith(AcGeLine3d(Q, vertex.workVector3), secondCount, second1, second2);
  if (firstCount != 2 || secondCount != 2) return;
  const double a = first1.distanceTo(Q);
  const double b = second1.distanceTo(Q);

  if (!(a > 0.0) || !(b > 0.0)) return;

  // Rows y = 0, b/2 and b of the ellipse with half-axes a (along workVector2) and b (along
  // workVector3), each mirrored into the other quarters: eight sides, the first point repeated.
  AcGePoint3d octagon[9];
  for (int m = 0; m <= 2; ++m) {
    const double y = m * (b / 2.0);
    const double x = std::sqrt(a * a * std::fabs(1.0 - y * y / (b * b)));
    if (m == 0) {
      octagon[0] = AcGePoint3d(x, 0.0, 0.0);
      octagon[4] = AcGePoint3d(-x, 0.0, 0.0);
      octagon[8] = octagon[0];
    } else {
      octagon[m] = AcGePoint3d(x, y, 0.0);
      octagon[4 - m] = AcGePoint3d(-x, y, 0.0);
      octagon[4 + m] = AcGePoint3d(-x, -y, 0.0);
      octagon[8 - m] = AcGePoint3d(x, -y, 0.0);
    }
  }
  AcGeMatrix3d local;
  local.setCoordSystem(Q, vertex.workVector2, vertex.workVector3,
                       vertex.workVector2.crossProduct(vertex.workVector3));
  const AcGeMatrix3d toView = placement * local;
  for (AcGePoint3d& point : octagon) point.transformBy(toView);
  target.polyline(9, octagon, nullptr, -1);
}

// The circle of the bar's section at vertex i: at free ends and at the middle of arcs.
void DrawSectionCircle(DrawTarget& target, const MoRcBarVertex& vertex, double diameter,
                       const AcGeMatrix3d& placement) {
  AcGeVector3d normal = vertex.workVector1;
  normal.transformBy(placement);
  target.circle(placement * vertex.secondPoint, diameter / 2.0 * placement.scale(), normal);
}

}  // namespace

Acad::ErrorStatus MoRcBarDefinition::worldDrawAt(AcGiWorldDraw* draw, const AcGePoint3d& origin,
                                                 const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                                                 const AcGeVector3d& zAxis, int* markerCounter, int variant,
                                                 double scale) {
  if (objectId().isNull() && IsSpringDefinition(*this)) return Acad::eOk;
  DrawTarget target(draw);
  return drawAtPlacement(target, origin, xAxis, yAxis, zAxis, markerCounter, variant, scale);
}

Acad::ErrorStatus MoRcBarDefinition::viewportDrawAt(AcGiViewportDraw* draw, const AcGePoint3d& origin,
                                                    const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                                                    const AcGeVector3d& zAxis, int* markerCounter, int variant,
                                                    double scale) {
  if (objectId().isNull() && IsSpringDefinition(*this)) return Acad::eOk;
  DrawTarget target(draw);
  return drawAtPlacement(target, origin, xAxis, yAxis, zAxis, markerCounter, variant, scale);
}

Acad::ErrorStatus MoRcBarDefinition::drawAtPlacement(DrawTarget& target, AcGePoint3d origin, AcGeVector3d xAxis,
                                                     AcGeVector3d yAxis, AcGeVector3d zAxis, int* markerCounter,
                                                     int variant, double scale) {
  xAxis.normalize();
  yAxis.normalize();
  zAxis.normalize();
  if (vertexCount() == 0) return status::kRefusedOrUnavailable;

  // The rings follow ISOLINES: rebuilt when it changed since the last drawing, or missing.
  const Adesk::Int32 isolines = WorkingIsolines();
  if (isolines != isolines_) {
    isolines_ = isolines;
    refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
  }
  if (vertices_->at(0)->points == nullptr) refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);

  AcGeMatrix3d placement;
  getPlacementTransform(origin, xAxis, yAxis, zAxis, scale, placement);
  return drawWithMatrix(target, markerCounter, placement, variant);
}

Acad::ErrorStatus MoRcBarDefinition::drawWithMatrix(DrawTarget& target, int* markerCounter,
                                                    const AcGeMatrix3d& placement, int variant) {
  AcGePoint3d origin;
  AcGeVector3d xAxis, yAxis, zAxis;
  placement.getCoordSystem(origin, xAxis, yAxis, zAxis);
  AcGePoint3d cameraLocation, cameraTarget;
  target.cameraLocation(cameraLocation);
  target.cameraTarget(cameraTarget);
  const AcGeVector3d viewDirection = cameraLocation - cameraTarget;
  const int regenType = target.regenType();
  const bool variable = variable_ != 0 || variableMark_ != 0;

  if (regenType == kAcGiHideOrShadeCommand || regenType == kAcGiRenderCommand) {
    if (!variable) return drawTube(target, placement);
    return drawVariant(target, placement, viewDirection, Adesk::kTrue, markerCounter, variant, regenType);
  }
  const bool alongAnAxis = viewDirection.isParallelTo(xAxis) || viewDirection.isParallelTo(yAxis) ||
                           viewDirection.isParallelTo(zAxis);
  const Adesk::Boolean allSides = alongAnAxis ? Adesk::kFalse : Adesk::kTrue;
  if (!variable) return drawLines(target, placement, viewDirection, allSides, markerCounter);
  return drawVariant(target, placement, viewDirection, allSides, markerCounter, variant, regenType);
}

Acad::ErrorStatus MoRcBarDefinition::drawVariant(DrawTarget& target, const AcGeMatrix3d& placement,
                                                 const AcGeVector3d& viewDirection, Adesk::Boolean allSides,
                                                 int* markerCounter, int variant, int regenType) {
  // The copy works out the view, the sides and the regeneration kind again for itself.
  (void)viewDirection;
  (void)allSides;
  (void)regenType;
  const int n = vertexCount();
  if (variant < 0 || n == 0 || variants_ == nullptr || variants_->empty() ||
      static_cast<std::size_t>(variant) >= variants_->size()) {
    return status::kRefusedOrUnavailable;
  }
  const BarVariant* offsets = (*variants_)[static_cast<std::size_t>(variant)].get();
  if (offsets == nullptr || offsets->vectors.length() < n) return status::kRefusedOrUnavailable;

  // The variant's shape on a temporary plain copy, which is not variable and so draws itself.
  auto copy = std::make_unique<MoRcBarDefinition>(*this, itemKey());
  copy->clearVariable();
  copy->applyVariantOffsets(&offsets->vectors);
  copy->refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
  copy->drawWithMatrix(target, markerCounter, placement, variant);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarDefinition::drawLines(DrawTarget& target, const AcGeMatrix3d& placement,
                                               AcGeVector3d viewDirection, Adesk::Boolean allSides,
                                               int* markerCounter) {
  if (vertices_ == nullptr) return Acad::eOk;
  const MoRcBarVertexArray& vertices = *vertices_;
  const int n = vertices.length();
  const int sides = ringSideCount();
  const int step = allSides ? 1 : sides / 2;
  const bool spring = IsSpringDefinition(*this);
  auto placed = [&placement](const AcGePoint3d& point) { return placement * point; };

  for (int i = 0; i < n; ++i) {
    const MoRcBarVertex& vertex = *vertices.at(i);
    const bool startsArc = vertex.arcStart && i + 2 < n;
    if (i < n - 1 && markerCounter != nullptr) {
      target.subEntityTraits().setSelectionMarker(*markerCounter);
      ++*markerCounter;
    }

    // Surface lines of the segment from vertex i: every ring point, or the two outline ones.
    const AcGePoint3dArray* ring = RingWith(vertex, sides);
    if (i < n - 1 && ring != nullptr && IsFinite(vertex.point) && IsFinite(vertex.secondPoint)) {
      const AcGePoint3dArray* nextRing = RingWith(*vertices.at(i + 1), sides);
      const AcGePoint3dArray* arcEndRing = startsArc ? RingWith(*vertices.at(i + 2), sides) : nullptr;
      if (!allSides && nextRing == nullptr) continue;
      int start = 0;
      if (!allSides && step > 0) {
        // Seen along the view, ring points 0 and s/2 cover each other: the outline then lies
        // a quarter turn further.
        const AcGePoint3d p0 = placed(ring->at(0));
        const AcGePoint3d p1 = placed(ring->at(step));
        const AcGePoint3d p2 = placed(nextRing->at(step));
        AcGePoint3d meeting;
        if (AcGeLine3d(p0, viewDirection).intersectWith(AcGeLine3d(p1, p2), meeting)) start = step / 2;
      }
      if (nextRing != nullptr && step > 0 && (!startsArc || arcEndRing != nullptr)) {
        for (int k = start; k < sides; k += step) {
          if (startsArc) {
            target.arcThrough(placed(ring->at(k)), placed(nextRing->at(k)), placed(arcEndRing->at(k)),
                              kAcGiArcSimple);
          } else {
            const AcGePoint3d line[2] = {placed(ring->at(k)), placed(nextRing->at(k))};
            target.polyline(2, line, nullptr, -1);
          }
        }
      }
    }

    // Bend section, or the circle of a free end; the circle at the middle of an arc.
    if (!spring && ((0 < i && i < n - 1) || (auxShapeCode_ > -1 && i > 0))) {
      DrawBendSection(target, vertices, i, diameter_, placement);
    } else if (auxShapeCode_ < -1) {
      DrawSectionCircle(target, vertex, diameter_, placement);
    }
    if (startsArc) {
      DrawSectionCircle(target, *vertices.at(i + 1), diameter_, placement);
      ++i;
    }
  }
  return Acad::eOk;
}
