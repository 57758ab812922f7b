// The linetype table and its records.
#include "db/AcDbLinetypeTable.h"

CADHOST_DEFINE_SYMBOL_TABLE(AcDbLinetypeTable);
ACRX_DEFINE_MEMBERS(AcDbLinetypeTableRecord);

AcDbLinetypeTableRecord::AcDbLinetypeTableRecord() = default;
AcDbLinetypeTableRecord::~AcDbLinetypeTableRecord() = default;

Acad::ErrorStatus AcDbLinetypeTableRecord::setAsciiDescription(const ACHAR* description) {
  assertWriteEnabled();
  description_ = description != nullptr ? description : L"";
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setPatternLength(double length) {
  if (length < 0.0) return Acad::eInvalidInput;
  assertWriteEnabled();
  patternLength_ = length;
  return Acad::eOk;
}
