// MoShArc: the product line's circular arc, described by a reference vector in its plane and
// two angles measured from it about the normal, held in a canonical range. Registered by the
// companion MoRcFormwork.arx.
#pragma once
#include "common/base/MoShEntity.h"
#include "common/filing/RecordAccess.h"

class AcDbArc;

class MoShArc : public MoShEntity {
 public:
  ACRX_DECLARE_MEMBERS(MoShArc);

  static constexpr Adesk::UInt32 kCurrentVersion = 1;
  static constexpr int kDwgVersion = 23;
  static constexpr int kMaintenanceVersion = 1;
  static constexpr int kProxyFlags = 125;
  static constexpr const ACHAR* kDxfSubclass = L"MoShArc";

  // Registers the class (parent "MoShEntity", DXF name "MOSHARC"); rxUninit deletes it.
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  // Empty arc of the current version: unit normal Z, reference vector X, radius and angles 0.
  MoShArc();
  // From a platform arc: start angle 0 with the reference vector at its start point.
  explicit MoShArc(const AcDbArc& arc);
  ~MoShArc() override;

  const AcGePoint3d& center() const { return center_; }
  const AcGeVector3d& normal() const { return normal_; }
  const AcGeVector3d& referenceVector() const { return referenceVector_; }
  double radius() const { return radius_; }
  double startAngle() const { return startAngle_; }
  double endAngle() const { return endAngle_; }
  Adesk::UInt32 classVersion() const { return version_; }
  // Sets the geometry as given (no normalisation); for builders and tests.
  void set(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& referenceVector,
           double radius, double startAngle, double endAngle);

  AcGePoint3d startPoint() const;
  AcGePoint3d midPoint() const;
  AcGePoint3d endPoint() const;
  // Appends start, middle and end point.
  virtual Acad::ErrorStatus getGripPointsOfArc(AcGePoint3dArray& points) const;
  // The centre plus the radius along the reference vector turned by the angle about the normal.
  virtual AcGePoint3d pointAtAngle(double angle) const;

  // Holds the angles in the canonical range: start at most end, sweep at most a whole turn,
  // end not negative. False (angles unchanged) when an angle is not finite.
  bool normalizeAngles();
  // A new reference vector with the arc kept in place; eInvalidInput for a null vector.
  Acad::ErrorStatus setReferenceVector(const AcGeVector3d& referenceVector);
  // The same arc as a platform arc, owned by the caller (null when it cannot be made).
  AcDbArc* toAcDbArc() const;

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

  AcGePoint3d center_;
  AcGeVector3d normal_{0.0, 0.0, 1.0};
  AcGeVector3d startVector_;  // working values of the last transformation, not filed
  AcGeVector3d endVector_;
  double radius_ = 0.0;
  double startAngle_ = 0.0;
  double endAngle_ = 0.0;
  AcGeVector3d referenceVector_{1.0, 0.0, 0.0};
  Adesk::UInt32 version_ = kCurrentVersion;
};
