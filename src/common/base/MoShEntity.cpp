// MoShEntity: descriptor, registration and the filing bodies.
#include "common/base/MoShEntity.h"

#include "common/base/ClassHeader.h"
#include "common/base/ClassRegistration.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

// Files entities derived from MoFqEntity with one class header of their own in DWG and nothing
// extra in DXF. All four bodies assert access before the base part runs.
ACRX_DEFINE_MEMBERS(MoShEntity);

void MoShEntity::rxInit() {
  RegisterClassOnce(gpDesc, L"MoShEntity", [] { return newAcRxClass(L"MoShEntity", L"MoFqEntity"); });
}

void MoShEntity::rxUninit() { UnregisterClass<MoShEntity>(); }

MoShEntity::MoShEntity() = default;
MoShEntity::~MoShEntity() = default;

// Mirrors dwgOutFields: base part, then header. A derived override must call this before reading
// its own fields, or it would take the header's numbers for its data.
Acad::ErrorStatus MoShEntity::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = MoFqEntity::dwgInFields(filer); status != Acad::eOk) {
    return status;
  }
  ReadClassHeader(filer);
  return filer->filerStatus();
}

Acad::ErrorStatus MoShEntity::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoFqEntity::dwgOutFields(filer); status != Acad::eOk) {
    return status;
  }
  // Uses this class's version 0, so the header written is 23/0, directly behind MoFqEntity's part.
  WriteClassHeader(filer, kClassVersion);
  return filer->filerStatus();
}

Acad::ErrorStatus MoShEntity::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  return MoFqEntity::dxfInFields(filer);
}

Acad::ErrorStatus MoShEntity::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  return MoFqEntity::dxfOutFields(filer);
}
