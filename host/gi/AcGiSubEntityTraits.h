// The traits in force for the next primitives an entity draws: colour (index and true
// colour), layer, linetype and its scale, lineweight, thickness, fill and the selection
// marker. Abstract: every drawing context supplies its own; setters have getters to read back.
#pragma once
#include "base/AcDbObjectId.h"
#include "gi/AcCmEntityColor.h"
#include "gi/AcDbLineWeight.h"
#include "gi/AcGiEnums.h"
#include "rx/AcRxObject.h"

class AcGiSubEntityTraits : public AcRxObject {
 public:
  // Draw flags (setDrawFlags).
  enum DrawFlags : Adesk::UInt32 {
    kNoDrawFlags = 0,
    kDrawBackfaces = 1,
    kDrawHatchGroup = 2,
    kDrawFrontfacesOnly = 4,
  };

  // --- Setters (pure: every context decides what it keeps) ---
  // Colour index: 0 by block, 256 by layer, 1..255 ACI. Sets the true colour to the index.
  virtual void setColor(const Adesk::UInt16 color) = 0;
  virtual void setTrueColor(const AcCmEntityColor& color) = 0;
  // Layer and linetype records; a null id means the entity's own (by layer for linetype).
  virtual void setLayer(const AcDbObjectId layerId) = 0;
  virtual void setLineType(const AcDbObjectId linetypeId) = 0;
  // The selection (subentity) marker of the following primitives; -1 means none. Markers
  // reach picks, osnaps, grips and subentity paths.
  virtual void setSelectionMarker(const Adesk::GsMarker marker) = 0;
  // Whether polygons, shells, meshes and circles are filled.
  virtual void setFillType(const AcGiFillType fillType) = 0;
  // Hundredths of a millimetre; -1 by layer, -2 by block, -3 the drawing default.
  virtual void setLineWeight(const AcDb::LineWeight lineWeight) = 0;
  virtual void setLineTypeScale(double scale = 1.0) = 0;
  // Extrusion of the following primitives along their normal.
  virtual void setThickness(double thickness) = 0;

  // --- Getters (pure) ---
  virtual Adesk::UInt16 color() const = 0;
  virtual AcCmEntityColor trueColor() const = 0;
  virtual AcDbObjectId layerId() const = 0;
  virtual AcDbObjectId lineTypeId() const = 0;
  virtual AcGiFillType fillType() const = 0;
  virtual AcDb::LineWeight lineWeight() const = 0;
  virtual double lineTypeScale() const = 0;
  virtual double thickness() const = 0;

  // --- Further traits with the platform's defaults: setters ignore, getters answer null
  // ids, 0 or false. Contexts that keep them override both. ---
  virtual void setPlotStyleName(const AcDbObjectId plotStyleId) { (void)plotStyleId; }
  virtual AcDbObjectId plotStyleNameId() const { return AcDbObjectId(); }
  virtual void setMaterial(const AcDbObjectId materialId) { (void)materialId; }
  virtual AcDbObjectId materialId() const { return AcDbObjectId(); }
  virtual void setDrawFlags(Adesk::UInt32 flags) { (void)flags; }
  virtual Adesk::UInt32 drawFlags() const { return 0; }
  virtual void setSelectionGeom(bool selectionGeom) { (void)selectionGeom; }
  virtual bool selectionGeom() const { return false; }
  virtual void setSectionable(bool sectionable) { (void)sectionable; }
  virtual bool sectionable() const { return false; }
};

// The traits a drawable receives in setAttributes: the same set, abstract as well.
class AcGiDrawableTraits : public AcGiSubEntityTraits {};
