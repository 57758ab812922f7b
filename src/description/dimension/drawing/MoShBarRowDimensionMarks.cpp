// MoShBarRowDimension: its marks and extension lines, drawn in one pass along the dimension
// line (DimensionMarkPass) from copies of what the pass reads; the kinds of the marks.
#include <algorithm>
#include <vector>

#include "description/dimension/drawing/DimensionMarkPass.h"
#include "description/dimension/drawing/DimensionMarks.h"
#include "description/dimension/drawing/ExtensionLines.h"
#include "description/dimension/MoShBarRowDimension.h"

namespace {

using PositionMark = MoShBarRowDimension::PositionMark;

// Converts element by element, so the pass holds its own lists in its own element types.
template <class T, class List>
std::vector<T> Copy(const List& list) {
  return std::vector<T>(list.begin(), list.end());
}

bool Holds(const AcArray<Adesk::Int32>& list, Adesk::Int32 value) { return list.contains(value); }

}  // namespace

void MoShBarRowDimension::drawMark(AcGiCommonDraw* draw, const AcGePoint3d& point, const AcGeVector3d& direction,
                                   Adesk::Int32 kind, bool second) const {
  DrawDimensionMark(*draw, point, direction, kind, style_.markSize, style_.colours.marks, second);
}

// Appends the kinds in order along the line, starting with the mark before the first segment,
// hence the counters that begin at -1. The list is not cleared first.
void MoShBarRowDimension::markKinds(AcArray<Adesk::Int32>& kinds) {
  const int n = lineGeometry_.segmentVectors.length();
  if (!style_.everyBar) {
    for (int j = -1; j <= n - 1; ++j) {
      // Marks without a position record get the end kind. The cast keeps the subtraction signed:
      // for an empty list it gives -2, where an unsigned size would wrap to a huge value.
      if (j > static_cast<int>(lineGeometry_.positionMarks.size()) - 2) {
        kinds.append(style_.endMarkKind);
        continue;
      }
      const PositionMark& mark = lineGeometry_.positionMarks[static_cast<std::size_t>(j + 1)];
      // The inner kind needs all three: a mark at a bar, an index of zero or more, and a position
      // not among the marked ones.
      const bool inner = mark.atBar && !Holds(runs_.markedPositions, mark.index) && mark.index >= 0;
      kinds.append(inner ? style_.innerMarkKind : style_.endMarkKind);
    }
    return;
  }
  AcArray<Adesk::Int32> plain;
  AcArray<Adesk::Int32> full;
  collectRuns(plain, nullptr, /*addAddedPositions=*/false, /*addShownPositions=*/false);
  collectRuns(full, nullptr, /*addAddedPositions=*/true, /*addShownPositions=*/true);
  // The full list is needed only when it has more entries than the plain one and skips numbers:
  // {0,1,5} has 3 entries, fewer than 5 + 1, while {0,1,2} is matched by plain counting.
  const bool useFull = full.length() > plain.length() && !full.isEmpty() && full.length() < full.last() + 1;
  const bool bothFlags = style_.rowOptionA && style_.rowOptionB;
  int position = 0;
  for (int i = -1; i <= n - 1; ++i) {
    if (!useFull) {
      position = i + 1;
    } else if (i < full.length() - 1) {
      // Past the end of the list the position keeps its last value: with {0,1,5} the steps give 0,
      // 1, 5 and then 5 again.
      position = full[i + 1];
    }
    bool endMark = Holds(runs_.markedPositions, position);
    if (bothFlags && ((i == -1 && showsStartShift()) || (i == n - 2 && showsEndShift()))) {
      // A shown shift gets an end mark of its own ahead of this step's entry, so the list can grow
      // longer than n + 1.
      kinds.append(style_.endMarkKind);
      endMark = true;
    }
    kinds.append(endMark ? style_.endMarkKind : style_.innerMarkKind);
  }
}

// The segments and mark kinds come from the members, not from the geometry passed in, so that
// geometry must have been computed from the same state or the lists will not match.
void MoShBarRowDimension::drawMarksAndExtLines(AcGiCommonDraw* draw, const ExtLineGeometry& geometry) {
  DimensionMarkPass pass;
  pass.segments = Copy<AcGeVector3d>(lineGeometry_.segmentVectors);
  for (const Adesk::Boolean shown : geometry.shown) pass.shown.push_back(shown != 0);
  pass.starts = Copy<AcGePoint3d>(geometry.starts);
  pass.toEnds = Copy<AcGeVector3d>(geometry.toEnds);
  pass.toLines = Copy<AcGeVector3d>(geometry.toLines);
  AcArray<Adesk::Int32> kinds;
  markKinds(kinds);
  pass.kinds = Copy<std::int32_t>(kinds);
  pass.arc = geometry.arc;
  pass.endKind = style_.endMarkKind;
  pass.innerKind = style_.innerMarkKind;
  pass.markSize = style_.markSize;
  pass.barAxis = lineGeometry_.barAxis;
  pass.textDirection = textDirection();
  pass.isRow = runs_.isRow;
  pass.uniformBars = runs_.uniformBars;
  pass.everyBar = style_.everyBar;
  pass.rowStyle = style_.rowStyle;
  pass.rowDrawFlag1 = style_.rowOptionA;
  pass.rowDrawFlag2 = style_.rowOptionB;
  pass.showsEndShift = showsEndShift();
  pass.suppressFirstExtLine = style_.suppressFirstExtLine;
  pass.suppressLastExtLine = style_.suppressLastExtLine;
  pass.firstIndex = runs_.firstIndex;
  pass.lastIndex = runs_.lastIndex;
  pass.addedPositions = Copy<std::int32_t>(runs_.addedPositions);
  // Entry p of the shown flags belongs to position p; a position beyond them counts as shown.
  const auto shownAt = [&](int position) {
    // Only the value 1 counts as shown. With flags {1,0} and a run from 0 to 3, position 1 is
    // hidden while 2 and 3 are shown.
    return position < 0 || position >= runs_.positionFlags.length() || runs_.positionFlags[position] == 1;
  };
  // Passed separately because an empty list makes every position count as shown, which the three
  // results below cannot tell from real flags.
  pass.hasPositionFlags = !runs_.positionFlags.isEmpty();
  pass.firstPositionShown = shownAt(runs_.firstIndex);
  pass.lastPositionShown = shownAt(runs_.lastIndex);
  pass.somePositionShown = false;
  // Stops at the first shown position; a run whose first index exceeds its last leaves the result
  // false.
  for (int position = runs_.firstIndex; position <= runs_.lastIndex && !pass.somePositionShown; ++position) {
    pass.somePositionShown = shownAt(position);
  }
  pass.startShift = lineGeometry_.startShift;
  pass.endShift = lineGeometry_.endShift;
  pass.markColour = style_.colours.marks;
  pass.lineColour = style_.colours.line;
  pass.extLineColour = style_.colours.extLines;
  if (isArcLayout()) {
    DrawArcMarksAndExtLines(*draw, pass);
  } else {
    DrawStraightMarksAndExtLines(*draw, pass);
  }
}
