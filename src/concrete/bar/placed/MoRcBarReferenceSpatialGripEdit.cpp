// MoRcBarReference: grip editing of spatial bars in the views that show their grips.
#include "concrete/bar/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"

Acad::ErrorStatus MoRcBarReference::moveSpatialGrips(MoRcBarDefinition&, const AcDbIntArray&, const AcGeVector3d&,
                                                     const AcGeMatrix3d&, const AcGeMatrix3d&, bool) {
  return Acad::eOk;
}
