// Lists whose entries are records of their own (a description's text rows, a node's leaders):
// filed by `walk.entries(count, list, kOwnRecords)`, each entry through its own entry points
// (dwgOutFields … dxfInFields, its subclass marker and its own reader's rules with them), and
// the count a record files as a field of its own before such a list (`CountFiledBefore`).
#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace rebar::filing {

// The body of `walk.entries` for a list of records of their own. With `presence` (a group code)
// each entry stands behind an Int16 of that code: 1 with the entry's record, 0 for an absent
// entry (null); without it every entry is there. The readers read each entry into a new one and
// append it once it read; an entry answering other than eOk ends the walk with its answer, and
// one answering eOk over a failed filer is not kept and ends it with the filer's status. The
// copy leaves such a list to the record.
struct OwnRecords {
  static constexpr int kNoPresence = -1;
  int presence = kNoPresence;
};
inline constexpr OwnRecords kOwnRecords{};

// A count the record files as a field of its own right before the list (its group read by the
// field's own rule): the list files no count, and its readers take the count that field read.
// Passed as a value holding that count.
struct CountFiledBefore {
  explicit CountFiledBefore(std::int64_t filed) : count(filed) {}
  std::int64_t count = 0;
  static constexpr bool kFiledBefore = true;

  static Acad::ErrorStatus dwgWrite(AcDbDwgFiler*, std::int64_t) { return Acad::eOk; }
  Acad::ErrorStatus dwgRead(AcDbDwgFiler*, std::int64_t& read) const {
    read = count;
    return Acad::eOk;
  }
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler*, std::int64_t) { return Acad::eOk; }
};

// A count kind whose count the record filed before the list.
template <class Count>
constexpr bool IsFiledBefore() {
  if constexpr (requires { Count::kFiledBefore; }) {
    return Count::kFiledBefore;
  } else {
    return false;
  }
}

// A list owning its entries (the entry objects held by pointer, null for an absent one):
// length(), at(i), append(std::unique_ptr), clear().
template <class List>
concept OwningList = requires(List& list, int i) {
  list.length();
  list.at(i);
  list.clear();
  list.append(std::unique_ptr<std::remove_pointer_t<decltype(list.at(i))>>());
};
template <OwningList List>
using OwnedEntry = std::remove_pointer_t<decltype(std::declval<List&>().at(0))>;

namespace nested {

// Each present entry's record, in list order; the first answer other than eOk is the list's.
template <class Filer, OwningList List, class Presence, class Out>
Acad::ErrorStatus Write(Filer* filer, const List& list, OwnRecords records, Presence writePresence, Out out) {
  for (int i = 0; i < list.length(); ++i) {
    const auto* entry = list.at(i);
    if (records.presence != OwnRecords::kNoPresence) {
      writePresence(static_cast<Adesk::Int16>(entry != nullptr ? 1 : 0));
      if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
      if (entry == nullptr) continue;
    }
    if (const Acad::ErrorStatus status = out(*entry); status != Acad::eOk) return status;
  }
  return Acad::eOk;
}

// `count` entries, each read into a new one (`readPresence` answers whether it is there, or an
// answer that ends the list).
template <class Filer, OwningList List, class Presence, class In>
Acad::ErrorStatus Read(Filer* filer, List& list, std::int64_t count, OwnRecords records, Presence readPresence,
                       In in) {
  list.clear();
  for (std::int64_t i = 0; i < count; ++i) {
    if (records.presence != OwnRecords::kNoPresence) {
      bool present = false;
      if (const Acad::ErrorStatus status = readPresence(present); status != Acad::eOk) return status;
      if (!present) {
        list.append(nullptr);
        continue;
      }
    }
    auto entry = std::make_unique<OwnedEntry<List>>();
    if (const Acad::ErrorStatus status = in(*entry); status != Acad::eOk) return status;
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    list.append(std::move(entry));
  }
  return Acad::eOk;
}

}  // namespace nested
}  // namespace rebar::filing
