// MoRcBarYardDefinitionRing: a member of a variable-length bar set (MoRcBarYardDefinition)
// shaped as a ring. It has the ring values of MoRcBarDefinitionRing and generates its
// vertices, construction points and tube the same way (ring_shapes); it differs in its length
// (ringDiameter / 2 * sweep whatever the shape flag), its rounding (always by the rounding
// step; with fitDiameter -1 up, any other fit down, the diameter scaled to the rounded
// length) and its orientation (left as it is). Its records are the plain ones without the
// vertices and without the yard block, then the ring values: the base link is not filed, and
// after a file is read it is restored from the base definition whose set lists the member.
#pragma once
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "concrete/bar/variants/RingParts.h"
#include "concrete/bar/variants/VariantForms.h"

class MoRcBarYardDefinitionRing : public RingForms<MoRcBarYardDefinition> {
 public:
  ACRX_DECLARE_MEMBERS(MoRcBarYardDefinitionRing);

  static constexpr int kMaintenanceVersion = 0;
  static constexpr int kProxyFlags = 0;

  // Registers the class below "MoRcBarYardDefinition" (DWG version 23, maintenance version 0,
  // proxy flags 0, DXF name "MORCBARYARDDEFINITIONRING", application name = class name).
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  // Default: ring values 0, an empty construction list, no base link.
  MoRcBarYardDefinitionRing();
  // The full forms and the copy under a new item key (RingForms).
  using RingForms::RingForms;

  // ---- overrides, in slot order ----
  ~MoRcBarYardDefinitionRing() override;
  // The plain record without vertices, then the ring values. A read takes them only when all
  // are finite (3 otherwise, nothing changed), regenerates the shape and, from a file, links
  // the member to the base definition that lists it.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  // The construction points (copies) and the directions, as the ring hands them out.
  void getGeometryCopy(MoRcBarVertexArray& verticesOut, AcGeVector3d* firstDirectionOut,
                       AcGeVector3d* secondDirectionOut, double* firstValueOut, double* secondValueOut,
                       int* shapeCodeOut) override;
  void getGeometry(MoRcBarVertexArray** verticesOut, AcGeVector3d* firstDirectionOut,
                   AcGeVector3d* secondDirectionOut, double* firstValueOut, double* secondValueOut,
                   int* shapeCodeOut) override;
  // ringDiameter / 2 * sweep, plus the typed ends when asked.
  double length(Adesk::Boolean rounded, Adesk::Boolean withEnds, Adesk::Boolean oneVariant,
                int variantIndex) const override;
  // As the ring's refresh: 30, nothing generated, past ring_limits::kMaxGeneratedVertices.
  Acad::ErrorStatus refreshGeometry(Adesk::Boolean checkLength, Adesk::Boolean keepEnds) override;
  // Rounds ringLength by the rounding step (see above); 0.
  Acad::ErrorStatus recalcBends(Adesk::Boolean keepEnds) override;
  // Never refused: the indices -1, the closure code 1, 0.
  Acad::ErrorStatus validate(int* segmentOut, int* vertexOut) override;
  // Nothing: the coordinate system stays as it is.
  void normalizeOrientation(AcGeVector3d* shiftOut) override;

  // ---- own virtual operations, after the yard definition's ----
  // The grip edit by moved construction points: the distance of the first two is the new
  // ring diameter. 3 without points, 25 when every point is its construction point, else
  // changeDiameter with the mode, out id and pass-through value.
  /* 110 */ virtual Acad::ErrorStatus changeDiameterByPoints(const AcGePoint3dArray& points, int mode,
                                                            AcDbObjectId* idOut, AcGeMatrix3d* transformOut);
  // The grip edit by moved vertices: 3 for fewer than two, 25 when they have the construction
  // points' shape or their diameter is within 1e-10 of the old one, else changeDiameter.
  /* 111 */ virtual Acad::ErrorStatus changeDiameterByVertices(const MoRcBarVertexArray& newVertices, int mode,
                                                              AcDbObjectId* idOut, AcGeMatrix3d* transformOut);
  /* 112 */ virtual void makeDiameterVertices();

  // ---- ring values (the rest in RingParts) ----
  // Same developed length with ends, bar diameter and ring diameter, each within 1e-10.
  Adesk::Boolean isEqualRing(const MoRcBarYardDefinitionRing& other) const;
  // The ring's length check: 20093, 20094, 20095 while their warning bits are set.
  Acad::ErrorStatus checkLengths() const;
  Acad::ErrorStatus rebuildTube();
  // A new ring diameter as the plain ring takes it (mode -1 in place without the length check,
  // 1 always new, otherwise new while more than one owner uses this one): 0, 110 with the new
  // member's id, 20092 when a warning was refused, 30 (undone) past the vertex limit, 3 for a
  // diameter that is not finite, or the posting's or the number list's failure. The new member
  // is a copy under the highest member number ("ITEMSYARD") + 1, filed in "MORC_YARD_DICT"
  // without a base link; neither change tells the base definition.
  Acad::ErrorStatus changeDiameter(int mode, AcDbObjectId* idOut, double newDiameter, AcGeMatrix3d* transformOut);

 protected:
  // The refresh's steps with the given vertex generation (the spring brings its helix).
  using VertexGenerator = bool (*)(const MoRcBarYardDefinitionRing&, MoRcBarVertexArray&);
  Acad::ErrorStatus refreshWith(Adesk::Boolean checkLength, Adesk::Boolean keepEnds, VertexGenerator generate);
  // After a file read: the link to the base definition whose set lists this member.
  void relinkAfterRead(AcDb::FilerType filerType);
};
