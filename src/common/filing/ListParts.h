// Part kinds (walk.part, RecordFields.h): a list member filed with its count and entries in a
// layout of its own in each form, answering as the record answers what it cannot read. A part
// kind is a value: dwgWrite / dwgRead / dxfWrite / dxfRead (DXF read in order, from the next
// group on), each answering the status the record ends with (eOk to go on).
//
//   CountedList<Count, Entry>  DWG: the count as its count kind files it, then each entry.
//                              DXF: a count group, then one group per entry.
//   Int32BlockList             DWG: one byte block behind an Int32 length, four bytes (low
//                              first) per entry. DXF: as CountedList, the list sized to the
//                              count before its entries arrive.
//   ListAlong<Count, Entry>    a list kept along another list of the record, one entry for
//                              each of its entries: written at that list's length; read as
//                              the count says, leniently in DXF.
#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "base/AcArray.h"
#include "base/AcDbResbuf.h"
#include "common/filing/DxfItems.h"
#include "common/filing/FieldKinds.h"
#include "common/filing/FilingLimits.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace rebar::filing {

// The DXF form of a listed part: the codes of its count group and of its entries' groups, and
// the reader's answers. A group of another code where the count or an entry stands ends the
// record with `otherGroup` (pushed back for the record's reader when `pushBackOtherGroup`); a
// count below 0 or above `largestCount` ends it with `badCount` (with `badCountMessage` and the
// count as the filer's error when one is given). A failed read ends it with the filer's status.
struct DxfListForm {
  int countCode = 90;
  int entryCode = 0;
  Acad::ErrorStatus otherGroup = Acad::eInvalidDxfCode;
  bool pushBackOtherGroup = true;
  Acad::ErrorStatus badCount = kDamagedCount;
  const wchar_t* badCountMessage = nullptr;
  std::int64_t largestCount = std::numeric_limits<Adesk::Int32>::max();
};

namespace list_parts {

// The lists a part files: an AcArray, a std::vector, or either behind a unique_ptr (none while
// empty).
template <class T>
int Length(const AcArray<T>& list) {
  return list.length();
}
template <class T>
int Length(const std::vector<T>& list) {
  return static_cast<int>(list.size());
}
template <class L>
int Length(const std::unique_ptr<L>& list) {
  return list != nullptr ? Length(*list) : 0;
}
template <class T>
const T& At(const AcArray<T>& list, int index) {
  return list.at(index);
}
template <class T>
const T& At(const std::vector<T>& list, int index) {
  return list[static_cast<std::size_t>(index)];
}
template <class L>
const auto& At(const std::unique_ptr<L>& list, int index) {
  return At(*list, index);
}
template <class T>
void Clear(AcArray<T>& list) {
  list.removeAll();
}
template <class T>
void Clear(std::vector<T>& list) {
  list.clear();
}
template <class L>
void Clear(std::unique_ptr<L>& list) {
  list.reset();
}
// The list made, when it is behind a unique_ptr, for a count above 0.
template <class L>
void Make(L&) {}
template <class L>
void Make(std::unique_ptr<L>& list) {
  if (list == nullptr) list = std::make_unique<L>();
}
template <class T, class V>
void Append(AcArray<T>& list, const V& value) {
  list.append(value);
}
template <class T, class V>
void Append(std::vector<T>& list, const V& value) {
  list.push_back(value);
}
template <class L, class V>
void Append(std::unique_ptr<L>& list, const V& value) {
  Make(list);
  Append(*list, value);
}
// The list sized to `count`, new entries value-initialised, and one entry set in its place.
template <class T>
void Resize(AcArray<T>& list, int count) {
  list.setLogicalLength(count);
}
template <class T>
void Resize(std::vector<T>& list, int count) {
  list.resize(static_cast<std::size_t>(count));
}
template <class L>
void Resize(std::unique_ptr<L>& list, int count) {
  Make(list);
  Resize(*list, count);
}
template <class T, class V>
void Set(AcArray<T>& list, int index, const V& value) {
  list[index] = value;
}
template <class T, class V>
void Set(std::vector<T>& list, int index, const V& value) {
  list[static_cast<std::size_t>(index)] = value;
}
template <class L, class V>
void Set(std::unique_ptr<L>& list, int index, const V& value) {
  Set(*list, index, value);
}
template <class List>
struct EntryOf;
template <class T>
struct EntryOf<AcArray<T>> {
  using type = T;
};
template <class T>
struct EntryOf<std::vector<T>> {
  using type = T;
};
template <class L>
struct EntryOf<std::unique_ptr<L>> {
  using type = typename EntryOf<L>::type;
};

// The count group, then one group per entry.
template <class Entry, class List>
Acad::ErrorStatus WriteDxf(AcDbDxfFiler* filer, const DxfListForm& form, const List& list) {
  const int count = Length(list);
  filer->writeInt32(Code(form.countCode), count);
  for (int i = 0; i < count; ++i) Entry::dxfWrite(filer, form.entryCode, At(list, i));
  return filer->filerStatus();
}

// The list is emptied, then read in order. `preSized`: the list is sized to the count (its
// entries value-initialised) and each entry read in its place, so the entries not reached
// stay so; otherwise the entries are appended as read, a list behind a unique_ptr made for a
// count above 0.
template <class Entry, class List>
Acad::ErrorStatus ReadDxf(AcDbDxfFiler* filer, const DxfListForm& form, List& list, bool preSized) {
  Clear(list);
  resbuf item{};
  const auto otherGroup = [&] {
    if (form.pushBackOtherGroup) filer->pushBackItem();
    return form.otherGroup;
  };
  if (filer->readItem(&item) != Acad::eOk) return filer->filerStatus();
  if (item.restype != form.countCode) return otherGroup();
  const Adesk::Int32 count = item.resval.rlong;
  if (count < 0 || count > form.largestCount) {
    if (form.badCountMessage == nullptr) return form.badCount;
    return filer->setError(form.badCount, form.badCountMessage, count);
  }
  if (count == 0) return filer->filerStatus();
  if (preSized) {
    Resize(list, count);
  } else {
    Make(list);
  }
  for (Adesk::Int32 i = 0; i < count; ++i) {
    if (filer->readItem(&item) != Acad::eOk) return filer->filerStatus();
    if (item.restype != form.entryCode) return otherGroup();
    typename EntryOf<List>::type entry{};
    Entry::dxfRead(item, entry);
    if (preSized) {
      Set(list, i, entry);
    } else {
      Append(list, entry);
    }
  }
  return filer->filerStatus();
}

}  // namespace list_parts

