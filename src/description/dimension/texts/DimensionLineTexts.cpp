// The numbers, stagger, offsets, arc points and line pieces of a bar-row dimension's texts.
//
// Around texts centred on the line, a gap inside an earlier, longer one does not open the line again; the last
// piece starts after the furthest gap end.
#include "description/dimension/texts/DimensionLineTexts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "common/geometry/Angles.h"
#include "common/geometry/VectorHelpers.h"
#include "common/units/UnitsAndInputs.h"
#include "description/support/DescriptionSupport.h"
#include "ge/AcGeLine3d.h"

namespace {

const AcGeVector3d kUp(0.0, 0.0, 1.0);
// Room for a printed number (the units facade cuts its text to this).
constexpr std::size_t kNumberCapacity = 100;

// TrimTrailingZeros shortens the text in place as a C string, so a terminator is put in first and
// the string is then cut to its new length.
std::wstring Trimmed(std::wstring text) {
  text.push_back(L'\0');
  TrimTrailingZeros(text.data());
  text.resize(std::char_traits<wchar_t>::length(text.c_str()));
  return text;
}

std::wstring DimensionText(UnitsAndInputs& units, double value) {
  wchar_t text[kNumberCapacity] = L"";
  units.dimensionText(&value, text);
  return text;
}

// The sweep of an arc from `from` to `to` about its centre and +Z, the shorter way round
// (from and to exchanged when the sweep exceeds pi).
double ShorterSweep(const AcGePoint3d& centre, AcGePoint3d from, AcGePoint3d to, AcGeVector3d& startVector) {
  // Angles run counter-clockwise about +Z in 0..2 pi. With from at 0 and to at 270 degrees the
  // sweep exceeds pi, so the start vector becomes the one at 270 and the sweep 90 degrees. Callers
  // must measure from startVector, not from their own first point.
  AcGeVector3d u = from - centre;
  AcGeVector3d v = to - centre;
  double sweep = u.angleTo(v, kUp);
  if (sweep > rebar::kPi) {
    std::swap(u, v);
    sweep = 2.0 * rebar::kPi - sweep;
  }
  startVector = u;
  return sweep;
}

// The meeting points of the line through `point` along `direction` with the arc.
int ArcMeetings(const AcGeCircArc3d& arc, const AcGePoint3d& point, const AcGeVector3d& direction,
                AcGePoint3d& first, AcGePoint3d& second) {
  // A count of 0 stands for a missing direction as well as for no meeting; callers check it before
  // they use the points.
  if (direction.isZeroLength()) return 0;
  int count = 0;
  if (!arc.intersectWith(AcGeLine3d(point, direction), count, first, second)) return 0;
  return count;
}

}  // namespace

std::wstring PrintedLength(UnitsAndInputs& units, double drawingLength, double lengthScale, bool trimmed) {
  double value = drawingLength * lengthScale;
  units.sizeForSaving(nullptr, &value);
  const std::wstring text = DimensionText(units, value);
  return trimmed ? Trimmed(text) : text;
}

// from_chars takes only a point as the decimal sign and refuses a leading plus, hence the comma
// becomes a point and the plus is stepped over. The text "12,5 mm" stops at the blank and gives
// 12.5; text that is unreadable or out of range gives 0.
double ReadPrintedNumber(const std::wstring& text) {
  std::string narrow;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
  for (; i < text.size() && narrow.size() < kNumberCapacity; ++i) {
    const wchar_t c = text[i];
    if (c == L',' || c == L'.') {
      narrow.push_back('.');
    } else if ((c >= L'0' && c <= L'9') || c == L'-' || c == L'+' || c == L'e' || c == L'E') {
      narrow.push_back(static_cast<char>(c));
    } else {
      break;
    }
  }
  const char* begin = narrow.data();
  if (!narrow.empty() && narrow.front() == '+') ++begin;
  double value = 0.0;
  const auto [end, error] = std::from_chars(begin, narrow.data() + narrow.size(), value);
  static_cast<void>(end);
  return error == std::errc() ? value : 0.0;
}

std::wstring CountTimesSpacingText(UnitsAndInputs& units, std::int32_t count, const std::wstring& spacing,
                                   bool withTotal) {
  std::wstring text = std::to_wstring(count) + L"x" + spacing;
  if (withTotal) {
    // The total is built from the printed spacing, so it agrees with the number beside it: 7 times
    // a printed 12.5 is 87.5 before the unit scale, even if the length behind it is 12.46.
    const double total = static_cast<double>(count) * ReadPrintedNumber(spacing) / units.unitScale();
    text += L"=" + Trimmed(DimensionText(units, total));
  }
  return text;
}

// The value alternates along texts that do not fit: after a fitting text, three of them get 0, 1,
// 0. A fitting one gets 0 and starts the alternation afresh. Each result depends on the call
// before, so call it once per text, in their order.
std::int32_t TextStagger::text(bool fits) {
  std::int32_t value = 0;
  if (!fits) {
    value = madeText_ && notFitted_ ? (last_ == 0 ? 1 : 0) : 0;
    notFitted_ = true;
  } else {
    notFitted_ = false;
  }
  last_ = value;
  madeText_ = true;
  return value;
}

