// MoRcBarRowReference: the length changes at the row ends that the grips make (whole intervals
// added or taken at one end, the rest taken up by the offsets or left as a partial interval),
// fitting the sub-rows to a new path length by the shares the grips recorded, and sub-rows
// built from counts.
//
// The length changes (MoRcBarRowReferenceLengthChanges.cpp): adjustStartLength and adjustEndLength add or remove
// whole intervals of the end interval's length and let the offsets take up the rest by their share of the slack
// (halves without slack); adjustLengthAtVertex changes the end sub-row by whole intervals and leaves the partial
// interval as its own sub-row (1, remainder), taken back by the next call; 3 (sub-rows restored) when none would be
// left. fitSubRowsForward and fitSubRowsBackward rebuild the sub-rows for a new length from the sub-row shares the
// grips record (setSubRowShares: one process-wide list, emptied by the process-state reset, "RowSubRowShares");
// setSubRowsFromCounts builds them from counts and spacings, counted from the end when b < a.
#include <cmath>

#include "common/state/ProcessState.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/row/subrows/RowIntervalLimit.h"
#include "ge/AcGeTol.h"

namespace {

// The share of the path length of each sub-row, recorded by the grips when a drag starts; one
// list for every row of the process, emptied by the process-state reset.
AcGeDoubleArray& SubRowShares() {
  static AcGeDoubleArray shares;
  return shares;
}

void ResetSubRowShares() { SubRowShares().setLogicalLength(0); }

const ProcessStateRegistration kSubRowSharesReset("RowSubRowShares", &ResetSubRowShares);

// The offsets of a row and what the row asked for: the slack is the length the offsets take
// up beyond the nominal ones.
struct Offsets {
  double start;
  double end;
  double nominalStart;
  double nominalEnd;

  double slack() const { return (start + end) - (nominalStart + nominalEnd); }
  // Moves `r` into the offsets by their part of the slack (halves when there is none).
  void takeUp(double r, double tolerance) {
    double startShare = 0.5;
    double endShare = 0.5;
    if (const double s = slack(); std::fabs(s) > tolerance) {
      startShare = (start - nominalStart) / s;
      endShare = (end - nominalEnd) / s;
    }
    start += startShare * r;
    end += endShare * r;
  }
};

// The interval at the changing end of the list, its removal and a run of copies added there.
double EndInterval(const AcGeDoubleArray& intervals, bool atStart) {
  if (intervals.isEmpty()) return 0.0;
  return atStart ? intervals.first() : intervals.last();
}

void RemoveEndInterval(AcGeDoubleArray& intervals, bool atStart) {
  if (atStart) {
    intervals.removeFirst();
  } else {
    intervals.removeLast();
  }
}

// True when the interval limit left some of them out.
bool AddEndIntervals(AcGeDoubleArray& intervals, bool atStart, double interval, double count) {
  for (double k = 0.0; k < count; k += 1.0) {
    if (intervals.length() >= MoRcBarRowReference::kMaxIntervals) return true;
    if (atStart) {
      intervals.insertAt(0, interval);
    } else {
      intervals.append(interval);
    }
  }
  return false;
}

// Lengthens (d > 0) or shortens the interval list at one end by `d`: whole intervals of the
// end's length are added or removed, what is left goes into the offsets. The applied distance;
// `cut` tells whether the interval limit left out intervals that were to be added.
double ChangeLengthAtEnd(AcGeDoubleArray& intervals, bool atStart, double d, Offsets& offsets, double tolerance,
                         bool& cut) {
  const double slack = offsets.slack();
  if (d > 0.0) {
    double r = d;
    if (d + slack >= 0.0) {
      const double total = d + slack;
      const double s0 = EndInterval(intervals, atStart);
      const double k = s0 > tolerance ? std::floor(total / s0) : 0.0;
      cut = AddEndIntervals(intervals, atStart, s0, k);
      r = total - k * s0 - slack;
    }
    offsets.takeUp(r, tolerance);
    return d;
  }
  double r = slack > 0.0 ? std::fabs(d) - slack : std::fabs(d);
  while (intervals.length() > 1 && r > 0.0) {
    r -= EndInterval(intervals, atStart);
    RemoveEndInterval(intervals, atStart);
  }
  if (slack > 0.0) r += slack;
  const double both = offsets.start + offsets.end;
  if (intervals.length() < 2) {
    if (r > both) {
      offsets.start = 0.0;
      offsets.end = 0.0;
      r -= both;
    } else {
      const double startShare = both > tolerance ? offsets.start / both : 0.5;
      const double endShare = both > tolerance ? offsets.end / both : 0.5;
      offsets.start -= startShare * r;
      offsets.end -= endShare * r;
      r = 0.0;
    }
  } else if (r > slack) {
    offsets.start = offsets.nominalStart;
    offsets.end = offsets.nominalEnd;
    r -= slack;
  } else {
    offsets.takeUp(-r, tolerance);
    r = 0.0;
  }
  return d + r + tolerance;
}

// Rounds the target length of a sub-row to whole intervals: `roundUp` or down. The remainder
// is carried on; a carry of one interval or more (or minus one or less) becomes whole
// intervals of this sub-row.
double RoundToIntervals(double target, double interval, bool roundUp, double& carry) {
  double length = (roundUp ? std::ceil(target / interval) : std::floor(target / interval)) * interval;
  carry = target - length;
  const double tolerance = AcGeContext::gTol.equalPoint();
  while (carry > interval || std::fabs(carry - interval) <= tolerance) {
    length += interval;
    carry -= interval;
  }
  while (carry <= -interval) {
    length -= interval;
    carry += interval;
  }
  return length;
}

}  // namespace

