// The traits recorder of the draw target: in entity mode it keeps the colour, layer,
// linetype, fill type, lineweight, linetype scale and thickness that the bar drawing sets, so
// that the entities the draw target builds carry them. Selection markers are not kept.
#pragma once
#include "gi/AcGiSubEntityTraits.h"

class MoRcDrawTraits : public AcGiSubEntityTraits {
 public:
  MoRcDrawTraits() = default;

  void setColor(const Adesk::UInt16 color) override { color_.setColorIndex(color); }
  void setTrueColor(const AcCmEntityColor& color) override { color_ = color; }
  void setLayer(const AcDbObjectId layerId) override { layerId_ = layerId; }
  void setLineType(const AcDbObjectId linetypeId) override { linetypeId_ = linetypeId; }
  void setSelectionMarker(const Adesk::GsMarker marker) override { (void)marker; }
  void setFillType(const AcGiFillType fillType) override { fillType_ = fillType; }
  void setLineWeight(const AcDb::LineWeight lineWeight) override { lineWeight_ = lineWeight; }
  void setLineTypeScale(double scale = 1.0) override { linetypeScale_ = scale; }
  void setThickness(double thickness) override { thickness_ = thickness; }

  // The colour index of the stored colour.
  Adesk::UInt16 color() const override { return color_.colorIndex(); }
  AcCmEntityColor trueColor() const override { return color_; }
  AcDbObjectId layerId() const override { return layerId_; }
  AcDbObjectId lineTypeId() const override { return linetypeId_; }
  AcGiFillType fillType() const override { return fillType_; }
  AcDb::LineWeight lineWeight() const override { return lineWeight_; }
  double lineTypeScale() const override { return linetypeScale_; }
  double thickness() const override { return thickness_; }

 private:
  AcCmEntityColor color_{Adesk::UInt16{256}};  // by layer
  AcDbObjectId layerId_;
  AcDbObjectId linetypeId_;
  AcGiFillType fillType_ = kAcGiFillNever;
  AcDb::LineWeight lineWeight_ = AcDb::kLnWtByLayer;
  double linetypeScale_ = 1.0;
  double thickness_ = 0.0;
};
