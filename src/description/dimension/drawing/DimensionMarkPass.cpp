// The marks and extension lines of a bar-row dimension, drawn in one pass along its line.
#include "description/dimension/drawing/DimensionMarkPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "common/geometry/VectorHelpers.h"
#include "description/dimension/drawing/DimensionMarks.h"
#include "ge/AcGeLine3d.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"

namespace {

// How near a segment's length must come to a mark's threshold to count as that long.
constexpr double kShortTolerance = 1e-6;
// The leader beside a mark turned out of its interval, in mark sizes.
constexpr double kLeaderLength = 1.5;

template <class T>
const T* At(const std::vector<T>& list, std::ptrdiff_t index) {
  // The index is signed so that callers can pass i + 1 or i + 2 without a check; an index outside
  // the list, negative ones included, yields null. The pointer goes into the list and must not
  // outlive it.
  return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}
// A missing entry counts as zero.
AcGeVector3d VectorAt(const std::vector<AcGeVector3d>& list, std::ptrdiff_t index) {
  const AcGeVector3d* entry = At(list, index);
  return entry != nullptr ? *entry : AcGeVector3d();
}
std::int32_t KindAt(const std::vector<std::int32_t>& list, std::ptrdiff_t index, std::int32_t otherwise) {
  // The draw loops pass the kind they hold at the time as the fallback, so a list of kinds that is
  // too short carries its last kind on to the remaining marks.
  const std::int32_t* entry = At(list, index);
  return entry != nullptr ? *entry : otherwise;
}

bool EveryBarStyle(const DimensionMarkPass& pass) {
  // Under this style each mark has its own entry in starts, toLines, toEnds and shown, even when
  // the bars are uniform; otherwise uniform bars share entry 0 of toLines, toEnds and shown.
  return (pass.rowStyle == 1 || pass.rowStyle == 5) && pass.everyBar;
}

AcGeVector3d SumOf(const std::vector<AcGeVector3d>& vectors) {
  AcGeVector3d sum;
  for (const AcGeVector3d& vector : vectors) sum += vector;
  return sum;
}

void Line(AcGiCommonDraw& draw, const AcGePoint3d& from, const AcGePoint3d& to) {
  const AcGePoint3d points[2] = {from, to};
  draw.rawGeometry()->polyline(2, points);
}

void Mark(AcGiCommonDraw& draw, const DimensionMarkPass& pass, const AcGePoint3d& point,
          const AcGeVector3d& direction, std::int32_t kind, bool secondOfPair) {
  DrawDimensionMark(draw, point, direction, kind, pass.markSize, pass.markColour, secondOfPair);
}

// The leader that continues the dimension line beyond a mark turned out of its interval.
void Leader(AcGiCommonDraw& draw, const DimensionMarkPass& pass, const AcGePoint3d& point,
            const AcGeVector3d& along) {
  // The colour is set right before the line is drawn because the traits are shared by everything
  // drawn through the same object. setColor takes 16 bits, so the low half is passed.
  draw.subEntityTraits().setColor(static_cast<Adesk::UInt16>(pass.lineColour & 0xFFFF));
  // A zero vector has no direction to normalise; it is kept as it is and the leader shrinks to a
  // point. Otherwise its length is 1.5 mark sizes, 3.75 for a mark of 2.5.
  const AcGeVector3d unit = along.isZeroLength() ? along : along.normal();
  Line(draw, point, point + unit * (kLeaderLength * pass.markSize));
}

void ExtensionLine(AcGiCommonDraw& draw, const DimensionMarkPass& pass, const AcGePoint3d& from,
                   const AcGePoint3d& to) {
  // Returns before the colour is touched when the line would have no length.
  if (from.isEqualTo(to)) return;
  draw.subEntityTraits().setColor(static_cast<Adesk::UInt16>(pass.extLineColour & 0xFFFF));
  Line(draw, from, to);
}

// The lists of the straight line after a single interval took its row-end shift as an
// interval of its own.
struct StraightLists {
  // n segments join n + 1 marks: segment i runs from mark i to mark i + 1, and the other lists are
  // indexed by mark.
  std::vector<AcGeVector3d> segments;
  std::vector<AcGePoint3d> starts;
  std::vector<AcGeVector3d> toEnds;
  std::vector<AcGeVector3d> toLines;
  std::vector<std::int32_t> kinds;
};

StraightLists AdjustedForShifts(const DimensionMarkPass& pass) {
  // Works on copies, so the pass keeps its own lists and can be drawn again with the same result.
  StraightLists lists{pass.segments, pass.starts, pass.toEnds, pass.toLines, pass.kinds};
  const std::int32_t e = pass.endKind;
  const std::int32_t i = pass.innerKind;
  std::vector<AcGeVector3d>& s = lists.segments;
  const bool someShown = pass.hasPositionFlags && pass.somePositionShown;
  // A single interval with added positions is split in two. The shift at the shown end becomes an
  // interval of its own and the other one takes up the difference, so the total length stays the
  // same in the plain case.
  if (pass.lastIndex == pass.firstIndex + 1 && !pass.addedPositions.empty() && someShown) {
    if (pass.firstPositionShown) {
      const AcGeVector3d o = pass.rowDrawFlag1 ? AcGeVector3d() : pass.startShift;
      if (!pass.rowDrawFlag2) {
        // The right side is built before the assignment, so s[0] is still the whole interval. For
        // an interval of 200 and a start shift of -50 along it the result is 50 and 200 - 50 =
        // 150.
        s = {-o, s[0] + o};
        lists.kinds = {e, i, e};
      } else {
        // After the insertion the former first segment is s[1], and that is the one that must take
        // up the shift.
        s.insert(s.begin(), -o);
        s[1] += o;
        lists.kinds = {e, i, e, e, e, e, e};
        lists.toEnds.push_back(lists.toEnds[0]);
      }
    } else {
      const AcGeVector3d o = pass.rowDrawFlag1 ? AcGeVector3d() : pass.endShift;
      if (!pass.rowDrawFlag2) {
        // The same split at the far end: 200 with an end shift of 50 becomes 150 and 50.
        s = {s[0] - o, o};
      } else {
        if (s.size() > 1) {
          s.insert(s.end() - 2, o);
        } else {
          s[0] -= o;
          s.push_back(o);
        }
        lists.toEnds.push_back(lists.toEnds[0]);
      }
      lists.kinds = {e, i, e};
    }
    return lists;
  }
  // The remaining case needs exactly one added position, and it must be the first or last index;
  // otherwise the lists are returned unchanged.
  const bool endShown = pass.hasPositionFlags && (pass.firstPositionShown || pass.lastPositionShown);
  if (!endShown || pass.addedPositions.size() != 1) return lists;
  const std::int32_t added = pass.addedPositions.front();
  if (added == pass.firstIndex) {
    s = {-pass.startShift, s[0] + pass.startShift};
    // The first start is doubled and the copy then moved by the shift, giving the new inner mark
    // its own start. From start 0 with a shift of -50 the starts become 0 and 50.
    lists.starts.insert(lists.starts.begin(), lists.starts[0]);
    lists.starts[1] -= pass.startShift;
    lists.toLines.insert(lists.toLines.begin(), lists.toLines[0]);
  } else if (added == pass.lastIndex) {
    s = {s[0] - pass.endShift, pass.endShift};
    // At the far end the new mark lies one end shift beyond the last start, and it reuses the last
    // vector to the line.
    lists.starts.push_back(lists.starts.back() + pass.endShift);
    lists.toLines.push_back(lists.toLines.back());
  } else {
    return lists;
  }
  // Two intervals have three marks: end kind outside, inner kind between them.
  lists.kinds = {e, i, e};
  lists.toEnds.push_back(lists.toEnds[0]);
  return lists;
}

bool NearThreshold(const AcGeVector3d& segment, std::int32_t kind, double size) {
  // Holds only when the length matches the threshold, from above or below. With a threshold of 5,
  // a length of 5.0000005 passes and 4 does not, whereas the test below accepts 4 too.
  return std::fabs(segment.length() - MarkThreshold(kind, size)) < kShortTolerance;
}
// The arc's test, and the straight line's inner test: not longer than the threshold.
bool NotLongerThanThreshold(const AcGeVector3d& segment, std::int32_t kind, double size) {
  return segment.length() - MarkThreshold(kind, size) < kShortTolerance;
}

}  // namespace

