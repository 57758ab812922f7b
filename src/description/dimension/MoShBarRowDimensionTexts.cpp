// MoShBarRowDimension: the texts of its dimension line. One text per segment (its length,
// count x spacing, or count x spacing = total, by the text mode), or with every bar one per
// single spacing between neighbouring shown bars; their placement along the line, their
// stagger and widths; the text angle; the spacings and the vectors between shown bars that
// the texts measure; and moving the line to the other side or another distance.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/geometry/Angles.h"
#include "common/geometry/Finite.h"
#include "common/geometry/VectorHelpers.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "common/database/OpenForReadOrNotify.h"
#include "description/dimension/DimensionLineTexts.h"
#include "description/dimension/MoShBarRowDimension.h"

namespace {

using PositionMark = MoShBarRowDimension::PositionMark;

const AcGeVector3d kUp(0.0, 0.0, 1.0);

// Measures counter-clockwise about +Z over the full turn, so (0, -1, 0) gives 3*pi/2 and not pi/2.
// Texts that must stay readable need NormalizeTextAngle or a flip afterwards.
double AngleFromX(const AcGeVector3d& vector) { return AcGeVector3d::kXAxis.angleTo(vector, AcGeVector3d::kZAxis); }

// A mark record that a damaged list lacks counts as position 0, between bars.
PositionMark MarkAt(const std::vector<PositionMark>& marks, int k) {
  return k >= 0 && static_cast<std::size_t>(k) < marks.size() ? marks[static_cast<std::size_t>(k)] : PositionMark{};
}

// The width of a text and the x centre of its box, measured with the dimension's style.
struct TextBox {
  double centre = 0.0;
  double width = 0.0;
};
// The box need not start at x = 0, so the centre is kept apart from the width: a box from 1 to 21
// has width 20 but centre 11. Centring a text by half its width would leave it off by 1.
TextBox BoxOf(const AcGiTextStyle& style, const wchar_t* text) {
  AcGePoint2d low;
  AcGePoint2d high;
  style.extentsBox(text, Adesk::kFalse, -1, Adesk::kFalse, low, high);
  return {(low.x + high.x) / 2.0, high.x - low.x};
}

}  // namespace

// Row styles 6 and 7 with every bar marked show their spacings even when the text mode is 0.
bool MoShBarRowDimension::hasText() const {
  return textMode_ > 0 || (everyBar_ && (rowStyle_ == 6 || rowStyle_ == 7));
}

// Works in plan: z is dropped first, and a direction that is then zero has no angle and counts as
// 0. The result stays in textAngle_, which the straight layouts and textAngle() read, so
// layoutTexts refreshes it before placing anything.
void MoShBarRowDimension::updateTextAngle() {
  AcGeVector3d direction = textDirection();
  direction.z = 0.0;
  textAngle_ = direction.isZeroLength() ? 0.0 : AngleFromX(direction);
  NormalizeTextAngle(textAngle_);
}

double MoShBarRowDimension::textAngle(const AcGePoint3d& start, const AcGePoint3d& end) const {
  return textAngleWith(textFollowsLine_, start, end);
}

double MoShBarRowDimension::textAngleWith(bool followLine, const AcGePoint3d&, const AcGePoint3d&) const {
  // Only separate cuts with axis source 2 take the lower path, which reads pointTriples_ and
  // geometry_ instead of the stored text angle.
  if (isRow_ || axisSource_ != 2) {
    if (followLine) {
      // The angle is derived data: it is kept current also while the dimension is only read.
      const_cast<MoShBarRowDimension*>(this)->updateTextAngle();
      return textAngle_;
    }
    // Texts that do not follow the line read along the vector across the first bar. When that
    // vector is absent or zero, the last stored angle stands in for it.
    if (pointOffsets_.isEmpty() || pointOffsets_[0].isZeroLength()) return textAngle_;
    return AngleFromX(pointOffsets_[0]);
  }
  // The lying-bar dimension: along its line records, else across its first measured cut.
  if (followLine) {
    if (pointTriples_.empty()) return 0.0;
    // The whole run counts, from the first point of the first piece to the third point of the
    // last, so the pieces must be in order along the line. A run that closes on itself gives angle
    // 0.
    const AcGeVector3d along = pointTriples_.back().points[2] - pointTriples_.front().points[0];
    return along.isZeroLength() ? 0.0 : AngleFromX(along);
  }
  for (const RowCutInfo& info : geometry_.cuts) {
    if (info.index >= 0 && !info.direction.isZeroLength()) return AngleFromX(info.direction);
  }
  return 0.0;
}

