// What lets a cache built from a drawing (the editor's pick index) follow its changes without
// walking it again: a listener the database tells of every object it changes, and a recorder
// of the objects opened while it is installed (what a drawing of one entity read).
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/AcDbObjectId.h"

class AcDbDatabase;

namespace cadhost::db {

class ChangeListener {
 public:
  virtual ~ChangeListener() = default;
  // The object was made writable and may have changed (every assertWriteEnabled of a write
  // open, the end of a write session that modified it), was added, erased or unerased, or
  // was put back by the undo journal. Told again for each change; the object may still be
  // open.
  virtual void objectChanged(AcDbObjectId id) = 0;
  // The whole contents may have changed: a drawing file was read into the database, or a
  // header variable that drawing reads (ISOLINES, the UCS) was set.
  virtual void everythingChanged() = 0;
};

// The database's one listener, owned until it is replaced, removed (null) or the database is
// destroyed.
void setChangeListener(AcDbDatabase& database, std::unique_ptr<ChangeListener> listener);
ChangeListener* changeListener(const AcDbDatabase& database);

// A number that grows with every change any database tells of, whether or not it has a
// listener (each object change as objectChanged hears it, each change of everything), with
// every object made writable (a write open, an upgrade to write, a notify open made writable),
// since what such an opener changes need not be told, with the end of every write session and
// with the end of a database.
// A cache read from objects (a cut view's cuts, a layer's colour) is good while it stays the
// same: an object open for write cannot be read, any later change begins with an open that
// moves it, and a read refused meanwhile is answered otherwise once the writer has closed.
std::uint64_t changeSerial();

// Calls `each` with every id a database told of a change (as objectChanged hears it, and every
// object made writable or whose write session ended) after the
// given value of changeSerial(), in order and possibly more than once, and answers true; false
// when the journal of changes no longer reaches back that far or everything may have changed
// since (a drawing read into a database, a header variable a drawing reads set, a database
// destroyed): the caller then reads anew. Lets a cache read from many objects bring up to date
// only what it read from the objects that changed.
bool changesSince(std::uint64_t serial, const std::function<void(AcDbObjectId)>& each);

// A number that grows whenever an object of any database is erased or unerased, or an id dies
// or moves to another database (a drawing read into an open database): while it stays, an id
// found valid and not erased still is, and a list of ids found so need not be walked again.
std::uint64_t erasureSerial();

// Objects read together: what a cache's answer was read from (every cut of a cut view), kept
// by the cache while it stays the same and told whole, so that a recorder may keep the one list
// instead of each id again at each answer.
using ReadList = std::vector<AcDbObjectId>;

class OpenRecorder {
 public:
  virtual ~OpenRecorder() = default;
  // An open by id was asked (whatever it answered): acdbOpenObject and its typed forms.
  virtual void opened(AcDbObjectId id) = 0;
  // Every object of the list was read: told id by id unless the recorder keeps lists.
  virtual void openedAll(const std::shared_ptr<const ReadList>& ids) {
    for (const AcDbObjectId& id : *ids) opened(id);
  }
};

// Tells the calling thread's recorder, if one is installed, that the id was read: what a cache
// answering in place of opens does for each object its answer was read from, so that the
// recorder learns what the opens would have told it.
void noteRead(AcDbObjectId id);
// The same for every object of the list (not null).
void noteReads(const std::shared_ptr<const ReadList>& ids);
// A recorder is installed on the calling thread (a cache may skip telling it otherwise).
bool readsAreRecorded();

// Installs the recorder (null: none) for the calling thread until the returned scope ends.
class OpenRecording {
 public:
  explicit OpenRecording(OpenRecorder* recorder);
  ~OpenRecording();
  OpenRecording(const OpenRecording&) = delete;
  OpenRecording& operator=(const OpenRecording&) = delete;

 private:
  OpenRecorder* previous_;
};

namespace detail {
// How many databases have a listener now. Every write open of every object tells its
// database of the change: while no database listens (reading or writing a drawing file of
// its own, a batch job), that costs this test.
extern std::size_t changeListenerCount;
// What changeSerial answers; moved by every notice below.
extern std::uint64_t changeCount;
void notifyListenerOfChange(AcDbDatabase* database, AcDbObjectId id);
// The last changes told, by their serials (a ring: the oldest are overwritten), for changesSince.
struct JournalEntry {
  std::uint64_t serial;
  const AcDbStub* stub;
};
inline constexpr std::size_t kJournalSize = std::size_t{1} << 16;
extern JournalEntry journal[kJournalSize];
inline void journalChange(AcDbObjectId id) { journal[changeCount % kJournalSize] = {changeCount, id.stub()}; }
// Tells the object's database's listener, if there is one.
inline void notifyChanged(AcDbDatabase* database, AcDbObjectId id) {
  ++changeCount;
  journalChange(id);
  if (changeListenerCount != 0) notifyListenerOfChange(database, id);
}
// The same, the database asked of the id only when one listens.
inline void notifyChanged(AcDbObjectId id) {
  ++changeCount;
  journalChange(id);
  if (changeListenerCount != 0) notifyListenerOfChange(id.database(), id);
}
void notifyEverythingChanged(AcDbDatabase* database);
// A database is destroyed: its ids die, and no cache may follow it by its changes.
void notifyDatabaseEnds();
// An object was made writable, or its write session ended: what it holds may change without a
// notice (a writer that asserts nothing), so the journal tells it as a change.
inline void noteWritable(AcDbObjectId id) {
  ++changeCount;
  journalChange(id);
}
// How many open recordings are installed now, on any thread: every open by id tells its
// thread's recorder, and while none is installed that costs this test.
extern std::atomic<std::size_t> openRecordingCount;
void notifyRecorderOfOpen(AcDbObjectId id);
inline void notifyOpened(AcDbObjectId id) {
  if (openRecordingCount.load(std::memory_order_relaxed) != 0) notifyRecorderOfOpen(id);
}
}  // namespace detail

}  // namespace cadhost::db
