// What every record class repeats around its field list, done once: the open checks, its base
// class's part, the DXF subclass marker, the readers' rules, the DXF reader's answer and the
// lists emptied before a read. A class names its rules once in its filing file (a `Record`) and
// each of its four entry points is one call; a step of its own stays beside that call: before
// it (what is let go of before the open check), after it (links asked for once read), or between
// the pieces readBase / readFields and readDxfBase / readDxfFields (a record older than a block,
// groups read its own way). The readers take the step that empties the lists
// (kRecord.dwgIn(*this, f, &Class::clear)), run where dwgEmptying / dxfEmptying say.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <type_traits>

#include "common/filing/DxfItemsInOrder.h"
#include "common/filing/DxfOwnGroups.h"
#include "common/filing/ExpectedGroup.h"
#include "common/filing/RecordAccess.h"
#include "common/filing/RecordFields.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbObject.h"

namespace rebar::filing {

// The base of a record filed inside another record (a text row, a leader): no base part and no
// open checks.
struct NoBase {};

// Whether an entry point checks that the object is open for it first (a writer: read enabled; a
// reader, under every filer: write enabled, which takes the undo snapshot).
enum class OpenCheck { kNone, kChecked };
struct OpenChecks {
  OpenCheck dwgOut = OpenCheck::kChecked;
  OpenCheck dwgIn = OpenCheck::kChecked;
  OpenCheck dxfOut = OpenCheck::kChecked;
  OpenCheck dxfIn = OpenCheck::kChecked;
};
inline constexpr OpenChecks kNoOpenChecks{OpenCheck::kNone, OpenCheck::kNone, OpenCheck::kNone, OpenCheck::kNone};

// What the DWG entry points answer after their walk: its answer (the status that stopped it,
// else the filer's), or, with kFilerIgnored, eOk for the writer and for the reader the status
// that stopped its walk, else eOk (a record taken as read whatever the filer says after it).
enum class DwgAnswer { kWalk, kFilerIgnored };

// How the DXF reader reads the record's own groups after its marker.
enum class DxfReading {
  kByGroupCode,   // any order: each own group handed to the list (DxfFieldReader::take)
  kInOrder,       // the list run once, each entry reading the next group (`inOrder`)
  kItemsInOrder,  // in order, a missing item costing only its value (DxfItemsInOrder.h)
};
// What the DXF reader answers without its subclass marker (nothing of the record read).
enum class WithoutMarker { kBadDxfSequence, kFilerStatus };
// What the in-order DXF reader answers after its walk.
enum class DxfAnswer {
  kWalk,                  // the walk's answer (DxfFieldReader::finish)
  kFilerFailureFirst,     // the filer's failure, else the walk's
  kFilerFailureStands,    // eOk over a failed filer (its status stands for the reader), else the walk's
};
// When a reader empties the lists (the step passed to dwgIn and dxfIn): once the base's part
// and the marker read (DWG: the base's part); before the marker is looked for (DXF; a record
// without it then leaves them empty too); or right after the open check, before the base's part.
enum class Emptying { kAfterMarker, kBeforeMarker, kBeforeBase };
// By group code, a group no entry of the list takes.
enum class OtherGroup {
  kRefused,     // pushed back, the record answering eInvalidDxfCode
  kPassedOver,  // read over, the record reading on
};

struct RecordRules {
  const ACHAR* subclass = nullptr;  // the DXF subclass marker
  OpenChecks checks{};
  DwgFieldReader::OnFailure dwgFailure = DwgFieldReader::OnFailure::kGoOn;
  DwgAnswer dwgAnswer = DwgAnswer::kWalk;
  DxfReading dxfReading = DxfReading::kByGroupCode;
  DxfFieldReader::InOrder inOrder{};  // kInOrder
  WithoutMarker withoutMarker = WithoutMarker::kBadDxfSequence;
  DxfAnswer dxfAnswer = DxfAnswer::kWalk;
  Emptying dwgEmptying = Emptying::kAfterMarker;
  Emptying dxfEmptying = Emptying::kAfterMarker;
  OtherGroup otherGroup = OtherGroup::kRefused;  // kByGroupCode

