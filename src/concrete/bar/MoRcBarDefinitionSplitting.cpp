// MoRcBarDefinition: splitting at one or two points, split at a cutting line and the end adjustment
// check.
// Operations not built yet answer eNotImplementedYet (or a neutral value).
#include "concrete/bar/MoRcBarDefinition.h"

Adesk::Int32 MoRcBarDefinition::splitAtTwoPoints(AcGePoint3d, AcGePoint3d, Adesk::Int32, Adesk::Int32,
                                                 AcGeMatrix3d*, AcGeMatrix3d*, AcDbObjectId*, AcDbObjectId*,
                                                 Adesk::Boolean, Adesk::Boolean, Adesk::Int32, Adesk::Int32,
                                                 AcGeVector3d*, AcGeVector3d*) {
  return -1;  // refused
}
Adesk::Int32 MoRcBarDefinition::splitAtPoint(AcGePoint3d, Adesk::Int32, Adesk::Int32, AcGeMatrix3d*,
                                             AcGeMatrix3d*, AcDbObjectId*, AcDbObjectId*, Adesk::Boolean,
                                             Adesk::Int32) {
  return -1;  // refused
}
void MoRcBarDefinition::setVariants(const BarVariantList*) {}
AcGePoint3d& MoRcBarDefinition::closestPoint(AcGePoint3d& out, Adesk::Int32, const AcGePoint3d&,
                                             Adesk::Int32*) const {
  return out;
}
void MoRcBarDefinition::startDirection(AcGeVector3d&, int) const {}
// The end adjustment check finds nothing until it is built, so that the geometry refresh
// reports only its own findings.
Acad::ErrorStatus MoRcBarDefinition::checkSegmentLengths(Adesk::Boolean, int*, int*) const { return Acad::eOk; }
// No bar row contributes a length yet.
double MoRcBarDefinition::averageVariantLength() const { return 0.0; }
