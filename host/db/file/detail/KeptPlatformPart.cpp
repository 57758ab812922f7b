// The platform part of a kept binary record.
#include "db/file/detail/KeptPlatformPart.h"

#include <string>

#include "db/AcDbEntity.h"
#include "db/file/AcDbProxyEntity.h"
#include "db/file/AcDbProxyObject.h"

namespace cadhost::db::file::detail {

void readKeptPlatformPart(DwgFileFiler& filer, AcDbObject& into, bool entity) {
  filer.rewind();
  filer.resetFilerStatus();
  std::wstring className;
  filer.readWholeText(className);
  if (entity) {
    static_cast<AcDbEntity&>(into).AcDbEntity::dwgInFields(&filer);
  } else {
    into.AcDbObject::dwgInFields(&filer);
  }
}

Adesk::UInt64 reserveKeptRecordHandles(AcDbDatabase& db, const AcDbObject& object) {
  // Read into a proxy of the same kind outside the database: only the reservations stay.
  auto reserve = [&db](const ProxyRecord& record, AcDbObject& scratch, bool entity) -> Adesk::UInt64 {
    if (record.form != ProxyRecord::Form::kBinary) return 0;
    DwgFileFiler filer(&db);
    filer.assignBytes(record.bytes.data(), record.bytes.size());
    readKeptPlatformPart(filer, scratch, entity);
    return filer.handleBeyondRange();
  };
  if (object.isKindOf(AcDbProxyEntity::desc())) {
    AcDbProxyEntity scratch;
    return reserve(static_cast<const AcDbProxyEntity&>(object).record(), scratch, /*entity=*/true);
  }
  if (object.isKindOf(AcDbProxyObject::desc())) {
    AcDbProxyObject scratch;
    return reserve(static_cast<const AcDbProxyObject&>(object).record(), scratch, /*entity=*/false);
  }
  return 0;
}

}  // namespace cadhost::db::file::detail
