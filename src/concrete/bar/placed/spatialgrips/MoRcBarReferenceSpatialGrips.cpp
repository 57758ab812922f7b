// MoRcBarReference: grip editing of spatial bars: the shape's points handed to the editor of
// its shape number (the editors are in MoRcBarReferenceSpatialGrips<number>.cpp).
#include "base/AcDbObjectId.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/placed/spatialgrips/SpatialGripTable.h"
#include "concrete/bar/shapes/ShapeNames.h"
#include "concrete/bar/shapes/UnitScaling.h"

namespace {


}  // namespace

Acad::ErrorStatus MoRcBarReference::moveSpatialGrips(MoRcBarDefinition& definition, const AcDbIntArray& indices,
                                                     const AcGeVector3d& offset, const AcGeMatrix3d& inverse,
                                                     const AcGeMatrix3d& placement, bool shared) {
  Adesk::Int32 shapeNumber = 0;
  if (GetNamedShapeNumber(&definition, &shapeNumber) != 0) return Acad::eNullObjectId;
  MoRcBarVertexArray vertices;
  definition.getShapeCopy(vertices, nullptr, nullptr, nullptr, nullptr, nullptr);
  if (vertices.length() == 0) return Acad::eInvalidInput;
  // The editors address the points by their place in the catalogue shape: a shape of another
  // vertex count is not one of them.
  const spatial_grips::SpatialShape* shape = spatial_grips::FindSpatialShape(shapeNumber);
  if (shape == nullptr) return Acad::eOk;
  if (vertices.length() != shape->vertexCount) return Acad::eInvalidInput;
  AcGePoint3dArray points;
  for (int i = 0; i < vertices.length(); ++i) points.append(vertices.at(i)->point);
  ScalePointsByUnits(points, /*toDrawingUnits=*/true);
  AcGeVector3d view;
  viewDirection(view);
  switch (shapeNumber) {
    case 37:
      return moveSpatialGrips37(definition, indices, offset, view, inverse, placement, points, shared);
    case 42:
      return moveSpatialGrips42(definition, indices, offset, view, inverse, placement, points, shared);
    case 45:
      return moveSpatialGrips45(definition, indices, offset, view, inverse, placement, points, shared);
    case 48:
    case 51:
      return moveSpatialGrips48(shapeNumber, definition, indices, offset, view, inverse, placement, points, shared);
    case 54:
    case 57:
      return moveSpatialGrips54(shapeNumber, definition, indices, offset, view, inverse, placement, points, shared);
    default:
      return Acad::eOk;
  }
}
