// MoRcBarReference: grip and stretch points, the per-view grip counts of the special shapes and
// the mapping from a grip to the shape indices that a grip edit moves.
//
// Grip and stretch points (every point placed by placementMatrix(0); the view is viewDirection):
// - plain bars: grips at every corner (an arc's middle vertex is none), then every segment middle (an arc's middle
//   vertex, else the midpoint, which with the AutoLISP symbol "POINTSONCUT" bound to T and a value for the segment
//   moves by that value along the segment start's direction onto the outline), then the box centre when the shape
//   has more than two vertices. Stretch points: every vertex, arc middles included;
// - spatial definitions of the tabled shape numbers: the list of the first view in the table that the bar is seen in
//   (along a segment, along the normal of two segments' plane, across the Z axis) and the box centre; seen from none
//   of them, no points at all. Another shape number is a plain bar. A segment test uses the active viewport's
//   direction when the bar stores none, the stored one when the viewport looks along world Z, else fails;
// - springs (three construction points): along the Z axis V0 and V1, across it V1 and V2; rings (two): along the Z
//   axis V0 and the centre, across it the two ends of the edge seen edge-on (half the diameter across the view, not
//   scaled by the draw scale). Springs and rings stretch at the same points;
// - a shape that cannot be had shows the error box and answers its status; a special shape of the wrong vertex count
//   answers 3 without points; spatialGripCount, springGripCount and ringGripCount give the count of the list in a
//   view (0: none);
// - the bar cuts ask a bar's points in their view: setStoredViewDirection sets the stored direction around their
//   question and resets it to zero afterwards;
// - mapGripIndex(grip, side, index): plain bars grip + side within the vertex count; tabled spatial shapes through
//   the table of the view they are seen in (no view: true without an index); other spatial numbers, springs and
//   rings true without an index (false for a wrong vertex count); false for a grip outside the vertex count or a
//   shape that cannot be had.
#include <memory>

#include "base/AcDbResbuf.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/placed/grippoints/BoundingBoxCentre.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/placed/PlacedShape.h"
#include "concrete/bar/placed/spatialgrips/SpatialGripTable.h"
#include "concrete/bar/shapes/UnitScaling.h"
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpatial.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpring.h"
#include "ed/AcEdSystemVariables.h"
#include "ge/AcGeCircArc3d.h"

namespace {


// A zero vector is parallel to nothing.
bool IsParallel(const AcGeVector3d& a, const AcGeVector3d& b) {
  return !a.isZeroLength() && !b.isZeroLength() && a.isParallelTo(b);
}
bool IsPerpendicular(const AcGeVector3d& a, const AcGeVector3d& b) {
  return !a.isZeroLength() && !b.isZeroLength() && a.isPerpendicularTo(b);
}

// The segment's points from the definition in drawing units, placed.
AcGePoint3dArray PlacedSegmentPoints(const MoRcBarDefinition& definition, const AcGeMatrix3d& placement, int segment) {
  AcGePoint3dArray points;
  if (definition.getSegmentPoints(segment, points) != Acad::eOk) return AcGePoint3dArray();
  ScalePointsByUnits(points, /*toDrawingUnits=*/true);
  for (int i = 0; i < points.length(); ++i) points[i] = placement * points[i];
  return points;
}

// Whether "POINTSONCUT" is bound to T.
bool PointsOnCut() {
  resbuf* value = nullptr;
  const int result = acedGetSym(L"POINTSONCUT", &value);
  const std::unique_ptr<resbuf, void (*)(resbuf*)> owned(value, [](resbuf* chain) {
    if (chain != nullptr) acutRelRb(chain);
  });
  return result == RTNORM && value != nullptr && value->restype == RTT;
}

enum class SpecialKind { Plain, Spatial, Spring, Ring };

SpecialKind KindOf(const MoRcBarDefinition& definition) {
  if (definition.isKindOf(MoRcBarDefinitionSpatial::desc())) {
    return spatial_grips::FindSpatialShape(definition.shapeNumber()) != nullptr ? SpecialKind::Spatial
                                                                                  : SpecialKind::Plain;
  }
  // A spring is a ring too: it is asked first.
  if (definition.isKindOf(MoRcBarDefinitionSpring::desc())) return SpecialKind::Spring;
  if (definition.isKindOf(MoRcBarDefinitionRing::desc())) return SpecialKind::Ring;
  return SpecialKind::Plain;
}

}  // namespace

