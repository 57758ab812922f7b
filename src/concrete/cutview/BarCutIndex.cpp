// BarCutIndex: the view's bar cuts by placed bar, following the view's list.
//
// The listed cuts by the bar each was last seen to cut (transient, never filed), kept with the list
// wherever it changes (appends, an erase or unerase, emptying): a bar's notice opens only the listed cuts that may
// cut it (those seen cutting it, those whose bar is not known yet, and those of the bar's own list seen under
// another bar), in the list's order, and the view tells the index what each open showed. A cut listed twice makes
// the view walk its whole list until the list is emptied.
#include "concrete/cutview/BarCutIndex.h"

#include <algorithm>
#include <utility>

namespace cut_view {

void BarCutIndex::clear() {
  cuts_.clear();
  byBar_.clear();
  next_ = 0;
  usable_ = true;
  checkedAt_.reset();
  checkedFrom_ = 0;
  walkedFrom_ = 0;
  appends_.clear();
}

void BarCutIndex::append(AcDbObjectId cut, AcDbObjectId bar) {
  if (cut.isNull()) return;
  Listed& listed = cuts_[cut.stub()];
  if (++listed.listings > 1) {
    usable_ = false;
    return;
  }
  listed.order = next_++;
  listed.bar = bar;
  keepUnder(bar, listed.order, cut);
  appends_.emplace_back(listed.order, cut);
}

void BarCutIndex::remove(AcDbObjectId cut) {
  const auto found = cuts_.find(cut.stub());
  if (found == cuts_.end()) return;
  if (--found->second.listings > 0) return;
  dropFrom(found->second.bar, found->second.order);
  cuts_.erase(found);
}

bool BarCutIndex::lists(AcDbObjectId cut) const { return cuts_.contains(cut.stub()); }

std::vector<AcDbObjectId> BarCutIndex::candidates(AcDbObjectId bar, const AcDbObjectIdArray* barsOwnCuts) const {
  std::vector<std::pair<std::uint64_t, AcDbObjectId>> found;
  for (const AcDbObjectId under : {bar, AcDbObjectId::kNull}) {
    const auto cuts = byBar_.find(under.stub());
    if (cuts == byBar_.end()) continue;
    for (const auto& [order, cut] : cuts->second) found.emplace_back(order, cut);
  }
  for (int i = 0; barsOwnCuts != nullptr && i < barsOwnCuts->length(); ++i) {
    const auto listed = cuts_.find((*barsOwnCuts)[i].stub());
    if (listed == cuts_.end() || listed->second.bar == bar || listed->second.bar.isNull()) continue;
    found.emplace_back(listed->second.order, (*barsOwnCuts)[i]);
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  found.erase(std::unique(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
              found.end());
  std::vector<AcDbObjectId> ids;
  ids.reserve(found.size());
  for (const auto& entry : found) ids.push_back(entry.second);
  return ids;
}

void BarCutIndex::learn(AcDbObjectId cut, AcDbObjectId bar) {
  const auto found = cuts_.find(cut.stub());
  if (found == cuts_.end() || found->second.bar == bar) return;
  dropFrom(found->second.bar, found->second.order);
  found->second.bar = bar;
  keepUnder(bar, found->second.order, cut);
}

std::optional<std::uint64_t> BarCutIndex::placeOf(AcDbObjectId cut) const {
  const auto found = cuts_.find(cut.stub());
  if (found == cuts_.end()) return std::nullopt;
  return found->second.order;
}

void BarCutIndex::markChecked(std::uint64_t erasureSerial) {
  checkedAt_ = erasureSerial;
  checkedFrom_ = next_;
  forgetOldAppends();
}

std::optional<std::vector<AcDbObjectId>> BarCutIndex::uncheckedSince(std::uint64_t erasureSerial) const {
  if (!usable_ || checkedAt_ != erasureSerial) return std::nullopt;
  return appendedSince(checkedFrom_);
}

void BarCutIndex::markWalked() {
  walkedFrom_ = next_;
  forgetOldAppends();
}

std::vector<AcDbObjectId> BarCutIndex::listedSinceWalked() const { return appendedSince(walkedFrom_); }

std::vector<AcDbObjectId> BarCutIndex::appendedSince(std::uint64_t place) const {
  const auto from = std::lower_bound(appends_.begin(), appends_.end(), place,
                                     [](const auto& entry, std::uint64_t p) { return entry.first < p; });
  std::vector<AcDbObjectId> ids;
  ids.reserve(static_cast<std::size_t>(appends_.end() - from));
  for (auto it = from; it != appends_.end(); ++it) ids.push_back(it->second);
  return ids;
}

// Only the appends after the earlier mark are asked for again.
void BarCutIndex::forgetOldAppends() {
  const std::uint64_t keepFrom = std::min(checkedAt_ ? checkedFrom_ : next_, walkedFrom_);
  const auto from = std::lower_bound(appends_.begin(), appends_.end(), keepFrom,
                                     [](const auto& entry, std::uint64_t p) { return entry.first < p; });
  appends_.erase(appends_.begin(), from);
}

void BarCutIndex::keepUnder(AcDbObjectId bar, std::uint64_t order, AcDbObjectId cut) {
  byBar_[bar.stub()].emplace(order, cut);
}

void BarCutIndex::dropFrom(AcDbObjectId bar, std::uint64_t order) {
  const auto cuts = byBar_.find(bar.stub());
  if (cuts == byBar_.end()) return;
  cuts->second.erase(order);
  if (cuts->second.empty()) byBar_.erase(cuts);
}

}  // namespace cut_view
