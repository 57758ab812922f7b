// MoRcBarRowReference: the operations that change the row's lengths as a whole. Re-placing a
// straight row between two points, scaling every spacing with checks against the bar diameter
// and the limits of the concrete settings, resampling the sub-rows, putting the insertion point
// back on the first bar, folding a variable row whose bars share one variant into a row of
// fixed shape, the reference point and the extents of one bar.
//
// Straight placement and spacing limits (MoRcBarRowReferenceStraightPlacement.cpp). checkSpacing (spacing, answers,
// check) weighs one spacing in drawing units: without the check 0; against the definition's diameter (converted for
// loading) message 5558 (icon 48) and 20092; against the concrete settings (CheckBarLength) question 5174 (too
// small) or 5175 (too large) with Yes/No (36): No gives 20106 or 20107, Yes sets the answer's bit
// (kAcceptedTooSmall, kAcceptedTooLarge) so the question is not asked again in that run. The texts come from
// "MoRcConcrete.fqr", loaded for the check and freed on every path. scaleSpacings (factor, check) takes the
// intervals, scales and checks each one and adds it back as a sub-row (equal neighbours merge), then scales the row
// length, the offsets (current and nominal), the remainders and the overlap width; a refused spacing puts the old
// intervals back and leaves every length unscaled. The copy constructor scales without checks. alignToLine (P1, P2,
// shift, normal, project-ends) re-places a straight path (20092 for any other): with project-ends the old ends go
// onto the plane through P1P2 that holds the normal and all lengths scale to the path's new length; without, the
// bars span P1P2 (projected onto the path's plane and shifted), the offsets scale with them and lengthen the path
// beyond the points, and on a line parallel to the old one the offsets become how far the old ends lie beyond P1 and
// P2. The path keeps its old sense (the ends are swapped otherwise) and its layer, linetype and visibility; a row
// that turned keeps its bars' drawn direction as the fixed angle (from the new direction to the bar's projected
// start direction, or its first-to-last point crossed with its Z axis). A factor that is not finite (a row of no
// length) answers 3. resampleSubRows gives each sub-row ceil(n / factor) intervals of its own length; the row length
// stays. updatePosition sets the insertion point to the first station less the shape centre turned with the first
// bar (not for kind 1); no stations, no change. setReferencePoint (point, kind) sets both and answers the kind.
// fixSingleVariant refuses (20092) kind 3, an empty variant list or two different variants; equal bar vectors then
// become a move of the path (unequal ones make the kind 4); a definition that is not variable answers 20092 after
// that; otherwise the definition loses its variants and takes the common variant's points (in place), and every row
// of the definition in its owner cuts, this one first, drops its variants, follows the new definition (26), aligns
// to the reshape and is moved back onto its old shape anchor. The row itself is worked on while it stays open.
// barExtents (extents, Z axis, index) adds one bar's shape in drawing units, placed by its matrix (an index past the
// last bar: unchanged; a shape that cannot be had: the assertion box and its status).
#include <cmath>
#include <memory>

#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "common/errors/Messages.h"
#include "common/errors/ResourceStrings.h"
#include "common/status/MessageNumbers.h"
#include "common/status/Status.h"
#include "common/units/SettingsAccess.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/row/BarReferenceCollection.h"
#include "concrete/bar/polylines/PolylineVertices.h"
#include "concrete/bar/shapes/ShapeAngles.h"
#include "concrete/bar/shapes/UnitScaling.h"
#include "db/AcDbExtents.h"
#include "db/entities/AcDbPolyline.h"
#include "ge/AcGeTol.h"

