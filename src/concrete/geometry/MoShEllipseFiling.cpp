// The DWG and DXF records of MoShEllipse, listed once (fileFields). DWG (behind the platform entity's fields): 23, version, centre, normal, first and
// second semi-axis, and from version 2 on start angle, end angle and drawing step; a record of
// an older version is written back at that version. DXF: subclass "MoShEllipse", 10 centre,
// 11 normal, 12 first semi-axis, 13 second semi-axis; the angles and step are not carried.
#include "common/base/ClassHeaderFields.h"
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

constexpr rebar::filing::Record<AcDbEntity> kRecord{formwork_geometry::kCurveRules.withSubclass(MoShEllipse::kDxfSubclass)};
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

Acad::ErrorStatus MoShEllipse::dwgInFields(AcDbDwgFiler* filer) { return kRecord.dwgIn(*this, filer); }

Acad::ErrorStatus MoShEllipse::dwgOutFields(AcDbDwgFiler* filer) const { return kRecord.dwgOut(*this, filer); }

Acad::ErrorStatus MoShEllipse::dxfInFields(AcDbDxfFiler* filer) {
  return formwork_geometry::ReadCurveDxf(kRecord, *this, filer, kGroupLimit,
                                         [this](auto& walk) { fileFields(walk, *this); });
}

Acad::ErrorStatus MoShEllipse::dxfOutFields(AcDbDxfFiler* filer) const { return kRecord.dxfOut(*this, filer); }
