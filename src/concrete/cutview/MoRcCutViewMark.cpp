// MoRcCutViewMark: registration, construction, the derived geometry (line and text directions,
// text positions), the linetypes and the property setters. Its records are in
// MoRcCutViewMarkFiling.cpp.
//
// MoRcCutViewMark.* (parent "MoRcEntity", DWG 23, maintenance 1, proxy flags 125, "MORCCUTVIEWMARK"): the section
// mark. Made from its settings (ends swapped so that the line runs to the right, z 0), it keeps its two views, cut
// line, arrows, texts (at most 999 characters, longer ones cut, from a caller or a record) and view direction;
// computeGeometry places the texts by orientation (0 along X, 1 along Y, other along the line's reading direction),
// arrow kind and view direction; resolveLinetypes finds "CONTINUOUS" and its linetype by name (137 for a missing
// one). Every property setter asserts write access, so undo records it; the display flags are set without it.
// Records in MoRcCutViewMarkFiling.cpp (DWG version 1, a newer one a proxy; DXF read item by item,
// common/filing/DxfItemsInOrder.h, the linetypes resolved again after a read from a file and once the
// drawing file is read whole). Its behaviour:
// MoRcCutViewMarkDrawing.cpp (the viewport drawing and the proxy graphics through a DrawTarget: arrows of kinds 0-8
// with shafts for 1, 2, 7, 8, the texts, the yellow preview of the slab before the mark is in a drawing, the filled
// cut line whole or in two pieces; explode; end and middle snaps), MoRcCutViewMarkGrips.cpp (the ten grip items, of
// which a mark shows those its settings give, the first moved item acting; stretch), MoRcCutViewMarkEditing.cpp
// (transforms, a move of the mark alone kept under MOVE; the close that hands the defined view a CutPlaneNotice with
// the plane moved as seen through the host view, or under GRIP_STRETCH gives it the mark's direction and
// recutFromMark, nothing under MORCCOPYALL; the erase refused (3) unless a view of the mark is selected or a view
// erases it, both views' lists kept unless CutViewEraseLock is on; no copy without the defined view; a failed
// selection fetch counts as an empty selection; the due re-cut is taken before it runs, so the mark opened and
// closed again while the view's cuts are refreshed starts no second one); the view's modelToViewTransform and
// recutFromMark serve the mark's close (the plane through the mark's line, its normal turned the way the view looks;
// the view keeps its direction and so its depth).
#include "concrete/cutview/MoRcCutViewMark.h"

#include <cmath>
#include <new>
#include <numbers>

#include "common/base/ClassRegistration.h"
#include "common/database/OpenedObject.h"
#include "common/status/Status.h"
#include "common/wrappers/FQConcreteLayer.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLinetypeTable.h"
#include "gi/AcGiTextStyle.h"
#include "rx/AcRxClass.h"

ACRX_DEFINE_MEMBERS(MoRcCutViewMark);

void MoRcCutViewMark::rxInit(AppNameChangeFuncPtr appNameChange) {
  RegisterClassOnce(gpDesc, L"MoRcCutViewMark", [appNameChange] {
    return newAcRxClass(L"MoRcCutViewMark", L"MoRcEntity", kDwgVersion, kMaintenanceVersion, kProxyFlags,
                        &MoRcCutViewMark::createObject, L"MORCCUTVIEWMARK", L"MoRcCutViewMark", appNameChange);
  });
}

void MoRcCutViewMark::rxUninit() { UnregisterClass<MoRcCutViewMark>(); }

AcRxObject* MoRcCutViewMark::createObject() { return new (std::nothrow) MoRcCutViewMark(); }

