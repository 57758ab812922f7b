// The text codec: UTF-8 in its two forms, UTF-16 units, and the single-byte Windows pages
// 1250 (Central European) and 1252 (Western) with best-fit letters for accented Latin
// letters a page cannot hold.
#include "base/TextCodec.h"

#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace cadhost::base {
namespace {

// Stands in for invalid input in the Unicode conversions and in decoding; encoding to a
// single-byte page uses the caller's defaultChar instead.
constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// ---- single-byte pages ----------------------------------------------------------------

struct SingleBytePage {
  // Also the key of the reverse table in byteOf, so each page needs its own id.
  unsigned id;
  // Characters of the bytes 0x80-0xFF; 0 marks a byte the page leaves undefined. The bytes
  // below 0x80 are ASCII.
  std::array<char32_t, 128> upperHalf;
};

// clang-format off
constexpr SingleBytePage kCentralEuropean1250{1250, {
  // 0x80
  0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021,
  0,      0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
  // 0x90
  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
  0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
  // 0xA0
  0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
  0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
  // 0xB0
  0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
  0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
  // 0xC0
  0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
  0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
  // 0xD0
  0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
  0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
  // 0xE0
  0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
  0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
  // 0xF0
  0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
  0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
}};
// clang-format on

// 1252: 0x80-0x9F as below, 0xA0-0xFF equal to U+00A0-U+00FF.
constexpr SingleBytePage makeWestern1252() {
  // Only the first 32 entries are listed; the rest start as 0 and the loop below fills them.
  SingleBytePage page{1252, {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
  }};
  for (char32_t c = 0xA0; c <= 0xFF; ++c) page.upperHalf[c - 0x80] = c;
  return page;
}
constexpr SingleBytePage kWestern1252 = makeWestern1252();

// Base letters of U+00C0-U+017F, '.' where a letter has none (Æ, ß, Œ, Ŋ, ...) or the
// character is not a letter (×, ÷).
constexpr char kBaseLetters[] =
    "AAAAAA.CEEEEIIIIDNOOOOO.OUUUUY.."  // U+00C0
    "aaaaaa.ceeeeiiiidnooooo.ouuuuy.y"  // U+00E0
    "AaAaAaCcCcCcCcDd"                  // U+0100
    "DdEeEeEeEeEeGgGg"                  // U+0110
    "GgGgHhHhIiIiIiIi"                  // U+0120
    "Ii..JjKk.LlLlLlL"                  // U+0130
    "lLlNnNnNnn..OoOo"                  // U+0140
    "Oo..RrRrRrSsSsSs"                  // U+0150
    "SsTtTtTtUuUuUuUu"                  // U+0160
    "UuUuWwYyYZzZzZzs";                 // U+0170
// One letter per code point, 192 in all; the subtraction drops the terminating null. A missing
// letter would shift all those after it, which this check catches at compile time.
static_assert(sizeof kBaseLetters - 1 == 0x180 - 0xC0);

// Null means the number is no single-byte page; isKnownCodePage, encode and decode all rely on
// that.
const SingleBytePage* singleBytePage(unsigned codePage) {
  switch (codePage) {
    case kCodePageCentralEuropean: return &kCentralEuropean1250;
    case kCodePageWestern: return &kWestern1252;
    default: return nullptr;
  }
}

// The unaccented base letter of an accented Latin letter (U+00C0-U+017F), e.g. 'a' for
// U+00E0 "à"; 0 when there is none.
char bestFitLetter(char32_t c) {
  if (c < 0xC0 || c >= 0x180) return 0;
  // For example U+0107 "ć" has index 0x47, the eighth letter of the U+0100 row, which is 'c'.
  const char letter = kBaseLetters[c - 0xC0];
  return letter == '.' ? 0 : letter;
}

// The byte of the character in a single-byte page, if it has one.
std::optional<unsigned char> byteOf(const SingleBytePage& page, char32_t c) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  // Built on first use and never destroyed (conversions may run while the process ends).
  static auto* reverse = new std::unordered_map<unsigned, std::unordered_map<char32_t, unsigned char>>();
  auto& bytes = (*reverse)[page.id];
  // An empty map means this page has not been inverted yet. In page 1250, entry 0x25 is U+0104, so
  // that character maps to byte 0xA5. Undefined bytes are skipped.
  if (bytes.empty()) {
    for (unsigned i = 0; i < page.upperHalf.size(); ++i) {
      if (page.upperHalf[i] != 0) bytes.emplace(page.upperHalf[i], static_cast<unsigned char>(0x80 + i));
    }
  }
  const auto it = bytes.find(c);
  if (it == bytes.end()) return std::nullopt;
  return it->second;
}

