// MoRcBarReference: drawing through the definition, listing and explode.
//
// Drawing, listing and transforming:
// - the world draw draws nothing and answers false; the viewport draw has the definition draw itself
//   (viewportDrawAt, marker counter from 1, no variant) at the insertion point with the axes and the draw scale. A
//   held working copy (grip and stretch editing) is drawn instead at scale 1; a pending rotation turns the drawn
//   axes once (a bar outside the database shows it every time) without turning the bar; a placement that is not
//   finite, a proxy definition or one that does not open draw nothing; a bar in the drawing whose definition id is
//   null (status 16) erases itself, upgrading its open for the time;
// - LIST: the platform's part, then the definition's lines (nothing more when the definition does not open; the
//   host's list has no status to answer). EXPLODE is refused (eNotApplicable);
#include <cmath>

#include "common/database/OpenedObject.h"
#include "common/geometry/Finite.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "db/file/AcDbProxyObject.h"

namespace {

// What the definition's drawing is given: the marker counter starts at 1, no variant.
constexpr int kFirstMarker = 1;
constexpr int kNoVariant = -1;

}  // namespace

void MoRcBarReference::holdWorkingDefinition(std::unique_ptr<MoRcBarDefinition> copy) {
  workingDefinition_ = std::move(copy);
}

// Nothing is drawn for the world: the host then asks every viewport, where the bar is drawn.
Adesk::Boolean MoRcBarReference::subWorldDraw(AcGiWorldDraw*) { return Adesk::kFalse; }

void MoRcBarReference::subViewportDraw(AcGiViewportDraw* draw) {
  assertReadEnabled();
  // A bar with a broken placement stays invisible instead of failing the regeneration.
  if (!IsFinite(insertionPoint_) || !IsFinite(xAxis_) || !IsFinite(yAxis_) || !IsFinite(zAxis_)) return;

  AcGeVector3d x = xAxis_;
  AcGeVector3d y = yAxis_;
  AcGeVector3d z = zAxis_;
  // A preview outside the database always shows its stored angle; a bar in the database shows
  // a pending angle once.
  if (objectId().isNull() || rotationPending_) {
    x.rotateBy(rotationAngle_, rotationAxis_);
    y.rotateBy(rotationAngle_, rotationAxis_);
    z.rotateBy(rotationAngle_, rotationAxis_);
    rotationPending_ = false;
  }
  int marker = kFirstMarker;

  // While grips or stretching edit the bar, the working copy shows the edited shape.
  if (workingDefinition_ != nullptr) {
    workingDefinition_->viewportDrawAt(draw, insertionPoint_, x, y, zAxis_, &marker, kNoVariant, 1.0);
    return;
  }

  AcDbObject* object = nullptr;
  const Acad::ErrorStatus status = acdbOpenObject(object, barDefinitionId_, AcDb::kForRead);
  if (status == Acad::eOk) {
    // A definition kept as a proxy (its class not loaded) cannot draw itself.
    if (!object->isKindOf(AcDbProxyObject::desc())) {
      if (auto* definition = MoRcBarDefinition::cast(object)) {
        definition->viewportDrawAt(draw, insertionPoint_, x, y, z, &marker, kNoVariant, drawScale_);
      }
    }
    object->close();
    return;
  }
  // A bar in the drawing without a definition (a null id) has nothing to show: it removes
  // itself, upgrading the open it was drawn with for the time.
  if (status != Acad::eNullObjectId || objectId().isNull()) return;
  if (isWriteEnabled()) {
    erase();
  } else if (upgradeOpen() == Acad::eOk) {
    erase();
    downgradeOpen();
  }
}

// The platform's part, then the definition's lines; only the platform's part when the
// definition does not open.
void MoRcBarReference::subList() const {
  AcDbEntity::subList();
  OpenedObject<MoRcBarDefinition> definition(barDefinitionId_, AcDb::kForRead);
  if (definition) definition->list();
}

// A placed bar is not broken into parts.
Acad::ErrorStatus MoRcBarReference::subExplode(AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }
