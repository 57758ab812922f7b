// The registered-application (APPID) table and its records: the names under which extended
// data is kept on objects. A record holds nothing but its name; "ACAD" is registered in every
// table the host makes. acdbRegApp registers a name in the working drawing.
#pragma once
#include "db/AcDbSymbolTable.h"

class AcDbRegAppTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbRegAppTableRecord);
  AcDbRegAppTableRecord();
  ~AcDbRegAppTableRecord() override;

  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
};

CADHOST_DECLARE_SYMBOL_TABLE(AcDbRegAppTable, AcDbRegAppTableRecord, AcDbRegAppTableIterator);

// Registers the application name in the working drawing: an APPID record is added when the
// table has no record of that name (compared without case). eOk when the name is registered
// afterwards (also when it was before); eInvalidInput for a null or empty name, eNoDatabase
// without a working drawing, or the status of opening the table or adding the record.
Acad::ErrorStatus acdbRegApp(const ACHAR* appName);

namespace cadhost::db {
// The same in the given drawing.
Acad::ErrorStatus registerApplication(AcDbDatabase* database, const ACHAR* appName);
}  // namespace cadhost::db
