// FollowedCutList: the cuts of a cut view as an index read from them keeps them, one slot per
// entry of the view's list, brought up to date from the drawings' journal of changes
// (cadhost::db::changesSince) instead of read anew after every change: a slot is read again
// when an object its read opened changed, the cuts appended to the list are read, and a read
// refused for a while (its cut open for write elsewhere) is tried again at every update. A list
// that changed otherwise than by appends, or changes the journal no longer reaches, make the
// caller read the whole view anew.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/AcDbObjectId.h"
#include "common/database/FirstPlaceIndex.h"

class FollowedCutList {
 public:
  // What an index keeps of each slot.
  class Reader {
   public:
    virtual ~Reader() = default;
    // Forgets what was read from the slot's cut.
    virtual void drop(int slot) = 0;
    // Reads the slot's cut (what it opens is recorded); false when the cut could not be read
    // now but may be later (it is tried again at the next update).
    virtual bool read(int slot, AcDbObjectId cut) = 0;
  };

  // Reads the view's list and every listed cut; false when the view does not open.
  bool readAll(AcDbObjectId view, Reader& reader);
  // The changes told since the last read or update brought in; false when that cannot be done
  // (the index is then to be read anew from a fresh list).
  bool update(Reader& reader);

  AcDbObjectId view() const { return view_; }
  // Every slot was read (none waits to be tried again).
  bool complete() const { return refused_.empty(); }
  // The view's list as last read: slot i is entry i.
  const std::vector<AcDbObjectId>& cuts() const { return cuts_; }
  // What the slot's last read opened.
  const std::vector<AcDbObjectId>& readsOf(int slot) const { return reads_[static_cast<std::size_t>(slot)]; }
  // A number that moves whenever what the slots opened is other ids than before (a list of
  // them an index keeps stays good while it stays).
  std::uint64_t readsChanged() const { return readsChanged_; }

 private:
  static bool readList(AcDbObjectId view, std::vector<AcDbObjectId>& cuts);
  void readSlot(int slot, Reader& reader);
  void forgetReads(int slot);

  AcDbObjectId view_;
  std::uint64_t serial_ = 0;  // the change serial up to which the slots are read
  std::vector<AcDbObjectId> cuts_;
  std::vector<std::vector<AcDbObjectId>> reads_;  // per slot
  std::unordered_map<AcDbObjectId, std::unordered_set<int>, ObjectIdHash> readers_;  // id -> slots that read it
  std::vector<int> refused_;  // slots whose read is to be tried again
  std::uint64_t readsChanged_ = 0;
};
