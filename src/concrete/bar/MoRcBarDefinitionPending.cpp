// MoRcBarDefinition: operations of the class interface whose behaviour is not built yet. Each
// keeps its slot and answers "not implemented" (or the neutral value of its result) without
// changing the definition; erasing stays allowed, and the end adjustment check finds nothing.
// Move an operation out of this file when its behaviour is written.
#include "concrete/bar/MoRcBarDefinition.h"

namespace {
constexpr Acad::ErrorStatus kPending = Acad::eNotImplementedYet;
}  // namespace

Acad::ErrorStatus MoRcBarDefinition::reshapeByVertices(const AcGePoint3dArray&, AcDbObjectId, int, AcDbObjectId*,
                                                       AcGeMatrix3d*) {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::reshapeByTransform(const MoRcBarVertexArray&, AcDbObjectId, int,
                                                        AcDbObjectId*, AcGeMatrix3d*) {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::fitToSegments(const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&,
                                                   const AcGeVector3d&, double, const AcArray<AcGeLineSeg3d*>&) {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::fitToPolylines(const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&,
                                                    const AcGeVector3d&, double, const AcDbObjectIdArray&) {
  return kPending;
}
int MoRcBarDefinition::meetsPlaneBand(const AcGePlane&, const AcGePlane&, const AcGeVector3d&) const { return 0; }
Acad::ErrorStatus MoRcBarDefinition::makeVariable(Adesk::Int32, Adesk::Int32, const wchar_t*, AcDbObjectId*,
                                                  Adesk::Boolean) {
  return kPending;
}
void MoRcBarDefinition::getPlacementTransform(const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&,
                                              const AcGeVector3d&, double, AcGeMatrix3d&) const {}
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
int MoRcBarDefinition::analyseShape(const AcGeVector3d&, Adesk::Boolean, Adesk::Boolean,
                                    AcArray<ShapeAnalysisItem*>&) const {
  return kPending;
}
AcGePoint3d& MoRcBarDefinition::closestPoint(AcGePoint3d& out, Adesk::Int32, const AcGePoint3d&,
                                             Adesk::Int32*) const {
  return out;
}
void MoRcBarDefinition::startDirection(AcGeVector3d&, int) const {}
Acad::ErrorStatus MoRcBarDefinition::reshapeVerticesWorker(const AcGePoint3dArray&, AcDbObjectId, int,
                                                           AcDbObjectId*, AcGeMatrix3d*) {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::reshapeTransformWorker(const MoRcBarVertexArray&, AcDbObjectId, int,
                                                            AcDbObjectId*, AcGeMatrix3d*) {
  return kPending;
}
// The end adjustment check finds nothing until it is built, so that the geometry refresh
// reports only its own findings.
Acad::ErrorStatus MoRcBarDefinition::checkSegmentLengths(Adesk::Boolean, int*, int*) const { return Acad::eOk; }
// No bar row contributes a length yet.
double MoRcBarDefinition::averageVariantLength() const { return 0.0; }
