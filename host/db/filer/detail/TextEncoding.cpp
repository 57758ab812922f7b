// UTF-16 and UTF-8 conversion of the host's wide text for the filers' streams.
#include "db/filer/detail/TextEncoding.h"

namespace cadhost::db::filer {
namespace {

// Converts between wide strings that hold one code point per wchar_t and UTF-16 units or UTF-8
// bytes. Both encoders pass each character through codePointOf, so a value beyond Unicode goes out
// as U+FFFD instead of as broken units. The decoders keep no state between calls, so a sequence
// split over two inputs is not joined. Surrogate values pass through in both directions, unless
// fromUtf16 finds a proper pair.
constexpr char32_t kReplacement = 0xFFFD;

// The unsigned cast turns a negative wchar_t into a huge value, so the one comparison catches it
// too.
char32_t codePointOf(wchar_t ch) {
  const auto value = static_cast<std::uint32_t>(ch);
  return value > 0x10FFFF ? kReplacement : static_cast<char32_t>(value);
}

bool isHighSurrogate(std::uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(std::uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

void appendUtf16(std::wstring_view text, std::vector<std::uint16_t>& units) {
  for (wchar_t ch : text) {
    const char32_t cp = codePointOf(ch);
    if (cp < 0x10000) {
      units.push_back(static_cast<std::uint16_t>(cp));
    } else {
      // U+1F600 gives offset 0xF600: its top ten bits, 0x3D, make 0xD83D and its low ten bits,
      // 0x200, make 0xDE00.
      const char32_t offset = cp - 0x10000;
      units.push_back(static_cast<std::uint16_t>(0xD800 + (offset >> 10)));
      units.push_back(static_cast<std::uint16_t>(0xDC00 + (offset & 0x3FF)));
    }
  }
}

std::wstring fromUtf16(const std::uint16_t* units, std::size_t count) {
  std::wstring text;
  text.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t unit = units[i];
    // The bound is tested before units[i + 1] is read, so a high surrogate at the very end falls
    // to the branch that keeps it.
    if (isHighSurrogate(unit) && i + 1 < count && isLowSurrogate(units[i + 1])) {
      const std::uint32_t low = units[++i];
      text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
    } else {
      text.push_back(static_cast<wchar_t>(unit));
    }
  }
  return text;
}

std::string toUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t ch : text) {
    const char32_t cp = codePointOf(ch);
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

std::wstring fromUtf8(std::string_view bytes) {
  std::wstring text;
  appendFromUtf8(bytes, text);
  return text;
}

void appendFromUtf8(std::string_view bytes, std::wstring& text) {
  text.reserve(text.size() + bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int extra = 0;
    char32_t cp = 0;
    // Smallest code point that needs this length: C0 80 decodes to 0, below 0x80, and is refused
    // as overlong.
    char32_t minimum = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
      text.push_back(static_cast<wchar_t>(kReplacement));
      ++i;
      continue;
    }
    // False when the sequence would run past the input; the loop then reads none of its bytes.
    bool wellFormed = i + static_cast<std::size_t>(extra) < bytes.size();
    for (int k = 1; wellFormed && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) wellFormed = false;
      cp = (cp << 6) | (next & 0x3F);
    }
    // Only one byte is skipped, so the next one gets its own chance as a lead: E2 41 gives U+FFFD
    // and then "A".
    if (!wellFormed || cp < minimum || cp > 0x10FFFF) {
      text.push_back(static_cast<wchar_t>(kReplacement));
      ++i;
      continue;
    }
    text.push_back(static_cast<wchar_t>(cp));
    i += static_cast<std::size_t>(extra) + 1;
  }
}

}  // namespace cadhost::db::filer
