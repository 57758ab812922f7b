// MoRcBarReference: stretching through the definition's shape.
#include "concrete/bar/placed/MoRcBarReference.h"

Acad::ErrorStatus MoRcBarReference::moveStretchPointsWorker(const AcDbIntArray&, const AcGeVector3d&) {
  return Acad::eOk;
}