void MoShBarRowDimension::clearTexts() { texts_.removeAll(); }

// Lays out all texts again from the current segments and returns false only when there are no
// segments. The order matters: the angle first, since the layouts read textAngle_, then the
// emptied lists, then one of the two layouts, and last the data derived from the finished texts.
bool MoShBarRowDimension::layoutTexts(const AcArray<Adesk::Int32>& runList, const AcGePoint3dArray& starts,
                                      AcGeVector3dArray, AcGeCircArc3d arc) {
  if (segmentVectors_.isEmpty()) return false;
  updateTextAngle();
  if (!hasText()) return true;
  // texts_, textVectors_ and textKinds_ run in parallel, entry i of each describing text i, so
  // they are emptied together and refilled only through appendText. textOffsets_ is left alone
  // because it holds the user's shifts.
  clearTexts();
  textVectors_.setLogicalLength(0);
  textKinds_.setLogicalLength(0);
  UnitsAndInputs units;
  if (everyBar_) {
    layoutEveryBarTexts(units);
  } else {
    layoutSegmentTexts(units, runList, starts, arc);
  }
  // User shifts stay with their text; new texts get none.
  while (textOffsets_.length() < textVectors_.length()) textOffsets_.append(AcGeVector3d());
  // Texts standing in the line need their extent along it: the unit bar axis times the text width,
  // so axis (1, 0, 0) and width 18 give (18, 0, 0). A zero axis cannot be normalised and gives
  // zero extents.
  if (!textAbove_) {
    textDirections_.setLogicalLength(0);
    const AcGeVector3d axis = barAxis_.isZeroLength() ? barAxis_ : barAxis_.normal();
    for (int i = 0; i < texts_.count(); ++i) {
      const wchar_t* text = texts_.at(i).text();
      const double width = text != nullptr ? textStyle_.extents(text, Adesk::kTrue, -1, Adesk::kFalse).x : 0.0;
      textDirections_.append(axis * width);
    }
  }
  return true;
}

// Adds one entry to each of the three parallel lists. Appending to just one of them elsewhere
// would shift the later texts away from their placements.
void MoShBarRowDimension::appendText(const std::wstring& text, double angle, const AcGeVector3d& placement,
                                     Adesk::Int32 stagger) {
  DescString row(text.c_str(), 0);
  row.setAngle(angle);
  texts_.append(row);
  textVectors_.append(placement);
  textKinds_.append(stagger);
}

