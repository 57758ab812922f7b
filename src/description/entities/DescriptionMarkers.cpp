// The selection markers of a bar description's drawing read back (DescriptionMarkers.h).
#include "description/entities/DescriptionMarkers.h"

#include "description/entities/MoShBarDescription.h"

namespace {
// The drawing draws the leaders of the first two node entries only.
constexpr int kDrawnNodes = 2;
}  // namespace

// Replays the draw's counter up to the wanted marker, so a change to what the drawing numbers, or
// in which order, must be made here too.
DescriptionMarker MarkerMeaning(const MoShBarDescription& description, Adesk::Int32 marker) {
  using Kind = DescriptionMarker::Kind;
  if (marker == kBubbleMarker) return {Kind::kBubble, 0};
  const int rows = description.layout().stringCount();
  if (marker >= RowMarker(0) && marker < RowMarker(rows)) {
    const int row = marker - RowMarker(0);
    return {row < description.maskRowCount() ? Kind::kMaskRow : Kind::kLabelRow, row};
  }
  // Tested only after the bubble and the rows, which a bubble-only description still answers for.
  if (marker < kBubbleMarker || description.isBubbleOnly()) return {};
  Adesk::Int32 next = RowMarker(rows);
  int leader = 0;
  for (int node = 0; node < kDrawnNodes && node < description.nodeCount(); ++node) {
    const MoShRefLineNode* entry = description.nodeAt(node);
    if (entry == nullptr) continue;
    if (description.baseLines()) {
      if (marker == next) return {Kind::kBaseSegment, node};
      ++next;
    }
    // `leader` runs on across nodes and past leaders without points, while `next` skips those:
    // with two rows, base lines on and first-node leaders of 3, 0 and 2 points, marker 4 is the
    // base segment, 5 leader 0 and 6 leader 2.
    for (int j = 0; j < entry->leaderCount(); ++j, ++leader) {
      if (entry->leaderAt(j).pointCount() == 0) continue;
      if (marker == next) return {Kind::kLeader, leader};
      ++next;
    }
  }
  return {};
}