// ---- view tests ----

namespace {

// The view the special shapes' tests look along: the active viewport's when the bar stores no
// view direction; the stored one when the viewport looks along world Z; else none (zero).
AcGeVector3d EffectiveView(const AcGeVector3d& stored, const AcGeVector3d& current) {
  if (stored.isZeroLength()) return current;
  if (IsParallel(current, AcGeVector3d::kZAxis)) return stored.normal();
  return AcGeVector3d::kIdentity;
}

}  // namespace

AcGeVector3d MoRcBarReference::segmentViewDirection(const MoRcBarDefinition& definition, const AcGeMatrix3d& placement,
                                                    int segment) const {
  const AcGePoint3dArray points = PlacedSegmentPoints(definition, placement, segment);
  if (points.length() < 2) return AcGeVector3d::kIdentity;
  const AcGeVector3d direction = points[1] - points[0];
  AcGeVector3d current;
  const AcGeVector3d effective = EffectiveView(storedViewDirection_, currentViewDirection(current));
  return IsParallel(effective, direction) ? direction : AcGeVector3d::kIdentity;
}

AcGeVector3d MoRcBarReference::planeViewDirection(const MoRcBarDefinition& definition, const AcGeMatrix3d& placement,
                                                  int first, int second) const {
  const AcGePoint3dArray firstPoints = PlacedSegmentPoints(definition, placement, first);
  const AcGePoint3dArray secondPoints = PlacedSegmentPoints(definition, placement, second);
  if (firstPoints.length() < 2 || secondPoints.length() < 2) return AcGeVector3d::kIdentity;
  const AcGeVector3d normal = (firstPoints.last() - firstPoints.first())
                                  .crossProduct(secondPoints.last() - secondPoints.first());
  AcGeVector3d current;
  const AcGeVector3d effective = EffectiveView(storedViewDirection_, currentViewDirection(current));
  return IsParallel(effective, normal) ? normal : AcGeVector3d::kIdentity;
}

namespace {

// The first view of the shape that the bar is seen in, or null.
const spatial_grips::SpatialView* SeenView(const MoRcBarReference& bar, const spatial_grips::SpatialShape& shape,
                                           const MoRcBarDefinition& definition, const AcGeMatrix3d& placement,
                                           const AcGeVector3d& view, const AcGeVector3d& zAxis) {
  using spatial_grips::ViewTest;
  for (const spatial_grips::SpatialView& candidate : shape.views) {
    bool seen = false;
    switch (candidate.check.test) {
      case ViewTest::AlongSegment:
        seen = IsParallel(view, bar.segmentViewDirection(definition, placement, candidate.check.first));
        break;
      case ViewTest::AlongPlaneNormal:
        seen = IsParallel(view, bar.planeViewDirection(definition, placement, candidate.check.first,
                                                       candidate.check.second));
        break;
      case ViewTest::AcrossZAxis:
        seen = IsPerpendicular(view, zAxis);
        break;
    }
    if (seen) return &candidate;
  }
  return nullptr;
}

AcGePoint3d PlacedGripPoint(const spatial_grips::GripPoint& grip, const MoRcBarVertexArray& vertices,
                            const AcGeMatrix3d& placement) {
  using Kind = spatial_grips::GripPoint::Kind;
  const AcGePoint3d first = placement * vertices.at(grip.first)->secondPoint;
  switch (grip.kind) {
    case Kind::Vertex:
      return first;
    case Kind::Midpoint: {
      const AcGePoint3d second = placement * vertices.at(grip.second)->secondPoint;
      return first + (second - first) / 2.0;
    }
    case Kind::ArcMiddle: {
      const AcGeCircArc3d arc(first, placement * vertices.at(grip.first + 1)->secondPoint,
                              placement * vertices.at(grip.first + 2)->secondPoint);
      AcGePoint3dArray samples;
      arc.getSamplePoints(3, samples);
      return samples.length() == 3 ? samples[1] : first;
    }
  }
  return first;
}

}  // namespace

// ---- the special shapes' lists and counts ----

