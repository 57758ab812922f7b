// The read-complete notices of one drawing file's read (ReadCompleteNotice.h): the reader
// holds one for the database it reads into while it runs, and announces them at the end of a
// read that succeeded.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/AcDbObjectId.h"
#include "db/file/ReadCompleteNotice.h"

class AcDbDatabase;
class AcRxClass;

namespace cadhost::db::file::detail {

class ReadCompleteNotices {
 public:
  explicit ReadCompleteNotices(AcDbDatabase& db);  // the database's notices from now on
  ~ReadCompleteNotices();
  ReadCompleteNotices(const ReadCompleteNotices&) = delete;
  ReadCompleteNotices& operator=(const ReadCompleteNotices&) = delete;

  // The notices of a read into the database that runs now; null when none runs.
  static ReadCompleteNotices* of(const AcDbDatabase* db);
  // Before each record.
  void startRecord() { recordFirst_ = notices_.size(); }
  // The object's class is the one that asks: its record may still fail and leave a proxy (or
  // another object) under its id, whose state the function does not know.
  void add(AcDbObjectId id, const AcRxClass* cls, AcDbReadCompleteFinish finish) {
    notices_.push_back({id, cls, finish, {}});
  }
  // After the record: the stored pictures (proxy graphics) it came with go to the notices its
  // object asked for while it was read (nothing is kept when it asked for none).
  void recordPictures(const std::vector<std::uint8_t>& pictures);
  // Gives every notice asked for so far, with its pictures, to another read of the database
  // (a record read inside that read), which tells them at its end.
  void handTo(ReadCompleteNotices& other);
  // Tells every object that asked (an object that cannot be opened for write, or that is no
  // longer of the class that asked, is passed over);
  // an object that asks while it is told is not told again.
  void announce();

 private:
  struct Notice {
    AcDbObjectId id;
    const AcRxClass* cls;  // the class of the object that asked
    AcDbReadCompleteFinish finish;
    std::vector<std::uint8_t> pictures;
  };
  AcDbDatabase& db_;
  std::vector<Notice> notices_;
  std::size_t recordFirst_ = 0;  // the first notice of the record being read
};

}  // namespace cadhost::db::file::detail
