// Tables of the single-byte code pages the host offers, and the best-fit letters used when
// a character is missing from a page.
#pragma once
#include <array>

#include "win/WinApi.h"

namespace cadhost::win {

struct SingleByteCodePage {
  UINT id;
  // Characters of the bytes 0x80-0xFF; 0 marks a byte the page leaves undefined. The bytes
  // below 0x80 are ASCII.
  std::array<char32_t, 128> upperHalf;
};

// The page with that number (1250 or 1252), or null.
const SingleByteCodePage* singleByteCodePage(UINT codePage);

// The unaccented base letter of an accented Latin letter (U+00C0-U+017F), e.g. 'a' for
// U+00E0 "à"; 0 when there is none.
char bestFitLetter(char32_t c);

}  // namespace cadhost::win