Acad::ErrorStatus MoRcBarReference::spatialGripPoints(const MoRcBarDefinition& definition,
                                                      const AcGeMatrix3d& placement,
                                                      const MoRcBarVertexArray& vertices, const AcGeVector3d& view,
                                                      AcGePoint3dArray& points) const {
  const spatial_grips::SpatialShape* shape = spatial_grips::FindSpatialShape(definition.shapeNumber());
  if (shape == nullptr || vertices.length() != shape->vertexCount) return Acad::eInvalidInput;
  const spatial_grips::SpatialView* seen = SeenView(*this, *shape, definition, placement, view, zAxis_);
  if (seen == nullptr) return Acad::eOk;
  for (const spatial_grips::GripPoint& grip : seen->points) points.append(PlacedGripPoint(grip, vertices, placement));
  return Acad::eOk;
}

int MoRcBarReference::spatialGripCount(const MoRcBarDefinition& definition, const AcGeMatrix3d& placement,
                                       const AcGeVector3d& view) const {
  const spatial_grips::SpatialShape* shape = spatial_grips::FindSpatialShape(definition.shapeNumber());
  if (shape == nullptr) return 0;
  const spatial_grips::SpatialView* seen = SeenView(*this, *shape, definition, placement, view, zAxis_);
  // The list's points and the box centre after them.
  return seen == nullptr ? 0 : static_cast<int>(seen->points.size()) + 1;
}

