// MoRcBarRowReference: the outline of one bar, which the overlap check compares.
#include "concrete/bar/row/MoRcBarRowReference.h"

Acad::ErrorStatus MoRcBarRowReference::barOutline(AcGePoint3dArray& points, const AcGePoint3d&,
                                                  const AcGeMatrix3d&) const {
  assertReadEnabled();
  points.setLogicalLength(0);
  return Acad::eOk;
}
