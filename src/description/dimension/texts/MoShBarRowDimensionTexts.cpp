// MoShBarRowDimension: the texts of its dimension line. One text per segment (its length,
// count x spacing, or count x spacing = total, by the text mode), or with every bar one per
// single spacing between neighbouring shown bars; their placement along the line, their
// stagger and widths; the text angle; the spacings and the vectors between shown bars that
// the texts measure; and moving the line to the other side or another distance.
//
// Texts carried over marks at added positions add up: a text spans every segment folded into it.
// A curved text measures its span from the start of its own segment (the running placement), on the arc through the
// span's ends and middle carried along the offset; a line along the offset that misses the arc leaves its point where
// it is. A segment text whose spacing cannot be measured prints a spacing of 0; before the first text the count and
// first position are 1 and the dimension's first position.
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
#include "description/dimension/texts/DimensionLineTexts.h"
#include "description/dimension/MoShBarRowDimension.h"

namespace {

using PositionMark = MoShBarRowDimension::PositionMark;

const AcGeVector3d kUp(0.0, 0.0, 1.0);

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
TextBox BoxOf(const AcGiTextStyle& style, const wchar_t* text) {
  AcGePoint2d low;
  AcGePoint2d high;
  style.extentsBox(text, Adesk::kFalse, -1, Adesk::kFalse, low, high);
  return {(low.x + high.x) / 2.0, high.x - low.x};
}

}  // namespace

bool MoShBarRowDimension::hasText() const {
  return style_.textMode > 0 || (style_.everyBar && (style_.rowStyle == 6 || style_.rowStyle == 7));
}

void MoShBarRowDimension::updateTextAngle() {
  AcGeVector3d direction = textDirection();
  direction.z = 0.0;
  textLayout_.angle = direction.isZeroLength() ? 0.0 : AngleFromX(direction);
  NormalizeTextAngle(textLayout_.angle);
}

double MoShBarRowDimension::textAngle(const AcGePoint3d& start, const AcGePoint3d& end) const {
  return textAngleWith(style_.textFollowsLine, start, end);
}

double MoShBarRowDimension::textAngleWith(bool followLine, const AcGePoint3d&, const AcGePoint3d&) const {
  if (runs_.isRow || caches_.firstCutViewKind != 2) {
    if (followLine) {
      // The angle is derived data: it is kept current also while the dimension is only read.
      const_cast<MoShBarRowDimension*>(this)->updateTextAngle();
      return textLayout_.angle;
    }
    if (lineGeometry_.pointOffsets.isEmpty() || lineGeometry_.pointOffsets[0].isZeroLength()) return textLayout_.angle;
    return AngleFromX(lineGeometry_.pointOffsets[0]);
  }
  // The lying-bar dimension: along its line records, else across its first measured cut.
  if (followLine) {
    if (caches_.lyingLines.empty()) return 0.0;
    const AcGeVector3d along = caches_.lyingLines.back().points[2] - caches_.lyingLines.front().points[0];
    return along.isZeroLength() ? 0.0 : AngleFromX(along);
  }
  for (const RowCutInfo& info : caches_.lyingPath.cuts) {
    if (info.index >= 0 && !info.direction.isZeroLength()) return AngleFromX(info.direction);
  }
  return 0.0;
}

void MoShBarRowDimension::clearTexts() { textLayout_.rows.removeAll(); }

