// MoRcBarReference: stretching through the definition's shape.
#include "concrete/bar/placed/MoRcBarReference.h"

// Needs the bar open for write, sets the stretched mark before handing over to the worker, and
// returns the worker's status; subTransformBy clears the mark again.
Acad::ErrorStatus MoRcBarReference::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  stretched_ = 1;
  return moveStretchPointsWorker(indices, offset);
}

Acad::ErrorStatus MoRcBarReference::moveStretchPointsWorker(const AcDbIntArray&, const AcGeVector3d&) {
  return Acad::eOk;
}
