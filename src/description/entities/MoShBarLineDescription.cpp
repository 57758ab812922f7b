// MoShBarLineDescription: registration, construction, the dimension settings, the line placed
// through a point, the transform, the layers with the line layer, the colours, and the row style of the
// dimension behind the description. The record is MoShBarLineDescriptionFiling.cpp; the layout,
// the drawing and the distance text are LineDescriptionDrawing.cpp; the grips and the snaps
// LineDescriptionGrips.cpp.
// A transform carries the line description's line vector, bubble offset and text offset with it;
// its offset direction stays of unit length and the line distance takes the matrix's stretch of it,
// so a turned or scaled description keeps its dimension line and bubble in the transformed picture
// (the sizes stay, as for every description).
#include "description/entities/MoShBarLineDescription.h"

#include <cmath>

#include "common/base/BarRowDimensionLinks.h"
#include "common/database/OpenedObject.h"
#include "common/geometry/Finite.h"
#include "common/units/SettingsAccess.h"
#include "common/units/UnitsAndInputs.h"
#include "description/entities/DescriptionVectors.h"
#include "description/registration/DescriptionClassRegistration.h"
#include "interfaces/settings/FQDataBarDraw.h"
#include "interfaces/settings/FQDataConcrete.h"

ACRX_DEFINE_MEMBERS(MoShBarLineDescription);

using rebar::description::Projected;
using rebar::description::SignedLength;

namespace {

// The row styles in which the description stands for the whole run: its bubble moves to the
// middle of the line and the distance text is not drawn.
bool StandsForWholeRun(Adesk::Int32 rowStyle) { return rowStyle == 6 || rowStyle == 7; }

// A stored size in drawing units; a value the conversion leaves not finite is not taken.
bool Converted(UnitsAndInputs& units, double stored, double& converted) {
  double value = stored;
  units.textSizeForLoadingAcad(&value);
  if (!std::isfinite(value)) return false;
  converted = value;
  return true;
}

}  // namespace

void MoShBarLineDescription::rxInit() {
  rebar::description::RegisterConcreteClass(gpDesc, L"MoShBarLineDescription", L"MoShBarDescription", 3,
                                            &MoShBarLineDescription::pseudoConstructor);
}

// ---- construction ----

MoShBarLineDescription::MoShBarLineDescription() { applyCurrentSettings(); }

// A vector or distance that is not finite is not taken (it stays zero).
MoShBarLineDescription::MoShBarLineDescription(const AcGePoint3d& insertion, const AcGeVector3d& lineVector,
                                               const AcGeVector3d& offsetDirection, double lineDistance,
                                               const AcGeVector3d& bubbleOffset, bool showDistance) {
  setInsertionPoint(insertion);
  if (IsFinite(lineVector)) lineVector_ = lineVector;
  if (IsFinite(offsetDirection)) offsetDirection_ = offsetDirection;
  if (std::isfinite(lineDistance)) lineDistance_ = lineDistance;
  if (IsFinite(bubbleOffset)) bubbleOffset_ = bubbleOffset;
  showDistance_ = showDistance;
  applyCurrentSettings();
  if (!bubbleOffset_.isZeroLength()) return;
  // The layout fits the bubble first; its radius then places it.
  layout(layout(), /*final=*/false);
  const double r = bubbleRadius();
  const AcGeVector3d along = lineVector_.isZeroLength() ? AcGeVector3d() : lineVector_.normal();
  bubbleOffset_ = along * r + offsetDirection_ * (r + lineDistance_);
}

MoShBarLineDescription::~MoShBarLineDescription() = default;

// ---- settings ----

void MoShBarLineDescription::applyCurrentSettings() {
  MoShBarDescription::applyCurrentSettings();
  const FQDataBarDraw* barDraw = CurrentDataBarDraw();
  if (barDraw == nullptr) return;
  const FQDataConcrete* concrete = CurrentDataConcrete();
  UnitsAndInputs units;
  static_cast<void>(mutableLeaderNodes().setMarkKind(barDraw->firstMarkKind, kLastEndMark));
  if (concrete == nullptr) return;
  static_cast<void>(Converted(units, concrete->concreteDim.dimensionDistance2, extensionOvershoot_));
  if (double size = 0.0; Converted(units, concrete->concreteDim.markSize, size)) {
    static_cast<void>(mutableLeaderNodes().setMarkSize(size));
  }
}

