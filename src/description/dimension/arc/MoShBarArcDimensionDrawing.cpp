// MoShBarArcDimension: what it draws and makes for others. The drawing reloads the settings and
// recomputes from the row cut (while dragged only the runs and texts, from the points held),
// then draws a mark where each run boundary meets the arc, the extension lines, the arc and one
// text per run. Beside it: the texts' layout along the arc, the spacing value that linked
// descriptions show, the arc description of a run and the run highlight.
//
// createRunCurve for a position beyond the last boundary answers 20092 and changes nothing; the run highlight
// takes the arrowheads of the row dimension's run curves. Without a measurable spacing (bars seen end-on, parallel
// bars) spacingRangeText answers an empty text and 153.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <utility>

#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenForReadOrNotify.h"
#include "common/errors/Messages.h"
#include "common/geometry/Angles.h"
#include "common/geometry/VectorHelpers.h"
#include "common/status/Status.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "db/entities/AcDbArc.h"
#include "description/dimension/ArcDimensionMath.h"
#include "description/dimension/MoShBarArcDimension.h"
#include "description/entities/MoShBarArcDescription.h"
#include "description/support/DescriptionSupport.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"

using arc_dimension::AngleFromTo;
using arc_dimension::AngleOf;
using arc_dimension::Flat;
using arc_dimension::MeetLines;
using arc_dimension::RayOnCircle;
using arc_dimension::RayOnCircleAlong;
using arc_dimension::Turned;

namespace {

const AcGeVector3d kUp(0.0, 0.0, 1.0);
constexpr double kPi = 3.14159265358979;
constexpr double kQuarterPi = 0.7853981633974475;
constexpr double kHalfPi = 1.570796326794895;
// A text turned beyond 185 degrees is turned back by a half turn.
constexpr double kTurnBackAngle = 3.228859116189506;
constexpr double kPointTolerance = 1e-5;
constexpr const wchar_t* kModelSpace = L"*Model_Space";

bool Holds(const AcArray<Adesk::Int32>& list, Adesk::Int32 value) { return list.contains(value); }

AcGeVector3d UnitOf(const AcGeVector3d& v) { return v.isZeroLength() ? v : v.normal(); }

// A length written as a dimension text.
std::wstring DimensionText(UnitsAndInputs& units, double value, bool trim) {
  wchar_t text[64] = {};
  static_cast<void>(units.dimensionText(&value, text));
  if (trim) TrimTrailingZeros(text);
  return text;
}

// The text into the caller's buffer of `capacity` characters, cut short and ended.
void PutText(wchar_t* buffer, std::size_t capacity, const std::wstring& text) {
  if (buffer == nullptr || capacity == 0) return;
  const std::size_t length = std::min(text.size(), capacity - 1);
  std::wmemcpy(buffer, text.c_str(), length);
  buffer[length] = L'\0';
}

}  // namespace

AcGeVector3d ArcStartTangent(const AcGePoint3d& f, const AcGePoint3d& e, const AcGePoint3d& c, bool& counterClockwise) {
  const AcGeVector3d u = f - c;
  const double angle = AngleFromTo(u, e - c);
  counterClockwise = angle <= kPi;
  const double turn = counterClockwise ? kQuarterPi : -kQuarterPi;
  return UnitOf(ProjectVector(Turned(u, turn), PerpendicularXY(u)));
}

// ---- extension lines ----