  // The same rules for another class's marker.
  constexpr RecordRules withSubclass(const ACHAR* name) const {
    RecordRules rules = *this;
    rules.subclass = name;
    return rules;
  }
};

// The fixed-order DXF rule of the description records: a group of another code refused with the
// code expected (ExpectedGroup.h).
inline constexpr DxfFieldReader::InOrder kExpectingOrder{.onOtherGroup = DxfFieldReader::OnOtherGroup::kStopExpecting};

// A record class's four entry points over its field list (`Self::fileFields`), after the part of
// its base class: `DwgBase` in DWG, `DxfBase` in DXF (NoBase: none). The readers take an optional
// step that empties the lists (`emptyLists`, called as emptyLists(self), e.g. a member function
// pointer), run where the rules' `dwgEmptying` and `dxfEmptying` say.
template <class DwgBase, class DxfBase = DwgBase>
class Record {
 public:
  constexpr explicit Record(RecordRules rules) : rules_(rules) {}
  constexpr const RecordRules& rules() const { return rules_; }

  template <class Self>
  Acad::ErrorStatus dwgOut(const Self& self, AcDbDwgFiler* filer) const {
    if (const Acad::ErrorStatus status = writeBase(self, filer, rules_.checks.dwgOut); status != Acad::eOk) {
      return status;
    }
    DwgFieldWriter fields(filer);
    RecordAccess::fields(fields, self);
    return rules_.dwgAnswer == DwgAnswer::kFilerIgnored ? Acad::eOk : fields.finish();
  }

  template <class Self, class EmptyLists = std::nullptr_t>
  Acad::ErrorStatus dwgIn(Self& self, AcDbDwgFiler* filer, EmptyLists emptyLists = nullptr) const {
    if (const Acad::ErrorStatus status = readBase(self, filer, emptyLists); status != Acad::eOk) return status;
    return readFields(self, filer);
  }

  template <class Self>
  Acad::ErrorStatus dxfOut(const Self& self, AcDbDxfFiler* filer) const {
    if (const Acad::ErrorStatus status = writeBase(self, filer, rules_.checks.dxfOut); status != Acad::eOk) {
      return status;
    }
    filer->writeSubclassMarker(rules_.subclass);
    DxfFieldWriter fields(filer);
    RecordAccess::fields(fields, self);
    return fields.finish();
  }

  // `versionBefore`: the version the list's gates compare with until its version group reads.
  template <class Self, class EmptyLists = std::nullptr_t>
  Acad::ErrorStatus dxfIn(Self& self, AcDbDxfFiler* filer, EmptyLists emptyLists = nullptr,
                          Adesk::Int32 versionBefore = 0) const {
    if (const std::optional<Acad::ErrorStatus> ended = readDxfBase(self, filer, emptyLists)) return *ended;
    return readDxfFields(self, filer, versionBefore);
  }

  // The DXF reader's own groups, after readDxfBase: the list read by the record's rule, and the
  // reader's answer.
  template <class Self>
  Acad::ErrorStatus readDxfFields(Self& self, AcDbDxfFiler* filer, Adesk::Int32 versionBefore = 0) const {
    auto list = [&self](auto& walk) { RecordAccess::fields(walk, self); };
    switch (rules_.dxfReading) {
      case DxfReading::kByGroupCode: return readByGroupCode(filer, list, versionBefore);
      case DxfReading::kInOrder: {
        DxfFieldReader fields(filer, rules_.inOrder, versionBefore);
        list(fields);
        return answer(filer, fields.finish());
      }
      case DxfReading::kItemsInOrder: return ReadDxfItemsInOrder(filer, rules_.subclass, list, versionBefore);
    }
    return Acad::eOk;
  }

  // The DXF reader up to the record's own groups: the open check, the base's part, the marker
  // and the lists emptied where the rules say. An answer when the record ends there (the base's
  // failure, or no marker: nothing of the record read); none when its own groups follow. For a
  // class whose reader reads its own groups its own way.
  template <class Self, class EmptyLists = std::nullptr_t>
  std::optional<Acad::ErrorStatus> readDxfBase(Self& self, AcDbDxfFiler* filer,
                                               EmptyLists emptyLists = nullptr) const {
    check(self, rules_.checks.dxfIn);
    if (rules_.dxfEmptying == Emptying::kBeforeBase) empty(self, emptyLists);
    if constexpr (!std::is_same_v<DxfBase, NoBase>) {
      if (const Acad::ErrorStatus status = self.DxfBase::dxfInFields(filer); status != Acad::eOk) return status;
    }
    if (rules_.dxfEmptying == Emptying::kBeforeMarker) empty(self, emptyLists);
    // Items in order ask for the marker themselves (DxfItemsInOrder.h).
    if (rules_.dxfReading != DxfReading::kItemsInOrder && !filer->atSubclassData(rules_.subclass)) {
      return rules_.withoutMarker == WithoutMarker::kBadDxfSequence ? Acad::eBadDxfSequence : filer->filerStatus();
    }
    if (rules_.dxfEmptying == Emptying::kAfterMarker) empty(self, emptyLists);
    return std::nullopt;
  }

