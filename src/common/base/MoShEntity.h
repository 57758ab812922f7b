// MoShEntity: base of the description and dimension entities and of the product line's
// line, arc, circle and ellipse entities. Files the header 23/0 after MoFqEntity's.
#pragma once
#include "common/base/MoFqEntity.h"

class MoShEntity : public MoFqEntity {
 public:
  ACRX_DECLARE_MEMBERS(MoShEntity);
  // Registers the abstract class (parent "MoFqEntity"); called by its companion application.
  static void rxInit();
  static void rxUninit();

  static constexpr Adesk::UInt32 kClassVersion = 0;

  MoShEntity();
  ~MoShEntity() override;

  // In: write access (also for id translation); MoFqEntity's part; two UInt32.
  // Out: read access; MoFqEntity's part; UInt32 23, UInt32 0.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override = 0;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override = 0;
  // DXF: MoFqEntity's part only, after the access assertion.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override = 0;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override = 0;
};
