// The DWG filer of the binary drawing form: the in-memory byte stream of DwgMemoryFiler,
// of the file kind, with every id written as its object's handle (UInt64, 0 for null) and
// read back as the id of that handle in the database being read (reserved when its record
// has not come yet). A handle beyond the last a drawing's records may hold (HandleRange.h)
// reads as the null id and fails the filer (eFilerError); the first such handle is kept for
// the reader's message. It keeps no item log: a drawing's worth of items would only cost memory.
#pragma once
#include <string>
#include <string_view>

#include "db/filer/DwgMemoryFiler.h"

namespace cadhost::db::file::detail {

class DwgFileFiler : public DwgMemoryFiler {
 public:
  explicit DwgFileFiler(AcDbDatabase* database) : DwgMemoryFiler(AcDb::kFileFiler, database) {
    setKeepsItemLog(false);
  }

  Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* id) override { return readHandleId(id); }
  Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) override {
    return writeHandleId(DwgItemKind::HardOwnershipId, id);
  }
  Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* id) override { return readHandleId(id); }
  Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) override {
    return writeHandleId(DwgItemKind::SoftOwnershipId, id);
  }
  Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) override { return readHandleId(id); }
  Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) override {
    return writeHandleId(DwgItemKind::HardPointerId, id);
  }
  Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) override { return readHandleId(id); }
  Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& id) override {
    return writeHandleId(DwgItemKind::SoftPointerId, id);
  }

  // The first handle read beyond the last a drawing's records may hold; 0 while none was.
  Adesk::UInt64 handleBeyondRange() const { return handleBeyondRange_; }

 private:
  Acad::ErrorStatus writeHandleId(DwgItemKind kind, const AcDbObjectId& id);
  Acad::ErrorStatus readHandleId(AcDbObjectId* id);

  Adesk::UInt64 handleBeyondRange_ = 0;
};

}  // namespace cadhost::db::file::detail
