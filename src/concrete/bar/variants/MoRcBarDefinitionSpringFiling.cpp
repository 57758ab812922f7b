// MoRcBarDefinitionSpring records: the ring's record, then the parts (pitch and height, part
// by part). The helix is generated again after every read. Parts that are not finite refuse
// the record (3) and leave the lists as they were.
#include <cmath>

#include "base/AcDbResbuf.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpring.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace {

constexpr const wchar_t* kSubclassName = L"MoRcBarDefinitionSpring";
constexpr int kPartCountCode = 280;
constexpr int kPitchCode = 40;
constexpr int kPartLengthCode = 41;

bool AllFinite(const AcGeDoubleArray& values) {
  for (int i = 0; i < values.length(); ++i) {
    if (!std::isfinite(values.at(i))) return false;
  }
  return true;
}

// The part length filed with pitch i: 0 where the lists differ in length.
double PartLengthAt(const AcGeDoubleArray& partLengths, int i) {
  return i < partLengths.length() ? partLengths.at(i) : 0.0;
}

}  // namespace

Acad::ErrorStatus MoRcBarDefinitionSpring::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus status = MoRcBarDefinitionRing::dwgOutFields(filer); status != Acad::eOk) return status;
  filer->writeInt16(static_cast<Adesk::Int16>(pitches_.length()));
  for (int i = 0; i < pitches_.length(); ++i) {
    filer->writeDouble(pitches_.at(i));
    filer->writeDouble(PartLengthAt(partLengths_, i));
  }
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcBarDefinitionSpring::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus status = MoRcBarDefinitionRing::dwgInFields(filer); status != Acad::eOk) return status;
  Adesk::Int16 count = 0;
  filer->readInt16(&count);
  AcGeDoubleArray pitches;
  AcGeDoubleArray partLengths;
  for (int i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
    double pitch = 0.0;
    double partLength = 0.0;
    filer->readDouble(&pitch);
    filer->readDouble(&partLength);
    pitches.append(pitch);
    partLengths.append(partLength);
  }
  if (const Acad::ErrorStatus status = filer->filerStatus(); status != Acad::eOk) return status;
  if (!AllFinite(pitches) || !AllFinite(partLengths)) return Acad::eInvalidInput;
  pitches_ = pitches;
  partLengths_ = partLengths;
  vertices_ = std::make_unique<MoRcBarVertexArray>();
  refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarDefinitionSpring::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus status = MoRcBarDefinitionRing::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(kSubclassName);
  if (!pitches_.isEmpty()) {
    filer->writeInt16(static_cast<AcDb::DxfCode>(kPartCountCode), static_cast<Adesk::Int16>(pitches_.length()));
    for (int i = 0; i < pitches_.length(); ++i) {
      filer->writeDouble(static_cast<AcDb::DxfCode>(kPitchCode), pitches_.at(i));
      filer->writeDouble(static_cast<AcDb::DxfCode>(kPartLengthCode), PartLengthAt(partLengths_, i));
    }
  }
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcBarDefinitionSpring::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus status = MoRcBarDefinitionRing::dxfInFields(filer); status != Acad::eOk) return status;
  if (!filer->atSubclassData(kSubclassName)) return filer->filerStatus();

  // The count, then per part a pitch group and a length group; a group of another code is
  // consumed and dropped. Without the count the lists stay as they were.
  resbuf group{};
  if (filer->readResBuf(&group) == Acad::eOk && group.restype == kPartCountCode) {
    const int count = group.resval.rint;
    AcGeDoubleArray pitches;
    AcGeDoubleArray partLengths;
    for (int i = 0; i < count; ++i) {
      if (filer->readResBuf(&group) == Acad::eOk && group.restype == kPitchCode) pitches.append(group.resval.rreal);
      if (filer->readResBuf(&group) == Acad::eOk && group.restype == kPartLengthCode) {
        partLengths.append(group.resval.rreal);
      }
    }
    if (!AllFinite(pitches) || !AllFinite(partLengths)) return Acad::eInvalidInput;
    pitches_ = pitches;
    partLengths_ = partLengths;
  }
  vertices_ = std::make_unique<MoRcBarVertexArray>();
  refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
  return Acad::eOk;
}
