// The DXF filer: a sequence of group-code/value pairs. Readers take one group at a time,
// may push the last one back, and find the subclass markers and the end of the object.
#pragma once
#include <string>

#include "base/AcDbObjectId.h"
#include "base/AcDbResbuf.h"
#include "db/AcDbCore.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeScale3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcRxObject.h"

class AcDbDatabase;

class AcDbDxfFiler : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbDxfFiler);
  ~AcDbDxfFiler() override;

  // Default precision of written doubles.
  static constexpr int kDfltPrec = -1;

  virtual int rewindFiler() = 0;
  virtual Acad::ErrorStatus filerStatus() const = 0;
  virtual void resetFilerStatus() = 0;
  // Sets the status that setError keeps; a filer without its own status ignores it.
  virtual void setFilerStatus(Acad::ErrorStatus) {}
  // Sets the status; the message (printf-style, wide) is kept for the reader's report.
  virtual Acad::ErrorStatus setError(Acad::ErrorStatus status, const ACHAR* format, ...);
  virtual Acad::ErrorStatus setError(const ACHAR* format, ...);
  virtual const ACHAR* errorMessage() const;
  virtual AcDb::FilerType filerType() const = 0;
  virtual AcDbDatabase* database() const = 0;
  virtual Acad::ErrorStatus dwgVersion(AcDb::DwgVersion& version,
                                       AcDb::MaintenanceReleaseVersion& maintenance) const;
  virtual int precision() const { return 16; }
  virtual void setPrecision(int) {}
  virtual bool includesDefaultValues() const { return true; }

  // Reading: restype holds the group code, resval the value typed by the code's range.
  // Strings and binary chunks in the buffer belong to the filer until the next read.
  virtual Acad::ErrorStatus readResBuf(resbuf* item) = 0;
  virtual Acad::ErrorStatus readItem(resbuf* item) { return readResBuf(item); }
  // The next read answers the last group again.
  virtual void pushBackItem() = 0;
  virtual bool atEOF() = 0;
  virtual bool atSubclassData(const ACHAR* subclassName) = 0;
  virtual bool atExtendedData() = 0;
  virtual bool atEndOfObject() = 0;
  virtual bool atEmbeddedObjectStart() = 0;

  // Writing.
  virtual Acad::ErrorStatus writeResBuf(const resbuf& item) = 0;
  virtual Acad::ErrorStatus writeItem(const resbuf& item) { return writeResBuf(item); }
  virtual Acad::ErrorStatus writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id) = 0;
  virtual Acad::ErrorStatus writeString(AcDb::DxfCode code, const ACHAR* value) = 0;
  virtual Acad::ErrorStatus writeInt8(AcDb::DxfCode code, Adesk::Int8 value) = 0;
  virtual Acad::ErrorStatus writeInt16(AcDb::DxfCode code, Adesk::Int16 value) = 0;
  virtual Acad::ErrorStatus writeInt32(AcDb::DxfCode code, Adesk::Int32 value) = 0;
  virtual Acad::ErrorStatus writeInt64(AcDb::DxfCode code, Adesk::Int64 value) = 0;
  virtual Acad::ErrorStatus writeUInt8(AcDb::DxfCode code, Adesk::UInt8 value) = 0;
  virtual Acad::ErrorStatus writeUInt16(AcDb::DxfCode code, Adesk::UInt16 value) = 0;
  virtual Acad::ErrorStatus writeUInt32(AcDb::DxfCode code, Adesk::UInt32 value) = 0;
  virtual Acad::ErrorStatus writeBool(AcDb::DxfCode code, bool value) = 0;
  virtual Acad::ErrorStatus writeBoolean(AcDb::DxfCode code, Adesk::Boolean value) = 0;
  virtual Acad::ErrorStatus writeDouble(AcDb::DxfCode code, double value, int precision = kDfltPrec) = 0;
  virtual Acad::ErrorStatus writePoint2d(AcDb::DxfCode code, const AcGePoint2d& value, int precision = kDfltPrec) = 0;
  virtual Acad::ErrorStatus writePoint3d(AcDb::DxfCode code, const AcGePoint3d& value, int precision = kDfltPrec) = 0;
  virtual Acad::ErrorStatus writeVector2d(AcDb::DxfCode code, const AcGeVector2d& value, int precision = kDfltPrec) = 0;
  virtual Acad::ErrorStatus writeVector3d(AcDb::DxfCode code, const AcGeVector3d& value, int precision = kDfltPrec) = 0;
  virtual Acad::ErrorStatus writeScale3d(AcDb::DxfCode code, const AcGeScale3d& value, int precision = kDfltPrec) = 0;
  virtual Acad::ErrorStatus writeBinaryChunk(AcDb::DxfCode code, const ads_binary& value) = 0;
  virtual Acad::ErrorStatus writeAcDbHandle(AcDb::DxfCode code, const AcDbHandle& value) = 0;
  virtual Acad::ErrorStatus writeAdsName(AcDb::DxfCode code, const ads_name value) = 0;
  // Group 100 with the class name.
  virtual Acad::ErrorStatus writeSubclassMarker(const ACHAR* className);
  virtual Acad::ErrorStatus writeEmbeddedObjectStart();

 protected:
  // For resetFilerStatus of the filers: the kept message goes with the status.
  void clearErrorMessage() { errorMessage_.clear(); }

 private:
  std::wstring errorMessage_;
};
