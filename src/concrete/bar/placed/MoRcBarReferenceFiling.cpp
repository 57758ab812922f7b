// MoRcBarReference records. Counts read from a record never size an allocation: values are
// appended as they are read (the list is made with the first one, so a count of 0 leaves no
// list), and a record that ends early keeps what it held and answers the filer's status.
#include <cstdlib>

#include "common/filing/AnsiStringFiling.h"
#include "common/filing/DxfOwnGroups.h"
#include "common/filing/IdArrayFiling.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace {

constexpr const wchar_t* kSubclassName = L"MoRcBarReference";

// DXF group codes of the record.
constexpr int kVersionCode = 90;     // also the count of the cut-id list that follows the values
constexpr int kInsertionCode = 10;
constexpr int kShortValue1Code = 71;
constexpr int kShortValue2Code = 72;
constexpr int kXAxisCode = 11;
constexpr int kYAxisCode = 12;
constexpr int kZAxisCode = 13;
constexpr int kDefinitionCode = 340;
constexpr int kOwnerCode = 330;
constexpr int kValueCountCode = 91;
constexpr int kValueCode = 40;
constexpr int kSingleValueCode = 41;
constexpr int kFirstTextCode = 1;
constexpr int kSecondTextCode = 2;

AcDb::DxfCode Code(int code) { return static_cast<AcDb::DxfCode>(code); }

AcGePoint3d PointOf(const resbuf& item) {
  return AcGePoint3d(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
}
AcGeVector3d VectorOf(const resbuf& item) {
  return AcGeVector3d(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
}
AcDbObjectId IdOf(const resbuf& item) {
  AcDbObjectId id;
  acdbGetObjectId(id, item.resval.rlname);
  return id;
}

// A code-page string read into `text`: null when the record holds none.
Acad::ErrorStatus ReadDwgText(AcDbDwgFiler* filer, std::unique_ptr<std::wstring>& text) {
  wchar_t* read = nullptr;
  const Acad::ErrorStatus status = DwgInAnsiString(filer, read);
  if (read != nullptr) {
    text = std::make_unique<std::wstring>(read);
    std::free(read);
  }
  return status;
}

// A DXF text: "" leaves the member null.
void TakeDxfText(const resbuf& item, std::unique_ptr<std::wstring>& text) {
  if (item.resval.rstring != nullptr && item.resval.rstring[0] != L'\0') {
    text = std::make_unique<std::wstring>(item.resval.rstring);
  }
}

}  // namespace

void MoRcBarReference::reset() {
  linkedCutIds_ = std::make_unique<AcDbObjectIdArray>();
  segmentValueList_.reset();
  text1_.reset();
  text2_.reset();
  workingDefinition_.reset();
}

// ---- DWG ----

Acad::ErrorStatus MoRcBarReference::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoRcEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  filer->writeInt32(classVersion_);
  filer->writePoint3d(insertionPoint_);
  filer->writeInt16(shortValue1_);
  filer->writeInt16(shortValue2_);
  filer->writeVector3d(xAxis_);
  filer->writeVector3d(yAxis_);
  filer->writeVector3d(zAxis_);
  filer->writeHardPointerId(barDefinitionId_);
  filer->writeSoftPointerId(ownerCutId_);
  const int count = segmentValueList_ != nullptr ? segmentValueList_->length() : 0;
  filer->writeInt32(count);
  for (int i = 0; i < count; ++i) filer->writeDouble((*segmentValueList_)[i]);
  DwgOutIdArray(linkedCutIds_.get(), filer, kIdArraySoftPointer);
  DwgOutAnsiString(filer, text1_ != nullptr ? text1_->c_str() : nullptr);
  if (classVersion_ > 0) DwgOutAnsiString(filer, text2_ != nullptr ? text2_->c_str() : nullptr);
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcBarReference::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  reset();
  if (const Acad::ErrorStatus status = MoRcEntity::dwgInFields(filer); status != Acad::eOk) return status;
  Adesk::Int32 version = 0;
  if (filer->readInt32(&version) != Acad::eOk) return filer->filerStatus();
  if (version > kClassVersion) return Acad::eMakeMeProxy;
  classVersion_ = version;
  filer->readPoint3d(&insertionPoint_);
  filer->readInt16(&shortValue1_);
  filer->readInt16(&shortValue2_);
  filer->readVector3d(&xAxis_);
  filer->readVector3d(&yAxis_);
  filer->readVector3d(&zAxis_);
  filer->readHardPointerId(&barDefinitionId_);
  filer->readSoftPointerId(&ownerCutId_);
  previousDefinitionId_ = AcDbObjectId::kNull;
  Adesk::Int32 count = 0;
  if (filer->readInt32(&count) != Acad::eOk) return filer->filerStatus();
  for (Adesk::Int32 i = 0; i < count; ++i) {
    double value = 0.0;
    if (filer->readDouble(&value) != Acad::eOk) return filer->filerStatus();
    valueList().append(value);
  }
  AcDbObjectIdArray* cuts = linkedCutIds_.release();
  const Acad::ErrorStatus cutStatus = DwgInIdArray(cuts, filer, kIdArraySoftPointer);
  linkedCutIds_.reset(cuts != nullptr ? cuts : new AcDbObjectIdArray());
  if (cutStatus != Acad::eOk) return cutStatus;
  if (const Acad::ErrorStatus status = ReadDwgText(filer, text1_); status != Acad::eOk) return status;
  if (classVersion_ > 0) {
    if (const Acad::ErrorStatus status = ReadDwgText(filer, text2_); status != Acad::eOk) return status;
  }
  return filer->filerStatus();
}

