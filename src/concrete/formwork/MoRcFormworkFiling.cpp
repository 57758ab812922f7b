// The DWG and DXF records of MoRcFormwork, each writer after its reader in the same field
// order. Counts read from a file (bar counts, saved visibility, item records, level sets) are
// checked before anything is sized, and every reader stops at the first failed read.
#include <algorithm>
#include <cstdlib>

#include "base/AcDbResbuf.h"
#include "common/filing/AnsiStringFiling.h"
#include "common/filing/BlobFiling.h"
#include "common/filing/DxfItems.h"
#include "common/filing/FilingLimits.h"
#include "common/filing/IdArrayFiling.h"
#include "concrete/formwork/MoRcFormwork.h"

namespace {
constexpr Adesk::UInt32 kClassHeader = 23;
// Class versions from which the record carries the level sets and the bar counts.
constexpr Adesk::UInt32 kLevelSetsSince = 1;
constexpr Adesk::UInt32 kBarCountsSince = 2;
// Bytes of one item record in the DWG record.
constexpr Adesk::UInt64 kDwgItemRecordBytes = 88;
// Items the DXF reader takes before the id lists, whatever their codes.
constexpr int kDxfLeadingItems = 15;

// DXF group codes of the record.
enum FormworkDxfCode : int {
  kDxfName = 1,
  kDxfConcreteClass = 2,
  kDxfDepth = 40,
  kDxfMultiplier = 41,
  kDxfFirstValue = 42,  // 42, 43, 44: the three values
  kDxfHeader = 90,      // 23; also the counts of the lists
  kDxfVersion = 91,
  kDxfVisibilityFlag = 92,
  kDxfValuesSet = 93,
  kDxfFirstSpecialCut = 330,  // 330, 331, 332: the special cuts
  kDxfActiveCut = 333,
};

using rebar::filing::Code;

// A malloc'ed code-page string read by DwgInAnsiString as an optional text.
Acad::ErrorStatus ReadDwgText(AcDbDwgFiler* filer, std::optional<std::wstring>& text) {
  wchar_t* filed = nullptr;
  const Acad::ErrorStatus status = DwgInAnsiString(filer, filed);
  if (filed != nullptr) text = std::wstring(filed);
  std::free(filed);
  return status;
}

const wchar_t* TextOrNull(const std::optional<std::wstring>& text) { return text ? text->c_str() : nullptr; }

// Reads an id list into an owned list: count 0 leaves it as it was.
Acad::ErrorStatus ReadDwgIds(AcDbDwgFiler* filer, std::unique_ptr<AcDbObjectIdArray>& list, IdArrayKind kind) {
  AcDbObjectIdArray* ids = list.release();
  const Acad::ErrorStatus status = DwgInIdArray(ids, filer, kind);
  list.reset(ids);
  return status;
}

Acad::ErrorStatus ReadDxfIds(AcDbDxfFiler* filer, std::unique_ptr<AcDbObjectIdArray>& list, IdArrayKind kind) {
  AcDbObjectIdArray* ids = list.release();
  const Acad::ErrorStatus status = DxfInIdArray(ids, filer, kind);
  list.reset(ids);
  return status;
}

// Refuses a count whose entries of `entryBytes` each cannot be in the rest of the stream.
bool RefuseDamagedCount(AcDbDwgFiler* filer, Adesk::UInt32 count, Adesk::UInt64 entryBytes) {
  if (rebar::filing::ByteCountFits(filer, count * entryBytes)) return false;
  filer->setFilerStatus(rebar::filing::kDamagedCount);
  return true;
}
}  // namespace