// Walks the segments once, keeping the distance covered so far. Each segment is either folded into
// the next one or closes a span; a span gets its first position and spacing count, then its
// length, its wording, and its place at the middle of the span.
void MoShBarRowDimension::layoutSegmentTexts(UnitsAndInputs& units, const AcArray<Adesk::Int32>& runList,
                                             const AcGePoint3dArray& starts, const AcGeCircArc3d& arc) {
  const bool arcLayout = isArcLayout();
  // The arc placement measures from starts[0], so without start points nothing can be placed.
  if (arcLayout && starts.isEmpty()) return;
  const AcGeVector3d offsetVector = offsetDirection_ * offsetDistance_;
  const int markCount = static_cast<int>(positionMarks_.size());
  const bool asSegments = shiftsAsSegments(false);
  const auto marked = [&](int position) { return markedPositions_.contains(position); };
  AcGeVector3d running;  // from the first start to the start of the segment
  AcGeVector3d carried;  // segments folded into the next text
  bool carry = false;
  TextStagger stagger;
  // The first position and count of the previous text; a first text that leaves them as they
  // were starts from the dimension's first position with one spacing.
  int first = firstIndex_;
  int count = 1;
  for (int k = 0; k < segmentVectors_.length(); ++k) {
    const AcGeVector3d& segment = segmentVectors_[k];
    // With variable bars the segment may also drift sideways; only the part along the bar axis
    // counts. With the axis along x, (100, 5, 0) counts as (100, 0, 0).
    const AcGeVector3d effective = uniformBars_ ? segment : ProjectVector(segment, barAxis_);
    // The last mark is left out of this test, so the final segment always closes a span and
    // nothing folded is lost.
    if (k < markCount - 2) {
      const PositionMark next = MarkAt(positionMarks_, k + 1);
      if (!marked(next.index) && next.atBar && (next.index >= 0 || !marked(firstIndex_))) {
        // A mark at an added position splits the line but not the text.
        carried += effective;
        carry = true;
        stagger.noText();
        continue;
      }
    }
    // Count and first position of the text's span, from the mark records at its ends.
    const auto fromMarks = [&](int at) {
      const PositionMark start = MarkAt(positionMarks_, at);
      first = start.index;
      count = MarkAt(positionMarks_, k + 1).index - std::max(first, 0);
      if (!start.atBar && !start.before) {
        --count;
        ++first;
      }
      const PositionMark end = MarkAt(positionMarks_, k + 1);
      if (!end.atBar && end.before) --count;
    };
    if (rowStyle_ == 8 || rowStyle_ == 9) {
      // Near the end of the marks neither branch below runs, and first and count keep the values
      // of the previous text. How many final segments this covers depends on q.
      const int q = rowDrawFlag1_ || rowDrawFlag2_ || lastIndex_ > 2 ? 1 : 2;
      if (carry) {
        fromMarks(k - 1);
      } else if (k < markCount - q) {
        fromMarks(k);
      }
    } else if (textMode_ <= 1) {
      fromMarks(k);
    } else {
      // Segment k normally spans runList[k] to runList[k + 1]: with {0, 4, 9}, m = 1 gives first 4
      // and count 5. When the start shift has a segment of its own, the runs begin one segment
      // later, so m is k - 1 and the shift itself gets m = -1 and count 1.
      int m = k;
      if (asSegments && showsStartShift() && markCount > 0 && positionMarks_[0].index == -1) --m;
      if (m < 0) {
        count = 1;
        if (!runList.isEmpty()) first = runList[0];
      } else if (m < runList.length() - 1) {
        count = runList[m + 1] - runList[m];
        first = runList[m];
      } else {
        count = 1;
      }
    }

    // The length of the span: along the line, or along the dimension arc.
    double length = effective.length() + carried.length();
    // On an arc the straight length would be too short. Both ends and a point between them are
    // carried onto the dimension arc, and the length is taken along the arc through those three
    // points.
    if (arcLayout) {
      const AcGePoint3d spanStart = starts[0] + running;
      const AcGePoint3d spanEnd = spanStart + carried + effective;
      const AcGePoint3d onStart = ArcPointFrom(arc, spanStart, offsetVector);
      const AcGePoint3d onEnd = ArcPointFrom(arc, spanEnd, offsetVector);
      const AcGePoint3d onMiddle = ArcPointFrom(arc, onStart + (spanEnd - onStart) / 2.0, offsetVector);
      const AcGeCircArc3d span(onStart, onMiddle, onEnd);
      length = span.length(span.startAng(), span.endAng());
    }
    std::wstring text;
    // A span starting at the last position has no bar after it, so what it measures is the end
    // shift.
    if (first == lastIndex_ && asSegments) {
      text = PrintedLength(units, endShift_.length(), lengthScale_, true);
    } else if (textMode_ == 1 || count < 2) {
      text = PrintedLength(units, length, lengthScale_, true);
    } else {
      // A spacing that cannot be measured counts as zero.
      double spacing = 0.0;
      spacingLength(std::max(first, 0), spacing);
      // spacingLength has already applied lengthScale_, hence the factor 1.0 here. With scale 2 a
      // drawn step of 75 comes back as 150; passing the scale again would print 300.
      text = CountTimesSpacingText(units, count, PrintedLength(units, spacing, 1.0, true), textMode_ == 3);
    }

    double width = 0.0;
    if (!arcLayout) {
      double angle = textAngle_;
      if (uniformBars_) {
        angle = AngleFromX(segment);
        NormalizeTextAngle(angle);
      }
      const TextBox box = BoxOf(textStyle_, text.c_str());
      // Moves the text back by its box centre, turned to the text's angle, so that its middle
      // stands over the middle of the span. A span of 100 with a text box from 0 to 20 at angle 0
      // places the text at 40.
      const AcGeVector3d back = AcGeVector3d(box.centre, 0.0, 0.0).rotateBy(angle, kUp);
      width = box.width;
      appendText(text, angle, running + (effective + carried) / 2.0 - back, stagger.text(width < segment.length()));
    } else {
      AcGeVector3d placement = ArcPointAlongOffset(arc, starts[0], starts.last(), offsetVector,
                                                   running + (ProjectVector(segment, barAxis_) + carried) / 2.0);
      // The text about to be appended will get this index, so its user shift can be looked up now.
      // It is added before the angle is computed, because the angle on an arc depends on where the
      // text finally stands.
      const int index = texts_.count();
      if (index < textOffsets_.length()) placement += textOffsets_[index];
      // The direction from the arc's centre to the text plus a quarter turn is the tangent, along
      // which the text reads. The two tests below depend on this sum not yet being reduced to one
      // turn.
      double angle = AngleFromX(starts[0] + placement - arc.center()) + rebar::kPi / 2.0;
      if (angle > rebar::TextFlipAngleEnd && !placement.isZeroLength()) {
        placement += placement.normal() * textHeight_;
      }
      if (angle > rebar::TextFlipAngle && angle < rebar::TextFlipAngleEnd) angle -= rebar::kPi;
      appendText(text, angle, placement, stagger.text(width < segment.length()));
    }
    // The folded segments enter the running distance only here, together with the segment that
    // closes the span. Adding them when they are folded would count them twice.
    running += effective + carried;
    carried = AcGeVector3d();
    carry = false;
  }
}

