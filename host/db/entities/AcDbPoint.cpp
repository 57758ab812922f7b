// The point entity: drawing, transforms, grips and filing.
#include "db/entities/AcDbPoint.h"

#include "db/AcDbDwgFiler.h"
#include "db/detail/DxfGroupLoop.h"
#include "db/entities/detail/EntityHelpers.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiCommonDraw.h"

using namespace cadhost::db::entities;

// Keeps a single location with a normal, a thickness and a rotation, and serves drawing, extents,
// grips and filing from those four values. The location doubles as the only grip and the only
// stretch point, so both kinds of edit end in the same move routine. The rotation is held in
// radians and is turned into degrees only for DXF. Setters and moves assert write access before
// they change a member.
ACRX_DEFINE_MEMBERS(AcDbPoint);

AcDbPoint::AcDbPoint() = default;
AcDbPoint::AcDbPoint(const AcGePoint3d& position) : position_(position) {}
AcDbPoint::~AcDbPoint() = default;

AcGePoint3d AcDbPoint::position() const { return position_; }
Acad::ErrorStatus AcDbPoint::setPosition(const AcGePoint3d& position) {
  assertWriteEnabled();
  position_ = position;
  return Acad::eOk;
}
AcGeVector3d AcDbPoint::normal() const { return normal_; }
Acad::ErrorStatus AcDbPoint::setNormal(const AcGeVector3d& normal) {
  assertWriteEnabled();
  // The normal is stored through unitNormal, as in the transform and the DXF reader, so the routes
  // that change it share one treatment.
  normal_ = unitNormal(normal);
  return Acad::eOk;
}
double AcDbPoint::thickness() const { return thickness_; }
Acad::ErrorStatus AcDbPoint::setThickness(double thickness) {
  assertWriteEnabled();
  thickness_ = thickness;
  return Acad::eOk;
}
double AcDbPoint::ecsRotation() const { return rotation_; }
Acad::ErrorStatus AcDbPoint::setEcsRotation(double rotation) {
  assertWriteEnabled();
  rotation_ = rotation;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const {
  // A point alone fixes no plane, so the stored normal decides which of the planes through it is
  // reported.
  plane.set(position_, normal_);
  planarity = AcDb::kPlanar;
  return Acad::eOk;
}

Adesk::Boolean AcDbPoint::subWorldDraw(AcGiWorldDraw* draw) {
  // The polyline primitive takes a run of points, so the position is given twice to form a segment
  // of zero length.
  const AcGePoint3d points[2] = {position_, position_};
  draw->geometry().polyline(2, points, &normal_);
  return Adesk::kTrue;
}
Acad::ErrorStatus AcDbPoint::subTransformBy(const AcGeMatrix3d& transform) {
  assertWriteEnabled();
  position_.transformBy(transform);
  // The normal is transformed as a vector, so translation leaves it alone, and then brought back
  // to unit length in case the matrix scales.
  normal_ = unitNormal(AcGeVector3d(normal_).transformBy(transform));
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPoint::subGetGeomExtents(AcDbExtents& extents) const {
  // Both corners are the position, which gives a box of no size; the thickness does not enter into
  // it.
  extents.set(position_, position_);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPoint::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray&, AcDbIntArray&) const {
  points.append(position_);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPoint::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  // Grip 0 and stretch point 0 are the same position, so the indices can be passed on unchanged.
  return subMoveStretchPointsAt(indices, offset);
}
Acad::ErrorStatus AcDbPoint::subGetStretchPoints(AcGePoint3dArray& points) const {
  points.append(position_);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPoint::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  for (int i = 0; i < indices.length(); ++i) {
    // Only index 0 exists here; other indices are ignored without an error.
    if (indices[i] == 0) position_ += offset;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
  AcGePoint3d position;
  AcGeVector3d normal;
  double thickness = 0.0, rotation = 0.0;
  filer->readPoint3d(&position);
  filer->readVector3d(&normal);
  filer->readDouble(&thickness);
  filer->readDouble(&rotation);
  // The members are assigned only after all four reads succeeded, so a failed read does not leave
  // a mixture of old and new values.
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  position_ = position;
  normal_ = filedNormal(filer, normal);
  thickness_ = thickness;
  rotation_ = rotation;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPoint::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
  filer->writePoint3d(position_);
  filer->writeVector3d(normal_);
  filer->writeDouble(thickness_);
  filer->writeDouble(rotation_);
  return filer->filerStatus();
}
Acad::ErrorStatus AcDbPoint::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer); es != Acad::eOk) return es;
  if (const Acad::ErrorStatus es = expectSubclass(filer, L"AcDbPoint"); es != Acad::eOk) return es;
  return cadhost::db::detail::readDxfSection(filer, [this](const resbuf& item) {
    switch (item.restype) {
      case 10: position_ = resbufPoint(item); return true;
      case 39: thickness_ = item.resval.rreal; return true;
      case 210: normal_ = unitNormal(resbufVector(item)); return true;
      // DXF files this angle in degrees, whereas the member is in radians: a filed 90 becomes
      // about 1.5708. The DWG routines pass the radians through unconverted.
      case 50: rotation_ = radiansOfDegrees(item.resval.rreal); return true;
      default: return false;
    }
  });
}
Acad::ErrorStatus AcDbPoint::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeSubclassMarker(L"AcDbPoint");
  filer->writePoint3d(dxfCode(10), position_);
  // Thickness, normal and rotation are left out when they equal the defaults of a new point. The
  // reader does not reset a member whose group is absent, so it counts on those defaults being in
  // place.
  if (thickness_ != 0.0) filer->writeDouble(dxfCode(39), thickness_);
  if (normal_ != AcGeVector3d::kZAxis) filer->writeVector3d(dxfCode(210), normal_);
  if (rotation_ != 0.0) filer->writeDouble(dxfCode(50), dxfDegrees(rotation_));
  return filer->filerStatus();
}
