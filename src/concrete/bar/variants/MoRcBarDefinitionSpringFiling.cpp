// MoRcBarDefinitionSpring records: the ring's record, then the parts (pitch and height, part
// by part). The helix is generated again after every read. Parts that are not finite refuse
// the record (3) and leave the lists as they were.
#include "concrete/bar/variants/MoRcBarDefinitionSpring.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace {

constexpr const wchar_t* kSubclassName = L"MoRcBarDefinitionSpring";

}  // namespace

Acad::ErrorStatus MoRcBarDefinitionSpring::dwgOutFields(AcDbDwgFiler* filer) const { return springDwgOut(filer); }

Acad::ErrorStatus MoRcBarDefinitionSpring::dwgInFields(AcDbDwgFiler* filer) { return springDwgIn(filer); }

Acad::ErrorStatus MoRcBarDefinitionSpring::dxfOutFields(AcDbDxfFiler* filer) const {
  return springDxfOut(filer, kSubclassName);
}

Acad::ErrorStatus MoRcBarDefinitionSpring::dxfInFields(AcDbDxfFiler* filer) { return springDxfIn(filer, kSubclassName); }
