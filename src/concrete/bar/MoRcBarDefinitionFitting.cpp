// MoRcBarDefinition: fitting marked vertices onto boundaries, the plane-band tests, conversion to a
// variable definition and the placement transform.
// Operations not built yet answer eNotImplementedYet (or a neutral value).
#include "concrete/bar/MoRcBarDefinition.h"

namespace {
constexpr Acad::ErrorStatus kPending = Acad::eNotImplementedYet;
}  // namespace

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
