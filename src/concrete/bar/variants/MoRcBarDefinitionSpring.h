// MoRcBarDefinitionSpring: a helix about Z on a circle of the ring diameter, in parts that
// each rise by their own pitch per turn up to their own height. A ring definition (class tests
// for rings accept springs) that keeps the ring's rounding, length check and tube, and brings
// its own vertex generation, length, construction points, validation and grip edit.
#pragma once
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"
#include "concrete/bar/variants/SpringParts.h"
#include "concrete/bar/variants/VariantForms.h"

class MoRcBarDefinitionSpring : public SpringForms<MoRcBarDefinitionRing> {
 public:
  ACRX_DECLARE_MEMBERS(MoRcBarDefinitionSpring);

  // Registers the class below "MoRcBarDefinitionRing" (DWG version 23, maintenance version 6,
  // proxy flags 0, DXF name "MORCBARDEFINITIONSPRING", application name = class name).
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  // Default: the ring's default and two empty lists.
  MoRcBarDefinitionSpring();
  // The full forms and the copy under a new item key (SpringForms).
  using SpringForms::SpringForms;

  // ---- overrides, in slot order ----
  ~MoRcBarDefinitionSpring() override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  // Turns times the length of one turn, over the parts of positive pitch and height; 0 when a
  // list is empty or the counts differ. Typed ends as for the ring.
  double length(Adesk::Boolean rounded, Adesk::Boolean withEnds, Adesk::Boolean oneVariant,
                int variantIndex) const override;
  // The ring's refresh with the helix as its vertex generation.
  Acad::ErrorStatus refreshGeometry(Adesk::Boolean checkLength, Adesk::Boolean keepEnds) override;
  // Never refused: the indices -1, the closure code -2 (an open shape), 0.
  Acad::ErrorStatus validate(int* segmentOut, int* vertexOut) override;
  // The first two points give the radius, the second and third the total height: 3 with fewer
  // than three points, 25 when nothing moved, else changeDiameter.
  Acad::ErrorStatus reshapeVerticesWorker(const AcGePoint3dArray& points, AcDbObjectId editedEntity, int mode,
                                          AcDbObjectId* idOut, AcGeMatrix3d* transformOut) override;
  Acad::ErrorStatus reshapeTransformWorker(const MoRcBarVertexArray& newVertices, AcDbObjectId editedEntity,
                                           int mode, AcDbObjectId* idOut, AcGeMatrix3d* transformOut) override;
  // (radius, 0, 0), the origin and (0, 0, total height).
  void makeDiameterVertices() override;

  // ---- own virtual operations, after the ring's ----
  // A new radius and total height, in place or on a new definition as the ring's change: 3
  // for values that are not finite or when the part lengths add up to 0 (nothing to scale).
  /* 108 */ virtual Acad::ErrorStatus changeDiameter(int mode, AcDbObjectId* idOut, double radius,
                                                     double totalHeight, AcGeMatrix3d* transformOut);
  /* 109 */ virtual void setCoordSystem(const AcGeMatrix3d& coordSystem);

  // ---- the parts (SpringParts) ----
  Adesk::Boolean isEqualSpring(const MoRcBarDefinitionSpring& other) const;
};
