// Reads the vertices, bulges, widths, closure, normal and elevation of a lightweight
// polyline into the recording's copy, with the segment range a pline call asks for.
#pragma once
#include "display/RecordingDraw.h"

class AcDbPolyline;

namespace cadhost::gi::detail {
// Segments from fromIndex: numSegs of them, or to the end when numSegs is 0 (both 0: all).
PlineCopy readPline(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex, Adesk::UInt32 numSegs);
}  // namespace cadhost::gi::detail
