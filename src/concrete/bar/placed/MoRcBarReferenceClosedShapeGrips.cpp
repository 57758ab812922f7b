// MoRcBarReference: grip editing of the closed shapes 22 and 17.
#include "concrete/bar/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"

// Leaves the definition and the point arrays exactly as they were passed in: the parameters are
// unnamed because none of them is read, whatever the grip indices or the offset.
Acad::ErrorStatus MoRcBarReference::moveGripsShape22(MoRcBarDefinition&, int, const AcGeMatrix3d&, AcGePoint3dArray&,
                                                     const AcGePoint3dArray&, const AcDbIntArray&,
                                                     const AcGeVector3d&, const AcGeVector3d&, bool) {
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarReference::moveGripsShape17(MoRcBarDefinition&, int, const AcGeMatrix3d&, AcGePoint3dArray&,
                                                     const AcGePoint3dArray&, const AcDbIntArray&,
                                                     const AcGeVector3d&, const AcGeVector3d&, bool) {
  // As with shape 22, eOk here is unconditional, so a caller cannot take it as a sign that any
  // point moved.
  return Acad::eOk;
}
