// MoRcBarDefinition: shape analysis, the classes of the segments and bends of a shape.
// Operations not built yet answer eNotImplementedYet (or a neutral value).
#include "concrete/bar/MoRcBarDefinition.h"

namespace {
constexpr Acad::ErrorStatus kPending = Acad::eNotImplementedYet;
}  // namespace

int MoRcBarDefinition::analyseShape(const AcGeVector3d&, Adesk::Boolean, Adesk::Boolean,
                                    AcArray<ShapeAnalysisItem*>&) const {
  return kPending;
}
