// MoRcBarYardDefinition records: the plain record with its vertex list, then the number 23,
// the member's version and the link to its base definition.
#include "base/AcDbResbuf.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace {

constexpr const wchar_t* kSubclassName = L"MoRcBarYardDefinition";
constexpr Adesk::Int16 kRecordMark = 23;

}  // namespace

Acad::ErrorStatus MoRcBarYardDefinition::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus status = writeDwgFields(filer, /*withVertices=*/Adesk::kTrue); status != Acad::eOk) {
    return status;
  }
  filer->writeInt16(kRecordMark);
  filer->writeInt16(yardClassVersion_);
  filer->writeSoftPointerId(AcDbSoftPointerId(baseId_));
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcBarYardDefinition::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus status = readDwgFields(filer, /*withVertices=*/Adesk::kTrue); status != Acad::eOk) {
    return status;
  }
  Adesk::Int16 mark = 0;
  Adesk::Int16 version = 0;
  filer->readInt16(&mark);
  filer->readInt16(&version);
  if (version > kYardClassVersion) return Acad::eMakeMeProxy;
  AcDbSoftPointerId base;
  filer->readSoftPointerId(&base);
  if (const Acad::ErrorStatus status = filer->filerStatus(); status != Acad::eOk) return status;
  yardClassVersion_ = version;
  baseId_ = base;
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarYardDefinition::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus status = writeDxfFields(filer, /*withVertices=*/Adesk::kTrue); status != Acad::eOk) {
    return status;
  }
  filer->writeSubclassMarker(kSubclassName);
  filer->writeInt16(AcDb::kDxfInt16, kRecordMark);
  filer->writeInt16(AcDb::kDxfInt16, yardClassVersion_);
  filer->writeObjectId(AcDb::kDxfSoftPointerId, baseId_);
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcBarYardDefinition::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus status = readDxfFields(filer, /*withVertices=*/Adesk::kTrue); status != Acad::eOk) {
    return status;
  }
  if (!filer->atSubclassData(kSubclassName)) return filer->filerStatus();
  // Three groups in turn: 70 (the mark, ignored), 70 (the version, read and not checked: the
  // member keeps writing its own), 330 (the link). A group of another code is consumed and
  // the next expected group is read.
  constexpr int kExpected[] = {AcDb::kDxfInt16, AcDb::kDxfInt16, AcDb::kDxfSoftPointerId};
  for (int index = 0; index < 3; ++index) {
    resbuf item{};
    if (filer->readResBuf(&item) != Acad::eOk || item.restype != kExpected[index]) continue;
    if (index == 2) acdbGetObjectId(baseId_, item.resval.rlname);
  }
  return Acad::eOk;
}
