// The required records of a drawing, checked by the binary reader after it read every record
// and by both writers before they write.
#include "db/file/detail/RequiredRecords.h"

#include "base/detail/AcDbStub.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbSymbolTables.h"
#include "db/file/detail/DrawingFileAccess.h"
#include "rx/AcRxClass.h"

namespace cadhost::db::file::detail {

std::optional<std::wstring> unreadableBecause(AcDbDatabase& db, bool nullIsMissing) {
  using Root = AcDbDrawingFileAccess::Root;
  struct Required {
    AcDbObjectId id;
    const AcRxClass* cls;
    const wchar_t* what;
  };
  const Required required[] = {
      {AcDbDrawingFileAccess::root(db, Root::kNamedObjects), AcDbDictionary::desc(), L"the named-object dictionary"},
      {AcDbDrawingFileAccess::root(db, Root::kBlockTable), AcDbBlockTable::desc(), L"the block table"},
      {AcDbDrawingFileAccess::root(db, Root::kLayerTable), AcDbLayerTable::desc(), L"the layer table"},
      {AcDbDrawingFileAccess::root(db, Root::kTextStyleTable), AcDbTextStyleTable::desc(), L"the text-style table"},
      {AcDbDrawingFileAccess::root(db, Root::kLinetypeTable), AcDbLinetypeTable::desc(), L"the linetype table"},
      {AcDbDrawingFileAccess::root(db, Root::kViewportTable), AcDbViewportTable::desc(), L"the viewport table"},
      {db.modelSpaceId(), AcDbBlockTableRecord::desc(), L"the *Model_Space block record"},
      {db.paperSpaceId(), AcDbBlockTableRecord::desc(), L"the *Paper_Space block record"},
  };
  // Each as the DXF form holds it: a live object of its class (a damaged record that became
  // a proxy, or an erased one, which DXF leaves out, would not write a drawing that reads).
  for (const Required& r : required) {
    if (r.id.isNull() && !nullIsMissing) continue;
    const AcDbObject* object = r.id.isNull() ? nullptr : r.id.stub()->object();
    if (object == nullptr) return std::wstring(r.what) + L" is missing";
    if (object->isErased() || !object->isKindOf(r.cls)) {
      return std::wstring(r.what) + L" (handle " + r.id.handle().text() + L") is " +
             (object->isErased() ? std::wstring(L"erased")
                                 : L"a record of another class (" + std::wstring(object->isA()->name()) + L")");
    }
  }
  return std::nullopt;
}

}  // namespace cadhost::db::file::detail