// ---- DXF ----

Acad::ErrorStatus MoRcBarReference::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoRcEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(kSubclassName);
  filer->writeInt32(Code(kVersionCode), classVersion_);
  filer->writePoint3d(Code(kInsertionCode), insertionPoint_);
  filer->writeInt16(Code(kShortValue1Code), shortValue1_);
  filer->writeInt16(Code(kShortValue2Code), shortValue2_);
  filer->writeVector3d(Code(kXAxisCode), xAxis_);
  filer->writeVector3d(Code(kYAxisCode), yAxis_);
  filer->writeVector3d(Code(kZAxisCode), zAxis_);
  filer->writeObjectId(Code(kDefinitionCode), barDefinitionId_);
  filer->writeObjectId(Code(kOwnerCode), ownerCutId_);
  const int count = segmentValueList_ != nullptr ? segmentValueList_->length() : 0;
  filer->writeInt32(Code(kValueCountCode), count);
  for (int i = 0; i < count; ++i) filer->writeDouble(Code(kValueCode), (*segmentValueList_)[i]);
  DxfOutIdArray(linkedCutIds_.get(), filer, kIdArraySoftPointer);
  filer->writeString(Code(kFirstTextCode), text1_ != nullptr ? text1_->c_str() : L"");
  if (classVersion_ > 0) filer->writeString(Code(kSecondTextCode), text2_ != nullptr ? text2_->c_str() : L"");
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcBarReference::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  reset();
  const Acad::ErrorStatus baseStatus = MoRcEntity::dxfInFields(filer);
  if (baseStatus != Acad::eOk || !filer->atSubclassData(kSubclassName)) return filer->filerStatus();
  bool versionRead = false;
  // Groups until the end of the object; extended data, which follows, is left for the object.
  resbuf item{};
  while (NextOwnDxfGroup(filer, item)) {
    switch (item.restype) {
      case kVersionCode:
        if (versionRead) {
          // The second 90 counts the cut ids.
          filer->pushBackItem();
          AcDbObjectIdArray* cuts = linkedCutIds_.release();
          const Acad::ErrorStatus status = DxfInIdArray(cuts, filer, kIdArraySoftPointer);
          linkedCutIds_.reset(cuts != nullptr ? cuts : new AcDbObjectIdArray());
          if (status != Acad::eOk) return status;
          break;
        }
        if (item.resval.rlong > kClassVersion) return Acad::eMakeMeProxy;
        classVersion_ = item.resval.rlong;
        versionRead = true;
        break;
      case kInsertionCode: insertionPoint_ = PointOf(item); break;
      case kShortValue1Code: shortValue1_ = item.resval.rint; break;
      case kShortValue2Code: shortValue2_ = item.resval.rint; break;
      case kXAxisCode: xAxis_ = VectorOf(item); break;
      case kYAxisCode: yAxis_ = VectorOf(item); break;
      case kZAxisCode: zAxis_ = VectorOf(item); break;
      case kDefinitionCode:
        barDefinitionId_ = IdOf(item);
        previousDefinitionId_ = AcDbObjectId::kNull;
        break;
      case kOwnerCode: ownerCutId_ = IdOf(item); break;
      case kValueCountCode: {
        for (Adesk::Int32 i = 0, count = item.resval.rlong; i < count; ++i) {
          if (filer->readItem(&item) != Acad::eOk) return filer->filerStatus();
          if (item.restype != kValueCode) {
            filer->pushBackItem();
            return Acad::eInvalidDxfCode;
          }
          valueList().append(item.resval.rreal);
        }
        break;
      }
      case kSingleValueCode: valueList().append(item.resval.rreal); break;
      case kFirstTextCode: TakeDxfText(item, text1_); break;
      case kSecondTextCode:
        if (classVersion_ >= 1) TakeDxfText(item, text2_);
        break;
      case AcDb::kDxfSubclass:
        // A derived class's data follows: the placed bar's part ends here.
        filer->pushBackItem();
        return filer->filerStatus();
      default: filer->pushBackItem(); return Acad::eInvalidDxfCode;
    }
  }
  return filer->filerStatus();
}
