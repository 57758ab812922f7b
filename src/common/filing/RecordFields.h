// A record's fields listed once and run by walkers: DWG out, DWG in, DXF out, DXF in, and the
// copy of the listed part from one object to another. A class lists its fields in record order
// in one static template,
//
//   template <class Walk, class Self> static void fileFields(Walk& walk, Self& self);
//
// calling walk.version / constant / field / list / entries / record / listsTogether / countGroup / idList / bytes /
// part / when / dwgOnly / dxfOnly / leadingGroups / step / dwgStep / afterRead / alsoEntry for each (see the
// README of this folder). Self is the class, const for the writers. The walkers answer the
// status the record returns; what a record does beyond its fields (its base's part, the
// subclass marker, an embedded object, a repair of values read) stays in its filing functions
// beside the list.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "base/AcArray.h"
#include "base/AcDbResbuf.h"
#include "common/filing/DxfItems.h"
#include "common/filing/FieldKinds.h"
#include "common/filing/FilingLimits.h"
#include "common/filing/IdArrayFiling.h"
#include "common/filing/ListsTogether.h"
#include "common/filing/NestedRecords.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace rebar::filing {

// The first version of a field filed in every version of its record.
constexpr Adesk::Int32 kAlways = std::numeric_limits<Adesk::Int32>::min();
// A list filed in DXF as repeated groups without a count group before them.
constexpr int kNoCountGroup = -1;
// Which groups of its code a version entry takes when DXF groups are taken by code: every one,
// or only the first (a later group of the code belongs to a later entry, e.g. an id list).
enum class VersionGroups { kEvery, kFirstOnly };
// What a reader does with a version newer than the newest it knows: keeps the member's value,
// or stores it (as a field read in place); the record asks for a proxy either way. With
// kStoredReadInDxf the DWG reader stores it and asks for a proxy, the DXF reader stores it and
// reads on (a record whose DXF form has one layout whatever its version).
enum class NewerVersion { kKept, kStored, kStoredReadInDxf };
// Which version the writers file: the member's, or the newest the record knows (a record always
// written in its current layout, whatever version it was read from).
enum class WrittenVersion { kHeld, kNewest };
// What a failed DWG read of the version does: stops the walk with the filer's status, or goes on
// with the value the filer gave (0 when it gave none), the reads after it meeting the filer's
// failure in their turn (a record that empties itself before its first count is read).
enum class VersionFailure { kStops, kGoesOn };
// What an id list read without entries leaves in the member: a new empty list, or none (null),
// as a record that tells an empty list from none reads it; a list with entries is read into a
// new one either way.
enum class EmptyIds { kNewList, kNone };

// ---- lists: a list member is an AcArray, a unique_ptr to one (null while empty) or a std::vector ----

template <class T>
int ListLength(const AcArray<T>& list) {
  return list.length();
}
template <class T>
int ListLength(const std::unique_ptr<AcArray<T>>& list) {
  return list != nullptr ? list->length() : 0;
}
template <class T>
const T& ListAt(const AcArray<T>& list, int index) {
  return list.at(index);
}
template <class T>
const T& ListAt(const std::unique_ptr<AcArray<T>>& list, int index) {
  return list->at(index);
}
template <class T>
void ListAppend(AcArray<T>& list, const T& value) {
  list.append(value);
}
// The list is made with its first entry, so a list read without entries stays null.
template <class T>
void ListAppend(std::unique_ptr<AcArray<T>>& list, const T& value) {
  if (list == nullptr) list = std::make_unique<AcArray<T>>();
  list->append(value);
}
template <class T>
void ListClear(AcArray<T>& list) {
  list.setLogicalLength(0);
}
template <class T>
void ListClear(std::unique_ptr<AcArray<T>>& list) {
  list.reset();
}
template <class T>
int ListLength(const std::vector<T>& list) {
  return static_cast<int>(list.size());
}
template <class T>
const T& ListAt(const std::vector<T>& list, int index) {
  return list[static_cast<std::size_t>(index)];
}
template <class T>
void ListAppend(std::vector<T>& list, const T& value) {
  list.push_back(value);
}
template <class T>
void ListClear(std::vector<T>& list) {
  list.clear();
}
template <class List>
struct ListEntry;
template <class T>
struct ListEntry<std::vector<T>> {
  using type = T;
};
template <class T>
struct ListEntry<AcArray<T>> {
  using type = T;
};
template <class T>
struct ListEntry<std::unique_ptr<AcArray<T>>> {
  using type = T;
};
// A value of a list filed with others (ListsTogether.h) at an entry of the first list: the
// list's own, or its entry type's empty value where the list is shorter.
template <class Kind, class List>
auto ListedValueAt(const Listed<Kind, List>& listed, int index) {
  using Entry = typename ListEntry<std::remove_const_t<List>>::type;
  return index < ListLength(listed.list) ? Entry(ListAt(listed.list, index)) : Entry{};
}
template <class First, class... Rest>
int ListedCount(const First& first, const Rest&...) {
  return ListLength(first.list);
}

// ---- DWG out ----

class DwgFieldWriter {
 public:
  explicit DwgFieldWriter(AcDbDwgFiler* filer) : filer_(filer) {}

