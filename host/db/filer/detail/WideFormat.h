// printf-style formatting of wide text the way the platform's format strings expect it:
// in a wide format "%s" and "%c" take wide arguments ("%hs"/"%S" narrow), and the decimal
// point is always "." (the C locale is never changed by the host).
#pragma once
#include <cstdarg>
#include <string>

namespace cadhost::db::filer {

std::wstring formatWide(const wchar_t* format, va_list args);

}  // namespace cadhost::db::filer
