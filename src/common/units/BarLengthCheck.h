// A bar length (or a spacing of bars) against the limits of the current concrete settings.
#pragma once

// The length against the current concrete settings, both values in drawing units (converted
// for saving before they are compared): 0 acceptable, 1 shorter than the greater of the minimal
// length and the minimal multiple of the diameter, 2 longer than the maximal length (this test
// wins).
int CheckBarLength(double length, double diameter);
