// Which space new entities go to, and appending an entity to a named block record.
#include "common/database/DatabaseUtilities.h"

#include "base/AcDbResbuf.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "ed/AcEdSystemVariables.h"

namespace {
constexpr const wchar_t* kModelSpace = L"*Model_Space";
constexpr const wchar_t* kPaperSpace = L"*Paper_Space";
// CVPORT of the paper-space viewport.
constexpr short kPaperSpaceViewport = 1;
}  // namespace

const wchar_t* CurrentSpaceName() {
  const AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (database != nullptr && database->tilemode()) return kModelSpace;
  resbuf value{};
  if (acedGetVar(L"CVPORT", &value) == RTNORM && value.restype == RTSHORT &&
      value.resval.rint == kPaperSpaceViewport) {
    return kPaperSpace;
  }
  return kModelSpace;
}

Acad::ErrorStatus AppendToBlock(AcDbDatabase* database, const wchar_t* blockName, AcDbEntity* entity,
                                AcDbObjectId& newId, bool ownEntity) {
  const auto fail = [&](Acad::ErrorStatus status) {
    if (ownEntity) delete entity;
    return status;
  };
  if (database == nullptr) return fail(Acad::eNoDatabase);
  AcDbBlockTable* table = nullptr;
  if (const Acad::ErrorStatus es = database->getBlockTable(table, AcDb::kForRead); es != Acad::eOk) return fail(es);
  AcDbBlockTableRecord* record = nullptr;
  const Acad::ErrorStatus recordStatus = table->getAt(blockName, record, AcDb::kForWrite);
  table->close();
  if (recordStatus != Acad::eOk) return fail(recordStatus);
  const Acad::ErrorStatus appended = record->appendAcDbEntity(newId, entity);
  record->close();
  if (appended != Acad::eOk) return fail(appended);
  if (ownEntity) entity->close();
  return Acad::eOk;
}

Acad::ErrorStatus AppendToCurrentSpace(AcDbEntity* entity, AcDbObjectId* newId, const wchar_t* blockName,
                                       bool closeEntity, bool useOpenRecord) {
  if (blockName == nullptr) blockName = CurrentSpaceName();
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return Acad::eNoDatabase;
  AcDbBlockTable* table = nullptr;
  if (const Acad::ErrorStatus es = database->getBlockTable(table, AcDb::kForRead); es != Acad::eOk) return es;

  AcDbBlockTableRecord* record = nullptr;
  Acad::ErrorStatus es = table->getAt(blockName, record, AcDb::kForWrite);
  if (es == Acad::eWasOpenForWrite && useOpenRecord) {
    // The record is someone else's open for write. A notify open hands out the same object,
    // which stays writable through its opener's entry; closing the notify entry afterwards
    // ends only our own open and leaves the opener's intact.
    AcDbObjectId recordId;
    es = table->getAt(blockName, recordId);
    if (es == Acad::eOk) es = acdbOpenObject(record, recordId, AcDb::kForNotify);
  }
  table->close();
  if (es != Acad::eOk || record == nullptr) return es;

  AcDbObjectId id;
  const Acad::ErrorStatus appended = record->appendAcDbEntity(id, entity);
  if (newId != nullptr) *newId = id;
  if (appended == Acad::eOk && closeEntity) entity->close();
  record->close();  // our own entry only: a borrowed record stays open for write by its opener
  return appended;
}