void DrawStraightMarksAndExtLines(AcGiCommonDraw& draw, const DimensionMarkPass& pass) {
  // Entry 0 of each of these lists is read without a further check, so with one of them empty
  // nothing is drawn.
  if (pass.segments.empty() || pass.starts.empty() || pass.toEnds.empty() || pass.toLines.empty()) return;
  const StraightLists lists = AdjustedForShifts(pass);
  const std::vector<AcGeVector3d>& s = lists.segments;
  const std::vector<AcGePoint3d>& p = lists.starts;
  const std::vector<AcGeVector3d>& a = lists.toEnds;
  const std::vector<AcGeVector3d>& b = lists.toLines;
  const std::vector<bool>& f = pass.shown;
  const std::vector<std::int32_t>& k = lists.kinds;
  const AcGeVector3d& x = pass.barAxis;
  const double m = pass.markSize;
  const bool everyBarStyle = EveryBarStyle(pass);
  const bool bothFlags = pass.rowDrawFlag1 && pass.rowDrawFlag2;
  // The whole length of the line along x, taken from the unadjusted segments. It lends its
  // direction to a mark whose own segment has no length.
  const AcGeVector3d zeroReplacement = ProjectVector(SumOf(pass.segments), x);
  // Signed, because the loop index starts at -1 and is compared with it.
  const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(s.size());

  AcGePoint3d position = p[0];
  AcGeVector3d firstDirection;
  bool firstTurnedOut = false;
  std::int32_t nextKind = pass.endKind;
  std::int32_t kind = pass.endKind;
  // Step i draws mark i + 1, at the far end of segment i; step -1 is the first mark, which has no
  // segment before it. Three segments give steps -1 to 2 and four marks.
  for (std::ptrdiff_t i = -1; i <= n - 1; ++i) {
    const std::ptrdiff_t j = i + 1;
    if (i >= 0) kind = nextKind;
    // Looks one mark ahead, and the next step takes this over as its own kind. With kinds {e, i,
    // e} the steps use endKind, i and e, so entry 0 of the list is not read. At the last mark
    // nothing is left to look up and nextKind equals kind.
    if (i < n - 1) nextKind = KindAt(k, i + 2, nextKind);
    const bool arrow = IsArrowMark(kind);
    const bool last = i == n - 1;

    if (i < 0) {
      const AcGePoint3d point = p[0] + b[0];
      // Points away from the first interval. If that interval has no length the second one gives
      // the direction.
      AcGeVector3d direction = pass.uniformBars ? -s[0] : -ProjectVector(s[0], x);
      if (direction.isZeroLength() && n > 1) direction = pass.uniformBars ? -s[1] : -ProjectVector(s[1], x);
      const bool isShort = NearThreshold(s[0], nextKind, m);
      if (arrow && isShort) {
        // An arrow on an interval that just matches the threshold is turned round and continued by
        // a leader. The flag is remembered because the mark at the other end of the interval has
        // to follow suit.
        direction = -direction;
        firstTurnedOut = true;
      }
      firstDirection = direction;
      double factor = 1.0;
      // With two segments, a second one that matches the threshold also turns the first mark.
      // firstDirection is kept in step, since the last mark is compared with it.
      if (n == 2 && !isShort && NearThreshold(s[1], kind, m)) {
        factor = -1.0;
        firstDirection = -firstDirection;
      }
      Mark(draw, pass, point, direction * factor, kind, false);
      if (firstTurnedOut) Leader(draw, pass, point, -pass.textDirection);
    } else {
      AcGePoint3d q;
      if (pass.isRow) {
        // Uniform bars are reached by adding up the segments from the first start. The same path
        // serves when starts has no entry for this mark.
        if ((pass.uniformBars && !everyBarStyle) || static_cast<std::size_t>(i + 1) >= p.size()) {
          position += s[static_cast<std::size_t>(i)];
          q = position + b[0];
        } else {
          position = p[static_cast<std::size_t>(i + 1)];
          q = position + VectorAt(b, i + 1);
          // Moves both points, so that the last mark and its extension line stay together.
          if (last && pass.showsEndShift && !bothFlags) {
            position += pass.endShift;
            q += pass.endShift;
          }
        }
      } else {
        // Outside a row the step is reduced to its part along x, so the extension lines start on
        // one line in that direction.
        position += ProjectVector(s[static_cast<std::size_t>(i)], x);
        q = position + b[0];
      }
      const AcGeVector3d& segment = s[static_cast<std::size_t>(i)];
      AcGePoint3d point = q;
      AcGeVector3d direction;
      if (pass.everyBar) {
        direction = pass.uniformBars ? segment : ProjectVector(segment, x);
      } else {
        if (!pass.uniformBars) {
          const AcGePoint3d firstPoint = p[0] + b[0];
          // Brings the mark onto the line through the first mark along x. With the first mark at
          // (0, 0), x along (1, 0) and q at (100, 7), the mark is drawn at (100, 0).
          point = firstPoint + ProjectVector(q - firstPoint, x);
          direction = ProjectVector(segment, x);
        } else {
          direction = segment;
        }
        if (direction.isZeroLength()) direction = zeroReplacement;
      }
      if (last) {
        double factor = NearThreshold(segment, nextKind, m) ? -1.0 : 1.0;
        // Being last at i = 1 means there are two segments. If this mark would point the same way
        // as the first one it is turned, so that the two end marks oppose each other.
        if (i == 1 && firstDirection.isCodirectionalTo(direction * factor)) factor = -factor;
        Mark(draw, pass, point, direction * factor, kind, false);
      } else {
        const AcGeVector3d& following = s[static_cast<std::size_t>(i + 1)];
        const bool isShort =
            NotLongerThanThreshold(following, nextKind, m) || NotLongerThanThreshold(segment, nextKind, m);
        // With a threshold of 5, a segment of 4 followed by one of 100 gives -1, and 100 followed
        // by 4 gives 1: a single mark takes its sense from which side is longer.
        const double factor = isShort && following.length() > segment.length() ? -1.0 : 1.0;
        if (i == 0 && firstTurnedOut) {
          // The first interval had its mark turned out, so its other end gets one turned mark
          // instead of a pair.
          Mark(draw, pass, point, -direction, kind, false);
        } else if (isShort && arrow) {
          // There is no room for two arrows beside a short interval, so one stands for both.
          Mark(draw, pass, point, direction * factor, kind, true);
        } else {
          // With room on both sides, or for kinds that are not arrows, two marks are drawn in
          // opposite directions, the second flagged as such.
          Mark(draw, pass, point, -direction, kind, false);
          Mark(draw, pass, point, direction, kind, true);
        }
      }
    }

    // The extension line of mark j.
    bool lineShown = false;
    if (everyBarStyle || (!pass.uniformBars && static_cast<std::size_t>(j) < f.size())) {
      // A missing flag ends the drawing here, so later marks are not drawn either; under this
      // style the list has to cover every mark.
      if (static_cast<std::size_t>(j) >= f.size()) return;
      lineShown = f[static_cast<std::size_t>(j)];
    } else {
      lineShown = !f.empty() && f[0];
    }
    // The mark itself is already drawn at this point; only its extension line is left out.
    if (!lineShown || (j == 0 && pass.suppressFirstExtLine) || (last && pass.suppressLastExtLine)) continue;
    AcGeVector3d toEnd;
    if (!everyBarStyle && (pass.uniformBars || !pass.isRow)) {
      toEnd = a[0];
    } else {
      if (static_cast<std::size_t>(j) >= a.size()) return;
      toEnd = a[static_cast<std::size_t>(j)];
    }
    // Starts at position and not at the mark, because the vector to the dimension line was added
    // to the mark's point alone.
    ExtensionLine(draw, pass, position, position + toEnd);
  }
}

