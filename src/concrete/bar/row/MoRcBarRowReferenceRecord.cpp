// MoRcBarRowReference: the DWG and DXF records. The row files the placed bar's record; its own
// part (path, sub-rows, offsets, variants) is not filed yet.
#include "concrete/bar/row/MoRcBarRowReference.h"

Acad::ErrorStatus MoRcBarRowReference::dwgInFields(AcDbDwgFiler* filer) {
  return MoRcBarReference::dwgInFields(filer);
}

Acad::ErrorStatus MoRcBarRowReference::dwgOutFields(AcDbDwgFiler* filer) const {
  return MoRcBarReference::dwgOutFields(filer);
}

Acad::ErrorStatus MoRcBarRowReference::dxfInFields(AcDbDxfFiler* filer) {
  return MoRcBarReference::dxfInFields(filer);
}

Acad::ErrorStatus MoRcBarRowReference::dxfOutFields(AcDbDxfFiler* filer) const {
  return MoRcBarReference::dxfOutFields(filer);
}
