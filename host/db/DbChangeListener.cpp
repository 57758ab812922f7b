// The databases' change listeners and the per-thread open recorder (DbChangeListener.h).
// The listeners sit in a table beside the databases, so that the database's own layout does
// not change; a database removes its listener when it is destroyed.
#include "db/DbChangeListener.h"

#include <unordered_map>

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

void noteRead(AcDbObjectId id) {
  if (currentRecorder != nullptr) currentRecorder->opened(id);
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

void notifyListenerOfChange(AcDbDatabase* database, AcDbObjectId id) {
  if (database == nullptr || id.isNull()) return;
  if (ChangeListener* listener = changeListener(*database)) listener->objectChanged(id);
}

void notifyEverythingChanged(AcDbDatabase* database) {
  ++changeCount;
  if (database == nullptr) return;
  if (ChangeListener* listener = changeListener(*database)) listener->everythingChanged();
}

std::atomic<std::size_t> openRecordingCount{0};

void notifyRecorderOfOpen(AcDbObjectId id) {
  if (currentRecorder != nullptr) currentRecorder->opened(id);
}

}  // namespace detail

}  // namespace cadhost::db