  // The record's version: filed as the kind's value; the gates that follow compare with it.
  template <class Kind, class T>
  void version(Kind, const T& member, int /*code*/, T newest, VersionGroups = VersionGroups::kEvery,
               NewerVersion = NewerVersion::kKept, WrittenVersion written = WrittenVersion::kHeld,
               VersionFailure = VersionFailure::kStops) {
    if (stopped_) return;
    const T& filed = written == WrittenVersion::kNewest ? newest : member;
    Kind::dwgWrite(filer_, filed);
    version_ = static_cast<Adesk::Int32>(filed);
  }
  // A value the record always holds (a mark): written as given, read and not looked at.
  template <class Kind, class T>
  void constant(Kind, T value, int /*code*/) {
    if (!stopped_) Kind::dwgWrite(filer_, value);
  }
  template <class Kind, class T>
  void field(Kind, const T& member, int /*code*/, Adesk::Int32 from = kAlways) {
    if (writes(from)) Kind::dwgWrite(filer_, member);
  }
  template <class Kind, class T, class Repair>
  void field(Kind kind, const T& member, int code, Adesk::Int32 from, Repair) {
    field(kind, member, code, from);
  }
  // A counted list: Int32 count, then the entries.
  template <class Kind, class List>
  void list(Kind, const List& list, int /*code*/, Adesk::Int32 from = kAlways, int /*countCode*/ = kNoCountGroup) {
    if (!writes(from)) return;
    const int count = ListLength(list);
    filer_->writeInt32(count);
    for (int i = 0; i < count; ++i) Kind::dwgWrite(filer_, ListAt(list, i));
  }
  // An id list of the given reference kind (IdArrayFiling.h).
  void idList(const std::unique_ptr<AcDbObjectIdArray>& ids, IdArrayKind kind, Adesk::Int32 from = kAlways,
              EmptyIds = EmptyIds::kNewList) {
    if (writes(from)) DwgOutIdArray(ids.get(), filer_, kind);
  }
  // A byte block: UInt32 length, then the bytes.
  void bytes(const std::vector<std::uint8_t>& block, Adesk::Int32 from = kAlways) {
    if (!writes(from)) return;
    filer_->writeUInt32(static_cast<Adesk::UInt32>(block.size()));
    if (!block.empty()) filer_->writeBytes(block.data(), block.size());
  }
  // A member with a layout of its own in each form, filed by its part kind (ListParts.h); an
  // answer other than eOk ends the walk with it.
  template <class Part, class T>
  void part(const Part& kind, const T& member, Adesk::Int32 from = kAlways) {
    if (!writes(from)) return;
    if (const Acad::ErrorStatus status = kind.dwgWrite(filer_, member); status != Acad::eOk) stop(status);
  }
  // A list of entries with fields of their own: the count as its count kind files it, then
  // each entry's fields, listed by `body(entry)` on this walker.
  // With kOwnRecords (NestedRecords.h) each entry's own record.
  template <class Count, class List, class Body>
  void entries(Count countKind, const List& list, Body body, Adesk::Int32 from = kAlways) {
    if (!writes(from)) return;
    if constexpr (std::is_same_v<Body, OwnRecords>) {
      countKind.dwgWrite(filer_, list.length());
      const Acad::ErrorStatus status = nested::Write(
          filer_, list, body, [this](Adesk::Int16 present) { filer_->writeInt16(present); },
          [this](const auto& entry) { return entry.dwgOutFields(filer_); });
      if (status != Acad::eOk) stop(status);
    } else {
      const int count = ListLength(list);
      countKind.dwgWrite(filer_, count);
      for (int i = 0; i < count && !stopped_; ++i) body(ListAt(list, i));
    }
  }
  // A member that is a record of its own, filed by its own entry points (its marker and rules
  // with it); an answer other than eOk ends the walk with it.
  template <class T>
  void record(const T& member, Adesk::Int32 from = kAlways) {
    if (!writes(from)) return;
    if (const Acad::ErrorStatus status = member.dwgOutFields(filer_); status != Acad::eOk) stop(status);
  }
  // Lists filed entry by entry together (ListsTogether.h): the count, then each entry's values.
  template <class Count, class... Lists>
  void listsTogether(Count, const Lists&... lists) {
    if (stopped_) return;
    const int count = ListedCount(lists...);
    Count::dwgWrite(filer_, count);
    for (int i = 0; i < count; ++i) (lists.kind.dwgWrite(filer_, ListedValueAt(lists, i)), ...);
  }
  // Fields filed only while the condition holds (evaluated when the walk reaches them).
  template <class Body>
  void when(bool condition, Body body) {
    if (!stopped_ && condition) body();
  }
  // Entries filed in one form only (e.g. a DWG class header, or a DXF list at another place).
  template <class Body>
  void dwgOnly(Body body) {
    if (!stopped_) body();
  }
  template <class Body>
  void dxfOnly(Body) {}
  // The leading groups of a DXF record read by group code (see DxfFieldReader): the entries of
  // the body filed as they stand.
  template <class Body>
  void leadingGroups(int /*count*/, Body body) {
    if (!stopped_) body();
  }
  // Readers' steps and groups only.
  template <class Self, class Step>
  void afterRead(Self&, Step) {}
  template <class Kind, class List>
  void alsoEntry(Kind, const List&, int) {}
  template <class Kind, class List>
  void countGroup(Kind, const List&, int) {}
  // A part of the DWG record that is not a list of fields (a nested object's own record): the
  // record's named step, run at its place as step(self, filer) (a member function or a
  // callable). A status other than eOk ends the walk with it.
  template <class Self, class Out, class In>
  void dwgStep(Self& self, Out out, In /*in*/) {
    if (stopped_) return;
    if (const Acad::ErrorStatus status = std::invoke(out, self, filer_); status != Acad::eOk) stop(status);
  }
  // A part with a step of its own in each form (dwgOut, dwgIn, dxfOut, dxfIn).
  template <class Self, class DwgOut, class DwgIn, class DxfOut, class DxfIn>
  void step(Self& self, DwgOut out, DwgIn in, DxfOut, DxfIn) {
    dwgStep(self, out, in);
  }

  // What the record answers: a step's failure (after which nothing more is written), else the
  // filer's status.
  Acad::ErrorStatus finish() const { return stopped_ ? status_ : filer_->filerStatus(); }

 private:
  // True while nothing stopped the walk and the record's version files the entry.
  bool writes(Adesk::Int32 from) const { return !stopped_ && version_ >= from; }
  void stop(Acad::ErrorStatus status) {
    stopped_ = true;
    status_ = status;
  }
  AcDbDwgFiler* filer_;
  Adesk::Int32 version_ = std::numeric_limits<Adesk::Int32>::max();
  bool stopped_ = false;
  Acad::ErrorStatus status_ = Acad::eOk;
};

// ---- DWG in ----

class DwgFieldReader {
 public:
  // When a read of a single field fails: go on with the next field (the filer gave its empty
  // value, and its status is answered at the end), or stop and answer the filer's status with
  // the field keeping its old value. Counts, lists and versions stop at a failure either way.
  enum class OnFailure { kGoOn, kStop };

  explicit DwgFieldReader(AcDbDwgFiler* filer, OnFailure onFailure = OnFailure::kGoOn)
      : filer_(filer), onFailure_(onFailure) {}

