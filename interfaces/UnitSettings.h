// The drawing-units record of the settings module (MoFqBase18.dbx). The module owns the
// current record and hands it out by pointer; the system reads the fields named below at
// their fixed byte offsets, the reserved bytes belong to the module.
#pragma once
#include <cstddef>
#include <cstdint>

struct UnitSettings {
  double moduleReserved0 = 0.0;  // bytes 0-7, the module's
  double moduleReserved1 = 0.0;  // bytes 8-15, the module's
  // Stored lengths times this give drawing units (1000: a drawing in millimetres of lengths
  // stored in metres; 1: a drawing in metres).
  double unitFactor = 1000.0;    // bytes 16-23
  double drawingScale = 1.0;     // bytes 24-31, the drawing's scale (50 for 1:50)
  // Displayed units per stored unit (1: metres, 1000: millimetres), used with the decimal
  // places when lengths are rounded and written as text; values not above 0 stand for 1.
  double unitScale = 1.0;        // bytes 32-39
  double moduleReserved2 = 0.0;  // bytes 40-47, the module's
  std::int32_t moduleReserved3 = 0;  // bytes 48-51, the module's
  std::int32_t decimalPlaces = 0;    // bytes 52-55, decimal places of lengths written as text
};

static_assert(offsetof(UnitSettings, unitFactor) == 16);
static_assert(offsetof(UnitSettings, drawingScale) == 24);
static_assert(offsetof(UnitSettings, unitScale) == 32);
static_assert(offsetof(UnitSettings, decimalPlaces) == 52);
static_assert(sizeof(UnitSettings) == 56);