Acad::ErrorStatus MoRcBarReference::springGripPoints(const MoRcBarDefinition&, const AcGeMatrix3d& placement,
                                                     const MoRcBarVertexArray& vertices, const AcGeVector3d& view,
                                                     AcGePoint3dArray& points, bool secondPoint) const {
  if (vertices.length() != 3) return Acad::eInvalidInput;
  if (IsParallel(view, zAxis_)) {
    points.append(placement * vertices.at(0)->secondPoint);
    if (secondPoint) points.append(placement * vertices.at(1)->secondPoint);
  } else if (IsPerpendicular(view, zAxis_)) {
    points.append(placement * vertices.at(1)->secondPoint);
    points.append(placement * vertices.at(2)->secondPoint);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarReference::ringGripPoints(const MoRcBarDefinition&, const AcGeMatrix3d& placement,
                                                   const MoRcBarVertexArray& vertices, const AcGeVector3d& view,
                                                   AcGePoint3dArray& points, bool secondPoint) const {
  if (vertices.length() != 2) return Acad::eInvalidInput;
  const AcGePoint3d& first = vertices.at(0)->secondPoint;
  const AcGePoint3d& second = vertices.at(1)->secondPoint;
  const AcGePoint3d centre = first + (second - first) / 2.0;
  if (IsParallel(view, zAxis_)) {
    points.append(placement * first);
    if (secondPoint) points.append(placement * centre);
  } else if (IsPerpendicular(view, zAxis_)) {
    // The ring's edge across the view: the half diameter is taken in the bar's own units and
    // added after placement, so the draw scale does not widen it.
    const AcGeVector3d across = zAxis_.crossProduct(view).normal() * (first.distanceTo(second) / 2.0);
    points.append(placement * centre + across);
    points.append(placement * centre - across);
  }
  return Acad::eOk;
}

int MoRcBarReference::springGripCount(const MoRcBarDefinition&, const AcGeMatrix3d&, const AcGeVector3d& view) const {
  return IsParallel(view, zAxis_) || IsPerpendicular(view, zAxis_) ? 2 : 0;
}

int MoRcBarReference::ringGripCount(const MoRcBarDefinition&, const AcGeMatrix3d&, const AcGeVector3d& view) const {
  return IsParallel(view, zAxis_) || IsPerpendicular(view, zAxis_) ? 2 : 0;
}

// ---- the point queries ----

namespace {

// The special shapes' list (the spatial one with its box centre). `handled` is false for a
// plain bar, whose list the caller makes.
Acad::ErrorStatus SpecialGripPoints(const MoRcBarReference& bar, const MoRcBarDefinition& definition,
                                    const AcGeMatrix3d& placement, const MoRcBarVertexArray& vertices,
                                    const AcGeVector3d& view, AcGePoint3dArray& points, bool& handled) {
  handled = true;
  switch (KindOf(definition)) {
    case SpecialKind::Spatial: {
      const int before = points.length();
      const Acad::ErrorStatus status = bar.spatialGripPoints(definition, placement, vertices, view, points);
      // A view that none of the shape's tests recognises shows no grips at all.
      if (status == Acad::eOk && points.length() > before) AppendBoundingBoxCentre(points);
      return status;
    }
    case SpecialKind::Spring:
      return bar.springGripPoints(definition, placement, vertices, view, points, /*secondPoint=*/true);
    case SpecialKind::Ring:
      return bar.ringGripPoints(definition, placement, vertices, view, points, /*secondPoint=*/true);
    case SpecialKind::Plain:
      break;
  }
  handled = false;
  return Acad::eOk;
}

// What both point lists start from: the shape in drawing units and its placement, and the
// special shapes' list when the bar has one (`handled`). A shape that cannot be had shows the
// error box with the caller's line.
Acad::ErrorStatus BeginPointList(const MoRcBarReference& bar, AcDbObjectId definitionId, int line,
                                 MoRcBarVertexArray& vertices, AcGeMatrix3d& placement, AcGePoint3dArray& points,
                                 bool& handled) {
  handled = false;
  if (const Acad::ErrorStatus status = bar.getDefinitionGeometry(vertices); status != Acad::eOk) {
    placed_shape::ShowErrorBox(status, line);
    return status;
  }
  placement = bar.placementMatrix(0);
  AcGeVector3d view;
  bar.viewDirection(view);
  OpenedObject<MoRcBarDefinition> definition(definitionId, AcDb::kForRead, /*openErased=*/true);
  if (!definition) return definition.status();
  return SpecialGripPoints(bar, *definition, placement, vertices, view, points, handled);
}

}  // namespace

Acad::ErrorStatus MoRcBarReference::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  MoRcBarVertexArray vertices;
  AcGeMatrix3d placement;
  bool handled = false;
  const Acad::ErrorStatus status =
      BeginPointList(*this, barDefinitionId_, __LINE__, vertices, placement, points, handled);
  if (status != Acad::eOk || handled) return status;
  // With "POINTSONCUT" on, the segment values move the segment grips towards the outline.
  const int valueCount = PointsOnCut() && segmentValueList_ != nullptr ? segmentValueList_->length() : 0;
  AcGePoint3dArray corners;
  AcGePoint3dArray middles;
  placed_shape::SegmentGripPoints(
      vertices, placement, valueCount, [this](int i) { return (*segmentValueList_)[i]; }, corners, middles);
  points.append(corners);
  points.append(middles);
  if (vertices.length() > 2) AppendBoundingBoxCentre(points);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarReference::subGetStretchPoints(AcGePoint3dArray& points) const {
  assertReadEnabled();
  MoRcBarVertexArray vertices;
  AcGeMatrix3d placement;
  bool handled = false;
  const Acad::ErrorStatus status =
      BeginPointList(*this, barDefinitionId_, __LINE__, vertices, placement, points, handled);
  if (status != Acad::eOk || handled) return status;
  for (int i = 0; i < vertices.length(); ++i) points.append(placement * vertices.at(i)->secondPoint);
  return Acad::eOk;
}

// ---- grip index mapping ----

bool MoRcBarReference::mapGripIndex(int gripIndex, int side, int& index) const {
  assertReadEnabled();
  MoRcBarVertexArray vertices;
  if (getDefinitionGeometry(vertices) != Acad::eOk) return false;
  const int count = vertices.length();
  if (gripIndex < 0 || gripIndex >= count) return false;
  OpenedObject<MoRcBarDefinition> definition(barDefinitionId_, AcDb::kForRead, /*openErased=*/true);
  if (!definition) return false;
  switch (KindOf(*definition)) {
    case SpecialKind::Spatial: {
      const spatial_grips::SpatialShape* shape = spatial_grips::FindSpatialShape(definition->shapeNumber());
      if (count != shape->vertexCount) return false;
      AcGeVector3d view;
      viewDirection(view);
      const spatial_grips::SpatialView* seen =
          SeenView(*this, *shape, *definition, placementMatrix(0), view, zAxis_);
      // Seen from no tabled view: the edit works on the whole bar.
      if (seen == nullptr) return true;
      for (const spatial_grips::GripIndexMapping& mapping : seen->mappings) {
        if (mapping.grip != gripIndex) continue;
        const int mapped = side == 0 ? mapping.side0 : side == 1 ? mapping.side1 : -1;
        if (mapped < 0) return false;
        index = mapped;
        return true;
      }
      return false;
    }
    case SpecialKind::Spring:
      return count == 3;
    case SpecialKind::Ring:
      return count == 2;
    case SpecialKind::Plain:
      break;
  }
  // A spatial number outside the table answers like a spring or ring: true, no index.
  if (definition->isKindOf(MoRcBarDefinitionSpatial::desc())) return true;
  index = gripIndex + side;
  return index >= 0 && index < count;
}