bool MoShBarRowDimension::layoutTexts(const AcArray<Adesk::Int32>& runList, const AcGePoint3dArray& starts,
                                      AcGeVector3dArray, AcGeCircArc3d arc) {
  if (lineGeometry_.segmentVectors.isEmpty()) return false;
  updateTextAngle();
  if (!hasText()) return true;
  clearTexts();
  textLayout_.positions.setLogicalLength(0);
  textLayout_.sides.setLogicalLength(0);
  UnitsAndInputs units;
  if (style_.everyBar) {
    layoutEveryBarTexts(units);
  } else {
    layoutSegmentTexts(units, runList, starts, arc);
  }
  // User shifts stay with their text; new texts get none.
  while (textLayout_.extraOffsets.length() < textLayout_.positions.length()) textLayout_.extraOffsets.append(AcGeVector3d());
  if (!style_.textAbove) {
    textLayout_.alongLine.setLogicalLength(0);
    const AcGeVector3d axis = lineGeometry_.barAxis.isZeroLength() ? lineGeometry_.barAxis : lineGeometry_.barAxis.normal();
    for (int i = 0; i < textLayout_.rows.count(); ++i) {
      const wchar_t* text = textLayout_.rows.at(i).text();
      const double width = text != nullptr ? textLayout_.drawingStyle.extents(text, Adesk::kTrue, -1, Adesk::kFalse).x : 0.0;
      textLayout_.alongLine.append(axis * width);
    }
  }
  return true;
}

void MoShBarRowDimension::appendText(const std::wstring& text, double angle, const AcGeVector3d& placement,
                                     Adesk::Int32 stagger) {
  DescString row(text.c_str(), 0);
  row.setAngle(angle);
  textLayout_.rows.append(row);
  textLayout_.positions.append(placement);
  textLayout_.sides.append(stagger);
}

