// The filers a deep clone and a wblock clone copy objects through: in-memory DWG streams
// (write the source, rewind, read into the copy) that report the objects the source owns,
// so that the clone can copy them in turn.
#pragma once
#include <cstddef>
#include <vector>

#include "db/filer/DwgMemoryFiler.h"

class AcDbDeepCloneFiler : public DwgMemoryFiler {
 public:
  ACRX_DECLARE_MEMBERS(AcDbDeepCloneFiler);
  AcDbDeepCloneFiler();
  ~AcDbDeepCloneFiler() override;

  // The next owned object written (hard or soft ownership id, null ones left out), in the
  // order written; false when every one was handed out.
  virtual bool getNextOwnedObject(AcDbObjectId& id);
  virtual bool moreOwnedObjects() const;

  Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) override;
  Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) override;

 protected:
  explicit AcDbDeepCloneFiler(AcDb::FilerType type);

 private:
  void noteOwned(const AcDbObjectId& id);

  std::vector<AcDbObjectId> owned_;
  std::size_t next_ = 0;
};

namespace cadhost::db {
// Whether a filer reads objects from a drawing file: a file filer, or a clone stream that
// carries what a file filer read. Such reads take a file's rules (a normal made a unit normal,
// a value a file may not hold refused); copies and undo keep what they carry.
bool readsDrawingFile(const AcDbDwgFiler* filer);
}  // namespace cadhost::db

// The wblock clone's filer: the same stream and report, of kind kWblockCloneFiler.
class AcDbWblockCloneFiler : public AcDbDeepCloneFiler {
 public:
  ACRX_DECLARE_MEMBERS(AcDbWblockCloneFiler);
  AcDbWblockCloneFiler();
  ~AcDbWblockCloneFiler() override;
};
