// The layer table and its records: colour, linetype and the state flags. A locked layer
// refuses write opens of its entities (eOnLockedLayer).
#pragma once
#include "db/AcDbSymbolTable.h"

class AcDbLayerTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbLayerTableRecord);
  AcDbLayerTableRecord();
  ~AcDbLayerTableRecord() override;

  bool isLocked() const { return locked_; }
  void setIsLocked(bool locked);
  bool isFrozen() const { return frozen_; }
  Acad::ErrorStatus setIsFrozen(bool frozen);
  bool isOff() const { return off_; }
  void setIsOff(bool off);
  bool isPlottable() const { return plottable_; }
  Acad::ErrorStatus setIsPlottable(bool plottable);
  // Frozen in new viewports.
  bool VPDFLT() const { return vpDefaultFrozen_; }
  void setVPDFLT(bool frozen);
  // ACI colour, 1..255 (7 by default).
  Adesk::Int16 colorIndex() const { return colorIndex_; }
  Acad::ErrorStatus setColorIndex(Adesk::Int16 color);
  AcDbObjectId linetypeObjectId() const { return linetype_; }
  Acad::ErrorStatus setLinetypeObjectId(AcDbObjectId linetype);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  bool locked_ = false;
  bool frozen_ = false;
  bool off_ = false;
  bool plottable_ = true;
  bool vpDefaultFrozen_ = false;
  Adesk::Int16 colorIndex_ = 7;
  AcDbObjectId linetype_;
};

CADHOST_DECLARE_SYMBOL_TABLE(AcDbLayerTable, AcDbLayerTableRecord, AcDbLayerTableIterator);
