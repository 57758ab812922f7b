// The linetype table and its records.
#include "db/AcDbLinetypeTable.h"

#include "db/AcDbDatabase.h"
#include "db/detail/CachedCast.h"

// Stores a linetype's description and pattern length, and looks up linetype names for filing.
CADHOST_DEFINE_SYMBOL_TABLE(AcDbLinetypeTable);
ACRX_DEFINE_MEMBERS(AcDbLinetypeTableRecord);

AcDbLinetypeTableRecord::AcDbLinetypeTableRecord() = default;
AcDbLinetypeTableRecord::~AcDbLinetypeTableRecord() = default;

Acad::ErrorStatus AcDbLinetypeTableRecord::setAsciiDescription(const ACHAR* description) {
  assertWriteEnabled();
  // Null is stored as an empty text, since a wide string cannot be assigned from a null pointer.
  description_ = description != nullptr ? description : L"";
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setPatternLength(double length) {
  // Zero is accepted; a negative length returns before the record is marked modified.
  if (length < 0.0) return Acad::eInvalidInput;
  assertWriteEnabled();
  patternLength_ = length;
  return Acad::eOk;
}

namespace cadhost::db::detail {

const ACHAR* linetypeNameInPlace(AcDbObjectId recordId) {
  // For nullptr the entity's DXF output leaves out group 6.
  if (recordId.isNull() || cachedCast<const AcDbLinetypeTableRecord>(recordId.stub()->object()) == nullptr) return nullptr;
  return symbolRecordNameInPlace(recordId);
}

}  // namespace cadhost::db::detail
