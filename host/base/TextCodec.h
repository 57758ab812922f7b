// The host's one text codec: wide text (wchar_t, one code point per unit) to and from the
// bytes of a code page (UTF-8, and the single-byte Windows pages 1250 and 1252) and UTF-16
// code units. The Windows functions (MultiByteToWideChar and friends), file names and the
// filers' streams all convert through it; UTF-8 has fast paths for plain ASCII, which is
// most of what DXF text holds.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cadhost::base {

// Code pages by their Windows numbers.
inline constexpr unsigned kCodePageUtf8 = 65001;
inline constexpr unsigned kCodePageCentralEuropean = 1250;
inline constexpr unsigned kCodePageWestern = 1252;

// True for UTF-8 and the single-byte pages above.
bool isKnownCodePage(unsigned codePage);

// The host's system code page: what CP_ACP and GetACP() stand for (host/win), and the page
// of a DXF file before R2007 that names none. A host setting, 1250 until set.
inline constexpr unsigned kDefaultSystemCodePage = kCodePageCentralEuropean;
unsigned systemCodePage();
void setSystemCodePage(unsigned codePage);

// What UTF-8 does with what is not a Unicode scalar value.
enum class Utf8Form {
  // Standard UTF-8, for what leaves the process (file names, the Windows functions): a
  // UTF-16 surrogate pair held in two wchar_t is written as one character; a lone surrogate
  // or a value above U+10FFFF is invalid. Reading, a malformed sequence (its lead byte and
  // the continuation bytes after it) and an encoded surrogate are one invalid character.
  kStandard,
  // The filers' form, in which any wide text comes back unchanged: every wchar_t is written
  // on its own, surrogates included (values above U+10FFFF become U+FFFD). Reading, encoded
  // surrogates are taken as they are and each byte of a malformed sequence is one invalid
  // character.
  kKeepSurrogates,
};

struct CodecOptions {
  Utf8Form utf8 = Utf8Form::kStandard;
  // An invalid character stops the conversion (it fails); otherwise decoding puts U+FFFD in
  // its place, UTF-8 encoding U+FFFD. Encoding to a single-byte page never fails: what the
  // page lacks becomes the default character.
  bool failOnInvalid = false;
  // Single-byte pages: an accented Latin letter (U+00C0-U+017F) the page lacks becomes its
  // base letter when the page has that.
  bool bestFit = true;
  char defaultChar = '?';
};

struct EncodeResult {
  bool ok = true;
  bool usedDefaultChar = false;  // a single-byte page lacked a character
};

// Wide text as bytes of the code page, appended to `out` (a page this codec does not know
// fails). On failure `out` holds the bytes of the characters before the invalid one.
EncodeResult encode(std::wstring_view text, unsigned codePage, std::string& out, const CodecOptions& options = {});
// Bytes of the code page as wide text, appended to `out`; false for a page this codec does
// not know and, with failOnInvalid, at an invalid character.
bool decode(std::string_view bytes, unsigned codePage, std::wstring& out, const CodecOptions& options = {});

// UTF-8 fast paths (invalid characters replaced).
void appendUtf8(std::wstring_view text, std::string& out, Utf8Form form);
void appendFromUtf8(std::string_view bytes, std::wstring& out, Utf8Form form);
std::string toUtf8(std::wstring_view text, Utf8Form form);
std::wstring fromUtf8(std::string_view bytes, Utf8Form form);
// One wide character in the kKeepSurrogates form at `to` (room for 4 bytes), answering the
// end of what was written: for writers that fill a buffer of their own.
char* putUtf8(wchar_t c, char* to);

// UTF-16 code units (the DWG stream's strings, resource string tables). Writing, characters
// above U+FFFF become surrogate pairs, a surrogate held in a wchar_t is kept as it is and
// values above U+10FFFF become U+FFFD; reading, surrogate pairs are joined and a lone
// surrogate is kept.
void appendUtf16(std::wstring_view text, std::vector<std::uint16_t>& units);
std::wstring fromUtf16(const std::uint16_t* units, std::size_t count);
// The same from little-endian bytes (2 per unit).
std::wstring fromUtf16Le(const unsigned char* bytes, std::size_t count);

}  // namespace cadhost::base