Acad::ErrorStatus MoRcFormwork::dwgInFields(AcDbDwgFiler* filer) {
  if (filer->filerType() != AcDb::kIdXlateFiler) assertWriteEnabled();
  clearLists();
  if (const Acad::ErrorStatus status = MoRcEntity::dwgInFields(filer); status != Acad::eOk) return status;
  Adesk::UInt32 header = 0;
  filer->readUInt32(&header);
  if (filer->readUInt32(&version_) != Acad::eOk) return filer->filerStatus();
  if (version_ > kClassVersion) return Acad::eMakeMeProxy;

  filer->readDouble(&depth_);
  ReadDwgText(filer, name_);
  ReadDwgText(filer, concreteClass_);
  for (AcGePoint3d& corner : corners_) filer->readPoint3d(&corner);
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  if (ReadDwgIds(filer, cutIds_, kIdArrayHardPointer) != Acad::eOk ||
      ReadDwgIds(filer, hiddenCutIds_, kIdArrayHardPointer) != Acad::eOk ||
      ReadDwgIds(filer, relatedIds_, kIdArraySoftPointer) != Acad::eOk ||
      ReadDwgIds(filer, cutViewIds_, kIdArraySoftPointer) != Acad::eOk) {
    return filer->filerStatus();
  }

  if (version_ >= kBarCountsSince) {
    if (ReadDwgIds(filer, barDefinitionIds_, kIdArrayHardPointer) != Acad::eOk) return filer->filerStatus();
    Adesk::UInt32 counts = 0;
    if (filer->readUInt32(&counts) != Acad::eOk) return filer->filerStatus();
    if (RefuseDamagedCount(filer, counts, sizeof(Adesk::UInt32))) return rebar::filing::kDamagedCount;
    barCounts_ = std::make_unique<AcArray<Adesk::Int32>>();
    for (Adesk::UInt32 i = 0; i < counts; ++i) {
      Adesk::UInt32 count = 0;
      if (filer->readUInt32(&count) != Acad::eOk) return filer->filerStatus();
      barCounts_->append(static_cast<Adesk::Int32>(count));
    }
  }

  for (AcDbObjectId& cut : specialCutIds_) {
    AcDbSoftPointerId id;
    filer->readSoftPointerId(&id);
    cut = id;
  }
  AcDbSoftPointerId active;
  filer->readSoftPointerId(&active);
  activeCutId_ = active;
  Adesk::Boolean flag = Adesk::kFalse;
  filer->readBoolean(&flag);
  visibilityFlag_ = flag != Adesk::kFalse;
  filer->readDouble(&multiplier_);
  for (double& value : values_) filer->readDouble(&value);
  filer->readBoolean(&flag);
  valuesSet_ = flag != Adesk::kFalse;
  Adesk::UInt32 saved = 0;
  if (filer->readUInt32(&saved) != Acad::eOk) return filer->filerStatus();
  if (RefuseDamagedCount(filer, saved, sizeof(Adesk::UInt32))) return rebar::filing::kDamagedCount;
  savedCutVisibility_.clear();
  for (Adesk::UInt32 i = 0; i < saved; ++i) {
    Adesk::UInt32 visibility = 0;
    if (filer->readUInt32(&visibility) != Acad::eOk) return filer->filerStatus();
    savedCutVisibility_.push_back(static_cast<Adesk::Int32>(visibility));
  }
  createMissingLists();

  Adesk::UInt32 records = 0;
  if (filer->readUInt32(&records) != Acad::eOk) return filer->filerStatus();
  if (RefuseDamagedCount(filer, records, kDwgItemRecordBytes)) return rebar::filing::kDamagedCount;
  for (Adesk::UInt32 i = 0; i < records; ++i) {
    FormworkItemRecord record;
    // A newer record (301) is dropped; the records before it stay.
    if (const Acad::ErrorStatus status = record.dwgIn(filer); status != Acad::eOk) return status;
    itemRecords_.push_back(record);
  }

  if (version_ >= kLevelSetsSince) {
    Adesk::UInt32 sets = 0;
    if (filer->readUInt32(&sets) != Acad::eOk) return filer->filerStatus();
    // Every record written holds three sets: more is a damaged record, and no set is read.
    if (sets > static_cast<Adesk::UInt32>(kLevelSetCount)) {
      filer->setFilerStatus(rebar::filing::kDamagedCount);
      return rebar::filing::kDamagedCount;
    }
    for (Adesk::UInt32 i = 0; i < sets; ++i) {
      if (const Acad::ErrorStatus status = levelSets_[i].dwgIn(filer); status != Acad::eOk) return status;
    }
  }
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcFormwork::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoRcEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  filer->writeUInt32(kClassHeader);
  filer->writeUInt32(version_);
  filer->writeDouble(depth_);
  DwgOutAnsiString(filer, TextOrNull(name_));
  DwgOutAnsiString(filer, TextOrNull(concreteClass_));
  // A drawing file carries the box as its cuts give it now (it is otherwise brought up to date
  // when it is drawn or asked for), so that a drawing read and saved again carries the same.
  if (filer->filerType() == AcDb::kFileFiler && !objectId().isNull()) updateBox();
  for (const AcGePoint3d& corner : corners_) filer->writePoint3d(corner);
  DwgOutIdArray(cutIds_.get(), filer, kIdArrayHardPointer);
  DwgOutIdArray(hiddenCutIds_.get(), filer, kIdArrayHardPointer);
  DwgOutIdArray(relatedIds_.get(), filer, kIdArraySoftPointer);
  DwgOutIdArray(cutViewIds_.get(), filer, kIdArraySoftPointer);
  if (version_ >= kBarCountsSince) {
    DwgOutIdArray(barDefinitionIds_.get(), filer, kIdArrayHardPointer);
    const int counts = barDefinitionIds_ != nullptr ? barDefinitionIds_->length() : 0;
    filer->writeUInt32(static_cast<Adesk::UInt32>(counts));
    // A damaged formwork may hold fewer counts than ids: the missing ones are written as 0.
    for (int i = 0; i < counts; ++i) {
      const bool hasCount = barCounts_ != nullptr && i < barCounts_->length();
      filer->writeUInt32(static_cast<Adesk::UInt32>(hasCount ? barCounts_->at(i) : 0));
    }
  }
  for (const AcDbObjectId& cut : specialCutIds_) filer->writeSoftPointerId(AcDbSoftPointerId(cut));
  filer->writeSoftPointerId(AcDbSoftPointerId(activeCutId_));
  filer->writeBoolean(visibilityFlag_ ? Adesk::kTrue : Adesk::kFalse);
  filer->writeDouble(multiplier_);
  for (const double value : values_) filer->writeDouble(value);
  filer->writeBoolean(valuesSet_ ? Adesk::kTrue : Adesk::kFalse);
  filer->writeUInt32(static_cast<Adesk::UInt32>(savedCutVisibility_.size()));
  for (const Adesk::Int32 visibility : savedCutVisibility_) filer->writeUInt32(static_cast<Adesk::UInt32>(visibility));
  filer->writeUInt32(static_cast<Adesk::UInt32>(itemRecords_.size()));
  for (const FormworkItemRecord& record : itemRecords_) record.dwgOut(filer);
  if (version_ >= kLevelSetsSince) {
    filer->writeUInt32(static_cast<Adesk::UInt32>(kLevelSetCount));
    for (const MoRcFormworkLevelSet& set : levelSets_) set.dwgOut(filer);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcFormwork::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  clearLists();
  if (const Acad::ErrorStatus status = MoRcEntity::dxfInFields(filer); status != Acad::eOk) return status;
  if (!filer->atSubclassData(kDxfSubclass)) return Acad::eBadDxfSequence;

  for (int i = 0; i < kDxfLeadingItems; ++i) {
    resbuf item{};
    if (filer->readItem(&item) != Acad::eOk) continue;
    switch (item.restype) {
      case kDxfName:
        name_ = std::wstring(item.resval.rstring != nullptr ? item.resval.rstring : L"");
        break;
      case kDxfConcreteClass:
        concreteClass_ = std::wstring(item.resval.rstring != nullptr ? item.resval.rstring : L"");
        break;
      case kDxfDepth: depth_ = item.resval.rreal; break;
      case kDxfMultiplier: multiplier_ = item.resval.rreal; break;
      case kDxfFirstValue:
      case kDxfFirstValue + 1:
      case kDxfFirstValue + 2: values_[static_cast<std::size_t>(item.restype - kDxfFirstValue)] = item.resval.rreal; break;
      case kDxfVersion: version_ = static_cast<Adesk::UInt32>(item.resval.rlong); break;
      case kDxfVisibilityFlag: visibilityFlag_ = item.resval.rlong != 0; break;
      case kDxfValuesSet: valuesSet_ = item.resval.rlong != 0; break;
      case kDxfFirstSpecialCut:
      case kDxfFirstSpecialCut + 1:
      case kDxfFirstSpecialCut + 2:
        acdbGetObjectId(specialCutIds_[static_cast<std::size_t>(item.restype - kDxfFirstSpecialCut)],
                        item.resval.rlname);
        break;
      case kDxfActiveCut: acdbGetObjectId(activeCutId_, item.resval.rlname); break;
      default: break;  // the 90 header and any other group: skipped, and it still counts
    }
  }

  // A damaged list keeps what was read of it; the reading goes on with the next one.
  ReadDxfIds(filer, cutIds_, kIdArrayHardPointer);
  ReadDxfIds(filer, hiddenCutIds_, kIdArrayHardPointer);
  ReadDxfIds(filer, relatedIds_, kIdArraySoftPointer);
  ReadDxfIds(filer, cutViewIds_, kIdArraySoftPointer);
  ReadDxfIds(filer, barDefinitionIds_, kIdArrayHardPointer);

  resbuf item{};
  const bool countRead = filer->readItem(&item) == Acad::eOk;
  if (countRead && item.restype == kDxfHeader) {
    const Adesk::Int32 counts = item.resval.rlong;
    if (counts < 0 || static_cast<Adesk::UInt32>(counts) > rebar::filing::kMaxFiledIds) {
      filer->setError(rebar::filing::kDamagedCount, L"\nError: bar count list of %d out of range", counts);
      return rebar::filing::kDamagedCount;
    }
    if (barCounts_ == nullptr) barCounts_ = std::make_unique<AcArray<Adesk::Int32>>();
    for (Adesk::Int32 i = 0; i < counts; ++i) {
      if (filer->readItem(&item) != Acad::eOk) break;
      if (item.restype != kDxfHeader) {
        filer->pushBackItem();
        break;
      }
      barCounts_->append(item.resval.rlong);
    }
  } else if (countRead) {
    filer->pushBackItem();
  }

  void* block = nullptr;
  const Adesk::UInt32 length = DxfInBlob(filer, block);
  appendItemBlock(static_cast<const unsigned char*>(block), length);
  std::free(block);
  createMissingLists();
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcFormwork::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoRcEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(kDxfSubclass);
  filer->writeInt32(Code(kDxfHeader), static_cast<Adesk::Int32>(kClassHeader));
  filer->writeInt32(Code(kDxfVersion), static_cast<Adesk::Int32>(version_));
  filer->writeDouble(Code(kDxfDepth), depth_);
  filer->writeString(Code(kDxfName), name_ ? name_->c_str() : L"");
  filer->writeString(Code(kDxfConcreteClass), concreteClass_ ? concreteClass_->c_str() : L"");
  filer->writeInt32(Code(kDxfVisibilityFlag), visibilityFlag_ ? 1 : 0);
  filer->writeDouble(Code(kDxfMultiplier), multiplier_);
  for (std::size_t i = 0; i < values_.size(); ++i) filer->writeDouble(Code(kDxfFirstValue + static_cast<int>(i)), values_[i]);
  filer->writeInt32(Code(kDxfValuesSet), valuesSet_ ? 1 : 0);
  for (std::size_t i = 0; i < specialCutIds_.size(); ++i) {
    filer->writeObjectId(Code(kDxfFirstSpecialCut + static_cast<int>(i)), specialCutIds_[i]);
  }
  filer->writeObjectId(Code(kDxfActiveCut), activeCutId_);
  DxfOutIdArray(cutIds_.get(), filer, kIdArrayHardPointer);
  DxfOutIdArray(hiddenCutIds_.get(), filer, kIdArrayHardPointer);
  DxfOutIdArray(relatedIds_.get(), filer, kIdArraySoftPointer);
  DxfOutIdArray(cutViewIds_.get(), filer, kIdArraySoftPointer);
  DxfOutIdArray(barDefinitionIds_.get(), filer, kIdArrayHardPointer);
  const int counts = barDefinitionIds_ != nullptr ? barDefinitionIds_->length() : 0;
  filer->writeInt32(Code(kDxfHeader), counts);
  for (int i = 0; i < counts; ++i) {
    const bool hasCount = barCounts_ != nullptr && i < barCounts_->length();
    filer->writeInt32(Code(kDxfHeader), hasCount ? barCounts_->at(i) : 0);
  }
  const std::vector<unsigned char> block = itemBlock();
  DxfOutBlob(filer, block.data(), static_cast<Adesk::UInt32>(block.size()));
  return filer->filerStatus();
}

std::vector<unsigned char> MoRcFormwork::itemBlock() const {
  std::vector<unsigned char> block(4 + itemRecords_.size() * FormworkItemRecord::kImageBytes);
  const auto count = static_cast<Adesk::UInt32>(itemRecords_.size());
  for (int i = 0; i < 4; ++i) block[static_cast<std::size_t>(i)] = static_cast<unsigned char>(count >> (8 * i));
  for (std::size_t i = 0; i < itemRecords_.size(); ++i) {
    const FormworkItemRecord::Image image = itemRecords_[i].toImage();
    std::copy(image.begin(), image.end(), block.begin() + static_cast<std::ptrdiff_t>(4 + i * image.size()));
  }
  return block;
}

void MoRcFormwork::appendItemBlock(const unsigned char* bytes, std::size_t length) {
  if (bytes == nullptr || length < 4) return;
  Adesk::UInt32 claimed = 0;
  for (int i = 0; i < 4; ++i) claimed |= static_cast<Adesk::UInt32>(bytes[i]) << (8 * i);
  // The count is the block's own claim: never more records than the bytes that arrived hold.
  const std::size_t fitting = (length - 4) / FormworkItemRecord::kImageBytes;
  const std::size_t records = std::min<std::size_t>(claimed, fitting);
  for (std::size_t i = 0; i < records; ++i) {
    itemRecords_.push_back(FormworkItemRecord::fromImage(bytes + 4 + i * FormworkItemRecord::kImageBytes));
  }
}