void DrawArcMarksAndExtLines(AcGiCommonDraw& draw, const DimensionMarkPass& pass) {
  if (pass.segments.empty() || pass.starts.empty() || pass.toEnds.empty() || pass.toLines.empty()) return;
  const std::vector<AcGeVector3d>& s = pass.segments;
  const std::vector<AcGePoint3d>& p = pass.starts;
  const std::vector<AcGeVector3d>& a = pass.toEnds;
  const std::vector<AcGeVector3d>& b = pass.toLines;
  const std::vector<bool>& f = pass.shown;
  const AcGeVector3d& x = pass.barAxis;
  const double m = pass.markSize;
  const bool everyBarStyle = EveryBarStyle(pass);
  const AcGeVector3d zeroReplacement = ProjectVector(SumOf(s), x);
  const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(s.size());
  // A direction turned onto the arc's tangent at the mark point.
  const auto alongArc = [&](const AcGePoint3d& point, const AcGeVector3d& direction) {
    AcGeLine3d tangent;
    // The projection keeps the sense of the direction and drops the part across the arc: (10, 10)
    // where the tangent runs along (1, 0) becomes (10, 0). If no tangent is found the direction is
    // used unchanged.
    return pass.arc.tangent(point, tangent) ? ProjectVector(direction, tangent.direction()) : direction;
  };

  AcGePoint3d position = p[0];
  // Carried from step to step: set at one mark for the interval after it, and still valid at the
  // last mark, where it describes the final interval.
  bool isShort = false;
  bool firstTurnedOut = false;
  bool turned = false;
  bool alternate = false;
  bool previousArrow = false;
  std::int32_t nextKind = pass.endKind;
  std::int32_t kind = pass.endKind;
  for (std::ptrdiff_t i = -1; i <= n - 1; ++i) {
    const std::ptrdiff_t j = i + 1;
    if (i >= 0) kind = nextKind;
    if (i < n - 1) nextKind = KindAt(pass.kinds, i + 2, nextKind);
    const bool arrow = IsArrowMark(kind);
    const bool last = i == n - 1;

    if (i < 0) {
      const AcGePoint3d point = p[0] + b[0];
      AcGeVector3d direction = pass.uniformBars ? -s[0] : -ProjectVector(s[0], x);
      // Any length up to the threshold counts as short here, unlike the first mark of the straight
      // line, where the length has to match it.
      isShort = NotLongerThanThreshold(s[0], nextKind, m);
      const bool turnOut = arrow && isShort;
      if (turnOut) {
        direction = -direction;
        firstTurnedOut = true;
        turned = true;
        // Tells the following short arrows how the previous one was placed, so that they take
        // turns along a chain of short intervals.
        alternate = true;
      }
      Mark(draw, pass, point, alongArc(point, direction), kind, false);
      if (turnOut) Leader(draw, pass, point, -pass.textDirection);
    } else {
      const AcGeVector3d& segment = s[static_cast<std::size_t>(i)];
      AcGePoint3d q;
      if (!pass.uniformBars || everyBarStyle) {
        // Takes the mark's own start where there is one and otherwise steps on by the segment from
        // the previous position.
        if (static_cast<std::size_t>(i + 1) < p.size()) {
          position = p[static_cast<std::size_t>(i + 1)];
        } else {
          position += segment;
        }
        q = position + VectorAt(b, i + 1);
      } else {
        position += segment;
        q = position + b[0];
      }
      AcGeVector3d direction;
      if (pass.everyBar) {
        direction = pass.uniformBars ? segment : ProjectVector(segment, x);
      } else {
        direction = segment.isZeroLength() ? zeroReplacement : segment;
      }
      // Done before the cases below, so that turning a mark round is a plain change of sign along
      // the tangent.
      direction = alongArc(q, direction);
      if (last) {
        // Turned out only if both ends of the last interval are arrows and it is short. The leader
        // then runs along the text direction, opposite to the one at the first mark.
        const bool turnOut = arrow && previousArrow && isShort;
        if (turnOut) direction = -direction;
        Mark(draw, pass, q, direction, kind, false);
        if (turnOut) Leader(draw, pass, q, pass.textDirection);
      } else {
        // Describes the interval after this mark, so it must not be updated before the last mark
        // has used the old value.
        isShort = NotLongerThanThreshold(s[static_cast<std::size_t>(i + 1)], nextKind, m);
        if (i == 0 && firstTurnedOut) {
          // This arrow closes the short first interval from its far side. Whether the next one
          // counts as following a turned mark depends on the interval ahead.
          Mark(draw, pass, q, -direction, kind, false);
          alternate = false;
          turned = isShort;
        } else if (isShort && arrow) {
          if (!turned) {
            // Trace for arrows, threshold 5 and segments 100, 4, 4, 100: mark 1 is drawn here,
            // mark 2 takes the alternate branch and is reversed, and mark 3 has a long interval
            // ahead, so it gets the reversed mark without its partner.
            Mark(draw, pass, q, direction, kind, true);
            alternate = true;
          } else if (alternate) {
            const bool endsOnArrow = n == i + 2 && IsArrowMark(nextKind);
            // Ahead of a closing arrow with no more than two mark sizes between them, 5 for a size
            // of 2.5, the mark keeps its forward direction; otherwise it is reversed.
            if (endsOnArrow && s[static_cast<std::size_t>(i + 1)].length() <= 2.0 * m) {
              Mark(draw, pass, q, direction, kind, false);
            } else {
              Mark(draw, pass, q, -direction, kind, true);
            }
            alternate = false;
          } else {
            Mark(draw, pass, q, -direction, kind, true);
            alternate = true;
          }
          turned = true;
        } else {
          Mark(draw, pass, q, -direction, kind, false);
          // The forward mark of the pair is left out after a turned arrow; clearing the flag then
          // lets the next mark start afresh.
          if (!turned) Mark(draw, pass, q, direction, kind, true);
          turned = false;
        }
      }
    }
    previousArrow = arrow;

    // The extension line of mark j.
    const bool ownFlag = everyBarStyle || !pass.uniformBars;
    const std::size_t flagIndex = ownFlag ? static_cast<std::size_t>(j) : 0;
    // A missing flag or end vector ends the drawing, later marks included, so the lists must reach
    // as far as the marks that use them.
    if (flagIndex >= f.size()) return;
    if (!f[flagIndex] || (j == 0 && pass.suppressFirstExtLine) || (last && pass.suppressLastExtLine)) continue;
    // Follows the same rule as the flags: uniform bars outside the every-bar style share entry 0,
    // and otherwise each mark reads its own.
    const std::size_t endIndex = pass.uniformBars && !everyBarStyle ? 0 : static_cast<std::size_t>(j);
    if (endIndex >= a.size()) return;
    ExtensionLine(draw, pass, position, position + a[endIndex]);
  }
}
