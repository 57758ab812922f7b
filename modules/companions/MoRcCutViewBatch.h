// The change batches of MoRcCutView.arx (MoRcCutViewBatch.cpp): kept from the application's
// load, when its reactors are added, to its unload, when they are removed and the batches go.
#pragma once

void StartCutViewBatches();
void StopCutViewBatches();
