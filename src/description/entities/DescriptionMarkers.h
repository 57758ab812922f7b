// DescriptionMarkers: the selection markers a bar description's drawing gives its primitives,
// one counter per draw: the bubble 1, laid-out row i (mask rows first, counted from 0) i + 2,
// then per leader node (entries 0 and 1, absent entries passed over) its base segment when
// base lines are shown, followed by one marker per leader that has points. A bubble-only
// description draws no leaders and gives them no markers. A pick's marker is read back here
// against the description's last layout, so the queries on picks and the drawing agree.
#pragma once
#include "base/AdeskTypes.h"

class MoShBarDescription;

// What one selection marker of a bar description stands for.
struct DescriptionMarker {
  enum class Kind { kNone, kBubble, kMaskRow, kLabelRow, kBaseSegment, kLeader };
  Kind kind = Kind::kNone;
  // The row's store index, the node of a base segment, or the leader's running index over
  // node 0 and then node 1 (leaders without points counted, though they take no marker).
  int index = -1;
};

// The bubble's marker and that of laid-out row i.
inline constexpr Adesk::Int32 kBubbleMarker = 1;
constexpr Adesk::Int32 RowMarker(int row) { return row + 2; }

// What `marker` stands for in the description's drawing; kNone for 0, negative markers and
// markers past the last primitive.
DescriptionMarker MarkerMeaning(const MoShBarDescription& description, Adesk::Int32 marker);
