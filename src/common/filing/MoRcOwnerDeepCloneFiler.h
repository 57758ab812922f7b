// MoRcOwnerDeepCloneFiler: the in-memory stream in which an owner files its private entities
// (entities outside the database) as one block inside its own record. It is the platform's
// deep-clone filer with four changes: it reports the outer filer's DWG version, it files every
// object id as one zero byte (read back as the null id; a byte 0xFF skips four more), a
// 16-bit read of a spline past its end mark gives 0, and it answers the outer DWG filer's
// controller.
#pragma once
#include "db/clone/AcDbDeepCloneFiler.h"

class AcDbDxfFiler;

class MoRcOwnerDeepCloneFiler : public AcDbDeepCloneFiler {
 public:
  // No outer filer: DWG version 29, maintenance 6.
  MoRcOwnerDeepCloneFiler();
  // The outer filer's DWG version; controller requests go to it.
  explicit MoRcOwnerDeepCloneFiler(AcDbDwgFiler* outer);
  // The DXF filer's DWG version; controller requests go to the platform base.
  explicit MoRcOwnerDeepCloneFiler(AcDbDxfFiler* outer);
  ~MoRcOwnerDeepCloneFiler() override;

  Acad::ErrorStatus dwgVersion(AcDb::DwgVersion& version, AcDb::MaintenanceReleaseVersion& maintenance) const override;

  Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* id) override;
  Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) override;
  Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* id) override;
  Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) override;
  Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) override;
  Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) override;
  Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) override;
  Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& id) override;

  // While the current class is exactly the platform spline class, a read that starts after
  // the end mark gives 0 (the two bytes are consumed either way).
  Acad::ErrorStatus readUInt16(Adesk::UInt16* value) override;

  AcDbFilerController& controller() const override;

  // The class of the private entity being read, and the position of its last byte.
  void setCurrentClass(const AcRxClass* cls) { currentClass_ = cls; }
  void setEndMark(Adesk::Int32 position) { endMark_ = position; }
  // Called before each private entity is filed. The stream keeps no per-entity counters, so
  // there is nothing to reset; the stream is left as it is.
  void resetCounters() {}

 private:
  // One zero byte in place of an id.
  Acad::ErrorStatus writeNullId();
  // One byte, four more when it is 0xFF; the id is always null.
  Acad::ErrorStatus readNullId(AcDbObjectId* id);

  Adesk::Int32 dwgVersion_ = 29;
  Adesk::Int32 maintenanceVersion_ = 6;
  const AcRxClass* currentClass_ = nullptr;
  Adesk::Int32 endMark_ = 0;
  AcDbDwgFiler* outer_ = nullptr;
};
