// MoRcBarDefinitionRing records: the plain record without its vertices, then the ring values.
// The vertices are not filed: every read regenerates them. A record whose ring values are not
// finite is refused (3) and leaves the definition as it was, so no such value is ever kept.
#include "concrete/bar/definition/RecordChecks.h"
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace {

constexpr const wchar_t* kSubclassName = L"MoRcBarDefinitionRing";

}  // namespace

ring_shapes::RingValues MoRcBarDefinitionRing::ringValues() const {
  return ring_;
}

void MoRcBarDefinitionRing::takeRingValues(const ring_shapes::RingValues& values) {
  ring_ = values;
}

Acad::ErrorStatus MoRcBarDefinitionRing::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus status = writeDwgFields(filer, /*withVertices=*/Adesk::kFalse); status != Acad::eOk) {
    return status;
  }
  ring_shapes::WriteRingDwg(filer, ringValues());
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcBarDefinitionRing::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus status = readDwgFields(filer, /*withVertices=*/Adesk::kFalse); status != Acad::eOk) {
    return status;
  }
  ring_shapes::RingValues values;
  if (const Acad::ErrorStatus status = ring_shapes::ReadRingDwg(filer, values); status != Acad::eOk) return status;
  takeRingValues(values);
  vertices_ = std::make_unique<MoRcBarVertexArray>();
  extraLengthStep_ = totalLengthStep_;
  // The refresh's warnings and refusals are not the reader's: the record was read.
  refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
  return bar_filing::RefuseEndLengthsNotFinite(filer, ends_);
}

Acad::ErrorStatus MoRcBarDefinitionRing::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus status = writeDxfFields(filer, /*withVertices=*/Adesk::kFalse); status != Acad::eOk) {
    return status;
  }
  filer->writeSubclassMarker(kSubclassName);
  ring_shapes::WriteRingDxf(filer, ringValues());
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcBarDefinitionRing::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus status = readDxfFields(filer, /*withVertices=*/Adesk::kFalse); status != Acad::eOk) {
    return status;
  }
  if (!filer->atSubclassData(kSubclassName)) return filer->filerStatus();
  ring_shapes::RingValues values = ringValues();
  if (const Acad::ErrorStatus status = ring_shapes::ReadRingDxf(filer, values); status != Acad::eOk) return status;
  takeRingValues(values);
  vertices_ = std::make_unique<MoRcBarVertexArray>();
  extraLengthStep_ = totalLengthStep_;  // as the DWG reader: both forms give the same lengths
  refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
  return bar_filing::RefuseEndLengthsNotFinite(filer, ends_);
}
