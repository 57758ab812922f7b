// Explode capture: a world-draw context that does not draw. An entity runs its usual world
// draw against it, and every primitive becomes a new entity (not in any database) appended to
// the caller's output list, which the explode operation hands to the host. Lives on the stack
// of one explode; the built entities belong to the list's owner, never to the context.
#pragma once
#include "common/explode/FQExplodeContext.h"
#include "common/explode/FQExplodeGeometry.h"
#include "common/explode/FQExplodeSubEntityTraits.h"
#include "gi/AcGiCommonDraw.h"

class FQExplodeDraw : public AcGiWorldDraw {
 public:
  explicit FQExplodeDraw(AcDbVoidPtrArray& output);
  FQExplodeDraw(const FQExplodeDraw&) = delete;
  FQExplodeDraw& operator=(const FQExplodeDraw&) = delete;

  // Fixed answers: standard display, no abort, not dragging, deviation 1.0 for every kind
  // and point, 15 isolines.
  AcGiRegenType regenType() const override { return kAcGiStandardDisplay; }
  Adesk::Boolean regenAbort() const override { return Adesk::kFalse; }
  Adesk::Boolean isDragging() const override { return Adesk::kFalse; }
  double deviation(const AcGiDeviationType type, const AcGePoint3d& point) const override;
  Adesk::UInt32 numberOfIsolines() const override { return 15; }

  AcGiSubEntityTraits& subEntityTraits() const override { return traits_; }
  AcGiGeometry* rawGeometry() const override { return &geometry_; }
  AcGiWorldGeometry& geometry() const override { return geometry_; }
  AcGiContext* context() override { return &context_; }

 private:
  // In the order they are built: the geometry refers to the traits and the output list.
  mutable FQExplodeGeometry geometry_;
  mutable FQExplodeSubEntityTraits traits_;
  FQExplodeContext context_;
};
