// The limit on the intervals a bar row's sub-rows expand to (the 16-bit bar index): every walk
// over the intervals stops after MoRcBarRowReference::kMaxIntervals, so a damaged count cannot
// make it run for ever. When the limit cuts a row's intervals the user is told on the command
// line, once for each row and count of intervals (not again at each redraw); the rows told are
// forgotten at the process-state reset ("RowIntervalLimitNotes").
#pragma once

class MoRcBarRowReference;

namespace row_intervals {

// Tells that the row's intervals are cut at the limit (once per row and count of intervals).
void TellIntervalsCut(const MoRcBarRowReference& row);

}  // namespace row_intervals
