// MoRcBarDefinition: registration in the family's dictionary under the item key, and the item
// numbers. The position number lives in three places that are kept in step: the item key, the
// dictionary entry ("MORC_BAR_DICT" or "MORC_YARD_DICT") and the list of used numbers ("ITEMS"
// or "ITEMSYARD").
//
// A failed dictionary iterator answers 123 like every other dictionary failure; a negative position number is
// refused before a rename moves anything; setValues (MoRcBarDefinitionUpdate.cpp) answers the first failure of its
// applying pass (the definition found again there is none) and runs every setter of that pass.
#include <string>

#include "common/status/Status.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/detail/BarFamily.h"
#include "concrete/bar/numbering/DictionaryLookup.h"
#include "db/AcDbDatabase.h"

using namespace bar_detail;

namespace {

bool IsShapeWarning(Acad::ErrorStatus status) {
  return status == status::kTooLong || status == status::kSegmentShort ||
         status == status::kRingWarning;
}

bool IsUnnumberedKey(const std::wstring& key) { return key == L"0"; }

// Gets the family's dictionary for write through the named-object dictionary opened for write,
// making an empty one when the entry is missing. 0, 123 after the box, or 137 when the entry
// holds no dictionary.
Acad::ErrorStatus OpenOrMakeFamilyDictionary(const MoRcBarDefinition& definition,
                                             OpenedObject<AcDbDictionary>& dictionary) {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (database == nullptr) {
    ShowDictionaryFailure(Acad::eNoDatabase);
    return status::kEqualSearchStopped;
  }
  AcDbDictionary* rawNamedObjects = nullptr;
  Acad::ErrorStatus es = database->getNamedObjectsDictionary(rawNamedObjects, AcDb::kForWrite);
  if (es != Acad::eOk) {
    ShowDictionaryFailure(es);
    return status::kEqualSearchStopped;
  }
  OpenedObject<AcDbDictionary> namedObjects;
  namedObjects.adopt(rawNamedObjects);
  const ACHAR* name = FamilyDictionaryName(definition);
  AcDbObject* entry = nullptr;
  es = namedObjects->getAt(name, entry, AcDb::kForWrite);
  if (es == Acad::eKeyNotFound) {
    auto* made = new AcDbDictionary();
    AcDbObjectId madeId;
    es = namedObjects->setAt(name, made, madeId);
    if (es != Acad::eOk) {
      delete made;
      namedObjects.close();
      ShowDictionaryFailure(es);
      return status::kEqualSearchStopped;
    }
    entry = made;
  } else if (es != Acad::eOk) {
    namedObjects.close();
    ShowDictionaryFailure(es);
    return status::kEqualSearchStopped;
  }
  namedObjects.close();
  AcDbDictionary* family = AcDbDictionary::cast(entry);
  if (family == nullptr) {
    entry->close();
    return status::kEntryMissing;
  }
  dictionary.adopt(family);
  return Acad::eOk;
}

}  // namespace

// ---- posting ----

Acad::ErrorStatus MoRcBarDefinition::postToDictionary(std::wstring* keyOut, AcDbObjectId* idOut,
                                                      AcGeMatrix3d* transformOut, AcGeVector3d* shiftOut,
                                                      Adesk::Boolean checkTaken) {
  normalizeOrientation(shiftOut);
  const Acad::ErrorStatus s = validateAndRegister(keyOut, idOut, transformOut, checkTaken);
  if (s != Acad::eOk && s != status::kEqualShapeOtherText && !IsShapeWarning(s)) return s;

  {
    OpenedObject<AcDbDictionary> dictionary;
    const Acad::ErrorStatus opened = OpenFamilyDictionary(*this, AcDb::kForWrite, dictionary);
    if (opened != Acad::eOk) return status::kEqualSearchStopped;
    // The entry under the key is replaced; the object it held stays alive, without owner.
    if (dictionary->has(itemKey_.c_str())) dictionary->remove(itemKey_.c_str());
    AcDbObjectId entryId;
    const Acad::ErrorStatus added = dictionary->setAt(itemKey_.c_str(), this, entryId);
    dictionary.close();
    if (added != Acad::eOk) {
      ShowDictionaryFailure(added);
      return status::kEqualSearchStopped;
    }
  }
  {
    // The list object is opened while the definition is only read.
    const ReadOnlyWhile readOnly(this);
    takeItemNumber(itemKey_.c_str());
  }
  return s;
}

Acad::ErrorStatus MoRcBarDefinition::validateAndRegister(std::wstring* keyOut, AcDbObjectId* idOut,
                                                         AcGeMatrix3d* transformOut, Adesk::Boolean checkTaken) {
  if (itemKey_.empty()) return Acad::eKeyNotFound;
  const Acad::ErrorStatus invalid = validate(nullptr, nullptr);
  if (invalid != Acad::eOk) return invalid;
  Acad::ErrorStatus s = refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
  if (s != Acad::eOk && !IsShapeWarning(s)) return s;

  bool taken = false;
  {
    OpenedObject<AcDbDictionary> dictionary;
    const Acad::ErrorStatus opened = OpenOrMakeFamilyDictionary(*this, dictionary);
    if (opened != Acad::eOk) return opened;
    taken = dictionary->has(itemKey_.c_str());
  }

  if (checkTaken && taken && !IsUnnumberedKey(itemKey_)) {
    if (!isVariable()) return status::kKeyTaken;
    AcDbObjectId registeredId;
    if (FindBarDefinitionByItem(itemKey_.c_str(), registeredId) != 0) return status::kKeyTaken;
    OpenedObject<MoRcBarDefinition> registered(registeredId, AcDb::kForRead);
    if (!registered) return status::kKeyTaken;
    if (registered->isVariable() && getMatchTransform(registered.get(), nullptr)) {
      return status::kKeyTakenByVariable;
    }
    return status::kKeyTaken;
  }

  if (IsUnnumberedKey(itemKey_) || isVariable()) return s;
  const Acad::ErrorStatus found = findEqualInDictionary(keyOut, idOut, transformOut);
  if (found == status::kEqualSearchStopped || found == status::kEqualDefinitionFound || found == status::kEqualShapeOtherText) s = found;
  return s;
}