void TextOffsetVectorsOf(const AcGeVector3d& offsetDirection, const AcGeVector3d& barAxis, bool uniformBars,
                         double textOffset, double textHeight, AcGeVector3d& offset, AcGeVector3d* beyond,
                         AcGeVector3d* half) {
  AcGeVector3d across = uniformBars ? offsetDirection : ProjectVector(offsetDirection, PerpendicularXY(barAxis));
  across = across.isZeroLength() ? AcGeVector3d() : across.normal() * textOffset;
  const double angle = AcGeVector3d::kXAxis.angleTo(across, AcGeVector3d::kZAxis);
  // The turn must come before back is formed, as half and beyond point against the final offset.
  // With textOffset 2 and textHeight 3, offset has length 2, and on the opposite side half has 1.5
  // and beyond 5. A zero across leaves all three zero.
  if (angle < rebar::TextFlipAngleShifted || angle > rebar::TextFlipAngleShiftedEnd) across = -across;
  offset = across;
  const AcGeVector3d back = across.isZeroLength() ? AcGeVector3d() : (-across).normal();
  if (half != nullptr) *half = back * (textHeight / 2.0);
  if (beyond != nullptr) *beyond = back * (across.length() + textHeight);
}

void NearerArcPoint(const AcGeCircArc3d& arc, AcGePoint3d& first, const AcGePoint3d& second) {
  const AcGePoint3d centre = arc.center();
  AcGeVector3d start;
  const double sweep = ShorterSweep(centre, arc.startPoint(), arc.endPoint(), start);
  const double firstAngle = start.angleTo(first - centre, kUp);
  if (firstAngle <= sweep) return;
  const double secondAngle = start.angleTo(second - centre, kUp);
  if (secondAngle <= sweep) {
    first = second;
    return;
  }
  // With both points off the arc, the angle to the closer arc end decides: angle - sweep past the
  // end, 2 pi - angle before the start. With a sweep of 90 degrees, 120 lies 30 away and 350 lies
  // 10 away, so 350 wins; a tie keeps first.
  const auto beyond = [&](double angle) { return std::min(angle - sweep, 2.0 * rebar::kPi - angle); };
  if (beyond(firstAngle) > beyond(secondAngle)) first = second;
}

AcGeVector3d ArcPointAlongOffset(const AcGeCircArc3d& arc, const AcGePoint3d& firstStart,
                                 const AcGePoint3d& lastStart, const AcGeVector3d& offset, const AcGeVector3d& shift) {
  AcGeVector3d start;
  const double sweep = ShorterSweep(arc.center(), firstStart, lastStart, start);
  AcGePoint3d first;
  AcGePoint3d second;
  const int count = ArcMeetings(arc, firstStart + shift, offset, first, second);
  if (count == 0) return shift;
  AcGePoint3d chosen = first;
  // second is taken whenever it lies within the sweep, even if first does too. The result counts
  // from firstStart, not from the shifted point, so it can take the place of shift.
  if (count == 2 && start.angleTo(second - arc.center(), kUp) <= sweep) chosen = second;
  return chosen - firstStart;
}

AcGePoint3d ArcPointFrom(const AcGeCircArc3d& arc, const AcGePoint3d& point, const AcGeVector3d& offset) {
  AcGePoint3d first;
  AcGePoint3d second;
  const int count = ArcMeetings(arc, point, offset, first, second);
  if (count == 0) return point;
  if (count == 2) NearerArcPoint(arc, first, second);
  return first;
}

std::vector<LinePiece> LinePiecesAroundTexts(const AcGePoint3d& u, const AcGePoint3d& v, const AcGePoint3d& lineStart,
                                             const std::vector<AcGeVector3d>& textVectors,
                                             const std::vector<AcGeVector3d>& textDirections) {
  if (u.isEqualTo(v)) return {};
  const AcGeLine3d line(u, v);
  const AcGeVector3d across = (u - v).rotateBy(rebar::kPi / 2.0, kUp).normal();
  // The parameter on the line (0 at u, 1 at v) of the point across from p.
  const auto paramAcross = [&](const AcGePoint3d& p) {
    AcGePoint3d meeting;
    return line.intersectWith(AcGeLine3d(p, across), meeting) ? line.paramOf(meeting) : line.paramOf(p);
  };
  struct Gap {
    double start;
    double end;
  };
  std::vector<Gap> gaps;
  const std::size_t texts = std::min(textVectors.size(), textDirections.size());
  for (std::size_t i = 0; i < texts; ++i) {
    const AcGePoint3d p = lineStart + textVectors[i];
    const double t1 = paramAcross(p);
    const double t2 = paramAcross(p + textDirections[i]);
    // A text may run against the line, so its two parameters are put in order first. Gaps wholly
    // off the line are dropped, and one reaching past both ends leaves no piece at all.
    const Gap gap{std::min(t1, t2), std::max(t1, t2)};
    if (gap.end < 0.0 || gap.start > 1.0) continue;
    if (gap.start < 0.0 && gap.end > 1.0) return {};
    gaps.push_back(gap);
  }
  if (gaps.empty()) return {{u, v}};
  std::stable_sort(gaps.begin(), gaps.end(), [](const Gap& a, const Gap& b) { return a.start < b.start; });
  std::vector<LinePiece> pieces;
  if (gaps.front().start > 0.0) pieces.push_back({u, line.evalPoint(gaps.front().start)});
  // A gap inside an earlier, longer one does not open the line again.
  double covered = gaps.front().end;
  // Relies on the gaps being sorted by start. Gaps 0.2 to 0.7, 0.3 to 0.4 and 0.8 to 0.9 give the
  // pieces 0 to 0.2, 0.7 to 0.8 and 0.9 to 1: the second gap starts below the covered 0.7, and the
  // maximum keeps it from pulling covered back to 0.4.
  for (std::size_t k = 1; k < gaps.size(); ++k) {
    if (gaps[k].start > covered) pieces.push_back({line.evalPoint(covered), line.evalPoint(gaps[k].start)});
    covered = std::max(covered, gaps[k].end);
  }
  if (covered < 1.0) pieces.push_back({line.evalPoint(covered), v});
  return pieces;
}
