// MoShBarRowDimension: the texts and the drawing of a dimension over separate cuts of bars lying
// in the drawing plane. The texts measure between the cut records' cut points (ranges between
// breaks, or every spacing); each stands centred on the middle of its range, read from left to
// right. The drawers draw the texts, the marks with their extension lines and the pieces of the
// dimension line that the line geometry built, each in its own colour, the colour in effect
// before put back afterwards.
//
// The marks drawer puts back the colour in effect before it, which the marks (drawn in their own colour) would
// otherwise leave.
#include <cmath>
#include <string>

#include "common/geometry/Angles.h"
#include "common/geometry/VectorHelpers.h"
#include "common/units/UnitsAndInputs.h"
#include "description/dimension/texts/DimensionLineTexts.h"
#include "description/dimension/drawing/DimensionMarks.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"

namespace {

const AcGeVector3d kUp(0.0, 0.0, 1.0);

// Sets the colour index (its low 16 bits) for the rest of the scope and puts the colour in
// effect before back at its end.
class ColourScope {
 public:
  ColourScope(AcGiCommonDraw& draw, Adesk::Int32 colour)
      : traits_(draw.subEntityTraits()), saved_(traits_.color()) {
    traits_.setColor(static_cast<Adesk::UInt16>(colour & 0xFFFF));
  }
  ~ColourScope() { traits_.setColor(saved_); }
  ColourScope(const ColourScope&) = delete;
  ColourScope& operator=(const ColourScope&) = delete;

 private:
  AcGiSubEntityTraits& traits_;
  Adesk::UInt16 saved_;
};

void DrawLine(AcGiCommonDraw& draw, const AcGePoint3d& from, const AcGePoint3d& to) {
  const AcGePoint3d points[2] = {from, to};
  draw.rawGeometry()->polyline(2, points, nullptr, -1);
}

// Arrow heads point one way; dots and ticks are the same either way.
bool IsDirectional(Adesk::Int32 kind) {
  return kind == kHalfArrowMark || kind == kOpenArrowMark || kind == kFilledArrowMark;
}

}  // namespace

void MoShBarRowDimension::buildLyingTexts() {
  const std::vector<RowCutInfo>& cuts = caches_.lyingPath.cuts;
  const int n = static_cast<int>(cuts.size());
  if (n < 2) return;
  std::vector<int> breaks = {0};
  for (int i = 1; i <= n - 2; ++i) {
    if (cuts[static_cast<std::size_t>(i)].flags[2]) breaks.push_back(i);
  }
  breaks.push_back(n - 1);
  std::vector<int> bounds = breaks;
  if (style_.everyBar && style_.rowStyle >= 0 && style_.rowStyle <= 5) {
    bounds.assign(1, 0);
    for (std::size_t k = 0; k + 1 < breaks.size(); ++k) {
      for (int i = breaks[k] + 1; i < breaks[k + 1]; ++i) bounds.push_back(i);
      if (k + 2 < breaks.size()) bounds.push_back(breaks[k + 1]);
    }
    bounds.push_back(n - 1);
  }

  UnitsAndInputs units;
  const auto distance = [&](int a, int b) {
    AcGeVector3d vector = cuts[static_cast<std::size_t>(b)].cutPoint - cuts[static_cast<std::size_t>(a)].cutPoint;
    if (!runs_.uniformBars) vector = ProjectVector(vector, caches_.lyingPath.barAxis);
    return PrintedLength(units, vector.length(), lineGeometry_.lengthScale, /*trimmed=*/true);
  };
  TextRecord work;
  for (std::size_t k = 0; k + 1 < bounds.size(); ++k) {
    const int e = bounds[k];
    const int f = bounds[k + 1];
    std::wstring text;
    bool made = true;
    if (style_.everyBar) {
      made = f == e + 1;
      if (made) text = distance(e, f);
    } else if (style_.textMode == 1) {
      text = distance(e, f);
    } else if (style_.textMode == 2 || style_.textMode == 3) {
      text = std::to_wstring(f - e) + L"x" + distance(e, e + 1);
      if (style_.textMode == 3) text += L"=" + distance(e, f);
    } else {
      made = false;
    }
    if (!made) continue;
    work.firstIndex = e;
    work.lastIndex = f;
    work.direction = caches_.lyingPath.runDirection;
    textLayout_.drawingStyle.extentsBox(text.c_str(), Adesk::kFalse, -1, Adesk::kFalse, work.extentsMin, work.extentsMax);
    work.setText(text.c_str());
    if (placeLyingText(work)) caches_.lyingTexts.push_back(work);
  }
}