// DWG: the count as the count kind files it (its refusal answered), then each entry as the
// entry kind files it; reading empties the list first, makes a list behind a unique_ptr for a
// count above 0 and ends at the first entry that fails with the filer's status, keeping the
// entries before it. DXF: the form's count group and entry groups, entries appended as read.
template <class Count, class Entry>
struct CountedList {
  DxfListForm dxf;

  template <class List>
  Acad::ErrorStatus dwgWrite(AcDbDwgFiler* filer, const List& list) const {
    const int count = list_parts::Length(list);
    Count::dwgWrite(filer, count);
    for (int i = 0; i < count; ++i) Entry::dwgWrite(filer, list_parts::At(list, i));
    return filer->filerStatus();
  }
  template <class List>
  Acad::ErrorStatus dwgRead(AcDbDwgFiler* filer, List& list) const {
    list_parts::Clear(list);
    std::int64_t count = 0;
    if (const Acad::ErrorStatus status = Count::dwgRead(filer, count); status != Acad::eOk) return status;
    if (count == 0) return filer->filerStatus();
    list_parts::Make(list);
    for (std::int64_t i = 0; i < count; ++i) {
      typename list_parts::EntryOf<List>::type entry{};
      if (Entry::dwgRead(filer, entry) != Acad::eOk) return filer->filerStatus();
      list_parts::Append(list, entry);
    }
    return filer->filerStatus();
  }
  template <class List>
  Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, const List& list) const {
    return list_parts::WriteDxf<Entry>(filer, dxf, list);
  }
  template <class List>
  Acad::ErrorStatus dxfRead(AcDbDxfFiler* filer, List& list) const {
    return list_parts::ReadDxf<Entry>(filer, dxf, list, /*preSized=*/false);
  }
};

// A list of Int32. DWG: an Int32 length b, then the entries as one block of b bytes, four per
// entry, low byte first (no block for an empty list). Reading: b of 0 or below empties the
// list; a block the stream cannot hold is refused with kDamagedCount (also the filer's status)
// and a block that fails to read ends with the filer's status, the list left as it was either
// way; otherwise the list gets b / 4 entries, left-over bytes read and passed over. DXF: the
// form's count group and entry groups (Int32), the list sized to the count first.
struct Int32BlockList {
  static constexpr std::size_t kEntryBytes = 4;
  DxfListForm dxf;

