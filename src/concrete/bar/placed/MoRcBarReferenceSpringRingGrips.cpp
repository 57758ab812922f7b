// MoRcBarReference: grip editing of springs and rings.
#include "concrete/bar/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"

// Spring and ring grip moves answer eOk without reading their arguments or changing the bar or its
// definition, so the status does not tell a caller whether anything moved.
Acad::ErrorStatus MoRcBarReference::moveSpringGrips(MoRcBarDefinition&, const AcDbIntArray&, const AcGeVector3d&,
                                                    const AcGeMatrix3d&, const AcGeMatrix3d&, bool) {
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarReference::moveRingGrips(MoRcBarDefinition&, const AcDbIntArray&, const AcGeVector3d&,
                                                  const AcGeMatrix3d&, const AcGeMatrix3d&, bool) {
  return Acad::eOk;
}