// Tries the exact byte, then the base letter, then defaultChar. On page 1252, U+0141 "Ł" becomes
// 'L' under bestFit, while U+0152 "Œ" on page 1250 has no base letter and becomes defaultChar.
// Only that last step sets usedDefaultChar, so a best-fit loss is not reported.
EncodeResult encodeSingleByte(const SingleBytePage& page, std::wstring_view text, const CodecOptions& options,
                              std::string& out) {
  EncodeResult result;
  for (wchar_t wide : text) {
    const auto c = static_cast<char32_t>(wide);
    std::optional<unsigned char> byte = byteOf(page, c);
    if (!byte && options.bestFit) {
      if (const char letter = bestFitLetter(c); letter != 0) byte = static_cast<unsigned char>(letter);
    }
    if (!byte) {
      byte = static_cast<unsigned char>(options.defaultChar);
      result.usedDefaultChar = true;
    }
    out += static_cast<char>(*byte);
  }
  return result;
}

bool decodeSingleByte(const SingleBytePage& page, std::string_view bytes, bool failOnInvalid, std::wstring& out) {
  for (char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    char32_t c = b < 0x80 ? b : page.upperHalf[b - 0x80];
    if (b >= 0x80 && c == 0) {
      // Characters decoded before the undefined byte stay in out.
      if (failOnInvalid) return false;
      c = kReplacement;
    }
    out += static_cast<wchar_t>(c);
  }
  return true;
}

// ---- UTF-8 ------------------------------------------------------------------------------

// A code point up to U+10FFFF (surrogates included) as 1 to 4 bytes.
char* putCodePoint(char32_t c, char* to) {
  // The caller must provide room for four bytes and a value no higher than U+10FFFF. The result
  // points past the last byte written, and no terminator is added. U+00E9 gives 0xC3 (0xC0 | 3)
  // and 0xA9 (0x80 | 0x29).
  if (c < 0x80) {
    *to++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *to++ = static_cast<char>(0xC0 | (c >> 6));
    *to++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *to++ = static_cast<char>(0xE0 | (c >> 12));
    *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *to++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *to++ = static_cast<char>(0xF0 | (c >> 18));
    *to++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *to++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return to;
}

void appendCodePoint(char32_t c, std::string& out) {
  char bytes[4];
  out.append(bytes, putCodePoint(c, bytes));
}

// The length of the run of ASCII characters at the start of the text.
std::size_t asciiRun(std::wstring_view text) {
  std::size_t n = 0;
  while (n < text.size() && static_cast<std::uint32_t>(text[n]) < 0x80) ++n;
  return n;
}

// The same for bytes, eight at a time.
std::size_t asciiRun(std::string_view bytes) {
  std::size_t n = 0;
  // n never exceeds the size, so the unsigned subtraction cannot wrap.
  while (bytes.size() - n >= 8) {
    std::uint64_t word = 0;
    // Copying rather than casting the pointer allows a start at any alignment.
    std::memcpy(&word, bytes.data() + n, sizeof word);
    // The mask tests the top bit of each byte, whatever the byte order. On a hit, the loop below
    // finds the exact place within these eight bytes.
    if ((word & 0x8080808080808080ULL) != 0) break;
    n += 8;
  }
  while (n < bytes.size() && static_cast<unsigned char>(bytes[n]) < 0x80) ++n;
  return n;
}

// The text must be ASCII, as asciiRun delivers it; the cast would cut larger characters down to
// one byte.
void appendAscii(std::wstring_view text, std::string& out) {
  const std::size_t old = out.size();
  out.resize(old + text.size());
  char* to = out.data() + old;
  for (wchar_t c : text) *to++ = static_cast<char>(c);
}

// Bytes from 0x80 up must not come here: where char is signed, they would widen to negative
// characters.
void appendAscii(std::string_view bytes, std::wstring& out) {
  const std::size_t old = out.size();
  out.resize(old + bytes.size());
  wchar_t* to = out.data() + old;
  for (char c : bytes) *to++ = static_cast<wchar_t>(c);
}

// Standard UTF-8; false at the first invalid character when failOnInvalid is set.
bool encodeStandard(std::wstring_view text, bool failOnInvalid, std::string& out) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = static_cast<char32_t>(text[i]);
    // Although wchar_t holds a full code point, text may still carry UTF-16 pairs, and these are
    // joined. 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
    if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(static_cast<char32_t>(text[i + 1]))) {
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(text[i + 1]) - 0xDC00);
      ++i;
    } else if (isSurrogate(c) || c > 0x10FFFF) {
      if (failOnInvalid) return false;
      c = kReplacement;
    }
    appendCodePoint(c, out);
  }
  return true;
}

