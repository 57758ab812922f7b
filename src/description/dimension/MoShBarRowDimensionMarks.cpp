// MoShBarRowDimension: its marks and extension lines, drawn in one pass along the dimension
// line (DimensionMarkPass) from copies of what the pass reads; the kinds of the marks.
#include <algorithm>
#include <vector>

#include "description/dimension/DimensionMarkPass.h"
#include "description/dimension/DimensionMarks.h"
#include "description/dimension/ExtensionLines.h"
#include "description/dimension/MoShBarRowDimension.h"

namespace {

using PositionMark = MoShBarRowDimension::PositionMark;

// The list needs only begin and end. Its elements are converted to T on the way, as when the
// Adesk::Int32 kinds become std::int32_t.
template <class T, class List>
std::vector<T> Copy(const List& list) {
  return std::vector<T>(list.begin(), list.end());
}

bool Holds(const AcArray<Adesk::Int32>& list, Adesk::Int32 value) { return list.contains(value); }

}  // namespace

void MoShBarRowDimension::drawMark(AcGiCommonDraw* draw, const AcGePoint3d& point, const AcGeVector3d& direction,
                                   Adesk::Int32 kind, bool second) const {
  DrawDimensionMark(*draw, point, direction, kind, markSize_, lineDescValue3_, second);
}

// Walks along the line from -1, so that n segments give a mark at both ends: three segments make
// four passes of the loop. The kinds are appended to what the caller hands in, so the list has to
// arrive empty.
void MoShBarRowDimension::markKinds(AcArray<Adesk::Int32>& kinds) {
  const int n = segmentVectors_.length();
  if (!everyBar_) {
    for (int j = -1; j <= n - 1; ++j) {
      // The size is cast to int before 2 is taken off, since an empty list would otherwise wrap to
      // a huge unsigned value. With three records and j = 2, 2 > 1 holds, and a mark without a
      // record gets the end kind.
      if (j > static_cast<int>(positionMarks_.size()) - 2) {
        kinds.append(endMarkKind_);
        continue;
      }
      const PositionMark& mark = positionMarks_[static_cast<std::size_t>(j + 1)];
      // An inner mark needs a record that sits at a bar and whose position is not in
      // markedPositions_. The record with index -1 that buildRunSegments puts in front for the
      // start shift therefore gets the end kind.
      const bool inner = mark.atBar && !Holds(markedPositions_, mark.index) && mark.index >= 0;
      kinds.append(inner ? innerMarkKind_ : endMarkKind_);
    }
    return;
  }
  AcArray<Adesk::Int32> plain;
  AcArray<Adesk::Int32> full;
  collectRuns(plain, nullptr, /*addAddedPositions=*/false, /*addShownPositions=*/false);
  collectRuns(full, nullptr, /*addAddedPositions=*/true, /*addShownPositions=*/true);
  // The full list counts only when it is longer than the plain one and skips some position between
  // 0 and its last entry: {0, 2, 5} has 3 entries against 5 + 1 = 6. For {0, 1, 2} the test 3 < 3
  // fails, and i + 1 already is the position.
  const bool useFull = full.length() > plain.length() && !full.isEmpty() && full.length() < full.last() + 1;
  const bool bothFlags = rowDrawFlag1_ && rowDrawFlag2_;
  int position = 0;
  for (int i = -1; i <= n - 1; ++i) {
    if (!useFull) {
      position = i + 1;
    } else if (i < full.length() - 1) {
      position = full[i + 1];
    }
    bool endMark = Holds(markedPositions_, position);
    if (bothFlags && ((i == -1 && showsStartShift()) || (i == n - 2 && showsEndShift()))) {
      kinds.append(endMarkKind_);
      endMark = true;
    }
    kinds.append(endMark ? endMarkKind_ : innerMarkKind_);
  }
}

void MoShBarRowDimension::drawMarksAndExtLines(AcGiCommonDraw* draw, const ExtLineGeometry& geometry) {
  DimensionMarkPass pass;
  pass.segments = Copy<AcGeVector3d>(segmentVectors_);
  for (const Adesk::Boolean shown : geometry.shown) pass.shown.push_back(shown != 0);
  pass.starts = Copy<AcGePoint3d>(geometry.starts);
  pass.toEnds = Copy<AcGeVector3d>(geometry.toEnds);
  pass.toLines = Copy<AcGeVector3d>(geometry.toLines);
  AcArray<Adesk::Int32> kinds;
  markKinds(kinds);
  pass.kinds = Copy<std::int32_t>(kinds);
  pass.arc = geometry.arc;
  pass.endKind = endMarkKind_;
  pass.innerKind = innerMarkKind_;
  pass.markSize = markSize_;
  pass.barAxis = barAxis_;
  pass.textDirection = textDirection();
  pass.isRow = isRow_;
  pass.uniformBars = uniformBars_;
  pass.everyBar = everyBar_;
  pass.rowStyle = rowStyle_;
  pass.rowDrawFlag1 = rowDrawFlag1_;
  pass.rowDrawFlag2 = rowDrawFlag2_;
  pass.showsEndShift = showsEndShift();
  pass.suppressFirstExtLine = suppressFirstExtLine_;
  pass.suppressLastExtLine = suppressLastExtLine_;
  pass.firstIndex = firstIndex_;
  pass.lastIndex = lastIndex_;
  pass.addedPositions = Copy<std::int32_t>(addedPositions_);
  // Entry p of the shown flags belongs to position p; a position beyond them counts as shown.
  const auto shownAt = [&](int position) {
    return position < 0 || position >= positionFlags_.length() || positionFlags_[position] == 1;
  };
  pass.hasPositionFlags = !positionFlags_.isEmpty();
  pass.firstPositionShown = shownAt(firstIndex_);
  pass.lastPositionShown = shownAt(lastIndex_);
  pass.somePositionShown = false;
  // Stops at the first shown position. A range whose first index lies above its last leaves the
  // flag false.
  for (int position = firstIndex_; position <= lastIndex_ && !pass.somePositionShown; ++position) {
    pass.somePositionShown = shownAt(position);
  }
  pass.startShift = startShift_;
  pass.endShift = endShift_;
  pass.markColour = lineDescValue3_;
  pass.lineColour = lineDescValue2_;
  pass.extLineColour = lineDescValue4_;
  if (isArcLayout()) {
    DrawArcMarksAndExtLines(*draw, pass);
  } else {
    DrawStraightMarksAndExtLines(*draw, pass);
  }
}
