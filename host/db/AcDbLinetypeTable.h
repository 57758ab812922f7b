// The linetype table and its records. "BYBLOCK", "BYLAYER" and "CONTINUOUS" exist in every
// drawing; dash patterns are not kept yet (every linetype draws solid).
#pragma once
#include "db/AcDbSymbolTable.h"

class AcDbLinetypeTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbLinetypeTableRecord);
  AcDbLinetypeTableRecord();
  ~AcDbLinetypeTableRecord() override;

  const ACHAR* asciiDescription() const { return description_.c_str(); }
  Acad::ErrorStatus setAsciiDescription(const ACHAR* description);
  double patternLength() const { return patternLength_; }
  Acad::ErrorStatus setPatternLength(double length);
  int numDashes() const { return 0; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  std::wstring description_;
  double patternLength_ = 0.0;
};

CADHOST_DECLARE_SYMBOL_TABLE(AcDbLinetypeTable, AcDbLinetypeTableRecord, AcDbLinetypeTableIterator);
