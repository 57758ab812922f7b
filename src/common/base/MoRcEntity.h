// MoRcEntity: base of the concrete entities (placed bars and rows, bar cuts, cut views and
// their marks, formwork, formwork cuts, owners). Files the header 23/1 after MoFqEntity's and
// adds the formwork and cut-view queries.
#pragma once
#include "common/base/MoFqEntity.h"

class MoRcEntity : public MoFqEntity {
 public:
  ACRX_DECLARE_MEMBERS(MoRcEntity);
  // Registers the abstract class (parent "MoFqEntity"); called by its companion application.
  static void rxInit();
  static void rxUninit();

  static constexpr Adesk::UInt32 kClassVersion = 1;

  MoRcEntity();
  ~MoRcEntity() override;

  // In: write access unless the filer translates ids; MoFqEntity's part; two UInt32.
  // Out: read access; MoFqEntity's part; UInt32 23, UInt32 1.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override = 0;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override = 0;
  // DXF: MoFqEntity's part only, after the access assertion.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override = 0;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override = 0;

  // The formwork (concrete element) the entity belongs to; this default writes the null id
  // and answers eOk.
  virtual Acad::ErrorStatus formworkId(AcDbObjectId* out);
  // Appends the cut views the entity lies in; this default appends nothing.
  virtual void appendViewIds(AcDbObjectIdArray& ids);

 protected:
  Acad::ErrorStatus subClose() override = 0;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override = 0;
};
