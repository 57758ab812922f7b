// The DWG and DXF records of MoShLine, listed once (fileFields).
// DWG: the two base levels, then 23, the class version, start, end, normal. DXF: subclass
// "MoShLine", 10 start, 11 end, 210 normal; no version.
#include "common/base/ClassHeaderFields.h"
#include "common/filing/RecordFields.h"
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
}  // namespace

template <class Walk, class Self>
void MoShLine::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  FileClassHeader(walk, self.version_, kCurrentVersion, NewerVersion::kStored);
  walk.field(kPoint, self.start_, kStartCode);
  walk.field(kPoint, self.end_, kEndCode);
  walk.field(kVector, self.normal_, kNormalCode);
}

Acad::ErrorStatus MoShLine::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus status = MoShEntity::dwgInFields(filer); status != Acad::eOk) return status;
  rebar::filing::DwgFieldReader fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

Acad::ErrorStatus MoShLine::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus status = MoShEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  rebar::filing::DwgFieldWriter fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}

// Exactly three groups are read; one of another code is consumed and ignored.
Acad::ErrorStatus MoShLine::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus status = MoShEntity::dxfInFields(filer); status != Acad::eOk) return status;
  if (!filer->atSubclassData(kDxfSubclass)) return Acad::eBadDxfSequence;
  rebar::filing::DxfFieldReader fields(filer);
  for (int read = 0; read < kGroupsRead; ++read) {
    resbuf item{};
    if (filer->readItem(&item) != Acad::eOk) break;
    fields.take(item, [this](auto& walk) { fileFields(walk, *this); });
  }
  return filer->filerStatus();
}

Acad::ErrorStatus MoShLine::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus status = MoShEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(kDxfSubclass);
  rebar::filing::DxfFieldWriter fields(filer);
  fileFields(fields, *this);
  return fields.finish();
}
