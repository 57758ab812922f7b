// The records in which a cut view's batch carries changes: `ChangeRecord`, the head every record
// begins with (the command under which something changed); `CutElementRecord`, a changed placed
// bar or bar row, handed to its bar cut as the first context entry of an update; `ErasedElement`,
// an erased or unerased bar cut; `EraseNotice`, what one object must be told about erased
// elements. Plain values: copies duplicate the command name.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "base/AcadErrorStatus.h"
#include "base/AdeskTypes.h"
#include "common/database/FirstPlaceIndex.h"

class OpenObjectCache;

struct ChangeRecord {
  // 0 after construction; copied with the record and read by nothing.
  Adesk::Int32 tag = 0;
  // The command under which the change happened ("ERASE", "MOVE", "MORCCOPYALL", ...), or none.
  std::optional<std::wstring> commandName;

  // Keeps a copy of the text; a null text leaves the record without a name.
  void setCommandName(const wchar_t* text);
  // The wide-string comparison of the name with the text (0 when equal, a null text compared as
  // empty); -1 for a record without a name, so that it never matches a command.
  int compareName(const wchar_t* text) const;
};

struct CutElementRecord : ChangeRecord {
  // The changed object; the bar cuts open it as a placed bar.
  AcDbObjectId objectId;
  // Ids added by addFirstId / addSecondId; kept for whoever fills the record, read by nothing.
  AcDbObjectIdArray firstIds;
  AcDbObjectIdArray secondIds;
  // Part of the record's identity beside the object.
  Adesk::UInt8 kind = 0;
  // Set when the change moved the object with its whole formwork: a bar cut updated with the
  // record then leaves itself alone under COPY and MIRROR and follows its bar under MOVE and
  // ROTATE.
  Adesk::UInt8 transformed = 0;

  CutElementRecord() = default;
  CutElementRecord(AcDbObjectId objectId, std::optional<std::wstring> commandName, Adesk::UInt8 transformed);

  // Equal when the object and the kind are.
  bool operator==(const CutElementRecord& other) const { return objectId == other.objectId && kind == other.kind; }

  // -1 for an invalid id or one the list holds already; else the id is appended and its index
  // answered.
  int addFirstId(AcDbObjectId id);
  int addSecondId(AcDbObjectId id);
};

// Whether the list holds a record about the object; the index of the first in `index` (-1 when
// none does).
bool FindCutElementRecord(const std::vector<CutElementRecord>& records, AcDbObjectId objectId, int& index);

// FindCutElementRecord answered from an index of the list, for one batch that asks about many
// objects: the same first record, without a walk per question.
class CutElementRecordIndex {
 public:
  explicit CutElementRecordIndex(const std::vector<CutElementRecord>& records) : records_(records) {}
  bool find(AcDbObjectId objectId, int& index);

 private:
  const std::vector<CutElementRecord>& records_;
  FirstPlaceIndex places_;
};

struct ErasedElement : ChangeRecord {
  // The bar cut that was erased or unerased; the key of the record.
  AcDbObjectId elementId;
  // 1 erased, 0 unerased.
  Adesk::Int32 erased = 1;
  // The element's cut view, filled while the batch is processed. A copy leaves it null and an
  // assignment leaves the receiver's as it was: it belongs to the entry it was found for. A move
  // (a list growing or closing up) carries it along.
  AcDbObjectId viewId;

  ErasedElement() = default;
  explicit ErasedElement(AcDbObjectId elementId) : elementId(elementId) {}
  ErasedElement(const ErasedElement& other);
  ErasedElement& operator=(const ErasedElement& other);
  ErasedElement(ErasedElement&&) noexcept = default;
  ErasedElement& operator=(ErasedElement&&) noexcept = default;
  ~ErasedElement() = default;

  // Equal when both element ids are null, or both valid and the same.
  bool operator==(const ErasedElement& other) const;
};

struct EraseNotice : ChangeRecord {
  // The object to be told: a description, a bar-row dimension, a placed bar or a cut view.
  AcDbObjectId targetId;
  // The elements it is told about, and beside each 1 (erased) or 0 (unerased).
  AcDbObjectIdArray elementIds;
  AcArray<Adesk::Int32> erasedFlags;

  EraseNotice() = default;
  explicit EraseNotice(AcDbObjectId targetId) : targetId(targetId) {}

  // Equal when both target ids are null, or both valid and the same.
  bool operator==(const EraseNotice& other) const;

  // Records the element with its flag: -1 for an invalid id; an element listed already keeps its
  // index and takes the new flag (when the flag list reaches that far); a new one is appended.
  // Answers the element's index.
  int setElement(AcDbObjectId elementId, Adesk::Int32 erased);

  // The element's index in elementIds (first listing), from an index that follows the list.
  std::optional<std::size_t> placeOf(AcDbObjectId elementId) const;

  // Tells the target of each element, in order, through the cache: the target opened as an
  // entity of the system for write (its open status answered when that fails), each element
  // opened for read, erased ones too, and handed to the target's erasedNotify with its flag (an
  // element that does not open is passed over; so is an index beyond either list). Answers the
  // status of the target's close.
  Acad::ErrorStatus deliver(OpenObjectCache& cache) const;

 private:
  mutable FirstPlaceIndex elementPlaces_;
};
