// MoRcBarRowReference: one bar of a row made into a single placed bar, where a split leaves a
// part of exactly one bar. A bar of a variable definition gets a definition of its own, the
// shape of its variant.
#include <memory>

#include "common/database/OpenedObject.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/row/RetriedOpen.h"
#include "ge/AcGeMatrix3d.h"

Acad::ErrorStatus MoRcBarRowReference::makeSingleBar(const AcGePoint3d& point, const AcGeVector3d& x,
                                                     const AcGeVector3d& y, const AcGeVector3d& z,
                                                     Adesk::Int32 barIndex, AcDbObjectId& id) {
  assertReadEnabled();
  // From the world axes into the bar's axes.
  const AcGeMatrix3d axes = AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                                        AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                                                        AcGePoint3d::kOrigin, x, y, z);
  auto bar = std::make_unique<MoRcBarReference>(*this, point, x, y, z);
  bar->setPropertiesToCuts(this);

  if (classify(kDefinitionKind) >= kVariableDefinition) {
    AcGeMatrix3d coordSystem;
    {
      OpenedObject<MoRcBarDefinition> definition;
      if (OpenRetried(definition, definitionId(), AcDb::kForRead) != Acad::eOk) return definition.status();
      coordSystem = definition->coordSystem();
    }
    // Item number 0: the definition is filed under the drawing's next free number.
    Adesk::Int32 itemNumber = 0;
    ShapeWarningAnswers answers;
    AcDbObjectId own;
    AcGeMatrix3d placement;
    AcGeVector3d shift;
    if (const Acad::ErrorStatus status =
            makeVariantDefinition(itemNumber, barIndex, own, answers, placement, shift, bar.get());
        status != Acad::eOk) {
      return status;
    }
    // The bar's own definition starts at the origin: the bar moves to where its first vertex was.
    shift *= UnitsAndInputs().unitFactor();
    shift.transformBy(axes);
    bar->setPosition(point + shift);
    bar->setDefinitionId(own, 0);
    bar->alignTo(coordSystem, nullptr, &placement);
  }

  MoRcBarReference* posted = bar.release();
  AcDbObjectId postedId;
  const Acad::ErrorStatus status = postToOwner(posted, postedId);
  if (posted->objectId().isNull()) {
    delete posted;
    return status != Acad::eOk ? status : status::kRefusedOrUnavailable;
  }
  if (postedId.isNull() || status != Acad::eOk) {
    // An owner without a bar list posts the bar and leaves it open; one that failed after
    // posting leaves it to be withdrawn by the caller.
    postedId = posted->objectId();
    if (posted->isWriteEnabled() || posted->isReadEnabled()) posted->close();
  }
  id = postedId;
  return status;
}