// Surrogates are written one by one, even when they form a pair: 0xD83D becomes ED A0 BD.
// decodeKeepingSurrogates turns them back into the same characters. Only values above U+10FFFF are
// replaced.
void encodeKeepingSurrogates(std::wstring_view text, std::string& out) {
  while (!text.empty()) {
    const std::size_t plain = asciiRun(text);
    appendAscii(text.substr(0, plain), out);
    text.remove_prefix(plain);
    // The ASCII run may have used up the text, and front() needs at least one character.
    if (text.empty()) return;
    const auto c = static_cast<char32_t>(text.front());
    appendCodePoint(c > 0x10FFFF ? kReplacement : c, out);
    text.remove_prefix(1);
  }
}

// Standard UTF-8; a malformed sequence is one invalid character: the lead byte and the
// continuation bytes after it. False at the first one when failOnInvalid is set.
bool decodeStandard(std::string_view bytes, bool failOnInvalid, std::wstring& out) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    // Length 0 remains for bytes that cannot lead a sequence: 0x80-0xC1 and 0xF5-0xFF.
    int length = 0;
    char32_t c = 0;
    // The smallest value that needs this length. It rejects overlong forms: E0 80 AF decodes to
    // 0x2F, below 0x800.
    char32_t minimum = 0;
    if (lead < 0x80) {
      length = 1, c = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, c = lead & 0x07, minimum = 0x10000;
    }
    // The length is checked against the input before any continuation byte is read, so a sequence
    // cut off at the end is invalid.
    bool valid = length != 0 && i + static_cast<std::size_t>(length) <= bytes.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
      } else {
        c = (c << 6) | (next & 0x3F);
      }
    }
    valid = valid && c >= minimum && c <= 0x10FFFF && !isSurrogate(c);
    if (!valid) {
      if (failOnInvalid) return false;
      out += static_cast<wchar_t>(kReplacement);
      // Skipping the continuation bytes makes one replacement of the whole sequence: 41 E2 82 42
      // gives "A", U+FFFD, "B".
      ++i;
      while (i < bytes.size() && (static_cast<unsigned char>(bytes[i]) & 0xC0) == 0x80) ++i;
      continue;
    }
    out += static_cast<wchar_t>(c);
    i += static_cast<std::size_t>(length);
  }
  return true;
}

// UTF-8 keeping encoded surrogates; each byte of a malformed sequence is one invalid
// character. False at the first one when failOnInvalid is set.
bool decodeKeepingSurrogates(std::string_view bytes, bool failOnInvalid, std::wstring& out) {
  // No byte yields more than one character, so this is enough for the whole input.
  out.reserve(out.size() + bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (const std::size_t plain = asciiRun(bytes.substr(i)); plain != 0) {
      appendAscii(bytes.substr(i, plain), out);
      i += plain;
      continue;
    }
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int extra = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
      extra = 1, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, c = lead & 0x07, minimum = 0x10000;
    } else {
      if (failOnInvalid) return false;
      out.push_back(static_cast<wchar_t>(kReplacement));
      ++i;
      continue;
    }
    // i + extra is the index of the last continuation byte, hence the strict comparison.
    bool wellFormed = i + static_cast<std::size_t>(extra) < bytes.size();
    for (int k = 1; wellFormed && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) wellFormed = false;
      c = (c << 6) | (next & 0x3F);
    }
    // Unlike decodeStandard, surrogates pass here. The leads 0xC0 and 0xC1 were let through above
    // and fail on the minimum.
    if (!wellFormed || c < minimum || c > 0x10FFFF) {
      if (failOnInvalid) return false;
      out.push_back(static_cast<wchar_t>(kReplacement));
      // Only the lead is skipped, so its continuation bytes are judged again and each is replaced:
      // E0 80 AF gives three U+FFFD here, but one in decodeStandard.
      ++i;
      continue;
    }
    out.push_back(static_cast<wchar_t>(c));
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

// ---- UTF-16 -----------------------------------------------------------------------------

// Joins surrogate pairs of units read by `unitAt`; a lone surrogate is kept.
template <typename UnitAt>
std::wstring joinUtf16(std::size_t count, UnitAt unitAt) {
  std::wstring text;
  text.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const char32_t unit = unitAt(i);
    // The bound is tested before the next unit is read, so a high surrogate at the end is kept
    // alone.
    if (isHighSurrogate(unit) && i + 1 < count && isLowSurrogate(unitAt(i + 1))) {
      // The increment consumes the low unit, so the loop does not add it a second time.
      const char32_t low = unitAt(++i);
      text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
    } else {
      text.push_back(static_cast<wchar_t>(unit));
    }
  }
  return text;
}

}  // namespace

bool isKnownCodePage(unsigned codePage) { return codePage == kCodePageUtf8 || singleBytePage(codePage) != nullptr; }

