// ItemNumberList's work with bar definitions: filing a definition under a free number,
// bringing list and dictionary in step, and the two questions other parts ask of the lists.
#include <cstdint>
#include <string>

#include "common/status/Status.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/numbering/DictionaryLookup.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "concrete/bar/numbering/OpenedItemList.h"
#include "db/AcDbDictionary.h"

// Files a bar definition in the dictionary under a number that is also entered in the number list,
// brings the two back in step, and answers which numbers are used or come next. Filing settles the
// number first, then lists it, then writes the dictionary. Where the two disagree, rebuild follows
// the dictionary, and UsedItemNumbers runs it before reading the list.
int ItemNumberList::addDefinition(MoRcBarDefinition* definition, AcDbObjectId& entryId) {
  if (definition == nullptr) return Acad::eNullObjectPointer;
  int key = 0;
  definition->getItemNumber(key);
  Adesk::Int32 number = key;
  if (contains(key)) {
    Adesk::Int32 last = 0;
    // A taken number is replaced by the one after the last, and gaps are not filled: with 1, 2 and
    // 5 listed, a definition numbered 2 becomes 6.
    number = lastNumber(last) == Acad::eOk ? last + 1 : 1;
    if (const Acad::ErrorStatus status = definition->setItemKeyDirect(std::to_wstring(number).c_str());
        status != Acad::eOk) {
      return status;
    }
  }
  // insert passes over numbers below 1 and still answers eOk, so such a definition is filed
  // without being listed.
  if (const int status = insert(number); status != Acad::eOk) return status;
  AcDbDictionary* dictionary = nullptr;
  if (const Acad::ErrorStatus status = acdbOpenObject(dictionary, dictionaryId_, AcDb::kForWrite);
      status != Acad::eOk) {
    return status;
  }
  const Acad::ErrorStatus status = dictionary->setAt(definition->itemKey(), definition, entryId);
  dictionary->close();
  return status;
}

void ItemNumberList::rebuild() {
  AcArray<Adesk::Int32> unfiled;
  {
    // The inner block ends the use of the opened list before the removals, because remove opens
    // the same list for write itself.
    OpenedItemList opened(listId_, AcDb::kForWrite);
    if (!opened) return;
    const AcArray<Adesk::Int32> numbers = opened->numbers();
    for (const Adesk::Int32 number : numbers) {
      const std::wstring key = std::to_wstring(number);
      AcDbObjectId definitionId;
      if (FindBarDefinitionByItem(key.c_str(), definitionId) != Acad::eOk) {
        unfiled.append(number);
        continue;
      }
      AcDbObject* object = nullptr;
      if (acdbOpenObject(object, definitionId, AcDb::kForWrite) != Acad::eOk) continue;
      if (MoRcBarDefinition* definition = MoRcBarDefinition::cast(object); definition != nullptr) {
        int ownNumber = 0;
        definition->getItemNumber(ownNumber);
        // The dictionary key wins over the definition's own number: one filed under 4 that calls
        // itself 7 is set to 4.
        if (ownNumber != number) definition->setItemKeyDirect(key.c_str());
      }
      object->close();
    }
  }
  for (const Adesk::Int32 number : unfiled) remove(number);
}

// The list's numbers are exactly the runs of consecutive entries between its gaps, so the
// entries are taken as they stand (numbers below 1 are no position numbers).
bool UsedItemNumbers(AcArray<Adesk::Int32>& numbers) {
  ItemNumberList list;
  list.rebuild();
  Adesk::Int32 last = 0;
  const int status = list.lastNumber(last);
  // An empty list is a valid answer and leaves the caller's array as it was.
  if (status == status::kOutOfRange) return true;
  if (status != Acad::eOk) return false;
  OpenedItemList opened(list.listId(), AcDb::kForRead);
  if (!opened) return false;
  for (const Adesk::Int32 number : opened->numbers()) {
    // The caller's earlier entries are kept, and a number already among them is not added twice.
    if (number > 0 && !numbers.contains(number)) numbers.append(number);
  }
  return true;
}

bool NextYardItemNumber(Adesk::Int32& number) {
  const YardItemNumberList list;
  Adesk::Int32 last = 0;
  const int status = list.lastNumber(last);
  // A list that is empty or has no object yet starts the numbering at 1.
  if (status == status::kOutOfRange || status == Acad::eNullObjectId) {
    number = 1;
    return true;
  }
  // INT32_MAX has no successor, and adding 1 to it would overflow. The number is not reserved:
  // until it is inserted, another call gives the same one.
  if (status != Acad::eOk || last == INT32_MAX) return false;
  number = last + 1;
  return true;
}
