// MoRcBarRowReference: the variant list (one variant of a variable-length definition per bar),
// the per-bar offset vectors and the shape of one bar.
//
// The variants (MoRcBarRowReferenceVariants.cpp). barShapeAt (bar index, points, definition or none) gives one bar's
// shape in definition space through the definition's getPoints: for a variable-length definition and a row with
// variants, the drawn points of the variant the list gives the bar (none when the definition does not have it);
// otherwise variant −1 (a row with an empty variant list counts as plain). A bar without a variant (−1) of a
// variable-length definition, which has no variant −1, keeps the definition's own vertex points, as the row cuts
// read them. A definition it has to open is opened twice when the first open fails, the second status answered; so
// does rebuildPositions, which opens it for write: a plain definition answers 0; otherwise the definition merges its
// variants (mergeVariants with a copy of the variant list, the row's bar vectors taking the shift of each folded
// variant; 26, an equal definition found, counts as 0) and each bar takes the new index of its old one; on 20092 the
// definition's variants and its variable flags are cleared and the row's variant list emptied. insertPositions pads
// the variant list with −1 (and zero bar vectors) to the stations, then for each bar from the first index to the
// last station plus the extra count has the definition (open for write) make the bar's variant from the guide
// entities and their codes (makeVariantsFromEntities; makeVariantsFromPlanes for a row whose shapeVersionOf is not
// 0) with the listed placed bar's placement when barIds holds one that opens, else the row's getPlacementMatrix; the
// entry takes the answer (an extra bar past the list gets its entry first). insertPositionsFromBars does so for
// every bar with the row's placements, each listed bar's turn passed as a rotation about world Z: the angle, about
// the row's Z axis, from the definition's start direction carried by the row's placement (−1) to the listed bar's
// definition's start direction carried by its placement.
#include "common/database/OpenedObject.h"
#include "common/status/Status.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/row/RetriedOpen.h"

namespace {


// The placement of a placed bar of the list (bar index 0) when the list is given, holds entry
// `index` and that bar opens; with `rowDefinition` (the row's, open) also the start direction
// of the bar's definition carried by that placement, false when that definition does not open.
bool ListedBarPlacement(const AcDbObjectIdArray* barIds, int index, AcGeMatrix3d& matrix,
                        const MoRcBarDefinition* rowDefinition, AcGeVector3d* startDirection) {
  if (barIds == nullptr || index < 0 || index >= barIds->length()) return false;
  OpenedObject<MoRcBarReference> bar(barIds->at(index), AcDb::kForRead);
  if (!bar) return false;
  matrix = bar->placementMatrix(0);
  if (rowDefinition == nullptr) return true;
  // A bar of the row's own definition reads it where the row holds it open.
  const MoRcBarDefinition* definition = rowDefinition;
  OpenedObject<MoRcBarDefinition> own;
  if (bar->definitionId() != rowDefinition->objectId()) {
    if (own.open(bar->definitionId(), AcDb::kForRead) != Acad::eOk) return false;
    definition = own.get();
  }
  definition->startDirection(*startDirection, -1);
  startDirection->transformBy(matrix);
  return true;
}

}  // namespace

Acad::ErrorStatus MoRcBarRowReference::rebuildPositions() {
  assertReadEnabled();
  AcArray<Adesk::Int32> result = positions_;
  AcArray<Adesk::Int32> work = positions_;
  AcArray<Adesk::Int32> before;
  OpenedObject<MoRcBarDefinition> definition;
  if (const Acad::ErrorStatus status = OpenRetried(definition, definitionId(), AcDb::kForWrite); status != Acad::eOk) {
    return status;
  }
  if (!definition->isVariable()) return Acad::eOk;

  // The merge rewrites the row's bar vectors (the shift of each folded variant).
  if (!isWriteEnabled()) upgradeOpen();
  AcDbObjectId equalDefinition;
  AcGeMatrix3d equalMatrix;
  Acad::ErrorStatus status =
      definition->mergeVariants(work, before, nullptr, &equalDefinition, &equalMatrix, barVectors_.get());
  if (status == status::kEqualDefinitionFound) status = Acad::eOk;
  if (status == status::kRefusedOrUnavailable) {
    definition->clearVariants();
    definition->clearVariable();
    result.setLogicalLength(0);
  } else {
    // Bar i takes the new index of its old one: `before` lists the old indices, `work` the
    // new ones at the same places.
    for (int i = 0; i < positions_.length(); ++i) {
      int k = 0;
      if (before.find(positions_.at(i), k) && k < work.length()) result[i] = work.at(k);
    }
  }
  definition.close();
  setPositionList(result);
  return status;
}

void MoRcBarRowReference::appendPosition(Adesk::Int32 value) {
  assertWriteEnabled();
  positions_.append(value);
  appendBarVector(AcGeVector3d::kIdentity);
}

