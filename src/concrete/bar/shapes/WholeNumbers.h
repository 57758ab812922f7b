// Whole-number roundings of bar-shape values (ratios of lengths, counts of bars).
#pragma once

// The magnitude of x rounded to the nearest whole number, halves away from zero: 0.4 gives
// 0, 0.5 gives 1, 2.5 gives 3, -2.6 gives 3.
double RoundToInteger(double x);

// x rounded to nine decimals: when that has no fractional part, its whole part as a magnitude
// (3.0000000001 and 2.9999999999 give 3, -3 gives 3); otherwise the ceiling of x itself, sign
// kept (3.2 gives 4, -3.5 gives -3).
double CeilUnlessWhole(double x);