bool MoShBarArcDimension::buildExtensionLines(double& radius, AcGePoint3dArray& points, bool& extended,
                                              AcArray<Adesk::Boolean>& runStarts, AcGeVector3d& startTangent,
                                              bool& counterClockwise) const {
  radius = drawingRadius();
  const int pairs = caches().positionPoints.length() / 2;
  if (pairs < 1) return false;
  const AcGeVector3d firstBar = caches().positionPoints[1] - caches().positionPoints[0];
  int tangent = pairs - 1;
  for (int k = 1; k < pairs; ++k) {
    const AcGeVector3d bar = caches().positionPoints[2 * k + 1] - caches().positionPoints[2 * k];
    if (firstBar.isZeroLength() || bar.isZeroLength() || firstBar.isParallelTo(bar)) continue;
    tangent = k;
    break;
  }
  const int n = lineGeometry().barPoints.length();
  if (n == 0 || lineGeometry().pointOffsets.length() != n) return false;
  startTangent = ArcStartTangent(lineGeometry().barPoints[0], caches().positionPoints[2 * tangent + 1], arcCenter_, counterClockwise);
  const double gap = style().extLineGap;
  const double nearDistance = lineGeometry().barPoints[0].distanceTo(arcCenter_);
  const double farDistance = (lineGeometry().barPoints[0] + lineGeometry().pointOffsets[0]).distanceTo(arcCenter_);
  for (int i = 0; i < n; ++i) {
    const AcGePoint3d p = lineGeometry().barPoints[i];
    const AcGePoint3d q = p + lineGeometry().pointOffsets[i];
    if (nearDistance <= radius + gap && farDistance >= radius - gap) {
      // The bar reaches the arc: no extension line.
      points.append(q);
      points.append(p);
      extended = false;
    } else {
      AcGePoint3d start = nearDistance <= radius + gap ? q : p;
      AcGePoint3d end;
      if (!RayOnCircle(arcCenter_, radius, start, end)) return false;
      const AcGeVector3d along = UnitOf(end - start);
      start += gap * along;
      if (start.distanceTo(end) > style().extLineBelow) start = end - style().extLineBelow * along;
      end += style().extLineBeyond * along;
      points.append(start);
      points.append(end);
      extended = true;
    }
    const Adesk::Int32 position = i < static_cast<int>(lineGeometry().positionMarks.size()) ? lineGeometry().positionMarks[static_cast<std::size_t>(i)].index : -1;
    runStarts.append(Holds(runs().markedPositions, position) ? Adesk::kTrue : Adesk::kFalse);
  }
  return true;
}

// ---- drawing ----

void MoShBarArcDimension::commonDraw(AcGiCommonDraw* draw, bool exploding) {
  try {
    // The offset is repaired before the dimension is drawn, as the row dimension's line geometry
    // does and as reading the record does: a dimension drawn and saved holds what reading it
    // back gives, so opening and saving the drawing again writes the same file. For the same
    // reason the drawing keeps the dimension's own style (mark kinds, text mode, row style,
    // sizes), which it took from the settings when it was made, as the row dimension does: were
    // the current settings taken again here, a drawing saved after a regeneration would hold
    // the settings of whoever drew it last.
    repairOffset();
    if (draw->isDragging() == 0) {
      update(false);
    } else {
      AcArray<Adesk::Int32> list;
      AcGeDoubleArray spacings;
      static_cast<void>(collectRuns(list, &spacings, /*addAddedPositions=*/true, /*addShownPositions=*/false));
      static_cast<void>(layoutArcTexts(list, nullptr));
    }
    double radius = 0.0;
    AcGePoint3dArray lines;
    bool extended = false;
    AcArray<Adesk::Boolean> runStarts;
    AcGeVector3d startTangent;
    bool counterClockwise = false;
    if (!buildExtensionLines(radius, lines, extended, runStarts, startTangent, counterClockwise)) return;
    if (exploding && !layerId().isNull()) draw->subEntityTraits().setLayer(layerId());
    AcGePoint3d start;
    AcGePoint3d end;
    const int boundaries = runStarts.length();
    for (int k = 0; k < boundaries; ++k) {
      const Adesk::Int32 kind = runStarts[k] ? style().endMarkKind : style().innerMarkKind;
      AcGePoint3d mark;
      if (RayOnCircle(arcCenter_, radius, lines[2 * k], mark)) {
        if (k == 0) {
          drawMark(draw, mark, -startTangent, kind, false);
          start = mark;
        } else {
          const AcGeVector3d along = Turned(startTangent, signedSweep(start - arcCenter_, mark - arcCenter_));
          drawMark(draw, mark, along, kind, false);
          if (k != boundaries - 1 && kind >= 1 && kind <= 3) drawMark(draw, mark, -along, kind, true);
        }
        end = mark;
      }
      if (extended) {
        const AcGePoint3d ends[2] = {lines[2 * k], lines[2 * k + 1]};
        draw->rawGeometry()->polyline(2, ends);
      }
    }
    const double sweep = signedSweep(start - arcCenter_, end - arcCenter_);
    if (sweep < 0.0) {
      draw->rawGeometry()->circularArc(arcCenter_, radius, kUp, end - arcCenter_, -sweep);
    } else {
      draw->rawGeometry()->circularArc(arcCenter_, radius, kUp, start - arcCenter_, sweep);
    }
    if (!hasText()) return;
    draw->subEntityTraits().setColor(static_cast<Adesk::UInt16>(style().colours.texts & 0xFFFF));
    for (int i = 0; i < textLayout().rows.count(); ++i) {
      const DescString& row = textLayout().rows.at(i);
      if (row.text() == nullptr) continue;
      const AcGeVector3d placed = i < textLayout().positions.length() ? textLayout().positions[i] : AcGeVector3d();
      const AcGeVector3d moved = i < textLayout().extraOffsets.length() ? textLayout().extraOffsets[i] : AcGeVector3d();
      draw->rawGeometry()->text(arcCenter_ + placed + moved, kUp, Turned(AcGeVector3d::kXAxis, row.angle()),
                                row.text(), -1, Adesk::kFalse, textLayout().drawingStyle);
    }
  } catch (...) {
    ShowErrorText(L"Exception in MoShBarRowDimension::commonDraw");
  }
}

