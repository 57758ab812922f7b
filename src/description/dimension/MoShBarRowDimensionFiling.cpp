// MoShBarRowDimension: its record in DWG and DXF.
#include "description/dimension/MoShBarRowDimension.h"

Acad::ErrorStatus MoShBarRowDimension::dwgOutFields(AcDbDwgFiler* filer) const {
  return MoShDimension::dwgOutFields(filer);
}

Acad::ErrorStatus MoShBarRowDimension::dwgInFields(AcDbDwgFiler* filer) { return MoShDimension::dwgInFields(filer); }

Acad::ErrorStatus MoShBarRowDimension::dxfOutFields(AcDbDxfFiler* filer) const {
  return MoShDimension::dxfOutFields(filer);
}

Acad::ErrorStatus MoShBarRowDimension::dxfInFields(AcDbDxfFiler* filer) { return MoShDimension::dxfInFields(filer); }

Acad::ErrorStatus MoShBarRowDimension::audit(AcDbAuditInfo* info) { return AcDbEntity::audit(info); }
