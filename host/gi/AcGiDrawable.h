// Anything the display can draw: entities and transient graphics alike. A drawable draws in
// subWorldDraw (answering false to be asked for subViewportDraw per viewport as well);
// worldDraw and viewportDraw are the entry points a context calls (draw() of a geometry).
#pragma once
#include "base/AcDbObjectId.h"
#include "rx/AcRxObject.h"

class AcGiWorldDraw;
class AcGiViewportDraw;
class AcGiDrawableTraits;

class AcGiDrawable : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcGiDrawable);

  enum DrawableType { kGeometry = 0, kDistantLight = 1, kPointLight = 2, kSpotLight = 3 };
  // What setAttributes answers (bits).
  enum SetAttributesFlags : Adesk::UInt32 {
    kDrawableNone = 0,
    kDrawableIsAnEntity = 1,
    kDrawableUsesNesting = 2,
    kDrawableIsCompoundObject = 4,
    kDrawableViewIndependentViewportDraw = 8,
    kDrawableIsInvisible = 16,
    kDrawableHasAttributes = 32,
    kDrawableRegenTypeDependantGeometry = 64,
    kDrawableIsDimension = kDrawableIsAnEntity + kDrawableIsCompoundObject + 128,
    kDrawableRegenDraw = 256,
  };

  // Sets the drawable's base traits before it draws; answers SetAttributesFlags. Default:
  // nothing set, 0.
  virtual Adesk::UInt32 setAttributes(AcGiDrawableTraits* traits);
  Adesk::Boolean worldDraw(AcGiWorldDraw* draw) { return subWorldDraw(draw); }
  void viewportDraw(AcGiViewportDraw* draw) { subViewportDraw(draw); }
  // Database-resident drawables answer true and their id. Default: false, null.
  virtual Adesk::Boolean isPersistent() const { return Adesk::kFalse; }
  virtual AcDbObjectId id() const { return AcDbObjectId(); }
  virtual DrawableType drawableType() const { return kGeometry; }

 protected:
  // Default: draws nothing and answers true (no viewport drawing needed).
  virtual Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw);
  // Default: draws nothing.
  virtual void subViewportDraw(AcGiViewportDraw* draw);
};
