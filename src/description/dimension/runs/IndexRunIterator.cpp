// IndexRunIterator: walking the runs of a run index list and claiming them one at a time.
#include "description/dimension/runs/IndexRunIterator.h"

// Walks the intervals between neighbouring entries of an ascending index list, stepping over those
// one position long, and separately marks intervals as claimed. The walk keeps an interval and a
// run number that move together, while claiming works on its own flags and leaves the walk where
// it is. With entries 0, 5, 6, 7, 12 the walk visits 0 to 5 as run 0, then 7 to 12 as run 1.
IndexRunIterator::IndexRunIterator(const AcArray<Adesk::Int32>& runIndexList,
                                   const AcArray<Adesk::Int32>& endAdjustments)
    : list_(runIndexList), adjustments_(endAdjustments) {
  first();
}

Adesk::Int32 IndexRunIterator::adjustmentAt(int entry) const {
  return entry >= 0 && entry < adjustments_.length() ? adjustments_[entry] : 0;
}

void IndexRunIterator::first() {
  interval_ = 0;
  runNumber_ = 0;
  if (list_.length() < 2) return;
  while (step(interval_) == 1 && interval_ != lastInterval()) ++interval_;
}

bool IndexRunIterator::next() {
  if (interval_ >= lastInterval()) return false;
  const Adesk::Int32 remembered = interval_;
  ++interval_;
  while (step(interval_) == 1 && interval_ < lastInterval()) ++interval_;
  // The loop stops at the last interval without testing it, so a trailing single spacing shows up
  // only here and the old place is restored.
  if (step(interval_) == 1) {  // only single spacings follow the current run
    interval_ = remembered;
    return false;
  }
  ++runNumber_;
  return true;
}

bool IndexRunIterator::previous() {
  if (interval_ <= 0 || list_.length() < 2) return false;
  const Adesk::Int32 remembered = interval_;
  --interval_;
  while (step(interval_) == 1 && interval_ > 0) --interval_;
  if (step(interval_) == 1) {  // only single spacings lie before the current run
    interval_ = remembered;
    return false;
  }
  --runNumber_;
  return true;
}

bool IndexRunIterator::isFirst() {
  const Adesk::Int32 interval = interval_;
  const Adesk::Int32 runNumber = runNumber_;
  if (!previous()) return true;
  // previous() really moved, so both the interval and its run number must be put back together.
  interval_ = interval;
  runNumber_ = runNumber;
  return false;
}

bool IndexRunIterator::isLast() {
  const Adesk::Int32 interval = interval_;
  const Adesk::Int32 runNumber = runNumber_;
  if (!next()) return true;
  interval_ = interval;
  runNumber_ = runNumber;
  return false;
}

bool IndexRunIterator::gotoRun(Adesk::Int32 n) {
  first();
  while (runNumber_ != n) {
    if (!next()) return false;
  }
  return true;
}

void IndexRunIterator::runBounds(Adesk::Int32& start, Adesk::Int32& end, bool adjust) const {
  if (list_.length() < 2) {
    start = -1;
    end = -1;
    return;
  }
  start = list_[interval_];
  end = list_[interval_ + 1];
  if (!adjust) return;
  // Adjustments belong to entries, not runs: with entries 0, 5, 12 and +1 on the 5, the second run
  // starts at 6 while the first still ends at 5.
  if (adjustmentAt(interval_) == 1) ++start;
  if (adjustmentAt(interval_ + 1) == -1) --end;
}

void IndexRunIterator::computeGapFlags() {
  claimed_.removeAll();
  for (int k = 0; k + 1 < list_.length(); ++k) claimed_.append(step(k) <= 1 ? 1 : 0);
}

bool IndexRunIterator::claimRunContaining(Adesk::Int32 position, Adesk::Int32* start, Adesk::Int32* end,
                                          bool* runBefore, bool* runAfter) {
  const int intervals = list_.length() - 1;
  if (intervals < 1) return false;
  // A claim before the flags were built sees them as computeGapFlags would make them.
  if (claimed_.length() != intervals) computeGapFlags();
  const bool oneRun = list_.length() == 2;
  int k = 0;
  if (!oneRun) {
    while (k < intervals && !(list_[k] < position && position < list_[k + 1])) ++k;
    // A position on a boundary lies in no interval: with 0, 5, 12, position 5 fails and 7 claims 5
    // to 12. The outputs stay untouched on failure.
    if (k == intervals) return false;
    if (claimed_[k] == 1) return false;
  }
  claimed_[k] = 1;
  if (start != nullptr) *start = list_[k];
  if (end != nullptr) *end = list_[k + 1];
  if (runBefore != nullptr) *runBefore = k >= 1 && step(k - 1) != 1;
  if (runAfter != nullptr) *runAfter = k + 1 < intervals && step(k + 1) != 1;
  return true;
}

// Without flags the loop finds nothing unclaimed, so a caller looping on this must build them
// first.
bool IndexRunIterator::allRunsClaimed() const {
  for (const Adesk::Int32 flag : claimed_) {
    if (flag == 0) return false;
  }
  return true;
}
