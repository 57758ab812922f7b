// The note that the interval limit cuts a bar row's sub-rows.
#include "concrete/bar/row/subrows/RowIntervalLimit.h"

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "common/state/ProcessState.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "ed/AcEdOutput.h"

namespace {

// The rows told, each with the count of intervals its sub-rows held then.
std::set<std::pair<const MoRcBarRowReference*, double>>& RowsTold() {
  static std::set<std::pair<const MoRcBarRowReference*, double>> told;
  return told;
}

void ForgetRowsTold() { RowsTold().clear(); }

const ProcessStateRegistration kRowsToldReset("RowIntervalLimitNotes", &ForgetRowsTold);

// The intervals the sub-rows hold: a fraction of a count makes a whole interval.
double IntervalsHeld(const MoRcBarRowReference& row) {
  double held = 0.0;
  const AcGeDoubleArray* subRows = row.subRows();
  for (int i = 0; subRows != nullptr && i + 1 < subRows->length(); i += 2) held += std::ceil(subRows->at(i));
  return held;
}

}  // namespace

namespace row_intervals {

void TellIntervalsCut(const MoRcBarRowReference& row) {
  const double held = IntervalsHeld(row);
  if (!RowsTold().insert({&row, held}).second) return;
  const std::wstring handle = row.objectId().isNull() ? std::wstring(L"-") : row.objectId().handle().text();
  acutPrintf(L"\nBar row %s: its sub-rows hold %.0f intervals; only the first %d are placed.\n", handle.c_str(), held,
             MoRcBarRowReference::kMaxIntervals);
}

}  // namespace row_intervals
