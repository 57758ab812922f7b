// The drawing contexts handed to a drawable: AcGiCommonDraw (what world and viewport drawing
// share), AcGiWorldDraw (view-independent drawing) and AcGiViewportDraw (drawing for one
// viewport). Abstract and subclassable: explode capture, forwarding draws and the host's
// recording context all derive from them.
#pragma once
#include "base/AcDbObjectId.h"
#include "gi/AcGiContext.h"
#include "gi/AcGiEnums.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiViewport.h"
#include "rx/AcRxObject.h"

class AcGiCommonDraw : public AcRxObject {
 public:
  // The geometry as its common base (the world or viewport geometry of the context).
  virtual AcGiGeometry* rawGeometry() const = 0;
  // Why the drawing is made: display, hide/shade, render, explode or proxy graphics.
  virtual AcGiRegenType regenType() const = 0;
  // True when the user asked to stop: a drawable should return at once.
  virtual Adesk::Boolean regenAbort() const = 0;
  // The traits in force for the next primitives.
  virtual AcGiSubEntityTraits& subEntityTraits() const = 0;
  // True while the drawable is drawn as it is dragged (grip, stretch, command drags, jigs).
  virtual Adesk::Boolean isDragging() const = 0;
  virtual AcGiContext* context() = 0;
  // ISOLINES of the drawing.
  virtual Adesk::UInt32 numberOfIsolines() const = 0;
  // Maximum allowed distance, in drawing units at the point, between a curve and its
  // tessellation.
  virtual double deviation(const AcGiDeviationType type, const AcGePoint3d& point) const = 0;

  // --- Marker override: a host hook (not a platform call). While set, the selection
  // markers the host records for a forwarded pline are replaced by the given marker; the
  // pline's other arguments pass unchanged. Set it around exactly one forwarded call and
  // restore it on every path: use cadhost::gi::MarkerOverrideGuard. A context without the
  // hook answers false from setMarkerOverride and ignores the rest. ---
  virtual bool setMarkerOverride(Adesk::GsMarker marker);
  virtual void clearMarkerOverride();
  // True (and the marker) while an override is set.
  virtual bool markerOverride(Adesk::GsMarker& marker) const;
};

class AcGiWorldDraw : public AcGiCommonDraw {
 public:
  virtual AcGiWorldGeometry& geometry() const = 0;
};

class AcGiViewportDraw : public AcGiCommonDraw {
 public:
  virtual AcGiViewport& viewport() const = 0;
  virtual AcGiViewportGeometry& geometry() const = 0;
  // Increases with every regeneration of the viewport.
  virtual Adesk::UInt32 sequenceNumber() const = 0;
  // Whether an id the display handed out earlier is still valid.
  virtual Adesk::Boolean isValidId(const Adesk::UInt64 acgiId) const = 0;
  // The viewport entity (paper space) or viewport table record (model space) drawn for.
  virtual AcDbObjectId viewportObjectId() const = 0;
};

namespace cadhost::gi {

// Sets a marker override on a draw context for the guard's lifetime and puts back what was
// there before (an earlier override, or none) when it ends, on every path including
// exceptions. A null context makes the guard do nothing.
class MarkerOverrideGuard {
 public:
  MarkerOverrideGuard(AcGiCommonDraw* draw, Adesk::GsMarker marker);
  ~MarkerOverrideGuard();
  MarkerOverrideGuard(const MarkerOverrideGuard&) = delete;
  MarkerOverrideGuard& operator=(const MarkerOverrideGuard&) = delete;
  // True when the context took the override.
  bool active() const { return active_; }

 private:
  AcGiCommonDraw* draw_;
  bool active_ = false;
  bool hadPrevious_ = false;
  Adesk::GsMarker previous_ = -1;
};

}  // namespace cadhost::gi
