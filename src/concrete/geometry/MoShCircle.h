// MoShCircle: the product line's full circle, its radius kept as a vector in its plane so that
// it has a reference direction; four grips on that vector and its perpendicular resize it.
// Registered by the companion MoRcFormwork.arx.
#pragma once
#include "common/base/MoShEntity.h"
#include "concrete/geometry/GeometryEntityMembers.h"

class AcDbCircle;

class MoShCircle : public MoShEntity {
 public:
  ACRX_DECLARE_MEMBERS(MoShCircle);

  static constexpr Adesk::UInt32 kCurrentVersion = 1;
  static constexpr int kDwgVersion = 23;
  static constexpr int kMaintenanceVersion = 1;
  static constexpr int kProxyFlags = 125;
  static constexpr const ACHAR* kDxfSubclass = L"MoShCircle";

  // Registers the class (parent "MoShEntity", DXF name "MOSHCIRCLE"); rxUninit deletes it.
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  // Empty circle of the current version: normal Z, null radius vector.
  MoShCircle();
  // From a platform circle: the radius vector (radius, 0, 0) carried into its plane.
  explicit MoShCircle(const AcDbCircle& circle);
  ~MoShCircle() override;

  const AcGePoint3d& center() const;
  const AcGeVector3d& normal() const;
  double radius() const;  // the length of the radius vector
  const AcGeVector3d& radiusVector() const { return radiusVector_; }
  Adesk::UInt32 classVersion() const { return version_; }
  void set(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& radiusVector);

  // Appends centre ± (normal × radius vector), centre ∓ radius vector, centre (indices 0-4).
  virtual Acad::ErrorStatus getGripPointsOfCircle(AcGePoint3dArray& points) const;
  // Turns the circle's plane parallel to the world XY plane through the centre; and back.
  virtual AcGeMatrix3d ecsMatrix() const;
  virtual AcGeMatrix3d ecsMatrixInverse() const;
  // The same circle as a platform circle, owned by the caller.
  AcDbCircle* toAcDbCircle() const;

 protected:
  Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& transform, AcDbEntity*& copy) const override;

  // queryFlag1 and queryFlag2 answer 0.
  MOSH_GEOMETRY_ENTITY_MEMBERS;

  AcGePoint3d center_;
  AcGeVector3d normal_{0.0, 0.0, 1.0};
  AcGeVector3d radiusVector_;
  Adesk::UInt32 version_ = kCurrentVersion;
};
