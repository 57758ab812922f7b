// The sub-entity path protocol of entities: the entry points and the defaults (no paths, no
// markers, no sub-entity). Entities made of parts of their own override the sub-operations.
#include "db/AcDbEntity.h"

// Answers sub-entity queries on an entity in two layers: the public calls check the open state and
// then hand over to the virtual-style sub-operations, whose defaults report nothing. An entity
// with parts changes only the sub-operations, so the checks and the reset of the outputs stay in
// one place. The path query clears its outputs before anything else can return.
Acad::ErrorStatus AcDbEntity::getSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                       const AcGePoint3d& pickPoint,
                                                       const AcGeMatrix3d& viewTransform, int& numPaths,
                                                       AcDbFullSubentPath*& subentPaths, int numInserts,
                                                       AcDbObjectId* entityAndInsertStack) const {
  // Cleared first because the default sub-operation returns eNotApplicable without touching either
  // output; the caller then sees 0 paths and a null pointer rather than its old values.
  numPaths = 0;
  subentPaths = nullptr;
  assertReadEnabled();
  return subGetSubentPathsAtGsMarker(type, gsMark, pickPoint, viewTransform, numPaths, subentPaths, numInserts,
                                     entityAndInsertStack);
}

Acad::ErrorStatus AcDbEntity::getGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                       AcArray<Adesk::GsMarker>& gsMarkers) const {
  assertReadEnabled();
  return subGetGsMarkersAtSubentPath(subPath, gsMarkers);
}

AcDbEntity* AcDbEntity::subentPtr(const AcDbFullSubentPath& path) const {
  assertReadEnabled();
  return subSubentPtr(path);
}

Acad::ErrorStatus AcDbEntity::subGetSubentPathsAtGsMarker(AcDb::SubentType, Adesk::GsMarker, const AcGePoint3d&,
                                                          const AcGeMatrix3d&, int&, AcDbFullSubentPath*&, int,
                                                          AcDbObjectId*) const {
  return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath&,
                                                          AcArray<Adesk::GsMarker>&) const {
  return Acad::eNotApplicable;
}

// Null is the only sign of no sub-entity here, as there is no status to return.
AcDbEntity* AcDbEntity::subSubentPtr(const AcDbFullSubentPath&) const { return nullptr; }
