// MoRcBarRowReference: another definition, placement at a station and shape comparisons. Not
// built yet: each answers 20092 (false for the comparison) and changes nothing.
#include "concrete/bar/row/MoRcBarRowReference.h"

Acad::ErrorStatus MoRcBarRowReference::redefine(AcDbObjectId) { return kRefused; }

Acad::ErrorStatus MoRcBarRowReference::placementAt(double, AcGeMatrix3d&) const { return kRefused; }

Acad::ErrorStatus MoRcBarRowReference::barPointsAtDistance(double, AcGePoint3dArray&) const { return kRefused; }

Acad::ErrorStatus MoRcBarRowReference::segmentTracks(AcDbObjectId, AcArray<Adesk::Int32>&) const {
  return kRefused;
}

bool MoRcBarRowReference::isSameShapeAs(AcDbObjectId) const { return false; }
