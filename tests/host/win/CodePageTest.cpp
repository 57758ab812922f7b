// Code pages: single characters against the tables of 1250 and 1252, the default character
// and best fit, size queries and the -1 length, UTF-8 with characters above 16 bits, and
// round trips of every defined byte.
#include <gtest/gtest.h>

#include <string>

#include "win/WinApi.h"
#include "win/WinHost.h"

namespace {

// Checks wide-to-byte and byte-to-wide conversion through the host's Win32 calls, for code pages
// 1250, 1252 and UTF-8. Most tests go through two helpers that convert a whole string in a small
// fixed buffer and hand back the text with the call's answer; the size and length tests call the
// API directly. The system code page is shared host state, so the fixture resets the host after
// each test.
class CodePages : public ::testing::Test {
 protected:
  void TearDown() override { cadhost::win::resetScriptsAndRecords(); }
};

// Result of one conversion. usedDefault starts at -1, which is neither TRUE nor FALSE, so a test
// can tell a flag the call wrote from one it left alone.
struct Encoded {
  std::string bytes;
  BOOL usedDefault = -1;
  int answer = 0;
};

// Passes the text's own length, so no terminator is converted or counted. An answer of 0 or less
// gives empty bytes. The output must fit in 64 bytes, or the call has no room and the test sees an
// empty result.
Encoded toBytes(UINT codePage, DWORD flags, const std::wstring& text, const char* defaultChar = nullptr) {
  Encoded result;
  char buffer[64] = {};
  result.answer = WideCharToMultiByte(codePage, flags, text.data(), static_cast<int>(text.size()), buffer,
                                      sizeof buffer, defaultChar, &result.usedDefault);
  result.bytes.assign(buffer, result.answer > 0 ? result.answer : 0);
  return result;
}

// The last argument counts wide characters, not bytes, so it is 64 and not sizeof buffer. The
// optional answer lets a caller tell a refused input from its empty text.
std::wstring toWide(UINT codePage, DWORD flags, const std::string& bytes, int* answer = nullptr) {
  wchar_t buffer[64] = {};
  const int count = MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), buffer, 64);
  if (answer != nullptr) *answer = count;
  return std::wstring(buffer, count > 0 ? count : 0);
}

// Expects 1250 before anything is set, so it depends on no other test leaving a different page
// behind.
TEST_F(CodePages, SystemCodePageIsASetting) {
  EXPECT_EQ(GetACP(), 1250u);
  EXPECT_EQ(toBytes(CP_ACP, 0, L"\u0151").bytes, "\xF5");  // ő is in 1250 only
  cadhost::win::setSystemCodePage(1252);
  EXPECT_EQ(GetACP(), 1252u);
  EXPECT_EQ(toBytes(CP_ACP, 0, L"\u0152").bytes, "\x8C");  // Œ is in 1252 only
}

TEST_F(CodePages, CharactersOfThePagesMapToTheirBytesAndBack) {
  const struct {
    UINT codePage;
    wchar_t character;
    unsigned char byte;
  } cases[] = {
      {1250, L'A', 0x41},      {1250, 0x00E1, 0xE1} /* á */, {1250, 0x0150, 0xD5} /* Ő */,
      {1250, 0x20AC, 0x80} /* € */, {1250, 0x017E, 0x9E} /* ž */, {1250, 0x02D9, 0xFF} /* ˙ */,
      {1250, 0x0104, 0xA5} /* Ą */, {1250, 0x010D, 0xE8} /* č */, {1250, 0x00A0, 0xA0},
      {1252, 0x00E9, 0xE9} /* é */, {1252, 0x0152, 0x8C} /* Œ */, {1252, 0x0178, 0x9F} /* Ÿ */,
      {1252, 0x00FF, 0xFF} /* ÿ */, {1252, 0x0192, 0x83} /* ƒ */,
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.codePage << " U+" << std::hex << static_cast<int>(c.character));
    // Best fit is off and the default is '#', so a character missing from the page could not pass
    // as its expected byte.
    const Encoded encoded = toBytes(c.codePage, WC_NO_BEST_FIT_CHARS, std::wstring(1, c.character), "#");
    EXPECT_EQ(encoded.answer, 1);
    EXPECT_EQ(encoded.bytes, std::string(1, static_cast<char>(c.byte)));
    EXPECT_EQ(encoded.usedDefault, FALSE);
    EXPECT_EQ(toWide(c.codePage, MB_ERR_INVALID_CHARS, std::string(1, static_cast<char>(c.byte))),
              std::wstring(1, c.character));
  }
}