  // The record's version: a failed read stops the record with the filer's status, one newer
  // than `newest` asks for a proxy; otherwise it is stored and gates the fields that follow.
  template <class Kind, class T>
  void version(Kind, T& member, int /*code*/, T newest, VersionGroups = VersionGroups::kEvery,
               NewerVersion newer = NewerVersion::kKept, WrittenVersion = WrittenVersion::kHeld,
               VersionFailure failure = VersionFailure::kStops) {
    if (stopped_) return;
    if (failure == VersionFailure::kGoesOn) {
      T read{};
      static_cast<void>(Kind::dwgRead(filer_, read));
      if (newer != NewerVersion::kKept || read <= newest) member = read;
      version_ = static_cast<Adesk::Int32>(read);
      if (read > newest) stop(Acad::eMakeMeProxy);
      return;
    }
    if (newer != NewerVersion::kKept) {
      if (Kind::dwgRead(filer_, member) != Acad::eOk) return stop(filer_->filerStatus());
      version_ = static_cast<Adesk::Int32>(member);
      if (member > newest) stop(Acad::eMakeMeProxy);
      return;
    }
    T read{};
    if (Kind::dwgRead(filer_, read) != Acad::eOk) return stop(filer_->filerStatus());
    if (read > newest) return stop(Acad::eMakeMeProxy);
    member = read;
    version_ = static_cast<Adesk::Int32>(read);
  }
  template <class Kind, class T>
  void constant(Kind, T, int /*code*/) {
    if (stopped_) return;
    T read{};
    const Acad::ErrorStatus status = Kind::dwgRead(filer_, read);
    if (onFailure_ == OnFailure::kStop && status != Acad::eOk) stop(filer_->filerStatus());
  }
  template <class Kind, class T>
  void field(Kind kind, T& member, int code, Adesk::Int32 from = kAlways) {
    field(kind, member, code, from, [](T&) {});
  }
  // `repair` is the record's step run on the value read (e.g. a distance filed with a sign).
  template <class Kind, class T, class Repair>
  void field(Kind, T& member, int /*code*/, Adesk::Int32 from, Repair repair) {
    read_ = false;
    if (stopped_ || version_ < from) return;
    if (onFailure_ == OnFailure::kGoOn) {
      const Acad::ErrorStatus status = Kind::dwgRead(filer_, member);
      if (StopsOnFailure<Kind>() && status != Acad::eOk) return stop(status);
      repair(member);
      read_ = true;
      return;
    }
    if constexpr (ReadsInPlace<Kind>() || !std::is_copy_assignable_v<T>) {
      // Read in place (a point or a vector as the filer gave it), or a kind over an owning
      // pointer, which stores only what it read.
      if (Kind::dwgRead(filer_, member) != Acad::eOk) return stop(filer_->filerStatus());
    } else {
      T read = member;
      if (Kind::dwgRead(filer_, read) != Acad::eOk) return stop(filer_->filerStatus());
      member = read;
    }
    repair(member);
    read_ = true;
  }
  template <class Self, class Step>
  void afterRead(Self& self, Step step) {
    if (read_) std::invoke(step, self);
    read_ = false;
  }
  template <class Kind, class List>
  void alsoEntry(Kind, List&, int) {}
  template <class Kind, class List>
  void countGroup(Kind, const List&, int) {}
  // A counted list: the entries read are appended one by one (a count never sizes an
  // allocation); the list is emptied once its count is read.
  template <class Kind, class List>
  void list(Kind, List& list, int /*code*/, Adesk::Int32 from = kAlways, int /*countCode*/ = kNoCountGroup) {
    if (stopped_ || version_ < from) return;
    Adesk::Int32 count = 0;
    if (filer_->readInt32(&count) != Acad::eOk) return stop(filer_->filerStatus());
    ListClear(list);
    for (Adesk::Int32 i = 0; i < count; ++i) {
      typename ListEntry<List>::type entry{};
      if (Kind::dwgRead(filer_, entry) != Acad::eOk) return stop(filer_->filerStatus());
      ListAppend(list, entry);
    }
  }
  // An id list: the member holds a new list afterwards (empty when none was read).
  void idList(std::unique_ptr<AcDbObjectIdArray>& ids, IdArrayKind kind, Adesk::Int32 from = kAlways,
              EmptyIds empty = EmptyIds::kNewList) {
    if (stopped_ || version_ < from) return;
    ids.reset();
    AcDbObjectIdArray* read = empty == EmptyIds::kNone ? nullptr : new AcDbObjectIdArray();
    const Acad::ErrorStatus status = DwgInIdArray(read, filer_, kind);
    ids.reset(read != nullptr || empty == EmptyIds::kNone ? read : new AcDbObjectIdArray());
    if (status != Acad::eOk) stop(status);
  }
  // A byte block; a length beyond the limit or the stream's end stops with kDamagedCount.
  void bytes(std::vector<std::uint8_t>& block, Adesk::Int32 from = kAlways) {
    if (stopped_ || version_ < from) return;
    Adesk::UInt32 length = 0;
    if (filer_->readUInt32(&length) != Acad::eOk) return stop(filer_->filerStatus());
    if (!ByteCountFits(filer_, length)) return stop(kDamagedCount);
    block.assign(length, 0);
    if (length != 0 && filer_->readBytes(block.data(), length) != Acad::eOk) {
      block.clear();
      return stop(filer_->filerStatus());
    }
  }
  // A member filed by its part kind: the kind's answer other than eOk ends the walk with it.
  template <class Part, class T>
  void part(const Part& kind, T& member, Adesk::Int32 from = kAlways) {
    if (stopped_ || version_ < from) return;
    if (const Acad::ErrorStatus status = kind.dwgRead(filer_, member); status != Acad::eOk) stop(status);
  }
  // A list of entries with fields of their own: emptied when the walk reaches it, before its
  // count is read; each entry is read into a new one and appended once all its fields read. A
  // failure of the filer stops the walk (the entry it met is not appended). A count the count
  // kind refuses stops it with the kind's answer (the kind is called as given, so a kind may
  // hold what it checks the count against).
  // With kOwnRecords each entry is read by its own record's reader (NestedRecords.h).
  template <class Count, class List, class Body>
  void entries(Count countKind, List& list, Body body, Adesk::Int32 from = kAlways) {
    if (stopped_ || version_ < from) return;
    std::int64_t count = 0;
    if constexpr (std::is_same_v<Body, OwnRecords>) {
      if (const Acad::ErrorStatus status = countKind.dwgRead(filer_, count); status != Acad::eOk) return stop(status);
      const Acad::ErrorStatus status = nested::Read(
          filer_, list, count, body,
          [this](bool& present) {
            Adesk::Int16 read = 0;
            filer_->readInt16(&read);
            present = read != 0;
            return filer_->filerStatus();
          },
          [this](auto& entry) { return entry.dwgInFields(filer_); });
      if (status != Acad::eOk) stop(status);
    } else {
      ListClear(list);
      if (const Acad::ErrorStatus status = countKind.dwgRead(filer_, count); status != Acad::eOk) return stop(status);
      for (std::int64_t i = 0; i < count; ++i) {
        typename ListEntry<List>::type entry{};
        body(entry);
        if (stopped_) return;
        if (filer_->filerStatus() != Acad::eOk) return stop(filer_->filerStatus());
        ListAppend(list, entry);
      }
    }
  }
  template <class T>
  void record(T& member, Adesk::Int32 from = kAlways) {
    if (stopped_ || version_ < from) return;
    if (const Acad::ErrorStatus status = member.dwgInFields(filer_); status != Acad::eOk) stop(status);
  }
  // Lists filed entry by entry together (ListsTogether.h): emptied once the count reads, made
  // for a count above 0; each value read is appended, and a failure stops the walk.
  template <class Count, class... Lists>
  void listsTogether(Count, Lists... lists) {
    if (stopped_) return;
    std::int64_t count = 0;
    if (Count::dwgRead(filer_, count) != Acad::eOk) return stop(filer_->filerStatus());
    (ListClear(lists.list), ...);
    if (count > 0) (ListMake(lists.list), ...);
    for (std::int64_t i = 0; i < count; ++i) {
      if (!(readListed(lists) && ...)) return stop(filer_->filerStatus());
    }
  }
  template <class Body>
  void when(bool condition, Body body) {
    if (!stopped_ && condition) body();
  }
  template <class Body>
  void dwgOnly(Body body) {
    if (!stopped_) body();
  }
  template <class Body>
  void dxfOnly(Body) {}
  template <class Body>
  void leadingGroups(int /*count*/, Body body) {
    if (!stopped_) body();
  }
  template <class Self, class Out, class In>
  void dwgStep(Self& self, Out /*out*/, In in) {
    if (stopped_) return;
    if (const Acad::ErrorStatus status = std::invoke(in, self, filer_); status != Acad::eOk) stop(status);
  }
  template <class Self, class DwgOut, class DwgIn, class DxfOut, class DxfIn>
  void step(Self& self, DwgOut out, DwgIn in, DxfOut, DxfIn) {
    dwgStep(self, out, in);
  }

