// Strings filed in DWG as bytes of the system code page instead of the platform's strings:
// with a UInt32 or UInt16 byte count, escaped, or zero-terminated without a count.
//
// Every reader stores a new heap copy (malloc'ed, release it with free) in `text` and does
// not free a value that was there. A count of 0 leaves `text` untouched. A count above
// 64 MiB, or above the bytes left in the stream when the filer can tell, sets the filer
// status to rebar::filing::kDamagedCount, answers it and leaves `text` untouched; so does a
// failing read of the bytes (with the filer's status).
#pragma once
#include <cstddef>
#include <vector>

#include "db/AcDbDwgFiler.h"

namespace rebar::filing {
// The converters these forms share, for other byte streams that file code-page strings.
// The text in CP_ACP with its terminating zero byte (no flags: best fit and the code page's
// default character apply); a text the code page cannot convert at all gives the zero byte.
std::vector<char> AnsiBytes(const wchar_t* text);
// A malloc'ed wide copy (release with free) of the CP_ACP bytes before the first zero byte of
// [bytes, bytes + count); null when it cannot be allocated.
wchar_t* HeapWideFromAnsi(const char* bytes, std::size_t count);
}  // namespace rebar::filing

// UInt32 (bytes + 1), the text in CP_ACP (best-fit and default characters apply), a zero
// byte. Null: UInt32 0 alone. Answers the status of the last write.
Acad::ErrorStatus DwgOutAnsiString(AcDbDwgFiler* filer, const wchar_t* text);
// Reads it back, converting up to the first zero byte. Answers the status of the reads.
Acad::ErrorStatus DwgInAnsiString(AcDbDwgFiler* filer, wchar_t*& text);

// As DwgOutAnsiString, but characters the code page (GetACP()) cannot hold are written as
// "\U+" and four hexadecimal digits (see EscapedAnsi.h).
Acad::ErrorStatus DwgOutEscapedString(AcDbDwgFiler* filer, const wchar_t* text);
// Reads it back, turning the escapes into characters again.
Acad::ErrorStatus DwgInEscapedString(AcDbDwgFiler* filer, wchar_t*& text);

// UInt16 (bytes + 1), the bytes, a zero byte; null gives UInt16 1 and one zero byte. A text of
// more than 65534 bytes is written whole with the count held at 65535 (readers go by the
// zero byte).
Acad::ErrorStatus DwgOutAnsiString16(AcDbDwgFiler* filer, const wchar_t* text);
// Reads the UInt16 count without using it, then single bytes up to and including a zero
// byte (a failing read ends the text). Answers the status of the last byte read.
Acad::ErrorStatus DwgInAnsiString16(AcDbDwgFiler* filer, wchar_t*& text);
// The same without the count: the bytes up to and including the first zero byte.
Acad::ErrorStatus DwgInAnsiStringZ(AcDbDwgFiler* filer, wchar_t*& text);
