// The draw target: construction, context queries and the forwarding of each primitive to the
// wrapped context; entity mode is handed to the builders (DrawTargetEntities.cpp).
#include "concrete/bar/draw/DrawTarget.h"

// Each constructor sets one pointer and its matching mode, and the other pointers stay null from
// the header's initialisers. The methods therefore test the mode and the pointer together before
// using a context.
DrawTarget::DrawTarget(AcGiWorldDraw* worldDraw) : worldDraw_(worldDraw), mode_(kWorld), noVertexDots_(true) {}
DrawTarget::DrawTarget(AcGiViewportDraw* viewportDraw) : viewportDraw_(viewportDraw), mode_(kViewport) {}
DrawTarget::DrawTarget(AcDbVoidPtrArray* output) : output_(output), mode_(kEntity) {}

// Null covers both entity mode and a missing context. The primitives turn it into kTrue, so a
// caller cannot tell from the answer that nothing was drawn.
AcGiGeometry* DrawTarget::wrappedGeometry() const {
  if (mode_ == kWorld && worldDraw_ != nullptr) return &worldDraw_->geometry();
  if (mode_ == kViewport && viewportDraw_ != nullptr) return &viewportDraw_->geometry();
  return nullptr;
}

// In entity mode, the caller writes into traits_, which stampAndAppend reads when an entity is
// built. Colour, layer and the other traits must therefore be set before the primitive they apply
// to.
AcGiSubEntityTraits& DrawTarget::subEntityTraits() {
  if (mode_ == kWorld && worldDraw_ != nullptr) return worldDraw_->subEntityTraits();
  if (mode_ == kViewport && viewportDraw_ != nullptr) return viewportDraw_->subEntityTraits();
  return traits_;
}

// The marker is kept here because the recorder drops it and plineRequest later hands it to the
// marker override. Setting a marker directly on subEntityTraits() would leave that override with
// the previous value.
void DrawTarget::setSelectionMarker(Adesk::GsMarker marker) {
  lastSelectionMarker_ = marker;
  subEntityTraits().setSelectionMarker(marker);
}

int DrawTarget::regenType() const {
  if (mode_ == kEntity) return kAcGiForExplode;
  if (mode_ == kWorld && worldDraw_ != nullptr) return worldDraw_->regenType();
  if (mode_ == kViewport && viewportDraw_ != nullptr) return viewportDraw_->regenType();
  return 0;
}

bool DrawTarget::isDragging() const {
  if (mode_ == kWorld && worldDraw_ != nullptr) return worldDraw_->isDragging();
  if (mode_ == kViewport && viewportDraw_ != nullptr) return viewportDraw_->isDragging();
  return false;
}

// A caller that may hold a null viewport context must initialise the point first, because that
// path writes nothing to it.
void DrawTarget::cameraLocation(AcGePoint3d& location) const {
  if (mode_ != kViewport) {
    location = AcGePoint3d::kOrigin;
  } else if (viewportDraw_ != nullptr) {
    viewportDraw_->viewport().getCameraLocation(location);
  }
}

void DrawTarget::cameraTarget(AcGePoint3d& target) const {
  if (mode_ != kViewport) {
    target = AcGePoint3d::kOrigin;
  } else if (viewportDraw_ != nullptr) {
    viewportDraw_->viewport().getCameraTarget(target);
  }
}

Adesk::Boolean DrawTarget::circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal) {
  // Entity mode has to branch off before wrappedGeometry(), which answers null there; otherwise
  // the call would return kTrue without building a circle.
  if (mode_ == kEntity) return buildCircle(center, radius, normal);
  const AcGiGeometry* geometry = wrappedGeometry();
  return geometry != nullptr ? geometry->circle(center, radius, normal) : Adesk::kTrue;
}

Adesk::Boolean DrawTarget::circleThrough(const AcGePoint3d& first, const AcGePoint3d& second,
                                         const AcGePoint3d& third) {
  // Circle and arc share one builder, which derives centre, normal and radius from the three
  // points; the flag picks the entity.
  if (mode_ == kEntity) return buildThroughPoints(first, second, third, /*fullCircle=*/true);
  const AcGiGeometry* geometry = wrappedGeometry();
  return geometry != nullptr ? geometry->circle(first, second, third) : Adesk::kTrue;
}

