// Case folding without the process locale: ASCII, Latin-1 and Latin Extended-A.
#include "rx/TextNoCase.h"

namespace cadhost::rx {

wchar_t upperNoLocale(wchar_t c) {
  if (c >= L'a' && c <= L'z') return static_cast<wchar_t>(c - 0x20);
  // Latin-1: à..þ map to À..Þ, except ÷ (U+00F7); ÿ maps into Latin Extended-A.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<wchar_t>(c - 0x20);
  if (c == 0xFF) return static_cast<wchar_t>(0x178);
  // Latin Extended-A pairs: upper case on the even code in 0100-0137 and 014A-0177, on
  // the odd code in 0139-0148 and 0179-017E. U+0131 (dotless i) and U+0138 (kra) stay.
  const bool evenUpperRange = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
  const bool oddUpperRange = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  if (c == 0x131 || c == 0x138) return c;
  if (evenUpperRange && (c % 2) == 1) return static_cast<wchar_t>(c - 1);
  if (oddUpperRange && (c % 2) == 0) return static_cast<wchar_t>(c - 1);
  return c;
}

std::wstring upperNoLocale(std::wstring_view text) {
  std::wstring result(text);
  for (wchar_t& c : result) c = upperNoLocale(c);
  return result;
}

bool equalsNoCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upperNoLocale(a[i]) != upperNoLocale(b[i])) return false;
  }
  return true;
}

}  // namespace cadhost::rx