void MoRcBarRowReference::setSubRowShares(const AcGeDoubleArray& shares) { SubRowShares() = shares; }

const AcGeDoubleArray& MoRcBarRowReference::subRowShares() { return SubRowShares(); }

Acad::ErrorStatus MoRcBarRowReference::adjustStartLength(double distance, double& applied) {
  return adjustLengthAtEnd(true, distance, applied);
}

Acad::ErrorStatus MoRcBarRowReference::adjustEndLength(double distance, double& applied) {
  return adjustLengthAtEnd(false, distance, applied);
}

Acad::ErrorStatus MoRcBarRowReference::adjustLengthAtEnd(bool atStart, double distance, double& applied) {
  assertWriteEnabled();
  UnitsAndInputs units;
  const double tolerance = 1e-6 * units.unitFactor();
  AcGeDoubleArray intervals;
  intervalList(intervals, false);
  Offsets offsets{startOffset_, endOffset_, nominalStartOffset_, nominalEndOffset_};
  bool cut = false;
  applied = ChangeLengthAtEnd(intervals, atStart, distance, offsets, tolerance, cut);
  startOffset_ = offsets.start;
  endOffset_ = offsets.end;
  if (subRows_ == nullptr) subRows_ = std::make_unique<AcGeDoubleArray>();
  subRows_->setLogicalLength(0);
  for (int i = 0; i < intervals.length(); ++i) addSubRow(1.0, intervals[i]);
  if (cut) row_intervals::TellIntervalsCut(*this);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::adjustLengthAtVertex(bool atEnd, double distance) {
  assertWriteEnabled();
  if (subRowCount() == 0) return Acad::eInvalidInput;
  const double tolerance = AcGeContext::gTol.equalPoint();
  const AcGeDoubleArray kept = *subRows_;
  // The sub-row at the changing end: (n, s) at value index `at` (the last pair at the end).
  auto endPair = [&]() { return atEnd ? subRows_->length() - 2 : 0; };
  auto removeEnd = [&]() { atEnd ? removeLastSubRow() : removeFirstSubRow(); };
  auto restore = [&]() {
    *subRows_ = kept;
    return Acad::eInvalidInput;
  };
  double& remainder = atEnd ? endRemainder_ : startRemainder_;

  // A partial interval left by the last change is taken back first.
  if (remainder != 0.0 && std::fabs(subRows_->at(endPair() + 1) - remainder) < tolerance) {
    distance += subRows_->at(endPair() + 1);
    removeEnd();
    if (subRowCount() == 0) return restore();
  }
  double s = subRows_->at(endPair() + 1);
  if (!(s > 0.0)) return restore();
  double k = std::floor(distance / s);
  if (k < 0.0) {
    while (std::fabs(k) >= subRows_->at(endPair())) {
      distance += subRows_->at(endPair()) * s;
      removeEnd();
      if (subRowCount() == 0) return restore();
      s = subRows_->at(endPair() + 1);
      if (!(s > 0.0)) return restore();
      k = std::floor(distance / s);
    }
    (*subRows_)[endPair()] -= std::fabs(k);
  } else if (k > 0.0 && std::fabs(subRows_->at(endPair() + 1) - s) < tolerance) {
    (*subRows_)[endPair()] += k;
  }
  const double r = std::fabs(distance - k * s);
  remainder = r;
  if (r != 0.0) {
    if (atEnd) {
      addSubRow(1.0, r);
    } else {
      insertSubRow(0, 1.0, r);
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::fitSubRows(double newLength, bool forward) {
  assertWriteEnabled();
  const int count = subRowCount();
  const AcGeDoubleArray& shares = SubRowShares();
  if (count == 0 || shares.length() < count) return Acad::eInvalidInput;
  AcGeDoubleArray lengths;
  lengths.setLogicalLength(count);
  double carry = 0.0;
  for (int step = 0; step < count; ++step) {
    const int k = forward ? step : count - 1 - step;
    const int next = forward ? k + 1 : k - 1;
    const double s = subRows_->at(2 * k + 1);
    // A spacing that is no length cannot be rounded to (a damaged list).
    if (!(s > 0.0)) return Acad::eInvalidInput;
    double target = shares[k] * newLength + carry;
    // The offsets stand outside the rounding.
    if (k == 0) target -= nominalStartOffset_;
    if (k == count - 1) target -= nominalEndOffset_;
    const bool last = step == count - 1;
    const bool roundUp = !last && !(s > subRows_->at(2 * next + 1));
    lengths[k] = RoundToIntervals(target, s, roundUp, carry);
    if (lengths[k] < 0.0) return Acad::eInvalidInput;
  }
  AcGeDoubleArray rebuilt;
  for (int k = 0; k < count; ++k) {
    const double s = subRows_->at(2 * k + 1);
    rebuilt.append(lengths[k] / s);
    rebuilt.append(s);
  }
  *subRows_ = rebuilt;
  startOffset_ = std::fabs(nominalStartOffset_ + carry / 2.0);
  endOffset_ = std::fabs(nominalEndOffset_ + carry / 2.0);
  updateRowLength();
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::fitSubRowsForward(double newLength) { return fitSubRows(newLength, true); }

Acad::ErrorStatus MoRcBarRowReference::fitSubRowsBackward(double newLength) { return fitSubRows(newLength, false); }

Acad::ErrorStatus MoRcBarRowReference::setSubRowsFromCounts(double start, const AcArray<Adesk::Int32>& counts,
                                                            const AcGeDoubleArray& lengths, double end, double a,
                                                            double b) {
  assertWriteEnabled();
  if (subRows_ == nullptr) subRows_ = std::make_unique<AcGeDoubleArray>();
  subRows_->setLogicalLength(0);
  // Counted from the far end: the offsets swap and each pair goes in front of the ones before.
  const bool reversed = b < a;
  nominalStartOffset_ = startOffset_ = reversed ? end : start;
  nominalEndOffset_ = endOffset_ = reversed ? start : end;
  for (int i = 0; i < counts.length() && i < lengths.length(); ++i) {
    if (reversed) {
      subRows_->insertAt(0, lengths[i]);
      subRows_->insertAt(0, static_cast<double>(counts[i]));
    } else {
      subRows_->append(static_cast<double>(counts[i]));
      subRows_->append(lengths[i]);
    }
  }
  return Acad::eOk;
}
