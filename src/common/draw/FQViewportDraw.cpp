// The forwarding viewport draw: everything but the traits goes to the inner draw.
#include "common/draw/FQViewportDraw.h"

#include <cassert>

// Lets a parent draw its children through the host's context while the markers they set are
// renumbered on the way. Geometry and viewport are the host's own objects, so only calls made
// through subEntityTraits meet the tee. Passing the draw to the traits here keeps both on the same
// context and starts the numbering afresh, so it comes before the children are drawn.
void FQViewportDraw::setInner(AcGiViewportDraw* inner) {
  inner_ = inner;
  traits_.reset(inner);
}

AcGiRegenType FQViewportDraw::regenType() const {
  return inner_ != nullptr ? inner_->regenType() : eAcGiRegenTypeInvalid;
}
Adesk::Boolean FQViewportDraw::regenAbort() const {
  return inner_ != nullptr ? inner_->regenAbort() : Adesk::kFalse;
}
AcGiGeometry* FQViewportDraw::rawGeometry() const { return inner_ != nullptr ? inner_->rawGeometry() : nullptr; }
Adesk::Boolean FQViewportDraw::isDragging() const {
  return inner_ != nullptr ? inner_->isDragging() : Adesk::kFalse;
}
double FQViewportDraw::deviation(const AcGiDeviationType type, const AcGePoint3d& point) const {
  return inner_ != nullptr ? inner_->deviation(type, point) : 0.0;
}
Adesk::UInt32 FQViewportDraw::numberOfIsolines() const {
  return inner_ != nullptr ? inner_->numberOfIsolines() : 0;
}
AcGiContext* FQViewportDraw::context() { return inner_ != nullptr ? inner_->context() : nullptr; }

// A reference leaves no null to answer with, so a non-null inner draw is a precondition; the
// assert tests it only in builds without NDEBUG.
AcGiViewportGeometry& FQViewportDraw::geometry() const {
  assert(inner_ != nullptr && "FQViewportDraw::geometry needs an inner draw (setInner)");
  return inner_->geometry();
}
AcGiViewport& FQViewportDraw::viewport() const {
  assert(inner_ != nullptr && "FQViewportDraw::viewport needs an inner draw (setInner)");
  return inner_->viewport();
}

Adesk::UInt32 FQViewportDraw::sequenceNumber() const { return inner_ != nullptr ? inner_->sequenceNumber() : 0; }
Adesk::Boolean FQViewportDraw::isValidId(const Adesk::UInt64 acgiId) const {
  return inner_ != nullptr ? inner_->isValidId(acgiId) : Adesk::kFalse;
}
AcDbObjectId FQViewportDraw::viewportObjectId() const {
  return inner_ != nullptr ? inner_->viewportObjectId() : AcDbObjectId();
}

// The marker goes on as given: it is neither renumbered nor recorded in the traits.
bool FQViewportDraw::setMarkerOverride(Adesk::GsMarker marker) {
  return inner_ != nullptr && inner_->setMarkerOverride(marker);
}
void FQViewportDraw::clearMarkerOverride() {
  if (inner_ != nullptr) inner_->clearMarkerOverride();
}
// Without an inner draw the caller's marker is left untouched.
bool FQViewportDraw::markerOverride(Adesk::GsMarker& marker) const {
  return inner_ != nullptr && inner_->markerOverride(marker);
}
