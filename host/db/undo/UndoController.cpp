// The undo journal's groups, history and recording. A snapshot is taken at the first write
// of an object in the open record; the replay itself lives in UndoReplay.cpp.
#include "db/undo/UndoController.h"

#include <algorithm>
#include <utility>

#include "db/AcDbObject.h"
#include "db/undo/detail/UndoRecord.h"
#include "db/undo/detail/UndoState.h"

namespace cadhost::db {

using detail::UndoEntry;
using detail::UndoRecord;

namespace {
// Records changes into the innermost transaction record or, without one, the open group, and moves
// finished groups between the history and the redo list as they are undone and redone. Closing the
// outermost group stores it; committing a transaction passes its entries outwards. While
// replaying_ is set nothing is recorded, so a replay does not journal its own work. Begins and
// ends have to balance, for groups and transactions alike. The scope held here is shared by all
// controllers and wraps undo and redo, but not the rollback of a transaction.
ReplayCommandScope& replayScope() {
  static ReplayCommandScope scope;
  return scope;
}
}  // namespace

void setReplayCommandScope(ReplayCommandScope scope) { replayScope() = std::move(scope); }

UndoController::UndoController(AcDbDatabase* database) : database_(database) {}
UndoController::~UndoController() = default;

// ---- groups -------------------------------------------------------------------------------

void UndoController::beginGroup(std::wstring_view command) {
  // A nested begin only raises the count; its command name is not kept.
  if (depth_++ == 0) {
    openGroup_ = std::make_unique<UndoRecord>();
    openGroup_->command = command;
  }
}

bool UndoController::endGroup() {
  if (depth_ == 0) return false;
  if (--depth_ > 0) return true;
  // A group dropped here leaves the redo list alone, so a command that changed nothing does not
  // cost the user a redo.
  if (openGroup_ != nullptr && (!openGroup_->empty() || openGroup_->keptEmpty)) {
    history_.push_back(std::move(*openGroup_));
    redo_.clear();
  }
  openGroup_.reset();
  return true;
}

void UndoController::keepOpenGroup() {
  if (depth_ == 1 && openGroup_ != nullptr) openGroup_->keptEmpty = true;
}

// The mark goes straight onto the history, so one set while a group is open lies before that
// group.
void UndoController::mark() {
  UndoRecord mark;
  mark.isMark = true;
  history_.push_back(std::move(mark));
}

int UndoController::undoableGroups() const {
  const auto groups = std::count_if(history_.begin(), history_.end(), [](const UndoRecord& r) { return !r.isMark; });
  const bool openHasChanges = openGroup_ != nullptr && !openGroup_->empty();
  return static_cast<int>(groups) + (openHasChanges ? 1 : 0);
}

// Looks in the order undoGroups works: the open group if it has changes, then the history from its
// end, past marks.
std::wstring UndoController::latestGroupCommand() const {
  if (openGroup_ != nullptr && !openGroup_->empty()) return openGroup_->command;
  for (auto record = history_.rbegin(); record != history_.rend(); ++record) {
    if (!record->isMark) return record->command;
  }
  return std::wstring();
}

int UndoController::redoableGroups() const { return static_cast<int>(redo_.size()); }

void UndoController::clear() {
  history_.clear();
  redo_.clear();
  // Emptied in place, not closed: depth_ stays, so the pending endGroup calls still match.
  // Transaction records do go, and a later commit or rollback of them answers false.
  if (openGroup_ != nullptr) *openGroup_ = UndoRecord();
  transactions_.clear();
}

// ---- replay -------------------------------------------------------------------------------

// The replay runs to its end whatever an object's hook throws: the journal's records stay
// where the replay puts them, and the hook's exception is thrown afterwards, for the command
// that replays to report.
void UndoController::replay(std::wstring_view commandName, const std::function<void()>& body) {
  const auto run = [this, &body] {
    // Puts the flag back even when the body throws; otherwise recording would stay off for good.
    // Restoring the old value, not false, keeps a replay inside a replay right.
    struct Replaying {
      bool& flag;
      bool was;
      ~Replaying() { flag = was; }
    } replaying{replaying_, replaying_};
    replaying_ = true;
    body();
  };
  if (replayScope()) {
    replayScope()(commandName, run);
  } else {
    run();
  }
  rethrowReplayFailure();
}

void UndoController::rethrowReplayFailure() {
  if (replayFailure_ == nullptr) return;
  const std::exception_ptr failure = replayFailure_;
  // Forgotten before the throw, so the next replay does not report it again.
  replayFailure_ = nullptr;
  std::rethrow_exception(failure);
}

int UndoController::undoGroups(int count, std::wstring_view commandName) {
  int undone = 0;
  if (count <= 0) return 0;
  replay(commandName, [&] {
    // With changes in the open group, a history of A, mark, B and a count of 2, the open group and
    // B are undone; the mark and A stay. A count of 3 would drop the mark and undo A as well.
    if (openGroup_ != nullptr && !openGroup_->empty()) {
      undoRecord(*openGroup_);
      redo_.push_back(std::move(*openGroup_));
      *openGroup_ = UndoRecord();
      ++undone;
    }
    while (undone < count && !history_.empty()) {
      UndoRecord record = std::move(history_.back());
      history_.pop_back();
      if (record.isMark) continue;
      undoRecord(record);
      redo_.push_back(std::move(record));
      ++undone;
    }
  });
  return undone;
}

int UndoController::undoToMark(std::wstring_view commandName) {
  int undone = 0;
  replay(commandName, [&] {
    if (openGroup_ != nullptr && !openGroup_->empty()) {
      undoRecord(*openGroup_);
      redo_.push_back(std::move(*openGroup_));
      *openGroup_ = UndoRecord();
      ++undone;
    }
    while (!history_.empty()) {
      UndoRecord record = std::move(history_.back());
      history_.pop_back();
      // The mark is already off the history and does not go to the redo list, so redo cannot bring
      // it back.
      if (record.isMark) break;
      undoRecord(record);
      redo_.push_back(std::move(record));
      ++undone;
    }
  });
  return undone;
}

int UndoController::redo(int count, std::wstring_view commandName) {
  int redone = 0;
  if (count <= 0 || redo_.empty()) return 0;
  replay(commandName, [&] {
    while (redone < count && !redo_.empty()) {
      UndoRecord record = std::move(redo_.back());
      redo_.pop_back();
      redoRecord(record);
      // Unlike endGroup, this leaves redo_ alone, so the groups still waiting there can be redone
      // next.
      history_.push_back(std::move(record));
      ++redone;
    }
  });
  return redone;
}

// ---- recording ----------------------------------------------------------------------------

UndoRecord* UndoController::currentRecord() {
  if (replaying_) return nullptr;
  if (!transactions_.empty()) return &transactions_.back();
  return openGroup_.get();
}

bool UndoController::isRecording() const {
  return !replaying_ && (!transactions_.empty() || openGroup_ != nullptr);
}

void UndoController::recordModified(AcDbObject* object) {
  UndoRecord* record = currentRecord();
  if (record == nullptr || object == nullptr) return;
  const AcDbObjectId id = object->objectId();
  // The insert is both test and entry: an object already in the set keeps its first, oldest state,
  // the one undo has to restore.
  if (id.isNull() || !record->snapshotted.insert(id).second) return;
  // Entered before filing: a dwgOutFields that asserts write does not record again.
  record->entries.push_back({UndoEntry::Kind::kModified, id, {}, {}, false});
  // An index, not a reference: filing the object may record other entries, and the container may
  // move its elements as it grows.
  const std::size_t index = record->entries.size() - 1;
  std::vector<std::uint8_t> state = detail::captureUndoState(*object);
  record->entries[index].before = std::move(state);
}

void UndoController::recordAppended(AcDbObjectId id) {
  UndoRecord* record = currentRecord();
  if (record == nullptr || id.isNull()) return;
  record->snapshotted.insert(id);  // a new object needs no snapshot: undo takes it away
  record->entries.push_back({UndoEntry::Kind::kAppended, id, {}, {}, false});
}

// No check against `snapshotted`: each erase and unerase gets its own entry, so that a replay can
// follow them in order.
void UndoController::recordErased(AcDbObjectId id, bool erasing) {
  UndoRecord* record = currentRecord();
  if (record == nullptr || id.isNull()) return;
  record->entries.push_back({UndoEntry::Kind::kErased, id, {}, {}, erasing});
}

// ---- what a step of a command changed ----------------------------------------------------

std::optional<std::size_t> UndoController::recordedPosition() {
  const UndoRecord* record = currentRecord();
  if (record == nullptr) return std::nullopt;
  return record->entries.size();
}

bool UndoController::changedSince(std::size_t position) {
  const UndoRecord* record = currentRecord();
  // Without a record there is nothing to compare, so the answer is the cautious one.
  if (record == nullptr) return true;
  for (std::size_t i = position; i < record->entries.size(); ++i) {
    const UndoEntry& entry = record->entries[i];
    if (entry.kind != UndoEntry::Kind::kModified) return true;
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, entry.id, AcDb::kForRead, /*openErased=*/true) != Acad::eOk) return true;
    // Compares the filed bytes, so an object changed and then set back counts as unchanged.
    const bool same = detail::captureUndoState(*object) == entry.before;
    object->close();
    if (!same) return true;
  }
  return false;
}

