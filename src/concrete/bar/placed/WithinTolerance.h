// The comparison of lengths and distances that the placed bar's geometry and the bar rows use.
#pragma once
#include <cmath>

// True when a and b differ by at most `tolerance`.
inline bool WithinTolerance(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }
