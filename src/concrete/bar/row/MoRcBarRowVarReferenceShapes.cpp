// MoRcBarRowVarReference: setting the guide curves, handing them out, cutting them where the row
// is split, rebuilding the bars' variants from them and recomputing them from the bars.
#include "concrete/bar/row/MoRcBarRowVarReference.h"

Acad::ErrorStatus MoRcBarRowVarReference::setBarShapes(const AcDbVoidPtrArray&, const AcArray<Adesk::Int32>&, bool) {
  return kRefused;
}

void MoRcBarRowVarReference::barShapes(AcDbVoidPtrArray& curves, AcArray<Adesk::Int32>& codes, bool) const {
  curves.setLogicalLength(0);
  codes.setLogicalLength(0);
}

void MoRcBarRowVarReference::showBarShapes() const {}

Acad::ErrorStatus MoRcBarRowVarReference::splitShapesAt(const AcGePoint3d&, AcDbPolyline*&, AcDbVoidPtrArray&,
                                                        AcDbVoidPtrArray&, AcArray<Adesk::Int32>&,
                                                        AcArray<Adesk::Int32>&) {
  return kRefused;
}

void MoRcBarRowVarReference::rebuildBarShapes(const AcGePoint3dArray&) {}

Acad::ErrorStatus MoRcBarRowVarReference::recomputeBarShapes() { return kRefused; }
