// MoFqEntity: descriptor, registration, link-protocol defaults and the filing bodies.
#include "common/base/MoFqEntity.h"

#include "common/base/ClassHeader.h"
#include "common/base/ClassRegistration.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

ACRX_DEFINE_MEMBERS(MoFqEntity);

void MoFqEntity::rxInit() {
  RegisterClassOnce(gpDesc, L"MoFqEntity", [] { return newAcRxClass(L"MoFqEntity", L"AcDbEntity"); });
}

void MoFqEntity::rxUninit() { UnregisterClass<MoFqEntity>(); }

MoFqEntity::MoFqEntity() = default;
MoFqEntity::~MoFqEntity() = default;

int MoFqEntity::getPropertyText(int /*maskCode*/, wchar_t** /*text*/) { return 1; }

int MoFqEntity::queryFlag3(int /*unused*/) { return 1; }

Acad::ErrorStatus MoFqEntity::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) {
    return status;
  }
  const ClassHeader header = ReadClassHeader(filer);
  // A deep clone into an object without a database may carry one pair ahead of the header:
  // when the first value is not the header mark, the next pair is the header.
  if (filer->filerType() == AcDb::kDeepCloneFiler && database() == nullptr &&
      header.mark != kClassHeaderMark) {
    ReadClassHeader(filer);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus MoFqEntity::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) {
    return status;
  }
  WriteClassHeader(filer, kClassVersion);
  return filer->filerStatus();
}

Acad::ErrorStatus MoFqEntity::dxfInFields(AcDbDxfFiler* filer) { return AcDbEntity::dxfInFields(filer); }

Acad::ErrorStatus MoFqEntity::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  return AcDbEntity::dxfOutFields(filer);
}