// ---- texts ----

bool MoShBarArcDimension::layoutArcTexts(const AcArray<Adesk::Int32>&, AcGePoint3dArray* points) {
  const int n = lineGeometry().barPoints.length();
  if (n == 0 || lineGeometry().pointOffsets.length() != n || static_cast<int>(lineGeometry().positionMarks.size()) != n) return false;
  AcGePoint3d previousNear = lineGeometry().barPoints[0];
  AcGePoint3d previousFar = previousNear + lineGeometry().pointOffsets[0];
  const double radius = drawingRadius();
  if (points == nullptr) {
    textLayout().positions.setLogicalLength(0);
    textLayout().rows.removeAll();
  }
  UnitsAndInputs units;
  AcGePoint3d reference = style().distanceKind == 0   ? previousNear
                          : style().distanceKind == 1 ? previousNear + (previousFar - previousNear) / 2.0
                                               : previousFar;
  double measuring = arcCenter_.distanceTo(reference);
  static_cast<void>(units.sizeForSaving(nullptr, &measuring));
  double e = kPointTolerance;
  static_cast<void>(units.sizeForLoading(&e));
  const auto position = [this](int i) { return lineGeometry().positionMarks[static_cast<std::size_t>(i)].index; };
  Adesk::Int32 pending = 0;
  int textIndex = 0;
  for (int i = 1; i < n; ++i) {
    const PositionMark& mark = lineGeometry().positionMarks[static_cast<std::size_t>(i)];
    if (!Holds(runs().markedPositions, mark.index) && mark.atBar &&
        (mark.index >= 0 || !Holds(runs().markedPositions, runs().firstIndex))) {
      // An added position: its run goes on into the next text.
      pending += position(i) - position(i - 1);
      continue;
    }
    const AcGePoint3d near = lineGeometry().barPoints[i];
    const AcGePoint3d far = near + lineGeometry().pointOffsets[i];
    AcGeVector3d u = previousFar - previousNear;
    AcGeVector3d v = far - near;
    if (u.length() <= e) u = previousFar - arcCenter_;
    if (v.length() <= e) v = far - arcCenter_;
    const double sweep = signedSweep(u, v);
    AcGePoint3d onArc;
    if (!RayOnCircleAlong(arcCenter_, radius, Turned(u, sweep / 2.0), onArc)) return false;
    AcGeVector3d l = onArc - arcCenter_;
    l = UnitOf(l) * (l.length() + style().textOffset);
    // The user's offset of this text; one is made for a text that has none yet.
    while (textLayout().extraOffsets.length() <= textIndex) textLayout().extraOffsets.append(AcGeVector3d());
    const AcGeVector3d o = textLayout().extraOffsets[textIndex];
    const double length = std::fabs(measuring * sweep);
    const Adesk::Int32 count = position(i) - position(i - 1) + pending;
    const double spacing = count > 0 ? length / count : length;
    std::wstring text;
    if (style().textMode == 1) {
      text = DimensionText(units, length, /*trim=*/false);
    } else if (style().textMode == 2) {
      text = std::to_wstring(count) + L"x" + DimensionText(units, spacing, true);
    } else {
      text = std::to_wstring(count) + L"x" + DimensionText(units, spacing, true) + L"=" +
             DimensionText(units, count * spacing, true);
    }
    AcGePoint2d low;
    AcGePoint2d high;
    textLayout().drawingStyle.extentsBox(text.c_str(), Adesk::kFalse, -1, Adesk::kFalse, low, high);
    if (points != nullptr) {
      points->append(arcCenter_ + l + o + UnitOf(l) * (style().textHeight / 2.0));
    } else {
      double angle = AngleOf(l + o) + kHalfPi;
      if (angle > rebar::TextFlipAngleEnd) l += UnitOf(l) * style().textHeight;
      if (angle > kTurnBackAngle) angle -= kPi;
      if (angle > rebar::TextFlipAngle) angle -= kPi;
      l -= Turned(AcGeVector3d(low.x + 0.5 * (high.x - low.x), 0.0, 0.0), angle);
      textLayout().positions.append(l);
      DescString row(text.c_str(), 0);
      static_cast<void>(row.setAngle(angle));
      textLayout().rows.append(row);
    }
    ++textIndex;
    previousNear = near;
    previousFar = far;
    pending = 0;
  }
  return true;
}

