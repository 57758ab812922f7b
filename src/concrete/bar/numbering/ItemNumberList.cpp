// ItemNumberList: binding to the drawing's list object, and the operations on the numbers.
#include "concrete/bar/numbering/ItemNumberList.h"

#include "common/status/Status.h"
#include "concrete/bar/numbering/DictionaryLookup.h"
#include "concrete/bar/numbering/MoRcBarItemsDef.h"
#include "concrete/bar/numbering/OpenedItemList.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"

namespace {

AcDbObject* makeBarList() { return new MoRcBarItemsDef(); }
AcDbObject* makeYardList() { return new MoRcBarYardItemsDef(); }

AcDbDatabase* databaseOrWorking(AcDbDatabase* database) {
  return database != nullptr ? database : acdbHostApplicationServices()->workingDatabase();
}

}  // namespace

const ItemNumberList::Family ItemNumberList::kBarFamily = {kBarDictionaryName, kBarItemsKey, &makeBarList};
const ItemNumberList::Family ItemNumberList::kYardFamily = {kYardDictionaryName, kYardItemsKey, &makeYardList};

ItemNumberList::ItemNumberList(AcDbDatabase* database) : ItemNumberList(Unbound{}, database) { bind(kBarFamily); }

ItemNumberList::ItemNumberList(Unbound, AcDbDatabase* database) : database_(databaseOrWorking(database)) {}

ItemNumberList::~ItemNumberList() = default;

// Binding, in the order the drawing is searched:
// 1. the list object under the family's key in its entry; found: nothing is made;
// 2. no entry (32): a new empty dictionary is added as the entry (discarded when it cannot
//    be added), then on as for 3;
// 3. no list object (22): the entry is taken for read through the named-object dictionary
//    opened for write; when the key is still free the entry is upgraded and an empty list
//    object is added under the key.
// Then the entry's id is read, and the cursor starts at 0.
ItemNumberList::BindResult ItemNumberList::bind(const Family& family) {
  BindResult result = BindResult::kBound;
  int status = FindDictionaryObject(family.listKey, listId_, database_, family.dictionaryName);
  if (status == status::kNoNamedObjectEntry) {
    AcDbDictionary* namedObjects = nullptr;
    if (database_->getNamedObjectsDictionary(namedObjects, AcDb::kForWrite) != Acad::eOk) {
      result = BindResult::kEntryNotAdded;
    } else {
      auto* entry = new AcDbDictionary();
      if (namedObjects->setAt(family.dictionaryName, entry, dictionaryId_) == Acad::eOk) {
        entry->close();
      } else {
        delete entry;
        result = BindResult::kEntryNotAdded;
      }
      namedObjects->close();
    }
    status = Acad::eKeyNotFound;
  }
  if (status == Acad::eKeyNotFound && result == BindResult::kBound) {
    result = BindResult::kListNotMade;
    AcDbDictionary* namedObjects = nullptr;
    if (database_->getNamedObjectsDictionary(namedObjects, AcDb::kForWrite) == Acad::eOk) {
      AcDbObject* object = nullptr;
      const Acad::ErrorStatus entryStatus = namedObjects->getAt(family.dictionaryName, object, AcDb::kForRead);
      namedObjects->close();
      if (entryStatus == Acad::eOk) {
        AcDbDictionary* entry = AcDbDictionary::cast(object);
        if (entry != nullptr && entry->has(family.listKey)) {
          result = BindResult::kBound;  // made meanwhile: nothing to make
        } else if (entry != nullptr) {
          const Acad::ErrorStatus upgrade = entry->upgradeOpen();
          if (upgrade == Acad::eOk || upgrade == Acad::eWasOpenForWrite) {
            AcDbObject* list = family.makeList();
            if (entry->setAt(family.listKey, list, listId_) == Acad::eOk) {
              list->close();
              result = BindResult::kBound;
            } else {
              delete list;
            }
          }
        }
        object->close();
      }
    }
  }
  if (database_ != nullptr) {
    AcDbDictionary* namedObjects = nullptr;
    if (database_->getNamedObjectsDictionary(namedObjects, AcDb::kForRead) == Acad::eOk) {
      namedObjects->getAt(family.dictionaryName, dictionaryId_);
      namedObjects->close();
    }
  }
  cursor_ = 0;
  return result;
}

int ItemNumberList::lastNumber(Adesk::Int32& number) const {
  OpenedItemList opened(listId_, AcDb::kForRead);
  if (!opened) return opened.status();
  const AcArray<Adesk::Int32>& numbers = opened->numbers();
  if (numbers.isEmpty() || numbers.last() == 0) {
    number = -1;
    return status::kOutOfRange;
  }
  number = numbers.last();
  return Acad::eOk;
}

bool ItemNumberList::contains(Adesk::Int32 number) const {
  OpenedItemList opened(listId_, AcDb::kForRead);
  return opened && opened->numbers().contains(number);
}

int ItemNumberList::insert(Adesk::Int32 number) {
  if (number < 1) return Acad::eOk;
  OpenedItemList opened(listId_, AcDb::kForWrite);
  if (!opened) return opened.status();
  const AcArray<Adesk::Int32>& numbers = opened->numbers();
  if (numbers.isEmpty() || numbers.last() < number) {
    opened->numbersForWrite().append(number);
  } else if (numbers.last() > number) {
    int index = 0;
    while (numbers[index] < number) ++index;
    if (numbers[index] != number) {
      opened->numbersForWrite().insertAt(index, number);
      if (index <= cursor_) ++cursor_;
    }
  }
  return Acad::eOk;
}

int ItemNumberList::remove(Adesk::Int32 number) {
  if (number < 1) return Acad::eOk;
  OpenedItemList opened(listId_, AcDb::kForWrite);
  if (!opened) return opened.status();
  const AcArray<Adesk::Int32>& numbers = opened->numbers();
  if (numbers.isEmpty()) return status::kOutOfRange;
  int index = -1;
  if (!numbers.find(number, index)) return status::kEntryMissing;
  opened->numbersForWrite().removeAt(index);
  if (index < cursor_) --cursor_;
  return Acad::eOk;
}

int ItemNumberList::clear(AcDbObjectId listObjectId) {
  OpenedItemList opened(listObjectId, AcDb::kForWrite);
  if (!opened) return opened.status();
  opened->numbersForWrite().removeAll();
  return Acad::eOk;
}

void ReleaseItemNumberList(YardItemNumberList* list) { delete list; }