namespace {

constexpr double kPi = std::numbers::pi;
// Points and vectors compared in placing the texts.
constexpr AcGeTol kPlacementTol(0.0001, 0.0001);

// A text cut to the mark's longest; null gives the empty text.
std::wstring Bounded(const ACHAR* text) {
  if (text == nullptr) return std::wstring();
  std::wstring bounded(text);
  if (bounded.size() > MoRcCutViewMark::kMaxTextLength) bounded.resize(MoRcCutViewMark::kMaxTextLength);
  return bounded;
}

// The angle from the X axis to the vector, counter-clockwise about Z, from 0 to 2 pi.
double AngleFromX(const AcGeVector3d& v) {
  double angle = std::atan2(v.y, v.x);
  if (angle < 0.0) angle += 2.0 * kPi;
  return angle;
}

AcGeVector3d UnitAt(double angle) { return AcGeVector3d(std::cos(angle), std::sin(angle), 0.0); }

// The direction in which the cut line reads: from the lower end up, turned back when it would
// lean more than 95 degrees from the X axis.
AcGeVector3d ReadingDirection(const AcGePoint3d& start, const AcGePoint3d& end) {
  AcGeVector3d direction(end.x - start.x, end.y - start.y, 0.0);
  if (start.y > end.y) direction = -direction;
  if (!direction.isZeroLength() && direction.angleTo(AcGeVector3d::kXAxis) >= 95.0 / 180.0 * kPi) {
    direction = -direction;
  }
  return direction;
}

}  // namespace

MoRcCutViewMark::MoRcCutViewMark() = default;

MoRcCutViewMark::MoRcCutViewMark(const Settings& settings) {
  if (settings.layerName != nullptr) setConcreteLayer(settings.layerName);
  hostViewId_ = settings.hostViewId;
  startPoint_ = AcGePoint3d(settings.startPoint.x, settings.startPoint.y, 0.0);
  endPoint_ = AcGePoint3d(settings.endPoint.x, settings.endPoint.y, 0.0);
  // The direction's angle lies strictly between a quarter and three quarters of a turn exactly
  // when it points left.
  if (endPoint_.x - startPoint_.x < 0.0) std::swap(startPoint_, endPoint_);
  lineWidth_ = settings.lineWidth;
  endPieceLength_ = settings.endPieceLength;
  viewDirection_ = settings.viewDirection;
  if (settings.linetypeName != nullptr) linetypeName_ = Bounded(settings.linetypeName);
  wholeLine_ = settings.wholeLine ? 1 : 0;
  arrowKind_ = settings.arrowKind;
  arrowSize_ = settings.arrowSize;
  if (settings.text != nullptr) text_ = Bounded(settings.text);
  textHeight_ = settings.textHeight;
  textWidthFactor_ = settings.textWidthFactor;
  textOrientation_ = settings.textOrientation;
  if (settings.textStyleName != nullptr) textStyleName_ = Bounded(settings.textStyleName);
  shown_ = showArrows_ = showTexts_ = 0;
  resolveLinetypes();
  computeGeometry(true);
}

MoRcCutViewMark::~MoRcCutViewMark() = default;

int MoRcCutViewMark::queryFlag1(int) { return 1; }
int MoRcCutViewMark::queryFlag2(int) { return 1; }

// ---- property setters ----

Acad::ErrorStatus MoRcCutViewMark::setColor(const AcCmEntityColor& color, bool doSubents) {
  assertWriteEnabled();
  return AcDbEntity::setColor(color, doSubents);
}

Acad::ErrorStatus MoRcCutViewMark::setColorIndex(Adesk::UInt16 color, bool doSubents) {
  assertWriteEnabled();
  return AcDbEntity::setColorIndex(color, doSubents);
}

Acad::ErrorStatus MoRcCutViewMark::setLinetype(AcDbObjectId linetype, bool doSubents) {
  assertWriteEnabled();
  const Acad::ErrorStatus status = AcDbEntity::setLinetype(linetype, doSubents);
  linetypeId_ = linetype;
  return status;
}

Acad::ErrorStatus MoRcCutViewMark::setLinetype(const ACHAR* linetypeName, bool doSubents) {
  assertWriteEnabled();
  const Acad::ErrorStatus status = AcDbEntity::setLinetype(linetypeName, doSubents);
  linetypeName_ = Bounded(linetypeName);
  resolveLinetypes();
  return status;
}

