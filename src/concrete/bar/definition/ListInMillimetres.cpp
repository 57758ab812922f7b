// The millimetre line of a bar definition's list entry.
#include "concrete/bar/definition/ListInMillimetres.h"

#include <cwchar>
#include <string>

#include "ed/AcEdOutput.h"

namespace {

constexpr double kMillimetresPerMetre = 1000.0;

// At most 4 decimals, trailing zeros and a trailing point removed ("160", "12.5").
std::wstring Millimetres(double metres) {
  wchar_t buffer[64];
  std::swprintf(buffer, sizeof buffer / sizeof buffer[0], L"%.4f", metres * kMillimetresPerMetre);
  std::wstring text = buffer;
  if (text.find(L'.') != std::wstring::npos) {
    text.erase(text.find_last_not_of(L'0') + 1);
    if (!text.empty() && text.back() == L'.') text.pop_back();
  }
  return text == L"-0" ? L"0" : text;
}

}  // namespace

void PrintListInMillimetres(double diameter, double length) {
  acutPrintf(L"%14s In millimetres : diameter %s     length %s\n", L"", Millimetres(diameter).c_str(),
             Millimetres(length).c_str());
}
