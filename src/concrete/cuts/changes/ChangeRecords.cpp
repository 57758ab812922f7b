// The change records: names, lists of ids and the equalities by key.
//
// The records a cut view's change batch carries: ChangeRecord (the head: a tag read by nothing and
// the command name, -1 from compareName without one), CutElementRecord (a changed placed bar or row: objectId, two
// id lists taking an id once, kind, and transformed, set when the change moved whole formworks; equal by object and
// kind; FindCutElementRecord), ErasedElement (an erased or unerased cut with its viewId, which a copy leaves null
// and an assignment untouched, while a move carries it) and EraseNotice (a target and its elements with their flags;
// setElement lists an element once, with its last flag; deliver tells the target of each element through a cache).
// Element and notice are equal by an id both null or both valid and equal.
#include "concrete/cuts/changes/ChangeRecords.h"

#include <algorithm>
#include <utility>

#include "common/base/MoFqEntity.h"
#include "concrete/cuts/changes/OpenObjectCache.h"

namespace {

// Ids as keys: both null, or both valid and the same.
bool SameKey(AcDbObjectId a, AcDbObjectId b) { return (a.isNull() && b.isNull()) || (a.isValid() && b.isValid() && a == b); }

int AddOnce(AcDbObjectIdArray& ids, AcDbObjectId id) {
  if (!id.isValid() || ids.contains(id)) return -1;
  return ids.append(id);
}

}  // namespace

void ChangeRecord::setCommandName(const wchar_t* text) {
  if (text == nullptr) {
    commandName.reset();
  } else {
    commandName = text;
  }
}

int ChangeRecord::compareName(const wchar_t* text) const {
  if (!commandName) return -1;
  return commandName->compare(text != nullptr ? text : L"");
}

CutElementRecord::CutElementRecord(AcDbObjectId objectId, std::optional<std::wstring> commandName,
                                   Adesk::UInt8 transformed)
    : objectId(objectId), transformed(transformed) {
  this->commandName = std::move(commandName);
}

int CutElementRecord::addFirstId(AcDbObjectId id) { return AddOnce(firstIds, id); }
int CutElementRecord::addSecondId(AcDbObjectId id) { return AddOnce(secondIds, id); }

bool FindCutElementRecord(const std::vector<CutElementRecord>& records, AcDbObjectId objectId, int& index) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i].objectId == objectId) {
      index = static_cast<int>(i);
      return true;
    }
  }
  index = -1;
  return false;
}

bool CutElementRecordIndex::find(AcDbObjectId objectId, int& index) {
  const std::optional<std::size_t> place =
      places_.find(objectId, records_.size(), [this](std::size_t i) { return records_[i].objectId; });
  index = place ? static_cast<int>(*place) : -1;
  return place.has_value();
}

ErasedElement::ErasedElement(const ErasedElement& other)
    : ChangeRecord(other), elementId(other.elementId), erased(other.erased) {}

ErasedElement& ErasedElement::operator=(const ErasedElement& other) {
  ChangeRecord::operator=(other);
  elementId = other.elementId;
  erased = other.erased;
  return *this;
}

bool ErasedElement::operator==(const ErasedElement& other) const { return SameKey(elementId, other.elementId); }

bool EraseNotice::operator==(const EraseNotice& other) const { return SameKey(targetId, other.targetId); }

int EraseNotice::setElement(AcDbObjectId elementId, Adesk::Int32 erased) {
  if (!elementId.isValid()) return -1;
  if (const std::optional<std::size_t> place = placeOf(elementId)) {
    const int index = static_cast<int>(*place);
    if (index < erasedFlags.length()) erasedFlags[index] = erased;
    return index;
  }
  erasedFlags.append(erased);
  return elementIds.append(elementId);
}

std::optional<std::size_t> EraseNotice::placeOf(AcDbObjectId elementId) const {
  return elementPlaces_.find(elementId, static_cast<std::size_t>(elementIds.length()),
                             [this](std::size_t i) { return elementIds[static_cast<int>(i)]; });
}

Acad::ErrorStatus EraseNotice::deliver(OpenObjectCache& cache) const {
  MoFqEntity* target = nullptr;
  int targetOpened = 0;
  if (const Acad::ErrorStatus status = cache.openEntity(target, targetId, AcDb::kForWrite, targetOpened);
      status != Acad::eOk) {
    return status;
  }
  const int count = std::min(elementIds.length(), erasedFlags.length());
  for (int i = 0; i < count; ++i) {
    AcDbObject* element = nullptr;
    int elementOpened = 0;
    if (cache.openObject(element, elementIds[i], AcDb::kForRead, elementOpened, /*openErased=*/true) != Acad::eOk) {
      continue;
    }
    target->erasedNotify(element, erasedFlags[i] != 0 ? Adesk::kTrue : Adesk::kFalse);
    cache.close(elementIds[i], elementOpened);
  }
  return cache.close(targetId, targetOpened);
}