Acad::ErrorStatus MoRcCutViewMark::setLinetypeScale(double scale, bool doSubents) {
  assertWriteEnabled();
  const Acad::ErrorStatus status = AcDbEntity::setLinetypeScale(scale, doSubents);
  if (status == Acad::eOk) linetypeScale_ = scale;
  return status;
}

Acad::ErrorStatus MoRcCutViewMark::setVisibility(AcDb::Visibility visibility, bool doSubents) {
  return AcDbEntity::setVisibility(visibility, doSubents);
}

Acad::ErrorStatus MoRcCutViewMark::setPropertiesFromChecked(const AcDbEntity* source, bool doSubents) {
  assertWriteEnabled();
  return setPropertiesFrom(source, doSubents);
}

Acad::ErrorStatus MoRcCutViewMark::setLayerId(AcDbObjectId layer, bool doSubents) {
  assertWriteEnabled();
  return AcDbEntity::setLayer(layer, doSubents);
}

Acad::ErrorStatus MoRcCutViewMark::setLayerName(const ACHAR* layerName, bool doSubents) {
  assertWriteEnabled();
  return AcDbEntity::setLayer(layerName, doSubents);
}

Acad::ErrorStatus MoRcCutViewMark::setConcreteLayer(const ACHAR* layerName, bool doSubents) {
  const FQConcreteLayer layers;
  return AcDbEntity::setLayer(layers.makeConcreteLayer(layerName, kLayerKind), doSubents);
}

// ---- data ----

void MoRcCutViewMark::setCutViewId(AcDbObjectId view) {
  assertWriteEnabled();
  cutViewId_ = view;
}

void MoRcCutViewMark::getPoints(AcGePoint3d& start, AcGePoint3d& end) const {
  assertReadEnabled();
  start = startPoint_;
  end = endPoint_;
}

void MoRcCutViewMark::setDisplayFlags(bool shown, bool showArrows, bool showTexts) {
  shown_ = shown ? 1 : 0;
  showArrows_ = showArrows ? 1 : 0;
  showTexts_ = showTexts ? 1 : 0;
}

bool MoRcCutViewMark::displayFlags(bool* showArrows, bool* showTexts) const {
  if (showArrows != nullptr) *showArrows = showArrows_ != 0;
  if (showTexts != nullptr) *showTexts = showTexts_ != 0;
  return shown_ != 0;
}

void MoRcCutViewMark::setText(const ACHAR* text) {
  assertWriteEnabled();
  text_ = Bounded(text);
  computeGeometry(false);
}

Acad::ErrorStatus MoRcCutViewMark::resolveLinetypes() {
  AcDbDatabase* database = this->database() != nullptr ? this->database()
                                                        : acdbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return Acad::eNoDatabase;
  AcDbLinetypeTable* rawTable = nullptr;
  if (const Acad::ErrorStatus status = database->getLinetypeTable(rawTable, AcDb::kForRead); status != Acad::eOk) {
    return status;
  }
  OpenedObject<AcDbLinetypeTable> table;
  table.adopt(rawTable);
  if (database->isObjectIdsInFlux()) return Acad::eOk;
  Acad::ErrorStatus status = Acad::eOk;
  AcDbObjectId found;
  if (table->getAt(L"CONTINUOUS", found) == Acad::eOk) {
    continuousLinetypeId_ = found;
  } else {
    status = status::kEntryMissing;
  }
  if (table->getAt(linetypeName_.c_str(), found) == Acad::eOk) {
    linetypeId_ = found;
  } else {
    status = status::kEntryMissing;
  }
  return status;
}

void MoRcCutViewMark::computeTextDirection() {
  switch (textOrientation_) {
    case 0: textDirection_ = AcGeVector3d::kXAxis; break;
    case 1: textDirection_ = AcGeVector3d::kYAxis; break;
    default: textDirection_ = ReadingDirection(startPoint_, endPoint_); break;
  }
}