TEST_F(CodePages, CharactersOutsideThePageGiveTheDefaultCharacter) {
  const struct {
    UINT codePage;
    wchar_t character;
  } cases[] = {
      {1250, 0x03B1} /* α */, {1250, 0x00E0} /* à */, {1250, 0x0192} /* ƒ */, {1250, 0x1F600},
      {1250, 0xFFFF},         {1252, 0x010D} /* č */, {1252, 0x03B1},          {1252, 0x10000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.codePage << " U+" << std::hex << static_cast<long>(c.character));
    const Encoded given = toBytes(c.codePage, WC_NO_BEST_FIT_CHARS, std::wstring(1, c.character), "#");
    EXPECT_EQ(given.bytes, "#");
    EXPECT_EQ(given.usedDefault, TRUE);
    // Without a default character from the caller, the substitute is '?', and the flag is still
    // raised.
    const Encoded fallback = toBytes(c.codePage, WC_NO_BEST_FIT_CHARS, std::wstring(1, c.character));
    EXPECT_EQ(fallback.bytes, "?");
    EXPECT_EQ(fallback.usedDefault, TRUE);
  }
}

TEST_F(CodePages, BestFitMapsMissingAccentedLettersToTheirBaseLetter) {
  const struct {
    UINT codePage;
    std::wstring text;
    std::string bytes;
    BOOL usedDefault;
  } cases[] = {
      {1250, L"\u00E0\u00C8\u00F1", "aEn", FALSE},  // à È ñ are not in 1250
      {1252, L"\u010D\u0141", "cL", FALSE},         // č Ł are not in 1252
      {1250, L"x\u03B1", "x?", TRUE},               // α has no base letter
      {1250, L"\u00E1", "\xE1", FALSE},             // á is in the page: no best fit
  };
  for (const auto& c : cases) {
    // Flags of 0 allow best fit. A base letter does not count as the default character, so à
    // becoming 'a' leaves the flag FALSE although the accent is lost; only α, which turns into
    // '?', sets it.
    const Encoded encoded = toBytes(c.codePage, 0, c.text);
    EXPECT_EQ(encoded.bytes, c.bytes);
    EXPECT_EQ(encoded.usedDefault, c.usedDefault);
  }
}

TEST_F(CodePages, LengthsSizeQueriesAndShortBuffers) {
  BOOL usedDefault = -1;
  // A length of -1 means up to and including the terminator, so "abc" needs 4 bytes; with the
  // explicit length 3 below it needs 3. A null buffer of size 0 only asks for the size.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"abc", -1, nullptr, 0, nullptr, &usedDefault), 4);
  EXPECT_EQ(usedDefault, FALSE);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"abc", 3, nullptr, 0, nullptr, nullptr), 3);
  // á takes 2 bytes, € 3, U+1F600 4 and the terminator 1, which makes 10.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u00E1\u20AC\U0001F600", -1, nullptr, 0, nullptr, nullptr), 10);

  char bytes[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"abc", -1, bytes, 8, nullptr, nullptr), 4);
  // The fifth byte must still be 'x', which shows that nothing is written after the terminator.
  // The explicit 5 keeps the zero inside the compared string.
  EXPECT_EQ(std::string(bytes, 5), std::string("abc\0x", 5));
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"abc", -1, bytes, 3, nullptr, nullptr), 0);  // no room

  wchar_t wide[8] = {};
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "ab\xE1", -1, nullptr, 0), 4);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "ab\xE1", -1, wide, 8), 4);
  EXPECT_EQ(std::wstring(wide, 4), std::wstring(L"ab\u00E1\0", 4));
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, wide, 2), 0);

  // A source length of 0 is refused rather than treated as an empty string, and so is a code page
  // the host does not convert, here 437.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"abc", 0, bytes, 8, nullptr, nullptr), 0);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 0, wide, 8), 0);
  EXPECT_EQ(WideCharToMultiByte(437, 0, L"abc", 3, bytes, 8, nullptr, nullptr), 0);
  EXPECT_EQ(MultiByteToWideChar(437, 0, "abc", 3, wide, 8), 0);
}

