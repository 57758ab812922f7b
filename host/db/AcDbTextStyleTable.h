// The text-style table and its records: fixed height, width factor, obliquing angle, font
// file, and whether the record is a shape file rather than a text style.
#pragma once
#include "db/AcDbSymbolTable.h"

class AcDbTextStyleTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbTextStyleTableRecord);
  AcDbTextStyleTableRecord();
  ~AcDbTextStyleTableRecord() override;

  // 0 means the height is asked for each text.
  double textSize() const { return textSize_; }
  Acad::ErrorStatus setTextSize(double size);
  double xScale() const { return xScale_; }
  Acad::ErrorStatus setXScale(double scale);
  double obliquingAngle() const { return obliquingAngle_; }
  Acad::ErrorStatus setObliquingAngle(double angle);
  double priorSize() const { return priorSize_; }
  Acad::ErrorStatus setPriorSize(double size);
  bool isShapeFile() const { return shapeFile_; }
  void setIsShapeFile(bool shapeFile);
  const ACHAR* fileName() const { return fileName_.c_str(); }
  Acad::ErrorStatus setFileName(const ACHAR* fileName);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  double textSize_ = 0.0;
  double xScale_ = 1.0;
  double obliquingAngle_ = 0.0;
  double priorSize_ = 2.5;
  bool shapeFile_ = false;
  std::wstring fileName_;
};

CADHOST_DECLARE_SYMBOL_TABLE(AcDbTextStyleTable, AcDbTextStyleTableRecord, AcDbTextStyleTableIterator);
