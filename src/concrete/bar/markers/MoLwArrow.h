// MoLwArrow: a filled arrow that marks a point and a direction on a bar while it is examined.
// It is drawn at a constant size on the screen (VIEWSIZE / 35, taken at each viewport drawing)
// and files nothing of its own: a record read back gives an arrow at the origin with the
// default values. Registered by the companion MoRcBarDefinition.arx.
#pragma once
#include "db/AcDbEntity.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcRxClass.h"

class MoLwArrow : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(MoLwArrow);

  static constexpr int kDwgVersion = 23;
  static constexpr int kMaintenanceVersion = 0;
  static constexpr int kProxyFlags = 0;

  // How the arrow stands at its first point.
  enum Kind : Adesk::Int32 {
    kTipAtPoint = 0,      // the tip at the first point, the tail two sizes back
    kTailAtPoint = 1,     // the tail at the first point, the tip two sizes ahead
    kDoubleBetween = 2,   // heads at both ends, over the distance of the two points
    kSingleBetween = 3,   // one head, over the distance of the two points
  };

  // Registers the class (parent "AcDbEntity", DXF name "MOLWARROW"), the second form with an
  // application-name-change callback; a class of that name registered before is kept when it
  // is this descriptor and ends the host with "Class mismatch" otherwise. rxUninit deletes it.
  static void rxInit();
  static void rxInit(AppNameChangeFuncPtr appNameCallback);
  static void rxUninit();
  static AcRxObject* createObject();

  MoLwArrow();
  // Both points are the point.
  MoLwArrow(const AcGePoint3d& point, const AcGeVector3d& normal, double angle, Adesk::Int16 colour,
            Adesk::Int32 kind);
  // With kSingleBetween the angle is that of (second - first) in the plane, not the argument.
  MoLwArrow(const AcGePoint3d& first, const AcGePoint3d& second, const AcGeVector3d& normal, double angle,
            Adesk::Int16 colour, Adesk::Int32 kind);
  // Both points are the point; the angle is the direction's in the plane.
  MoLwArrow(const AcGePoint3d& point, const AcGeVector3d& normal, const AcGeVector3d& direction,
            Adesk::Int16 colour, Adesk::Int32 kind);
  ~MoLwArrow() override;

  // Turns the arrow round: angle + pi, less 2 pi when it reaches 2 pi.
  void reverse();
  void setPosition(const AcGePoint3d& point);  // the first point
  void setAngle(double angle);
  double angle() const;

  AcGePoint3d position() const;
  AcGePoint3d secondPoint() const;
  AcGeVector3d normal() const;
  Adesk::Int16 colour() const;
  Adesk::Int32 kind() const;
  // The size of the last viewport drawing (0 before the first).
  double size() const;

 protected:
  // false: the arrow is drawn per viewport.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  void subViewportDraw(AcGiViewportDraw* draw) override;

 private:
  AcGePoint3d firstPoint_;
  AcGePoint3d secondPoint_;
  AcGeVector3d normal_ = AcGeVector3d::kZAxis;
  double angle_ = 0.0;
  Adesk::Int16 colour_ = 7;
  double size_ = 0.0;
  Adesk::Int32 kind_ = kTipAtPoint;
};
