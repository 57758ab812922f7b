// MoRcBarRowVarReference: a bar row whose bars do not all have one shape. Its definition is
// variable (one variant per bar), and the row keeps guide curves that say where the bars begin
// and end: two lists of owned curves (2-D polylines in shape version 0, 3-D polylines in shape
// version 1), each with one code per entry (0 and 1: a curve given for the first or the second
// list, 2: a filler copied from another given curve or from the path). From the curves the row
// rebuilds the definition's variants bar by bar. Registered by the companion
// MoRcBarDefinition.arx, right after the plain row.
//
//   MoRcBarRowVarReference.cpp         registration, construction, lists, transformation
//   MoRcBarRowVarReferenceRecord.cpp   DWG and DXF records
//   MoRcBarRowVarReferenceShapes.cpp   setting and handing out the curves
//   MoRcBarRowVarReferenceRebuild.cpp  cutting, rebuilding the variants, recomputing the curves
#pragma once
#include "concrete/bar/row/MoRcBarRowReference.h"

class MoRcBarRowVarReference : public MoRcBarRowReference {
 public:
  ACRX_DECLARE_MEMBERS(MoRcBarRowVarReference);

  static constexpr int kMaintenanceVersion = 1;
  // The guide-curve codes.
  static constexpr Adesk::Int32 kFirstCode = 0;
  static constexpr Adesk::Int32 kSecondCode = 1;
  static constexpr Adesk::Int32 kFillerCode = 2;

  // Registers the class (parent "MoRcBarRowReference", DWG version 23, maintenance version 1,
  // proxy flags 125, DXF name "MORCBARROWVARREFERENCE", application name
  // "MoRcBarRowVarReference") by the shared registration rule.
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  // ---- construction (MoRcBarRowVarReference.cpp) ----
  // The plain row's default row, empty lists, shape version 0.
  MoRcBarRowVarReference();
  // A copy by filing from any row: the source's DWG fields read back with this class's reader
  // for a variable source, else with the plain row's; the linked id copied afterwards.
  explicit MoRcBarRowVarReference(const MoRcBarRowReference& source);
  // The same copy by filing from a variable row (not a member-wise copy).
  explicit MoRcBarRowVarReference(const MoRcBarRowVarReference& source)
      : MoRcBarRowVarReference(static_cast<const MoRcBarRowReference&>(source)) {}
  // The scaled copy: as the plain row's (the complete DWG form filed, guide curves included),
  // keeping the row version read; without cuts when `dropCuts`; drawing scale `scale`.
  MoRcBarRowVarReference(const MoRcBarRowVarReference& source, bool dropCuts, double scale);
  // Deletes the guide curves of both lists.
  ~MoRcBarRowVarReference() override;

  // ---- records (MoRcBarRowVarReferenceRecord.cpp) ----
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // ---- overrides ----
  // Question 12 answers 15 for a shape version above 0, else 14, whatever the definition.
  int classify(int question) const override;
  // Moves the guide curves too when `moveShapes`.
  Acad::ErrorStatus moveBy(const AcGeVector3d& offset, bool announce, bool moveShapes) override;

  // ---- records: the guide curves (MoRcBarRowVarReferenceRecord.cpp) ----
 private:
  // The shape part in record order (the shape version, each list's codes and curves), run by
  // the filing walkers; the curves are steps with a layout of their own.
  template <class Walk, class Row>
  static void fileShapePart(Walk& walk, Row& row);
  // One list's curves, one per code, in the layout of the shape version.
  Acad::ErrorStatus writeCurves(AcDbDwgFiler* filer, const AcArray<Adesk::Int32>& codes,
                                const AcDbVoidPtrArray& curves) const;
  Acad::ErrorStatus readCurves(AcDbDwgFiler* filer, int count, AcDbVoidPtrArray& curves);
  Acad::ErrorStatus writeCurves(AcDbDxfFiler* filer, bool first) const;
  // The shape groups in DXF, appended as they arrive; the caller empties the lists on failure.
  Acad::ErrorStatus readShapes(AcDbDxfFiler* filer);
  // One curve of the current shape version (null for an entry without one); in DXF the 310
  // chunk after a byte count of `size`.
  Acad::ErrorStatus readCurve(AcDbDwgFiler* filer, AcDbCurve*& curve);
  Acad::ErrorStatus readCurve(AcDbDxfFiler* filer, Adesk::Int32 size, AcDbCurve*& curve);

 public:

  // ---- own operations, in slot order ----
  virtual Acad::ErrorStatus setBarShapes(const AcDbVoidPtrArray& curves, const AcArray<Adesk::Int32>& codes,
                                         bool threeD);
  // The first (`first`) or the second list and its codes; a filler (code 2) is delivered as a
  // null curve with code 0. The curves are the row's own.
  virtual void barShapes(AcDbVoidPtrArray& curves, AcArray<Adesk::Int32>& codes, bool first) const;
  virtual void showBarShapes() const;
  virtual Acad::ErrorStatus splitShapesAt(const AcGePoint3d& pathPoint, AcDbPolyline*& path,
                                          AcDbVoidPtrArray& firstRest, AcDbVoidPtrArray& secondRest,
                                          AcArray<Adesk::Int32>& firstCodes, AcArray<Adesk::Int32>& secondCodes);
  virtual void rebuildBarShapes(const AcGePoint3dArray& arcPoints);
  virtual void clearBarShapes();
  virtual Adesk::Int16 shapeVersion() const;
  virtual Acad::ErrorStatus recomputeBarShapes();

  // ---- non-virtual ----
  // Transforms the entries of both lists at the indices (negative, outside a list and null
  // entries skipped; failures ignored).
  void transformShapesAt(const AcGeMatrix3d& transform, const AcArray<Adesk::Int32>& indices);
  // The entries themselves (for the record, the split and the tests).
  const AcDbVoidPtrArray& firstCurves() const { return firstCurves_; }
  const AcDbVoidPtrArray& secondCurves() const { return secondCurves_; }
  const AcArray<Adesk::Int32>& firstCodes() const { return firstCodes_; }
  const AcArray<Adesk::Int32>& secondCodes() const { return secondCodes_; }

 protected:
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;

 private:
  // Deletes every curve of both lists (the lists keep their length, entries null).
  void deleteCurves();

  Adesk::Int16 shapeVersion_ = 0;
  AcDbVoidPtrArray firstCurves_;
  AcDbVoidPtrArray secondCurves_;
  AcArray<Adesk::Int32> firstCodes_;
  AcArray<Adesk::Int32> secondCodes_;
};
