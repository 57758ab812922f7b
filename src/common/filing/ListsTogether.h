// Lists filed entry by entry together (walk.listsTogether, RecordFields.h): a count, then per
// entry one value of each list in turn, each with its kind and DXF group code:
//
//   walk.listsTogether(kInt16Count<280>, Listed(kDouble, parts.pitches, 40), Listed(kDouble, parts.heights, 41));
//
// The count is the first list's length; a later list shorter than the first files its entry
// type's empty value for each entry it lacks. A single list is the case of one. The readers:
// - DWG: the lists are emptied once the count reads (a failed count read stops the walk with the
//   filer's status), a list behind a unique_ptr is made for a count above 0 (an empty list is
//   kept apart from none), and each value read is appended; a failure stops the walk.
// - DXF, in order: the next group is the count; at the record's end, or when it is not (it is
//   pushed back, left to the record), nothing is read and the lists stay as they were. Otherwise the lists are emptied (and made for a
//   count above 0), then per entry each list reads the next group: one of its code is appended,
//   one of another code is passed over (that list lacks the entry). The end of the groups ends
//   the lists. By group code the lists read nothing.
// Also here: the count kinds of such lists.
#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>

#include "base/AcArray.h"
#include "base/AcDbResbuf.h"
#include "common/filing/DxfItems.h"
#include "common/filing/FilingLimits.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace rebar::filing {

// One list of a listsTogether entry: its kind, the list (const for the writers) and its code.
template <class Kind, class List>
struct Listed {
  // (A constructor, not aggregate initialization from parentheses, which not every compiler
  // of the project's presets takes.)
  Listed(Kind listKind, List& listed, int groupCode) : kind(listKind), list(listed), code(groupCode) {}
  Kind kind;
  List& list;
  int code;
};
template <class Kind, class List>
Listed(Kind, List&, int) -> Listed<Kind, List>;

// A list that is made when a count above 0 is read (a unique_ptr list; others are always there).
template <class T>
void ListMake(std::unique_ptr<AcArray<T>>& list) {
  if (list == nullptr) list = std::make_unique<AcArray<T>>();
}
template <class List>
void ListMake(List&) {}

// ---- count kinds of lists filed together ----

// A count filed as Int16 in DWG and as an Int16 group of code `kCode` in DXF, where an empty
// list writes no count group (and so nothing at all).
template <int kCode>
struct Int16CountKind {
  static Acad::ErrorStatus dwgWrite(AcDbDwgFiler* filer, std::int64_t count) {
    return filer->writeInt16(static_cast<Adesk::Int16>(count));
  }
  static Acad::ErrorStatus dwgRead(AcDbDwgFiler* filer, std::int64_t& count) {
    Adesk::Int16 read = 0;
    const Acad::ErrorStatus status = filer->readInt16(&read);
    count = read;
    return status;
  }
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, std::int64_t count) {
    if (count == 0) return Acad::eOk;
    return filer->writeInt16(Code(kCode), static_cast<Adesk::Int16>(count));
  }
  // False for a group of another code.
  static bool dxfRead(const resbuf& item, std::int64_t& count) {
    if (item.restype == kCode) count = item.resval.rint;
    return item.restype == kCode;
  }
};

// A count filed as UInt32 in DWG, one above `kMax` refused with kDamagedCount (also the filer's
// status) before any entry is read; in DXF an Int16 group of code `kCode`.
template <Adesk::UInt32 kMax, int kCode>
struct CappedUInt32Int16CountKind {
  static Acad::ErrorStatus dwgWrite(AcDbDwgFiler* filer, std::int64_t count) {
    return filer->writeUInt32(static_cast<Adesk::UInt32>(count));
  }
  static Acad::ErrorStatus dwgRead(AcDbDwgFiler* filer, std::int64_t& count) {
    Adesk::UInt32 read = 0;
    if (const Acad::ErrorStatus status = filer->readUInt32(&read); status != Acad::eOk) return status;
    if (read > kMax) {
      filer->setFilerStatus(kDamagedCount);
      return kDamagedCount;
    }
    count = read;
    return Acad::eOk;
  }
  static Acad::ErrorStatus dxfWrite(AcDbDxfFiler* filer, std::int64_t count) {
    return filer->writeInt16(Code(kCode), static_cast<Adesk::Int16>(count));
  }
  // False for a group of another code.
  static bool dxfRead(const resbuf& item, std::int64_t& count) {
    if (item.restype == kCode) count = item.resval.rint;
    return item.restype == kCode;
  }
};

template <int Code>
inline constexpr Int16CountKind<Code> kInt16Count{};
template <Adesk::UInt32 Max, int Code>
inline constexpr CappedUInt32Int16CountKind<Max, Code> kCappedUInt32Int16Count{};

}  // namespace rebar::filing
