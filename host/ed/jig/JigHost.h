// Host-side record of jig drags for tests and scripts: how many drags ran, how each ended,
// how many frames were drawn and what the last frame drew.
#pragma once
#include <vector>

#include "display/RecordingDraw.h"

namespace cadhost::ed::jig {

struct DragRecord {
  int samples = 0;    // items the sampler took
  int frames = 0;     // times the entity was drawn while dragging
  int status = 0;     // what drag() answered
  int cursorType = 0;
  int userInputControls = 0;
  std::vector<cadhost::gi::RecordedPrimitive> lastFrame;  // drawn with isDragging() true
};

// Every drag since the last reset, in order.
const std::vector<DragRecord>& dragRecords();
void clearDragRecords();

}  // namespace cadhost::ed::jig
