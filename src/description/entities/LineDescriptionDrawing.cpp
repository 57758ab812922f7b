// MoShBarLineDescription: the layout about the bubble centre, and the drawing of the bubble, the
// dimension picture (line, end marks, extension lines) and the distance text, each primitive
// under the next selection marker. The rest of the drawing is the bar description's.
// The line description's distance text ends within its 60 characters whatever the dimension wrote;
// its end-mark kind takes 0 to 6 (the tick) from the dimension settings, another kind is not taken.
#include <cmath>
#include <cwchar>

#include "common/base/BarRowDimensionLinks.h"
#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "common/errors/Messages.h"
#include "common/geometry/VectorHelpers.h"
#include "db/AcDbExtents.h"
#include "description/entities/MoShBarLineDescription.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiTextStyle.h"

namespace {

// The source path and caption of this file's assertion boxes.
constexpr const wchar_t* kSourcePath = L"description/entities/LineDescriptionDrawing.cpp";
// The line the box names for a distance text asked without a main object.
constexpr int kNullMainObjectLine = 605;
// The half angle of an arrow's barbs: a barb ends size back along the line and size * tan 15
// degrees to its side.
constexpr double kBarbHalfAngle = 15.0 * 3.141592653589793 / 180.0;
// A tick crosses the line at 45 degrees.
constexpr double kHalfQuarterTurn = 3.141592653589793 / 4.0;

void NextMarker(AcGiCommonDraw* draw, int& marker) {
  ++marker;
  draw->subEntityTraits().setSelectionMarker(marker);
}

// A colour index as the traits take it: the low 16 bits.
Adesk::UInt16 ColourIndex(Adesk::Int32 colour) { return static_cast<Adesk::UInt16>(colour & 0xFFFF); }

bool StandsForWholeRun(Adesk::Int32 rowStyle) { return rowStyle == 6 || rowStyle == 7; }

// The direction of the line's texts: +X turned about Z by the line's angle.
AcGeVector3d LineTextDirection(const AcGeVector3d& line) {
  const double angle = line.isZeroLength() ? 0.0 : AcGeVector3d::kXAxis.angleTo(line, AcGeVector3d::kZAxis);
  return AcGeVector3d::kXAxis.rotatedBy(angle, AcGeVector3d::kZAxis);
}

// Sets the fill type for the time of one primitive and back.
class FillFor {
 public:
  explicit FillFor(AcGiSubEntityTraits& traits) : traits_(traits), before_(traits.fillType()) {
    traits_.setFillType(kAcGiFillAlways);
  }
  ~FillFor() { traits_.setFillType(before_); }
  FillFor(const FillFor&) = delete;
  FillFor& operator=(const FillFor&) = delete;

 private:
  AcGiSubEntityTraits& traits_;
  AcGiFillType before_;
};

}  // namespace

// ---- the layout ----

void MoShBarLineDescription::layout(StoreGeomAndText& store, bool final) {
  AcDbObjectId object = leaderNodes().firstObjectId();
  if (object.isNull()) object = mainObjectId();
  AcDbExtents box;
  layoutCore(bubbleCentre(), maskTextStyle(), textStyle(), object, store, box, final);
}

// ---- the drawing ----

void MoShBarLineDescription::drawBubble(AcGiWorldDraw* draw, int& marker) {
  NextMarker(draw, marker);
  const AcGePoint3d centre = bubbleCentre();
  if (isCircleBubble()) {
    draw->geometry().circle(centre, bubbleRadius(), AcGeVector3d::kZAxis);
    return;
  }
  const AcGeVector3d along = textDirection().normal();
  const AcGeVector3d x = along * rectHalfWidth();
  const AcGeVector3d y = PerpendicularXY(along) * bubbleRadius();
  const AcGePoint3d corners[4] = {centre - x - y, centre + x - y, centre + x + y, centre - x + y};
  draw->geometry().polygon(4, corners);
}

void MoShBarLineDescription::drawLeaders(AcGiWorldDraw* draw, int& marker) {
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  const AcDbObjectId layerBefore = traits.layerId();
  const Adesk::UInt16 colourBefore = traits.color();
  const AcGePoint3d start = lineStart();
  const AcGePoint3d end = lineEnd();

  traits.setLayer(lineLayerId_.isNull() ? layerBefore : lineLayerId_);
  traits.setColor(ColourIndex(lineColor_));
  NextMarker(draw, marker);
  const AcGePoint3d line[2] = {start, end};
  draw->geometry().polyline(2, line);

  traits.setColor(ColourIndex(markColor_));
  NextMarker(draw, marker);
  drawEndMark(draw, start, -lineVector_, markKind(), markSize());
  NextMarker(draw, marker);
  drawEndMark(draw, end, lineVector_, markKind(), markSize());

  AcDbObjectId bubble, leader, maskText, labelText;
  layers(bubble, leader, maskText, labelText);
  traits.setLayer(leader.isNull() ? layerBefore : leader);
  traits.setColor(ColourIndex(extensionColor_));
  const AcGeVector3d extension = offsetDirection_ * (lineDistance_ + extensionOvershoot_);
  NextMarker(draw, marker);
  const AcGePoint3d first[2] = {position(), position() + extension};
  draw->geometry().polyline(2, first);
  NextMarker(draw, marker);
  const AcGePoint3d second[2] = {first[0] + lineVector_, first[1] + lineVector_};
  draw->geometry().polyline(2, second);

  traits.setColor(colourBefore);
  traits.setLayer(layerBefore);
}

