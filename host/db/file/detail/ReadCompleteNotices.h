// The read-complete notices of one drawing file's read (ReadCompleteNotice.h): the reader
// holds one for the database it reads into while it runs, and announces them at the end of a
// read that succeeded.
#pragma once
#include <utility>
#include <vector>

#include "base/AcDbObjectId.h"
#include "db/file/ReadCompleteNotice.h"

class AcDbDatabase;

namespace cadhost::db::file::detail {

class ReadCompleteNotices {
 public:
  explicit ReadCompleteNotices(AcDbDatabase& db);  // the database's notices from now on
  ~ReadCompleteNotices();
  ReadCompleteNotices(const ReadCompleteNotices&) = delete;
  ReadCompleteNotices& operator=(const ReadCompleteNotices&) = delete;

  // The notices of a read into the database that runs now; null when none runs.
  static ReadCompleteNotices* of(const AcDbDatabase* db);
  // Before each record: whether it came with stored pictures (proxy graphics).
  void startRecord(bool withPictures) { recordWithPictures_ = withPictures; }
  void add(AcDbObjectId id, AcDbReadCompleteFinish finish) { notices_.push_back({id, finish, recordWithPictures_}); }
  // Tells every object that asked (an object that cannot be opened for write is passed over);
  // an object that asks while it is told is not told again.
  void announce();

 private:
  struct Notice {
    AcDbObjectId id;
    AcDbReadCompleteFinish finish;
    bool withPictures;
  };
  AcDbDatabase& db_;
  std::vector<Notice> notices_;
  bool recordWithPictures_ = false;
};

}  // namespace cadhost::db::file::detail
