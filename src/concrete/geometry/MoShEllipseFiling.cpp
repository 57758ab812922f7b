// The DWG and DXF records of MoShEllipse, listed once (fileFields). DWG (behind the platform entity's fields): 23, version, centre, normal, first and
// second semi-axis, and from version 2 on start angle, end angle and drawing step; a record of
// an older version is written back at that version. DXF: subclass "MoShEllipse", 10 centre,
// 11 normal, 12 first semi-axis, 13 second semi-axis; the angles and step are not carried.
#include "common/base/ClassHeaderFields.h"
#include "common/filing/RecordFields.h"
#include "concrete/geometry/GeometryFamily.h"
#include "concrete/geometry/MoShEllipse.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace {
constexpr int kCenterCode = 10;
constexpr int kNormalCode = 11;
constexpr int kFirstAxisCode = 12;
constexpr int kSecondAxisCode = 13;
constexpr int kGroupLimit = 4;
// The first version that files the angles and the drawing step.
constexpr Adesk::Int32 kAnglesVersion = 2;
}  // namespace

template <class Walk, class Self>
void MoShEllipse::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  FileClassHeader(walk, self.version_, kCurrentVersion, NewerVersion::kStored);
  walk.field(kPoint, self.center_, kCenterCode);
  walk.field(kVector, self.normal_, kNormalCode);
  walk.field(kVector, self.firstAxis_, kFirstAxisCode);
  walk.field(kVector, self.secondAxis_, kSecondAxisCode);
  walk.dwgOnly([&] {
    walk.field(kDouble, self.startAngle_, 0, kAnglesVersion);
    walk.field(kDouble, self.endAngle_, 0, kAnglesVersion);
    walk.field(kDouble, self.drawingStep_, 0, kAnglesVersion);
  });
}

Acad::ErrorStatus MoShEllipse::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  rebar::filing::DwgFieldReader fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoShEllipse::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  rebar::filing::DwgFieldWriter fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoShEllipse::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return status;
  if (!filer->atSubclassData(kDxfSubclass)) return filer->filerStatus();
  rebar::filing::DxfFieldReader fields(filer);
  int ownReads = 0;
  return formwork_geometry::ReadOwnGroups(filer, kGroupLimit, [&](const resbuf& item) {
    return fields.take(item, [this](auto& walk) { fileFields(walk, *this); });
  }, ownReads);
}

Acad::ErrorStatus MoShEllipse::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(kDxfSubclass);
  rebar::filing::DxfFieldWriter fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}
