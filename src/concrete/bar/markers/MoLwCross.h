// MoLwCross: a filled cross with rounded arm ends that marks a point while a bar is examined,
// upright (+) or turned by 45 degrees (x). Its arms are VIEWSIZE / 70 long, taken at each
// viewport drawing; it files nothing of its own, so a record read back gives a cross at the
// origin with the default values. Registered by the companion MoRcBarDefinition.arx.
#pragma once
#include "db/AcDbEntity.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcRxClass.h"

class MoLwCross : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(MoLwCross);

  static constexpr int kDwgVersion = 23;
  static constexpr int kMaintenanceVersion = 0;
  static constexpr int kProxyFlags = 0;

  // Registers the class (parent "AcDbEntity", DXF name "MOLWCROSS") as MoLwArrow::rxInit does.
  static void rxInit();
  static void rxInit(AppNameChangeFuncPtr appNameCallback);
  static void rxUninit();
  static AcRxObject* createObject();

  MoLwCross();
  MoLwCross(const AcGePoint3d& point, const AcGeVector3d& normal, Adesk::Int16 colour, bool rotated);
  ~MoLwCross() override;

  void setPosition(const AcGePoint3d& point);
  AcGePoint3d position() const;
  AcGeVector3d normal() const;
  Adesk::Int16 colour() const;
  bool isRotated() const;
  // The arm length of the last viewport drawing (0 before the first).
  double size() const;

 protected:
  // false: the cross is drawn per viewport.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  void subViewportDraw(AcGiViewportDraw* draw) override;
  // The centre for end, mid, centre, node, quadrant, insertion and nearest; nothing for the
  // other modes. Answers eInvalidInput for every mode, also those that gave the centre.
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                      const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                      AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;

 private:
  AcGePoint3d point_;
  AcGeVector3d normal_ = AcGeVector3d::kZAxis;
  Adesk::Int16 colour_ = 7;
  double size_ = 0.0;
  bool rotated_ = false;
};
