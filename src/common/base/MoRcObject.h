// MoRcObject: base of the bar definitions with their shape variants, the lists of position
// numbers and FQStringArray. Files the header 23/1 after MoFqObject's.
#pragma once
#include "common/base/MoFqObject.h"

class MoRcObject : public MoFqObject {
 public:
  ACRX_DECLARE_MEMBERS(MoRcObject);
  // Registers the abstract class (parent "MoFqObject"); called by its companion application.
  static void rxInit();
  static void rxUninit();

  static constexpr Adesk::UInt32 kClassVersion = 1;

  MoRcObject();
  ~MoRcObject() override;

  // In: write access; MoFqObject's part; two UInt32. Out: read access; MoFqObject's part;
  // UInt32 23, UInt32 1. DXF: MoFqObject's part only.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override = 0;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override = 0;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override = 0;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override = 0;
};
