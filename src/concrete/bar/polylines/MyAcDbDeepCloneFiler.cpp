// The deep-clone filer that drops object ids on reading.
#include "concrete/bar/polylines/MyAcDbDeepCloneFiler.h"

// Passes filing through the platform's deep-clone filer but blanks each of the four kinds of
// object id as it is read back. The version pair is fixed at construction and only reported
// through dwgVersion; nothing here converts data with it. Writing is not overridden, so ids are
// still filed out and are dropped on the way in.
MyAcDbDeepCloneFiler::MyAcDbDeepCloneFiler(AcDb::DwgVersion version, AcDb::MaintenanceReleaseVersion maintenance)
    : version_(version), maintenance_(maintenance) {}

MyAcDbDeepCloneFiler::~MyAcDbDeepCloneFiler() = default;

Acad::ErrorStatus MyAcDbDeepCloneFiler::dwgVersion(AcDb::DwgVersion& version,
                                                   AcDb::MaintenanceReleaseVersion& maintenance) const {
  version = version_;
  maintenance = maintenance_;
  return Acad::eOk;
}

Acad::ErrorStatus MyAcDbDeepCloneFiler::readHardOwnershipId(AcDbHardOwnershipId* id) {
  // The base read has to run even though its id is discarded: it consumes the filed id, so that
  // the reads after it stay in step.
  const Acad::ErrorStatus es = AcDbDeepCloneFiler::readHardOwnershipId(id);
  if (id != nullptr) *id = AcDbHardOwnershipId();
  return es;
}

Acad::ErrorStatus MyAcDbDeepCloneFiler::readSoftOwnershipId(AcDbSoftOwnershipId* id) {
  const Acad::ErrorStatus es = AcDbDeepCloneFiler::readSoftOwnershipId(id);
  if (id != nullptr) *id = AcDbSoftOwnershipId();
  return es;
}

Acad::ErrorStatus MyAcDbDeepCloneFiler::readHardPointerId(AcDbHardPointerId* id) {
  const Acad::ErrorStatus es = AcDbDeepCloneFiler::readHardPointerId(id);
  if (id != nullptr) *id = AcDbHardPointerId();
  return es;
}

Acad::ErrorStatus MyAcDbDeepCloneFiler::readSoftPointerId(AcDbSoftPointerId* id) {
  const Acad::ErrorStatus es = AcDbDeepCloneFiler::readSoftPointerId(id);
  if (id != nullptr) *id = AcDbSoftPointerId();
  return es;
}
