// FollowedCutList: a view's cuts followed through the journal of changes (FollowedCutList.h).
#include "concrete/cutview/FollowedCutList.h"

#include <algorithm>
#include <unordered_set>

#include "common/database/OpenedObject.h"
#include "concrete/cutview/MoRcCutView.h"
#include "db/DbChangeListener.h"

namespace {

// The ids opened while one slot is read.
class SlotReads final : public cadhost::db::OpenRecorder {
 public:
  // Ids are kept in the order of opening, repeats included; readSlot sorts them and removes the
  // duplicates.
  void opened(AcDbObjectId id) override { ids.push_back(id); }
  std::vector<AcDbObjectId> ids;
};

}  // namespace

// Replaces `cuts` as a whole, and only once the view has opened; on failure the caller's vector is
// left as it was.
bool FollowedCutList::readList(AcDbObjectId view, std::vector<AcDbObjectId>& cuts) {
  OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
  if (!opened) return false;
  AcDbObjectIdArray listed;
  opened->barCutIds(listed);
  cuts.assign(listed.begin(), listed.end());
  return true;
}

bool FollowedCutList::readAll(AcDbObjectId view, Reader& reader) {
  view_ = view;
  // Taken before anything is read, so a change made during the reading has a later serial and is
  // looked at by the next update.
  serial_ = cadhost::db::changeSerial();
  if (!readList(view, cuts_)) return false;
  reads_.assign(cuts_.size(), {});
  for (int slot = 0; slot < static_cast<int>(cuts_.size()); ++slot) readSlot(slot, reader);
  ++readsChanged_;
  return true;
}

bool FollowedCutList::update(Reader& reader) {
  const std::uint64_t now = cadhost::db::changeSerial();
  // An unchanged serial is not enough to stop here: a refused slot is tried again even when the
  // journal has nothing new.
  if (now == serial_ && refused_.empty()) return true;
  bool listChanged = false;
  std::unordered_set<int> stale;
  // One id may have been read by several slots, and one slot may be hit by several ids; the set
  // keeps each slot once.
  const bool followed = cadhost::db::changesSince(serial_, [&](AcDbObjectId id) {
    if (id == view_) listChanged = true;
    const auto found = readers_.find(id);
    if (found != readers_.end()) stale.insert(found->second.begin(), found->second.end());
  });
  if (!followed) return false;
  serial_ = now;
  std::vector<int> again(stale.begin(), stale.end());
  again.insert(again.end(), refused_.begin(), refused_.end());
  // Emptied before the slots are read again, because readSlot puts back those that are still
  // refused.
  refused_.clear();
  std::sort(again.begin(), again.end());
  // A slot both stale and refused is read once: stale {4, 1} with refused {1} gives 1, 4.
  again.erase(std::unique(again.begin(), again.end()), again.end());
  if (listChanged) {
    std::vector<AcDbObjectId> listed;
    // Only a list that begins with all the old entries passes. From [A, B], the list [A, B, C]
    // reads just slot 2, while [A, C] or [B, A, C] returns false, since slot numbers would no
    // longer name the same cuts.
    if (!readList(view_, listed) || listed.size() < cuts_.size() ||
        !std::equal(cuts_.begin(), cuts_.end(), listed.begin())) {
      return false;
    }
    const int from = static_cast<int>(cuts_.size());
    cuts_ = std::move(listed);
    reads_.resize(cuts_.size());
    for (int slot = from; slot < static_cast<int>(cuts_.size()); ++slot) again.push_back(slot);
  }
  for (const int slot : again) {
    // A copy, because forgetReads clears the slot's entry before the comparison below.
    const std::vector<AcDbObjectId> before = reads_[static_cast<std::size_t>(slot)];
    // A slot read before holds at least its cut's id, so an empty entry means a newly appended
    // slot with nothing to drop.
    if (!before.empty()) reader.drop(slot);
    forgetReads(slot);
    readSlot(slot, reader);
    // Both lists are sorted and free of duplicates, so a different order of opening does not count
    // as a change.
    if (reads_[static_cast<std::size_t>(slot)] != before) ++readsChanged_;
  }
  return true;
}

void FollowedCutList::readSlot(int slot, Reader& reader) {
  SlotReads reads;
  bool read = false;
  {
    // The inner block ends the recording right after the read, while `reads` is still alive.
    const cadhost::db::OpenRecording recording(&reads);
    read = reader.read(slot, cuts_[static_cast<std::size_t>(slot)]);
  }
  // The cut itself is always among what its slot follows.
  reads.ids.push_back(cuts_[static_cast<std::size_t>(slot)]);
  std::sort(reads.ids.begin(), reads.ids.end());
  reads.ids.erase(std::unique(reads.ids.begin(), reads.ids.end()), reads.ids.end());
  for (const AcDbObjectId& id : reads.ids) readers_[id].insert(slot);
  reads_[static_cast<std::size_t>(slot)] = std::move(reads.ids);
  // A refused slot still keeps the ids it opened, so it is followed like the others while it
  // waits.
  if (!read) refused_.push_back(slot);
}

// Undoes the readers_ entries readSlot made for the slot, using its stored ids; it must run before
// those are replaced, or old ids would go on marking the slot stale. An id without readers is
// removed from the map.
void FollowedCutList::forgetReads(int slot) {
  if (slot >= static_cast<int>(reads_.size())) return;
  for (const AcDbObjectId& id : reads_[static_cast<std::size_t>(slot)]) {
    const auto found = readers_.find(id);
    if (found == readers_.end()) continue;
    found->second.erase(slot);
    if (found->second.empty()) readers_.erase(found);
  }
  reads_[static_cast<std::size_t>(slot)].clear();
}