Acad::ErrorStatus MoShBarArcDimension::spacingRangeText(AcDbObjectId, Adesk::Int32 a, Adesk::Int32 b, wchar_t** text,
                                                        std::size_t capacity, bool) {
  assertReadEnabled();
  wchar_t* buffer = text != nullptr ? *text : nullptr;
  PutText(buffer, capacity, L"");
  AcGePoint3d lower;
  AcGePoint3d upper;
  if (const Acad::ErrorStatus status = barExtents(lower, upper, 0); status != Acad::eOk) return status;
  if (runs().cutIds.isEmpty()) return status::kRefusedOrUnavailable;
  AcGeMatrix3d view;
  AcGeMatrix3d first;
  AcGeMatrix3d second;
  {
    OpenedObject<MoRcBarRowCut> cut(runs().cutIds[0], AcDb::kForRead);
    const Acad::ErrorStatus opened = cut.status();
    if (!cut && (HeldElsewhere(opened) || opened == Acad::eWasOpenForRead)) cut.open(runs().cutIds[0], AcDb::kForNotify);
    if (!cut) return cut.status();
    view = cut->viewTransform();
    AcArray<AcGeMatrix3d*> systems;
    cut->positionSystems(systems);
    const Adesk::Int32 m = (a + b) / 2;
    const auto systemOf = [&systems](Adesk::Int32 p) {
      return p >= 0 && p < systems.length() && systems[p] != nullptr ? *systems[p] : AcGeMatrix3d::kIdentity;
    };
    first = systemOf(m);
    second = systemOf(m + 1);
  }
  AcGePoint3d a1 = Flat((view * first) * lower);
  AcGePoint3d b1 = Flat((view * first) * upper);
  AcGePoint3d a2 = Flat((view * second) * lower);
  AcGePoint3d b2 = Flat((view * second) * upper);
  // A bar seen end-on has no line to measure along.
  if (a1.distanceTo(b1) < 0.0001 || a2.distanceTo(b2) < 0.0001) return status::kNoPositionRuns;
  AcGePoint3d f;
  if (!MeetLines(a1, b1 - a1, a2, b2 - a2, f)) return status::kNoPositionRuns;
  if (b1.distanceTo(f) < a1.distanceTo(f)) std::swap(a1, b1);
  if (b2.distanceTo(f) < a2.distanceTo(f)) std::swap(a2, b2);
  const double angle = (b1 - a1).angleTo(b2 - a2);
  const AcGePoint3d reference = style().distanceKind == 0 ? a1 : style().distanceKind == 1 ? a1 + (b1 - a1) / 2.0 : b1;
  const double scale = std::isfinite(lineGeometry().lengthScale) && lineGeometry().lengthScale > 0.0 ? lineGeometry().lengthScale : 1.0;
  double spacing = angle * f.distanceTo(reference) / scale;
  UnitsAndInputs units;
  static_cast<void>(units.sizeForSaving(nullptr, &spacing));
  wchar_t written[64] = {};
  std::swprintf(written, 64, L"%f", spacing);
  PutText(buffer, capacity, written);
  return Acad::eOk;
}

// ---- what it makes ----

