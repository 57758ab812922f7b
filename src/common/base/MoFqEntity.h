// MoFqEntity: root of every custom entity of the product line. No data of its own; it fixes
// what every entity implements, adds the link protocol by which linked objects tell each
// other about changes, and files the DWG class header 23/1 after the platform entity.
#pragma once
#include "db/AcDbEntity.h"

class AcGiWorldDraw;
class AcGiViewportDraw;

class MoFqEntity : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(MoFqEntity);
  // Registers the abstract class (parent "AcDbEntity") by the rule of ClassRegistration.h;
  // called by the companion application that owns it. rxUninit deletes it again.
  static void rxInit();
  static void rxUninit();

  // Version in the DWG class header of this level.
  static constexpr Adesk::UInt32 kClassVersion = 1;

  MoFqEntity();
  ~MoFqEntity() override;

  Acad::ErrorStatus audit(AcDbAuditInfo* info) override = 0;
  // Filing bodies for derived classes to call first. In: write access is asserted unless the
  // filer translates ids; the platform part, then the header (not checked). A deep-clone
  // read into an object without a database whose first header value is not 23 takes the
  // next two values as the header. Out: read access, the platform part, UInt32 23, UInt32 1.
  // A non-zero status of the platform part is answered at once.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override = 0;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override = 0;
  // DXF: the platform part only (out asserts read access).
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override = 0;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override = 0;
  void saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType) override = 0;

  // Link protocol, in slot order.
  virtual int queryFlag1(int unused) = 0;
  virtual int queryFlag2(int unused) = 0;
  // A linked object changed; the receiver (open for write) brings itself into line. The
  // context may be null. Callers do not look at the status.
  virtual Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) = 0;
  // A linked object was erased (true) or unerased (false).
  virtual Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) = 0;
  // Writes the value of a description-mask code into the caller's buffer *text and answers
  // 0; this default has no value: it answers 1 and writes nothing.
  virtual int getPropertyText(int maskCode, wchar_t** text);
  virtual int queryFlag3(int unused);

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override = 0;
  void subViewportDraw(AcGiViewportDraw* draw) override = 0;
  void subList() const override = 0;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewTransform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override = 0;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override = 0;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override = 0;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override = 0;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices,
                                        const AcGeVector3d& offset) override = 0;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override = 0;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices,
                                           const AcGeVector3d& offset) override = 0;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override = 0;
};