namespace {

// The texts are read into a buffer of this many characters (the NUL included).
constexpr int kMessageCapacity = 200;
constexpr int kAnswerNo = 7;
constexpr int kVerdictTooSmall = 1;  // CheckBarLength's verdicts
constexpr int kVerdictTooLarge = 2;
constexpr double kQuarterTurn = 1.5707963267949;  // the angle from the world X axis to Y
// Bar vectors closer than this count as equal when a row is folded.
constexpr double kBarVectorTolerance = 1e-6;

constexpr const wchar_t* kSourcePath = L"Concrete\\Bar\\Arx\\MoRcBarRowReference";
constexpr const wchar_t* kCaption = L"MoRcBarRowReference";

// The concrete resource library, loaded for one check and freed on every path.
struct LibraryRelease {
  void operator()(HINSTANCE__* library) const { FreeLibrary(library); }
};
using ResourceLibrary = std::unique_ptr<HINSTANCE__, LibraryRelease>;

// Shows text `id` of the library (empty when the library or the text is missing) and answers
// the button pressed.
int ShowLibraryText(const ResourceLibrary& library, int id, unsigned type) {
  wchar_t text[kMessageCapacity] = L"";
  if (library != nullptr) LoadStringW(library.get(), static_cast<UINT>(id), text, kMessageCapacity);
  return ShowMessage(text, type);
}

// `vector` without its part along the unit `normal`.
AcGeVector3d InPlane(const AcGeVector3d& vector, const AcGeVector3d& normal) {
  const AcGeVector3d unit = normal.normal();
  return vector - unit * vector.dotProduct(unit);
}

// The point on the line through `origin` along the unit `direction` nearest to `point`.
AcGePoint3d FootOnLine(const AcGePoint3d& point, const AcGePoint3d& origin, const AcGeVector3d& direction) {
  return origin + direction * (point - origin).dotProduct(direction);
}

// How far the foot of `point` on the line lies beyond `end`, seen from `from`; 0 when it does
// not lie beyond.
double DistanceBeyond(const AcGePoint3d& point, const AcGePoint3d& end, const AcGePoint3d& from) {
  const AcGeVector3d outward = (end - from).normal();
  const double beyond = (FootOnLine(point, end, outward) - end).dotProduct(outward);
  return beyond > 0.0 ? beyond : 0.0;
}

// One row of a folded definition follows it: the new definition when the reshape made one, no
// variants, the axes aligned to the definition's change, the insertion point on half the first
// variant point, and the row moved back when its shape anchor left the one taken before the
// fold (within the plane of the row's Z axis).
void FollowFoldedDefinition(MoRcBarRowReference& row, Acad::ErrorStatus reshapeStatus, AcDbObjectId newDefinition,
                            const AcGeMatrix3d& coordSystem, const AcGeMatrix3d& reshaping,
                            const AcGeVector3d& firstVariantPoint, const AcGePoint3d& anchor) {
  if (reshapeStatus == status::kEqualDefinitionFound) row.setDefinitionId(newDefinition, 0);
  row.clearPositions();
  row.alignTo(coordSystem, nullptr, &reshaping);
  AcGeMatrix3d placement;
  AcGePoint3d origin;
  if (row.placementMatrix(-1, placement, &origin, nullptr, nullptr, nullptr) == Acad::eOk) {
    UnitsAndInputs units;
    row.setPosition(origin + (firstVariantPoint * 0.5 * units.unitFactor()).transformBy(placement));
  }
  AcGePoint3d moved;
  if (row.vertexBoxCenterWcs(nullptr, moved, -1) == Acad::eOk && !moved.isEqualTo(anchor)) {
    AcGeVector3d x, y, z;
    row.MoRcBarReference::getAxes(x, y, z, -1);
    row.moveBy(InPlane(anchor - moved, z), /*announce=*/false, /*moveShapes=*/false);
  }
}

}  // namespace

