// The DWG and DXF records of MoShLine, listed once (fileFields).
// DWG: the two base levels, then 23, the class version, start, end, normal. DXF: subclass
// "MoShLine", 10 start, 11 end, 210 normal; no version.
#include "common/base/ClassHeaderFields.h"
#include "common/filing/RecordBase.h"
#include "concrete/geometry/GeometryFamily.h"
#include "concrete/geometry/MoShLine.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace {
constexpr int kStartCode = 10;
constexpr int kEndCode = 11;
constexpr int kNormalCode = 210;
// The reader takes exactly this many groups behind the subclass marker.
constexpr int kGroupsRead = 3;

// After the system entity's record, which checks the open; its DXF groups read by group code,
// at most three of them.
constexpr rebar::filing::Record<MoShEntity> kRecord{{.subclass = MoShLine::kDxfSubclass, .checks = rebar::filing::kNoOpenChecks}};
}  // namespace

template <class Walk, class Self>
void MoShLine::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  FileClassHeader(walk, self.version_, kCurrentVersion, NewerVersion::kStored);
  walk.field(kPoint, self.start_, kStartCode);
  walk.field(kPoint, self.end_, kEndCode);
  walk.field(kVector, self.normal_, kNormalCode);
}

Acad::ErrorStatus MoShLine::dwgInFields(AcDbDwgFiler* filer) { return kRecord.dwgIn(*this, filer); }

Acad::ErrorStatus MoShLine::dwgOutFields(AcDbDwgFiler* filer) const { return kRecord.dwgOut(*this, filer); }

// Exactly three groups are read; one of another code is consumed and ignored.
Acad::ErrorStatus MoShLine::dxfInFields(AcDbDxfFiler* filer) {
  if (const std::optional<Acad::ErrorStatus> ended = kRecord.readDxfBase(*this, filer)) return *ended;
  rebar::filing::DxfFieldReader fields(filer);
  for (int read = 0; read < kGroupsRead; ++read) {
    resbuf item{};
    if (filer->readItem(&item) != Acad::eOk) break;
    fields.take(item, [this](auto& walk) { fileFields(walk, *this); });
  }
  return filer->filerStatus();
}

Acad::ErrorStatus MoShLine::dxfOutFields(AcDbDxfFiler* filer) const { return kRecord.dxfOut(*this, filer); }
