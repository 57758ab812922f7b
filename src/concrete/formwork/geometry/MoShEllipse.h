// MoShEllipse: the product line's ellipse and elliptical arc with two independent semi-axis
// vectors, drawn as a polyline whose segment count follows its size on screen. Registered by
// the companion MoRcFormwork.arx.
#pragma once
#include "common/base/MoShEntity.h"
#include "common/filing/RecordAccess.h"

class AcDbEllipse;

class MoShEllipse : public MoShEntity {
 public:
  ACRX_DECLARE_MEMBERS(MoShEllipse);

  static constexpr Adesk::UInt32 kCurrentVersion = 2;
  static constexpr int kDwgVersion = 23;
  static constexpr int kMaintenanceVersion = 2;
  static constexpr int kProxyFlags = 125;
  static constexpr const ACHAR* kDxfSubclass = L"MoShEllipse";
  // The most segments one viewport drawing uses, whatever the size on screen.
  static constexpr int kMaxViewportSegments = 4096;

  // Registers the class (parent "MoShEntity", DXF name "MOSHELLIPSE"); rxUninit deletes it.
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  // Empty ellipse of the current version: normal Z, null semi-axes, angles and step 0 (a
  // full ellipse).
  MoShEllipse();
  explicit MoShEllipse(const AcDbEllipse& ellipse);
  ~MoShEllipse() override;

  const AcGePoint3d& center() const { return center_; }
  const AcGeVector3d& normal() const { return normal_; }
  const AcGeVector3d& firstAxis() const { return firstAxis_; }
  const AcGeVector3d& secondAxis() const { return secondAxis_; }
  double drawingStep() const { return drawingStep_; }
  Adesk::UInt32 classVersion() const { return version_; }
  void set(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& firstAxis,
           const AcGeVector3d& secondAxis, double startAngle, double endAngle);

  virtual Acad::ErrorStatus startAngle(double& angle) const;
  virtual Acad::ErrorStatus endAngle(double& angle) const;
  virtual Acad::ErrorStatus startPoint(AcGePoint3d& point) const;
  virtual Acad::ErrorStatus endPoint(AcGePoint3d& point) const;
  virtual Acad::ErrorStatus pointAtAngle(double angle, AcGePoint3d& point) const;
  // The angle from the first semi-axis to (point - centre) about the normal, in [0, 2π).
  virtual Acad::ErrorStatus angleOfPoint(const AcGePoint3d& point, double& angle) const;
  virtual Acad::ErrorStatus getGripPointsOfEllipse(AcGePoint3dArray& points) const;

  const AcGeVector3d& longerAxis() const;
  const AcGeVector3d& shorterAxis() const;
  // Start and end angle less than 1e-8 apart.
  bool isFullEllipse() const;
  // The same ellipse as a platform ellipse, owned by the caller (null when it cannot be made).
  AcDbEllipse* toAcDbEllipse() const;
  // The polyline approximations of the viewport drawing (n segments over the sweep) and of
  // the proxy graphics (a twentieth of a turn a step); both store their step.
  void drawViewportPolyline(AcGiViewportDraw* draw, int segments);
  void drawSavePolyline(AcGiWorldDraw* draw, int segments);
  // The viewport drawing's segment count for a pixel density m and the longer semi-axis L;
  // 0 (nothing drawn) for a regeneration type that is not drawn or a size that is no number.
  static int viewportSegmentCount(double pixelDensity, double longerAxis, bool dragging, int regenType);

Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  void saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType) override;

  int queryFlag1(int unused) override;  // 0
  int queryFlag2(int unused) override;  // 0
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override;
  Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) override;

protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  void subViewportDraw(AcGiViewportDraw* draw) override;
  Acad::ErrorStatus subClose() override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  void subList() const override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                      const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                      AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
  Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& transform, AcDbEntity*& copy) const override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& projPlane,
                                     AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                     Adesk::GsMarker otherMarker) const override;

 private:
  // The record's fields in order (the class's filing file); Self is const for the writers.
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self);
  friend struct rebar::filing::RecordAccess;

  AcGePoint3d pointAt(double angle) const;

  AcGePoint3d center_;
  AcGeVector3d normal_{0.0, 0.0, 1.0};
  AcGeVector3d firstAxis_;
  AcGeVector3d secondAxis_;
  double startAngle_ = 0.0;
  double endAngle_ = 0.0;
  double drawingStep_ = 0.0;
  Adesk::UInt32 version_ = kCurrentVersion;
};
