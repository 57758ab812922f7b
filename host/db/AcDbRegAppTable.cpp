// The registered-application table, its records, and the registration of a name.
//
// - Registered applications: acdbRegApp adds an APPID record to the working drawing. A drawing gets its APPID table
//   (with "ACAD") the first time it is asked for (getRegAppTable, acdbRegApp), so drawings that never use extended
//   data are unchanged; regAppTableId() also finds a table a file read left among the objects without naming it.
#include "db/AcDbRegAppTable.h"

#include "db/AcDbDatabase.h"

CADHOST_DEFINE_SYMBOL_TABLE(AcDbRegAppTable);
ACRX_DEFINE_MEMBERS(AcDbRegAppTableRecord);

AcDbRegAppTableRecord::AcDbRegAppTableRecord() = default;
AcDbRegAppTableRecord::~AcDbRegAppTableRecord() = default;

namespace cadhost::db {

Acad::ErrorStatus registerApplication(AcDbDatabase* database, const ACHAR* appName) {
  if (appName == nullptr || appName[0] == 0) return Acad::eInvalidInput;
  if (database == nullptr) return Acad::eNoDatabase;
  if (!detail::findSymbolRecord(database->regAppTableId(), appName).isNull()) return Acad::eOk;
  AcDbRegAppTable* table = nullptr;
  if (const Acad::ErrorStatus es = database->getRegAppTable(table, AcDb::kForWrite); es != Acad::eOk) return es;
  auto* record = new AcDbRegAppTableRecord();
  Acad::ErrorStatus es = record->setName(appName);
  if (es == Acad::eOk) es = table->add(record);
  if (es == Acad::eOk) {
    record->close();
  } else {
    delete record;
  }
  table->close();
  return es;
}

}  // namespace cadhost::db

Acad::ErrorStatus acdbRegApp(const ACHAR* appName) {
  return cadhost::db::registerApplication(acdbHostApplicationServices()->workingDatabase(), appName);
}
