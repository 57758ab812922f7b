// Lookups of bar definitions by position number and the renaming of their dictionary keys.
#include "concrete/bar/numbering/DictionaryLookup.h"

#include <string>

#include "common/status/Status.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"

namespace {

// Finds objects in two steps, first the dictionary entry in the named-object dictionary and then
// the key inside that entry, and renames keys in the bar dictionary. The results are plain
// integers that mix the program's own status codes with the host's error codes, with eOk as
// success in both. Each dictionary is opened only for its step and closed again before the
// function returns, apart from the entry that openEntry hands to its caller to close.
bool isEmpty(const ACHAR* text) { return text == nullptr || text[0] == L'\0'; }

// Opens the entry of the named-object dictionary for read and closes the named-object
// dictionary. 44 when that cannot be opened, 32 when the entry is missing, 46 when the entry
// is no dictionary, another open failure as it is.
int openEntry(AcDbDatabase* database, const ACHAR* dictionaryName, AcDbDictionary*& entry) {
  // Cleared first, so each failure leaves the caller a null entry and nothing to close.
  entry = nullptr;
  AcDbDictionary* namedObjects = nullptr;
  if (database == nullptr || database->getNamedObjectsDictionary(namedObjects, AcDb::kForRead) != Acad::eOk) {
    return status::kNamedObjectsUnavailable;
  }
  AcDbObject* object = nullptr;
  const Acad::ErrorStatus status =
      namedObjects->getAt(dictionaryName != nullptr ? dictionaryName : kBarDictionaryName, object, AcDb::kForRead);
  // getAt has opened the entry as an object of its own, so the parent can be closed before the
  // status is looked at, which covers the failures as well.
  namedObjects->close();
  if (status == Acad::eKeyNotFound) return status::kNoNamedObjectEntry;
  if (status != Acad::eOk) return status;
  entry = AcDbDictionary::cast(object);
  if (entry == nullptr) {
    // The object is open but cannot be handed out as a dictionary, so it has to be closed here.
    object->close();
    return Acad::eNotThatKindOfClass;
  }
  return Acad::eOk;
}

}  // namespace

int FindDictionaryObject(const ACHAR* key, AcDbObjectId& id, AcDbDatabase* database, const ACHAR* dictionaryName) {
  // Tested before openEntry, which would answer a null database with 44 instead of 124.
  if (database == nullptr) return status::kNoDatabaseToSearch;
  if (isEmpty(key)) return Acad::eKeyNotFound;
  AcDbDictionary* entry = nullptr;
  if (const int status = openEntry(database, dictionaryName, entry); status != Acad::eOk) return status;
  const Acad::ErrorStatus status = entry->getAt(key, id);
  entry->close();
  return status == Acad::eKeyNotFound ? Acad::eKeyNotFound : Acad::eOk;
}

int FindBarDefinitionByItem(const ACHAR* item, AcDbObjectId& id, const ACHAR* dictionaryName) {
  if (isEmpty(item)) return Acad::eKeyNotFound;
  AcDbDictionary* entry = nullptr;
  if (const int status = openEntry(acdbHostApplicationServices()->workingDatabase(), dictionaryName, entry);
      status != Acad::eOk) {
    return status;
  }
  const Acad::ErrorStatus status = entry->getAt(item, id);
  entry->close();
  return status;
}

int FindBarDefinitionByNumber(Adesk::Int32 number, AcDbObjectId& id, const ACHAR* dictionaryName) {
  // The temporary string lives until the call has returned, so the pointer stays valid throughout.
  // The text has no padding: 12 is looked up as "12", not "012".
  return FindBarDefinitionByItem(std::to_wstring(number).c_str(), id, dictionaryName);
}

void RenumberBarDictionaryKeys(AcArray<Adesk::Int32> oldNumbers, AcArray<Adesk::Int32> newNumbers) {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  AcDbDictionary* namedObjects = nullptr;
  if (database == nullptr || database->getNamedObjectsDictionary(namedObjects, AcDb::kForRead) != Acad::eOk) return;
  AcDbObject* object = nullptr;
  const Acad::ErrorStatus status = namedObjects->getAt(kBarDictionaryName, object, AcDb::kForWrite);
  namedObjects->close();
  if (status != Acad::eOk) return;
  if (AcDbDictionary* entry = AcDbDictionary::cast(object); entry != nullptr) {
    // Numbers without a partner are left alone: three old and two new numbers give two renames.
    const int count = oldNumbers.length() < newNumbers.length() ? oldNumbers.length() : newNumbers.length();
    for (int i = 0; i < count; ++i) {
      // The pairs are applied one after another to the same dictionary, so their order matters
      // when one pair's new number is another pair's old number, as with 1 to 2 and 2 to 3.
      entry->setName(std::to_wstring(oldNumbers[i]).c_str(), std::to_wstring(newNumbers[i]).c_str());
    }
  }
  // Closed through object, not entry, so that it is also closed when the cast gave null.
  object->close();
}
