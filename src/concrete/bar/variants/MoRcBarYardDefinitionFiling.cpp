// MoRcBarYardDefinition records: the plain record with its vertex list, then the member's own
// part, listed once (FileYardPart): the number 23, the member's version and the link to its
// base definition.
#include "common/filing/RecordFields.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace {

constexpr const wchar_t* kSubclassName = L"MoRcBarYardDefinition";
constexpr Adesk::Int16 kRecordMark = 23;

// The member's own part, read into values of its own and taken when the whole part reads.
struct YardPart {
  Adesk::Int16 version = 0;
  AcDbObjectId base;
};

// DWG: a version newer than the member's asks for a proxy. DXF: the version is read and not
// checked (the member keeps writing its own).
template <class Walk, class Part>
void FileYardPart(Walk& walk, Part& part) {
  using namespace rebar::filing;
  walk.constant(kInt16, kRecordMark, AcDb::kDxfInt16);
  walk.dwgOnly([&] {
    walk.version(kInt16, part.version, AcDb::kDxfInt16, MoRcBarYardDefinition::kYardClassVersion);
  });
  walk.dxfOnly([&] { walk.field(kInt16, part.version, AcDb::kDxfInt16); });
  walk.field(kSoftPointer, part.base, AcDb::kDxfSoftPointerId);
}

}  // namespace

Acad::ErrorStatus MoRcBarYardDefinition::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus status = writeDwgFields(filer, /*withVertices=*/Adesk::kTrue); status != Acad::eOk) {
    return status;
  }
  const YardPart part{yardClassVersion_, baseId_};
  rebar::filing::DwgFieldWriter fields(filer);
  FileYardPart(fields, part);
  return fields.finish();
}

Acad::ErrorStatus MoRcBarYardDefinition::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus status = readDwgFields(filer, /*withVertices=*/Adesk::kTrue); status != Acad::eOk) {
    return status;
  }
  YardPart part{yardClassVersion_, baseId_};
  rebar::filing::DwgFieldReader fields(filer);
  FileYardPart(fields, part);
  if (const Acad::ErrorStatus status = fields.finish(); status != Acad::eOk) return status;
  yardClassVersion_ = part.version;
  baseId_ = part.base;
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarYardDefinition::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus status = writeDxfFields(filer, /*withVertices=*/Adesk::kTrue); status != Acad::eOk) {
    return status;
  }
  filer->writeSubclassMarker(kSubclassName);
  const YardPart part{yardClassVersion_, baseId_};
  rebar::filing::DxfFieldWriter fields(filer);
  FileYardPart(fields, part);
  return fields.finish();
}

Acad::ErrorStatus MoRcBarYardDefinition::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus status = readDxfFields(filer, /*withVertices=*/Adesk::kTrue); status != Acad::eOk) {
    return status;
  }
  if (!filer->atSubclassData(kSubclassName)) return filer->filerStatus();
  // The three groups in turn; a group of another code is consumed and the next entry reads the
  // group after it. Only the link is taken: the version read is not the member's.
  using rebar::filing::DxfFieldReader;
  YardPart part{yardClassVersion_, baseId_};
  DxfFieldReader fields(filer, DxfFieldReader::InOrder{DxfFieldReader::OnOtherGroup::kDrop, /*ownGroupsOnly=*/false,
                                                       DxfFieldReader::AtEnd::kReadOn});
  FileYardPart(fields, part);
  baseId_ = part.base;
  return Acad::eOk;
}
