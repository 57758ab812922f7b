// The row-settings block that the companion bar module hands to a new row: what the user chose
// for the row before it was laid out. The block belongs to that module; the row reads only the
// fields below, at their byte offsets in the module's layout, and leaves the rest alone.
#pragma once
#include <cstddef>

#include "base/AdeskTypes.h"

struct MoRcBarRowSettings {
  // Bit value 2 of `flags` set: `fixedAngle` holds the angle the bars keep.
  static constexpr Adesk::Int32 kFixedAngleGiven = 2;

  unsigned char reserved0[16] = {};
  Adesk::Int32 flags = 0;
  unsigned char reserved1[60] = {};
  double startOffset = 0.0;
  unsigned char reserved2[16] = {};
  double endOffset = 0.0;
  unsigned char reserved3[24] = {};
  double rowLength = 0.0;
  unsigned char reserved4[16] = {};
  double fixedAngle = 0.0;
  unsigned char reserved5[224] = {};
  Adesk::Int32 overlapFlag = 0;
  unsigned char reserved6[4] = {};
  double thickness = 0.0;  // the full bar thickness of the overlap check
};

static_assert(offsetof(MoRcBarRowSettings, flags) == 16);
static_assert(offsetof(MoRcBarRowSettings, startOffset) == 80);
static_assert(offsetof(MoRcBarRowSettings, endOffset) == 104);
static_assert(offsetof(MoRcBarRowSettings, rowLength) == 136);
static_assert(offsetof(MoRcBarRowSettings, fixedAngle) == 160);
static_assert(offsetof(MoRcBarRowSettings, overlapFlag) == 392);
static_assert(offsetof(MoRcBarRowSettings, thickness) == 400);
