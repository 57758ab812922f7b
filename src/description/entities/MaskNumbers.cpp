// The numbers of the mask language: the unit setup of the drawing, lengths converted by a unit
// digit and written with the decimals that digit and the units ask for, and the formatting of
// a value text by its code. Numbers are read and written with "." whatever the locale.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "common/units/UnitsAndInputs.h"
#include "description/entities/MaskLanguage.h"
#include "description/support/DescriptionSupport.h"

namespace {

// A converted length beyond this magnitude is written as 0.
constexpr double kLargestWrittenLength = 1e10;
// A quantity whose fractional part is above this is rounded up.
constexpr double kQuantityFractionTolerance = 1e-6;
constexpr int kQuantityDecimals = 3;
// Decimals beyond these would not fit a value text; the settings never ask for so many.
constexpr int kMostDecimals = 300;

double FactorOfDigit(int digit) {
  switch (digit) {
    case 1: return 1000.0;                // millimetres
    case 2: return 1.0;                   // metres
    case 3: return 39.37007874015748;     // inches
    case 4: return 100.0;                 // centimetres
    default: return 1.0;
  }
}

// The decimals a length shows, by its unit digit, the unit kind and the decimals base d.
int DecimalsOf(int digit, int unitKind, int d) {
  switch (digit) {
    case 1: return unitKind == 0 ? (d > 3 ? d - 3 : 0) : d;
    case 2: return unitKind == 0 ? d : d + 3;
    case 3:
      if (unitKind == 0) return d > 4 ? d - 3 : 1;
      if (unitKind == 1) return d > 1 ? d : 1;
      return 1;
    case 4: return unitKind == 0 ? (d > 2 ? d - 2 : 0) : d;
    default: return d;
  }
}

std::wstring FixedText(double value, int decimals) {
  char buffer[kMaskValueCapacity];
  const int precision = std::clamp(decimals, 0, kMostDecimals);
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
  if (error != std::errc()) return L"0";
  return std::wstring(buffer, end);
}

// Trailing zeros after the point and then the point removed (TrimTrailingZeros).
std::wstring WithoutTrailingZeros(std::wstring text) {
  text.push_back(L'\0');
  TrimTrailingZeros(text.data());
  text.resize(std::char_traits<wchar_t>::length(text.c_str()));
  return text;
}

double ReadNumber(const std::wstring& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
  if (i < text.size() && text[i] == L'+') ++i;
  std::string narrow;
  for (; i < text.size() && narrow.size() < kMaskValueCapacity; ++i) {
    const wchar_t c = text[i];
    if (!((c >= L'0' && c <= L'9') || c == L'.' || c == L'-' || c == L'+' || c == L'e' || c == L'E')) break;
    narrow.push_back(static_cast<char>(c));
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
  static_cast<void>(end);
  return error == std::errc() ? value : 0.0;
}

bool IsLengthCode(int code) { return code == kMaskSpacing || code == kMaskDiameter || code == kMaskLength; }
bool IsQuantityCode(int code) {
  return code == kMaskQuantity || code == kMaskFormworkQuantity || code == kMaskFormworkQuantityBare;
}

std::wstring QuantityText(double value) {
  if (!std::isfinite(value)) return L"0";
  if (std::fmod(value, 1.0) > kQuantityFractionTolerance) value = std::floor(value) + 1.0;
  return WithoutTrailingZeros(FixedText(value, kQuantityDecimals));
}

// A value text is cut to its buffer.
void Bound(std::wstring& text) {
  if (text.size() > kMaskValueCapacity - 1) text.resize(kMaskValueCapacity - 1);
}

}  // namespace

double ReadMaskNumber(const std::wstring& text) { return ReadNumber(text); }
std::wstring MaskNumberText(double value, int decimals) { return FixedText(value, decimals); }

int UnitKindOfScale(double unitScale) {
  if (unitScale == 1.0) return 0;
  if (unitScale == 1000.0) return 1;
  return 2;
}

MaskUnits CurrentMaskUnits() {
  UnitsAndInputs units;
  return {UnitKindOfScale(units.unitScale()), static_cast<int>(units.decimalPlaces())};
}

double ConvertLength(double value, int digit, int unitKind, int decimals, std::wstring* text) {
  const double converted = value * FactorOfDigit(digit);
  if (text != nullptr) {
    const bool writable = std::isfinite(converted) && std::fabs(converted) <= kLargestWrittenLength;
    *text = WithoutTrailingZeros(FixedText(writable ? converted : 0.0, DecimalsOf(digit, unitKind, decimals)));
  }
  return converted;
}

void FormatCodeValue(std::wstring& text, int code, int digit, int unitKind, int decimals) {
  const std::size_t dash = text.size() > 1 ? text.find(L'-', 1) : std::wstring::npos;
  if (dash != std::wstring::npos) {
    std::wstring low = text.substr(0, dash);
    std::wstring high = text.substr(dash + 1);
    TrimToFirstWord(low);
    TrimToFirstWord(high);
    FormatCodeValue(low, code, digit, unitKind, decimals);
    FormatCodeValue(high, code, digit, unitKind, decimals);
    text = low == high ? low : low + L"-" + high;
    Bound(text);
    return;
  }
  if (IsLengthCode(code)) {
    ConvertLength(ReadNumber(text), digit, unitKind, decimals, &text);
  } else if (code == kMaskBarsPerLength) {
    text = WithoutTrailingZeros(text);
  } else if (IsQuantityCode(code)) {
    text = QuantityText(ReadNumber(text));
  }
  Bound(text);
}