Adesk::Boolean DrawTarget::circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                                       const AcGeVector3d& startVector, double sweepAngle, AcGiArcType arcType) {
  // There is no entity branch, so in explode this answers kTrue with nothing added. An arc that
  // must survive explode has to go through arcThrough.
  const AcGiGeometry* geometry = wrappedGeometry();
  if (geometry == nullptr) return Adesk::kTrue;
  return geometry->circularArc(center, radius, normal, startVector, sweepAngle, arcType);
}

// The middle argument is a point on the arc, not its centre, and it decides which way the arc runs
// from start to end.
Adesk::Boolean DrawTarget::arcThrough(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                                      AcGiArcType arcType) {
  if (mode_ == kEntity) return buildThroughPoints(start, point, end, /*fullCircle=*/false);
  const AcGiGeometry* geometry = wrappedGeometry();
  return geometry != nullptr ? geometry->circularArc(start, point, end, arcType) : Adesk::kTrue;
}

Adesk::Boolean DrawTarget::polyline(Adesk::UInt32 numPoints, const AcGePoint3d* points, const AcGeVector3d* normal,
                                    Adesk::GsMarker baseSubEntMarker) {
  // The marker argument goes no further than the host, as built entities carry no selection
  // marker.
  if (mode_ == kEntity) return buildPolyline(numPoints, points, normal);
  const AcGiGeometry* geometry = wrappedGeometry();
  return geometry != nullptr ? geometry->polyline(numPoints, points, normal, baseSubEntMarker) : Adesk::kTrue;
}

Adesk::Boolean DrawTarget::polygon(Adesk::UInt32 numPoints, const AcGePoint3d* points) {
  // The result depends on the recorder's fill type. Four points give an AcDbSolid with fill always
  // and a closed polyline otherwise, while five points with fill always add nothing.
  if (mode_ == kEntity) return buildPolygon(numPoints, points);
  const AcGiGeometry* geometry = wrappedGeometry();
  return geometry != nullptr ? geometry->polygon(numPoints, points) : Adesk::kTrue;
}

// The vertices form a grid, row by row: 2 rows of 3 columns need 6 points and give 2 faces.
Adesk::Boolean DrawTarget::mesh(Adesk::UInt32 rows, Adesk::UInt32 columns, const AcGePoint3d* vertices,
                                const AcGiEdgeData* edgeData, const AcGiFaceData* faceData,
                                const AcGiVertexData* vertexData) {
  const AcGiGeometry* geometry = wrappedGeometry();
  if (geometry == nullptr) return Adesk::kTrue;
  return geometry->mesh(rows, columns, vertices, edgeData, faceData, vertexData, /*autoGenerateNormals=*/true);
}

// With 5 vertices, fromIndex 1 and numSegs 2 cover vertices 1 to 3. For fromIndex 3 and numSegs 2,
// the sum 5 is not below 5, so entity mode and segment drawing produce nothing.
Adesk::Boolean DrawTarget::pline(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex, Adesk::UInt32 numSegs) {
  return plineRequest(polyline, fromIndex, numSegs, /*withMarkers=*/false);
}

// The markers differ from pline only in world mode with noVertexDots cleared. The world
// constructor sets that flag, so setNoVertexDots(false) must come first.
Adesk::Boolean DrawTarget::plineWithMarkers(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex,
                                            Adesk::UInt32 numSegs) {
  return plineRequest(polyline, fromIndex, numSegs, /*withMarkers=*/true);
}

Adesk::Boolean DrawTarget::text(const AcGePoint3d& position, const AcGeVector3d& normal,
                                const AcGeVector3d& direction, const ACHAR* string, Adesk::Int32 length,
                                Adesk::Boolean raw, const AcGiTextStyle& textStyle, AcDbObjectId textStyleId) {
  // The raw flag is not passed to the builder, and a length of 0 or more builds no text.
  if (mode_ == kEntity) return buildText(position, normal, direction, string, length, textStyle, textStyleId);
  const AcGiGeometry* geometry = wrappedGeometry();
  if (geometry == nullptr) return Adesk::kTrue;
  return geometry->text(position, normal, direction, string, length, raw, textStyle);
}

Adesk::Boolean DrawTarget::draw(AcGiDrawable* drawable) {
  const AcGiGeometry* geometry = wrappedGeometry();
  return geometry != nullptr ? geometry->draw(drawable) : Adesk::kTrue;
}