  Acad::ErrorStatus finish() const { return stopped_ ? status_ : filer_->filerStatus(); }
  // True when an entry ended the walk (a version, a count, a step), whatever the filer's status.
  bool stopped() const { return stopped_; }

 private:
  template <class Kind, class List>
  bool readListed(const Listed<Kind, List>& listed) {
    typename ListEntry<List>::type entry{};
    if (Kind::dwgRead(filer_, entry) != Acad::eOk) return false;
    ListAppend(listed.list, entry);
    return true;
  }
  void stop(Acad::ErrorStatus status) {
    stopped_ = true;
    status_ = status;
  }
  AcDbDwgFiler* filer_;
  OnFailure onFailure_;
  bool read_ = false;  // the last field read a value
  Adesk::Int32 version_ = std::numeric_limits<Adesk::Int32>::max();
  bool stopped_ = false;
  Acad::ErrorStatus status_ = Acad::eOk;
};

// ---- DXF out ----

class DxfFieldWriter {
 public:
  explicit DxfFieldWriter(AcDbDxfFiler* filer) : filer_(filer) {}

  template <class Kind, class T>
  void version(Kind, const T& member, int code, T newest, VersionGroups = VersionGroups::kEvery,
               NewerVersion = NewerVersion::kKept, WrittenVersion written = WrittenVersion::kHeld,
               VersionFailure = VersionFailure::kStops) {
    if (stopped_) return;
    const T& filed = written == WrittenVersion::kNewest ? newest : member;
    Kind::dxfWrite(filer_, code, filed);
    version_ = static_cast<Adesk::Int32>(filed);
  }
  template <class Kind, class T>
  void constant(Kind, T value, int code) {
    if (!stopped_) Kind::dxfWrite(filer_, code, value);
  }
  template <class Kind, class T>
  void field(Kind, const T& member, int code, Adesk::Int32 from = kAlways) {
    if (writes(from)) Kind::dxfWrite(filer_, code, member);
  }
  template <class Kind, class T, class Repair>
  void field(Kind kind, const T& member, int code, Adesk::Int32 from, Repair) {
    field(kind, member, code, from);
  }
  // One group per entry, after a count group (Int32) when the list has one.
  template <class Kind, class List>
  void list(Kind, const List& list, int code, Adesk::Int32 from = kAlways, int countCode = kNoCountGroup) {
    if (!writes(from)) return;
    const int count = ListLength(list);
    if (countCode != kNoCountGroup) filer_->writeInt32(Code(countCode), count);
    for (int i = 0; i < count; ++i) Kind::dxfWrite(filer_, code, ListAt(list, i));
  }
  // The list's length as a group of the kind, written where the list asks for it.
  template <class Kind, class List>
  void countGroup(Kind, const List& list, int code) {
    if (!stopped_) Kind::dxfWrite(filer_, code, ListLength(list));
  }
  // A list of entries: the count as its count kind files it, then each entry's groups.
  template <class Count, class List, class Body>
  void entries(Count countKind, const List& list, Body body, Adesk::Int32 from = kAlways) {
    if (!writes(from)) return;
    if constexpr (std::is_same_v<Body, OwnRecords>) {
      countKind.dxfWrite(filer_, list.length());
      const Acad::ErrorStatus status = nested::Write(
          filer_, list, body, [&](Adesk::Int16 present) { filer_->writeInt16(Code(body.presence), present); },
          [this](const auto& entry) { return entry.dxfOutFields(filer_); });
      if (status != Acad::eOk) {
        stopped_ = true;
        status_ = status;
      }
    } else {
      const int count = ListLength(list);
      countKind.dxfWrite(filer_, count);
      for (int i = 0; i < count && !stopped_; ++i) body(ListAt(list, i));
    }
  }
  template <class T>
  void record(const T& member, Adesk::Int32 from = kAlways) {
    if (!writes(from)) return;
    if (const Acad::ErrorStatus status = member.dxfOutFields(filer_); status != Acad::eOk) {
      stopped_ = true;
      status_ = status;
    }
  }
  // Lists filed entry by entry together (ListsTogether.h): the count group, then per entry one
  // group of each list.
  template <class Count, class... Lists>
  void listsTogether(Count, const Lists&... lists) {
    if (stopped_) return;
    const int count = ListedCount(lists...);
    Count::dxfWrite(filer_, count);
    for (int i = 0; i < count; ++i) (lists.kind.dxfWrite(filer_, lists.code, ListedValueAt(lists, i)), ...);
  }
  void idList(const std::unique_ptr<AcDbObjectIdArray>& ids, IdArrayKind kind, Adesk::Int32 from = kAlways,
              EmptyIds = EmptyIds::kNewList) {
    if (writes(from)) DxfOutIdArray(ids.get(), filer_, kind);
  }
  // Group 90 with the length, then 310 chunks (BlobFiling.h).
  void bytes(const std::vector<std::uint8_t>& block, Adesk::Int32 from = kAlways);
  template <class Part, class T>
  void part(const Part& kind, const T& member, Adesk::Int32 from = kAlways) {
    if (!writes(from)) return;
    if (const Acad::ErrorStatus status = kind.dxfWrite(filer_, member); status != Acad::eOk) {
      stopped_ = true;
      status_ = status;
    }
  }
  template <class Body>
  void when(bool condition, Body body) {
    if (!stopped_ && condition) body();
  }
  template <class Body>
  void dwgOnly(Body) {}
  template <class Body>
  void dxfOnly(Body body) {
    if (!stopped_) body();
  }
  template <class Body>
  void leadingGroups(int /*count*/, Body body) {
    if (!stopped_) body();
  }
  template <class Self, class Step>
  void afterRead(Self&, Step) {}
  template <class Kind, class List>
  void alsoEntry(Kind, const List&, int) {}
  template <class Self, class Out, class In>
  void dwgStep(Self&, Out, In) {}
  // The step's DXF writer, run as step(self, filer); a status other than eOk ends the walk
  // with it (nothing more is written).
  template <class Self, class DwgOut, class DwgIn, class DxfOut, class DxfIn>
  void step(Self& self, DwgOut, DwgIn, DxfOut out, DxfIn) {
    if (stopped_) return;
    if (const Acad::ErrorStatus status = std::invoke(out, self, filer_); status != Acad::eOk) {
      stopped_ = true;
      status_ = status;
    }
  }

