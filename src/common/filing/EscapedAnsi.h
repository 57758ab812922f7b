// Conversion between wide text and code-page bytes in which every character the code page
// cannot hold is written as "\U+" and four hexadecimal digits: one UTF-16 code unit.
#pragma once
#include "win/WinApi.h"

// Bytes one UTF-16 code unit may take in escaped form ("\U+" and four digits).
constexpr int kEscapeBytes = 7;

// Bytes the escaped form of `count` characters of `text` may need: 7 per character, 14 for
// a character above U+FFFF (escaped as its two surrogate units).
int EscapedAnsiCapacity(const wchar_t* text, int count);

// Converts `count` characters of `text` (the terminator included when counted) into `out`,
// which must hold EscapedAnsiCapacity(text, count) bytes. Each character is converted alone
// without best fit; when the code page has no byte for it, it is written as "\U+xxxx" with
// lower-case digits, a character above U+FFFF as the escapes of its two surrogate units.
// Answers `out`, or null when `out` or `text` is null.
char* WideToEscapedAnsi(char* out, const wchar_t* text, int count, UINT codePage);

// Converts `length` bytes (the terminator included when counted) into `out`, which must hold
// length + 1 characters, and terminates the result. "\U+" and four hexadecimal digits
// (either case) give one code unit; a high and a low surrogate escaped one after the other
// are joined into one character. An escape whose four digits are not all hexadecimal ends
// the search: it and everything after it are plain text. Bytes the code page cannot convert
// become one '?' each. Answers `out`, or null when `out` or `bytes` is null.
wchar_t* EscapedAnsiToWide(wchar_t* out, const char* bytes, int length, UINT codePage);
