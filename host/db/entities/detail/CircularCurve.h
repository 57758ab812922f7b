// What the arc and the circle share: centre (world), radius, normal and thickness, their
// accessors, the plane and the filing of these four. A C++ base only: the class tree the
// host registers has both directly under AcDbCurve.
#pragma once
#include "db/entities/AcDbCurve.h"
#include "db/entities/detail/FiledOcsPoint.h"
#include "db/entities/detail/Extrusion.h"

namespace cadhost::db::entities {

class CircularCurve : public AcDbCurve {
 public:
  AcGePoint3d center() const;
  Acad::ErrorStatus setCenter(const AcGePoint3d& center);
  double radius() const;
  // eInvalidInput for a radius that is not positive.
  Acad::ErrorStatus setRadius(double radius);
  AcGeVector3d normal() const;
  // eInvalidInput for a zero normal.
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double thickness() const;
  Acad::ErrorStatus setThickness(double thickness);

  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;

  // DWG: centre (Point3d), radius (Double), normal (Vector3d), thickness (Double); a zero
  //      normal read becomes +Z.
  // DXF: 100 AcDbCircle, 39 thickness unless 0, 10 centre (object coordinates), 40 radius,
  //      210 normal unless +Z.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  CircularCurve();
  CircularCurve(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
  ~CircularCurve() override;

  // The DWG fields as read, taken only once the whole record has read (a failed read leaves
  // the entity as it was).
  struct DwgFields {
    AcGePoint3d center;
    double radius = 0.0;
    AcGeVector3d normal;
    double thickness = 0.0;
  };
  static DwgFields readDwgFields(AcDbDwgFiler* filer);
  void takeDwgFields(const DwgFields& fields);

  AcGePoint3d center_;
  double radius_ = 1.0;
  Extrusion extrusion_;  // the normal and the thickness
  FiledOcsPoint dxfCenter_;  // the centre as a DXF record gave it
};

}  // namespace cadhost::db::entities
