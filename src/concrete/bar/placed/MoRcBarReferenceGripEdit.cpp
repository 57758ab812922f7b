// MoRcBarReference: grip editing of placed bars: the dispatch by definition kind and the
// general editor for shapes of straight and arc segments.
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/placed/MovedVertexIndices.h"

Acad::ErrorStatus MoRcBarReference::subMoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&) {
  assertWriteEnabled();
  MovedVertexIndices().setLogicalLength(0);
  stretched_ = 0;
  return Acad::eOk;
}
