// BarCutIndex: a cut view's bar cuts by placed bar, so that the view finds the cut of a bar
// without opening its other cuts. It follows the view's list of bar cuts (appends, removals,
// emptying) and keeps each listed cut under the bar the view last saw it cut (under none while
// not known: a cut listed without its bar, or one that did not open). Transient and never
// filed: a view read from a drawing starts with an empty list and an empty index alike.
// A cut's bar can change without the view being told (a copy links the copied cut to the
// copied bar), so the index only names the cuts that may belong to a bar; the view opens them
// to be sure and tells the index what it found.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <unordered_map>
#include <vector>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"

namespace cut_view {

class BarCutIndex {
 public:
  // The list emptied.
  void clear();
  // A cut appended to the list, with the bar it cuts when the caller knows it (else null).
  void append(AcDbObjectId cut, AcDbObjectId bar);
  // The first listing of the cut taken from the list.
  void remove(AcDbObjectId cut);
  // Whether the list holds the cut.
  bool lists(AcDbObjectId cut) const;
  // False once a cut was listed twice (until the list is emptied): the order of a cut's two
  // listings is not kept, so the view walks its list instead.
  bool usable() const { return usable_; }
  // The listed cuts that may cut `bar`, in the list's order: those last seen cutting it, those
  // whose bar is not known, and those of `barsOwnCuts` (the bar's own list) kept under another
  // bar.
  std::vector<AcDbObjectId> candidates(AcDbObjectId bar, const AcDbObjectIdArray* barsOwnCuts) const;
  // What the view found when it opened a listed cut: the bar it cuts, null when it did not open.
  void learn(AcDbObjectId cut, AcDbObjectId bar);

  // The cut's place in the list (later listings have larger places), nullopt when not listed.
  std::optional<std::uint64_t> placeOf(AcDbObjectId cut) const;

  // The list was found free of dead ids (not valid, or erased) at the database's erasure serial
  // (cadhost::db::erasureSerial()). While that serial stays, only the cuts appended since can
  // be dead: uncheckedSince answers them (they may since have left the list), or nullopt when
  // the whole list is to be checked (never checked, the serial moved, emptied or unusable).
  void markChecked(std::uint64_t erasureSerial);
  std::optional<std::vector<AcDbObjectId>> uncheckedSince(std::uint64_t erasureSerial) const;

  // The view walked the cuts of a command's changed bars: the cuts appended after this
  // (listedSinceWalked, every cut before the first walk) are walked at the next one whatever
  // bar they name, since a cut can be listed before its bar is set (a copy).
  void markWalked();
  std::vector<AcDbObjectId> listedSinceWalked() const;

 private:
  struct StubHash {
    std::size_t operator()(const AcDbStub* stub) const noexcept { return std::hash<const AcDbStub*>()(stub); }
  };
  struct Listed {
    std::uint64_t order = 0;  // the place in the list: later listings have larger numbers
    AcDbObjectId bar;         // null: not known
    int listings = 0;
  };
  // The cuts kept under one bar (null: not known), by their place in the list.
  using CutsInOrder = std::map<std::uint64_t, AcDbObjectId>;

  void keepUnder(AcDbObjectId bar, std::uint64_t order, AcDbObjectId cut);
  void dropFrom(AcDbObjectId bar, std::uint64_t order);

  std::unordered_map<const AcDbStub*, Listed, StubHash> cuts_;
  std::unordered_map<const AcDbStub*, CutsInOrder, StubHash> byBar_;
  std::uint64_t next_ = 0;
  bool usable_ = true;
  std::vector<AcDbObjectId> appendedSince(std::uint64_t place) const;
  void forgetOldAppends();

  // The erasure serial of the last check, and the place of the first cut appended after it.
  std::optional<std::uint64_t> checkedAt_;
  std::uint64_t checkedFrom_ = 0;
  std::uint64_t walkedFrom_ = 0;  // the first place not walked yet
  // The appends from the earlier of the two places on, in order: (place, cut).
  std::vector<std::pair<std::uint64_t, AcDbObjectId>> appends_;
};

}  // namespace cut_view
