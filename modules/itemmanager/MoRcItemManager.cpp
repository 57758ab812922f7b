// Stand-in of the product line's item manager "MoRcItemManager.arx": "RenameItem" moves a bar
// position from one number to another in the working drawing: the key of "MORC_BAR_DICT", the
// number in "ITEMS" and the definition's own key (set directly). A test can queue failures,
// and reads the calls made while the module stays loaded.
#include <string>
#include <type_traits>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/numbering/DictionaryLookup.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "interfaces/BarModuleProcedures.h"

#define ITEM_MANAGER_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct RenameCall {
  Adesk::Int32 oldNumber;
  Adesk::Int32 newNumber;
  bool answer;
};

struct State {
  int queuedFailures = 0;
  std::vector<RenameCall> calls;
};

State& state() {
  static State instance;
  return instance;
}

// Renames the dictionary key; the id of the definition filed under it.
bool renameKey(const std::wstring& oldKey, const std::wstring& newKey, AcDbObjectId& definitionId) {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return false;
  AcDbObjectId entryId;
  {
    AcDbDictionary* namedObjects = nullptr;
    if (database->getNamedObjectsDictionary(namedObjects, AcDb::kForRead) != Acad::eOk) return false;
    const Acad::ErrorStatus found = namedObjects->getAt(kBarDictionaryName, entryId);
    namedObjects->close();
    if (found != Acad::eOk) return false;
  }
  const OpenedObject<AcDbDictionary> entry(entryId, AcDb::kForWrite);
  if (!entry || entry->getAt(oldKey.c_str(), definitionId) != Acad::eOk) return false;
  return entry->setName(oldKey.c_str(), newKey.c_str());
}

bool rename(Adesk::Int32 oldNumber, Adesk::Int32 newNumber) {
  if (oldNumber < 1 || newNumber < 1 || oldNumber == newNumber) return false;
  const std::wstring newKey = std::to_wstring(newNumber);
  AcDbObjectId definitionId;
  if (!renameKey(std::to_wstring(oldNumber), newKey, definitionId)) return false;
  ItemNumberList numbers;
  numbers.remove(oldNumber);
  if (numbers.insert(newNumber) != 0) return false;
  const OpenedObject<MoRcBarDefinition> definition(definitionId, AcDb::kForWrite);
  return definition && definition->setItemKeyDirect(newKey.c_str()) == Acad::eOk;
}

}  // namespace

ITEM_MANAGER_EXPORT bool RenameItem(Adesk::Int32 oldNumber, Adesk::Int32 newNumber) {
  bool answer = false;
  if (state().queuedFailures > 0) {
    --state().queuedFailures;
  } else {
    answer = rename(oldNumber, newNumber);
  }
  state().calls.push_back({oldNumber, newNumber, answer});
  return answer;
}
static_assert(std::is_same_v<decltype(&RenameItem), item_manager::RenameItemProc>);

// Test side: the next call answers false without renaming anything.
ITEM_MANAGER_EXPORT void StandInRenameItemQueueFailure() { ++state().queuedFailures; }

ITEM_MANAGER_EXPORT int StandInRenameItemCallCount() { return static_cast<int>(state().calls.size()); }

// The call at `index`: true with its numbers and answer, false out of range.
ITEM_MANAGER_EXPORT bool StandInRenameItemCallAt(int index, Adesk::Int32* oldNumber, Adesk::Int32* newNumber,
                                                 bool* answer) {
  if (index < 0 || index >= StandInRenameItemCallCount()) return false;
  const RenameCall& call = state().calls[static_cast<std::size_t>(index)];
  if (oldNumber != nullptr) *oldNumber = call.oldNumber;
  if (newNumber != nullptr) *newNumber = call.newNumber;
  if (answer != nullptr) *answer = call.answer;
  return true;
}

ITEM_MANAGER_EXPORT void StandInRenameItemReset() { state() = State{}; }