// Places one text per single spacing, using the vectors and flags from shownBarVectors. If those
// cannot be gathered, no text is made, even when some vectors were already collected.
void MoShBarRowDimension::layoutEveryBarTexts(UnitsAndInputs& units) {
  AcGeVector3dArray vectors;
  AcArray<Adesk::Int32> adjacent;
  if (!shownBarVectors(vectors, adjacent)) return;
  AcGeVector3d running;
  TextStagger stagger;
  const int count = std::min(vectors.length(), adjacent.length());
  for (int i = 0; i < count; ++i) {
    const AcGeVector3d effective = uniformBars_ ? vectors[i] : ProjectVector(vectors[i], barAxis_);
    // A vector across hidden positions is not a single spacing and gets no text, but it still
    // advances the running distance; otherwise every later text would slide back towards the
    // start.
    if (adjacent[i] != 0) {
      const std::wstring text = PrintedLength(units, effective.length(), lengthScale_, /*trimmed=*/false);
      const TextBox box = BoxOf(textStyle_, text.c_str());
      const AcGeVector3d back = AcGeVector3d(box.centre, 0.0, 0.0).rotateBy(textAngle_, kUp);
      appendText(text, textAngle_, running + effective / 2.0 - back, stagger.text(box.width < effective.length()));
    } else {
      stagger.noText();
    }
    running += effective;
  }
}

