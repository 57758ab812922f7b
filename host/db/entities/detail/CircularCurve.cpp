// The arc's and the circle's shared data, accessors and filing.
#include "db/entities/detail/CircularCurve.h"

#include "db/AcDbDwgFiler.h"
#include "db/detail/DxfGroupLoop.h"
#include "db/entities/detail/EntityHelpers.h"

namespace cadhost::db::entities {

// Holds a circle's world centre, radius, normal and thickness, and moves them to and from DWG and
// DXF. Setters that can refuse a value do so before asking for write access. DWG input is read
// into a temporary record and copied to the members once the filer reports success. DXF gives the
// centre in object coordinates, so it is converted on the way in and out with the normal, which
// must be known first.
CircularCurve::CircularCurve() = default;
CircularCurve::CircularCurve(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
    : center_(center), radius_(radius) {
  extrusion_.setNormal(unitNormal(normal));
}
CircularCurve::~CircularCurve() = default;

AcGePoint3d CircularCurve::center() const {
  assertReadEnabled();
  return center_;
}
Acad::ErrorStatus CircularCurve::setCenter(const AcGePoint3d& center) {
  assertWriteEnabled();
  center_ = center;
  return Acad::eOk;
}
double CircularCurve::radius() const {
  assertReadEnabled();
  return radius_;
}
Acad::ErrorStatus CircularCurve::setRadius(double radius) {
  // Tested before assertWriteEnabled, so a refused radius neither marks the entity as modified nor
  // records an undo step.
  if (radius <= 0.0) return Acad::eInvalidInput;
  assertWriteEnabled();
  radius_ = radius;
  return Acad::eOk;
}
AcGeVector3d CircularCurve::normal() const {
  assertReadEnabled();
  return extrusion_.normal();
}
Acad::ErrorStatus CircularCurve::setNormal(const AcGeVector3d& normal) {
  if (normal.isZeroLength()) return Acad::eInvalidInput;
  assertWriteEnabled();
  // The stored normal has unit length: (0,0,5) is kept as (0,0,1). The zero test above must come
  // first, as a zero vector has no direction. The centre is a world point, so the circle tilts
  // about it and does not move.
  extrusion_.setNormal(normal.normal());
  return Acad::eOk;
}
double CircularCurve::thickness() const {
  assertReadEnabled();
  return extrusion_.thickness();
}
Acad::ErrorStatus CircularCurve::setThickness(double thickness) {
  assertWriteEnabled();
  extrusion_.setThickness(thickness);
  return Acad::eOk;
}

Acad::ErrorStatus CircularCurve::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const {
  assertReadEnabled();
  plane.set(center_, extrusion_.normal());
  planarity = AcDb::kPlanar;
  return Acad::eOk;
}

// Reads in exactly the order dwgOutFields writes, since DWG fields carry no codes to tell them
// apart. It touches no member and does not look at the filer's status; the caller must check that
// before using the result.
CircularCurve::DwgFields CircularCurve::readDwgFields(AcDbDwgFiler* filer) {
  DwgFields fields;
  filer->readPoint3d(&fields.center);
  filer->readDouble(&fields.radius);
  filer->readVector3d(&fields.normal);
  filer->readDouble(&fields.thickness);
  fields.normal = filedNormal(filer, fields.normal);
  return fields;
}

void CircularCurve::takeDwgFields(const DwgFields& fields) {
  center_ = fields.center;
  radius_ = fields.radius;
  extrusion_.setNormal(fields.normal.isZeroLength() ? AcGeVector3d::kZAxis : fields.normal);
  extrusion_.setThickness(fields.thickness);
}

Acad::ErrorStatus CircularCurve::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer); es != Acad::eOk) return es;
  const DwgFields fields = readDwgFields(filer);
  // Checked between reading and taking: if the data ends after the centre, say, the old centre,
  // radius, normal and thickness all stay.
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  takeDwgFields(fields);
  return Acad::eOk;
}

Acad::ErrorStatus CircularCurve::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer); es != Acad::eOk) return es;
  filer->writePoint3d(center_);
  filer->writeDouble(radius_);
  // The normal and thickness are written even when they are +Z and 0, because a positional record
  // cannot leave a field out as the DXF one does.
  filer->writeVector3d(extrusion_.normal());
  filer->writeDouble(extrusion_.thickness());
  return filer->filerStatus();
}

Acad::ErrorStatus CircularCurve::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer); es != Acad::eOk) return es;
  if (const Acad::ErrorStatus es = expectSubclass(filer, L"AcDbCircle"); es != Acad::eOk) return es;
  // Held aside until the section has been read: group 10 comes before group 210 in the record, and
  // the centre cannot be converted without the normal.
  AcGePoint3d ocsCenter;
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  const Acad::ErrorStatus es = cadhost::db::detail::readDxfSection(filer, [&](const resbuf& item) {
    switch (item.restype) {
      case 39: extrusion_.setThickness(item.resval.rreal); return true;
      case 10: ocsCenter = resbufPoint(item); return true;
      case 40: radius_ = item.resval.rreal; return true;
      case 210: normal = resbufVector(item); return true;
      default: return false;
    }
  });
  // The normal has to be set before the next line uses it. With normal (0,0,-1) the object X axis
  // is world -X, so a filed centre of (5,2,0) is the world point (-5,2,0).
  extrusion_.setNormal(unitNormal(normal));
  center_ = dxfCenter_.read(extrusion_.normal(), ocsCenter);
  return es;
}

Acad::ErrorStatus CircularCurve::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeSubclassMarker(L"AcDbCircle");
  if (extrusion_.thickness() != 0.0) filer->writeDouble(dxfCode(39), extrusion_.thickness());
  filer->writePoint3d(dxfCode(10), dxfCenter_.ocsOf(extrusion_.normal(), center_));
  filer->writeDouble(dxfCode(40), radius_);
  // Leaving out +Z loses nothing, as dxfInFields starts from +Z when no 210 arrives.
  if (extrusion_.normal() != AcGeVector3d::kZAxis) filer->writeVector3d(dxfCode(210), extrusion_.normal());
  return filer->filerStatus();
}

}  // namespace cadhost::db::entities