void MoRcCutViewMark::computeGeometry(bool placeTexts) {
  lineDirection_ = endPoint_ - startPoint_;
  computeTextDirection();
  if (!placeTexts) return;
  startTextPosition_ = startPoint_;
  endTextPosition_ = endPoint_;

  const double textAngle = AngleFromX(textDirection_);
  const double lineAngle = AngleFromX(lineDirection_);
  const AcGeVector3d n = lineDirection_.isZeroLength() ? AcGeVector3d() : lineDirection_.normal();
  const double h = textHeight_;
  const double b = arrowSize_;

  // The character box of the text in a style of its height and width factor.
  AcGiTextStyle style;
  style.setTextSize(h);
  style.setXScale(textWidthFactor_);
  const AcGePoint2d box = style.extents(text_.c_str(), Adesk::kTrue, -1, Adesk::kFalse);
  const double cw = text_.empty() ? box.x : box.x / static_cast<double>(text_.size());
  const double ch = box.y;

  // The side of the line towards which the letters stand: for texts along X or Y, the
  // perpendicular from the cut line to the point one height above its start.
  const AcGeVector3d upright = UnitAt(textAngle + kPi / 2.0);
  AcGeVector3d q = upright;
  const bool alongAxis = textOrientation_ == 0 || textOrientation_ == 1;
  if (alongAxis && !n.isZeroLength()) {
    const AcGePoint3d m = startPoint_ + upright * h;
    const AcGePoint3d foot = startPoint_ + n * (m - startPoint_).dotProduct(n);
    const AcGeVector3d off = m - foot;
    q = off.length() > 0.001 ? off.normal() : UnitAt(textAngle);
  }

  AcGeVector3d above = q * (0.3 * h);
  AcGeVector3d below = q * (-1.3 * h);
  if (alongAxis && !viewDirection_.isParallelTo(upright, kPlacementTol) &&
      !viewDirection_.isPerpendicularTo(upright, kPlacementTol)) {
    above = q * (1.3 * h);
  }
  switch (arrowKind_) {
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8: std::swap(above, below); break;
    default: break;
  }
  const AcGeVector3d f = viewDirection_.isCodirectionalTo(q, kPlacementTol) ? above : below;

  const AcGeVector3d reading = ReadingDirection(startPoint_, endPoint_);
  const bool readsForward = n.isCodirectionalTo(reading);
  if (textOrientation_ == 1) {
    const double g = lineAngle > 3.0 * kPi / 8.0 && lineAngle < 5.0 * kPi / 8.0 ? cw : ch;
    const AcGeVector3d a = n * (b / 2.0 + 1.5 * g);
    startTextPosition_ = startPoint_ + a + f;
    endTextPosition_ = endPoint_ - a + f;
  } else if (textOrientation_ == 0) {
    const double g = lineAngle > kPi / 4.0 && lineAngle < 3.0 * kPi / 4.0 ? ch : cw;
    const AcGeVector3d a = n * (b / 2.0 + 2.0 * g);
    const AcGeVector3d w = n * g;
    if (readsForward) {
      startTextPosition_ = startPoint_ - w + a + f;
      endTextPosition_ = endPoint_ - a + f;
    } else {
      startTextPosition_ = startPoint_ + a + f;
      endTextPosition_ = endPoint_ + w - a + f;
    }
  } else {
    const AcGeVector3d a = n * (b / 2.0 + 2.0 * cw);
    const AcGeVector3d w = (textDirection_.isZeroLength() ? AcGeVector3d() : textDirection_.normal()) * cw;
    if (readsForward) {
      startTextPosition_ = startPoint_ - w + a + f;
      endTextPosition_ = endPoint_ - a + f;
    } else {
      startTextPosition_ = startPoint_ + a + f;
      endTextPosition_ = endPoint_ - w - a + f;
    }
  }
}