TEST_F(CodePages, UndefinedBytesFailOnlyWhenAskedTo) {
  for (const unsigned char undefined : {0x81, 0x83, 0x88, 0x90, 0x98}) {
    SCOPED_TRACE(static_cast<int>(undefined));
    const std::string byte(1, static_cast<char>(undefined));
    // Starts at -1 so that the 0 expected below can only come from the strict call.
    int answer = -1;
    EXPECT_EQ(toWide(1250, 0, byte, &answer), std::wstring(1, 0xFFFD));
    EXPECT_EQ(answer, 1);
    toWide(1250, MB_ERR_INVALID_CHARS, byte, &answer);
    EXPECT_EQ(answer, 0);
  }
}

// Decodes strictly, then encodes without best fit, so a byte returns only through an exact
// mapping. Byte 0 is left out.
TEST_F(CodePages, EveryDefinedByteRoundTrips) {
  for (const UINT codePage : {1250u, 1252u}) {
    for (int value = 1; value < 256; ++value) {
      const std::string byte(1, static_cast<char>(value));
      int answer = 0;
      const std::wstring wide = toWide(codePage, MB_ERR_INVALID_CHARS, byte, &answer);
      if (answer == 0) continue;  // undefined in this page
      EXPECT_EQ(toBytes(codePage, WC_NO_BEST_FIT_CHARS, wide).bytes, byte) << codePage << " " << value;
    }
  }
}

TEST_F(CodePages, Utf8HoldsCharactersAboveSixteenBitsAsOneWideCharacter) {
  const std::wstring text = L"a\u00E1\u03B1\u20AC\U0001F600";
  // The five characters take 1, 2, 2, 3 and 4 bytes, 12 in all.
  const Encoded encoded = toBytes(CP_UTF8, 0, text);
  EXPECT_EQ(encoded.bytes, "a\xC3\xA1\xCE\xB1\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(encoded.usedDefault, FALSE);
  EXPECT_EQ(toWide(CP_UTF8, MB_ERR_INVALID_CHARS, encoded.bytes), text);

  // A UTF-16 pair held in two wide characters is one character in UTF-8.
  const std::wstring pair{static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00)};
  // 0xD83D gives 0x3D * 0x400 = 0xF400 and 0xDE00 gives 0x200; with 0x10000 added that is U+1F600,
  // the same four bytes as above.
  EXPECT_EQ(toBytes(CP_UTF8, 0, pair).bytes, "\xF0\x9F\x98\x80");
  // A lone surrogate becomes U+FFFD, or fails when invalid characters are refused.
  EXPECT_EQ(toBytes(CP_UTF8, 0, std::wstring(1, 0xD800)).bytes, "\xEF\xBF\xBD");
  EXPECT_EQ(toBytes(CP_UTF8, WC_ERR_INVALID_CHARS, std::wstring(1, 0xD800)).answer, 0);
}

TEST_F(CodePages, MalformedUtf8FailsOnlyWhenAskedTo) {
  // In order: a lead byte without its continuation, an overlong form, an encoded surrogate, a lead
  // byte beyond U+10FFFF, and a stray continuation byte.
  for (const std::string& bad : {std::string("\xC3"), std::string("\xC0\xAF"), std::string("\xED\xA0\x80"),
                                 std::string("\xF5\x80\x80\x80"), std::string("\x80")}) {
    int answer = -1;
    // The whole bad sequence becomes a single U+FFFD, whatever its length, and the 'y' after it
    // survives, even after the unfinished lead byte.
    EXPECT_EQ(toWide(CP_UTF8, 0, "x" + bad + "y"), L"x\uFFFDy");
    toWide(CP_UTF8, MB_ERR_INVALID_CHARS, bad, &answer);
    EXPECT_EQ(answer, 0);
  }
}

}  // namespace
