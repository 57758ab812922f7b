// Wide text (wchar_t, one code point per unit) to and from the explicit encodings the
// filers put into streams: UTF-16 units for the DWG stream, UTF-8 for DXF text.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cadhost::db::filer {

// Characters above 0xFFFF become surrogate pairs; values outside Unicode become U+FFFD.
void appendUtf16(std::wstring_view text, std::vector<std::uint16_t>& units);
// Surrogate pairs are joined; a lone surrogate is kept as it is.
std::wstring fromUtf16(const std::uint16_t* units, std::size_t count);

// A lone surrogate is encoded like any other code point so that it survives a round trip.
std::string toUtf8(std::wstring_view text);
// Malformed sequences give U+FFFD per offending byte.
std::wstring fromUtf8(std::string_view bytes);
// The same, appended to `text` (whose buffer is reused).
void appendFromUtf8(std::string_view bytes, std::wstring& text);

}  // namespace cadhost::db::filer
