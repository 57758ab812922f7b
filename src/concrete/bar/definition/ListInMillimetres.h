// The line a bar definition's list entry ends with: its diameter and length in millimetres, as
// the drawing's descriptions show them ("∅10"), beside the entry's own figures in metres.
#pragma once

// Prints "\n" fourteen blanks "In millimetres : diameter 10     length 160\n" for a diameter
// and a length given in metres, each with at most 4 decimals and no trailing zeros.
void PrintListInMillimetres(double diameter, double length);
