// MoRcBarRowReference: the pieces explode makes its entities from: a definition of its own for
// one bar of a variable row, the path of one row cut from the working path, and the notice to
// the bar summaries of the definition.
#include <memory>
#include <string>

#include "common/base/BarSummaryReplacements.h"
#include "common/database/OpenedObject.h"
#include "common/errors/MoFqException.h"
#include "common/status/Status.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/insertion/InsertBarDefinition.h"
#include "concrete/bar/numbering/DictionaryLookup.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/row/RetriedOpen.h"
#include "concrete/bar/polylines/PolylineSplitting.h"
#include "db/entities/AcDbPolyline.h"
#include "ge/AcGeTol.h"
#include "rx/AcRxClass.h"

namespace {

// The class of the variable-shape row, registered by the companion bar application.
bool IsVariableRow(const MoRcBarRowReference& row) {
  const AcRxClass* variableRow = acrxFindClass(L"MoRcBarRowVarReference");
  return variableRow != nullptr && row.isKindOf(variableRow);
}

}  // namespace

Acad::ErrorStatus MoRcBarRowReference::makeVariantDefinition(Adesk::Int32& itemNumber, int barIndex,
                                                             AcDbObjectId& made, ShapeWarningAnswers& answers,
                                                             AcGeMatrix3d& placement, AcGeVector3d& firstPoint,
                                                             MoRcBarReference* newBar) const {
  assertReadEnabled();
  if (itemNumber == 0) {
    Adesk::Int32 last = 0;
    const int status = ItemNumberList().lastNumber(last);
    itemNumber = status == status::kOutOfRange || status == Acad::eNullObjectId ? 1 : last + 1;
  }
  OpenedObject<MoRcBarDefinition> definition;
  if (OpenRetried(definition, definitionId(), AcDb::kForRead, /*openErased=*/true) != Acad::eOk) {
    return definition.status();
  }
  const bool variable = definition->isVariable() && !positions_.isEmpty();
  const Adesk::Int32 variant = variable ? variantIndexOf(barIndex) : -1;

  AcGePoint3dArray points;
  const bool havePoints = definition->getPoints(points, variant, Adesk::kTrue) && !points.isEmpty();
  // The variant is filed starting at the origin; a radial row turns an equal definition's bar
  // by the direction the variant starts in.
  AcGeMatrix3d turn;
  if (havePoints) {
    firstPoint = points.first().asVector();
    if (!firstPoint.isZeroLength()) {
      const AcGeVector3d shift = firstPoint;
      for (AcGePoint3d& point : points) point -= shift;
      if (placementKind_ == kRadial && newBar != nullptr && points.length() > 1) {
        const double angle = AcGeVector3d::kXAxis.angleTo(points[1].asVector(), AcGeVector3d::kZAxis);
        AcGeVector3d x, y, z;
        newBar->getAxes(x, y, z, -1);
        AcGePoint3d position;
        newBar->position(position, -1);
        turn = AcGeMatrix3d::rotation(angle, z, position);
      }
    }
  }

  const std::wstring itemText = std::to_wstring(itemNumber);
  MoRcBarDefinition* own = nullptr;
  try {
    own = new MoRcBarDefinition(*definition, itemText.c_str(), havePoints ? &points : nullptr);
  } catch (const MoRcException&) {
    return Acad::eInvalidInput;
  }
  own->clearVariable();
  Adesk::Int32 filedNumber = itemNumber;
  const int outcome =
      InsertBarDefinition(own, itemNumber, &filedNumber, &answers.tooLong, &answers.segmentShort, &answers.ring,
                          &placement, /*quiet=*/false, /*retryWithoutShapeCode=*/false, /*acceptTaken=*/false);
  // A definition the registration did not put into the drawing stays this function's.
  if (outcome != kInsertionFailed && own->objectId().isNull()) delete own;
  Acad::ErrorStatus status = Acad::eOk;
  switch (outcome) {
    case kInsertionDropped:
      status = status::kRefusedOrUnavailable;
      break;
    case kInsertionTakenAccepted:
      if (!IsVariableRow(*this)) {
        placement.setToIdentity();
        if (newBar != nullptr) newBar->transformBy(turn);
      }
      [[fallthrough]];
    case kInsertionRegistered:
      if (FindBarDefinitionByNumber(filedNumber, made) != 0) status = Acad::eInvalidInput;
      break;
    default:
      status = Acad::eInvalidInput;
      break;
  }
  definition.close();
  if (status == Acad::eOk) itemNumber = -1;
  return status;
}

Acad::ErrorStatus MoRcBarRowReference::cutPathAt(MoRcBarRowReference& newRow,
                                                 std::unique_ptr<AcDbPolyline>& workingPath, double distance) const {
  if (workingPath == nullptr) return Acad::eNullObjectPointer;
  double endParam = 0.0;
  double length = 0.0;
  workingPath->getEndParam(endParam);
  workingPath->getDistAtParam(endParam, length);
  if (distance >= length - AcGeContext::gTol.equalPoint()) {
    // The last row takes the rest of the path.
    return newRow.setPath(workingPath.get(), nullptr, nullptr);
  }
  AcGePoint3d point;
  if (workingPath->getPointAtDist(distance, point) != Acad::eOk) {
    if (const Acad::ErrorStatus status = workingPath->getPointAtDist(distance, point); status != Acad::eOk) {
      return status;
    }
  }
  AcDbPolyline* first = nullptr;
  AcDbPolyline* second = nullptr;
  const AcGeVector3d normal = workingPath->normal();
  if (SplitPolylineAtPoint(point, *workingPath, first, second, normal, false) != Acad::eOk) {
    if (const Acad::ErrorStatus status = SplitPolylineAtPoint(point, *workingPath, first, second, normal, false);
        status != Acad::eOk) {
      return status;
    }
  }
  // The new row builds its path from the part, invisible and with its own layer.
  const std::unique_ptr<AcDbPolyline> part(first);
  if (second != nullptr) workingPath.reset(second);
  return part != nullptr ? newRow.setPath(part.get(), nullptr, nullptr) : Acad::eNullObjectPointer;
}

Acad::ErrorStatus MoRcBarRowReference::notifyBarSummaries(const AcDbObjectIdArray& newIds) const {
  assertReadEnabled();
  AcDbObjectIdArray summaries;
  {
    OpenedObject<MoRcBarDefinition> definition;
    if (OpenRetried(definition, definitionId(), AcDb::kForRead) != Acad::eOk) return definition.status();
    if (const AcDbObjectIdArray* listed = definition->summaries(); listed != nullptr) summaries = *listed;
  }
  // The summary class belongs to the bar-summary module; without it nobody is told.
  const AcRxClass* summaryClass = acrxFindClass(L"MoRcBarSummary");
  if (summaryClass == nullptr) return Acad::eOk;
  for (const AcDbObjectId& id : summaries) {
    OpenedObject<AcDbObject> summary(id, AcDb::kForWrite);
    if (!summary || !summary->isKindOf(summaryClass)) continue;
    if (auto* receiver = dynamic_cast<BarSummaryReplacements*>(summary.get()); receiver != nullptr) {
      receiver->objectsReplaced(objectId(), newIds);
    }
  }
  return Acad::eOk;
}
