// MoShBarSideDescription: its two cornered leaders, its label rows stacked under the bubble, and
// its grips (the bubble, the label rows, the two leader ends). Everything else of the drawing
// and the layout is the bar description's.
#include <algorithm>
#include <cwchar>
#include <memory>
#include <string>

#include "db/AcDbExtents.h"
#include "description/entities/MaskLanguage.h"
#include "description/entities/MoShBarSideDescription.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiTextStyle.h"

namespace {

// Leader angle less text angle from 120 to 240 degrees (both included): the labels count as on
// the far side, though the rows stand under the bubble all the same.
constexpr double kFarSideFrom = 120.0 * 3.141592653589793 / 180.0;
constexpr double kFarSideTo = 240.0 * 3.141592653589793 / 180.0;
// The first row hangs this many bubble half heights under the centre.
constexpr double kDrop = 1.1;

// A text's box in the style: no pen-ups, codes as the characters they stand for.
void MeasuredBox(const AcGiTextStyle& style, const wchar_t* text, AcGePoint2d& low, AcGePoint2d& high) {
  style.extentsBox(text, Adesk::kFalse, -1, Adesk::kFalse, low, high);
}

}  // namespace

// ---- the drawing ----

// No marker and no colour of their own; the leader layer stays in the traits afterwards.
void MoShBarSideDescription::drawLeaders(AcGiWorldDraw* draw, int&) {
  const double radius = bubbleRadius();
  if (radius == 0.0) return;
  AcDbObjectId bubble, leader, maskText, labelText;
  layers(bubble, leader, maskText, labelText);
  if (!leader.isNull()) draw->subEntityTraits().setLayer(leader);
  // Where the line through the centre along the first limit crosses the bubble's circle: on
  // the first limit's side, and opposite.
  const AcGeVector3d across = firstLimit_.isZeroLength() ? AcGeVector3d() : firstLimit_.normal() * radius;
  const AcGePoint3d first[3] = {position() + across, firstCorner(), firstLeaderEnd()};
  const AcGePoint3d second[3] = {position() - across, secondCorner(), secondLeaderEnd()};
  draw->geometry().polyline(3, first);
  draw->geometry().polyline(3, second);
}

// ---- the layout ----

int MoShBarSideDescription::layoutLabelRows(const AcGePoint3d& centre, const AcGiTextStyle& labelStyle,
                                            AcDbObjectId object, StoreGeomAndText& store, AcDbExtents&,
                                            double leaderAngle, double, bool, const wchar_t* secondLabelText) {
  const int count = rowCount() - maskRowCount();
  const double angle = textAngle();
  const bool secondGiven = secondLabelText != nullptr && secondLabelText[0] != L'\0';
  double below = 0.0;
  for (int i = 0; i < count; ++i) {
    const DescString& row = rowAt(maskRowCount() + i);
    const wchar_t* mask = row.text();
    const bool sameAsSecond = secondGiven && mask != nullptr && std::wcscmp(mask, secondLabelText) == 0;
    OwnedText text;
    ExpandMaskForObject(mask, text, object, this, nullptr, sameAsSecond);
    if (!text) continue;
    AcGePoint2d low, high;
    MeasuredBox(labelStyle, text->c_str(), low, high);
    below += high.y - low.y;
    const double turn = leaderAngle - angle;
    setLabelsOnLeft(turn >= kFarSideFrom && turn <= kFarSideTo);
    AcGePoint3d point(centre.x - (low.x + (high.x - low.x) / 2.0), centre.y - kDrop * bubbleHalfHeight() - below,
                      0.0);
    point.rotateBy(angle, AcGeVector3d::kZAxis, centre);
    store.add(std::make_unique<std::wstring>(*text), point + rows().offset() + row.offset());
  }
  return count;
}

// ---- the grips ----

void MoShBarSideDescription::gripPoints(AcGePoint3dArray& points) const {
  const double r = bubbleRadius();
  const AcGePoint3d& centre = position();
  points.append(centre + AcGeVector3d(r, 0.0, 0.0));
  points.append(centre + AcGeVector3d(0.0, r, 0.0));
  points.append(centre - AcGeVector3d(r, 0.0, 0.0));
  points.append(centre - AcGeVector3d(0.0, r, 0.0));
  points.append(centre);
  // Grips are asked of a description open for read: the layout writes it all the same.
  auto* self = const_cast<MoShBarSideDescription*>(this);
  self->layout(self->layout(), /*final=*/false);
  const StoreGeomAndText& store = layout();
  if (store.stringCount() > maskRowCount()) {
    const double angle = textAngle();
    AcDbExtents box;
    AcGePoint3dArray centres;
    for (int i = maskRowCount(); i < store.stringCount(); ++i) {
      const std::wstring* text = store.stringAt(i);
      AcGePoint2d low, high;
      if (text != nullptr) MeasuredBox(textStyle(), text->c_str(), low, high);
      const AcGeVector3d half =
          AcGeVector3d(low.x + (high.x - low.x) / 2.0, (high.y - low.y) / 2.0, 0.0).rotatedBy(angle, AcGeVector3d::kZAxis);
      const AcGePoint3d rowCentre = store.positionAt(i) + half;
      box.addPoint(rowCentre + half);
      box.addPoint(rowCentre - half);
      centres.append(rowCentre);
    }
    points.append(box.minPoint() + (box.maxPoint() - box.minPoint()) / 2.0);
    points.append(centres);
  }
  points.append(firstLeaderEnd());
  points.append(secondLeaderEnd());
}

Acad::ErrorStatus MoShBarSideDescription::subMoveGripPointsAt(const AcDbIntArray& indices,
                                                              const AcGeVector3d& offset) {
  assertWriteEnabled();
  if (indices.isEmpty()) return Acad::eOk;
  const int grip = indices.at(0);
  const AcGeVector3d flat(offset.x, offset.y, 0.0);
  if (grip >= 0 && grip < 4) {
    static_cast<void>(moveBubbleGrip(grip, flat));
  } else if (grip == 4) {
    static_cast<void>(setConstrainedPosition(position() + flat));
  } else if (grip == 5) {
    static_cast<void>(mutableRows().setOffset(rows().offset() + flat));
  } else if (grip > 5) {
    const int row = maskRowCount() + grip - 6;
    if (row < rowCount()) static_cast<void>(mutableRows().at(row).setOffset(rowAt(row).offset() + flat));
  }
  return Acad::eOk;
}