Acad::ErrorStatus MoRcBarRowReference::checkSpacing(double spacing, int& answers, bool check) const {
  if (!check) return Acad::eOk;
  double diameter = 0.0;
  {
    const OpenedObject<MoRcBarDefinition> definition(definitionId(), AcDb::kForRead);
    if (!definition) return definition.status();
    diameter = definition->diameter();
  }
  UnitsAndInputs units;
  units.sizeForLoading(&diameter);

  const ResourceLibrary library(LoadLibraryBeside(kConcreteResourceLibrary));
  if (diameter > spacing) {
    ShowLibraryText(library, message::kSpacingBelowDiameter, kMessageExclamation);
    return status::kRefusedOrUnavailable;
  }
  const int verdict = CheckBarLength(spacing, diameter);
  if (verdict == kVerdictTooSmall && (answers & kAcceptedTooSmall) == 0) {
    if (ShowLibraryText(library, message::kSpacingBelowMinimumQuestion, kMessageYesNo) == kAnswerNo) {
      return status::kSpacingTooSmall;
    }
    answers |= kAcceptedTooSmall;
  } else if (verdict == kVerdictTooLarge && (answers & kAcceptedTooLarge) == 0) {
    if (ShowLibraryText(library, message::kSpacingAboveMaximumQuestion, kMessageYesNo) == kAnswerNo) {
      return status::kSpacingTooLarge;
    }
    answers |= kAcceptedTooLarge;
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::scaleSpacings(double factor, bool check) {
  assertWriteEnabled();
  // The intervals (their query brings the row length up to date first).
  AcGeDoubleArray intervals;
  intervalList(intervals, false);
  subRows_.reset();
  int answers = 0;
  for (int i = 0; i < intervals.length(); ++i) {
    const double scaled = intervals[i] * factor;
    if (const Acad::ErrorStatus status = checkSpacing(scaled, answers, check); status != Acad::eOk) {
      // The row keeps its intervals; equal neighbours merge again.
      subRows_.reset();
      for (int k = 0; k < intervals.length(); ++k) addSubRow(1.0, intervals[k]);
      return status;
    }
    addSubRow(1.0, scaled);
  }
  for (double* length : {&rowLength_, &nominalStartOffset_, &nominalEndOffset_, &startOffset_, &endOffset_,
                         &startRemainder_, &endRemainder_, &overlapHalfWidth_}) {
    *length *= factor;
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::alignToLine(const AcGePoint3d& first, const AcGePoint3d& second,
                                                   const AcGeVector3d& shift, const AcGeVector3d& normal,
                                                   bool projectEnds) {
  assertWriteEnabled();
  if (classify(kPathShape) != kStraightPath) return status::kRefusedOrUnavailable;
  AcGePoint3d oldStart, oldEnd;
  path_->getPointAt(0, oldStart);
  path_->getPointAt(path_->numVerts() - 1, oldEnd);
  const AcGeVector3d oldDirection = InPlane(oldStart - oldEnd, normal).normal();
  updateRowLength();
  double length = rowLength_;

  AcGePoint3d start, end;
  if (projectEnds) {
    // The old ends go onto the plane through the line that holds the given normal.
    const AcGeVector3d lineNormal = (second - first).rotateBy(kQuarterTurn, normal).normal();
    const AcGePlane plane(first, lineNormal);
    start = (oldStart - shift).orthoProject(plane) + shift;
    end = (oldEnd - shift).orthoProject(plane) + shift;
  } else {
    // The given points go onto the path's plane; the bars span them.
    const AcGePlane plane(oldStart, normal);
    start = first.orthoProject(plane) + shift;
    end = second.orthoProject(plane) + shift;
    length -= startOffset_ + endOffset_;
  }

  const double factor = start.distanceTo(end) / length;
  if (!std::isfinite(factor)) return Acad::eInvalidInput;
  if (const Acad::ErrorStatus status = scaleSpacings(factor, /*check=*/true); status != Acad::eOk) return status;
  const AcGeVector3d along = (end - start).normal();

  if (!projectEnds) {
    const AcGeVector3d givenLine = second - first;
    if (givenLine.isParallelTo(oldStart - oldEnd)) {
      setOffsets(DistanceBeyond(oldStart, first, second), DistanceBeyond(oldEnd, second, first));
    }
    start -= along * startOffset_;
    end += along * endOffset_;
  }
  if (!oldDirection.isCodirectionalTo(start - end)) std::swap(start, end);

  AcGePoint3dArray points;
  points.append(start);
  points.append(end);
  AcDbPolyline* rebuilt = nullptr;
  if (const Acad::ErrorStatus status = BuildPolyline(points, nullptr, path_->normal(), rebuilt); status != Acad::eOk) {
    return status;
  }
  // The rebuilt path stays what the old one was: invisible, on its layer and linetype.
  rebuilt->setVisibility(path_->visibility(), true);
  if (!path_->layerId().isNull()) rebuilt->setLayer(path_->layerId(), true, false);
  if (!path_->linetypeId().isNull()) rebuilt->setLinetype(path_->linetypeId(), true);
  path_.reset(rebuilt);

  if (!oldDirection.isParallelTo((first - second).normal())) {
    // The row turned: its bars keep their direction in the drawing through the fixed angle.
    const AcGeVector3d pathNormal = path_->normal();
    AcGeVector3d barDirection;
    projectedStartDirection(pathNormal, barDirection, -1);
    if (barDirection.isZeroLength()) {
      AcGePoint3dArray shape;
      AcGeMatrix3d placement;
      AcGeVector3d zAxis;
      if (barShapeAt(0, shape, nullptr) == Acad::eOk && shape.length() > 0 &&
          placementMatrix(0, placement, nullptr, nullptr, nullptr, &zAxis) == Acad::eOk) {
        ScalePointsByUnits(shape, /*toDrawingUnits=*/true);
        const AcGePoint3d shapeStart = placement * shape.first();
        const AcGePoint3d shapeEnd = placement * shape.last();
        barDirection = (shapeStart - shapeEnd).crossProduct(zAxis);
      }
    }
    double angle = along.angleTo(barDirection, pathNormal);
    NormalizeAngle(angle);
    setFixedAngle(angle);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::resampleSubRows(double factor) {
  assertWriteEnabled();
  if (!(factor > 0.0)) return Acad::eInvalidInput;
  if (subRows_ == nullptr) return Acad::eOk;
  // Each sub-row keeps its length: m intervals, m = ceil(n / factor), share it equally.
  for (int i = 0; i + 1 < subRows_->length(); i += 2) {
    const double count = subRows_->at(i);
    const double spacing = subRows_->at(i + 1);
    const double resampled = std::ceil(count * spacing / (spacing * factor));
    (*subRows_)[i] = resampled;
    (*subRows_)[i + 1] = count * spacing / resampled;
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::updatePosition() {
  assertWriteEnabled();
  AcGePoint3d center;
  {
    const OpenedObject<MoRcBarDefinition> definition(definitionId(), AcDb::kForRead);
    if (!definition) return definition.status();
    shapeCenter(center, *definition);
  }
  AcGePoint3dArray points;
  AcGeVector3dArray directions;
  if (computeBarPositions(points, directions, false) != Acad::eOk || points.isEmpty()) return Acad::eOk;
  AcGePoint3d insertion = points.first();
  if (placementKind_ != kUnturned) {
    // The shape centre as the first bar is turned: the row's axes, turned by the stored
    // rotation, then about the row normal by the bar's turn angle.
    AcGeVector3d x, y, z;
    MoRcBarReference::getAxes(x, y, z, -1);
    x.rotateBy(rotationAngle(), z);
    y.rotateBy(rotationAngle(), z);
    const double turn = barTurnAngle(directions.first());
    x.rotateBy(turn, rowNormal_);
    y.rotateBy(turn, rowNormal_);
    z.rotateBy(turn, rowNormal_);
    insertion -= x * center.x + y * center.y + z * center.z;
  }
  setPosition(insertion);
  return Acad::eOk;
}

Adesk::UInt8 MoRcBarRowReference::setReferencePoint(const AcGePoint3d& point, Adesk::UInt8 kind) {
  assertWriteEnabled();
  referencePoint_ = point;
  placementKind_ = kind;
  return kind;
}

Acad::ErrorStatus MoRcBarRowReference::fixSingleVariant(AcDbObjectId) {
  const bool upgraded = !isWriteEnabled() && upgradeOpen() == Acad::eOk;
  const auto answer = [&](Acad::ErrorStatus status) {
    if (upgraded) downgradeOpen();
    return status;
  };
  assertWriteEnabled();
  if (placementKind_ == kRadial || positions_.isEmpty()) return answer(status::kRefusedOrUnavailable);
  const Adesk::Int32 variant = positions_.first();
  for (const Adesk::Int32 other : positions_) {
    if (other != variant) return answer(status::kRefusedOrUnavailable);
  }

  // Equal bar vectors become a move of the whole row; different ones keep the row straight.
  if (barVectors_ != nullptr && !barVectors_->isEmpty()) {
    const AcGeVector3d firstVector = barVectors_->first();
    const AcGeTol tolerance(kBarVectorTolerance, kBarVectorTolerance);
    bool allEqual = true;
    for (const AcGeVector3d& vector : *barVectors_) allEqual = allEqual && vector.isEqualTo(firstVector, tolerance);
    if (allEqual) {
      const AcGeVector3d offset = AcGeVector3d(firstVector).transformBy(placementMatrix(0));
      barVectors_.reset();
      moveBy(offset, /*announce=*/false, /*moveShapes=*/true);
    } else {
      placementKind_ = kStraight;
    }
  }

  AcDbObjectIdArray owners;
  AcGePoint3d anchor;
  AcGeMatrix3d coordSystem;
  AcGePoint3dArray points;
  AcDbObjectId newDefinition = definitionId();
  AcGeMatrix3d reshaping;
  Acad::ErrorStatus status = Acad::eOk;
  {
    OpenedObject<MoRcBarDefinition> definition(definitionId(), AcDb::kForRead);
    if (!definition) return answer(definition.status());
    if (!definition->isVariable()) return answer(status::kRefusedOrUnavailable);
    if (const Acad::ErrorStatus opened = definition->upgradeOpen(); opened != Acad::eOk) return answer(opened);
    definition->getOwners(owners);
    vertexBoxCenterWcs(definition.get(), anchor, -1);
    coordSystem = definition->coordSystem();
    definition->getPoints(points, variant, Adesk::kTrue);
    definition->clearVariable();
    status = definition->reshapeByVertices(points, objectId(), -1, &newDefinition, &reshaping);
  }
  if (status != Acad::eOk && status != status::kEqualDefinitionFound) return answer(status);

  // Every row of the definition follows it, this row first.
  AcDbObjectIdArray bars;
  CollectBarReferencesOfDefinition(definitionId(), owners, bars);
  bars.remove(objectId());
  bars.insertAt(0, objectId());
  const AcGeVector3d firstPoint = points.isEmpty() ? AcGeVector3d() : points.first().asVector();
  for (int i = 0; i < bars.length(); ++i) {
    if (i == 0) {
      FollowFoldedDefinition(*this, status, newDefinition, coordSystem, reshaping, firstPoint, anchor);
      continue;
    }
    OpenedObject<MoRcBarRowReference> row(bars[i], AcDb::kForWrite);
    if (row) FollowFoldedDefinition(*row, status, newDefinition, coordSystem, reshaping, firstPoint, anchor);
  }
  return answer(status);
}

Acad::ErrorStatus MoRcBarRowReference::barExtents(AcDbExtents& extents, AcGeVector3d& zAxis, int barIndex) const {
  assertReadEnabled();
  AcGePoint3dArray points;
  if (const Acad::ErrorStatus status = barShapeAt(barIndex, points, nullptr); status != Acad::eOk) {
    FQ_ASSERTION_BOX(acadErrorStatusText(status), kSourcePath, kCaption);
    return status;
  }
  ScalePointsByUnits(points, /*toDrawingUnits=*/true);
  if (barIndex >= barCount(0)) return Acad::eOk;
  AcGeMatrix3d placement;
  if (const Acad::ErrorStatus status = placementMatrix(barIndex, placement, nullptr, nullptr, nullptr, &zAxis);
      status != Acad::eOk) {
    return status;
  }
  for (const AcGePoint3d& point : points) extents.addPoint(point);
  extents.transformBy(placement);
  return Acad::eOk;
}
