// MoRcBarReference: placement, the placed shape as world points, its centres, the start
// direction, the view direction and the bar's UCS.
//
// - placementMatrix / getPlacementMatrix (M): the world aligned onto the insertion point and axes, then the draw
//   scale about the insertion point when it is not exactly 1.0; the forms with optional outs also give the insertion
//   point and unit axes the matrix carries.
//
// Geometry and object snaps (the shape is a copy of the definition's, in drawing units):
// - world points: getVerticesWcs (drawn or entered points of every vertex but arc middles), getSegmentMidpointsWcs
//   (a straight segment's midpoint, an arc's middle vertex), getSegmentArcFlags (1 per arc segment, else 0),
//   isArcVertex; the first three show the error box (status text, line, Concrete\Bar\Arx\MoRcBarReference, caption
//   the class name) and answer 3 or the open status when the shape cannot be had;
// - centres: shapeCenter / shapeBoxCenter (box of the drawn points and 49 of 50 samples of each arc, in definition
//   space), vertexBoxCenterWcs (box of the vertices without arc middles, placed by the bar's own M even on a row),
//   extentsCenter (of the geometric extents, always 0);
//
// - currentViewDirection (the active viewport's), viewDirection (the stored one when set, normalised), setUcsToBar
//   (M of bar 0 as the current UCS);
#include <limits>

#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/placed/PlacedShape.h"
#include "db/AcDbExtents.h"
#include "db/AcDbViewportTable.h"
#include "ed/AcEdView.h"

namespace {

// A projected direction this short counts as null.
constexpr double kNullLength = 1e-6;

// The world aligned onto the insertion point and axes, then the draw scale about the insertion
// point unless it is exactly 1.0.
AcGeMatrix3d Placement(const AcGePoint3d& insertion, const AcGeVector3d& x, const AcGeVector3d& y,
                       const AcGeVector3d& z, double scale) {
  AcGeMatrix3d matrix = AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                                    AcGeVector3d::kZAxis, insertion, x, y, z);
  if (scale != 1.0) matrix = AcGeMatrix3d::scaling(scale, insertion) * matrix;
  return matrix;
}

// The insertion point and unit axes that a placement carries.
void WriteFrame(const AcGeMatrix3d& matrix, AcGePoint3d* insertion, AcGeVector3d* x, AcGeVector3d* y, AcGeVector3d* z) {
  AcGePoint3d origin;
  AcGeVector3d axes[3];
  matrix.getCoordSystem(origin, axes[0], axes[1], axes[2]);
  if (insertion != nullptr) *insertion = origin;
  AcGeVector3d* outs[3] = {x, y, z};
  for (int i = 0; i < 3; ++i) {
    if (outs[i] != nullptr) *outs[i] = axes[i].normal();
  }
}

}  // namespace

// ---- placement ----

Acad::ErrorStatus MoRcBarReference::getPlacementMatrix(AcGeMatrix3d& matrix, const MoRcBarDefinition*, int) const {
  assertReadEnabled();
  matrix = Placement(insertionPoint_, xAxis_, yAxis_, zAxis_, drawScale_);
  return Acad::eOk;
}

AcGeMatrix3d MoRcBarReference::placementMatrix(int) const {
  assertReadEnabled();
  return Placement(insertionPoint_, xAxis_, yAxis_, zAxis_, drawScale_);
}

Acad::ErrorStatus MoRcBarReference::getPlacementMatrix(AcGeMatrix3d& matrix, const MoRcBarDefinition* definition,
                                                       int barIndex, AcGePoint3d* insertion, AcGeVector3d* xAxis,
                                                       AcGeVector3d* yAxis, AcGeVector3d* zAxis) const {
  const Acad::ErrorStatus status = getPlacementMatrix(matrix, definition, barIndex);
  if (status == Acad::eOk) WriteFrame(matrix, insertion, xAxis, yAxis, zAxis);
  return status;
}

Acad::ErrorStatus MoRcBarReference::placementMatrix(int barIndex, AcGeMatrix3d& matrix, AcGePoint3d* insertion,
                                                    AcGeVector3d* xAxis, AcGeVector3d* yAxis,
                                                    AcGeVector3d* zAxis) const {
  matrix = placementMatrix(barIndex);
  WriteFrame(matrix, insertion, xAxis, yAxis, zAxis);
  return Acad::eOk;
}

