// MoRcBarDefinition: reshaping by a new vertex list, in place or as a new definition.
// Operations not built yet answer eNotImplementedYet (or a neutral value).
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
Acad::ErrorStatus MoRcBarDefinition::reshapeVerticesWorker(const AcGePoint3dArray&, AcDbObjectId, int,
                                                           AcDbObjectId*, AcGeMatrix3d*) {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::reshapeTransformWorker(const MoRcBarVertexArray&, AcDbObjectId, int,
                                                            AcDbObjectId*, AcGeMatrix3d*) {
  return kPending;
}
