// The DWG and DXF records of MoShCircle, listed once (fileFields).
// DWG (behind the platform entity's fields): 23, version, centre, normal, radius vector. DXF:
// subclass "MoShCircle", 10 centre, 11 normal, 12 radius vector.
#include "common/base/ClassHeaderFields.h"
#include "concrete/geometry/GeometryFamily.h"
#include "concrete/geometry/MoShCircle.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace {
constexpr int kCenterCode = 10;
constexpr int kNormalCode = 11;
constexpr int kRadiusVectorCode = 12;
constexpr int kGroupLimit = 3;

constexpr rebar::filing::Record<AcDbEntity> kRecord{formwork_geometry::kCurveRules.withSubclass(MoShCircle::kDxfSubclass)};
}  // namespace

template <class Walk, class Self>
void MoShCircle::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  FileClassHeader(walk, self.version_, kCurrentVersion, NewerVersion::kStored);
  walk.field(kPoint, self.center_, kCenterCode);
  walk.field(kVector, self.normal_, kNormalCode);
  walk.field(kVector, self.radiusVector_, kRadiusVectorCode);
}

Acad::ErrorStatus MoShCircle::dwgInFields(AcDbDwgFiler* filer) { return kRecord.dwgIn(*this, filer); }

Acad::ErrorStatus MoShCircle::dwgOutFields(AcDbDwgFiler* filer) const { return kRecord.dwgOut(*this, filer); }

Acad::ErrorStatus MoShCircle::dxfInFields(AcDbDxfFiler* filer) {
  return formwork_geometry::ReadCurveDxf(kRecord, *this, filer, kGroupLimit,
                                         [this](auto& walk) { fileFields(walk, *this); });
}

Acad::ErrorStatus MoShCircle::dxfOutFields(AcDbDxfFiler* filer) const { return kRecord.dxfOut(*this, filer); }
