// printf-style formatting of wide text the way the platform's format strings expect it, for
// every host area (command-line output, alerts, filer messages): in a wide format "%s" and
// "%c" take wide arguments ("%hs"/"%S" narrow), and the decimal point is always ".".
#pragma once
#include <cstdarg>
#include <string>

namespace cadhost::rx {

// The formatted text; empty for a null format. It is formatted in the C locale whatever
// locale the process has set (the host never changes it, a plug-in might): numbers with
// ".", narrow "%hs" text read as ASCII.
std::wstring formatWide(const wchar_t* format, va_list args);
std::wstring formatWideList(const wchar_t* format, ...);

}  // namespace cadhost::rx
