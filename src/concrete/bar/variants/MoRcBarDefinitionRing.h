// MoRcBarDefinitionRing: a bar definition whose shape is a circular arc of a given ring
// diameter, from angle 0 through a sweep angle, turned about Z by a rotation angle. Only the
// ring values reach the drawing file; the vertices, the two construction points that grips
// edit and the tube cross-sections are generated again by every refresh.
#pragma once
#include <functional>

#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/variants/RingParts.h"
#include "concrete/bar/variants/VariantForms.h"

class MoRcBarDefinitionRing : public RingForms<MoRcBarDefinition> {
 public:
  ACRX_DECLARE_MEMBERS(MoRcBarDefinitionRing);

  static constexpr int kMaintenanceVersion = 6;
  static constexpr int kProxyFlags = 0;

  // Registers the class below "MoRcBarDefinition" (DWG version 23, maintenance version 6,
  // proxy flags 0, DXF name "MORCBARDEFINITIONRING", application name = class name).
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  // Default: ring values 0, an empty construction list.
  MoRcBarDefinitionRing();
  // The full forms and the copy under a new item key (RingForms).
  using RingForms::RingForms;

  // ---- overrides, in slot order ----
  ~MoRcBarDefinitionRing() override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  // The construction points (copies without ring points) with the directions, their values
  // and the closure code.
  void getGeometryCopy(MoRcBarVertexArray& verticesOut, AcGeVector3d* firstDirectionOut,
                       AcGeVector3d* secondDirectionOut, double* firstValueOut, double* secondValueOut,
                       int* shapeCodeOut) override;
  void getGeometry(MoRcBarVertexArray** verticesOut, AcGeVector3d* firstDirectionOut,
                   AcGeVector3d* secondDirectionOut, double* firstValueOut, double* secondValueOut,
                   int* shapeCodeOut) override;
  // The arc's length from the ring values: (ringDiameter + d) / 2 * sweep (ringDiameter / 2 *
  // sweep with the shape flag set), plus the typed ends when asked (their rounded lengths
  // when `rounded`). The variant arguments are ignored.
  double length(Adesk::Boolean rounded, Adesk::Boolean withEnds, Adesk::Boolean oneVariant,
                int variantIndex) const override;
  // ringLength, construction points, rounding, the length check when asked, the vertices;
  // unless keepEnds, the end lengths and the tube. 30 (nothing generated) when the shape
  // would need more than ring_limits::kMaxGeneratedVertices vertices.
  Acad::ErrorStatus refreshGeometry(Adesk::Boolean checkLength, Adesk::Boolean keepEnds) override;
  // Rounds ringLength (and, with fitDiameter, scales the ring diameter to fit it); 0.
  Acad::ErrorStatus recalcBends(Adesk::Boolean keepEnds) override;
  // A ring is never refused: the indices -1, the closure code 1, 0.
  Acad::ErrorStatus validate(int* segmentOut, int* vertexOut) override;
  // The distance of the first two points is the new ring diameter: 3 without points (or a
  // non-finite distance), 25 when every point is its construction point, else changeDiameter.
  Acad::ErrorStatus reshapeVerticesWorker(const AcGePoint3dArray& points, AcDbObjectId editedEntity, int mode,
                                          AcDbObjectId* idOut, AcGeMatrix3d* transformOut) override;
  Acad::ErrorStatus reshapeTransformWorker(const MoRcBarVertexArray& newVertices, AcDbObjectId editedEntity,
                                           int mode, AcDbObjectId* idOut, AcGeMatrix3d* transformOut) override;
  // The coordinate system becomes the rotation by the rotation angle about Z (a spring keeps
  // its own).
  void normalizeOrientation(AcGeVector3d* shiftOut) override;

  // ---- own virtual operations, after the plain definition's last slot ----
  /* 107 */ virtual void makeDiameterVertices();

  // ---- ring values (the rest in RingParts) ----
  // Write access asserted; a finite value is stored; the value given is answered (a
  // non-finite one is refused and leaves the angle as it was).
  double setValue4(double rotationAngle);
  double setValue5(double sweepAngle);
  // Same developed length with ends, bar diameter and ring diameter, each within 1e-10.
  Adesk::Boolean isEqualRing(const MoRcBarDefinitionRing& other) const;
  // 20093 above the maximal bar length, 20094 below the minimal one, 20095 when the smallest
  // bend diameter is larger than the ring; each only while its warning bit is set.
  Acad::ErrorStatus checkLengths() const;
  // The tube cross-sections of every vertex: 0, or 20096 at a vertex without a cutting plane.
  Acad::ErrorStatus rebuildTube();
  // A new ring diameter in place or on a new definition (mode -1 in place without the length
  // check, 1 always new, otherwise new while more than one owner uses this one): 0, 110 with
  // the new definition's id, 20092 when a warning was refused, 3 for a diameter that is not
  // finite, or the posting's or the number list's failure.
  Acad::ErrorStatus changeDiameter(int mode, AcDbObjectId* idOut, double newDiameter, AcGeMatrix3d* transformOut);

 protected:
  // The generator of a refresh: fills the empty list, or answers false when the shape would
  // need more vertices than the limit (the list is then left empty).
  using VertexGenerator = std::function<bool(MoRcBarVertexArray&)>;
  // The refresh's steps with the given vertex generation (the spring brings its helix).
  Acad::ErrorStatus refreshWith(Adesk::Boolean checkLength, Adesk::Boolean keepEnds, const VertexGenerator& generate);
  // The arc's vertices in 10-degree steps up to the sweep angle.
  bool generateArc(MoRcBarVertexArray& vertices) const;
  // The ring values as the records file them, and taken back from a record.
  ring_shapes::RingValues ringValues() const;
  void takeRingValues(const ring_shapes::RingValues& values);
};
