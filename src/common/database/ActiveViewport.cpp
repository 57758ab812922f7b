// Copying the active viewport: the host writes its current view into the "*Active" viewport
// record, which is then filed into the caller's record through a deep-clone filer.
#include "ap/AcApDocManager.h"
#include "common/database/DatabaseUtilities.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbViewportTable.h"
#include "db/filer/DwgMemoryFiler.h"
#include "ed/AcEdView.h"
#include "rx/TextNoCase.h"

namespace {
constexpr int kSeekFromStart = 0;

// The current view into the viewport records, under a write lock of the database's document
// when there is one (a lock that fails is reported by the host and the view written anyway).
void writeCurrentView(AcDbDatabase* database) {
  AcApDocument* document = acDocManager->document(database);
  const bool locked = document != nullptr &&
                      acDocManager->lockDocument(document, AcAp::kWrite, nullptr, nullptr, /*prompt=*/true) ==
                          Acad::eOk;
  acedVports2VportTableRecords();
  if (locked) acDocManager->unlockDocument(document);
}

void copyRecord(const AcDbViewportTableRecord* source, AcDbObject* target) {
  DwgMemoryFiler filer(AcDb::kDeepCloneFiler, source->database());
  filer.seek(0, kSeekFromStart);
  if (source->dwgOut(&filer) != Acad::eOk) return;
  filer.seek(0, kSeekFromStart);
  target->dwgIn(&filer);
}
}  // namespace

Acad::ErrorStatus CopyActiveViewport(AcDbObject* target) {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return Acad::eNoDatabase;
  writeCurrentView(database);

  AcDbViewportTable* table = nullptr;
  if (const Acad::ErrorStatus es = database->getViewportTable(table, AcDb::kForRead); es != Acad::eOk) return es;
  AcDbViewportTableIterator* iterator = nullptr;
  if (table->newIterator(iterator) == Acad::eOk && iterator != nullptr) {
    for (; !iterator->done(); iterator->step()) {
      AcDbViewportTableRecord* record = nullptr;
      if (iterator->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
      std::wstring name;
      record->getName(name);
      if (target != nullptr && cadhost::rx::equalsNoCase(name, L"*Active")) copyRecord(record, target);
      record->close();
    }
    delete iterator;
  }
  return table->close();
}
