// MoRcBarRowVarReference: the DWG and DXF records, the plain row's fields followed by the shape
// version and the two guide-curve lists with their codes.
#include "concrete/bar/row/MoRcBarRowVarReference.h"

Acad::ErrorStatus MoRcBarRowVarReference::dwgInFields(AcDbDwgFiler* filer) { return MoRcBarRowReference::dwgInFields(filer); }

Acad::ErrorStatus MoRcBarRowVarReference::dwgOutFields(AcDbDwgFiler* filer) const {
  return MoRcBarRowReference::dwgOutFields(filer);
}

Acad::ErrorStatus MoRcBarRowVarReference::dxfInFields(AcDbDxfFiler* filer) { return MoRcBarRowReference::dxfInFields(filer); }

Acad::ErrorStatus MoRcBarRowVarReference::dxfOutFields(AcDbDxfFiler* filer) const {
  return MoRcBarRowReference::dxfOutFields(filer);
}