// ---- the line ----

bool MoShBarLineDescription::placeLine(const AcGePoint3d& point) {
  if (!IsFinite(point)) return true;
  assertWriteEnabled();
  const AcGeVector3d before = offsetDirection_ * lineDistance_;
  const AcGeVector3d through = Projected(point - position(), offsetDirection_);
  lineDistance_ = SignedLength(through, offsetDirection_);
  bubbleOffset_ += through - before;
  return true;
}

// The bar description's transform; when it succeeds the line, the bubble and the text offset
// follow the matrix as vectors. The offset direction stays a unit vector: what the matrix
// stretches it by goes into the line distance, so that the line keeps its place in the
// transformed picture. The sizes (bubble, texts, end marks, overshoot) stay, as for every
// description.
Acad::ErrorStatus MoShBarLineDescription::subTransformBy(const AcGeMatrix3d& transform) {
  const Acad::ErrorStatus status = MoShBarDescription::subTransformBy(transform);
  if (status != Acad::eOk) return status;
  lineVector_.transformBy(transform);
  bubbleOffset_.transformBy(transform);
  textOffset_.transformBy(transform);
  AcGeVector3d direction = offsetDirection_;
  direction.transformBy(transform);
  const double stretch = direction.length();
  if (stretch > 0.0) {
    offsetDirection_ = direction / stretch;
    lineDistance_ *= stretch;
  } else {
    offsetDirection_ = direction;
  }
  return Acad::eOk;
}

AcGeVector3d MoShBarLineDescription::lineDirection() const { return lineVector_; }

AcGeVector3d MoShBarLineDescription::bubbleOffset() const {
  assertReadEnabled();
  return bubbleOffset_;
}

double MoShBarLineDescription::lineDistance() const {
  assertReadEnabled();
  return lineDistance_;
}

// ---- layers and colours ----

void MoShBarLineDescription::layersWithLineLayer(AcDbObjectId& bubble, AcDbObjectId& leader, AcDbObjectId& maskText,
                                                 AcDbObjectId& labelText, AcDbObjectId& line) const {
  layers(bubble, leader, maskText, labelText);
  line = lineLayerId_;
}

void MoShBarLineDescription::setLayersWithLineLayer(const AcDbObjectId* bubble, const AcDbObjectId* leader,
                                                    const AcDbObjectId* maskText, const AcDbObjectId* labelText,
                                                    const AcDbObjectId* line) {
  assertWriteEnabled();
  setLayers(bubble, leader, maskText, labelText);
  if (line == nullptr) return;
  lineLayerId_ = *line;
  static_cast<void>(setLayer(*line, true, false));
}

void MoShBarLineDescription::setLineStyle(Adesk::Int32 textColor, Adesk::Int32 lineColor, Adesk::Int32 markColor,
                                          Adesk::Int32 extensionColor) {
  assertWriteEnabled();
  textColor_ = textColor;
  lineColor_ = lineColor;
  markColor_ = markColor;
  extensionColor_ = extensionColor;
}

// ---- the row dimension ----

// Opened for read, else for notify (whatever made the read fail).
Adesk::Int32 MoShBarLineDescription::rowStyle() const {
  const AcDbObjectId main = mainObjectId();
  OpenedObject<AcDbObject> dimension(main, AcDb::kForRead);
  if (!dimension) dimension.open(main, AcDb::kForNotify);
  if (!dimension) return -1;
  const auto* links = dynamic_cast<const BarRowDimensionLinks*>(MoFqEntity::cast(dimension.get()));
  return links != nullptr ? links->rowStyle() : -1;
}

AcGePoint3d MoShBarLineDescription::bubbleCentre() const {
  const AcGePoint3d centre = position() + bubbleOffset_;
  return StandsForWholeRun(rowStyle()) ? centre + lineVector_ / 2.0 : centre;
}