Acad::ErrorStatus MoShBarArcDimension::createDescriptions(
    Adesk::Int32 start, Adesk::Int32 end, const wchar_t* label1, const wchar_t* label2, bool isFirstRun,
    bool isLastRun, AcDbObjectId& objectId, AcDbObjectId bubbleLayer, AcDbObjectId leaderLayer,
    AcDbObjectId maskLayer, AcDbObjectId labelLayer, Adesk::Int32 runNumber, const AcGeVector3d&, double,
    const AcGeVector3d&, const AcGeVector3d&, bool, const AcGePoint3d&, const AcGePoint3d&) {
  assertWriteEnabled();
  Adesk::Int32 code = 0;
  AcGePoint3d anchor;
  AcGeVector3d offset;
  AcGeVector3d run;
  bool special = false;
  runGeometry(code, anchor, offset, run, start, end, isFirstRun, isLastRun, special);
  if (code != 1) return Acad::eNotApplicable;
  auto description = std::make_unique<MoShBarArcDescription>();
  description->setMainObjectId(this->objectId());
  // The run direction of an arc is left as the zero vector.
  description->setTextAngle(0.0);
  description->addMaskRow(L"&I");
  if (label1 != nullptr && *label1 != L'\0') description->addLabelRow(label1);
  if (label2 != nullptr && *label2 != L'\0') description->addLabelRow(label2);
  description->setPosition(AcGePoint3d::kOrigin);
  double width = 0.0;
  double height = 0.0;
  description->layoutSize(width, height);
  update(false);
  const AcGePoint3d middle = midArcPoint(start, end);
  const AcGeVector3d radial = middle - arcCenter_;
  description->setPosition(arcCenter_ + UnitOf(radial) * (radial.length() + 1.5 * height));
  description->setLayers(&bubbleLayer, &leaderLayer, &maskLayer, &labelLayer);
  description->setXrecordValues(start, end);
  return appendDescription(std::move(description), objectId, runNumber);
}

Acad::ErrorStatus MoShBarArcDimension::createRunCurve(bool, Adesk::Int32 first, Adesk::Int32 last,
                                                      AcDbObjectIdArray& ids) {
  double radius = 0.0;
  AcGePoint3dArray lines;
  bool extended = false;
  AcArray<Adesk::Boolean> runStarts;
  AcGeVector3d startTangent;
  bool counterClockwise = false;
  if (!buildExtensionLines(radius, lines, extended, runStarts, startTangent, counterClockwise)) {
    return status::kRefusedOrUnavailable;
  }
  AcArray<Adesk::Int32> list;
  static_cast<void>(collectRuns(list, nullptr, /*addAddedPositions=*/false, /*addShownPositions=*/false));
  // The entry of the list nearest to `position`, searched from `from`; -1 when there is none.
  const auto nearest = [&list](Adesk::Int32 position, int from) {
    for (int j = from; j < list.length(); ++j) {
      if (list[j] == position) return j;
      if (list[j] > position) {
        const Adesk::Int32 previous = j > from ? list[j - 1] : -1;
        return position - previous < list[j] - position ? j - 1 : j;
      }
    }
    return -1;
  };
  const int a = nearest(first, 0);
  const int b = a >= 0 ? nearest(last, a + 1) : -1;
  if (a < 0 || b < 0) return status::kRefusedOrUnavailable;
  // The boundary record of a list entry (records are kept only for positions with points).
  const auto recordOf = [this](Adesk::Int32 position) {
    for (std::size_t k = 0; k < lineGeometry().positionMarks.size(); ++k) {
      if (lineGeometry().positionMarks[k].index == position) return static_cast<int>(k);
    }
    return -1;
  };
  const int startRecord = recordOf(list[a]);
  const int endRecord = recordOf(list[b]);
  if (startRecord < 0 || endRecord < 0 || 2 * std::max(startRecord, endRecord) + 1 >= lines.length()) {
    return status::kRefusedOrUnavailable;
  }
  AcGePoint3d s;
  AcGePoint3d e;
  if (!RayOnCircle(arcCenter_, radius, lines[2 * startRecord + 1], s) ||
      !RayOnCircle(arcCenter_, radius, lines[2 * endRecord + 1], e)) {
    return status::kRefusedOrUnavailable;
  }
  const double startAngle = AngleOf(s - arcCenter_);
  const double endAngle = AngleOf(e - arcCenter_);
  auto arc = counterClockwise ? std::make_unique<AcDbArc>(arcCenter_, kUp, radius, startAngle, endAngle)
                              : std::make_unique<AcDbArc>(arcCenter_, -kUp, radius, kPi - startAngle, kPi - endAngle);
  AcDbObjectId arcId;
  if (AppendToCurrentSpace(arc.get(), &arcId, kModelSpace, /*closeEntity=*/false, /*useOpenRecord=*/true) ==
      Acad::eOk) {
    // Red, set once the drawing's defaults are in.
    static_cast<void>(arc->setColorIndex(1));
    arc.release()->close();
    ids.append(arcId);
  }
  // The arrowheads point outwards along the arc: the tangent at the first boundary turned to S
  // and to E, reversed at S.
  const AcGeVector3d fromFirst = lines[1] - arcCenter_;
  ids.append(createArrowhead(s, -Turned(startTangent, signedSweep(fromFirst, s - arcCenter_))));
  ids.append(createArrowhead(e, Turned(startTangent, signedSweep(fromFirst, e - arcCenter_))));
  return Acad::eOk;
}
