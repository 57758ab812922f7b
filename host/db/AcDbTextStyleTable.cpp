// The text-style table and its records.
#include "db/AcDbTextStyleTable.h"

// Defines the text-style table's class entry and the setters of its record. The setters that
// refuse a value test it before assertWriteEnabled, so a refused call returns eInvalidInput with
// the record untouched.
CADHOST_DEFINE_SYMBOL_TABLE(AcDbTextStyleTable);
ACRX_DEFINE_MEMBERS(AcDbTextStyleTableRecord);

AcDbTextStyleTableRecord::AcDbTextStyleTableRecord() = default;
AcDbTextStyleTableRecord::~AcDbTextStyleTableRecord() = default;

Acad::ErrorStatus AcDbTextStyleTableRecord::setTextSize(double size) {
  // Zero passes, since it means the height is asked for each text.
  if (size < 0.0) return Acad::eInvalidInput;
  assertWriteEnabled();
  textSize_ = size;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setXScale(double scale) {
  // Unlike the sizes, zero is refused here: a width factor of 0 would flatten the text to nothing.
  if (scale <= 0.0) return Acad::eInvalidInput;
  assertWriteEnabled();
  xScale_ = scale;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setObliquingAngle(double angle) {
  assertWriteEnabled();
  obliquingAngle_ = angle;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setPriorSize(double size) {
  if (size < 0.0) return Acad::eInvalidInput;
  assertWriteEnabled();
  priorSize_ = size;
  return Acad::eOk;
}

void AcDbTextStyleTableRecord::setIsShapeFile(bool shapeFile) {
  assertWriteEnabled();
  shapeFile_ = shapeFile;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setFileName(const ACHAR* fileName) {
  assertWriteEnabled();
  // A std::wstring cannot be built from a null pointer, so null is stored as an empty name.
  fileName_ = fileName != nullptr ? fileName : L"";
  return Acad::eOk;
}