  // The DWG reader up to the record's own fields: the open check, the base's part and the lists
  // emptied where the rules say.
  template <class Self, class EmptyLists = std::nullptr_t>
  Acad::ErrorStatus readBase(Self& self, AcDbDwgFiler* filer, EmptyLists emptyLists = nullptr) const {
    check(self, rules_.checks.dwgIn);
    if (rules_.dwgEmptying == Emptying::kBeforeBase) empty(self, emptyLists);
    if constexpr (!std::is_same_v<DwgBase, NoBase>) {
      if (const Acad::ErrorStatus status = self.DwgBase::dwgInFields(filer); status != Acad::eOk) return status;
    }
    if (rules_.dwgEmptying != Emptying::kBeforeBase) empty(self, emptyLists);
    return Acad::eOk;
  }

  // The DWG reader's own fields, after readBase.
  template <class Self>
  Acad::ErrorStatus readFields(Self& self, AcDbDwgFiler* filer) const {
    DwgFieldReader fields(filer, rules_.dwgFailure);
    RecordAccess::fields(fields, self);
    if (rules_.dwgAnswer == DwgAnswer::kFilerIgnored && !fields.stopped()) return Acad::eOk;
    return fields.finish();
  }

  // The in-order DXF reader's answer after a walk that answered `walked`.
  Acad::ErrorStatus answer(AcDbDxfFiler* filer, Acad::ErrorStatus walked) const {
    switch (rules_.dxfAnswer) {
      case DxfAnswer::kWalk: return walked;
      case DxfAnswer::kFilerFailureFirst:
        return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : walked;
      case DxfAnswer::kFilerFailureStands: return ExpectingReaderAnswer(filer, walked);
    }
    return walked;
  }

 private:
  template <class Self, class Filer>
  Acad::ErrorStatus writeBase(const Self& self, Filer* filer, OpenCheck openCheck) const {
    check(self, openCheck);
    if constexpr (std::is_same_v<Filer, AcDbDwgFiler>) {
      if constexpr (std::is_same_v<DwgBase, NoBase>) {
        return Acad::eOk;
      } else {
        return self.DwgBase::dwgOutFields(filer);
      }
    } else {
      if constexpr (std::is_same_v<DxfBase, NoBase>) {
        return Acad::eOk;
      } else {
        return self.DxfBase::dxfOutFields(filer);
      }
    }
  }

  // A writer's object is const (read enabled), a reader's not (write enabled).
  template <class Self>
  static void check(Self& self, OpenCheck openCheck) {
    if constexpr (std::is_base_of_v<AcDbObject, std::remove_const_t<Self>>) {
      if (openCheck == OpenCheck::kNone) return;
      if constexpr (std::is_const_v<Self>) {
        self.assertReadEnabled();
      } else {
        self.assertWriteEnabled();
      }
    }
  }

  template <class Self, class EmptyLists>
  static void empty(Self& self, EmptyLists emptyLists) {
    if constexpr (!std::is_same_v<EmptyLists, std::nullptr_t>) std::invoke(emptyLists, self);
  }

  // By group code: the own groups up to the end of the object or its extended data, which
  // follows and is left for the object.
  template <class List>
  Acad::ErrorStatus readByGroupCode(AcDbDxfFiler* filer, List list, Adesk::Int32 versionBefore) const {
    DxfFieldReader fields(filer, versionBefore);
    resbuf item{};
    while (NextOwnDxfGroup(filer, item)) {
      if (!fields.take(item, list)) {
        if (rules_.otherGroup == OtherGroup::kPassedOver) continue;
        filer->pushBackItem();
        return Acad::eInvalidDxfCode;
      }
      if (fields.stopped()) return fields.status();
    }
    return filer->filerStatus();
  }

  RecordRules rules_;
};

}  // namespace rebar::filing
