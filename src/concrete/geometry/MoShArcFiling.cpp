// The DWG and DXF records of MoShArc, listed once (fileFields).
// DWG (behind the platform entity's fields): 23, version, centre, normal, reference vector,
// radius, start angle, end angle. DXF: subclass "MoShArc", 10 centre, 11 normal, 12 reference
// vector, 140 radius, 141 start angle, 142 end angle. Both readers normalise the angles and
// refuse angles that are no finite number.
#include <cmath>

#include "common/base/ClassHeaderFields.h"
#include "concrete/geometry/GeometryFamily.h"
#include "concrete/geometry/MoShArc.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace {
constexpr int kCenterCode = 10;
constexpr int kNormalCode = 11;
constexpr int kReferenceCode = 12;
constexpr int kRadiusCode = 140;
constexpr int kStartAngleCode = 141;
constexpr int kEndAngleCode = 142;
// At most this many groups are read; all of them the arc's own answers eInvalidDxfCode.
constexpr int kGroupLimit = 8;

constexpr rebar::filing::Record<AcDbEntity> kRecord{formwork_geometry::kCurveRules.withSubclass(MoShArc::kDxfSubclass)};
}  // namespace

template <class Walk, class Self>
void MoShArc::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  FileClassHeader(walk, self.version_, kCurrentVersion, NewerVersion::kStored);
  walk.field(kPoint, self.center_, kCenterCode);
  walk.field(kVector, self.normal_, kNormalCode);
  walk.field(kVector, self.referenceVector_, kReferenceCode);
  walk.field(kDouble, self.radius_, kRadiusCode);
  walk.field(kDouble, self.startAngle_, kStartAngleCode);
  walk.field(kDouble, self.endAngle_, kEndAngleCode);
}

// The fields are read into an arc of their own and taken once their angles normalise; the
// version is the record's whatever follows.
Acad::ErrorStatus MoShArc::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus status = kRecord.readBase(*this, filer); status != Acad::eOk) return status;
  const Adesk::UInt32 versionBefore = version_;
  MoShArc read;
  const Acad::ErrorStatus status = kRecord.readFields(read, filer);
  version_ = read.version_;
  if (status != Acad::eOk) return status;
  if (!read.normalizeAngles()) {
    version_ = versionBefore;
    return Acad::eInvalidInput;
  }
  set(read.center_, read.normal_, read.referenceVector_, read.radius_, read.startAngle_, read.endAngle_);
  return filer->filerStatus();
}

Acad::ErrorStatus MoShArc::dwgOutFields(AcDbDwgFiler* filer) const { return kRecord.dwgOut(*this, filer); }

Acad::ErrorStatus MoShArc::dxfInFields(AcDbDxfFiler* filer) {
  if (const std::optional<Acad::ErrorStatus> ended = kRecord.readDxfBase(*this, filer)) return *ended;
  MoShArc read;
  read.set(center_, normal_, referenceVector_, radius_, startAngle_, endAngle_);
  rebar::filing::DxfFieldReader fields(filer);
  int ownReads = 0;
  const Acad::ErrorStatus status = formwork_geometry::ReadOwnGroups(filer, kGroupLimit, [&](const resbuf& item) {
    return fields.take(item, [&read](auto& walk) { fileFields(walk, read); });
  }, ownReads);
  if (status != Acad::eOk) return status;
  if (ownReads == kGroupLimit) return Acad::eInvalidDxfCode;
  if (!read.normalizeAngles()) return Acad::eInvalidInput;
  set(read.center_, read.normal_, read.referenceVector_, read.radius_, read.startAngle_, read.endAngle_);
  return Acad::eOk;
}

Acad::ErrorStatus MoShArc::dxfOutFields(AcDbDxfFiler* filer) const { return kRecord.dxfOut(*this, filer); }
