// The databases' change listeners and the per-thread open recorder (DbChangeListener.h).
// The listeners sit in a table beside the databases, so that the database's own layout does
// not change; a database removes its listener when it is destroyed.
#include "db/DbChangeListener.h"

#include <unordered_map>

#include "base/detail/AcDbStub.h"

namespace cadhost::db {

namespace {

std::unordered_map<const AcDbDatabase*, std::unique_ptr<ChangeListener>>& listeners() {
  static std::unordered_map<const AcDbDatabase*, std::unique_ptr<ChangeListener>> table;
  return table;
}

thread_local OpenRecorder* currentRecorder = nullptr;

}  // namespace

void setChangeListener(AcDbDatabase& database, std::unique_ptr<ChangeListener> listener) {
  auto& table = listeners();
  if (listener != nullptr) {
    table[&database] = std::move(listener);
    detail::changeListenerCount = table.size();
    return;
  }
  // Taken out of the table before it is deleted: a notice from its destructor finds none.
  const auto it = table.find(&database);
  if (it == table.end()) return;
  const std::unique_ptr<ChangeListener> removed = std::move(it->second);
  table.erase(it);
  detail::changeListenerCount = table.size();
}

ChangeListener* changeListener(const AcDbDatabase& database) {
  const auto& table = listeners();
  if (table.empty()) return nullptr;
  const auto it = table.find(&database);
  return it != table.end() ? it->second.get() : nullptr;
}

std::uint64_t changeSerial() { return detail::changeCount; }

namespace {
// The serial of the latest change that no journal entry tells (everything changed).
std::uint64_t everythingChangedAt = 0;
}  // namespace

bool changesSince(std::uint64_t serial, const std::function<void(AcDbObjectId)>& each) {
  const std::uint64_t now = detail::changeCount;
  if (serial > now || everythingChangedAt > serial) return false;
  // Entries are kept for the last kJournalSize serials; a serial without an entry (a write
  // open) finds an older entry in its slot, which is passed over.
  if (now - serial >= detail::kJournalSize) return false;
  for (std::uint64_t at = serial + 1; at <= now; ++at) {
    const detail::JournalEntry& entry = detail::journal[at % detail::kJournalSize];
    if (entry.serial == at && entry.stub != nullptr) each(AcDbObjectId(const_cast<AcDbStub*>(entry.stub)));
  }
  return true;
}

std::uint64_t erasureSerial() { return AcDbStub::lifeChangeSerial(); }

void noteRead(AcDbObjectId id) {
  if (currentRecorder != nullptr) currentRecorder->opened(id);
}

void noteReads(const std::shared_ptr<const ReadList>& ids) {
  if (currentRecorder != nullptr && ids != nullptr) currentRecorder->openedAll(ids);
}

bool readsAreRecorded() { return currentRecorder != nullptr; }

OpenRecording::OpenRecording(OpenRecorder* recorder) : previous_(currentRecorder) {
  currentRecorder = recorder;
  ++detail::openRecordingCount;
}
OpenRecording::~OpenRecording() {
  currentRecorder = previous_;
  --detail::openRecordingCount;
}

namespace detail {

std::size_t changeListenerCount = 0;
std::uint64_t changeCount = 0;
JournalEntry journal[kJournalSize] = {};

void notifyListenerOfChange(AcDbDatabase* database, AcDbObjectId id) {
  if (database == nullptr || id.isNull()) return;
  if (ChangeListener* listener = changeListener(*database)) listener->objectChanged(id);
}

void notifyEverythingChanged(AcDbDatabase* database) {
  ++changeCount;
  everythingChangedAt = changeCount;
  if (database == nullptr) return;
  if (ChangeListener* listener = changeListener(*database)) listener->everythingChanged();
}

void notifyDatabaseEnds() {
  ++changeCount;
  everythingChangedAt = changeCount;
}

std::atomic<std::size_t> openRecordingCount{0};

void notifyRecorderOfOpen(AcDbObjectId id) {
  if (currentRecorder != nullptr) currentRecorder->opened(id);
}

}  // namespace detail

}  // namespace cadhost::db