void MoShBarLineDescription::drawEndMark(AcGiWorldDraw* draw, const AcGePoint3d& tip, const AcGeVector3d& direction,
                                         Adesk::Int32 kind, double size) {
  const AcGeVector3d u = direction.isZeroLength() ? AcGeVector3d() : direction.normal();
  const AcGeVector3d back = u * size;
  const AcGeVector3d side = PerpendicularXY(u) * (size * std::tan(kBarbHalfAngle));
  const AcGePoint3d left = tip - back + side;    // the barb at +165 degrees
  const AcGePoint3d right = tip - back - side;   // the barb at -165 degrees
  AcGiGeometry& geometry = draw->geometry();
  switch (kind) {
    case 1: {
      const AcGePoint3d barb[2] = {tip, left};
      geometry.polyline(2, barb);
      break;
    }
    case 2: {
      const AcGePoint3d arrow[3] = {left, tip, right};
      geometry.polyline(3, arrow);
      break;
    }
    case 3: {
      const FillFor filled(draw->subEntityTraits());
      const AcGePoint3d arrow[3] = {left, tip, right};
      geometry.polygon(3, arrow);
      break;
    }
    case 4:
      geometry.circle(tip, size / 2.0, AcGeVector3d::kZAxis);
      break;
    case 5: {
      const FillFor filled(draw->subEntityTraits());
      geometry.circle(tip, size / 2.0, AcGeVector3d::kZAxis);
      break;
    }
    case 6: {
      const AcGeVector3d w = (u * (std::sqrt(2.0) * size / 2.0)).rotatedBy(kHalfQuarterTurn, AcGeVector3d::kZAxis);
      const AcGePoint3d tick[2] = {tip - w, tip + w};
      geometry.polyline(2, tick);
      break;
    }
    default:
      break;
  }
}

void MoShBarLineDescription::drawStrings(AcGiWorldDraw* draw, int& marker) {
  MoShBarDescription::drawStrings(draw, marker);
  if (!showDistance_) return;
  try {
    if (StandsForWholeRun(rowStyle())) return;
    wchar_t text[kDistanceTextCapacity] = {};
    AcGiTextStyle style;
    AcDbObjectId layer;
    double height = 0.0;
    static_cast<void>(distanceText(text, style, layer, height));
    const AcGePoint3d anchor = distanceTextAnchor(text, style, height, /*forGrip=*/false);
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    NextMarker(draw, marker);
    traits.setLayer(layer);
    const Adesk::UInt16 colourBefore = traits.color();
    traits.setColor(ColourIndex(textColor_));
    draw->geometry().text(anchor + textOffset_, AcGeVector3d::kZAxis, LineTextDirection(lineVector_), text, -1,
                          Adesk::kFalse, style);
    traits.setColor(colourBefore);
  } catch (...) {
    ShowErrorText(L"Exception in drawStrings");
  }
}

// ---- the distance text ----

bool MoShBarLineDescription::distanceText(wchar_t* text, AcGiTextStyle& textStyle, AcDbObjectId& layer,
                                          double& height) const {
  AcDbObjectId bubble, leader, maskText, labelText;
  layers(bubble, leader, maskText, labelText);
  textStyle = this->textStyle();
  layer = labelText;
  height = 0.0;
  if (text != nullptr) text[0] = L'\0';
  const AcDbObjectId main = mainObjectId();
  if (main.isNull()) {
    ShowAssertionBox(L"NULL object id", kNullMainObjectLine, kSourcePath, kSourcePath, L"" __DATE__, L"" __TIME__);
    return false;
  }
  OpenedObject<AcDbObject> opened(main, AcDb::kForRead);
  if (!opened) opened.open(main, AcDb::kForNotify);
  if (!opened) return false;
  auto* dimension = dynamic_cast<BarRowDimensionLinks*>(MoFqEntity::cast(opened.get()));
  if (dimension == nullptr || text == nullptr) return false;
  Adesk::Int32 first = 0;
  Adesk::Int32 last = 0;
  static_cast<void>(xrecordValues(first, last));
  const Acad::ErrorStatus status =
      dimension->distanceText(objectId(), first, last, textStyle, layer, text, kDistanceTextCapacity, height);
  // Whatever the dimension wrote, the text ends within its buffer.
  text[kDistanceTextCapacity - 1] = L'\0';
  return status == Acad::eOk;
}

AcGePoint3d MoShBarLineDescription::distanceTextAnchor(const wchar_t* text, const AcGiTextStyle& textStyle,
                                                       double height, bool forGrip) const {
  AcGePoint3d middle = lineStart() + lineVector_ / 2.0 - offsetDirection_ * height;
  AcGePoint2d low, high;
  textStyle.extentsBox(text != nullptr ? text : L"", Adesk::kFalse, -1, Adesk::kFalse, low, high);
  if (forGrip) {
    middle -= offsetDirection_ * (high.y / 2.0);
  } else {
    const AcGeVector3d along = lineVector_.isZeroLength() ? AcGeVector3d() : lineVector_.normal();
    middle -= along * (low.x + (high.x - low.x) / 2.0);
  }
  return middle;
}