void MoRcBarRowReference::appendBarVector(const AcGeVector3d& vector) {
  assertWriteEnabled();
  if (barVectors_ == nullptr) barVectors_ = std::make_unique<AcGeVector3dArray>();
  barVectors_->append(vector);
  version_ = kRowVersion;
}

int MoRcBarRowReference::padPositionsToStations() {
  AcGePoint3dArray stations;
  AcGeVector3dArray directions;
  if (computeBarPositions(stations, directions, false) != Acad::eOk) return -1;
  while (positions_.length() < stations.length()) appendPosition(-1);
  return stations.length();
}

void MoRcBarRowReference::makeVariantAt(MoRcBarDefinition& definition, const AcDbVoidPtrArray& entities,
                                        const AcArray<Adesk::Int32>& sides, int barIndex,
                                        const AcGeMatrix3d& matrix, const AcGeMatrix3d* rotation) {
  // A bar past the list (an extra bar) gets its entry first.
  while (positions_.length() <= barIndex) appendPosition(-1);
  Adesk::Int32 variant = positions_.at(barIndex);
  if (shapeVersionOf() != 0) {
    definition.makeVariantsFromPlanes(entities, sides, matrix, variant);
  } else {
    definition.makeVariantsFromEntities(entities, sides, matrix, variant, rotation);
  }
  positions_[barIndex] = variant;
}

void MoRcBarRowReference::insertPositions(const AcDbVoidPtrArray& entities, const AcArray<Adesk::Int32>& sides,
                                          const AcDbObjectIdArray* barIds, Adesk::Int32 firstIndex,
                                          Adesk::Int32 extraCount) {
  assertWriteEnabled();
  const int stations = padPositionsToStations();
  if (stations < 0) return;
  OpenedObject<MoRcBarDefinition> definition(definitionId(), AcDb::kForWrite);
  if (!definition) return;
  for (int j = firstIndex < 0 ? 0 : firstIndex; j < stations + extraCount; ++j) {
    AcGeMatrix3d matrix;
    if (!ListedBarPlacement(barIds, j, matrix, nullptr, nullptr)) getPlacementMatrix(matrix, definition.get(), j);
    makeVariantAt(*definition, entities, sides, j, matrix, nullptr);
  }
}

void MoRcBarRowReference::insertPositionsFromBars(const AcDbVoidPtrArray& entities,
                                                  const AcArray<Adesk::Int32>& sides,
                                                  const AcDbObjectIdArray* barIds) {
  assertWriteEnabled();
  const int stations = padPositionsToStations();
  if (stations < 0) return;
  OpenedObject<MoRcBarDefinition> definition(definitionId(), AcDb::kForWrite);
  if (!definition) return;
  // The row's own start direction, against which each listed bar's turn is measured.
  AcGeMatrix3d rowPlacement;
  getPlacementMatrix(rowPlacement, definition.get(), -1);
  AcGeVector3d reference;
  definition->startDirection(reference, -1);
  reference.transformBy(rowPlacement);
  AcGeVector3d x;
  AcGeVector3d y;
  AcGeVector3d z;
  MoRcBarReference::getAxes(x, y, z, -1);
  for (int j = 0; j < stations; ++j) {
    AcGeMatrix3d matrix;
    getPlacementMatrix(matrix, definition.get(), j);
    AcGeMatrix3d barPlacement;
    AcGeVector3d barDirection;
    if (ListedBarPlacement(barIds, j, barPlacement, definition.get(), &barDirection)) {
      const AcGeMatrix3d rotation =
          AcGeMatrix3d::rotation(reference.angleTo(barDirection, z), AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
      makeVariantAt(*definition, entities, sides, j, matrix, &rotation);
    } else {
      makeVariantAt(*definition, entities, sides, j, matrix, nullptr);
    }
  }
}

Acad::ErrorStatus MoRcBarRowReference::barShapeAt(int barIndex, AcGePoint3dArray& points,
                                                  const MoRcBarDefinition* definition) const {
  assertReadEnabled();
  OpenedObject<MoRcBarDefinition> opened;
  if (definition == nullptr) {
    if (const Acad::ErrorStatus status = OpenRetried(opened, definitionId(), AcDb::kForRead); status != Acad::eOk) {
      return status;
    }
    definition = opened.get();
  }
  // A row without variants reads its definition as a plain one.
  const bool variable = definition->isVariable() && !positions_.isEmpty();
  const bool listed = variable && barIndex >= 0 && barIndex < positions_.length();
  const Adesk::Int32 variant = listed ? positions_.at(barIndex) : -1;
  if (definition->getPoints(points, variant, listed ? Adesk::kTrue : Adesk::kFalse) || variant >= 0) {
    return Acad::eOk;
  }
  // A bar without a variant of a variable-length definition (which has no variant -1) has the
  // definition's own shape.
  points.setLogicalLength(0);
  const MoRcBarVertexArray* vertices = definition->vertices();
  for (int i = 0; vertices != nullptr && i < vertices->length(); ++i) points.append(vertices->at(i)->point);
  return Acad::eOk;
}
