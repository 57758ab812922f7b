// Code-page conversion between wide text and bytes: the host's system code page (what
// CP_ACP stands for) is a setting, 1250 by default, so that "á" stays one byte and "α" does
// not fit. Also the UTF-8 forms of file names.
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>
#include <unordered_map>

#include "win/WinApi.h"
#include "win/WinHost.h"
#include "win/detail/CodePageTables.h"
#include "win/detail/ResetState.h"
#include "win/detail/Utf8.h"

namespace cadhost::win {
namespace {

constexpr UINT kDefaultSystemCodePage = 1250;
constexpr char32_t kReplacement = 0xFFFD;

UINT& systemCodePage() {
  static UINT codePage = kDefaultSystemCodePage;
  return codePage;
}

UINT resolved(UINT codePage) { return codePage == CP_ACP ? systemCodePage() : codePage; }

bool isSupported(UINT codePage) { return codePage == CP_UTF8 || singleByteCodePage(codePage) != nullptr; }

// The byte of the character in a single-byte page, if it has one.
std::optional<unsigned char> byteOf(const SingleByteCodePage& page, char32_t c) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  // Built on first use and never destroyed (conversions may run while the process ends).
  static auto* reverse = new std::unordered_map<UINT, std::unordered_map<char32_t, unsigned char>>();
  auto& bytes = (*reverse)[page.id];
  if (bytes.empty()) {
    for (unsigned i = 0; i < page.upperHalf.size(); ++i) {
      if (page.upperHalf[i] != 0) bytes.emplace(page.upperHalf[i], static_cast<unsigned char>(0x80 + i));
    }
  }
  auto it = bytes.find(c);
  if (it == bytes.end()) return std::nullopt;
  return it->second;
}

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// UTF-8 of wide text; false when an invalid character is met and `strict` is set.
bool encodeUtf8(std::wstring_view text, bool strict, std::string& out) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = static_cast<char32_t>(text[i]);
    if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(static_cast<char32_t>(text[i + 1]))) {
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(text[i + 1]) - 0xDC00);
      ++i;
    } else if (isHighSurrogate(c) || isLowSurrogate(c) || c > 0x10FFFF) {
      if (strict) return false;
      c = kReplacement;
    }
    appendUtf8(out, c);
  }
  return true;
}

// Wide text of UTF-8; false when a malformed sequence is met and `strict` is set, else
// each malformed sequence becomes one U+FFFD.
bool decodeUtf8(std::string_view bytes, bool strict, std::wstring& out) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int length = 0;
    char32_t c = 0;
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
    bool valid = length != 0 && i + length <= bytes.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
      } else {
        c = (c << 6) | (next & 0x3F);
      }
    }
    valid = valid && c >= minimum && c <= 0x10FFFF && !isHighSurrogate(c) && !isLowSurrogate(c);
    if (!valid) {
      if (strict) return false;
      out += static_cast<wchar_t>(kReplacement);
      // Skip the lead byte and the continuation bytes that follow it.
      ++i;
      while (i < bytes.size() && (static_cast<unsigned char>(bytes[i]) & 0xC0) == 0x80) ++i;
      continue;
    }
    out += static_cast<wchar_t>(c);
    i += length;
  }
  return true;
}

struct EncodeResult {
  bool ok = true;
  bool usedDefault = false;
};

EncodeResult encodeSingleByte(const SingleByteCodePage& page, std::wstring_view text, DWORD flags,
                              char defaultChar, std::string& out) {
  EncodeResult result;
  const bool bestFit = (flags & WC_NO_BEST_FIT_CHARS) == 0;
  for (wchar_t wide : text) {
    const auto c = static_cast<char32_t>(wide);
    std::optional<unsigned char> byte = byteOf(page, c);
    if (!byte && bestFit) {
      if (const char letter = bestFitLetter(c); letter != 0) byte = static_cast<unsigned char>(letter);
    }
    if (!byte) {
      byte = static_cast<unsigned char>(defaultChar);
      result.usedDefault = true;
    }
    out += static_cast<char>(*byte);
  }
  return result;
}

bool decodeSingleByte(const SingleByteCodePage& page, std::string_view bytes, bool strict,
                      std::wstring& out) {
  for (char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    char32_t c = b < 0x80 ? b : page.upperHalf[b - 0x80];
    if (b >= 0x80 && c == 0) {
      if (strict) return false;
      c = kReplacement;
    }
    out += static_cast<wchar_t>(c);
  }
  return true;
}

}  // namespace

void setSystemCodePage(UINT codePage) { systemCodePage() = codePage; }
void resetCodePageSetting() { systemCodePage() = kDefaultSystemCodePage; }

std::string toUtf8(std::wstring_view text) {
  std::string out;
  encodeUtf8(text, /*strict=*/false, out);
  return out;
}

std::wstring fromUtf8(std::string_view bytes) {
  std::wstring out;
  decodeUtf8(bytes, /*strict=*/false, out);
  return out;
}

}  // namespace cadhost::win

using namespace cadhost::win;

UINT GetACP() { return systemCodePage(); }

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int textLength, LPSTR out,
                        int outSize, LPCSTR defaultChar, LPBOOL usedDefaultChar) {
  codePage = resolved(codePage);
  if (text == nullptr || textLength == 0 || textLength < -1 || outSize < 0 || !isSupported(codePage) ||
      (outSize > 0 && out == nullptr)) {
    return 0;
  }
  const std::size_t count = textLength == -1 ? std::wcslen(text) + 1 : static_cast<std::size_t>(textLength);
  const std::wstring_view input(text, count);
  std::string bytes;
  EncodeResult result;
  if (codePage == CP_UTF8) {
    result.ok = encodeUtf8(input, (flags & WC_ERR_INVALID_CHARS) != 0, bytes);
  } else {
    result = encodeSingleByte(*singleByteCodePage(codePage), input, flags,
                              defaultChar != nullptr ? defaultChar[0] : '?', bytes);
  }
  if (usedDefaultChar != nullptr) *usedDefaultChar = result.usedDefault ? TRUE : FALSE;
  if (!result.ok) return 0;
  if (outSize == 0) return static_cast<int>(bytes.size());
  if (bytes.size() > static_cast<std::size_t>(outSize)) return 0;
  std::memcpy(out, bytes.data(), bytes.size());
  return static_cast<int>(bytes.size());
}

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR bytes, int byteLength, LPWSTR out,
                        int outSize) {
  codePage = resolved(codePage);
  if (bytes == nullptr || byteLength == 0 || byteLength < -1 || outSize < 0 || !isSupported(codePage) ||
      (outSize > 0 && out == nullptr)) {
    return 0;
  }
  const std::size_t count = byteLength == -1 ? std::strlen(bytes) + 1 : static_cast<std::size_t>(byteLength);
  const std::string_view input(bytes, count);
  const bool strict = (flags & MB_ERR_INVALID_CHARS) != 0;
  std::wstring text;
  const bool ok = codePage == CP_UTF8
                      ? decodeUtf8(input, strict, text)
                      : decodeSingleByte(*singleByteCodePage(codePage), input, strict, text);
  if (!ok) return 0;
  if (outSize == 0) return static_cast<int>(text.size());
  if (text.size() > static_cast<std::size_t>(outSize)) return 0;
  std::wmemcpy(out, text.data(), text.size());
  return static_cast<int>(text.size());
}