  // What the record answers: a step's failure, else the filer's status.
  Acad::ErrorStatus finish() const { return stopped_ ? status_ : filer_->filerStatus(); }

 private:
  bool writes(Adesk::Int32 from) const { return !stopped_ && version_ >= from; }
  AcDbDxfFiler* filer_;
  Adesk::Int32 version_ = std::numeric_limits<Adesk::Int32>::max();
  bool stopped_ = false;
  Acad::ErrorStatus status_ = Acad::eOk;
};

// ---- DXF in ----

// In order, `item` (just read) has another code than `code`, the entry's. One group out of
// place in a record is passed over, never read into another field: a stray group before the
// entry's group (the group after it has the entry's code: `item` becomes that group,
// kTaken), or a group in place of the entry's (the entry keeps its value, kPassedOver). A
// second one, or a subclass marker or extended data where the record's own groups stand,
// refuses the record (kRefused: eFilerError with the codes as the filer's message), since
// every field after it could be read from another field's group.
enum class OutOfPlace { kTaken, kPassedOver, kRefused };
OutOfPlace PassOverGroupOutOfPlace(AcDbDxfFiler* filer, int code, resbuf& item, int& outOfPlace);

// Reads a record's groups in one of two ways.
// - By group code (the default): the groups may come in any order. The record's loop reads each
//   group and hands it to take(), which walks the list to the first entry of that code. A group
//   no entry takes is left to the record (it answers it as its reader always has). A group of a
//   version the record has not reached is taken and ignored.
// - In order (InOrder): the record runs the list once, as the DWG reader does; each entry reads
//   the next group. A group of another code is dropped (the field keeps its value) or, with
//   OnOtherGroup::kStop, pushed back and answered with eInvalidDxfCode, or, with
//   OnOtherGroup::kStopExpecting, refused as the description records refuse it (ExpectedGroup.h:
//   pushed back, the expected code printed, eBadDxfSequence), or, with
//   OnOtherGroup::kOneOutOfPlace, passed over once per record (PassOverGroupOutOfPlace), or,
//   with OnOtherGroup::kOfferToLaterEntries, pushed back and offered to the entries after it
//   (see ItemsInOrder). An entry of a version the record has not reached is not in the record
//   and reads nothing.
class DxfFieldReader {
 public:
  // kOfferToLaterEntries: a group of another code is pushed back, the entry keeping its value,
  // and each later entry is offered it in turn; the first of its code takes it. A group no
  // later entry takes stays pushed back, and finish() answers eBadDxfSequence, so that a
  // drawing file keeps it as a group the class does not read. Fields, constants, the version,
  // lists with a count group and id lists take part; a list's entry of another code ends the
  // list and is offered on. Steps, parts and entries read from the next group on as in order.
  enum class OnOtherGroup { kDrop, kStop, kStopExpecting, kOneOutOfPlace, kOfferToLaterEntries };
  // In order, what the end of the groups (or a failure of the filer) does: ends the walk with
  // the filer's status, or leaves it going, each later field reading nothing while the id
  // lists and the steps make their own reads (a record whose reader reads its lists even past
  // its end).
  enum class AtEnd { kStop, kReadOn };
  struct InOrder {
    OnOtherGroup onOtherGroup = OnOtherGroup::kDrop;
    // True: only the object's own groups (DxfOwnGroups.h); its end or its extended data ends
    // the record with the filer's status.
    bool ownGroupsOnly = false;
    AtEnd atEnd = AtEnd::kStop;
    // kOneOutOfPlace: the groups out of place so far in the record, shared with the record's
    // steps that read groups themselves.
    int* outOfPlace = nullptr;
  };
  // The items of a record in their order, a missing item costing only its own value: the rule
  // of the cut-view records (DxfItemsInOrder.h). The object's own groups only.
  static InOrder ItemsInOrder() { return {.onOtherGroup = OnOtherGroup::kOfferToLaterEntries, .ownGroupsOnly = true}; }

  // `versionBefore`: the version the gates compare with until the version group is read.
  explicit DxfFieldReader(AcDbDxfFiler* filer, Adesk::Int32 versionBefore = 0)
      : filer_(filer), version_(versionBefore) {}
  DxfFieldReader(AcDbDxfFiler* filer, InOrder order, Adesk::Int32 versionBefore = 0)
      : filer_(filer), inOrder_(true), order_(order), version_(versionBefore) {}

