// The walkers' parts that file through the id-list and byte-block helpers in DXF.
#include "common/filing/RecordFields.h"

#include <cstdlib>

#include "common/filing/BlobFiling.h"
#include "common/filing/DxfOwnGroups.h"
#include "common/filing/ExpectedGroup.h"

namespace rebar::filing {

void DxfFieldWriter::bytes(const std::vector<std::uint8_t>& block, Adesk::Int32 from) {
  if (writes(from)) DxfOutBlob(filer_, block.data(), static_cast<Adesk::UInt32>(block.size()));
}

const resbuf* DxfFieldReader::groupFor(int code, Adesk::Int32 from) {
  if (!inOrder_) {
    if (taken_ || item_ == nullptr || item_->restype != code) return nullptr;
    taken_ = true;
    return version_ >= from ? item_ : nullptr;
  }
  if (stopped_ || version_ < from) return nullptr;
  if (!nextGroup(current_)) return nullptr;
  if (current_.restype == code) {
    offered_ = false;
    return &current_;
  }
  if (offers()) {
    filer_->pushBackItem();
    offered_ = true;
    return nullptr;
  }
  if (order_.onOtherGroup == OnOtherGroup::kStop) {
    filer_->pushBackItem();
    stop(Acad::eInvalidDxfCode);
  }
  if (order_.onOtherGroup == OnOtherGroup::kStopExpecting) stop(RefuseUnexpectedGroup(filer_, code));
  if (order_.onOtherGroup == OnOtherGroup::kOneOutOfPlace) {
    int ownCount = 0;
    switch (PassOverGroupOutOfPlace(filer_, code, current_, order_.outOfPlace != nullptr ? *order_.outOfPlace : ownCount)) {
      case OutOfPlace::kTaken: return &current_;
      case OutOfPlace::kPassedOver: return nullptr;
      case OutOfPlace::kRefused: stop(Acad::eFilerError); return nullptr;
    }
  }
  return nullptr;
}

OutOfPlace PassOverGroupOutOfPlace(AcDbDxfFiler* filer, int code, resbuf& item, int& outOfPlace) {
  const int found = item.restype;
  const bool endOfOwnGroups = found == AcDb::kDxfSubclass || found >= AcDb::kDxfXdAsciiString;
  if (endOfOwnGroups || ++outOfPlace > 1) {
    filer->pushBackItem();
    filer->setError(Acad::eFilerError, L"group %d where the record holds group %d", found, code);
    return OutOfPlace::kRefused;
  }
  // The record's last group in place of the entry's: nothing follows to look at.
  if (filer->atEndOfObject()) return OutOfPlace::kPassedOver;
  resbuf next{};
  if (filer->readItem(&next) != Acad::eOk) return OutOfPlace::kPassedOver;
  if (next.restype == code) {
    item = next;
    return OutOfPlace::kTaken;
  }
  filer->pushBackItem();
  return OutOfPlace::kPassedOver;
}

bool DxfFieldReader::nextGroup(resbuf& item) {
  item = resbuf{};
  if (order_.ownGroupsOnly) {
    if (NextOwnDxfGroup(filer_, item)) return true;
    endOrFailure(filer_->filerStatus());
    return false;
  }
  if (const Acad::ErrorStatus status = filer_->readItem(&item); status != Acad::eOk) {
    endOrFailure(status);
    return false;
  }
  if (filer_->filerStatus() != Acad::eOk) {
    endOrFailure(filer_->filerStatus());
    return false;
  }
  return true;
}

void DxfFieldReader::endOrFailure(Acad::ErrorStatus status) {
  if (order_.atEnd == AtEnd::kStop) stop(status);
}

// In order the id list and the byte block read their own count or length group.
void DxfFieldReader::idList(std::unique_ptr<AcDbObjectIdArray>& ids, IdArrayKind kind, Adesk::Int32 from,
                            EmptyIds empty) {
  if (offers()) {
    // The count group takes part as a field does; a list that ends on a group of another code
    // offers that group on.
    if (groupFor(AcDb::kDxfInt32, from) == nullptr) return;
    filer_->pushBackItem();
    AcDbObjectIdArray* read = new AcDbObjectIdArray();
    const Acad::ErrorStatus status = DxfInIdArray(read, filer_, kind);
    std::unique_ptr<AcDbObjectIdArray> list(read);
    if (empty == EmptyIds::kNone && list->isEmpty()) list.reset();
    ids = std::move(list);
    if (status == Acad::eInvalidDxfCode && filer_->filerStatus() == Acad::eOk) {
      offered_ = true;
    } else if (status != Acad::eOk) {
      stop(status);
    }
    return;
  }
  if (inOrder_) {
    if (stopped_ || version_ < from) return;
  } else {
    if (groupFor(AcDb::kDxfInt32, from) == nullptr) return;
    filer_->pushBackItem();
  }
  // In order the list is read into a new one (none with EmptyIds::kNone, made only for
  // entries); by group code into the member (a count of 0 leaves it as it was).
  const bool none = inOrder_ && empty == EmptyIds::kNone;
  AcDbObjectIdArray* read = none ? nullptr : inOrder_ ? new AcDbObjectIdArray() : ids.release();
  ids.reset();
  const Acad::ErrorStatus status = DxfInIdArray(read, filer_, kind);
  ids.reset(read != nullptr || none ? read : new AcDbObjectIdArray());
  // By group code the list's own answer ends the record; in order only a failure of the filer
  // does (a wrong group ends the list, not the record).
  if (!inOrder_ && status != Acad::eOk) stop(status);
  if (inOrder_ && filer_->filerStatus() != Acad::eOk) endOrFailure(filer_->filerStatus());
}

void DxfFieldReader::bytes(std::vector<std::uint8_t>& block, Adesk::Int32 from) {
  if (inOrder_) {
    if (stopped_ || version_ < from) return;
  } else {
    if (groupFor(AcDb::kDxfInt32, from) == nullptr) return;
    filer_->pushBackItem();
  }
  void* read = nullptr;
  const Adesk::UInt32 length = DxfInBlob(filer_, read);
  const auto* bytes = static_cast<const std::uint8_t*>(read);
  block.assign(bytes, bytes + (read != nullptr ? length : 0));
  std::free(read);
  if (filer_->filerStatus() != Acad::eOk) stop(filer_->filerStatus());
}

}  // namespace rebar::filing