// Fills two parallel lists: the vector from one shown bar to the next, and 1 where it is a single
// spacing or 0 where it passes over something. The lists are appended to, so they should come in
// empty. False means that a cut could not be opened or the range does not fit; the lists may then
// be partly filled.
bool MoShBarRowDimension::shownBarVectors(AcGeVector3dArray& vectors, AcArray<Adesk::Int32>& adjacent) {
  if (cutIds_.isEmpty()) return false;
  if (!isRow_) {
    bool havePrevious = false;
    AcGePoint3d previous;
    for (int i = firstIndex_; i <= lastIndex_; ++i) {
      if (i < 0 || i >= cutIds_.length()) return false;
      ReadOrNotifyOpened<MoRcBarCut> cut(cutIds_[i]);
      if (!cut) return false;
      const AcGePoint3d point = cut->totalTransform() * AcGePoint3d::kOrigin;
      if (havePrevious) {
        const AcGeVector3d step = point - previous;
        const AcGeVector3d effective = uniformBars_ ? step : ProjectVector(step, barAxis_);
        // Cuts that coincide along the measured direction give no vector, which keeps zero lengths
        // out of the texts.
        if (!effective.isZeroLength(PointTolerance())) {
          vectors.append(step);
          adjacent.append(1);
        }
      }
      previous = point;
      havePrevious = true;
    }
    return true;
  }
  ReadOrNotifyOpened<MoRcBarRowCut> rowCut(cutIds_[0]);
  if (!rowCut) return false;
  const AcGeMatrix3d view = rowCut->viewTransform();
  AcArray<AcGeMatrix3d*> systems;
  rowCut->positionSystems(systems);
  // Entry p of the shown flags belongs to position p; a position beyond them is shown.
  const auto shown = [&](int position) {
    return rowStyle_ == 1 || rowStyle_ == 5 || position >= positionFlags_.length() || positionFlags_[position] == 1;
  };
  // Steps to hidden positions gather in pending until the next shown bar. For positions 0 to 4
  // with 2 hidden, the result is 0-1 with flag 1, 1-3 with flag 0, and 3-4 with flag 1. A position
  // without a system is skipped, and the step across it gets flag 0 because previousShown is then
  // not i - 1.
  bool havePrevious = false;
  AcGePoint3d previous;
  int previousShown = -1;
  AcGeVector3d pending;
  bool hiddenPending = false;
  for (int i = std::max(firstIndex_, 0); i <= lastIndex_ && i < systems.length(); ++i) {
    if (systems[i] == nullptr) continue;
    const AcGePoint3d point = view * *systems[i] * AcGePoint3d::kOrigin;
    if (!havePrevious) {
      havePrevious = true;
      previous = point;
      if (shown(i)) previousShown = i;
      continue;
    }
    const AcGeVector3d step = point - previous;
    previous = point;
    if (!shown(i)) {
      pending += step;
      hiddenPending = true;
      continue;
    }
    vectors.append(pending + step);
    adjacent.append(previousShown >= 0 && previousShown == i - 1 ? 1 : 0);
    pending = AcGeVector3d();
    hiddenPending = false;
    previousShown = i;
  }
  // Hidden positions at the end of the range still take up length on the line. Their sum goes in
  // before the end shift so that the shift's text lands in the right place.
  if (hiddenPending) {
    vectors.append(pending);
    adjacent.append(0);
  }
  if (showsStartShift()) {
    // startShift_ runs from the first bar to the row's start, against the direction of the line,
    // so it is negated to lead the list. Flag 1 gives it a text like a normal spacing.
    vectors.insertAt(0, -startShift_);
    adjacent.insertAt(0, 1);
  }
  if (showsEndShift()) {
    vectors.append(endShift_);
    adjacent.append(1);
  }
  return true;
}

