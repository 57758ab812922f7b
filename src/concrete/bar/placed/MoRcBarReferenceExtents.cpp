// MoRcBarReference: the extents of the placed shape, their centre and the containment test.
//
// - extents: getShapeExtents (definition space, arcs sampled; 3 without vertices), subGetGeomExtents (those placed
//   by M), liesWithinExtents (moves the point into the bar plane, tolerance the definition's diameter in drawing
//   units or 0.1, then the given extents against the bar's centre), projectedStartDirection, extentsOnPlane (3 when
//   the start direction is null);
#include "common/database/OpenedObject.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/placed/PlacedShape.h"
#include "db/AcDbExtents.h"
#include "ge/AcGePlane.h"

namespace {

// The containment test's point tolerance when the definition does not open.
constexpr double kDefaultTolerance = 0.1;

// Whether adding the point leaves both corners of the box where they were, within the tolerance.
bool AddsNothing(const AcDbExtents& box, const AcGePoint3d& point, const AcGeTol& tolerance) {
  AcDbExtents widened = box;
  widened.addPoint(point);
  return widened.minPoint().isEqualTo(box.minPoint(), tolerance) &&
         widened.maxPoint().isEqualTo(box.maxPoint(), tolerance);
}

}  // namespace

Acad::ErrorStatus MoRcBarReference::getShapeExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  MoRcBarVertexArray shape;
  const Acad::ErrorStatus status = placed_shape::CopyInDrawingUnits(barDefinitionId_, shape);
  if (status != Acad::eOk) return status;
  for (int i = 0; i < shape.length(); ++i) {
    extents.addPoint(shape.at(i)->secondPoint);
    if (placed_shape::StartsWholeArc(shape, i)) {
      placed_shape::AddArcSamples(shape.at(i)->secondPoint, shape.at(i + 1)->secondPoint, shape.at(i + 2)->secondPoint,
                                  extents);
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarReference::subGetGeomExtents(AcDbExtents& extents) const {
  const Acad::ErrorStatus status = getShapeExtents(extents);
  if (status == Acad::eOk) extents.transformBy(placementMatrix(0));
  return status;
}

Acad::ErrorStatus MoRcBarReference::extentsCenter(AcGePoint3d& center, int) const {
  AcDbExtents extents;
  getGeomExtents(extents);
  center = extents.maxPoint() - (extents.maxPoint() - extents.minPoint()) / 2.0;
  return Acad::eOk;
}

bool MoRcBarReference::liesWithinExtents(AcGePoint3d& point, const AcDbExtents* extents) const {
  assertReadEnabled();
  AcDbExtents own;
  if (getGeomExtents(own) != Acad::eOk) return false;
  point = point.orthoProject(AcGePlane(insertionPoint_, zAxis_));
  double tolerance = kDefaultTolerance;
  {
    OpenedObject<MoRcBarDefinition> definition(barDefinitionId_, AcDb::kForRead);
    if (definition) tolerance = definition->diameter() * UnitsAndInputs().unitFactor();
  }
  const AcGeTol pointTolerance(tolerance, 1e-10);
  if (AddsNothing(own, point, pointTolerance)) return true;
  if (extents == nullptr) return false;
  AcGePoint3d center;
  extentsCenter(center, -1);
  return AddsNothing(*extents, center.orthoProject(AcGePlane(extents->minPoint(), zAxis_)), pointTolerance);
}
