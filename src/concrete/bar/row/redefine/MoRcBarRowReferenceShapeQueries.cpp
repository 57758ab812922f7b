// MoRcBarRowReference: questions about the shape of the row's bars: the vertex points of a bar
// at any station, and whether the bars have the shape of another definition.
#include <memory>

#include "common/database/OpenedObject.h"
#include "common/errors/MoFqException.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/row/RowShapeVertices.h"
#include "concrete/bar/shapes/UnitScaling.h"

Acad::ErrorStatus MoRcBarRowReference::barPointsAtDistance(const double* station, AcGePoint3dArray& points,
                                                           bool secondPoint) const {
  assertReadEnabled();
  OpenedObject<MoRcBarDefinition> definition;
  MoRcBarVertexArray vertices;
  if (const Acad::ErrorStatus status = row_shape::OpenShapeOrShowBox(*this, definition, vertices, __LINE__);
      status != Acad::eOk) {
    return status;
  }
  ScaleVerticesByUnits(vertices, /*toDrawingUnits=*/true);
  AcGeMatrix3d matrix;
  if (const Acad::ErrorStatus status = placementAt(*definition, station, matrix); status != Acad::eOk) return status;
  // A variable definition has no one shape to give.
  if (classify(kDefinitionKind) >= kVariableDefinition) return Acad::eOk;
  const int last = vertices.length() - 1;
  // Corners only: the middle vertex of an arc is passed over.
  for (int i = 0; i < last; i = vertices.at(i)->arcStart ? i + 2 : i + 1) {
    const MoRcBarVertex* vertex = vertices.at(i);
    points.append(matrix * (secondPoint ? vertex->secondPoint : vertex->point));
  }
  const MoRcBarVertex* end = vertices.at(last);
  points.append(matrix * (secondPoint ? end->secondPoint : end->point));
  return Acad::eOk;
}

namespace {

// Whether `other` has the shape of one bar of a variable definition: the variant's points moved
// to start at the origin, filed nowhere, as a plain definition. False when the variant gives no
// points or they do not fit the shape.
bool VariantHasShapeOf(const MoRcBarDefinition& definition, Adesk::Int32 variant, const MoRcBarDefinition& other) {
  AcGePoint3dArray points;
  if (!definition.getPoints(points, variant, Adesk::kFalse) || points.isEmpty()) return false;
  const AcGeVector3d shift = points.first().asVector();
  if (!points.first().isEqualTo(AcGePoint3d::kOrigin)) {
    for (AcGePoint3d& point : points) point -= shift;
  }
  std::unique_ptr<MoRcBarDefinition> shape;
  try {
    shape = std::make_unique<MoRcBarDefinition>(definition, L"0", &points);
  } catch (const MoRcException&) {
    return false;
  }
  shape->clearVariable();
  return other.isSameShape(shape.get(), Adesk::kFalse) != Adesk::kFalse;
}

}  // namespace

bool MoRcBarRowReference::isSameShapeAs(const AcDbObjectId* otherDefinition) const {
  assertReadEnabled();
  // What cannot be compared does not stand against the shape.
  OpenedObject<MoRcBarDefinition> definition(definitionId(), AcDb::kForRead);
  if (!definition) return true;
  OpenedObject<MoRcBarDefinition> other;
  if (otherDefinition == nullptr || other.open(*otherDefinition, AcDb::kForRead, /*openErased=*/true) != Acad::eOk) {
    return true;
  }
  if (!definition->isVariable()) return other->isSameShape(definition.get(), Adesk::kFalse) != Adesk::kFalse;
  // Each bar of a variable definition has its own variant: every one must have the shape.
  const Adesk::Int32 bars = barCount(1);
  for (int i = 0; i < bars; ++i) {
    if (!VariantHasShapeOf(*definition, variantIndexOf(i), *other)) return false;
  }
  return true;
}
