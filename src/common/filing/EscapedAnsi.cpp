// Escaped code-page conversion: "\U+" and four hexadecimal digits per UTF-16 code unit.
#include "common/filing/EscapedAnsi.h"

#include <array>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kEscapeMark[] = "\\U+";
constexpr int kEscapeMarkBytes = 3;
constexpr int kEscapeDigits = 4;

bool isHighSurrogate(unsigned long unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(unsigned long unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Marks the bytes '0'-'9', 'A'-'F' and 'a'-'f'; built once per process.
const std::array<bool, 256>& hexDigitTable() {
  static const std::array<bool, 256> table = [] {
    std::array<bool, 256> digits{};
    for (int c = '0'; c <= '9'; ++c) digits[static_cast<size_t>(c)] = true;
    for (int c = 'A'; c <= 'F'; ++c) digits[static_cast<size_t>(c)] = true;
    for (int c = 'a'; c <= 'f'; ++c) digits[static_cast<size_t>(c)] = true;
    return digits;
  }();
  return table;
}

// Writes "\U+" and four lower-case digits, without a terminator.
char* writeEscape(char* out, unsigned long unit) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::memcpy(out, kEscapeMark, kEscapeMarkBytes);
  for (int i = 0; i < kEscapeDigits; ++i) {
    out[kEscapeMarkBytes + i] = kDigits[(unit >> (4 * (kEscapeDigits - 1 - i))) & 0xF];
  }
  return out + kEscapeBytes;
}

// Position of the next escape in [from, end), or null. The first "\U+" found decides: when
// its four digits are not all hexadecimal (or run past the end) there is none.
const char* findEscape(const char* from, const char* end) {
  if (end - from <= kEscapeBytes - 1) return nullptr;
  const char* mark = nullptr;
  for (const char* p = from; p + kEscapeMarkBytes <= end; ++p) {
    if (std::memcmp(p, kEscapeMark, kEscapeMarkBytes) == 0) {
      mark = p;
      break;
    }
  }
  if (mark == nullptr || end - mark < kEscapeBytes) return nullptr;
  const auto& digits = hexDigitTable();
  for (int i = 0; i < kEscapeDigits; ++i) {
    if (!digits[static_cast<unsigned char>(mark[kEscapeMarkBytes + i])]) return nullptr;
  }
  return mark;
}

// Converts plain bytes; when the code page refuses them, one '?' per byte.
wchar_t* convertPlain(wchar_t* out, const char* bytes, int count, UINT codePage) {
  if (count <= 0) return out;
  const int written = MultiByteToWideChar(codePage, 0, bytes, count, out, count);
  if (written > 0) return out + written;
  for (int i = 0; i < count; ++i) *out++ = L'?';
  return out;
}

}  // namespace

int EscapedAnsiCapacity(const wchar_t* text, int count) {
  int bytes = 0;
  for (int i = 0; text != nullptr && i < count; ++i) {
    bytes += static_cast<unsigned long>(text[i]) > 0xFFFF ? 2 * kEscapeBytes : kEscapeBytes;
  }
  return bytes;
}

char* WideToEscapedAnsi(char* out, const wchar_t* text, int count, UINT codePage) {
  if (out == nullptr || text == nullptr) return nullptr;
  char* position = out;
  char* const limit = out + EscapedAnsiCapacity(text, count);
  for (int i = 0; i < count; ++i) {
    const wchar_t character = text[i];
    BOOL usedDefault = FALSE;
    const int written = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, &character, 1, position,
                                            static_cast<int>(limit - position), nullptr, &usedDefault);
    if (written > 0 && !usedDefault) {
      position += written;
      continue;
    }
    // No byte for it in the code page (or the conversion failed): escape its UTF-16 units.
    const auto code = static_cast<unsigned long>(character);
    if (code > 0x10FFFF) {
      position = writeEscape(position, 0xFFFD);  // not a character: the replacement mark
    } else if (code > 0xFFFF) {
      const unsigned long offset = code - 0x10000;
      position = writeEscape(position, 0xD800 + (offset >> 10));
      position = writeEscape(position, 0xDC00 + (offset & 0x3FF));
    } else {
      position = writeEscape(position, code);
    }
  }
  return out;
}

wchar_t* EscapedAnsiToWide(wchar_t* out, const char* bytes, int length, UINT codePage) {
  if (out == nullptr || bytes == nullptr) return nullptr;
  out[0] = L'\0';
  wchar_t* position = out;
  const char* input = bytes;
  const char* const end = bytes + (length > 0 ? length : 0);
  bool lastWasEscapedHigh = false;
  while (const char* escape = findEscape(input, end)) {
    if (escape > input) {
      position = convertPlain(position, input, static_cast<int>(escape - input), codePage);
      lastWasEscapedHigh = false;
    }
    char digits[kEscapeDigits + 1] = {};
    std::memcpy(digits, escape + kEscapeMarkBytes, kEscapeDigits);
    const unsigned long unit = std::strtoul(digits, nullptr, 16);
    if (lastWasEscapedHigh && isLowSurrogate(unit)) {
      // A surrogate pair of escapes is one character of the wide text.
      const auto high = static_cast<unsigned long>(position[-1]);
      position[-1] = static_cast<wchar_t>(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
      lastWasEscapedHigh = false;
    } else {
      *position++ = static_cast<wchar_t>(unit);
      lastWasEscapedHigh = isHighSurrogate(unit);
    }
    input = escape + kEscapeBytes;
  }
  position = convertPlain(position, input, static_cast<int>(end - input), codePage);
  *position = L'\0';
  return out;
}
