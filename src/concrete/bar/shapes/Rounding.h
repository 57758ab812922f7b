// Plain values of bar shapes: lengths rounded to a step, nearness within a tolerance and the
// sum of a list. Whole-number roundings live beside them in WholeNumbers.h.
#pragma once
#include "base/AcArray.h"

// How RoundToStep rounds value / step to whole steps.
enum class StepRounding : int {
  kUp = 1,           // ceiling
  kDown = 2,         // floor
  kNearest = 3,      // the nearer of both; at equal distance the lower one
  kUpPlusStep = 4,   // ceiling((value + step) / step)
  kUpMinusStep = 5,  // ceiling((value - step) / step)
};

// True when tolerance > |a - b|.
bool IsNearlyEqual(double a, double b, double tolerance);

// The value rounded to whole steps by `mode` (a StepRounding value). A step within 1e-6 of
// zero, or any other mode, leaves the value as it is: 12.5 with step 5 gives 15, 10, 10, 20
// and 10 in the modes 1 to 5.
double RoundToStep(double value, double step, int mode);

// The sum of the elements, 0 for an empty list.
double SumDoubles(const AcGeDoubleArray& values);