// ---- renaming ----

Acad::ErrorStatus MoRcBarDefinition::setItem(const wchar_t* key) { return renameItem(key, /*fromUnnumbered=*/true); }

Acad::ErrorStatus MoRcBarDefinition::renameItem(const wchar_t* key, Adesk::Boolean fromUnnumbered) {
  if (key == nullptr) return status::kRefusedOrUnavailable;
  const Adesk::Int32 newNumber = KeyNumber(key);
  const Adesk::Int32 oldNumber = KeyNumber(itemKey_.c_str());
  // A negative number is refused before anything moves, so that the dictionary entry, the key
  // and the list cannot be left disagreeing.
  if (newNumber < 0 || oldNumber < 0) return Acad::eInvalidInput;

  // The list handle is made before the dictionary is opened: making it may look into the
  // dictionary itself.
  const std::unique_ptr<ItemNumberList> numbers = FamilyItemNumbers(*this);
  {
    OpenedObject<AcDbDictionary> dictionary;
    if (OpenFamilyDictionary(*this, AcDb::kForWrite, dictionary) != Acad::eOk) return status::kEqualSearchStopped;
    if (fromUnnumbered) {
      if (!dictionary->setName(L"0", key)) return status::kRefusedOrUnavailable;
    } else {
      if (numbers->contains(newNumber)) return status::kEqualDefinitionFound;
      Acad::ErrorStatus moved = Acad::eOk;
      AcDbObjectId entryId;
      std::wstring currentName;
      if (dictionary->has(itemKey_.c_str())) {
        dictionary->remove(itemKey_.c_str());
        moved = dictionary->setAt(key, this, entryId);
      } else if (!objectId().isNull() && dictionary->nameAt(objectId(), currentName) == Acad::eOk) {
        if (!dictionary->setName(currentName.c_str(), key)) moved = status::kRefusedOrUnavailable;
      } else {
        moved = dictionary->setAt(key, this, entryId);
      }
      if (moved != Acad::eOk) {
        dictionary.close();
        ShowDictionaryFailure(moved);
        return status::kEqualSearchStopped;
      }
    }
  }

  if (numbers->contains(newNumber)) return status::kEqualDefinitionFound;
  const int removed = numbers->remove(oldNumber);
  const bool tolerated = removed == status::kOutOfRange || removed == status::kEntryMissing;
  if (removed != Acad::eOk && !(tolerated && !IsYardFamily(*this))) return status::Code(removed);
  assertWriteEnabled();
  if (removed != Acad::eOk) {
    previousItemKey_ = L"-1";
  } else if (itemKey_ != key) {
    previousItemKey_ = itemKey_;
  }
  itemKey_ = key;
  return status::Code(numbers->insert(newNumber));
}

Acad::ErrorStatus MoRcBarDefinition::changeItemNumber(const wchar_t* oldKey, const wchar_t* newKey) {
  if (oldKey == nullptr || newKey == nullptr) return Acad::eInvalidInput;
  const Adesk::Int32 oldNumber = KeyNumber(oldKey);
  const Adesk::Int32 newNumber = KeyNumber(newKey);
  if (oldNumber < 0 || newNumber < 0) return Acad::eInvalidInput;
  {
    const std::unique_ptr<ItemNumberList> numbers = FamilyItemNumbers(*this);
    if (numbers->contains(newNumber)) return status::kNewKeyTaken;
    if (!numbers->contains(oldNumber)) return status::kOldKeyUnused;
  }
  freeItemNumber(oldKey);
  takeItemNumber(newKey);
  assertWriteEnabled();
  itemKey_ = newKey;
  return Acad::eOk;
}

// ---- item numbers ----

Acad::ErrorStatus MoRcBarDefinition::takeItemNumber(const wchar_t* key) {
  const Adesk::Int32 number = KeyNumber(key);
  if (number < 0) return Acad::eInvalidInput;
  return status::Code(FamilyItemNumbers(*this)->insert(number));
}

Acad::ErrorStatus MoRcBarDefinition::freeItemNumber(const wchar_t* key) {
  const Adesk::Int32 number = KeyNumber(key);
  if (number < 0) return Acad::eInvalidInput;
  const Acad::ErrorStatus removed = status::Code(FamilyItemNumbers(*this)->remove(number));
  if (removed == status::kOutOfRange || removed == status::kEntryMissing) return Acad::eOk;
  if (removed != Acad::eOk) ShowDictionaryFailure(removed);
  return removed;
}
