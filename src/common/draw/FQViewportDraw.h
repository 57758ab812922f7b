// The forwarding viewport draw: a parent entity puts it between the host's viewport draw and
// the children it draws. Every call goes straight on to the host's context (the inner draw),
// except the traits: its FQSubEntityTraits renumbers the selection markers 1, 2, 3, ... and
// records, per number, the child's tag and requested marker, for the parent's grips, snaps
// and sub-entity code. Held as a member by the parent; setInner starts each drawing.
#pragma once
#include "common/draw/FQSubEntityTraits.h"
#include "gi/AcGiCommonDraw.h"

class FQViewportDraw : public AcGiViewportDraw {
 public:
  FQViewportDraw() = default;
  FQViewportDraw(const FQViewportDraw&) = delete;
  FQViewportDraw& operator=(const FQViewportDraw&) = delete;

  // The host's context (not owned) for the drawing that follows; forgets every recorded
  // marker, so the next marker is 1 again, and the tag is 0.
  void setInner(AcGiViewportDraw* inner);
  AcGiViewportDraw* inner() const { return inner_; }
  // The tee traits (tags, marker mapping).
  FQSubEntityTraits& traits() { return traits_; }
  const FQSubEntityTraits& traits() const { return traits_; }

  AcGiSubEntityTraits& subEntityTraits() const override { return traits_; }

  // Passed to the inner draw. Without one the queries answer 0, false or null;
  // geometry() and viewport() need an inner draw.
  AcGiRegenType regenType() const override;
  Adesk::Boolean regenAbort() const override;
  AcGiGeometry* rawGeometry() const override;
  Adesk::Boolean isDragging() const override;
  double deviation(const AcGiDeviationType type, const AcGePoint3d& point) const override;
  Adesk::UInt32 numberOfIsolines() const override;
  AcGiContext* context() override;
  AcGiViewportGeometry& geometry() const override;
  AcGiViewport& viewport() const override;
  Adesk::UInt32 sequenceNumber() const override;
  Adesk::Boolean isValidId(const Adesk::UInt64 acgiId) const override;
  AcDbObjectId viewportObjectId() const override;
  // The host's marker-override hook, on the inner draw.
  bool setMarkerOverride(Adesk::GsMarker marker) override;
  void clearMarkerOverride() override;
  bool markerOverride(Adesk::GsMarker& marker) const override;

 private:
  AcGiViewportDraw* inner_ = nullptr;
  mutable FQSubEntityTraits traits_;
};
