// One pass over a bar-row dimension line that draws its marks and extension lines: the
// straight line and the dimension arc. The dimension hands over copies of what the pass reads
// (its segment vectors, the extension-line geometry, the mark kinds and the settings that
// shape them), so the pass itself keeps no state and opens nothing.
#pragma once
#include <cstdint>
#include <vector>

#include "ge/AcGeCircArc3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcGiCommonDraw;

struct DimensionMarkPass {
  // The dimension line: its segment vectors, and per extension-line position whether its line
  // is drawn, where it starts, the vector to its far end and the vector to the dimension line.
  std::vector<AcGeVector3d> segments;
  std::vector<bool> shown;
  std::vector<AcGePoint3d> starts;
  std::vector<AcGeVector3d> toEnds;
  std::vector<AcGeVector3d> toLines;
  // One kind per mark, from the first mark to the last.
  std::vector<std::int32_t> kinds;
  // The arc of a dimension drawn as an arc (its tangents turn the marks).
  AcGeCircArc3d arc;

  std::int32_t endKind = 0;
  std::int32_t innerKind = 0;
  double markSize = 0.0;
  AcGeVector3d barAxis;
  // The direction of the texts along the line; the leader of a mark turned out of its
  // interval runs along it (backwards at the first mark).
  AcGeVector3d textDirection;

  bool isRow = false;
  bool uniformBars = false;
  bool everyBar = false;
  std::int32_t rowStyle = 0;
  bool rowDrawFlag1 = false;
  bool rowDrawFlag2 = false;
  bool showsEndShift = false;
  bool suppressFirstExtLine = false;
  bool suppressLastExtLine = false;

  // What the straight line reads to give a single interval its row-end shift: the range, the
  // added positions, and the shown flags of the dimensioned positions (whether the dimension
  // keeps any, whether the first and the last position are shown, whether any position of the
  // range is).
  std::int32_t firstIndex = 0;
  std::int32_t lastIndex = 0;
  std::vector<std::int32_t> addedPositions;
  bool hasPositionFlags = false;
  bool firstPositionShown = true;
  bool lastPositionShown = true;
  bool somePositionShown = true;
  AcGeVector3d startShift;
  AcGeVector3d endShift;

  std::int32_t markColour = 7;
  std::int32_t lineColour = 7;
  std::int32_t extLineColour = 7;
};

// The straight dimension line: marks (an arrow turned out of an interval that is too short
// for it, with a leader beside the first), then the extension line of each mark.
void DrawStraightMarksAndExtLines(AcGiCommonDraw& draw, const DimensionMarkPass& pass);

// The dimension arc: the same marks turned onto the arc's tangent, with the turning state
// carried from one mark to the next.
void DrawArcMarksAndExtLines(AcGiCommonDraw& draw, const DimensionMarkPass& pass);
