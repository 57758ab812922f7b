// The traits of explode capture: keeps the colour index, layer, linetype, lineweight,
// linetype scale, thickness and fill type that the drawing sets, so that every entity the
// capture builds carries them. True colour and selection markers are not kept.
#pragma once
#include "gi/AcGiSubEntityTraits.h"

class FQExplodeSubEntityTraits : public AcGiSubEntityTraits {
 public:
  FQExplodeSubEntityTraits() = default;

  void setColor(const Adesk::UInt16 color) override { colorIndex_ = color; }
  void setLayer(const AcDbObjectId layerId) override { layerId_ = layerId; }
  void setLineType(const AcDbObjectId linetypeId) override { linetypeId_ = linetypeId; }
  void setFillType(const AcGiFillType fillType) override { fillType_ = fillType; }
  void setLineWeight(const AcDb::LineWeight lineWeight) override { lineWeight_ = lineWeight; }
  void setLineTypeScale(double scale = 1.0) override { linetypeScale_ = scale; }
  void setThickness(double thickness) override { thickness_ = thickness; }
  // Ignored: an exploded entity gets the colour index only, and no marker.
  void setTrueColor(const AcCmEntityColor& color) override { (void)color; }
  void setSelectionMarker(const Adesk::GsMarker marker) override { (void)marker; }

  Adesk::UInt16 color() const override { return colorIndex_; }
  // A default entity colour (by layer), not the stored index.
  AcCmEntityColor trueColor() const override { return AcCmEntityColor(); }
  AcDbObjectId layerId() const override { return layerId_; }
  AcDbObjectId lineTypeId() const override { return linetypeId_; }
  AcGiFillType fillType() const override { return fillType_; }
  AcDb::LineWeight lineWeight() const override { return lineWeight_; }
  double lineTypeScale() const override { return linetypeScale_; }
  double thickness() const override { return thickness_; }

 private:
  Adesk::UInt16 colorIndex_ = 256;  // by layer
  AcDbObjectId layerId_;
  AcDbObjectId linetypeId_;
  // Read back only; no built entity receives it. By layer, as a new entity has.
  AcDb::LineWeight lineWeight_ = AcDb::kLnWtByLayer;
  double linetypeScale_ = 1.0;
  double thickness_ = 1.0;
  AcGiFillType fillType_ = kAcGiFillNever;
};
