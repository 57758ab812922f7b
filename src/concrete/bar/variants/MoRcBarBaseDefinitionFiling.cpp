// MoRcBarBaseDefinition records: the plain record (DWG without vertices, DXF with them), then
// the number 23, the base's version, the factor, the member ids and the counts.
#include <memory>

#include "base/AcDbResbuf.h"
#include "common/filing/IdArrayFiling.h"
#include "common/filing/FilingLimits.h"
#include "concrete/bar/definition/RecordChecks.h"
#include "concrete/bar/variants/MoRcBarBaseDefinition.h"
#include "concrete/bar/variants/YardRelink.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace {

constexpr const wchar_t* kSubclassName = L"MoRcBarBaseDefinition";
constexpr Adesk::Int16 kRecordMark = 23;

}  // namespace

Acad::ErrorStatus MoRcBarBaseDefinition::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus status = writeDwgFields(filer, /*withVertices=*/Adesk::kFalse); status != Acad::eOk) {
    return status;
  }
  filer->writeInt16(kRecordMark);
  filer->writeInt16(baseClassVersion_);
  filer->writeDouble(factor_);
  DwgOutIdArray(yardIds_.get(), filer, kIdArraySoftPointer);
  const Adesk::UInt32 counts = yardCounts_ != nullptr ? static_cast<Adesk::UInt32>(yardCounts_->length()) : 0;
  filer->writeUInt32(counts);
  for (Adesk::UInt32 i = 0; i < counts; ++i) filer->writeUInt32(static_cast<Adesk::UInt32>(yardCounts_->at(i)));
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcBarBaseDefinition::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus status = readDwgFields(filer, /*withVertices=*/Adesk::kFalse); status != Acad::eOk) {
    return status;
  }
  Adesk::Int16 mark = 0;
  Adesk::Int16 version = 0;
  filer->readInt16(&mark);
  filer->readInt16(&version);
  if (version > kBaseClassVersion) return Acad::eMakeMeProxy;
  double factor = 1.0;
  filer->readDouble(&factor);
  AcDbObjectIdArray* ids = nullptr;
  if (const Acad::ErrorStatus status = DwgInIdArray(ids, filer, kIdArraySoftPointer); status != Acad::eOk) {
    delete ids;
    return status;
  }
  std::unique_ptr<AcDbObjectIdArray> readIds(ids);
  Adesk::UInt32 n = 0;
  filer->readUInt32(&n);
  if (n > rebar::filing::kMaxFiledIds) {
    filer->setFilerStatus(rebar::filing::kDamagedCount);
    return rebar::filing::kDamagedCount;
  }
  std::unique_ptr<AcArray<Adesk::Int32>> counts;
  if (n > 0) {
    counts = std::make_unique<AcArray<Adesk::Int32>>();
    for (Adesk::UInt32 i = 0; i < n; ++i) {
      Adesk::UInt32 count = 0;
      // A stream that ends early is not read on for the rest of a large count.
      if (filer->readUInt32(&count) != Acad::eOk) break;
      counts->append(static_cast<Adesk::Int32>(count));
    }
  }
  if (const Acad::ErrorStatus status = filer->filerStatus(); status != Acad::eOk) return status;
  // The plain part read without vertices left this check to the base's own part.
  if (const Acad::ErrorStatus status = bar_filing::RefuseEndLengthsNotFinite(filer, ends_); status != Acad::eOk) {
    return status;
  }
  baseClassVersion_ = version;
  factor_ = factor;
  yardIds_ = std::move(readIds);
  yardCounts_ = std::move(counts);
  // Members read before this base get the link their records may not file.
  if (IsDrawingFileRead(filer->filerType())) LinkListedMembers(*this);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarBaseDefinition::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus status = writeDxfFields(filer, /*withVertices=*/Adesk::kTrue); status != Acad::eOk) {
    return status;
  }
  filer->writeSubclassMarker(kSubclassName);
  filer->writeInt16(AcDb::kDxfInt16, kRecordMark);
  filer->writeInt16(AcDb::kDxfInt16, baseClassVersion_);
  filer->writeDouble(AcDb::kDxfReal, factor_);
  DxfOutIdArray(yardIds_.get(), filer, kIdArraySoftPointer);
  const int counts = yardCounts_ != nullptr ? yardCounts_->length() : 0;
  filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(counts));
  for (int i = 0; i < counts; ++i) filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(yardCounts_->at(i)));
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcBarBaseDefinition::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus status = readDxfFields(filer, /*withVertices=*/Adesk::kTrue); status != Acad::eOk) {
    return status;
  }
  if (!filer->atSubclassData(kSubclassName)) return filer->filerStatus();
  // Each expected item in turn; an item of another code is consumed and ignored.
  auto next = [&](int code, resbuf& item) { return filer->readResBuf(&item) == Acad::eOk && item.restype == code; };
  resbuf item{};
  next(AcDb::kDxfInt16, item);  // the mark 23
  if (next(AcDb::kDxfInt16, item) && item.resval.rint > kBaseClassVersion) return Acad::eMakeMeProxy;
  double factor = factor_;
  if (next(AcDb::kDxfReal, item)) factor = item.resval.rreal;
  AcDbObjectIdArray* ids = nullptr;
  DxfInIdArray(ids, filer, kIdArraySoftPointer);
  std::unique_ptr<AcDbObjectIdArray> readIds(ids);
  std::unique_ptr<AcArray<Adesk::Int32>> counts;
  if (next(AcDb::kDxfInt16, item) && item.resval.rint > 0) {
    const int announced = item.resval.rint;
    counts = std::make_unique<AcArray<Adesk::Int32>>();
    // Items of other codes are skipped: such a record yields fewer counts than announced.
    for (int i = 0; i < announced; ++i) {
      if (next(AcDb::kDxfInt16, item)) counts->append(item.resval.rint);
    }
  }
  factor_ = factor;
  yardIds_ = std::move(readIds);
  yardCounts_ = std::move(counts);
  if (IsDrawingFileRead(filer->filerType())) LinkListedMembers(*this);
  return Acad::eOk;
}