// ---- the placed shape ----

Acad::ErrorStatus MoRcBarReference::getVerticesWcs(AcGePoint3dArray& points, bool drawnPoints, int) const {
  assertReadEnabled();
  MoRcBarVertexArray shape;
  if (const Acad::ErrorStatus status = placed_shape::CopyInDrawingUnitsOrShowBox(barDefinitionId_, shape, __LINE__);
      status != Acad::eOk) {
    return status;
  }
  AcGeMatrix3d placement;
  MoRcBarReference::getPlacementMatrix(placement, nullptr, 0);
  for (int i = 0; i < shape.length(); i = placed_shape::NextSegmentStart(shape, i)) {
    const MoRcBarVertex* vertex = shape.at(i);
    points.append(placement * (drawnPoints ? vertex->secondPoint : vertex->point));
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarReference::getSegmentMidpointsWcs(AcGePoint3dArray& points, int) const {
  assertReadEnabled();
  MoRcBarVertexArray shape;
  if (const Acad::ErrorStatus status = placed_shape::CopyInDrawingUnitsOrShowBox(barDefinitionId_, shape, __LINE__);
      status != Acad::eOk) {
    return status;
  }
  AcGeMatrix3d placement;
  MoRcBarReference::getPlacementMatrix(placement, nullptr, 0);
  for (int i = 0; i + 1 < shape.length(); i = placed_shape::NextSegmentStart(shape, i)) {
    const AcGePoint3d& start = shape.at(i)->secondPoint;
    const AcGePoint3d& next = shape.at(i + 1)->secondPoint;
    // An arc's middle vertex stands for its segment; a straight one gives its midpoint.
    const AcGePoint3d middle = shape.at(i)->arcStart ? next : start + (next - start) / 2.0;
    points.append(placement * middle);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarReference::getSegmentArcFlags(AcArray<Adesk::Int32>& flags) const {
  assertReadEnabled();
  MoRcBarVertexArray shape;
  if (const Acad::ErrorStatus status = placed_shape::CopyInDrawingUnitsOrShowBox(barDefinitionId_, shape, __LINE__);
      status != Acad::eOk) {
    return status;
  }
  for (int i = 0; i + 1 < shape.length(); i = placed_shape::NextSegmentStart(shape, i)) {
    flags.append(shape.at(i)->arcStart ? 1 : 0);
  }
  return Acad::eOk;
}

bool MoRcBarReference::isArcVertex(int vertexIndex) const {
  assertReadEnabled();
  MoRcBarVertexArray shape;
  if (placed_shape::CopyInDrawingUnits(barDefinitionId_, shape) != Acad::eOk) return false;
  const MoRcBarVertex* vertex = shape.at(vertexIndex);
  return vertex != nullptr && vertex->arcStart;
}

// ---- centres ----

AcGePoint3d MoRcBarReference::shapeBoxCenter(const MoRcBarVertexArray& vertices) {
  if (vertices.isEmpty()) return AcGePoint3d::kOrigin;
  constexpr double kLargest = std::numeric_limits<double>::max();
  AcDbExtents box(AcGePoint3d(kLargest, kLargest, 0.0), AcGePoint3d(-kLargest, -kLargest, 0.0));
  for (int i = 0; i < vertices.length(); ++i) {
    if (placed_shape::StartsWholeArc(vertices, i)) {
      placed_shape::AddArcSamples(vertices.at(i)->secondPoint, vertices.at(i + 1)->secondPoint,
                                  vertices.at(i + 2)->secondPoint, box);
    }
    box.addPoint(vertices.at(i)->secondPoint);
  }
  const AcGePoint3d& low = box.minPoint();
  const AcGePoint3d& high = box.maxPoint();
  return AcGePoint3d(high.x - (high.x - low.x) / 2.0, high.y - (high.y - low.y) / 2.0, 0.0);
}

void MoRcBarReference::shapeCenter(AcGePoint3d& center, const MoRcBarDefinition& definition) const {
  // The copy refreshes the definition's derived drawn points first; its shape stays as it is.
  MoRcBarVertexArray shape;
  placed_shape::CopyInDrawingUnits(const_cast<MoRcBarDefinition&>(definition), shape);
  center = shapeBoxCenter(shape);
}

Acad::ErrorStatus MoRcBarReference::vertexBoxCenterWcs(MoRcBarDefinition* definition, AcGePoint3d& center,
                                                       int barIndex) const {
  assertReadEnabled();
  MoRcBarVertexArray shape;
  Acad::ErrorStatus status = Acad::eOk;
  if (definition != nullptr) {
    status = placed_shape::CopyInDrawingUnits(*definition, shape);
  } else {
    status = placed_shape::CopyInDrawingUnits(barDefinitionId_, shape);
  }
  if (status != Acad::eOk) return status;
  AcDbExtents box;
  for (int i = 0; i < shape.length(); i = placed_shape::NextSegmentStart(shape, i))
    box.addPoint(shape.at(i)->secondPoint);
  // A shape that ends on an arc's middle vertex still has its last vertex in the box.
  box.addPoint(shape.at(shape.length() - 1)->secondPoint);
  // The bar's own placement, also on a bar row.
  AcGeMatrix3d placement;
  MoRcBarReference::getPlacementMatrix(placement, definition, barIndex);
  center = placement * (box.maxPoint() - (box.maxPoint() - box.minPoint()) / 2.0);
  return Acad::eOk;
}

// ---- directions ----

Acad::ErrorStatus MoRcBarReference::projectedStartDirection(const AcGeVector3d& normal, AcGeVector3d& direction,
                                                            int barIndex) const {
  assertReadEnabled();
  direction = AcGeVector3d();
  OpenedObject<MoRcBarDefinition> definition(barDefinitionId_, AcDb::kForRead);
  if (!definition) return definition.status();
  MoRcBarVertexArray shape;
  if (placed_shape::CopyInDrawingUnits(*definition, shape) != Acad::eOk) return Acad::eOk;
  AcGeMatrix3d placement;
  getPlacementMatrix(placement, definition.get(), barIndex);
  const AcGePoint3d first = placement * shape.at(0)->secondPoint;
  for (int k = 1; k < shape.length(); ++k) {
    direction = (placement * shape.at(k)->secondPoint - first).orthoProject(normal);
    if (direction.length() > kNullLength) break;
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarReference::extentsOnPlane(const AcGeVector3d& normal, AcGePoint3d& minPoint,
                                                   AcGePoint3d& maxPoint, int barIndex) const {
  assertReadEnabled();
  AcGeVector3d start;
  projectedStartDirection(normal, start, -1);
  if (start.length() <= kNullLength) return Acad::eInvalidInput;
  OpenedObject<MoRcBarDefinition> definition(barDefinitionId_, AcDb::kForRead);
  if (!definition) return definition.status();
  MoRcBarVertexArray shape;
  const Acad::ErrorStatus status = placed_shape::CopyInDrawingUnits(*definition, shape);
  if (status != Acad::eOk) return status;
  AcGeMatrix3d placement;
  getPlacementMatrix(placement, definition.get(), barIndex);
  const AcGeVector3d unitNormal = normal.normal();
  const AcGeVector3d x = start.normal();
  const AcGePoint3d origin = placement * shape.at(0)->secondPoint;
  const AcGeMatrix3d toWorld =
      AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                  AcGeVector3d::kZAxis, origin, x, unitNormal.crossProduct(x), unitNormal);
  const AcGeMatrix3d toFrame = toWorld.inverse();
  const AcGePlane plane(origin, unitNormal);
  AcDbExtents box;
  for (int i = 0; i < shape.length(); ++i) {
    box.addPoint(toFrame * (placement * shape.at(i)->secondPoint).orthoProject(plane));
  }
  minPoint = toWorld * box.minPoint();
  maxPoint = toWorld * box.maxPoint();
  return Acad::eOk;
}

AcGeVector3d MoRcBarReference::currentViewDirection(AcGeVector3d& direction) const {
  AcDbViewportTableRecord active;
  CopyActiveViewport(&active);
  direction = active.viewDirection();
  return direction;
}

void MoRcBarReference::viewDirection(AcGeVector3d& direction) const {
  assertReadEnabled();
  if (storedViewDirection_.isZeroLength()) {
    currentViewDirection(direction);
  } else {
    direction = storedViewDirection_;
  }
  direction = direction.normal();
}

Acad::ErrorStatus MoRcBarReference::setUcsToBar(int) {
  assertReadEnabled();
  return acedSetCurrentUCS(placementMatrix(0));
}
