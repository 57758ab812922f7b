// Text-style lookups of the description module: the name behind a text-style id, and the id
// of a named style in the working database (the current style when the name is unknown).
#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbTextStyleTable.h"
#include "description/support/DescriptionSupport.h"

namespace {
// The source path and caption of this file's assertion boxes.
constexpr const wchar_t* kSourcePath = L"description/support/TextStyles.cpp";
}  // namespace

bool GetTextStyleName(wchar_t*& name, const AcDbObjectId& textStyleId) {
  OpenedObject<AcDbObject> object(textStyleId, AcDb::kForRead);
  if (!object) return false;
  const AcDbTextStyleTableRecord* style = AcDbTextStyleTableRecord::cast(object.get());
  if (style == nullptr) {
    FQ_ASSERTION_BOX(L"Bad object type", kSourcePath, kSourcePath);
    return false;
  }
  return style->getName(name) == Acad::eOk;
}

bool FindTextStyle(const wchar_t* name, AcDbObjectId& id) {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (database == nullptr) {
    FQ_ASSERTION_BOX(L"NULL database pointer", kSourcePath, kSourcePath);
    return false;
  }
  AcDbTextStyleTable* table = nullptr;
  if (database->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk || table == nullptr) {
    FQ_ASSERTION_BOX(L"Cannot obtain the text style table id", kSourcePath, kSourcePath);
    return false;
  }
  const Acad::ErrorStatus status = table->getAt(name != nullptr ? name : L"", id);
  table->close();
  if (status == Acad::eOk) return true;
  if (status == Acad::eKeyNotFound) {
    id = database->textstyle();
    return true;
  }
  FQ_ASSERTION_BOX(L"Text style id not found", kSourcePath, kSourcePath);
  return false;
}