  // By group code: true when an entry of the list took the group. After it, stopped() tells
  // whether the record ends here with status().
  template <class List>
  bool take(const resbuf& item, List list) {
    item_ = &item;
    taken_ = false;
    entryIndex_ = 0;
    list(*this);
    item_ = nullptr;
    return taken_;
  }
  bool stopped() const { return stopped_; }
  Acad::ErrorStatus status() const { return status_; }
  // In order: what the record answers, the status that stopped the walk or the filer's; with
  // kOfferToLaterEntries eBadDxfSequence while a group no entry took stands pushed back.
  Acad::ErrorStatus finish() const {
    if (stopped_) return status_;
    return offered_ ? Acad::eBadDxfSequence : filer_->filerStatus();
  }

  // A version newer than `newest` asks for a proxy (kStoredReadInDxf: is stored, the walk going
  // on); any other is stored and gates what follows.
  template <class Kind, class T>
  void version(Kind, T& member, int code, T newest, VersionGroups groups = VersionGroups::kEvery,
               NewerVersion newer = NewerVersion::kKept, WrittenVersion = WrittenVersion::kHeld,
               VersionFailure = VersionFailure::kStops) {
    if (groups == VersionGroups::kFirstOnly && versionRead_) return;
    const resbuf* item = groupFor(code, kAlways);
    if (item == nullptr) return;
    T read{};
    Kind::dxfRead(*item, read);
    versionRead_ = true;
    if (newer != NewerVersion::kKept) {
      member = read;
      version_ = static_cast<Adesk::Int32>(read);
    }
    if (newer == NewerVersion::kStoredReadInDxf) return;
    if (read > newest) return stop(Acad::eMakeMeProxy);
    member = read;
    version_ = static_cast<Adesk::Int32>(read);
  }
  // By group code a group of the constant's code is taken and ignored; in order the next group
  // is read and not looked at.
  template <class Kind, class T>
  void constant(Kind, T, int code) {
    groupFor(code, kAlways);
  }
  template <class Kind, class T>
  void field(Kind kind, T& member, int code, Adesk::Int32 from = kAlways) {
    field(kind, member, code, from, [](T&) {});
  }
  template <class Kind, class T, class Repair>
  void field(Kind, T& member, int code, Adesk::Int32 from, Repair repair) {
    read_ = false;
    const int index = entryIndex_++;
    if (takesEachFieldOnce_ && item_ != nullptr && item_->restype == code && fieldCodeTaken(code)) return;
    const resbuf* item = groupFor(code, from);
    if (item == nullptr) return;
    if (takesEachFieldOnce_) {
      fieldCodesTaken_.push_back(code);
      furthestTaken_ = std::max(furthestTaken_, index);
    }
    Kind::dxfRead(*item, member);
    repair(member);
    read_ = true;
  }
  // By group code: each field takes one group of its code in the record, and a list without a
  // count group takes its entries only until a field or list after it in the list took a group
  // (its entries in one run); a group of a field read already, or an entry after that, is left
  // to the record (for a record whose groups are all its own up to an embedded object, where a
  // group kept beside it stands when the record is written again, after the record's own: it
  // must not be read over the value the field's own group gave, nor as one more entry of a
  // list, which a save would write back in the list's place).
  void takeEachFieldOnce() { takesEachFieldOnce_ = true; }
  // Without a count group: by group code each group of the code adds an entry; in order the
  // groups of the code that follow. With one, the count group is followed by that many entry
  // groups: a failed read stops with the filer's status, a group of another code is pushed
  // back and stops with eInvalidDxfCode.
  template <class Kind, class List>
  void list(Kind, List& list, int code, Adesk::Int32 from = kAlways, int countCode = kNoCountGroup) {
    using Entry = typename ListEntry<List>::type;
    if (countCode == kNoCountGroup && !inOrder_) {
      const int index = entryIndex_++;
      if (takesEachFieldOnce_ && item_ != nullptr && item_->restype == code && index < furthestTaken_) return;
      if (const resbuf* item = groupFor(code, from)) {
        ListAppend(list, EntryOf<Kind, Entry>(*item));
        if (takesEachFieldOnce_) furthestTaken_ = std::max(furthestTaken_, index);
      }
      return;
    }
    if (countCode == kNoCountGroup) {
      if (stopped_ || version_ < from) return;
      resbuf entry{};
      while (filer_->readItem(&entry) == Acad::eOk) {
        if (entry.restype != code) {
          filer_->pushBackItem();
          return;
        }
        ListAppend(list, EntryOf<Kind, Entry>(entry));
      }
      return;
    }
    const resbuf* count = groupFor(countCode, from);
    if (count == nullptr) return;
    // Offered on, the list read replaces the member's, as the DWG reader's does.
    if (offers()) ListClear(list);
    for (Adesk::Int32 i = 0, n = count->resval.rlong; i < n; ++i) {
      resbuf entry{};
      if (offers()) {
        if (!nextGroup(entry)) return;
      } else if (filer_->readItem(&entry) != Acad::eOk) {
        return stop(filer_->filerStatus());
      }
      if (entry.restype != code) {
        filer_->pushBackItem();
        if (offers()) {
          offered_ = true;
          return;
        }
        return stop(Acad::eInvalidDxfCode);
      }
      ListAppend(list, EntryOf<Kind, Entry>(entry));
    }
  }
  // The list's count group (90) starts it (IdArrayFiling.h).
  void idList(std::unique_ptr<AcDbObjectIdArray>& ids, IdArrayKind kind, Adesk::Int32 from = kAlways,
              EmptyIds empty = EmptyIds::kNewList);
  // The length group (90) starts it (BlobFiling.h).
  void bytes(std::vector<std::uint8_t>& block, Adesk::Int32 from = kAlways);
  // In order: the part kind reads its groups from the next one on; its answer other than eOk
  // ends the walk with it. By group code a part reads nothing.
  template <class Part, class T>
  void part(const Part& kind, T& member, Adesk::Int32 from = kAlways) {
    if (!inOrder_ || stopped_ || version_ < from) return;
    if (const Acad::ErrorStatus status = kind.dxfRead(filer_, member); status != Acad::eOk) stop(status);
  }
  // A group the writer does not file that the reader takes as one more entry of a list.
  template <class Kind, class List>
  void alsoEntry(Kind, List& list, int code) {
    using Entry = typename ListEntry<List>::type;
    if (inOrder_) return;
    if (const resbuf* item = groupFor(code, kAlways)) ListAppend(list, EntryOf<Kind, Entry>(*item));
  }
  // A list's length group: taken (in order: read) and not looked at; the list grows as its
  // entries arrive.
  template <class Kind, class List>
  void countGroup(Kind, const List&, int code) {
    groupFor(code, kAlways);
  }
  // In order, a list of entries with fields of their own. The next group is its count; one of
  // another code leaves the count this reader read last (0 before any), and a negative count
  // refuses the record with kDamagedCount (also the filer's status). The list is emptied, then
  // each entry is read into one entry kept from one to the next (a field whose group is missing
  // keeps the previous entry's value) and appended; the end of the groups before an entry ends
  // the list. By group code the list reads nothing.
  // A count filed before the list (CountFiledBefore) reads no group; with kOwnRecords each
  // entry is read by its own record's reader (NestedRecords.h).
  template <class Count, class List, class Body>
  void entries(Count countKind, List& list, Body body, Adesk::Int32 from = kAlways) {
    if (!inOrder_ || stopped_ || version_ < from) return;
    resbuf item{};
    std::int64_t count = 0;
    if constexpr (IsFiledBefore<Count>()) {
      count = countKind.count;
    } else {
      if (nextGroup(item)) countKind.dxfRead(item, count_);
      count = count_;
    }
    if constexpr (std::is_same_v<Body, OwnRecords>) {
      if (stopped_) return;
      const Acad::ErrorStatus status = nested::Read(
          filer_, list, count, body,
          [&](bool& present) {
            Adesk::Int16 read = 0;
            field(kInt16, read, body.presence);
            present = read != 0;
            return stopped_ ? status_ : Acad::eOk;
          },
          [this](auto& entry) { return entry.dxfInFields(filer_); });
      if (status != Acad::eOk && !stopped_) stop(status);
    } else {
      if (stopped_) return;
      if (count < 0) {
        filer_->setFilerStatus(kDamagedCount);
        return stop(kDamagedCount);
      }
      ListClear(list);
      typename ListEntry<List>::type entry{};
      for (std::int64_t i = 0; i < count; ++i) {
        if (!nextGroup(item)) return;
        filer_->pushBackItem();
        body(entry);
        if (stopped_) return;
        ListAppend(list, entry);
      }
    }
  }
  // In order, a member that is a record of its own, read by its own reader from the next group
  // on; an answer other than eOk ends the walk with it. By group code it reads nothing.
  template <class T>
  void record(T& member, Adesk::Int32 from = kAlways) {
    if (!inOrder_ || stopped_ || version_ < from) return;
    if (const Acad::ErrorStatus status = member.dxfInFields(filer_); status != Acad::eOk) stop(status);
  }
  // In order, lists filed entry by entry together (ListsTogether.h): at the record's end, or
  // without the count group (the group in its place pushed back, left to the record), nothing
  // is read and the lists stay as they were; with it they are emptied (made for a count above
  // 0) and per entry each list reads the next group, appended when it has the list's code and
  // passed over otherwise. The end of the groups ends the lists. By group code the lists read
  // nothing.
  template <class Count, class... Lists>
  void listsTogether(Count, Lists... lists) {
    if (!inOrder_ || stopped_ || filer_->atEndOfObject()) return;
    resbuf item{};
    std::int64_t count = 0;
    if (!nextGroup(item)) return;
    if (!Count::dxfRead(item, count)) {
      filer_->pushBackItem();
      return;
    }
    (ListClear(lists.list), ...);
    if (count > 0) (ListMake(lists.list), ...);
    for (std::int64_t i = 0; i < count; ++i) {
      if (!(readListed(lists) && ...)) return;
    }
  }
  // The record's step run right after the field before it was read.
  template <class Self, class Step>
  void afterRead(Self& self, Step step) {
    if (read_) std::invoke(step, self);
    read_ = false;
  }
  template <class Body>
  void when(bool condition, Body body) {
    if (!taken_ && !stopped_ && condition) body();
  }
  template <class Body>
  void dwgOnly(Body) {}
  template <class Body>
  void dxfOnly(Body body) {
    if (!taken_ && !stopped_) body();
  }
  // In order: the next `count` groups, whatever their codes (a read that fails counts as one of
  // them), each taken by group code by the first entry of the body of its code, so the body's
  // groups may come in any order; a group no entry takes is passed over. The groups after them
  // are read in order again. By group code the body's entries take groups as any other entries.
  template <class Body>
  void leadingGroups(int count, Body body) {
    if (!inOrder_) return body();
    for (int i = 0; i < count && !stopped_; ++i) {
      resbuf item{};
      if (filer_->readItem(&item) != Acad::eOk) continue;
      inOrder_ = false;
      item_ = &item;
      taken_ = false;
      body();
      inOrder_ = true;
      item_ = nullptr;
      taken_ = false;
    }
  }
  template <class Self, class Out, class In>
  void dwgStep(Self&, Out, In) {}
  // In order: the step's DXF reader, run as step(self, filer); a status other than eOk ends
  // the walk with it. By group code a step reads nothing.
  template <class Self, class DwgOut, class DwgIn, class DxfOut, class DxfIn>
  void step(Self& self, DwgOut, DwgIn, DxfOut, DxfIn in) {
    if (!inOrder_ || stopped_) return;
    if (const Acad::ErrorStatus status = std::invoke(in, self, filer_); status != Acad::eOk) stop(status);
  }

