// MoFqObject: descriptor, registration, link-protocol default, filing bodies and the
// id-list members.
#include "common/base/MoFqObject.h"

#include "common/base/ClassHeader.h"
#include "common/base/ClassRegistration.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

// Gives non-entity classes a base layer of filing on top of AcDbObject. Each DWG body asserts
// access, runs the platform part, then handles this class's own header, so a derived class that
// calls it first gets its data behind that header. The filing methods are pure in the class yet
// have bodies here: a concrete class must override them and reaches these through a qualified
// call, as MoRcObject does.
ACRX_DEFINE_MEMBERS(MoFqObject);

void MoFqObject::rxInit() {
  RegisterClassOnce(gpDesc, L"MoFqObject", [] { return newAcRxClass(L"MoFqObject", L"AcDbObject"); });
}

void MoFqObject::rxUninit() { UnregisterClass<MoFqObject>(); }

MoFqObject::MoFqObject() = default;
MoFqObject::~MoFqObject() = default;

int MoFqObject::queryFlag3(int /*unused*/) { return 1; }

// Reads in the order dwgOutFields writes; changing one without the other shifts every later field
// of the record. The header is read only after the platform part answered eOk, and the final
// answer is the filer's own status.
Acad::ErrorStatus MoFqObject::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = AcDbObject::dwgInFields(filer); status != Acad::eOk) {
    return status;
  }
  ReadClassHeader(filer);
  return filer->filerStatus();
}

Acad::ErrorStatus MoFqObject::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = AcDbObject::dwgOutFields(filer); status != Acad::eOk) {
    return status;
  }
  WriteClassHeader(filer, kClassVersion);
  return filer->filerStatus();
}

Acad::ErrorStatus MoFqObject::dxfInFields(AcDbDxfFiler* filer) { return AcDbObject::dxfInFields(filer); }

Acad::ErrorStatus MoFqObject::dxfOutFields(AcDbDxfFiler* filer) const {
  return AcDbObject::dxfOutFields(filer);
}

Acad::ErrorStatus MoFqObject::dwgOutIdArray(const AcDbObjectIdArray* ids, AcDbDwgFiler* filer,
                                            IdArrayKind kind) const {
  return DwgOutIdArray(ids, filer, kind);
}

Acad::ErrorStatus MoFqObject::dxfOutIdArray(const AcDbObjectIdArray* ids, AcDbDxfFiler* filer,
                                            IdArrayKind kind) const {
  return DxfOutIdArray(ids, filer, kind);
}

// The list pointer is taken by reference, so the callee can replace the caller's pointer itself.
Acad::ErrorStatus MoFqObject::dwgInIdArray(AcDbObjectIdArray*& ids, AcDbDwgFiler* filer,
                                           IdArrayKind kind) const {
  return DwgInIdArray(ids, filer, kind);
}

Acad::ErrorStatus MoFqObject::dxfInIdArray(AcDbObjectIdArray*& ids, AcDbDxfFiler* filer,
                                           IdArrayKind kind) const {
  return DxfInIdArray(ids, filer, kind);
}
