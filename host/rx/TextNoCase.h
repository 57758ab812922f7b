// Comparison of names without regard to case, as the platform compares command names,
// application names and file names. Folds ASCII, Latin-1 and Latin Extended-A letters
// whatever the process locale is.
#pragma once
#include <string>
#include <string_view>

namespace cadhost::rx {

// The upper-case form of the character (itself when it has none in the folded ranges).
wchar_t upperNoLocale(wchar_t c);
std::wstring upperNoLocale(std::wstring_view text);
bool equalsNoCase(std::wstring_view a, std::wstring_view b);

}  // namespace cadhost::rx