// Gives the real length, with lengthScale_ applied, from a position to the next one. On an error
// `length` is left as it was, so callers set a default first.
Acad::ErrorStatus MoShBarRowDimension::spacingLength(Adesk::Int32 position, double& length) {
  AcGePoint3d from;
  AcGePoint3d to;
  if (cutIds_.isEmpty()) return Acad::eInvalidInput;
  if (isRow_) {
    ReadOrNotifyOpened<MoRcBarRowCut> rowCut(cutIds_[0]);
    if (!rowCut) return rowCut.status();
    AcArray<AcGeMatrix3d*> systems;
    rowCut->positionSystems(systems);
    // Position -1 is accepted and means the row's own start: pointOf then uses the identity
    // system, and the length runs from there to position 0.
    const bool hasNext = position + 1 >= 0 && position + 1 < systems.length();
    if (hasNext) {
      const AcGeMatrix3d view = rowCut->viewTransform();
      const auto pointOf = [&](int i) {
        const AcGeMatrix3d system = i >= 0 && systems[i] != nullptr ? *systems[i] : AcGeMatrix3d::kIdentity;
        return view * system * AcGePoint3d::kOrigin;
      };
      from = pointOf(position);
      to = pointOf(position + 1);
    }
    if (!hasNext) return Acad::eInvalidInput;
  } else {
    if (position + 1 < 0 || position + 1 >= cutIds_.length()) return Acad::eInvalidInput;
    // For separate cuts position -1 opens nothing; both points stay at the origin and the length
    // is 0.
    if (position >= 0) {
      ReadOrNotifyOpened<MoRcBarCut> cut(cutIds_[position]);
      if (!cut) return cut.status();
      from = cut->totalTransform() * AcGePoint3d::kOrigin;
      ReadOrNotifyOpened<MoRcBarCut> next(cutIds_[position + 1]);
      if (!next) return next.status();
      to = next->totalTransform() * AcGePoint3d::kOrigin;
    }
  }
  AcGeVector3d step = to - from;
  // Uniform bars are measured in plan, ignoring height; variable bars only along the bar axis.
  if (uniformBars_) {
    step.z = 0.0;
  } else {
    step = ProjectVector(step, barAxis_);
  }
  length = step.length() * lengthScale_;
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::barDirection(AcGeVector3d& direction) {
  // This value is also what the caller gets back when an error is returned or no position from
  // firstIndex_ on has a system.
  direction.set(1.0, 1.0, 0.0);
  if (cutIds_.isEmpty()) return Acad::eNullObjectId;
  ReadOrNotifyOpened<MoRcBarCut> cut(cutIds_[0]);
  if (!cut) return cut.status();
  // The kind of the object decides here, not isRow_. A row cut takes the system of the first
  // usable position, a single cut its own total transform.
  if (const MoRcBarRowCut* rowCut = MoRcBarRowCut::cast(cut.get())) {
    if (firstIndex_ < 0 || lastIndex_ < firstIndex_) return Acad::eNotApplicable;
    AcArray<AcGeMatrix3d*> systems;
    rowCut->positionSystems(systems);
    for (int i = firstIndex_; i < systems.length(); ++i) {
      if (systems[i] == nullptr) continue;
      direction.transformBy(rowCut->viewTransform() * *systems[i]);
      break;
    }
  } else {
    direction.transformBy(cut->totalTransform());
  }
  direction.z = 0.0;
  return Acad::eOk;
}

AcGeVector3d MoShBarRowDimension::arcPointAlongOffset(const AcGeVector3d& shift, const AcGePoint3dArray& starts,
                                                      const AcGeCircArc3d& arc) const {
  if (starts.isEmpty()) return shift;
  return ArcPointAlongOffset(arc, starts[0], starts.last(), offsetDirection_ * offsetDistance_, shift);
}

void MoShBarRowDimension::nearerArcPoint(const AcGeCircArc3d& arc, AcGePoint3d& first, const AcGePoint3d& second) {
  NearerArcPoint(arc, first, second);
}

// Takes only the part of `direction` along the present offset. With offset (0, 1, 0), a direction
// of (3, -4, 0) gives (0, -1, 0), which moves the line to the other side. A perpendicular, zero or
// non-finite input changes neither side nor distance. The object must be open for write even then.
void MoShBarRowDimension::setOffset(const AcGeVector3d& direction, double distance) {
  assertWriteEnabled();
  if (!IsFinite(direction) || !std::isfinite(distance)) return;
  const AcGeVector3d along = ProjectVector(direction, offsetDirection_);
  if (along.isZeroLength() || direction.isPerpendicularTo(offsetDirection_)) return;
  // The line keeps its axis and may change side.
  offsetDirection_ = along.normal();
  offsetDistance_ = distance;
}
