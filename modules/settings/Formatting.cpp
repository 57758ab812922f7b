// Numbers as text and colours: FormatujDouble and FormatujString write a number with a fixed
// number of decimals and always '.' as its decimal point; GetRGBColor turns a colour index
// into the platform's RGB value through the module's colour-index table.
#include <array>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <type_traits>

#include "StandInState.h"
#include "interfaces/SettingsModule.h"

namespace {

constexpr int kMostDecimals = 15;

// The value with `decimals` places (0 to 15) into a buffer of kTextCapacity; false, an empty
// text, for a value that is no finite number or does not fit.
bool writeFixed(wchar_t* text, double value, int decimals) {
  if (text == nullptr) return false;
  text[0] = L'\0';
  if (!std::isfinite(value)) return false;
  const int places = decimals < 0 ? 0 : (decimals > kMostDecimals ? kMostDecimals : decimals);
  const int written = std::swprintf(text, settings_module::kTextCapacity, L"%.*f", places, value);
  if (written < 0 || written >= settings_module::kTextCapacity) {
    text[0] = L'\0';
    return false;
  }
  // The decimal point is '.' whatever the process's locale writes.
  for (wchar_t* c = text; *c != L'\0'; ++c) {
    if (*c == L',') *c = L'.';
  }
  return true;
}

constexpr int rgb(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }

// The colour-index table: 1-9 the named colours, 10-249 24 hues of 15 degrees in five
// brightness steps, each full and half saturated, 250-255 greys from dark to white.
std::array<int, 256> makeColourTable() {
  std::array<int, 256> table{};
  const int named[] = {rgb(0, 0, 0),       rgb(255, 0, 0),     rgb(255, 255, 0), rgb(0, 255, 0),
                       rgb(0, 255, 255),   rgb(0, 0, 255),     rgb(255, 0, 255), rgb(255, 255, 255),
                       rgb(128, 128, 128), rgb(192, 192, 192)};
  for (int i = 0; i < 10; ++i) table[static_cast<std::size_t>(i)] = named[i];
  const double brightness[] = {1.0, 0.65, 0.5, 0.3, 0.15};
  for (int index = 10; index < 250; ++index) {
    const double hue = ((index - 10) / 10) * 15.0;
    const int step = (index % 10) / 2;
    const bool half = (index % 2) != 0;
    // The hue as red, green and blue parts of 0..1 (six sectors of 60 degrees).
    const double sector = hue / 60.0;
    const double rising = sector - std::floor(sector);
    double parts[3] = {0.0, 0.0, 0.0};
    switch (static_cast<int>(sector)) {
      case 0: parts[0] = 1.0; parts[1] = rising; break;
      case 1: parts[0] = 1.0 - rising; parts[1] = 1.0; break;
      case 2: parts[1] = 1.0; parts[2] = rising; break;
      case 3: parts[1] = 1.0 - rising; parts[2] = 1.0; break;
      case 4: parts[0] = rising; parts[2] = 1.0; break;
      default: parts[0] = 1.0; parts[2] = 1.0 - rising; break;
    }
    int channel[3];
    for (int c = 0; c < 3; ++c) {
      const double saturated = half ? 0.5 + parts[c] / 2.0 : parts[c];
      channel[c] = static_cast<int>(std::lround(saturated * brightness[step] * 255.0));
    }
    table[static_cast<std::size_t>(index)] = rgb(channel[0], channel[1], channel[2]);
  }
  const int greys[] = {51, 91, 132, 173, 214, 255};
  for (int i = 0; i < 6; ++i) table[static_cast<std::size_t>(250 + i)] = rgb(greys[i], greys[i], greys[i]);
  return table;
}

bool isColourIndex(int index) { return index >= 1 && index <= 255; }

}  // namespace

using settings_stand_in::recordCall;

SETTINGS_EXPORT int FormatujDouble(wchar_t* text, double value, int decimals) {
  recordCall(L"FormatujDouble(%g,%d)", value, decimals);
  return writeFixed(text, value, decimals) ? 1 : 0;
}

SETTINGS_EXPORT int FormatujString(wchar_t* text, const wchar_t* number, int decimals) {
  recordCall(L"FormatujString(%ls,%d)", number != nullptr ? number : L"null", decimals);
  wchar_t* end = nullptr;
  const double value = number != nullptr ? std::wcstod(number, &end) : 0.0;
  if (number == nullptr || end == number) {
    if (text != nullptr) text[0] = L'\0';
    return 0;
  }
  return writeFixed(text, value, decimals) ? 1 : 0;
}

SETTINGS_EXPORT int GetRGBColor(int colourIndex, int fallbackIndex) {
  recordCall(L"GetRGBColor(%d,%d)", colourIndex, fallbackIndex);
  static const std::array<int, 256> table = makeColourTable();
  const int index = isColourIndex(colourIndex) ? colourIndex : (isColourIndex(fallbackIndex) ? fallbackIndex : 7);
  return table[static_cast<std::size_t>(index)];
}

static_assert(std::is_same_v<decltype(&FormatujDouble), settings_module::FormatDoubleProc>);
static_assert(std::is_same_v<decltype(&FormatujString), settings_module::FormatStringProc>);
static_assert(std::is_same_v<decltype(&GetRGBColor), settings_module::GetRGBColorProc>);
