// DXF text in its code page, its escapes, and file bytes shown in messages.
//
// - Text encoding. A DXF file from R2007 on ($ACADVER AC1021 and later) is UTF-8; an older one is read in the code
//   page its $DWGCODEPAGE names (ANSI_1250, ANSI_1252), or in the host's system code page (base::systemCodePage(),
//   1250 unless set; GetACP answers the same) when it names none or one the host does not read (a warning then). A
//   file without a header counts as an old one. The scanner takes the new code page as soon as the header's value is
//   read. Text values undo "^" escapes (control characters) and "\U+XXXX" escapes (a pair of them for a character
//   above U+FFFF). A kept record's values are turned into UTF-8 when read. What the host writes is valid UTF-8: a
//   surrogate held on its own in a wchar_t goes out as "\U+D800", and a "\U+" in a text gets its backslash escaped
//   ("\U+005C"), so the text reads back the same.
#include "db/file/detail/DxfTextEncoding.h"

#include <charconv>
#include <cstdint>

#include "base/TextCodec.h"

namespace cadhost::db::file::detail {

namespace {

using cadhost::base::kCodePageUtf8;

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

int hexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  return -1;
}

// The UTF-16 unit of a "\U+XXXX" escape at `at` of `text`, or -1 when there is none there.
long unicodeEscapeAt(const std::wstring& text, std::size_t at) {
  if (at + 7 > text.size() || text[at] != L'\\' || text[at + 1] != L'U' || text[at + 2] != L'+') return -1;
  long unit = 0;
  for (std::size_t i = at + 3; i < at + 7; ++i) {
    const int digit = hexDigit(text[i]);
    if (digit < 0) return -1;
    unit = unit * 16 + digit;
  }
  return unit;
}

// Undoes the escapes of decoded text in place (each one shortens it).
void undoEscapes(std::wstring& text) {
  std::size_t to = 0;
  for (std::size_t from = 0; from < text.size(); ++from) {
    const wchar_t c = text[from];
    if (c == L'^' && from + 1 < text.size()) {
      const wchar_t next = text[++from];
      text[to++] = next == L' ' ? L'^' : static_cast<wchar_t>(next - 64);
      continue;
    }
    if (c == L'\\') {
      if (const long unit = unicodeEscapeAt(text, from); unit >= 0) {
        from += 6;
        // A high surrogate followed by the escape of a low one: one character above U+FFFF.
        if (unit >= 0xD800 && unit <= 0xDBFF) {
          if (const long low = unicodeEscapeAt(text, from + 1); low >= 0xDC00 && low <= 0xDFFF) {
            text[to++] = static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            from += 7;
            continue;
          }
        }
        text[to++] = static_cast<wchar_t>(unit);
        continue;
      }
    }
    text[to++] = c;
  }
  text.resize(to);
}

bool isAscii(std::string_view bytes) {
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The length of the UTF-8 sequence its lead byte announces (1 for a byte that leads none).
std::size_t utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

void appendHexByte(std::string& out, unsigned char byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0xF];
}

}  // namespace

DxfTextEncoding::DxfTextEncoding() : hostPage_(cadhost::base::systemCodePage()) {
  if (!cadhost::base::isKnownCodePage(hostPage_)) hostPage_ = cadhost::base::kDefaultSystemCodePage;
}

std::string DxfTextEncoding::noteHeaderVariable(std::string_view name, std::string_view value) {
  if (name == "$ACADVER") {
    unicode_ = isUnicodeDxfVersion(value);
  } else if (name == "$DWGCODEPAGE") {
    namedPage_ = dxfCodePageOf(value);
    if (namedPage_ == 0 && !unicode_) {
      return "the code page \"" + dxfMessageText(trimmed(value), kCodePageUtf8) +
             "\" ($DWGCODEPAGE) is not one the host reads: text is read as ANSI_" + std::to_string(hostPage_);
    }
  }
  return {};
}

unsigned dxfCodePageOf(std::string_view name) {
  name = trimmed(name);
  if (equalsIgnoringCase(name, "UTF8") || equalsIgnoringCase(name, "UTF-8")) return kCodePageUtf8;
  if (name.size() < 5 || !equalsIgnoringCase(name.substr(0, 5), "ANSI_")) return 0;
  unsigned page = 0;
  const std::string_view digits = name.substr(5);
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), page);
  if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) return 0;
  return page != kCodePageUtf8 && cadhost::base::isKnownCodePage(page) ? page : 0;
}

bool isUnicodeDxfVersion(std::string_view version) {
  version = trimmed(version);
  if (version.size() < 3 || version.substr(0, 2) != "AC") return false;
  unsigned number = 0;
  const auto result = std::from_chars(version.data() + 2, version.data() + version.size(), number);
  return result.ec == std::errc() && result.ptr == version.data() + version.size() && number >= 1021;
}

void decodeDxfText(std::string_view line, unsigned codePage, std::wstring& out) {
  // Plain ASCII without escapes is widened in place (assigning from a char range would
  // build a temporary).
  out.resize(line.size());
  bool plain = true;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (static_cast<unsigned char>(c) >= 0x80 || c == '^' || c == '\\') {
      plain = false;
      break;
    }
    out[i] = static_cast<wchar_t>(c);
  }
  if (plain) return;
  out.clear();
  if (codePage == kCodePageUtf8 || !cadhost::base::isKnownCodePage(codePage)) {
    // Text this host wrote before may hold encoded surrogates: they are taken as they are.
    cadhost::base::appendFromUtf8(line, out, cadhost::base::Utf8Form::kKeepSurrogates);
  } else {
    cadhost::base::decode(line, codePage, out);
  }
  undoEscapes(out);
}

void transcodeDxfLine(std::string_view line, unsigned codePage, std::string& out) {
  out.clear();
  if (isAscii(line)) {
    out.assign(line);
    return;
  }
  std::wstring text;
  cadhost::base::decode(line, cadhost::base::isKnownCodePage(codePage) ? codePage : kCodePageUtf8, text);
  cadhost::base::appendUtf8(text, out, cadhost::base::Utf8Form::kStandard);
}

std::string dxfMessageText(std::string_view bytes, unsigned codePage, std::size_t maxChars) {
  const bool utf8 = codePage == kCodePageUtf8 || !cadhost::base::isKnownCodePage(codePage);
  cadhost::base::CodecOptions strict;
  strict.failOnInvalid = true;
  std::string out;
  std::wstring character;
  std::size_t shown = 0;
  std::size_t i = 0;
  while (i < bytes.size() && shown < maxChars) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    ++shown;
    if (byte < 0x80) {
      if (byte < 0x20 || byte == 0x7F) {
        appendHexByte(out, byte);
      } else {
        out += static_cast<char>(byte);
      }
      ++i;
      continue;
    }
    const std::size_t length = utf8 ? utf8Length(byte) : 1;
    character.clear();
    const bool decoded = (!utf8 || length > 1) && i + length <= bytes.size() &&
                         cadhost::base::decode(bytes.substr(i, length), codePage, character, strict) &&
                         character.size() == 1 && !(character[0] >= 0x80 && character[0] < 0xA0);
    if (!decoded) {
      appendHexByte(out, byte);
      ++i;
      continue;
    }
    cadhost::base::appendUtf8(character, out, cadhost::base::Utf8Form::kStandard);
    i += length;
  }
  if (i < bytes.size()) out += "...";
  return out;
}

}  // namespace cadhost::db::file::detail
