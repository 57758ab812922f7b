// The settings of the bar scheme drawn at a cut (registry application "MoRcBarSummary", key
// "SchemeCutParam"), handed by pointer to the bar-summary module and its dialog library, which
// share this layout: field order, widths and the style's character count.
#pragma once
#include <cstddef>

#include "base/AdeskTypes.h"

struct SchemeCutParams {
  static constexpr int kStyleCapacity = 256;  // characters of SegTStyle, terminator included

  Adesk::Int32 ColACAD;   // "ColACAD", 4 bytes; default 0
  Adesk::Int32 ColRGB;    // "ColRGB", 4 bytes; default 0
  Adesk::Int32 DrawDiam;  // "DrawDiam", 4 bytes; default 1
  Adesk::Int32 DescSeg;   // "DescSeg", 4 bytes; default 1
  double GapFactor;       // "GapFactor", 8 bytes; default 0.4
  double Height;          // "Height", 8 bytes; default 0.002
  double WFactor;         // "WFactor", 8 bytes; default 1.0
  wchar_t SegTStyle[kStyleCapacity];  // "SegTStyle", a string; default "STANDARD", rest NUL
};

// The layout the bar-summary module reads.
static_assert(offsetof(SchemeCutParams, ColACAD) == 0);
static_assert(offsetof(SchemeCutParams, DescSeg) == 12);
static_assert(offsetof(SchemeCutParams, GapFactor) == 16);
static_assert(offsetof(SchemeCutParams, Height) == 24);
static_assert(offsetof(SchemeCutParams, WFactor) == 32);
static_assert(offsetof(SchemeCutParams, SegTStyle) == 40);
static_assert(sizeof(SchemeCutParams) == 40 + SchemeCutParams::kStyleCapacity * sizeof(wchar_t));