namespace {
unsigned& systemCodePageSetting() {
  // A local static is set on first use, so the setting is ready even for code that runs during
  // static initialization.
  static unsigned codePage = kDefaultSystemCodePage;
  return codePage;
}
}  // namespace

unsigned systemCodePage() { return systemCodePageSetting(); }
void setSystemCodePage(unsigned codePage) { systemCodePageSetting() = codePage; }

// Output is appended to out, not assigned. The form that keeps surrogates cannot fail and ignores
// failOnInvalid.
EncodeResult encode(std::wstring_view text, unsigned codePage, std::string& out, const CodecOptions& options) {
  if (codePage == kCodePageUtf8) {
    if (options.utf8 == Utf8Form::kKeepSurrogates) {
      encodeKeepingSurrogates(text, out);
      return {};
    }
    // The second value stays false even when U+FFFD was put in for an invalid character.
    return {encodeStandard(text, options.failOnInvalid, out), false};
  }
  if (const SingleBytePage* page = singleBytePage(codePage)) return encodeSingleByte(*page, text, options, out);
  // An unknown page fails and leaves out as it was.
  return {false, false};
}

// Appends to out. On false, the text decoded before the invalid byte is still there, so a caller
// who needs all or nothing must restore it.
bool decode(std::string_view bytes, unsigned codePage, std::wstring& out, const CodecOptions& options) {
  if (codePage == kCodePageUtf8) {
    if (options.utf8 == Utf8Form::kKeepSurrogates) return decodeKeepingSurrogates(bytes, options.failOnInvalid, out);
    return decodeStandard(bytes, options.failOnInvalid, out);
  }
  if (const SingleBytePage* page = singleBytePage(codePage)) {
    return decodeSingleByte(*page, bytes, options.failOnInvalid, out);
  }
  return false;
}

void appendUtf8(std::wstring_view text, std::string& out, Utf8Form form) {
  if (form == Utf8Form::kKeepSurrogates) {
    encodeKeepingSurrogates(text, out);
  } else {
    // Without failOnInvalid the encoder replaces what it cannot encode and returns true, so its
    // result can be ignored.
    encodeStandard(text, /*failOnInvalid=*/false, out);
  }
}

void appendFromUtf8(std::string_view bytes, std::wstring& out, Utf8Form form) {
  if (form == Utf8Form::kKeepSurrogates) {
    decodeKeepingSurrogates(bytes, /*failOnInvalid=*/false, out);
  } else {
    decodeStandard(bytes, /*failOnInvalid=*/false, out);
  }
}

std::string toUtf8(std::wstring_view text, Utf8Form form) {
  std::string out;
  // Exact for ASCII text; the string grows further when other characters need more bytes.
  out.reserve(text.size());
  appendUtf8(text, out, form);
  return out;
}

std::wstring fromUtf8(std::string_view bytes, Utf8Form form) {
  std::wstring out;
  appendFromUtf8(bytes, out, form);
  return out;
}

// Needs room for up to four bytes at to and returns the position after the last one. A surrogate
// is encoded on its own, as a single character gives no chance to join a pair.
char* putUtf8(wchar_t c, char* to) {
  const auto value = static_cast<char32_t>(c);
  return putCodePoint(value > 0x10FFFF ? kReplacement : value, to);
}

void appendUtf16(std::wstring_view text, std::vector<std::uint16_t>& units) {
  for (wchar_t ch : text) {
    char32_t c = static_cast<char32_t>(ch);
    if (c > 0x10FFFF) c = kReplacement;
    // Surrogates already in the text go through unchanged as single units.
    if (c < 0x10000) {
      units.push_back(static_cast<std::uint16_t>(c));
    } else {
      // Splits the offset into ten high and ten low bits: U+1F600 has offset 0xF600, giving 0xD83D
      // and 0xDE00. joinUtf16 reverses this.
      const char32_t offset = c - 0x10000;
      units.push_back(static_cast<std::uint16_t>(0xD800 + (offset >> 10)));
      units.push_back(static_cast<std::uint16_t>(0xDC00 + (offset & 0x3FF)));
    }
  }
}

std::wstring fromUtf16(const std::uint16_t* units, std::size_t count) {
  return joinUtf16(count, [units](std::size_t i) { return static_cast<char32_t>(units[i]); });
}

// count is in units, so 2 * count bytes are read. Building each unit from its bytes makes the
// result independent of alignment and of the machine's byte order: 34 12 gives 0x1234.
std::wstring fromUtf16Le(const unsigned char* bytes, std::size_t count) {
  return joinUtf16(count, [bytes](std::size_t i) {
    return static_cast<char32_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  });
}

}  // namespace cadhost::base
