// MoRcBarDefinition: fitting marked vertices onto boundaries, the plane-band tests, conversion to a
// variable definition and the placement transform.
// Operations not built yet answer eNotImplementedYet (or a neutral value).
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/MoRcBarDefinition.h"

namespace {
// Shared answer of the operations here that return a status; they leave their arguments and the
// definition untouched.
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
// Builds the matrix that takes the shape from its own coordinates to a placed bar in the drawing;
// the definition is only read and out is overwritten. The axes are used as passed, without
// normalising them here.
void MoRcBarDefinition::getPlacementTransform(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                              const AcGeVector3d& yAxis, const AcGeVector3d& zAxis, double scale,
                                              AcGeMatrix3d& out) const {
  UnitsAndInputs units;
  // The user's scale and the drawing-unit factor merge into one uniform scaling about the origin:
  // scale 2 with factor 1000 enlarges by 2000.
  const AcGeMatrix3d scaling = AcGeMatrix3d::scaling(scale * units.unitFactor(), AcGePoint3d::kOrigin);
  const AcGeMatrix3d alignment =
      AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                  AcGeVector3d::kZAxis, origin, xAxis, yAxis, zAxis);
  // The right-hand matrix acts on a point first. With that factor of 2000, origin (10, 0, 0) and
  // the world axes, the point (0.5, 0, 0) becomes (1000, 0, 0) and lands at (1010, 0, 0). In the
  // reverse order the insertion point would be scaled too, giving (21000, 0, 0).
  out = alignment * scaling;  // scaled first, then placed
}
