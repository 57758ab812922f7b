// The side interface's one out-of-line member: its type information lives in librebar.so
// only, so that the system's dynamic_cast finds it in the bar-summary module's objects.
#include "common/base/BarSummaryReplacements.h"

BarSummaryReplacements::~BarSummaryReplacements() = default;
