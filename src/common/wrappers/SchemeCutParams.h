// The settings of the bar scheme drawn at a cut, read from the registry values of the
// bar-summary application ("MoRcBarSummary", key "SchemeCutParam") and handed by pointer to
// the bar-summary module, which shares this layout (interfaces/SchemeCutParams.h).
#pragma once
#include "interfaces/SchemeCutParams.h"

// Sets every field to its default, then overwrites each with its registry value when the
// registry module holds it. When the registry module or one of its procedures is missing
// (reported by the registry wrapper) the defaults stay. Answers `params`; null does nothing.
SchemeCutParams* ReadSchemeCutParams(SchemeCutParams* params);