// ---- transaction records ------------------------------------------------------------------

void UndoController::beginTransactionRecord() { transactions_.emplace_back(); }

// The committed record's entries follow the enclosing record's; a snapshot of an object the
// enclosing record already holds is older there and is kept instead.
bool UndoController::commitTransactionRecord() {
  if (transactions_.empty()) return false;
  UndoRecord committed = std::move(transactions_.back());
  // Popped first, so that currentRecord answers the enclosing transaction or the open group.
  transactions_.pop_back();
  UndoRecord* parent = currentRecord();
  if (parent == nullptr) return true;
  for (UndoEntry& entry : committed.entries) {
    if (entry.kind == UndoEntry::Kind::kModified && parent->snapshotted.count(entry.id) != 0) continue;
    parent->entries.push_back(std::move(entry));
  }
  // Merged after the loop: done before it, the committed ids would make every modified entry look
  // like one the parent already holds, and their snapshots would be lost.
  parent->snapshotted.insert(committed.snapshotted.begin(), committed.snapshotted.end());
  return true;
}

bool UndoController::rollbackTransactionRecord() {
  if (transactions_.empty()) return false;
  UndoRecord aborted = std::move(transactions_.back());
  transactions_.pop_back();
  const bool wasReplaying = replaying_;
  // Keeps the changes made by the rollback out of the enclosing record. undoRecord holds back what
  // the entries throw, so the flag is restored before the exception goes on. The record is not put
  // on the redo list.
  replaying_ = true;
  undoRecord(aborted);
  replaying_ = wasReplaying;
  rethrowReplayFailure();
  return true;
}

}  // namespace cadhost::db
