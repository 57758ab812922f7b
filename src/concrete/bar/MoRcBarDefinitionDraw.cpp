// MoRcBarDefinition: drawing of the bar shape through the draw target, in lines or as a tube.
// Operations not built yet answer eNotImplementedYet.
#include "concrete/bar/MoRcBarDefinition.h"

namespace {
constexpr Acad::ErrorStatus kPending = Acad::eNotImplementedYet;
}  // namespace

Acad::ErrorStatus MoRcBarDefinition::worldDrawAt(AcGiWorldDraw*, const AcGePoint3d&, const AcGeVector3d&,
                                                 const AcGeVector3d&, const AcGeVector3d&, int*, int, double) {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::viewportDrawAt(AcGiViewportDraw*, const AcGePoint3d&, const AcGeVector3d&,
                                                    const AcGeVector3d&, const AcGeVector3d&, int*, int, double) {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::drawLines(DrawTarget&, const AcGeMatrix3d&, AcGeVector3d, Adesk::Boolean,
                                               int*) {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::drawTube(DrawTarget&, const AcGeMatrix3d&) { return kPending; }
