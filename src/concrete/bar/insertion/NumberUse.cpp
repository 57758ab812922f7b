// Placed bars of a number, and erasing the definition that holds a number.
#include "concrete/bar/insertion/NumberUse.h"

#include <memory>

#include "ap/AcTransactionManager.h"
#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/BarDefinitionUsers.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/insertion/BaseDefinitionYards.h"
#include "concrete/bar/numbering/DictionaryLookup.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"

namespace {

// Ends the transaction it was given on every path.
class TransactionScope {
 public:
  explicit TransactionScope(AcTransactionManager* manager)
      : manager_(manager), started_(manager != nullptr && manager->startTransaction() != nullptr) {}
  ~TransactionScope() {
    // Ends only a transaction this guard started; with a null manager or a refused start there is
    // nothing to end.
    if (started_) manager_->endTransaction();
  }
  TransactionScope(const TransactionScope&) = delete;
  TransactionScope& operator=(const TransactionScope&) = delete;
  bool started() const { return started_; }

 private:
  AcTransactionManager* manager_;
  bool started_;
};

// Whether an entity of model space is a placed bar of the definition.
bool placesDefinition(AcTransactionManager* manager, AcDbObjectId entityId, AcDbObjectId definitionId) {
  AcDbObject* object = nullptr;
  // An object obtained through the transaction is not closed here; ending the transaction releases
  // it.
  if (manager->getObject(object, entityId, AcDb::kForRead) != Acad::eOk || object == nullptr) return false;
  if (object->isErased()) return false;
  BarDefinitionUsers& users = BarDefinitionUsersOf();
  if (!users.isPlacedBar(object)) return false;
  return users.definitionOfPlacedBar(*object) == definitionId;
}

}  // namespace

bool IsNumberUsedByPlacedBar(Adesk::Int32 number) {
  AcDbObjectId definitionId;
  // A number with no definition filed under it cannot be in use, so the walk through model space
  // is spared.
  if (FindBarDefinitionByNumber(number, definitionId) != 0 || definitionId.isNull()) return false;
  AcDbDatabase* database = GetCurDocDatabase();
  if (database == nullptr) return false;

  // Declared outside the block so that the block table closes at the brace while the model space
  // record stays open for the walk.
  OpenedObject<AcDbBlockTableRecord> modelSpace;
  {
    OpenedObject<AcDbBlockTable> table;
    AcDbBlockTable* opened = nullptr;
    if (database->getBlockTable(opened, AcDb::kForRead) != Acad::eOk) return false;
    table.adopt(opened);
    AcDbBlockTableRecord* record = nullptr;
    if (table->getAt(L"*Model_Space", record, AcDb::kForRead) != Acad::eOk) return false;
    modelSpace.adopt(record);
  }

  AcTransactionManager* manager = CurrentTransactionManager();
  // Declared after modelSpace and before the iterator, so on every return the iterator is deleted
  // first, then the transaction ends, then the record closes.
  const TransactionScope transaction(manager);
  if (!transaction.started()) return false;
  AcDbBlockTableRecordIterator* opened = nullptr;
  if (modelSpace->newIterator(opened) != Acad::eOk || opened == nullptr) return false;
  const std::unique_ptr<AcDbBlockTableRecordIterator> walk(opened);
  for (; !walk->done(); walk->step()) {
    AcDbObjectId entityId;
    // One match settles the question and stops the walk; an entity whose id cannot be read is
    // passed over.
    if (walk->getEntityId(entityId) == Acad::eOk && placesDefinition(manager, entityId, definitionId)) return true;
  }
  return false;
}

bool EraseBarDefinitionWithYards(const wchar_t* item) {
  AcDbObjectId definitionId;
  if (FindBarDefinitionByItem(item, definitionId) != 0 || definitionId.isNull()) return false;
  OpenedObject<MoRcBarDefinition> definition(definitionId, AcDb::kForWrite);
  if (!definition) return false;
  AcDbObjectIdArray yards;
  if (BaseDefinitionYards(*definition, yards)) {
    // The base definition is closed while its yards are opened for write one by one. It has to be
    // opened again by id below, because the last step still works on it.
    definition.close();
    for (int i = 0; i < yards.length(); ++i) {
      OpenedObject<MoRcBarDefinition> yard(yards[i], AcDb::kForWrite);
      // Stops with the base definition untouched. If the second of three yards does not open, the
      // first has already been through eraseIfUnused and the third has not.
      if (!yard) return false;
      yard->eraseIfUnused(Adesk::kFalse);
    }
    if (definition.open(definitionId, AcDb::kForWrite) != Acad::eOk) return false;
  }
  definition->eraseIfUnused(Adesk::kFalse);
  // True means that the definitions were opened and asked to erase themselves, not that the number
  // is free. InsertBarDefinition then posts again, and a number still taken shows up as kKeyTaken
  // once more.
  return true;
}
