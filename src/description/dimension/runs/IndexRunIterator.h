// IndexRunIterator: walks the runs of a bar-row dimension's run index list (the ascending
// positions where the spacing changes, with the first and last position) and lets a caller
// claim them one at a time. An interval of more than one position is a run, numbered from 0;
// intervals of one position (single spacings) are stepped over. The iterator is a plain value
// holding its own copies of the lists, so it may outlive the open dimension it was built from.
#pragma once
#include "base/AcArray.h"
#include "base/AdeskTypes.h"

class MoShBarRowDimension;

class IndexRunIterator {
 public:
  // The dimension's run index list (its positionIndices with singleRun) and the end adjustments
  // of that list; then first(). The dimension must be open for read.
  IndexRunIterator(MoShBarRowDimension& dimension, bool singleRun);
  // The given run index list and its end adjustments (one per entry; missing entries count 0);
  // then first().
  IndexRunIterator(const AcArray<Adesk::Int32>& runIndexList, const AcArray<Adesk::Int32>& endAdjustments);

  // To the first run (run number 0): the first interval that is not a single spacing, else the
  // last interval.
  void first();
  // To the next or previous run; false, with nothing changed, when there is none.
  bool next();
  bool previous();
  // Whether previous() resp. next() would fail; the position is left as it is.
  bool isFirst();
  bool isLast();
  // first(), then next() until the run number is n; false when there are fewer runs (the
  // position is then on the last run).
  bool gotoRun(Adesk::Int32 n);
  Adesk::Int32 runNumber() const { return runNumber_; }
  // The two boundaries of the current interval; with adjust a start marked +1 moves one
  // position on and an end marked -1 one position back. Both -1 without an interval.
  void runBounds(Adesk::Int32& start, Adesk::Int32& end, bool adjust) const;

  // (Re)builds the claim flags: an interval of at most one step counts as claimed already.
  void computeGapFlags();
  // Claims the run whose boundaries enclose the position strictly (the one run of a two-entry
  // list whatever the position, and again and again). False when no interval encloses it or
  // its run is claimed already. The outputs given receive the run's boundaries (no
  // adjustments) and whether a run (an interval of more than one step) lies right before and
  // right after it.
  bool claimRunContaining(Adesk::Int32 position, Adesk::Int32* start, Adesk::Int32* end, bool* runBefore,
                          bool* runAfter);
  // No run is left to claim (also before computeGapFlags).
  bool allRunsClaimed() const;

  const AcArray<Adesk::Int32>& runIndexList() const { return list_; }

 private:
  // Step of interval k (entry k + 1 minus entry k); callers keep k inside the list.
  Adesk::Int32 step(int k) const { return list_[k + 1] - list_[k]; }
  int lastInterval() const { return list_.length() - 2; }
  Adesk::Int32 adjustmentAt(int entry) const;

  AcArray<Adesk::Int32> list_;
  AcArray<Adesk::Int32> claimed_;
  AcArray<Adesk::Int32> adjustments_;
  Adesk::Int32 interval_ = 0;
  Adesk::Int32 runNumber_ = 0;
};
