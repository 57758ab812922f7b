// The links of copied bar cuts, completed by MoRcCutView.arx (MoRcCutViewCutCopies.cpp) from
// the application's load to its unload.
#pragma once

void StartLinkingCopiedCuts();
void StopLinkingCopiedCuts();
