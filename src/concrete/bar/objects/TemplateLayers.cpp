// Layer look-ups through the database's layer table. Every table and record opened here is
// closed before the function returns.
#include "concrete/bar/objects/TemplateLayers.h"

#include <memory>
#include <string>

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbLayerTable.h"

namespace {

// No null check is needed, because unique_ptr calls its deleter only for a pointer that is set.
struct CloseObject {
  void operator()(AcDbObject* object) const { object->close(); }
};
template <class T>
using ClosedOnExit = std::unique_ptr<T, CloseObject>;

struct DeleteText {
  void operator()(wchar_t* text) const { delete[] text; }
};

// The holder is filled only on eOk, so after a failure it stays empty and nothing is closed.
Acad::ErrorStatus OpenLayerTable(AcDbDatabase* database, AcDb::OpenMode mode, ClosedOnExit<AcDbLayerTable>& table) {
  if (database == nullptr) return Acad::eNoDatabase;
  AcDbLayerTable* opened = nullptr;
  const Acad::ErrorStatus status = database->getLayerTable(opened, mode);
  if (status == Acad::eOk) table.reset(opened);
  return status;
}

std::wstring TemplateLayerName(int number) { return L"MoRcTemplate" + std::to_wstring(number); }

}  // namespace

bool LayerExists(AcDbDatabase* database, const wchar_t* layerName) {
  ClosedOnExit<AcDbLayerTable> table;
  if (OpenLayerTable(database, AcDb::kForRead, table) != Acad::eOk) return false;
  return layerName != nullptr && table->has(layerName);
}

Acad::ErrorStatus CreateFreeTemplateLayer(AcDbDatabase* database, AcDbObjectId& layerId) {
  std::wstring name;
  // The lowest free number wins: with 1 and 3 taken, the result is "MoRcTemplate2". The loop also
  // ends when the table cannot be read, since LayerExists then answers false; the open for write
  // below has to report that failure.
  for (int number = 1;; ++number) {
    name = TemplateLayerName(number);
    if (!LayerExists(database, name.c_str())) break;
  }
  // Opened for write only after the search, because LayerExists opens the same table for read on
  // each pass and would answer false while it is held for write.
  ClosedOnExit<AcDbLayerTable> table;
  if (const Acad::ErrorStatus opened = OpenLayerTable(database, AcDb::kForWrite, table); opened != Acad::eOk) {
    return opened;
  }
  // Until the table accepts the record, this pointer owns it, so a failed setName or add deletes
  // it.
  auto record = std::make_unique<AcDbLayerTableRecord>();
  if (const Acad::ErrorStatus named = record->setName(name.c_str()); named != Acad::eOk) return named;
  // A local id keeps the caller's layerId unchanged when add fails.
  AcDbObjectId added;
  if (const Acad::ErrorStatus status = table->add(added, record.get()); status != Acad::eOk) return status;
  // The table owns the record now; it stays open for write until closed here.
  record.release()->close();
  layerId = added;
  return Acad::eOk;
}

// Whatever cannot be resolved counts as locked, a null entity or a missing layer name included.
int IsEntityLayerLocked(AcDbDatabase* database, const AcDbEntity* entity) {
  ClosedOnExit<AcDbLayerTable> table;
  if (entity == nullptr || OpenLayerTable(database, AcDb::kForRead, table) != Acad::eOk) return 1;
  const std::unique_ptr<wchar_t[], DeleteText> name(entity->layer());
  if (name == nullptr) return 1;
  AcDbLayerTableRecord* found = nullptr;
  if (table->getAt(name.get(), found, AcDb::kForRead) != Acad::eOk) return 1;
  // Declared last, so the record is closed before the table.
  const ClosedOnExit<AcDbLayerTableRecord> layer(found);
  return layer->isLocked() ? 1 : 0;
}
