// MoRcOwner: snaps, intersections, grips, stretch points and sub-entities, answered through
// the private entity a selection marker of the last drawing stands for.
//
// Snaps and intersections go to the entity of the marker (a self-intersection with a MoShPolyline first meets in the
// plane through the origin perpendicular to its normal); grips and stretch points record each entity's first index
// (gripOffsets) and hand each entity its indices counted from there. Trait setters (setColor, setColorIndex, both
// setLinetype, setLinetypeScale, setLayerWithParts) reach the parts with doSubents; visibility is the owner's alone.
// Explode gives visible copies; extents are the parts' union, the origin without any. No sub-entity paths;
// subSubentPtr copies the path's entity.
#include <algorithm>
#include <cstdint>

#include "concrete/formwork/owner/MoRcOwner.h"
#include "concrete/formwork/owner/OwnerPrivateEntities.h"
#include "concrete/geometry/MoShPolyline.h"
#include "ge/AcGePlane.h"

AcDbEntity* MoRcOwner::entityOfMarker(Adesk::GsMarker marker, Adesk::GsMarker& entityMarker) const {
  const FQSubEntityTraits& traits = drawContext_.traits();
  const int markerNumber = static_cast<int>(std::clamp<Adesk::GsMarker>(marker, -1, INT32_MAX));
  entityMarker = traits.originalMarker(markerNumber);
  return entityAt(traits.tagOfMarker(markerNumber));
}

Acad::ErrorStatus MoRcOwner::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                               const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                               const AcGeMatrix3d& viewTransform, AcGePoint3dArray& snapPoints,
                                               AcDbIntArray& geomIds) const {
  assertReadEnabled();
  if (marker <= 0) return Acad::eOk;
  Adesk::GsMarker entityMarker = 0;
  AcDbEntity* entity = entityOfMarker(marker, entityMarker);
  if (entity != nullptr) {
    entity->getOsnapPoints(mode, entityMarker, pickPoint, lastPoint, viewTransform, snapPoints, geomIds);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcOwner::intersectThroughParts(const AcDbEntity* other, AcDb::Intersect type,
                                                   const AcGePlane* projPlane, AcGePoint3dArray& points,
                                                   Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const {
  if (thisMarker <= 0) return Acad::eOk;
  Adesk::GsMarker firstMarker = 0;
  const AcDbEntity* first = entityOfMarker(thisMarker, firstMarker);
  if (first == nullptr) return Acad::eOk;
  if (other != this) {
    if (projPlane != nullptr) return first->intersectWith(other, type, *projPlane, points, firstMarker, otherMarker);
    return first->intersectWith(other, type, points, firstMarker, otherMarker);
  }
  // Two private entities of this owner.
  if (otherMarker <= 0) return Acad::eOk;
  Adesk::GsMarker secondMarker = 0;
  const AcDbEntity* second = entityOfMarker(otherMarker, secondMarker);
  if (second == nullptr) return Acad::eOk;
  if (projPlane != nullptr) return first->intersectWith(second, type, *projPlane, points, firstMarker, secondMarker);
  if (const MoShPolyline* polyline = MoShPolyline::cast(first); polyline != nullptr) {
    // A polyline meets the other in the plane through the origin perpendicular to its normal.
    const AcGeVector3d normal = polyline->normal();
    const AcGeVector3d u = normal.perpVector();
    const AcGePlane plane(AcGePoint3d::kOrigin, u, u.crossProduct(normal));
    return first->intersectWith(second, type, plane, points, firstMarker, secondMarker);
  }
  return first->intersectWith(second, type, points, firstMarker, secondMarker);
}

Acad::ErrorStatus MoRcOwner::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                              Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const {
  intersectThroughParts(other, type, nullptr, points, thisMarker, otherMarker);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcOwner::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                              const AcGePlane& projPlane, AcGePoint3dArray& points,
                                              Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const {
  intersectThroughParts(other, type, &projPlane, points, thisMarker, otherMarker);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcOwner::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                              AcDbIntArray& geomIds) const {
  gripOffsets_.clear();
  const int start = points.length();
  for (const std::unique_ptr<AcDbEntity>& entity : entities_) {
    gripOffsets_.push_back(points.length() - start);
    entity->getGripPoints(points, osnapModes, geomIds);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcOwner::subGetStretchPoints(AcGePoint3dArray& points) const {
  gripOffsets_.clear();
  const int start = points.length();
  for (const std::unique_ptr<AcDbEntity>& entity : entities_) {
    gripOffsets_.push_back(points.length() - start);
    entity->getStretchPoints(points);
  }
  return Acad::eOk;
}

// Every entity gets the whole list counted from its own first grip; it ignores the indices
// that are not its own.
Acad::ErrorStatus MoRcOwner::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  const std::size_t withOffsets = std::min(entities_.size(), gripOffsets_.size());
  for (std::size_t i = 0; i < withOffsets; ++i) {
    AcDbIntArray shifted;
    for (const int index : indices) shifted.append(index - gripOffsets_[i]);
    entities_[i]->moveGripPointsAt(shifted, offset);
  }
  return Acad::eOk;
}

// Each entity gets the indices between its first stretch point and the next entity's (the
// last one up to the last index given), counted from its first.
Acad::ErrorStatus MoRcOwner::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  if (indices.isEmpty()) return Acad::eOk;
  const std::size_t withOffsets = std::min(entities_.size(), gripOffsets_.size());
  for (std::size_t i = 0; i < withOffsets; ++i) {
    const int lower = gripOffsets_[i];
    const int upper = i + 1 < withOffsets ? gripOffsets_[i + 1] : indices.last() + 1;
    AcDbIntArray own;
    for (const int index : indices) {
      if (index >= lower && index < upper) own.append(index - lower);
    }
    if (!own.isEmpty()) entities_[i]->moveStretchPointsAt(own, offset);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcOwner::subGetSubentPathsAtGsMarker(AcDb::SubentType, Adesk::GsMarker, const AcGePoint3d&,
                                                         const AcGeMatrix3d&, int& numPaths,
                                                         AcDbFullSubentPath*& subentPaths, int,
                                                         AcDbObjectId*) const {
  numPaths = 0;
  subentPaths = nullptr;
  return Acad::eNotApplicable;
}

AcDbEntity* MoRcOwner::subSubentPtr(const AcDbFullSubentPath& path) const {
  if (path.objectIds().isEmpty()) return nullptr;
  AcDbEntity* entity = nullptr;
  if (acdbOpenAcDbEntity(entity, path.objectIds()[0], AcDb::kForRead) != Acad::eOk) return nullptr;
  std::unique_ptr<AcDbEntity> copy = owner_entities::CopyEntity(*entity);
  entity->close();
  return copy.release();
}