  template <class List>
  Acad::ErrorStatus dwgWrite(AcDbDwgFiler* filer, const List& list) const {
    const int count = list_parts::Length(list);
    std::vector<std::uint8_t> block(static_cast<std::size_t>(count) * kEntryBytes);
    for (int i = 0; i < count; ++i) {
      const auto value = static_cast<std::uint32_t>(list_parts::At(list, i));
      for (std::size_t b = 0; b < kEntryBytes; ++b) {
        block[static_cast<std::size_t>(i) * kEntryBytes + b] = static_cast<std::uint8_t>(value >> (8 * b));
      }
    }
    filer->writeInt32(static_cast<Adesk::Int32>(block.size()));
    if (!block.empty()) filer->writeBytes(block.data(), block.size());
    return filer->filerStatus();
  }
  template <class List>
  Acad::ErrorStatus dwgRead(AcDbDwgFiler* filer, List& list) const {
    Adesk::Int32 length = 0;
    if (filer->readInt32(&length) != Acad::eOk) return filer->filerStatus();
    if (length <= 0) {
      list_parts::Clear(list);
      return filer->filerStatus();
    }
    if (!ByteCountFits(filer, static_cast<Adesk::UInt64>(length))) {
      filer->setFilerStatus(kDamagedCount);
      return kDamagedCount;
    }
    std::vector<std::uint8_t> block(static_cast<std::size_t>(length));
    if (filer->readBytes(block.data(), block.size()) != Acad::eOk) return filer->filerStatus();
    list_parts::Clear(list);
    for (std::size_t offset = 0; offset + kEntryBytes <= block.size(); offset += kEntryBytes) {
      std::uint32_t value = 0;
      for (std::size_t b = 0; b < kEntryBytes; ++b) value |= static_cast<std::uint32_t>(block[offset + b]) << (8 * b);
      list_parts::Append(list, static_cast<Adesk::Int32>(value));
    }
    return filer->filerStatus();
  }
  template <class List>
  Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, const List& list) const {
    return list_parts::WriteDxf<Int32Kind>(filer, dxf, list);
  }
  template <class List>
  Acad::ErrorStatus dxfRead(AcDbDxfFiler* filer, List& list) const {
    return list_parts::ReadDxf<Int32Kind>(filer, dxf, list, /*preSized=*/true);
  }
};

// A list kept along another list of the record, one entry for each of that list's entries.
// Written at `length`, that list's length: the count as the count kind files it (DWG) or the
// form's count group (DXF), then `length` entries, the ones the list lacks written as the entry
// type's empty value and the ones beyond it left out. DWG read: the count as its count kind reads
// it (a failure or refusal answered, the list left as it was); then the list is replaced by a
// new one (made also for a count of 0) and the entries appended up to the first that fails,
// answered with the filer's status. DXF read, in order and leniently: without the count group
// (a group of another code pushed back, or none read) the list stays as it was; a count below 0
// or above the form's largest ends the record with `badCount` (and `badCountMessage`); otherwise
// the list is made when it is not, and the entries appended up to the first failed read or group
// of another code (pushed back), the record reading on either way. `length` is the writers' only.
template <class Count, class Entry>
struct ListAlong {
  int length = 0;
  DxfListForm dxf;

  template <class List>
  Acad::ErrorStatus dwgWrite(AcDbDwgFiler* filer, const List& list) const {
    Count::dwgWrite(filer, length);
    for (int i = 0; i < length; ++i) Entry::dwgWrite(filer, valueAt(list, i));
    return filer->filerStatus();
  }
  template <class List>
  Acad::ErrorStatus dwgRead(AcDbDwgFiler* filer, List& list) const {
    std::int64_t count = 0;
    if (const Acad::ErrorStatus status = Count::dwgRead(filer, count); status != Acad::eOk) return status;
    list_parts::Clear(list);
    list_parts::Make(list);
    for (std::int64_t i = 0; i < count; ++i) {
      typename list_parts::EntryOf<List>::type entry{};
      if (Entry::dwgRead(filer, entry) != Acad::eOk) return filer->filerStatus();
      list_parts::Append(list, entry);
    }
    return filer->filerStatus();
  }
  template <class List>
  Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, const List& list) const {
    filer->writeInt32(Code(dxf.countCode), length);
    for (int i = 0; i < length; ++i) Entry::dxfWrite(filer, dxf.entryCode, valueAt(list, i));
    return filer->filerStatus();
  }
  template <class List>
  Acad::ErrorStatus dxfRead(AcDbDxfFiler* filer, List& list) const {
    resbuf item{};
    if (filer->readItem(&item) != Acad::eOk) return Acad::eOk;
    if (item.restype != dxf.countCode) {
      filer->pushBackItem();
      return Acad::eOk;
    }
    const Adesk::Int32 count = item.resval.rlong;
    if (count < 0 || count > dxf.largestCount) {
      if (dxf.badCountMessage != nullptr) filer->setError(dxf.badCount, dxf.badCountMessage, count);
      return dxf.badCount;
    }
    list_parts::Make(list);
    for (Adesk::Int32 i = 0; i < count; ++i) {
      if (filer->readItem(&item) != Acad::eOk) break;
      if (item.restype != dxf.entryCode) {
        filer->pushBackItem();
        break;
      }
      typename list_parts::EntryOf<List>::type entry{};
      Entry::dxfRead(item, entry);
      list_parts::Append(list, entry);
    }
    return Acad::eOk;
  }

 private:
  template <class List>
  static auto valueAt(const List& list, int index) {
    using Value = typename list_parts::EntryOf<List>::type;
    return index < list_parts::Length(list) ? Value(list_parts::At(list, index)) : Value{};
  }
};

}  // namespace rebar::filing
