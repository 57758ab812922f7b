// Whether the bar definition met by the last cut recompute (or cut explode) was a spatial bar.
// The recompute sets it; the finish step and the drawing that follow it read it. It is
// process-wide and assumes the host's single main thread: nothing may recompute another cut
// between a recompute and the finish step or drawing that reads it. False at load and after
// ResetProcessState().
#pragma once

bool LastRecomputeSpatial();
void SetLastRecomputeSpatial(bool spatial);
