// The DWG and DXF records of FQStringArray, each writer after its reader in the same field
// order. DWG: the MoRcObject part, UInt32 count, the strings. DXF: subclass "FQStringArray",
// 90 count, one group 1 per string. Readers stop at the first string that fails, keeping the
// strings read before it, so that a damaged count never drives reads past a failure.
#include "common/filing/FilingLimits.h"
#include "concrete/formwork/FQStringArray.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace {
constexpr int kCountCode = 90;
constexpr int kStringCode = 1;
// A filed string takes at least its UInt32 length.
constexpr Adesk::UInt64 kLeastStringBytes = 4;
}  // namespace

Acad::ErrorStatus FQStringArray::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = MoRcObject::dwgInFields(filer); status != Acad::eOk) return status;
  clear();
  Adesk::UInt32 count = 0;
  if (filer->readUInt32(&count) != Acad::eOk) return filer->filerStatus();
  if (count == 0) return filer->filerStatus();
  if (!rebar::filing::ByteCountFits(filer, count * kLeastStringBytes)) {
    filer->setFilerStatus(rebar::filing::kDamagedCount);
    return rebar::filing::kDamagedCount;
  }
  strings_ = std::make_unique<std::vector<std::wstring>>();
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    ACHAR* text = nullptr;
    if (filer->readString(&text) != Acad::eOk) {
      delete[] text;
      return filer->filerStatus();
    }
    if (text != nullptr) strings_->emplace_back(text);
    delete[] text;
  }
  return filer->filerStatus();
}

Acad::ErrorStatus FQStringArray::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoRcObject::dwgOutFields(filer); status != Acad::eOk) return status;
  filer->writeUInt32(static_cast<Adesk::UInt32>(count()));
  if (strings_ != nullptr) {
    for (const std::wstring& text : *strings_) filer->writeString(text.c_str());
  }
  return filer->filerStatus();
}

Acad::ErrorStatus FQStringArray::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = MoRcObject::dxfInFields(filer); status != Acad::eOk) return status;
  clear();
  if (!filer->atSubclassData(kDxfSubclass)) return Acad::eBadDxfSequence;
  resbuf item{};
  if (filer->readItem(&item) != Acad::eOk) return filer->filerStatus();
  if (item.restype != kCountCode) return Acad::eBadDxfSequence;
  const Adesk::Int32 count = item.resval.rlong;
  if (count < 0) return Acad::eBadDxfSequence;
  if (count == 0) return filer->filerStatus();
  strings_ = std::make_unique<std::vector<std::wstring>>();
  for (Adesk::Int32 i = 0; i < count; ++i) {
    if (filer->readItem(&item) != Acad::eOk) return filer->filerStatus();
    if (item.restype != kStringCode) return Acad::eBadDxfSequence;
    if (item.resval.rstring != nullptr) strings_->emplace_back(item.resval.rstring);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus FQStringArray::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoRcObject::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(kDxfSubclass);
  filer->writeInt32(static_cast<AcDb::DxfCode>(kCountCode), count());
  if (strings_ != nullptr) {
    for (const std::wstring& text : *strings_) filer->writeString(static_cast<AcDb::DxfCode>(kStringCode), text.c_str());
  }
  return filer->filerStatus();
}
