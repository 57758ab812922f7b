// MoRcBarRowReference: the world geometry of one bar of the row, or of every bar, that object
// snaps, grips and bar cuts ask for: the bar's vertex points, one point per shape segment and
// the shape centre as a vector. A negative bar index asks about the row as a whole where the
// placed bar answers that.
#include "concrete/bar/row/MoRcBarRowReference.h"

#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/placed/PlacedShape.h"
#include "concrete/bar/shapes/UnitScaling.h"

namespace {

// Where the row's warning box says it comes from, and its caption.
constexpr const wchar_t* kSourcePath = L"Concrete\\Bar\\Arx\\MoRcBarRowReference";
constexpr const wchar_t* kBoxCaption = L"MoRcBarRowReference";

// One point per segment of the shape: the middle of a straight segment's chord, the middle
// vertex of an arc.
AcGePoint3dArray SegmentPoints(const MoRcBarVertexArray& vertices) {
  AcGePoint3dArray points;
  for (int i = 0; i + 1 < vertices.length(); i = placed_shape::NextSegmentStart(vertices, i)) {
    const AcGePoint3d& start = vertices.at(i)->secondPoint;
    const AcGePoint3d& next = vertices.at(i + 1)->secondPoint;
    points.append(vertices.at(i)->arcStart ? next : start + (next - start) / 2.0);
  }
  return points;
}

}  // namespace

Acad::ErrorStatus MoRcBarRowReference::getVerticesWcs(AcGePoint3dArray& points, bool drawnPoints,
                                                      int barIndex) const {
  assertReadEnabled();
  if (barIndex < 0) return MoRcBarReference::getVerticesWcs(points, drawnPoints, barIndex);
  AcGeMatrix3d placement;
  AcGePoint3dArray barPoints;
  {
    OpenedObject<MoRcBarDefinition> definition(definitionId(), AcDb::kForRead);
    if (!definition) return definition.status();
    // Without a placement for the bar there are no world points to give.
    if (const Acad::ErrorStatus status = getPlacementMatrix(placement, definition.get(), barIndex);
        status != Acad::eOk) {
      return status;
    }
    // The points of the bar's own variant for a variable definition.
    if (!definition->getPoints(barPoints, variantIndexOf(barIndex), drawnPoints)) return status::kRefusedOrUnavailable;
  }
  ScalePointsByUnits(barPoints, /*toDrawingUnits=*/true);
  for (const AcGePoint3d& point : barPoints) points.append(placement * point);
  return Acad::eOk;
}

// The bars stand as drawn, turned with their path direction (a radial row too) unless they are
// unturned, centred on the path unless they are unturned; a single bar asked for also takes
// its own shift. The drawing scale plays no part.
Acad::ErrorStatus MoRcBarRowReference::getSegmentMidpointsWcs(AcGePoint3dArray& points, int barIndex) const {
  assertReadEnabled();
  MoRcBarVertexArray vertices;
  {
    OpenedObject<MoRcBarDefinition> definition(definitionId(), AcDb::kForRead);
    if (!definition) return definition.status();
    definition->getShapeCopy(vertices, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  if (vertices.isEmpty()) return Acad::eInvalidInput;
  ScaleVerticesByUnits(vertices, /*toDrawingUnits=*/true);
  const AcGePoint3d center = shapeBoxCenter(vertices);
  AcGePoint3dArray stations;
  AcGeVector3dArray directions;
  if (const Acad::ErrorStatus status = computeBarPositions(stations, directions, /*firstOnly=*/false);
      status != Acad::eOk) {
    FQ_ASSERTION_BOX(acadErrorStatusText(status), kSourcePath, kBoxCaption);
    return status;
  }
  int first = 0;
  int last = stations.length() - 1;
  if (barIndex != -1) {
    // A bar the row does not place has no segments.
    if (barIndex < 0 || barIndex >= stations.length()) return Acad::eInvalidInput;
    first = barIndex;
    last = barIndex;
  }
  AcGeVector3d offset = placementKind_ == kUnturned ? AcGeVector3d::kIdentity : center.asVector();
  // A bar's own shift is kept in definition units.
  if (barIndex != -1 && barVectors_ != nullptr && barIndex < barVectors_->length()) {
    offset -= barVectors_->at(barIndex) * UnitsAndInputs().unitFactor();
  }
  const AcGePoint3dArray segmentPoints = SegmentPoints(vertices);
  for (int k = first; k <= last; ++k) {
    AcGeVector3d x, y, z;
    getAxes(x, y, z, -1);
    if (placementKind_ != kUnturned) {
      const double turn = barTurnAngle(directions[k]);
      x.rotateBy(turn, rowNormal_);
      y.rotateBy(turn, rowNormal_);
      z.rotateBy(turn, rowNormal_);
    }
    const AcGeMatrix3d turnMatrix =
        AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                    AcGeVector3d::kZAxis, AcGePoint3d::kOrigin, x, y, z);
    const AcGeVector3d turnedOffset = turnMatrix * offset;
    for (const AcGePoint3d& point : segmentPoints) points.append(stations[k] + (turnMatrix * point.asVector()) - turnedOffset);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::shapeCenterAt(AcGeVector3d& vector, int barIndex) const {
  assertReadEnabled();
  OpenedObject<MoRcBarDefinition> definition(definitionId(), AcDb::kForRead);
  if (!definition) return definition.status();
  AcGePoint3d center;
  shapeCenter(center, *definition);
  AcGeMatrix3d placement;
  // Without a placement for the bar there is no turned centre to give.
  if (const Acad::ErrorStatus status = getPlacementMatrix(placement, definition.get(), barIndex);
      status != Acad::eOk) {
    return status;
  }
  // Turned and scaled with the bar, not moved.
  vector = placement * center.asVector();
  return Acad::eOk;
}
