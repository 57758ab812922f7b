// A named view: the view data of AcDbAbstractViewTableRecord under its own class. Callers
// build one standalone to describe a view and make it current (acedSetCurrentView); the
// drawing keeps no view table.
#pragma once
#include "db/AcDbViewportTable.h"

class AcDbViewTableRecord : public AcDbAbstractViewTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbViewTableRecord);
  AcDbViewTableRecord();
  ~AcDbViewTableRecord() override;

  // DWG: the view data only. DXF: 100 AcDbViewTableRecord, 2 name, 70 flags, the view groups.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
};