void MoShBarRowDimension::layoutSegmentTexts(UnitsAndInputs& units, const AcArray<Adesk::Int32>& runList,
                                             const AcGePoint3dArray& starts, const AcGeCircArc3d& arc) {
  const bool arcLayout = isArcLayout();
  if (arcLayout && starts.isEmpty()) return;
  const AcGeVector3d offsetVector = lineGeometry_.offsetDirection * lineGeometry_.offsetDistance;
  const int markCount = static_cast<int>(lineGeometry_.positionMarks.size());
  const bool asSegments = shiftsAsSegments(false);
  const auto marked = [&](int position) { return runs_.markedPositions.contains(position); };
  AcGeVector3d running;  // from the first start to the start of the segment
  AcGeVector3d carried;  // segments folded into the next text
  bool carry = false;
  TextStagger stagger;
  // The first position and count of the previous text; a first text that leaves them as they
  // were starts from the dimension's first position with one spacing.
  int first = runs_.firstIndex;
  int count = 1;
  for (int k = 0; k < lineGeometry_.segmentVectors.length(); ++k) {
    const AcGeVector3d& segment = lineGeometry_.segmentVectors[k];
    const AcGeVector3d effective = runs_.uniformBars ? segment : ProjectVector(segment, lineGeometry_.barAxis);
    if (k < markCount - 2) {
      const PositionMark next = MarkAt(lineGeometry_.positionMarks, k + 1);
      if (!marked(next.index) && next.atBar && (next.index >= 0 || !marked(runs_.firstIndex))) {
        // A mark at an added position splits the line but not the text.
        carried += effective;
        carry = true;
        stagger.noText();
        continue;
      }
    }
    // Count and first position of the text's span, from the mark records at its ends.
    const auto fromMarks = [&](int at) {
      const PositionMark start = MarkAt(lineGeometry_.positionMarks, at);
      first = start.index;
      count = MarkAt(lineGeometry_.positionMarks, k + 1).index - std::max(first, 0);
      if (!start.atBar && !start.before) {
        --count;
        ++first;
      }
      const PositionMark end = MarkAt(lineGeometry_.positionMarks, k + 1);
      if (!end.atBar && end.before) --count;
    };
    if (style_.rowStyle == 8 || style_.rowStyle == 9) {
      const int q = style_.rowOptionA || style_.rowOptionB || runs_.lastIndex > 2 ? 1 : 2;
      if (carry) {
        fromMarks(k - 1);
      } else if (k < markCount - q) {
        fromMarks(k);
      }
    } else if (style_.textMode <= 1) {
      fromMarks(k);
    } else {
      int m = k;
      if (asSegments && showsStartShift() && markCount > 0 && lineGeometry_.positionMarks[0].index == -1) --m;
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
    if (first == runs_.lastIndex && asSegments) {
      text = PrintedLength(units, lineGeometry_.endShift.length(), lineGeometry_.lengthScale, true);
    } else if (style_.textMode == 1 || count < 2) {
      text = PrintedLength(units, length, lineGeometry_.lengthScale, true);
    } else {
      // A spacing that cannot be measured counts as zero.
      double spacing = 0.0;
      spacingLength(std::max(first, 0), spacing);
      text = CountTimesSpacingText(units, count, PrintedLength(units, spacing, 1.0, true), style_.textMode == 3);
    }

    double width = 0.0;
    if (!arcLayout) {
      double angle = textLayout_.angle;
      if (runs_.uniformBars) {
        angle = AngleFromX(segment);
        NormalizeTextAngle(angle);
      }
      const TextBox box = BoxOf(textLayout_.drawingStyle, text.c_str());
      const AcGeVector3d back = AcGeVector3d(box.centre, 0.0, 0.0).rotateBy(angle, kUp);
      width = box.width;
      appendText(text, angle, running + (effective + carried) / 2.0 - back, stagger.text(width < segment.length()));
    } else {
      AcGeVector3d placement = ArcPointAlongOffset(arc, starts[0], starts.last(), offsetVector,
                                                   running + (ProjectVector(segment, lineGeometry_.barAxis) + carried) / 2.0);
      const int index = textLayout_.rows.count();
      if (index < textLayout_.extraOffsets.length()) placement += textLayout_.extraOffsets[index];
      double angle = AngleFromX(starts[0] + placement - arc.center()) + rebar::kPi / 2.0;
      if (angle > rebar::TextFlipAngleEnd && !placement.isZeroLength()) {
        placement += placement.normal() * style_.textHeight;
      }
      if (angle > rebar::TextFlipAngle && angle < rebar::TextFlipAngleEnd) angle -= rebar::kPi;
      appendText(text, angle, placement, stagger.text(width < segment.length()));
    }
    running += effective + carried;
    carried = AcGeVector3d();
    carry = false;
  }
}

void MoShBarRowDimension::layoutEveryBarTexts(UnitsAndInputs& units) {
  AcGeVector3dArray vectors;
  AcArray<Adesk::Int32> adjacent;
  if (!shownBarVectors(vectors, adjacent)) return;
  AcGeVector3d running;
  TextStagger stagger;
  const int count = std::min(vectors.length(), adjacent.length());
  for (int i = 0; i < count; ++i) {
    const AcGeVector3d effective = runs_.uniformBars ? vectors[i] : ProjectVector(vectors[i], lineGeometry_.barAxis);
    if (adjacent[i] != 0) {
      const std::wstring text = PrintedLength(units, effective.length(), lineGeometry_.lengthScale, /*trimmed=*/false);
      const TextBox box = BoxOf(textLayout_.drawingStyle, text.c_str());
      const AcGeVector3d back = AcGeVector3d(box.centre, 0.0, 0.0).rotateBy(textLayout_.angle, kUp);
      appendText(text, textLayout_.angle, running + effective / 2.0 - back, stagger.text(box.width < effective.length()));
    } else {
      stagger.noText();
    }
    running += effective;
  }
}

bool MoShBarRowDimension::shownBarVectors(AcGeVector3dArray& vectors, AcArray<Adesk::Int32>& adjacent) {
  if (runs_.cutIds.isEmpty()) return false;
  if (!runs_.isRow) {
    bool havePrevious = false;
    AcGePoint3d previous;
    for (int i = runs_.firstIndex; i <= runs_.lastIndex; ++i) {
      if (i < 0 || i >= runs_.cutIds.length()) return false;
      ReadOrNotifyOpened<MoRcBarCut> cut(runs_.cutIds[i]);
      if (!cut) return false;
      const AcGePoint3d point = cut->totalTransform() * AcGePoint3d::kOrigin;
      if (havePrevious) {
        const AcGeVector3d step = point - previous;
        const AcGeVector3d effective = runs_.uniformBars ? step : ProjectVector(step, lineGeometry_.barAxis);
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
  ReadOrNotifyOpened<MoRcBarRowCut> rowCut(runs_.cutIds[0]);
  if (!rowCut) return false;
  const AcGeMatrix3d view = rowCut->viewTransform();
  AcArray<AcGeMatrix3d*> systems;
  rowCut->positionSystems(systems);
  // Entry p of the shown flags belongs to position p; a position beyond them is shown.
  const auto shown = [&](int position) {
    return style_.rowStyle == 1 || style_.rowStyle == 5 || position >= runs_.positionFlags.length() || runs_.positionFlags[position] == 1;
  };
  bool havePrevious = false;
  AcGePoint3d previous;
  int previousShown = -1;
  AcGeVector3d pending;
  bool hiddenPending = false;
  for (int i = std::max(runs_.firstIndex, 0); i <= runs_.lastIndex && i < systems.length(); ++i) {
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
  if (hiddenPending) {
    vectors.append(pending);
    adjacent.append(0);
  }
  if (showsStartShift()) {
    vectors.insertAt(0, -lineGeometry_.startShift);
    adjacent.insertAt(0, 1);
  }
  if (showsEndShift()) {
    vectors.append(lineGeometry_.endShift);
    adjacent.append(1);
  }
  return true;
}

Acad::ErrorStatus MoShBarRowDimension::spacingLength(Adesk::Int32 position, double& length) {
  AcGePoint3d from;
  AcGePoint3d to;
  if (runs_.cutIds.isEmpty()) return Acad::eInvalidInput;
  if (runs_.isRow) {
    ReadOrNotifyOpened<MoRcBarRowCut> rowCut(runs_.cutIds[0]);
    if (!rowCut) return rowCut.status();
    AcArray<AcGeMatrix3d*> systems;
    rowCut->positionSystems(systems);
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
    if (position + 1 < 0 || position + 1 >= runs_.cutIds.length()) return Acad::eInvalidInput;
    if (position >= 0) {
      ReadOrNotifyOpened<MoRcBarCut> cut(runs_.cutIds[position]);
      if (!cut) return cut.status();
      from = cut->totalTransform() * AcGePoint3d::kOrigin;
      ReadOrNotifyOpened<MoRcBarCut> next(runs_.cutIds[position + 1]);
      if (!next) return next.status();
      to = next->totalTransform() * AcGePoint3d::kOrigin;
    }
  }
  AcGeVector3d step = to - from;
  if (runs_.uniformBars) {
    step.z = 0.0;
  } else {
    step = ProjectVector(step, lineGeometry_.barAxis);
  }
  length = step.length() * lineGeometry_.lengthScale;
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::barDirection(AcGeVector3d& direction) {
  direction.set(1.0, 1.0, 0.0);
  if (runs_.cutIds.isEmpty()) return Acad::eNullObjectId;
  ReadOrNotifyOpened<MoRcBarCut> cut(runs_.cutIds[0]);
  if (!cut) return cut.status();
  if (const MoRcBarRowCut* rowCut = MoRcBarRowCut::cast(cut.get())) {
    if (runs_.firstIndex < 0 || runs_.lastIndex < runs_.firstIndex) return Acad::eNotApplicable;
    AcArray<AcGeMatrix3d*> systems;
    rowCut->positionSystems(systems);
    for (int i = runs_.firstIndex; i < systems.length(); ++i) {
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
  return ArcPointAlongOffset(arc, starts[0], starts.last(), lineGeometry_.offsetDirection * lineGeometry_.offsetDistance, shift);
}

void MoShBarRowDimension::nearerArcPoint(const AcGeCircArc3d& arc, AcGePoint3d& first, const AcGePoint3d& second) {
  NearerArcPoint(arc, first, second);
}

void MoShBarRowDimension::setOffset(const AcGeVector3d& direction, double distance) {
  assertWriteEnabled();
  if (!IsFinite(direction) || !std::isfinite(distance)) return;
  const AcGeVector3d along = ProjectVector(direction, lineGeometry_.offsetDirection);
  if (along.isZeroLength() || direction.isPerpendicularTo(lineGeometry_.offsetDirection)) return;
  // The line keeps its axis and may change side.
  lineGeometry_.offsetDirection = along.normal();
  lineGeometry_.offsetDistance = distance;
}
