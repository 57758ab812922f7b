// Default answers of the abstract drawing interface: the non-pure virtuals of geometry,
// contexts, viewports and drawables, the marker-override guard, and the class registration.
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiDrawable.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiViewport.h"
#include "rx/detail/PlatformClasses.h"

namespace {
// Supplies what a drawing context or drawable does when it does not override the optional
// virtuals. Some defaults only return a neutral value, while polyPolygon, rowOfDots and worldLine
// build their result from the pure virtuals polygon and polyline, so a derived geometry need not
// write them. MarkerOverrideGuard saves, sets and restores a context's marker through the three
// marker hooks. The table here registers AcGiDrawable under AcRxObject during static
// initialisation.
const cadhost::rx::PlatformClassRegistrar kGiClasses[] = {
    cadhost::rx::PlatformClassRegistrar({L"AcGiDrawable", L"AcRxObject", nullptr, nullptr}),
};
}  // namespace

// --- AcGiGeometry ---
AcGeMatrix3d AcGiGeometry::pushPositionTransform(AcGiPositionTransformBehavior, const AcGePoint3d&) {
  return AcGeMatrix3d::kIdentity;
}
AcGeMatrix3d AcGiGeometry::pushPositionTransform(AcGiPositionTransformBehavior, const AcGePoint2d&) {
  return AcGeMatrix3d::kIdentity;
}
AcGeMatrix3d AcGiGeometry::pushScaleTransform(AcGiScaleTransformBehavior, const AcGePoint3d&) {
  return AcGeMatrix3d::kIdentity;
}
AcGeMatrix3d AcGiGeometry::pushScaleTransform(AcGiScaleTransformBehavior, const AcGePoint2d&) {
  return AcGeMatrix3d::kIdentity;
}
AcGeMatrix3d AcGiGeometry::pushOrientationTransform(AcGiOrientationTransformBehavior) {
  return AcGeMatrix3d::kIdentity;
}
Adesk::Boolean AcGiGeometry::polyline(const AcGiPolyline&) const { return Adesk::kFalse; }
Adesk::Boolean AcGiGeometry::polyPolyline(Adesk::UInt32, const AcGiPolyline*) const { return Adesk::kFalse; }

Adesk::Boolean AcGiGeometry::polyPolygon(const Adesk::UInt32 numPolygonIndices,
                                         const Adesk::UInt32* numPolygonPositions,
                                         const AcGePoint3d* polygonPositions,
                                         const Adesk::UInt32* numPolygonPoints,
                                         const AcGePoint3d* polygonPoints) const {
  if (numPolygonPositions == nullptr || polygonPositions == nullptr || numPolygonPoints == nullptr ||
      polygonPoints == nullptr) {
    return Adesk::kFalse;
  }
  // Both indexes run on across the sets because the counts and points are flat arrays. With
  // numPolygonPositions {2, 1} and numPolygonPoints {3, 4, 3}, set 0 draws points 0..2 and 3..6,
  // and set 1 draws points 7..9.
  Adesk::UInt32 polygonIndex = 0;
  Adesk::UInt32 pointIndex = 0;
  for (Adesk::UInt32 set = 0; set < numPolygonIndices; ++set) {
    const AcGeVector3d offset = polygonPositions[set].asVector();
    for (Adesk::UInt32 k = 0; k < numPolygonPositions[set]; ++k, ++polygonIndex) {
      const Adesk::UInt32 count = numPolygonPoints[polygonIndex];
      AcGePoint3dArray moved;
      for (Adesk::UInt32 i = 0; i < count; ++i) moved.append(polygonPoints[pointIndex + i] + offset);
      pointIndex += count;
      // True means the drawing was aborted, so the remaining polygons are skipped.
      if (polygon(count, moved.asArrayPtr())) return Adesk::kTrue;
    }
  }
  return Adesk::kFalse;
}

Adesk::Boolean AcGiGeometry::rowOfDots(int count, const AcGePoint3d& start, const AcGeVector3d& step) const {
  for (int i = 0; i < count; ++i) {
    // Computed from start, not from the previous dot, so rounding does not build up. A count of
    // zero or less draws nothing.
    const AcGePoint3d dot = start + step * static_cast<double>(i);
    const AcGePoint3d points[2] = {dot, dot};
    if (polyline(2, points)) return Adesk::kTrue;
  }
  return Adesk::kFalse;
}

Adesk::Boolean AcGiGeometry::worldLine(const AcGePoint3d points[2]) {
  AcGeMatrix3d worldToModel;
  getWorldToModelTransform(worldToModel);
  // The polyline applies the model transform again, which cancels this inverse and leaves the line
  // on the given world points.
  const AcGePoint3d model[2] = {worldToModel * points[0], worldToModel * points[1]};
  return polyline(2, model);
}

void AcGiWorldGeometry::setExtents(AcGePoint3d*) const {}

// --- AcGiViewport ---
AcGeVector3d AcGiViewport::viewDir() const {
  AcGePoint3d location;
  AcGePoint3d target;
  getCameraLocation(location);
  getCameraTarget(target);
  // Points from the target towards the camera and is not normalised: location (0,0,10) and target
  // (0,0,4) give (0,0,6).
  return location - target;
}

// --- AcGiCommonDraw: contexts without the marker hook ---
bool AcGiCommonDraw::setMarkerOverride(Adesk::GsMarker) { return false; }
void AcGiCommonDraw::clearMarkerOverride() {}
bool AcGiCommonDraw::markerOverride(Adesk::GsMarker&) const { return false; }

namespace cadhost::gi {

MarkerOverrideGuard::MarkerOverrideGuard(AcGiCommonDraw* draw, Adesk::GsMarker marker) : draw_(draw) {
  if (draw_ == nullptr) return;
  // Must be read before the set below replaces it. If an outer guard set 5 and this one sets 9,
  // previous_ holds 5 and goes back when this guard ends.
  hadPrevious_ = draw_->markerOverride(previous_);
  active_ = draw_->setMarkerOverride(marker);
}

MarkerOverrideGuard::~MarkerOverrideGuard() {
  // A refused override changed nothing, so there is nothing to put back.
  if (draw_ == nullptr || !active_) return;
  if (hadPrevious_) {
    draw_->setMarkerOverride(previous_);
  } else {
    draw_->clearMarkerOverride();
  }
}

}  // namespace cadhost::gi

// --- AcGiDrawable ---
ACRX_DEFINE_MEMBERS(AcGiDrawable);
Adesk::UInt32 AcGiDrawable::setAttributes(AcGiDrawableTraits*) { return kDrawableNone; }
Adesk::Boolean AcGiDrawable::subWorldDraw(AcGiWorldDraw*) { return Adesk::kTrue; }
void AcGiDrawable::subViewportDraw(AcGiViewportDraw*) {}
