// The DWG filer: a typed binary stream. Every operation is virtual so that special filers
// (deep clone, id translation, owner copies) can override single reads and writes.
#pragma once
#include "base/AcDbObjectId.h"
#include "base/AcDbResbuf.h"
#include "db/AcDbCore.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeScale3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcRxObject.h"

// Objects save and load their fields through this interface: one call per value, in a fixed
// sequence. A value travels without a name or group code, so the reading side must make the same
// calls in the same order as the writing side. Reads fill a variable through a pointer, and both
// directions return a status, while the filer also holds a status of its own. Most operations are
// pure virtual, so a concrete filer supplies the storage, the position and the handling of ids.
class AcDbAuditInfo;
class AcDbFilerController;

class AcDbDwgFiler : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbDwgFiler);
  ~AcDbDwgFiler() override;

  // Held by the filer apart from what each call returns, so an object can run a series of reads
  // and ask once at the end.
  virtual Acad::ErrorStatus filerStatus() const = 0;
  virtual AcDb::FilerType filerType() const = 0;
  // Lets the object being filed record a failure it finds itself, such as a value out of range.
  virtual void setFilerStatus(Acad::ErrorStatus status) = 0;
  virtual void resetFilerStatus() = 0;
  virtual Acad::ErrorStatus dwgVersion(AcDb::DwgVersion& version,
                                       AcDb::MaintenanceReleaseVersion& maintenance) const;
  // Null unless a filer overrides it, so callers must test the result before using it.
  virtual AcDbAuditInfo* getAuditInfo() const { return nullptr; }
  virtual AcDbFilerController& controller() const;

  // The four id kinds have separate calls, and none forwards to another here. A filer that follows
  // or translates references must therefore handle each kind in its own override.
  virtual Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* id) = 0;
  virtual Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) = 0;
  virtual Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* id) = 0;
  virtual Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) = 0;
  virtual Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) = 0;
  virtual Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) = 0;
  virtual Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) = 0;
  virtual Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& id) = 0;

  virtual Acad::ErrorStatus readInt8(Adesk::Int8* value) = 0;
  virtual Acad::ErrorStatus writeInt8(Adesk::Int8 value) = 0;
  // A wide string; the reader gets a new heap copy (delete[]). Null is written as empty.
  virtual Acad::ErrorStatus readString(ACHAR** value) = 0;
  virtual Acad::ErrorStatus writeString(const ACHAR* value) = 0;
  // The length travels inside ads_binary, unlike readBytes, where the caller must supply it.
  virtual Acad::ErrorStatus readBChunk(ads_binary* value) = 0;
  virtual Acad::ErrorStatus writeBChunk(const ads_binary& value) = 0;
  virtual Acad::ErrorStatus readAcDbHandle(AcDbHandle* value) = 0;
  virtual Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& value) = 0;
  virtual Acad::ErrorStatus readInt64(Adesk::Int64* value) = 0;
  virtual Acad::ErrorStatus writeInt64(Adesk::Int64 value) = 0;
  virtual Acad::ErrorStatus readInt32(Adesk::Int32* value) = 0;
  virtual Acad::ErrorStatus writeInt32(Adesk::Int32 value) = 0;
  virtual Acad::ErrorStatus readInt16(Adesk::Int16* value) = 0;
  // The method name fixes the width, and a wider argument is narrowed silently: 70000 arrives here
  // as 4464 (70000 - 65536).
  virtual Acad::ErrorStatus writeInt16(Adesk::Int16 value) = 0;
  virtual Acad::ErrorStatus readUInt64(Adesk::UInt64* value) = 0;
  virtual Acad::ErrorStatus writeUInt64(Adesk::UInt64 value) = 0;
  virtual Acad::ErrorStatus readUInt32(Adesk::UInt32* value) = 0;
  virtual Acad::ErrorStatus writeUInt32(Adesk::UInt32 value) = 0;
  virtual Acad::ErrorStatus readUInt16(Adesk::UInt16* value) = 0;
  virtual Acad::ErrorStatus writeUInt16(Adesk::UInt16 value) = 0;
  virtual Acad::ErrorStatus readUInt8(Adesk::UInt8* value) = 0;
  virtual Acad::ErrorStatus writeUInt8(Adesk::UInt8 value) = 0;
  // Int-sized on the platform; read as true only when the value is 1.
  virtual Acad::ErrorStatus readBoolean(Adesk::Boolean* value) = 0;
  virtual Acad::ErrorStatus writeBoolean(Adesk::Boolean value) = 0;
  // One byte.
  virtual Acad::ErrorStatus readBool(bool* value) = 0;
  virtual Acad::ErrorStatus writeBool(bool value) = 0;
  virtual Acad::ErrorStatus readDouble(double* value) = 0;
  virtual Acad::ErrorStatus writeDouble(double value) = 0;
  virtual Acad::ErrorStatus readPoint2d(AcGePoint2d* value) = 0;
  virtual Acad::ErrorStatus writePoint2d(const AcGePoint2d& value) = 0;
  virtual Acad::ErrorStatus readPoint3d(AcGePoint3d* value) = 0;
  virtual Acad::ErrorStatus writePoint3d(const AcGePoint3d& value) = 0;
  // Vectors have their own calls although they hold the same coordinates as points, so an override
  // can treat a direction differently from a position.
  virtual Acad::ErrorStatus readVector2d(AcGeVector2d* value) = 0;
  virtual Acad::ErrorStatus writeVector2d(const AcGeVector2d& value) = 0;
  virtual Acad::ErrorStatus readVector3d(AcGeVector3d* value) = 0;
  virtual Acad::ErrorStatus writeVector3d(const AcGeVector3d& value) = 0;
  virtual Acad::ErrorStatus readScale3d(AcGeScale3d* value) = 0;
  virtual Acad::ErrorStatus writeScale3d(const AcGeScale3d& value) = 0;
  // Raw bytes, no count.
  virtual Acad::ErrorStatus readBytes(void* buffer, Adesk::UIntPtr length) = 0;
  // The reader must already know the length, so a variable-sized block needs its count filed
  // first.
  virtual Acad::ErrorStatus writeBytes(const void* buffer, Adesk::UIntPtr length) = 0;
  // A raw pointer value means something only within the running process, so it suits in-memory
  // filing and not a saved drawing.
  virtual Acad::ErrorStatus readAddress(void** value) = 0;
  virtual Acad::ErrorStatus writeAddress(const void* value) = 0;

  // Position in bytes; method 0 from the start, 1 from the current position, 2 from the end.
  virtual Acad::ErrorStatus seek(Adesk::Int64 offset, int method) = 0;
  // A result kept from here returns to the same place through seek(position, 0). From position
  // 100, seek(-4, 1) leads to 96.
  virtual Adesk::Int64 tell() const = 0;

  virtual Acad::ErrorStatus addReferences(AcDbObjectIdArray& ids);
  virtual bool usesReferences() const { return false; }
};
