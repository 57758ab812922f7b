// MoShBarRowDimension: its own transform (the offset direction turned and the offset scaled,
// the linked descriptions and folded schemes carried along when the dimension itself is
// selected) and followTransform, with which it measures the offset of its line again when its
// bars are transformed under it. A description copied with the dimension carries the clone
// mark: the first transform that reaches it through the dimension clears the mark instead of
// moving it; a folded scheme is flagged for the bar-summary module instead of being moved.
//
// A transform whose offset would not be finite is refused (eInvalidInput), nothing stored. followTransform of a
// dimension without line geometry moves its first bar point and carries its linked objects but keeps its offset.
#include <cmath>

#include "common/base/BarSummaryMasks.h"
#include "common/commands/CommandContext.h"
#include "common/database/OpenedObject.h"
#include "common/geometry/VectorHelpers.h"
#include "description/dimension/drawing/ExtensionLines.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/entities/MoShDescription.h"

namespace {

const AcGeVector3d kUp = AcGeVector3d::kZAxis;
constexpr double kQuarterTurn = 1.570796326794895;
// The flag that tells a folded scheme that its dimension moved.
constexpr Adesk::Int32 kSchemeMovedFlag = 2;

AcGeVector3d Flat(AcGeVector3d v) {
  v.z = 0.0;
  return v;
}

// What becomes of one linked entity opened for write: a copied description loses its clone
// mark, a folded scheme is flagged, anything else is transformed.
void CarryDescription(AcDbEntity& entity, const AcGeMatrix3d& align) {
  if (auto* description = MoShDescription::cast(&entity); description != nullptr && description->isClone()) {
    description->setIsClone(false);
    return;
  }
  entity.transformBy(align);
}

void CarryScheme(AcDbEntity& entity, const AcGeMatrix3d& align, bool keepClones) {
  if (keepClones) {
    if (const auto* description = MoShDescription::cast(&entity); description != nullptr && description->isClone()) {
      return;
    }
  }
  if (auto* summary = dynamic_cast<BarSummaryMasks*>(&entity)) {
    summary->setFlags(kSchemeMovedFlag);
    return;
  }
  entity.transformBy(align);
}

}  // namespace

AcGeMatrix3d MoShBarRowDimension::linkedAlignment(const AcGePoint3d& from, const AcGePoint3d& to,
                                                  const AcGeMatrix3d& transform) const {
  AcGeVector3d x0 = textDirection();
  if (x0.isZeroLength()) x0 = AcGeVector3d::kXAxis;
  AcGeVector3d y0 = x0.rotatedBy(kQuarterTurn, kUp);
  if (!x0.crossProduct(y0).isCodirectionalTo(kUp)) y0.negate();
  AcGeVector3d x1 = x0;
  AcGeVector3d y1 = y0;
  x1 = Flat(x1.transformBy(transform));
  y1 = Flat(y1.transformBy(transform));
  AcGeMatrix3d align;
  align.setToAlignCoordSys(from, x0, y0, kUp, to, x1, y1, kUp);
  return align;
}

Acad::ErrorStatus MoShBarRowDimension::subTransformBy(const AcGeMatrix3d& transform) {
  assertWriteEnabled();
  AcGeVector3d direction = lineGeometry_.offsetDirection;
  direction = Flat(direction.transformBy(transform));
  if (direction.isZeroLength()) direction = AcGeVector3d::kXAxis;
  direction.normalize();
  const double distance = lineGeometry_.offsetDistance * transform.scale();
  if (!std::isfinite(direction.x) || !std::isfinite(direction.y) || !std::isfinite(distance)) {
    return Acad::eInvalidInput;
  }
  lineGeometry_.offsetDirection = direction;
  lineGeometry_.offsetDistance = distance;
  if (!objectId().isNull() && CurrentCommandSelection()->contains(objectId())) carryLinkedEntities(transform);
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::carryLinkedEntities(const AcGeMatrix3d& transform) {
  if (objectId().isNull() || lineGeometry_.barPoints.isEmpty()) return Acad::eOk;
  const std::shared_ptr<const CommandSelection> selection = CurrentCommandSelection();
  const AcGePoint3d first = lineGeometry_.barPoints[0];
  const AcGeMatrix3d align = linkedAlignment(first, lineGeometry_.barPoints[0], transform);
  if (!links_.descriptionIds.isEmpty()) {
    for (const AcDbObjectId& id : AcDbObjectIdArray(links_.descriptionIds)) {
      if (id.isNull() || selection->contains(id)) continue;
      OpenedObject<AcDbEntity> entity(id, AcDb::kForWrite);
      if (entity) CarryDescription(*entity, align);
    }
  }
  for (const AcDbObjectId& id : AcDbObjectIdArray(links_.schemeIds)) {
    if (id.isNull() || selection->contains(id)) continue;
    OpenedObject<AcDbEntity> entity(id, AcDb::kForWrite);
    if (entity) CarryScheme(*entity, align, /*keepClones=*/false);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::followTransform(const AcGeMatrix3d& transform) {
  assertWriteEnabled();
  if (objectId().isNull() || lineGeometry_.barPoints.isEmpty()) return Acad::eOk;
  const std::shared_ptr<const CommandSelection> selection = CurrentCommandSelection();
  const AcGePoint3d first = lineGeometry_.barPoints[0];
  ExtLineGeometry geometry;
  computeLineGeometry(geometry, /*fullCircle=*/true);

  AcGePoint3d movedFirst = first;
  movedFirst.transformBy(transform);
  movedFirst.z = 0.0;
  lineGeometry_.barPoints[0] = movedFirst;
  if (!geometry.starts.isEmpty() && !geometry.toLines.isEmpty()) {
    AcGePoint3d lineStart = geometry.starts[0] + geometry.toLines[0];
    lineStart.transformBy(transform);
    lineStart.z = 0.0;
    const AcGeVector3d shift = ProjectVector(lineStart - movedFirst, lineGeometry_.offsetDirection);
    // Under ROTATE the offset stays as it was; otherwise it is measured again along the
    // unchanged direction: a translation keeps it, a scaling scales it, a mirror may turn it.
    if (!CommandContext::Running().is(Command::kRotate)) {
      const double length = shift.length();
      const double distance = shift.isCodirectionalTo(lineGeometry_.offsetDirection) ? length : -length;
      if (std::isfinite(distance)) lineGeometry_.offsetDistance = distance;
    }
  }

  if (links_.descriptionIds.isEmpty() || selection->contains(objectId())) return Acad::eOk;
  const AcGeMatrix3d align = linkedAlignment(first, movedFirst, transform);
  for (const AcDbObjectId& id : AcDbObjectIdArray(links_.descriptionIds)) {
    if (id.isNull() || selection->contains(id)) continue;
    OpenedObject<AcDbEntity> entity(id, AcDb::kForWrite);
    if (!entity) return entity.status();
    CarryDescription(*entity, align);
  }
  for (const AcDbObjectId& id : AcDbObjectIdArray(links_.schemeIds)) {
    if (id.isNull() || selection->contains(id)) continue;
    OpenedObject<AcDbEntity> entity(id, AcDb::kForWrite);
    if (!entity) return entity.status();
    CarryScheme(*entity, align, /*keepClones=*/true);
  }
  return Acad::eOk;
}
