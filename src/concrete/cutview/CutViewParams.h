// CutViewParams: the parameter block of the companion cut-view application's commands: what a
// new or edited view needs (planes, direction, scale, anchor, texts, label switches, display
// options, the section mark's look) in one plain record of fixed field order. Beside it the
// process-wide creation state through which the view classes reach the blocks the companion
// application sets (the view classes only read it).
#pragma once
#include <cstddef>
#include <string>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "base/AdeskTypes.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

// A plane of the block as plain data: a point on it and its normal.
struct CutViewParamsPlane {
  AcGePoint3d point;
  AcGeVector3d normal;

  AcGePlane plane() const { return AcGePlane(point, normal); }
  void set(const AcGePlane& plane) {
    point = plane.pointOnPlane();
    normal = plane.normal();
  }
};

struct CutViewParams {
  // Characters of every text buffer, terminator included.
  static constexpr std::size_t kTextCapacity = 100;
  using Text = wchar_t[kTextCapacity];

  unsigned char reserved0[8] = {};  // not used by this system
  Adesk::Int32 anchorIndex = 0;
  CutViewParamsPlane cutPlane;
  AcGeVector3d viewDirection;  // its length is the view's depth
  AcGeVector3d markDirection;  // the mark's view direction
  AcGePoint3d cutStart;        // the two points of the formwork cut made for the view
  AcGePoint3d cutEnd;
  AcGePoint3d markStart;  // the mark's ends
  AcGePoint3d markEnd;
  AcDbObjectId formworkId;
  AcDbObjectId templateCutId;
  AcDbObjectId hostViewId;  // the view in whose drawing the mark lies
  unsigned char reserved1[40] = {};  // not used by this system
  double baseAngle = 0.0;  // radians, added to the angle dragged in the jig
  double scale = 0.0;
  Adesk::UInt8 makeScaleLabel = 0;
  Text scaleText = {};  // the scale label's text before the ratio
  Text name = {};       // the view's name, also the mark's text
  Adesk::Int32 noDrawFilter = 0;  // the view's draw filter is its negation
  Adesk::Int32 hideVertices = 0;  // the view's showVertices is its negation
  Adesk::UInt8 makeTitle = 0;     // the other two labels are made only with the title
  Text titlePrefix = {};
  Text layerKey = {};  // the layer-standard key of the label layers
  Adesk::UInt8 labelFlag = 0;
  Adesk::UInt8 markShown = 0;
  Adesk::UInt8 markWholeLine = 0;
  Text markLinetype = {};
  Text markLayer = {};  // a layer name of kind 14
  double markLineWidth = 0.0;
  double markEndPieceLength = 0.0;
  Adesk::UInt8 markShowArrows = 0;
  Adesk::Int32 markArrowKind = 0;
  double markArrowSize = 0.0;
  Adesk::UInt8 markShowTexts = 0;
  Adesk::Int32 markTextOrientation = 0;
  Text textStyleName = {};  // of the view's labels
  Text markTextStyleName = {};
  double textHeight = 0.0;  // of the view's labels
  double markTextHeight = 0.0;
  double textWidthFactor = 0.0;
  double markTextWidthFactor = 0.0;
  Adesk::Int32 option2 = 0;
  Adesk::Int32 option3 = 0;
  Adesk::Int32 option4 = 0;
  Adesk::Int32 option1 = 0;
  Text titleText = {};  // the second title part
  Adesk::UInt8 makeElementLabel = 0;
  Text elementName = {};
  Text formworkValueText = {};  // the formwork's value written as a length
};

// The block is exchanged as it lies in memory: its fields stay in this order (a 4-byte wchar_t
// moves their offsets against the companion's 2-byte layout, never their order) and every
// text holds 100 characters.
namespace cut_view_params_layout {
#define CUT_VIEW_PARAMS_FIELDS(X)                                                                              \
  X(reserved0) X(anchorIndex) X(cutPlane) X(viewDirection) X(markDirection) X(cutStart) X(cutEnd) X(markStart) \
  X(markEnd) X(formworkId) X(templateCutId) X(hostViewId) X(reserved1) X(baseAngle) X(scale) X(makeScaleLabel) \
  X(scaleText) X(name) X(noDrawFilter) X(hideVertices) X(makeTitle) X(titlePrefix) X(layerKey) X(labelFlag)    \
  X(markShown) X(markWholeLine) X(markLinetype) X(markLayer) X(markLineWidth) X(markEndPieceLength)             \
  X(markShowArrows) X(markArrowKind) X(markArrowSize) X(markShowTexts) X(markTextOrientation) X(textStyleName)  \
  X(markTextStyleName) X(textHeight) X(markTextHeight) X(textWidthFactor) X(markTextWidthFactor) X(option2)     \
  X(option3) X(option4) X(option1) X(titleText) X(makeElementLabel) X(elementName) X(formworkValueText)
#define CUT_VIEW_PARAMS_OFFSET(field) offsetof(CutViewParams, field),
inline constexpr std::size_t kOffsets[] = {CUT_VIEW_PARAMS_FIELDS(CUT_VIEW_PARAMS_OFFSET)};
#undef CUT_VIEW_PARAMS_OFFSET
#undef CUT_VIEW_PARAMS_FIELDS
constexpr bool Ascending() {
  for (std::size_t i = 1; i < sizeof kOffsets / sizeof kOffsets[0]; ++i) {
    if (kOffsets[i] <= kOffsets[i - 1]) return false;
  }
  return true;
}
static_assert(sizeof kOffsets / sizeof kOffsets[0] == 49, "the block's fields, reserved bytes included");
static_assert(Ascending(), "the block's fields in the companion's order");
static_assert(offsetof(CutViewParams, reserved0) == 0 && offsetof(CutViewParams, anchorIndex) == 8);
static_assert(sizeof(CutViewParams::reserved1) == 40);
static_assert(sizeof(CutViewParams::Text) == CutViewParams::kTextCapacity * sizeof(wchar_t));
}  // namespace cut_view_params_layout

// Copies `text` into a text of the block, cut to 99 characters and terminated (null: empty).
void SetParamsText(CutViewParams::Text& field, const wchar_t* text);
// A text of the block: at most its 100 characters, up to its terminator when it has one.
std::wstring ParamsText(const CutViewParams::Text& field);

// ---- the process-wide creation state, set by the companion application's commands ----
// The parameters of the view being created (the creation, the jig, the mark's creation).
CutViewParams*& CurrentCutViewParams();
// The block whose label switches applyParameters obeys and whose markArrowKind a mark takes;
// while it is null, applyParameters does nothing.
CutViewParams*& CutViewOptionParams();
// How the creation finds its plane: 1 and 3 from picked formwork cuts, 2 from the block's two
// cut points; 3 also takes the display options from the block.
Adesk::Int32& CutViewCreateMode();
// The formwork cuts picked for a new view (modes 1 and 3).
AcDbObjectIdArray& PickedFormworkCutIds();
