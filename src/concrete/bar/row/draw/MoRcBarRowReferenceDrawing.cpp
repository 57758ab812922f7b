// MoRcBarRowReference: drawing, listing and extents. The row shows up as its bars: the
// definition draws each bar at that bar's frame, the listing prints the row's structure after
// the placed bar's lines, and the extents gather the drawn vertices of every bar.
//
// The world draw draws nothing and answers false; the viewport draw computes every station, opens the definition
// (the one an edit holds is used as it is) and lets it draw each bar the overlap test shows (BarOverlapTest) at the
// bar's frame: the station less the turned centre offset (the shape centre times the draw scale for the kinds that
// centre the bar, less the bar's vector times the unit factor), the bar's variant (entry i of the variant list for a
// variable definition, else -1) and the draw scale, with one flag for all bars of the drawing (1 before the first;
// the definition runs its selection markers on through it). A row whose stations are not finite (5) or whose
// definition id is empty (16) upgrades its open and erases itself while it is drawn (the host's regeneration closes
// it and skips it afterwards); a proxy definition or any other failure draws nothing. The listing prints the placed
// bar's lines, then "!!!Row :" with the stored offsets and each sub-row as "n x s" joined by "+", and "!!!Length :"
// with the path length. The extents hold the drawn vertices (an arc's middle vertex left out, the last one always
// in) of each counted bar at its own placement. extentsCenter of bar i places the vertex box and takes its middle,
// vertexBoxCenterWcs takes the middle and places it; a shape that cannot be had for a bar shows the warning box
// (caption "MoRcBarRowReference", source Concrete\Bar\Arx\MoRcBarRowReference, the calling line, the build's date
// and time).
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/row/RetriedOpen.h"

#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/row/overlap/BarOverlapTest.h"
#include "concrete/bar/shapes/UnitScaling.h"
#include "db/AcDbExtents.h"
#include "db/file/AcDbProxyObject.h"
#include "ed/AcEdOutput.h"

namespace {

// Where the row's warning box says it comes from, and its caption.
constexpr const wchar_t* kSourcePath = L"Concrete\\Bar\\Arx\\MoRcBarRowReference";
constexpr const wchar_t* kBoxCaption = L"MoRcBarRowReference";

// What the definition's drawing of the first bar is given; the definition carries it on from
// bar to bar (its selection markers), so every bar of one drawing shares it.
constexpr int kFirstBarFlag = 1;
constexpr Adesk::Int32 kNoVariant = -1;

// Adds the shape's drawn vertices (their second points), carried by `placement`: every vertex
// but the middle one of an arc (the vertex after one that starts an arc); the last vertex
// always.
void AddDrawnVertices(const MoRcBarVertexArray& vertices, const AcGeMatrix3d& placement, AcDbExtents& extents) {
  const int last = vertices.length() - 1;
  for (int i = 0; i <= last; ++i) {
    const bool arcMiddle = i > 0 && vertices.at(i - 1)->arcStart;
    if (arcMiddle && i != last) continue;
    extents.addPoint(placement * vertices.at(i)->secondPoint);
  }
}

AcGePoint3d MiddleOf(const AcDbExtents& extents) {
  return extents.maxPoint() - (extents.maxPoint() - extents.minPoint()) / 2.0;
}

}  // namespace

// Nothing is drawn for the world: the host then asks every viewport, where the bars are drawn.
Adesk::Boolean MoRcBarRowReference::subWorldDraw(AcGiWorldDraw*) { return Adesk::kFalse; }

void MoRcBarRowReference::subViewportDraw(AcGiViewportDraw* draw) {
  assertReadEnabled();
  AcGePoint3dArray stations;
  AcGeVector3dArray directions;
  const Acad::ErrorStatus stationStatus = computeBarPositions(stations, directions, /*firstOnly=*/false);
  if (stationStatus == status::kStationNotFinite) eraseUnusable();
  if (stationStatus != Acad::eOk) return;

  // The definition an edit holds is drawn as it is; otherwise the row's own is opened.
  MoRcBarDefinition* definition = workingDefinition();
  OpenedObject<AcDbObject> opened;
  if (definition == nullptr) {
    const Acad::ErrorStatus openStatus = opened.open(definitionId(), AcDb::kForRead);
    if (openStatus == Acad::eNullObjectId) eraseUnusable();
    if (openStatus != Acad::eOk) return;
    // A definition kept as a proxy (its class not loaded) cannot draw itself.
    if (opened->isKindOf(AcDbProxyObject::desc())) return;
    definition = MoRcBarDefinition::cast(opened.get());
    if (definition == nullptr) return;
  }

  // The shape centre stands on the path at the row's scale; the per-bar shift in definition
  // units does not scale.
  int flag = kFirstBarFlag;
  forEachShownBar(stations, directions, *definition, drawScale(), /*turnUnturnedOffset=*/true,
                  [&](const AcGePoint3d& insertion, const BarFrame& frame, Adesk::Int32 variant) {
                    definition->viewportDrawAt(draw, insertion, frame.x, frame.y, frame.z, &flag, variant,
                                               drawScale());
                  });
}

void MoRcBarRowReference::eraseUnusable() {
  if (objectId().isNull()) return;
  if (isWriteEnabled()) {
    erase();
  } else if (upgradeOpen() == Acad::eOk) {
    erase();
    downgradeOpen();
  }
}

