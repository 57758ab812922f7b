// The databases a drawing-file writer is writing now. A drawing takes no new object while it
// is saved: AcDbDatabase::addAcDbObject and addAcDbObjectAt answer eWasOpenForRead for a
// database being saved. A writer has given out the handle seed and the handles of the file's
// own records, and listed the objects it writes, before the records' writers and the
// save-time draws run: an object one of them added would take a handle the file gives another
// record, and a link to it would name a record the file does not hold.
#pragma once

class AcDbDatabase;

namespace cadhost::db::detail {

bool isBeingSaved(const AcDbDatabase* db);

// The database counts as being saved while the object lives (saves may nest).
class BeingSaved {
 public:
  explicit BeingSaved(const AcDbDatabase& db);
  ~BeingSaved();
  BeingSaved(const BeingSaved&) = delete;
  BeingSaved& operator=(const BeingSaved&) = delete;

 private:
  const AcDbDatabase* db_;
};

}  // namespace cadhost::db::detail
