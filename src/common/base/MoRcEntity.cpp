// MoRcEntity: descriptor, registration, defaults of its queries and the filing bodies.
#include "common/base/MoRcEntity.h"

#include "common/base/ClassHeader.h"
#include "common/base/ClassRegistration.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

// Puts one more filing layer between MoFqEntity and the concrete entities, and supplies neutral
// answers for entities without a formwork or cut views. Both DWG directions run MoFqEntity's part
// first and stop if it fails, so the header is touched only behind a complete base part.
ACRX_DEFINE_MEMBERS(MoRcEntity);

void MoRcEntity::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcEntity", [] { return newAcRxClass(L"MoRcEntity", L"MoFqEntity"); });
}

void MoRcEntity::rxUninit() { UnregisterClass<MoRcEntity>(); }

MoRcEntity::MoRcEntity() = default;
MoRcEntity::~MoRcEntity() = default;

// A null out is tolerated. eOk does not mean a formwork was found: callers must test the id for
// null.
Acad::ErrorStatus MoRcEntity::formworkId(AcDbObjectId* out) {
  if (out != nullptr) *out = AcDbObjectId::kNull;
  return Acad::eOk;
}

// Leaves the caller's list as it was, without clearing it, so ids gathered earlier survive.
void MoRcEntity::appendViewIds(AcDbObjectIdArray& /*ids*/) {}

Acad::ErrorStatus MoRcEntity::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = MoFqEntity::dwgInFields(filer); status != Acad::eOk) {
    return status;
  }
  ReadClassHeader(filer);
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcEntity::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoFqEntity::dwgOutFields(filer); status != Acad::eOk) {
    return status;
  }
  WriteClassHeader(filer, kClassVersion);
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcEntity::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  return MoFqEntity::dxfInFields(filer);
}

Acad::ErrorStatus MoRcEntity::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  return MoFqEntity::dxfOutFields(filer);
}
