// MoRcCutViewScale: registration, the label's text and drawing, explode and grips. Its records
// are in MoRcCutViewScaleFiling.cpp.
//
// MoRcCutViewScale.* (parent "AcDbText", DWG 23, maintenance 0, proxy flags 125, "MORCCUTVIEWSCALE"): the scale
// label. Its text is a prefix; it shows the prefix, " 1:" and the drawing scale of the current units record over its
// view scale, rounded to two decimals without trailing zeros (labelText; a view scale of 0 or a ratio that is not
// finite shows the prefix alone, at most 99 characters, the prefix cut first, never a format). Drawn by the world
// and the viewport draw, into the proxy graphics (saveAs), exploded into a plain text of that string; a dragged grip
// moves the whole label. Records in MoRcCutViewScaleFiling.cpp (DWG version 0, any other a proxy; DXF read item by
// item). Tests of both: tests/src/concrete/cutview/.
#include "concrete/cutview/MoRcCutViewScale.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cwchar>
#include <new>

#include "common/base/ClassRegistration.h"
#include "common/explode/FQExplodeDraw.h"
#include "common/units/UnitsAndInputs.h"
#include "db/AcDbDatabase.h"
#include "db/TextStyleRecords.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"
#include "ge/AcGeMatrix3d.h"
#include "rx/AcRxClass.h"

ACRX_DEFINE_MEMBERS(MoRcCutViewScale);

void MoRcCutViewScale::rxInit(AppNameChangeFuncPtr appNameChange) {
  RegisterClassOnce(gpDesc, L"MoRcCutViewScale", [appNameChange] {
    return newAcRxClass(L"MoRcCutViewScale", L"AcDbText", kDwgVersion, kMaintenanceVersion, kProxyFlags,
                        &MoRcCutViewScale::createObject, L"MORCCUTVIEWSCALE", L"MoRcCutViewScale", appNameChange);
  });
}

void MoRcCutViewScale::rxUninit() { UnregisterClass<MoRcCutViewScale>(); }

AcRxObject* MoRcCutViewScale::createObject() { return new (std::nothrow) MoRcCutViewScale(); }

MoRcCutViewScale::MoRcCutViewScale() { refreshStyle(); }

MoRcCutViewScale::MoRcCutViewScale(const AcGePoint3d& position, const ACHAR* prefix, double viewScale,
                                   AcDbObjectId textStyle, double height, double rotation)
    : AcDbText(position, prefix, textStyle, height, rotation), viewScale_(viewScale) {
  refreshStyle();
}

MoRcCutViewScale::~MoRcCutViewScale() = default;

double MoRcCutViewScale::viewScale() const {
  assertReadEnabled();
  return viewScale_;
}

void MoRcCutViewScale::setViewScale(double scale) {
  assertWriteEnabled();
  viewScale_ = scale;
}

namespace {

// The ratio rounded to two decimals as the label shows it: "50", "12.5", "33.33".
std::wstring RatioText(double rounded) {
  wchar_t number[512];
  std::swprintf(number, std::size(number), L"%.2f", rounded);
  const std::size_t length = std::wcslen(number);
  if (length >= 2 && number[length - 1] == L'0' && number[length - 2] == L'0') {
    std::swprintf(number, std::size(number), L"%.0f", rounded);
  } else if (length >= 1 && number[length - 1] == L'0') {
    std::swprintf(number, std::size(number), L"%.1f", rounded);
  }
  return number;
}

}  // namespace

std::wstring MoRcCutViewScale::labelText(double drawingScale) const {
  const ACHAR* own = textStringConst();
  std::wstring prefix = own != nullptr ? own : L"";
  const double ratio = viewScale_ != 0.0 ? drawingScale / viewScale_ : 0.0;
  const double rounded = std::trunc(ratio * 100.0 + 0.5) / 100.0;
  const bool shown = viewScale_ != 0.0 && std::isfinite(rounded);
  const std::wstring tail = shown ? L" 1:" + RatioText(rounded) : std::wstring();
  // The prefix gives way first; a number longer than the label holds is cut with it.
  if (prefix.size() + tail.size() > kLabelCapacity) {
    prefix.resize(kLabelCapacity - std::min(tail.size(), kLabelCapacity));
  }
  std::wstring label = prefix + tail;
  if (label.size() > kLabelCapacity) label.resize(kLabelCapacity);
  return label;
}

std::wstring MoRcCutViewScale::labelText() const {
  UnitsAndInputs units;
  return labelText(units.drawingScale());
}

void MoRcCutViewScale::refreshStyle() const {
  textStyleId_ = textStyle();
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  textStyle_ = AcGiTextStyle(database);
  // A style that names no text-style record draws as none does: in the current text style.
  fromDrawnTextStyle(textStyle_, textStyleId_, database);
  textStyle_.setTextSize(height());
  textStyle_.setXScale(widthFactor());
}

void MoRcCutViewScale::drawLabel(AcGiGeometry& geometry) const {
  const std::wstring label = labelText();
  refreshStyle();
  const AcGeVector3d normal = this->normal();
  const AcGeVector3d direction = AcGeVector3d::kXAxis.rotatedBy(rotation(), normal);
  geometry.text(position(), normal, direction, label.c_str(), -1, Adesk::kFalse, textStyle_);
}

Adesk::Boolean MoRcCutViewScale::subWorldDraw(AcGiWorldDraw* draw) {
  drawLabel(draw->geometry());
  return Adesk::kFalse;
}

void MoRcCutViewScale::subViewportDraw(AcGiViewportDraw* draw) { drawLabel(draw->geometry()); }

void MoRcCutViewScale::saveAs(AcGiWorldDraw* draw, AcDb::SaveType) { drawLabel(draw->geometry()); }

Acad::ErrorStatus MoRcCutViewScale::subExplode(AcDbVoidPtrArray& entities) const {
  FQExplodeDraw capture(entities);
  AcGiSubEntityTraits& traits = capture.subEntityTraits();
  traits.setColor(colorIndex());
  traits.setLayer(layerId());
  traits.setLineType(linetypeId());
  traits.setLineTypeScale(linetypeScale());
  traits.setLineWeight(static_cast<AcDb::LineWeight>(lineWeight()));
  drawLabel(capture.geometry());
  return Acad::eOk;
}

Acad::ErrorStatus MoRcCutViewScale::subMoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d& offset) {
  AcGeMatrix3d move;
  move.setToTranslation(offset);
  transformBy(move);
  return Acad::eOk;
}
