// MoRcObject: descriptor, registration and the filing bodies.
#include "common/base/MoRcObject.h"

#include "common/base/ClassHeader.h"
#include "common/base/ClassRegistration.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

// Adds a second header layer for non-entity objects: a record holds the platform part, then
// MoFqObject's 23/0, then this class's 23/1. Reading follows the same sequence, and either
// direction ends early with the base's status if that is not eOk.
ACRX_DEFINE_MEMBERS(MoRcObject);

void MoRcObject::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcObject", [] { return newAcRxClass(L"MoRcObject", L"MoFqObject"); });
}

void MoRcObject::rxUninit() { UnregisterClass<MoRcObject>(); }

MoRcObject::MoRcObject() = default;
MoRcObject::~MoRcObject() = default;

Acad::ErrorStatus MoRcObject::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = MoFqObject::dwgInFields(filer); status != Acad::eOk) {
    return status;
  }
  ReadClassHeader(filer);
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcObject::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoFqObject::dwgOutFields(filer); status != Acad::eOk) {
    return status;
  }
  // The unqualified kClassVersion is this class's own 1, which hides MoFqObject's 0; without its
  // own constant the class would file the inherited 0.
  WriteClassHeader(filer, kClassVersion);
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcObject::dxfInFields(AcDbDxfFiler* filer) { return MoFqObject::dxfInFields(filer); }

Acad::ErrorStatus MoRcObject::dxfOutFields(AcDbDxfFiler* filer) const {
  return MoFqObject::dxfOutFields(filer);
}
