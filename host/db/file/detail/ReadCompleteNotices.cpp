// The read-complete notices of the drawing file reads that run.
//
// - Read complete. While its record is read (either form), an object whose state needs objects the file brings after
//   it asks for the notice of the read's end (acdbRequestReadCompleteNotice, ReadCompleteNotice.h; a cut needs its
//   bar definition, which OBJECTS brings after the entities). Once every record is read and every handle resolved,
//   the reader opens each such object for write and calls the function it gave (detail/ReadCompleteNotices), before
//   the drawing is handed over, handing it the stored pictures its record came with (proxy graphics: what it drew
//   when it was saved; only an object that asked gets them). A cut read from the file recomputes then; one that
//   cannot recompute then gives what its DXF record would and keeps the pictures (if it came with any), draws them,
//   and a save writes them back as they were (the save's recorder takes the block as it
//   is: drawKeptProxyGraphics, ProxyGraphicsRecorder::appendBlock); a variable bar definition measures its rows
//   again. The layer lock does not keep an entity from being told (AcDbHostAccess::LayerLockSuspended).
#include "db/file/detail/ReadCompleteNotices.h"

#include <algorithm>
#include <set>

#include "db/AcDbDatabase.h"
#include "db/AcDbObject.h"
#include "db/detail/AcDbHostAccess.h"

namespace cadhost::db::file::detail {

namespace {
// The drawing being read is the working database while its objects are told that the read is
// complete, as a drawing being opened is the working one on the platform: what an object does
// then (a layout sized by the drawing's scale, a look-up in the working drawing) is done in the
// drawing it belongs to.
class WorkingWhileTold {
 public:
  explicit WorkingWhileTold(AcDbDatabase& db) : previous_(acdbHostApplicationServices()->workingDatabase()) {
    acdbHostApplicationServices()->setWorkingDatabase(&db);
  }
  ~WorkingWhileTold() { acdbHostApplicationServices()->setWorkingDatabase(previous_); }
  WorkingWhileTold(const WorkingWhileTold&) = delete;
  WorkingWhileTold& operator=(const WorkingWhileTold&) = delete;

 private:
  AcDbDatabase* previous_;
};

// The reads that run, latest last (one at a time in practice; a read inside a read would
// stack).
std::vector<ReadCompleteNotices*>& running() {
  static std::vector<ReadCompleteNotices*> reads;
  return reads;
}
}  // namespace

ReadCompleteNotices::ReadCompleteNotices(AcDbDatabase& db) : db_(db) { running().push_back(this); }

ReadCompleteNotices::~ReadCompleteNotices() {
  auto& reads = running();
  reads.erase(std::remove(reads.begin(), reads.end(), this), reads.end());
}

ReadCompleteNotices* ReadCompleteNotices::of(const AcDbDatabase* db) {
  const auto& reads = running();
  for (auto it = reads.rbegin(); it != reads.rend(); ++it) {
    if (&(*it)->db_ == db) return *it;
  }
  return nullptr;
}

void ReadCompleteNotices::recordPictures(const std::vector<std::uint8_t>& pictures) {
  for (std::size_t i = recordFirst_; i < notices_.size(); ++i) notices_[i].pictures = pictures;
}

void ReadCompleteNotices::announce() {
  std::vector<Notice> told;
  told.swap(notices_);
  // An entity on a locked layer is told too: its record asked, and what it leaves to be done
  // is the read's, not an edit (a cut not told would draw otherwise than from the other form).
  const AcDbHostAccess::LayerLockSuspended unlocked(&db_);
  const WorkingWhileTold working(db_);
  std::set<std::pair<const AcDbStub*, AcDbReadCompleteFinish>> done;  // (an object read again asked again)
  for (const Notice& notice : told) {
    if (notice.finish == nullptr || !done.insert({notice.id.stub(), notice.finish}).second) continue;
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, notice.id, AcDb::kForWrite) != Acad::eOk) continue;
    if (object->isA() != notice.cls) {  // its record failed after it asked: a proxy stands there
      object->close();
      continue;
    }
    notice.finish(object, notice.pictures);
    object->close();
  }
  notices_.clear();  // asked while being told: the read is complete already
}

}  // namespace cadhost::db::file::detail

void acdbRequestReadCompleteNotice(const AcDbObject* object, AcDbReadCompleteFinish finish) {
  if (object == nullptr || finish == nullptr || object->objectId().isNull()) return;
  if (auto* notices = cadhost::db::file::detail::ReadCompleteNotices::of(object->database())) {
    notices->add(object->objectId(), object->isA(), finish);
  }
}