 private:
  // False at the end of the groups.
  template <class Kind, class List>
  bool readListed(const Listed<Kind, List>& listed) {
    resbuf item{};
    if (!nextGroup(item)) return false;
    if (item.restype == listed.code) ListAppend(listed.list, EntryOf<Kind, typename ListEntry<List>::type>(item));
    return true;
  }
  template <class Kind, class Entry>
  static Entry EntryOf(const resbuf& item) {
    Entry entry{};
    Kind::dxfRead(item, entry);
    return entry;
  }
  // The group of an entry of `code`, null when the entry reads nothing. By group code: the
  // group being taken when it has the code and no entry before took it (taken, but null, for
  // a version before `from`). In order: the next group when it has the code.
  const resbuf* groupFor(int code, Adesk::Int32 from);
  // In order: the next group; false when there is none (the walk stopped, unless it reads on).
  bool nextGroup(resbuf& item);
  // In order: the end of the groups or a failure of the filer, which stops the walk unless it
  // reads on.
  void endOrFailure(Acad::ErrorStatus status);
  void stop(Acad::ErrorStatus status) {
    stopped_ = true;
    status_ = status;
  }
  bool offers() const { return inOrder_ && order_.onOtherGroup == OnOtherGroup::kOfferToLaterEntries; }
  bool fieldCodeTaken(int code) const {
    return std::find(fieldCodesTaken_.begin(), fieldCodesTaken_.end(), code) != fieldCodesTaken_.end();
  }
  AcDbDxfFiler* filer_;
  bool takesEachFieldOnce_ = false;
  std::vector<int> fieldCodesTaken_;  // takeEachFieldOnce: the codes whose field took a group
  int entryIndex_ = 0;                // by group code: the place in the list of the next field or list
  int furthestTaken_ = -1;            // takeEachFieldOnce: the furthest place whose field or list took a group
  bool inOrder_ = false;
  bool offered_ = false;  // kOfferToLaterEntries: a group no entry has taken yet stands pushed back
  InOrder order_;
  const resbuf* item_ = nullptr;
  resbuf current_{};
  bool taken_ = false;
  bool read_ = false;  // the last field read a value
  bool versionRead_ = false;
  std::int64_t count_ = 0;  // the last count an entries list read
  Adesk::Int32 version_;
  bool stopped_ = false;
  Acad::ErrorStatus status_ = Acad::eOk;
};

