// What lets a cache built from a drawing (the editor's pick index) follow its changes without
// walking it again: a listener the database tells of every object it changes, and a recorder
// of the objects opened while it is installed (what a drawing of one entity read).
#pragma once
#include <atomic>
#include <cstddef>
#include <memory>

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

class OpenRecorder {
 public:
  virtual ~OpenRecorder() = default;
  // An open by id was asked (whatever it answered): acdbOpenObject and its typed forms.
  virtual void opened(AcDbObjectId id) = 0;
};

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
void notifyListenerOfChange(AcDbDatabase* database, AcDbObjectId id);
// Tells the object's database's listener, if there is one.
inline void notifyChanged(AcDbDatabase* database, AcDbObjectId id) {
  if (changeListenerCount != 0) notifyListenerOfChange(database, id);
}
// The same, the database asked of the id only when one listens.
inline void notifyChanged(AcDbObjectId id) {
  if (changeListenerCount != 0) notifyListenerOfChange(id.database(), id);
}
void notifyEverythingChanged(AcDbDatabase* database);
// How many open recordings are installed now, on any thread: every open by id tells its
// thread's recorder, and while none is installed that costs this test.
extern std::atomic<std::size_t> openRecordingCount;
void notifyRecorderOfOpen(AcDbObjectId id);
inline void notifyOpened(AcDbObjectId id) {
  if (openRecordingCount.load(std::memory_order_relaxed) != 0) notifyRecorderOfOpen(id);
}
}  // namespace detail

}  // namespace cadhost::db
