// MoRcBarYardDefinitionSpring: a variable-length ring (MoRcBarYardDefinitionRing) whose
// vertices are the spring's helix in parts (pitch and height each), generated, measured and
// filed as MoRcBarDefinitionSpring does it (ring_shapes). It is registered below the yard
// definition, so class tests take it for a yard definition but neither for a variable ring
// nor for a plain ring or spring.
#pragma once
#include "concrete/bar/variants/MoRcBarYardDefinitionRing.h"
#include "concrete/bar/variants/SpringParts.h"

class MoRcBarYardDefinitionSpring : public SpringForms<MoRcBarYardDefinitionRing> {
 public:
  ACRX_DECLARE_MEMBERS(MoRcBarYardDefinitionSpring);

  // Registers the class below "MoRcBarYardDefinition" (DWG version 23, maintenance version 0,
  // proxy flags 0, DXF name "MORCBARYARDDEFINITIONSPRING", application name = class name).
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  // Default: the variable ring's default and two empty lists.
  MoRcBarYardDefinitionSpring();
  // The full forms and the copy under a new item key (SpringForms).
  using SpringForms::SpringForms;

  // ---- overrides, in slot order ----
  ~MoRcBarYardDefinitionSpring() override;
  // The variable ring's record, then the parts; a read replaces both lists (3, nothing
  // changed, for a value that is not finite) and generates the helix again.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  // The helix's length plus the typed ends; 0 when a list is empty or the counts differ.
  double length(Adesk::Boolean rounded, Adesk::Boolean withEnds, Adesk::Boolean oneVariant,
                int variantIndex) const override;
  // The variable ring's refresh with the helix as its vertex generation.
  Acad::ErrorStatus refreshGeometry(Adesk::Boolean checkLength, Adesk::Boolean keepEnds) override;
  // Never refused: the indices -1, the closure code -2 (an open shape), 0.
  Acad::ErrorStatus validate(int* segmentOut, int* vertexOut) override;
  // The spring's grip edits: the distance of the first two points (vertices) is the new
  // radius, that of the second and third the new total height; at least three are needed (3
  // otherwise), 25 when nothing moved, else changeDiameter.
  Acad::ErrorStatus changeDiameterByPoints(const AcGePoint3dArray& points, int mode, AcDbObjectId* idOut,
                                           AcGeMatrix3d* transformOut) override;
  Acad::ErrorStatus changeDiameterByVertices(const MoRcBarVertexArray& newVertices, int mode, AcDbObjectId* idOut,
                                             AcGeMatrix3d* transformOut) override;
  // (radius, 0, 0), the origin and (0, 0, total height).
  void makeDiameterVertices() override;

  // ---- own virtual operations ----
  // The ring diameter 2 * radius (taken only when positive) and the part lengths scaled to
  // the total height, as the variable ring's change takes them (in place or on a new member):
  // 3 for a value that is not finite or when the part lengths add up to 0; a refusal puts
  // the diameter and the part lengths back.
  /* 113 */ virtual Acad::ErrorStatus changeDiameter(int mode, AcDbObjectId* idOut, double radius, double totalHeight,
                                                    AcGeMatrix3d* transformOut);
  /* 114 */ virtual void setCoordSystem(const AcGeMatrix3d& coordSystem);

  // ---- the parts (SpringParts) ----
  Adesk::Boolean isEqualSpring(const MoRcBarYardDefinitionSpring& other) const;
};