// ---- copy ----

// The listed part of one object copied into another of its class: every field, list and
// conditional block, whatever the versions and conditions (the copy keeps the source's
// layout with its version). Steps are not copied; the record copies what they file itself.
class FieldSource {
 public:
  template <class Kind, class T, class... Rest>
  void version(Kind, const T& member, int, Rest...) {
    fields_.push_back(&member);
  }
  template <class Kind, class T, class... Rest>
  void field(Kind, const T& member, int, Rest&&...) {
    fields_.push_back(&member);
  }
  template <class Kind, class List, class... Rest>
  void list(Kind, const List& list, int, Rest...) {
    fields_.push_back(&list);
  }
  template <class... Rest>
  void idList(const std::unique_ptr<AcDbObjectIdArray>& ids, Rest...) {
    fields_.push_back(&ids);
  }
  template <class... Rest>
  void bytes(const std::vector<std::uint8_t>& block, Rest...) {
    fields_.push_back(&block);
  }
  template <class Part, class T, class... Rest>
  void part(const Part&, const T& member, Rest...) {
    fields_.push_back(&member);
  }
  template <class Count, class List, class Body, class... Rest>
  void entries(Count, const List& list, Body&&, Rest&&...) {
    if constexpr (!std::is_same_v<std::remove_cvref_t<Body>, OwnRecords>) fields_.push_back(&list);
  }
  template <class Count, class... Lists>
  void listsTogether(Count, const Lists&... lists) {
    (fields_.push_back(&lists.list), ...);
  }
  // A record of its own is left to the record, as a step is.
  template <class T, class... Rest>
  void record(T&, Rest...) {}
  template <class Body>
  void when(bool, Body body) {
    body();
  }
  template <class Body>
  void dwgOnly(Body body) {
    body();
  }
  template <class Body>
  void dxfOnly(Body body) {
    body();
  }
  template <class Body>
  void leadingGroups(int, Body body) {
    body();
  }
  template <class Self, class Out, class In>
  void dwgStep(Self&, Out, In) {}
  template <class Self, class Step>
  void afterRead(Self&, Step) {}
  template <class Kind, class List>
  void alsoEntry(Kind, const List&, int) {}
  template <class Kind, class List>
  void countGroup(Kind, const List&, int) {}

  template <class Kind, class T>
  void constant(Kind, T, int) {}
  template <class Self, class DwgOut, class DwgIn, class DxfOut, class DxfIn>
  void step(Self&, DwgOut, DwgIn, DxfOut, DxfIn) {}
  const std::vector<const void*>& fields() const { return fields_; }

 private:
  std::vector<const void*> fields_;
};

class FieldCopy {
 public:
  // `source`: the members of the same list run over the source object.
  explicit FieldCopy(const std::vector<const void*>& source) : source_(source) {}

  template <class Kind, class T, class... Rest>
  void version(Kind, T& member, int, Rest...) {
    assign(member);
  }
  template <class Kind, class T, class... Rest>
  void field(Kind, T& member, int, Rest&&...) {
    assign(member);
  }
  template <class Kind, class List, class... Rest>
  void list(Kind, List& list, int, Rest...) {
    assign(list);
  }
  template <class... Rest>
  void idList(std::unique_ptr<AcDbObjectIdArray>& ids, Rest...) {
    assign(ids);
  }
  template <class... Rest>
  void bytes(std::vector<std::uint8_t>& block, Rest...) {
    assign(block);
  }
  template <class Part, class T, class... Rest>
  void part(const Part&, T& member, Rest...) {
    assign(member);
  }
  template <class Count, class List, class Body, class... Rest>
  void entries(Count, List& list, Body&&, Rest&&...) {
    if constexpr (!std::is_same_v<std::remove_cvref_t<Body>, OwnRecords>) assign(list);
  }
  template <class Count, class... Lists>
  void listsTogether(Count, Lists... lists) {
    (assign(lists.list), ...);
  }
  // A record of its own is left to the record, as a step is.
  template <class T, class... Rest>
  void record(T&, Rest...) {}
  template <class Body>
  void when(bool, Body body) {
    body();
  }
  template <class Body>
  void dwgOnly(Body body) {
    body();
  }
  template <class Body>
  void dxfOnly(Body body) {
    body();
  }
  template <class Body>
  void leadingGroups(int, Body body) {
    body();
  }
  template <class Self, class Out, class In>
  void dwgStep(Self&, Out, In) {}
  template <class Self, class Step>
  void afterRead(Self&, Step) {}
  template <class Kind, class List>
  void alsoEntry(Kind, const List&, int) {}
  template <class Kind, class List>
  void countGroup(Kind, const List&, int) {}
  template <class Kind, class T>
  void constant(Kind, T, int) {}
  template <class Self, class DwgOut, class DwgIn, class DxfOut, class DxfIn>
  void step(Self&, DwgOut, DwgIn, DxfOut, DxfIn) {}

 private:
  template <class T>
  void assign(T& member) {
    member = *static_cast<const T*>(source_[next_++]);
  }
  template <class T>
  void assign(std::unique_ptr<T>& member) {
    const auto& source = *static_cast<const std::unique_ptr<T>*>(source_[next_++]);
    member = source != nullptr ? std::make_unique<T>(*source) : nullptr;
  }
  const std::vector<const void*>& source_;
  std::size_t next_ = 0;
};

// Copies the listed part of `source` into `target`; `list` runs the class's list:
// [](auto& walk, auto& self) { Class::fileFields(walk, self); }.
template <class Self, class List>
void CopyFields(const Self& source, Self& target, List list) {
  FieldSource from;
  list(from, source);
  FieldCopy to(from.fields());
  list(to, target);
}

}  // namespace rebar::filing
