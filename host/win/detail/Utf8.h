// UTF-8 forms of wide text, for file names and anything else that leaves the process as
// bytes. Characters outside the 16-bit range are one wchar_t; a UTF-16 surrogate pair held
// in two wchar_t is joined, a lone surrogate becomes U+FFFD.
#pragma once
#include <string>
#include <string_view>

namespace cadhost::win {
std::string toUtf8(std::wstring_view text);
// Malformed sequences become U+FFFD.
std::wstring fromUtf8(std::string_view bytes);
}  // namespace cadhost::win
