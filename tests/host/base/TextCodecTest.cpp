// The text codec: the two UTF-8 forms side by side on surrogates, values beyond Unicode and
// malformed bytes; round trips of the filers' form; the ASCII fast paths at every offset;
// failing on invalid characters; code pages by number; UTF-16 units and bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/TextCodec.h"

namespace {

using cadhost::base::CodecOptions;
using cadhost::base::Utf8Form;
namespace base = cadhost::base;

// Checks the conversion of wide text to and from UTF-8, the single-byte pages 1250 and 1252, and
// UTF-16 as units or little-endian bytes. The two UTF-8 forms agree on valid text and part ways on
// surrogates and malformed bytes, so the tables give an expected result for each form. The wide
// strings hold one code point per element, and values such as 0x1F600 or 0x110000 need a 32-bit
// wchar_t. The codec functions write into strings or vectors owned by the caller, and the tests
// share no state.
TEST(TextCodec, TheTwoUtf8FormsWriteWhatIsNoScalarValueDifferently) {
  const struct {
    const char* name;
    std::wstring text;
    // A surrogate pair held in two elements is joined into one four-byte sequence. A lone
    // surrogate or a value above 0x10FFFF becomes EF BF BD, which is U+FFFD.
    std::string standard;
    // Each surrogate is written as its own three bytes, so 0xD83D gives ED A0 BD and a pair stays
    // two characters. Values above 0x10FFFF are still replaced.
    std::string keepSurrogates;
  } cases[] = {
      {"ascii", L"Pos. 12", "Pos. 12", "Pos. 12"},
      {"two, three and four bytes", L"\u00d8\u20ac\U0001F600", "\xC3\x98\xE2\x82\xAC\xF0\x9F\x98\x80",
       "\xC3\x98\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"surrogate pair in two wchar_t", std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}, "\xF0\x9F\x98\x80",
       "\xED\xA0\xBD\xED\xB8\x80"},
      {"lone high surrogate", std::wstring{L'a', wchar_t(0xD800), L'b'}, "a\xEF\xBF\xBD" "b", "a\xED\xA0\x80" "b"},
      {"lone low surrogate", std::wstring{wchar_t(0xDFFF)}, "\xEF\xBF\xBD", "\xED\xBF\xBF"},
      {"beyond U+10FFFF", std::wstring{wchar_t(0x110000), wchar_t(-1)}, "\xEF\xBF\xBD\xEF\xBF\xBD",
       "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(base::toUtf8(c.text, Utf8Form::kStandard), c.standard);
    EXPECT_EQ(base::toUtf8(c.text, Utf8Form::kKeepSurrogates), c.keepSurrogates);
    std::string viaPage;
    EXPECT_TRUE(base::encode(c.text, base::kCodePageUtf8, viaPage).ok);
    EXPECT_EQ(viaPage, c.standard) << "encode() of page 65001 is standard UTF-8 unless told";
  }
}

TEST(TextCodec, TheTwoUtf8FormsReadMalformedBytesDifferently) {
  const std::wstring r(1, wchar_t(0xFFFD));
  // The standard form takes a run of bad bytes as one sequence: three stray 0x80 bytes, or C0 AF,
  // give a single U+FFFD. The other form gives three and two, one for each byte.
  const struct {
    const char* name;
    std::string bytes;
    std::wstring standard;        // one U+FFFD per malformed sequence, surrogates refused
    std::wstring keepSurrogates;  // one U+FFFD per offending byte, surrogates taken
  } cases[] = {
      {"lead without its continuation", "\xC3(", r + L"(", r + L"("},
      {"sequence cut short", "x\xE2\x82", L"x" + r, L"x" + r + r},
      {"stray continuation bytes", "\x80\x80\x80", r, r + r + r},
      {"encoded surrogate", "\xED\xA0\x80", r, std::wstring{wchar_t(0xD800)}},
      {"overlong slash", "\xC0\xAF", r, r + r},
      {"beyond U+10FFFF", "\xF5\x80\x80\x80", r, r + r + r + r},
      {"valid four bytes", "\xF0\x9F\x98\x80", std::wstring{wchar_t(0x1F600)}, std::wstring{wchar_t(0x1F600)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(base::fromUtf8(c.bytes, Utf8Form::kStandard), c.standard);
    EXPECT_EQ(base::fromUtf8(c.bytes, Utf8Form::kKeepSurrogates), c.keepSurrogates);
  }
}

TEST(TextCodec, AnyWideTextComesBackFromTheFilersForm) {
  std::wstring text;
  // The values sit on both sides of the steps in UTF-8 length: 0x7F and 0x80, 0x7FF and 0x800,
  // 0xFFFF and 0x10000, up to the last code point. Both ends of the high surrogates are there too.
  for (wchar_t c : {L'A', L'^', wchar_t(0x7F), wchar_t(0x80), wchar_t(0x7FF), wchar_t(0x800), wchar_t(0xD800),
                    wchar_t(0xDBFF), wchar_t(0xDC00), wchar_t(0xFFFF), wchar_t(0x10000), wchar_t(0x10FFFF)}) {
    text += c;
    // The ASCII run keeps 0xDBFF and 0xDC00 apart, so they stay lone surrogates, and makes the
    // codec return to plain text after each special value.
    text += L"plain ascii between";
  }
  // Only this form can give the text back; the standard form would turn the lone surrogates into
  // U+FFFD.
  EXPECT_EQ(base::fromUtf8(base::toUtf8(text, Utf8Form::kKeepSurrogates), Utf8Form::kKeepSurrogates), text);
}

TEST(TextCodec, FastPathsHandOverAtEveryOffset) {
  // A non-ASCII character at each place of a text longer than two eight-byte words.
  for (std::size_t at = 0; at < 20; ++at) {
    SCOPED_TRACE(at);
    std::wstring text(20, L'x');
    text[at] = L'\u00e4';
    for (Utf8Form form : {Utf8Form::kStandard, Utf8Form::kKeepSurrogates}) {
      const std::string bytes = base::toUtf8(text, form);
      // Nineteen ASCII characters take one byte each and U+00E4 takes two, so the size is 21
      // wherever it stands.
      EXPECT_EQ(bytes.size(), 21u);
      // Text already in the target must survive, since the function appends.
      std::wstring appended = L"kept ";
      base::appendFromUtf8(bytes, appended, form);
      EXPECT_EQ(appended, L"kept " + text);
    }
  }
}

TEST(TextCodec, InvalidCharactersFailOnlyWhenAsked) {
  CodecOptions strict;
  strict.failOnInvalid = true;
  std::string bytes;
  EXPECT_FALSE(base::encode(std::wstring{wchar_t(0xD800)}, base::kCodePageUtf8, bytes, strict).ok);
  EXPECT_TRUE(base::encode(std::wstring{wchar_t(0xD800)}, base::kCodePageUtf8, bytes).ok);
  std::wstring text;
  EXPECT_FALSE(base::decode("ok\xFF", base::kCodePageUtf8, text, strict));
  EXPECT_FALSE(base::decode("\x81", base::kCodePageWestern, text, strict)) << "0x81 is undefined in 1252";
  // Starts empty again, so the exact comparison below does not depend on what the failed calls
  // left behind.
  text.clear();
  EXPECT_TRUE(base::decode("\x81", base::kCodePageWestern, text));
  EXPECT_EQ(text, std::wstring(1, wchar_t(0xFFFD)));

  // A single-byte page never fails: best fit first, then the default character.
  CodecOptions noBestFit = strict;
  // The copy keeps failOnInvalid set, so the last row also shows that a replaced character is not
  // an invalid one.
  noBestFit.bestFit = false;
  noBestFit.defaultChar = '#';
  // The text is ő followed by α. Page 1250 has ő as F5; page 1252 falls back to o, or to the
  // default character once best fit is off. α has no match in these rows, so it alone already sets
  // usedDefaultChar in each of them.
  const struct {
    unsigned page;
    const CodecOptions* options;
    std::string bytes;
    bool usedDefault;
  } cases[] = {
      {base::kCodePageCentralEuropean, &strict, "\xF5?", true},   // ő is in 1250, α is not
      {base::kCodePageWestern, &strict, "o?", true},              // ő best fits to o
      {base::kCodePageWestern, &noBestFit, "##", true},
  };
  for (const auto& c : cases) {
    std::string out;
    const base::EncodeResult result = base::encode(L"\u0151\u03b1", c.page, out, *c.options);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(out, c.bytes);
    EXPECT_EQ(result.usedDefaultChar, c.usedDefault);
  }
}

TEST(TextCodec, OnlyTheKnownCodePagesConvert) {
  for (unsigned page : {65001u, 1250u, 1252u}) EXPECT_TRUE(base::isKnownCodePage(page)) << page;
  // Page 0, which Windows reads as the system's ANSI page, is not mapped to anything here. Even
  // plain ASCII is refused for an unknown page.
  for (unsigned page : {0u, 437u, 1251u, 65000u}) {
    EXPECT_FALSE(base::isKnownCodePage(page)) << page;
    std::string bytes;
    std::wstring text;
    EXPECT_FALSE(base::encode(L"a", page, bytes).ok) << page;
    EXPECT_FALSE(base::decode("a", page, text)) << page;
  }
}

TEST(TextCodec, Utf16UnitsPairWhatIsAbove16BitsAndKeepLoneSurrogates) {
  // 0x1F600 splits into D83D DE00: less 0x10000 it is 0xF600, whose upper ten bits are 0x3D and
  // lower ten 0x200. The lone 0xDC00 passes through, and 0x110000 becomes FFFD.
  const std::wstring text{L'a', wchar_t(0x1F600), wchar_t(0xDC00), wchar_t(0x110000)};
  std::vector<std::uint16_t> units;
  base::appendUtf16(text, units);
  EXPECT_EQ(units, (std::vector<std::uint16_t>{0x61, 0xD83D, 0xDE00, 0xDC00, 0xFFFD}));
  // The way back joins the pair again but cannot restore 0x110000, which is now U+FFFD.
  const std::wstring back{L'a', wchar_t(0x1F600), wchar_t(0xDC00), wchar_t(0xFFFD)};
  EXPECT_EQ(base::fromUtf16(units.data(), units.size()), back);
  std::vector<unsigned char> le;
  for (std::uint16_t u : units) {
    le.push_back(static_cast<unsigned char>(u & 0xFF));
    le.push_back(static_cast<unsigned char>(u >> 8));
  }
  // The length counts 16-bit units, not bytes: 5 here for ten bytes.
  EXPECT_EQ(base::fromUtf16Le(le.data(), units.size()), back);
  // The high surrogate is the last unit, so the reader must keep it as it is and not look for a
  // partner beyond the array.
  const std::uint16_t highAtTheEnd[] = {0x62, 0xD800};
  EXPECT_EQ(base::fromUtf16(highAtTheEnd, 2), (std::wstring{L'b', wchar_t(0xD800)}));
}

}  // namespace
