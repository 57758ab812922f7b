// The shortest text that reads back to the same double: exactly what std::to_chars(first, last,
// value) writes (the fewest significant digits, "%f" or "%e" style whichever is shorter, "%f"
// on a tie), written faster for the values drawings mostly hold. Coordinates, radii and heights
// are mostly integers or a few decimals ("850", "847.25", "0.5"): for those the digits come
// from one integer, n / 10^k, with the fewest decimals k whose quotient, rounded as a reader
// rounds it, is the value again. Every other value (zero, very large or small magnitudes, many
// digits, NaN, infinity, a form that "%e" writes shorter) goes to std::to_chars itself.
#pragma once
#include <cstddef>

namespace cadhost::db::filer {

// The longest text either function writes ("-2.2250738585072014e-308" and the like), with
// room to spare for copying digits in whole words.
inline constexpr std::size_t kShortestRealMaxChars = 48;

// Writes the text at `to` (room for kShortestRealMaxChars) and answers its end.
char* putShortestReal(char* to, double value);

// The same text as DXF writes a real: always with a "." (other readers take "1" for an
// integer), ".0" after the digits or before the exponent ("850.0", "1.0e+05"); NaN and
// infinity as std::to_chars writes them.
char* putRealWithPoint(char* to, double value);

}  // namespace cadhost::db::filer