bool MoShBarRowDimension::placeLyingText(TextRecord& record) {
  const int n = static_cast<int>(caches_.lyingPath.cuts.size());
  if (record.firstIndex == record.lastIndex || record.firstIndex < 0 || record.firstIndex >= n ||
      record.lastIndex < 0 || record.lastIndex >= n) {
    return false;
  }
  const AcGePoint3d& from = caches_.lyingPath.cuts[static_cast<std::size_t>(record.firstIndex)].barPoint;
  const AcGePoint3d& to = caches_.lyingPath.cuts[static_cast<std::size_t>(record.lastIndex)].barPoint;
  const AcGePoint3d anchor = midpoint(from, to);
  double angle = std::atan2(record.direction.y, record.direction.x);
  if (angle < 0.0) angle += 2.0 * rebar::kPi;
  if (angle > rebar::TextFlipAngle && angle < rebar::TextFlipAngleEnd) record.direction = -record.direction;
  AcGeVector3d normal = kUp.crossProduct(record.direction);
  if (!normal.isZeroLength()) normal.normalize();
  const double xmin = record.extentsMin.x;
  const double xmax = record.extentsMax.x;
  record.position = anchor - record.direction * (xmin + (xmax - xmin) / 2.0);
  if (style_.textAbove) {
    record.position += normal * style_.textOffset;
  } else {
    record.position -= normal * (style_.textHeight / 2.0);
  }
  return true;
}

void MoShBarRowDimension::drawLyingTexts(AcGiCommonDraw* draw) {
  const ColourScope colour(*draw, style_.colours.texts);
  for (std::size_t i = 0; i < caches_.lyingTexts.size(); ++i) {
    const TextRecord& record = caches_.lyingTexts[i];
    if (!record.text.has_value()) continue;
    AcGePoint3d position = record.position;
    if (static_cast<int>(i) < textLayout_.extraOffsets.length()) position += textLayout_.extraOffsets[static_cast<int>(i)];
    draw->rawGeometry()->text(position, kUp, record.direction, record.text->c_str(), -1, Adesk::kFalse, textLayout_.drawingStyle);
  }
}

void MoShBarRowDimension::drawLyingMarks(AcGiCommonDraw* draw) {
  const Adesk::UInt16 before = draw->subEntityTraits().color();
  const auto kindOf = [&](Adesk::Int32 code) -> Adesk::Int32 {
    if (code == 1) return style_.innerMarkKind;
    if (code == 2) return style_.endMarkKind;
    return 0;
  };
  for (const LineRecord& record : caches_.lyingMarks) {
    const Adesk::Int32 a = kindOf(record.markCodeA);
    const Adesk::Int32 b = kindOf(record.markCodeB);
    const bool directionalA = IsDirectional(a);
    const bool directionalB = IsDirectional(b);
    if (directionalA || directionalB) {
      if (directionalA) drawMark(draw, record.markPoint, record.directionA, a, false);
      if (directionalB) drawMark(draw, record.markPoint, record.directionB, b, false);
    } else if (a != 0) {
      drawMark(draw, record.markPoint, record.directionA, a, false);
    } else if (b != 0) {
      drawMark(draw, record.markPoint, record.directionB, b, false);
    }
  }
  {
    const ColourScope colour(*draw, style_.colours.extLines);
    for (const LineRecord& record : caches_.lyingMarks) {
      if (!record.hasExtLine || record.extLineVector.isZeroLength()) continue;
      DrawLine(*draw, record.extLineStart, record.extLineStart + record.extLineVector);
    }
  }
  // The marks set their own colour: the one in effect before them is put back.
  draw->subEntityTraits().setColor(before);
}

void MoShBarRowDimension::drawLyingLines(AcGiCommonDraw* draw) {
  const ColourScope colour(*draw, style_.colours.line);
  for (const PointTriple& piece : caches_.lyingLines) {
    if (piece.points[0].isEqualTo(piece.points[2])) continue;
    DrawLine(*draw, piece.points[0], piece.points[2]);
  }
}
