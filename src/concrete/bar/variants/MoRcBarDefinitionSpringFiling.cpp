// MoRcBarDefinitionSpring records: the ring's record, then the parts (pitch and height, part
// by part). The helix is generated again after every read. Parts that are not finite refuse
// the record (3) and leave the lists as they were.
#include "concrete/bar/variants/MoRcBarDefinitionSpring.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace {

constexpr const wchar_t* kSubclassName = L"MoRcBarDefinitionSpring";

}  // namespace

Acad::ErrorStatus MoRcBarDefinitionSpring::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus status = MoRcBarDefinitionRing::dwgOutFields(filer); status != Acad::eOk) return status;
  ring_shapes::WritePartsDwg(filer, pitches_, partLengths_);
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcBarDefinitionSpring::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus status = MoRcBarDefinitionRing::dwgInFields(filer); status != Acad::eOk) return status;
  if (const Acad::ErrorStatus status = ring_shapes::ReadPartsDwg(filer, pitches_, partLengths_); status != Acad::eOk) {
    return status;
  }
  vertices_ = std::make_unique<MoRcBarVertexArray>();
  refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarDefinitionSpring::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus status = MoRcBarDefinitionRing::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(kSubclassName);
  ring_shapes::WritePartsDxf(filer, pitches_, partLengths_);
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcBarDefinitionSpring::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus status = MoRcBarDefinitionRing::dxfInFields(filer); status != Acad::eOk) return status;
  if (!filer->atSubclassData(kSubclassName)) return filer->filerStatus();
  if (const Acad::ErrorStatus status = ring_shapes::ReadPartsDxf(filer, pitches_, partLengths_); status != Acad::eOk) {
    return status;
  }
  vertices_ = std::make_unique<MoRcBarVertexArray>();
  refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
  return Acad::eOk;
}
