// MoRcBarReference: the definition's shape handed to the geometry code (its vertices, its
// generated geometry, its centre), read through the bar.
//
// - definitionShapeCenter, shapeCenterVector (placed by bar 0 without translation), shapeCenterAt,
//   getDefinitionGeometry (drawing units) and getShapeVertices (as stored) open the definition for read when they
//   need it and answer its status when it does not open; an empty shape answers 3. The shape centre is
//   shapeCenter's. shapeCenterWcs (not virtual) is that centre for the bar's own definition, opened for read,
//   whatever a derived bar makes of definitionShapeCenter: the bar rows centre a bar's outline on it.
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/shapes/UnitScaling.h"

namespace {


}  // namespace

Acad::ErrorStatus MoRcBarReference::definitionShapeCenter(AcGePoint3d& center) const {
  assertReadEnabled();
  OpenedObject<MoRcBarDefinition> definition(barDefinitionId_, AcDb::kForRead);
  if (!definition) return definition.status();
  shapeCenter(center, *definition);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarReference::shapeCenterWcs(AcGePoint3d& center) const {
  // The placed bar's own reading, whatever a derived bar makes of definitionShapeCenter.
  return MoRcBarReference::definitionShapeCenter(center);
}

Acad::ErrorStatus MoRcBarReference::shapeCenterVector(MoRcBarDefinition& definition, AcGeVector3d& vector,
                                                      bool asVector) const {
  assertReadEnabled();
  AcGePoint3d center;
  shapeCenter(center, definition);
  if (asVector) {
    vector = center.asVector();
  } else {
    MoRcBarVertexArray vertices;
    definition.getShapeCopy(vertices, nullptr, nullptr, nullptr, nullptr, nullptr);
    ScaleVerticesByUnits(vertices, /*toDrawingUnits=*/true);
    // The shape has at least one vertex; an empty one measures from the origin.
    const MoRcBarVertex* last = vertices.at(vertices.length() - 1);
    vector = center - (last != nullptr ? last->point : AcGePoint3d::kOrigin);
  }
  AcGeMatrix3d placement;
  getPlacementMatrix(placement, &definition, 0);
  vector.transformBy(placement);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarReference::shapeCenterAt(AcGeVector3d& vector, int) const {
  assertReadEnabled();
  OpenedObject<MoRcBarDefinition> definition(barDefinitionId_, AcDb::kForRead);
  if (!definition) return definition.status();
  return shapeCenterVector(*definition, vector, /*asVector=*/true);
}

Acad::ErrorStatus MoRcBarReference::getDefinitionGeometry(MoRcBarVertexArray& vertices) const {
  assertReadEnabled();
  {
    OpenedObject<MoRcBarDefinition> definition(barDefinitionId_, AcDb::kForRead, /*openErased=*/true);
    if (!definition) return definition.status();
    definition->getGeometryCopy(vertices, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  ScaleVerticesByUnits(vertices, /*toDrawingUnits=*/true);
  return vertices.length() == 0 ? Acad::eInvalidInput : Acad::eOk;
}

Acad::ErrorStatus MoRcBarReference::getShapeVertices(MoRcBarDefinition* definition, MoRcBarVertexArray& vertices,
                                                     int* segmentCount) const {
  assertReadEnabled();
  OpenedObject<MoRcBarDefinition> own;
  if (definition == nullptr) {
    if (own.open(barDefinitionId_, AcDb::kForRead, /*openErased=*/true) != Acad::eOk) return own.status();
    definition = own.get();
  }
  definition->getShapeCopy(vertices, nullptr, nullptr, nullptr, nullptr, nullptr);
  if (segmentCount != nullptr) *segmentCount = definition->segmentCount();
  return vertices.length() == 0 ? Acad::eInvalidInput : Acad::eOk;
}