void MoRcBarRowReference::forEachShownBar(
    const AcGePoint3dArray& stations, const AcGeVector3dArray& directions, const MoRcBarDefinition& definition,
    double centreScale, bool turnUnturnedOffset,
    const std::function<void(const AcGePoint3d&, const BarFrame&, Adesk::Int32)>& draw) const {
  AcGePoint3d center;
  shapeCenter(center, definition);
  const bool variable = definition.isVariable() && !positions_.isEmpty();
  const bool shiftsBars = barVectors_ != nullptr && !barVectors_->isEmpty();
  const double unitFactor = shiftsBars ? UnitsAndInputs().unitFactor() : 1.0;
  const bool centred = placementKind_ != kUnturned && placementKind_ != kRadial;
  const AcGeVector3d centerOffset = centred ? center.asVector() * centreScale : AcGeVector3d::kIdentity;
  const bool turnOffset = turnUnturnedOffset || placementKind_ != kUnturned;
  BarOverlapTest overlap(*this);
  for (int i = 0; i < stations.length(); ++i) {
    const Adesk::Int32 variant = variable && i < positions_.length() ? positions_[i] : kNoVariant;
    BarFrame frame;
    barFrame(stations[i], directions[i], frame);
    AcGeVector3d offset = centerOffset;
    if (shiftsBars && i < barVectors_->length()) offset -= barVectors_->at(i) * unitFactor;
    if (turnOffset) offset = frame.turn * offset;
    if (!overlap.shows(stations[i], frame.turn)) continue;
    draw(stations[i] - offset, frame, variant);
  }
}

// The placed bar's lines, then the row: the start offset, each sub-row as "n x s" joined by
// "+", the end offset, and the path's length.
void MoRcBarRowReference::subList() const {
  MoRcBarReference::subList();
  acutPrintf(L"\n%14s !!!Row :  %.4f - ", L"", startOffset(/*measured=*/false));
  const int values = subRows_ != nullptr ? subRows_->length() : 0;
  for (int i = 0; i + 1 < values; i += 2) {
    const bool another = i + 3 < values;
    acutPrintf(L"%.0f x %.4f %s ", subRows_->at(i), subRows_->at(i + 1), another ? L"+" : L"");
  }
  acutPrintf(L"- %.4f", endOffset(/*measured=*/false));
  double length = 0.0;
  pathLength(length);
  acutPrintf(L"\n%14s !!!Length : %.4f\n", L"", length);
}

// The drawn vertices of every counted bar at its own placement.
Acad::ErrorStatus MoRcBarRowReference::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  OpenedObject<MoRcBarDefinition> definition;
  if (const Acad::ErrorStatus status = OpenRetried(definition, definitionId(), AcDb::kForRead); status != Acad::eOk) return status;
  MoRcBarVertexArray vertices;
  if (const Acad::ErrorStatus status = getShapeVertices(definition.get(), vertices); status != Acad::eOk) {
    return status;
  }
  ScaleVerticesByUnits(vertices, /*toDrawingUnits=*/true);
  const int bars = barCount(/*countHidden=*/0);
  for (int i = 0; i < bars; ++i) {
    AcGeMatrix3d placement;
    // A bar without a place adds nothing.
    if (getBarPlacement(definition.get(), i, placement, nullptr, nullptr, nullptr, nullptr) != Acad::eOk) continue;
    AddDrawnVertices(vertices, placement, extents);
  }
  return Acad::eOk;
}

// The middle of the row's extents (index -1) or of one bar's: the box of the shape's drawn
// vertices carried to the bar's placement.
Acad::ErrorStatus MoRcBarRowReference::extentsCenter(AcGePoint3d& center, int barIndex) const {
  assertReadEnabled();
  AcDbExtents extents;
  if (barIndex == -1) {
    if (const Acad::ErrorStatus status = subGetGeomExtents(extents); status != Acad::eOk) return status;
  } else {
    MoRcBarVertexArray vertices;
    if (const Acad::ErrorStatus status = getShapeVertices(nullptr, vertices); status != Acad::eOk) {
      FQ_ASSERTION_BOX(acadErrorStatusText(status), kSourcePath, kBoxCaption);
      return status;
    }
    ScaleVerticesByUnits(vertices, /*toDrawingUnits=*/true);
    AddDrawnVertices(vertices, AcGeMatrix3d::kIdentity, extents);
    extents.transformBy(placementMatrix(barIndex));
  }
  center = MiddleOf(extents);
  return Acad::eOk;
}

// The middle of the box of the shape's drawn vertices, carried to the bar's placement (the
// middle is taken first, then placed; extentsCenter places the box first).
Acad::ErrorStatus MoRcBarRowReference::vertexBoxCenterWcs(MoRcBarDefinition* definition, AcGePoint3d& center,
                                                          int barIndex) const {
  assertReadEnabled();
  OpenedObject<MoRcBarDefinition> own;
  if (definition == nullptr) {
    if (const Acad::ErrorStatus status = OpenRetried(own, definitionId(), AcDb::kForRead); status != Acad::eOk) return status;
    definition = own.get();
  }
  MoRcBarVertexArray vertices;
  if (const Acad::ErrorStatus status = getShapeVertices(definition, vertices); status != Acad::eOk) return status;
  ScaleVerticesByUnits(vertices, /*toDrawingUnits=*/true);
  AcGeMatrix3d placement;
  if (const Acad::ErrorStatus status =
          getBarPlacement(definition, barIndex, placement, nullptr, nullptr, nullptr, nullptr);
      status != Acad::eOk) {
    return status;
  }
  own.close();
  AcDbExtents box;
  AddDrawnVertices(vertices, AcGeMatrix3d::kIdentity, box);
  center = placement * MiddleOf(box);
  return Acad::eOk;
}
