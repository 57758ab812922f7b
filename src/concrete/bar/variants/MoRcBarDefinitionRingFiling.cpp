// MoRcBarDefinitionRing records: the plain record without its vertices, then the ring values.
// The vertices are not filed: every read regenerates them. A record whose ring values are not
// finite is refused (3) and leaves the definition as it was, so no such value is ever kept.
#include <cmath>

#include "base/AcDbResbuf.h"
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace {

constexpr const wchar_t* kSubclassName = L"MoRcBarDefinitionRing";

// The ring's values as filed, in the order of both records.
struct RingValues {
  Adesk::Int32 fitDiameter = 0;
  Adesk::Int32 ringFlag = 0;
  double ringValue1 = 0.0;
  double ringValue2 = 0.0;
  double ringDiameter = 0.0;
  double rotationAngle = 0.0;
  double sweepAngle = 0.0;

  bool finite() const {
    for (double value : {ringValue1, ringValue2, ringDiameter, rotationAngle, sweepAngle}) {
      if (!std::isfinite(value)) return false;
    }
    return true;
  }
};

// The DXF groups after the subclass marker, in their order: 280 for the two flags, 40 for the
// five doubles (the second value before the first, as the record has always had them).
enum class RingItem { RingFlag, FitDiameter, RingValue2, RingValue1, RingDiameter, RotationAngle, SweepAngle };
struct RingGroup {
  RingItem item;
  int dxfCode;
};
constexpr RingGroup kRingGroups[] = {
    {RingItem::RingFlag, 280},     {RingItem::FitDiameter, 280},   {RingItem::RingValue2, 40},
    {RingItem::RingValue1, 40},    {RingItem::RingDiameter, 40},   {RingItem::RotationAngle, 40},
    {RingItem::SweepAngle, 40},
};

double* DoubleOf(RingValues& values, RingItem item) {
  switch (item) {
    case RingItem::RingValue2: return &values.ringValue2;
    case RingItem::RingValue1: return &values.ringValue1;
    case RingItem::RingDiameter: return &values.ringDiameter;
    case RingItem::RotationAngle: return &values.rotationAngle;
    case RingItem::SweepAngle: return &values.sweepAngle;
    default: return nullptr;
  }
}

Adesk::Int32* FlagOf(RingValues& values, RingItem item) {
  if (item == RingItem::RingFlag) return &values.ringFlag;
  if (item == RingItem::FitDiameter) return &values.fitDiameter;
  return nullptr;
}

}  // namespace

Acad::ErrorStatus MoRcBarDefinitionRing::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus status = writeDwgFields(filer, /*withVertices=*/Adesk::kFalse); status != Acad::eOk) {
    return status;
  }
  filer->writeBoolean(fitDiameter_ != 0 ? Adesk::kTrue : Adesk::kFalse);
  filer->writeBoolean(ringFlag_ != 0 ? Adesk::kTrue : Adesk::kFalse);
  filer->writeDouble(ringValue1_);
  filer->writeDouble(ringValue2_);
  filer->writeDouble(ringDiameter_);
  filer->writeDouble(rotationAngle_);
  filer->writeDouble(sweepAngle_);
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcBarDefinitionRing::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus status = readDwgFields(filer, /*withVertices=*/Adesk::kFalse); status != Acad::eOk) {
    return status;
  }
  RingValues read;
  Adesk::Boolean fit = Adesk::kFalse;
  Adesk::Boolean flag = Adesk::kFalse;
  filer->readBoolean(&fit);
  filer->readBoolean(&flag);
  for (double* value :
       {&read.ringValue1, &read.ringValue2, &read.ringDiameter, &read.rotationAngle, &read.sweepAngle}) {
    filer->readDouble(value);
  }
  if (const Acad::ErrorStatus status = filer->filerStatus(); status != Acad::eOk) return status;
  if (!read.finite()) return Acad::eInvalidInput;

  fitDiameter_ = fit;
  ringFlag_ = flag;
  ringValue1_ = read.ringValue1;
  ringValue2_ = read.ringValue2;
  ringDiameter_ = read.ringDiameter;
  rotationAngle_ = read.rotationAngle;
  sweepAngle_ = read.sweepAngle;
  vertices_ = std::make_unique<MoRcBarVertexArray>();
  extraLengthStep_ = totalLengthStep_;
  // The refresh's warnings and refusals are not the reader's: the record was read.
  refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarDefinitionRing::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus status = writeDxfFields(filer, /*withVertices=*/Adesk::kFalse); status != Acad::eOk) {
    return status;
  }
  filer->writeSubclassMarker(kSubclassName);
  RingValues values{fitDiameter_, ringFlag_, ringValue1_, ringValue2_, ringDiameter_, rotationAngle_, sweepAngle_};
  for (const RingGroup& group : kRingGroups) {
    const auto code = static_cast<AcDb::DxfCode>(group.dxfCode);
    if (const Adesk::Int32* flag = FlagOf(values, group.item)) {
      filer->writeInt8(code, static_cast<Adesk::Int8>(*flag));
    } else {
      filer->writeDouble(code, *DoubleOf(values, group.item));
    }
  }
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcBarDefinitionRing::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus status = readDxfFields(filer, /*withVertices=*/Adesk::kFalse); status != Acad::eOk) {
    return status;
  }
  if (!filer->atSubclassData(kSubclassName)) return filer->filerStatus();

  // Each group is taken when it reads and has its expected code; any other group is consumed
  // and dropped, and its value stays as it was.
  RingValues values{fitDiameter_, ringFlag_, ringValue1_, ringValue2_, ringDiameter_, rotationAngle_, sweepAngle_};
  for (const RingGroup& group : kRingGroups) {
    resbuf item{};
    if (filer->readResBuf(&item) != Acad::eOk || item.restype != group.dxfCode) continue;
    if (Adesk::Int32* flag = FlagOf(values, group.item)) {
      *flag = item.resval.rint;
    } else {
      *DoubleOf(values, group.item) = item.resval.rreal;
    }
  }
  if (!values.finite()) return Acad::eInvalidInput;

  fitDiameter_ = values.fitDiameter;
  ringFlag_ = values.ringFlag;
  ringValue1_ = values.ringValue1;
  ringValue2_ = values.ringValue2;
  ringDiameter_ = values.ringDiameter;
  rotationAngle_ = values.rotationAngle;
  sweepAngle_ = values.sweepAngle;
  vertices_ = std::make_unique<MoRcBarVertexArray>();
  refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
  return Acad::eOk;
}
