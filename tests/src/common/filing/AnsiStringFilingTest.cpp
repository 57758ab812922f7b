// Code-page strings in DWG (counted, escaped, short-counted, zero-terminated) and the escape
// converters, with the host's system code page 1250.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/filing/AnsiStringFiling.h"
#include "common/filing/EscapedAnsi.h"
#include "common/filing/FilingLimits.h"
#include "db/filer/DwgMemoryFiler.h"
#include "win/WinHost.h"

namespace {

class AnsiStringFiling : public ::testing::Test {
 protected:
  void SetUp() override { cadhost::win::setSystemCodePage(1250); }
  void TearDown() override { cadhost::win::resetScriptsAndRecords(); }
};

// The bytes of the stream after the first `skip` bytes.
std::string streamText(const DwgMemoryFiler& filer, size_t skip) {
  return std::string(filer.bytes().begin() + static_cast<std::ptrdiff_t>(skip), filer.bytes().end());
}

// Holds a reader's result and frees it.
struct Text {
  wchar_t* text = nullptr;
  ~Text() { std::free(text); }
  std::wstring str() const { return text != nullptr ? std::wstring(text) : std::wstring(L"<null>"); }
};

using Writer = Acad::ErrorStatus (*)(AcDbDwgFiler*, const wchar_t*);
using Reader = Acad::ErrorStatus (*)(AcDbDwgFiler*, wchar_t*&);

std::wstring roundTrip(Writer write, Reader read, const wchar_t* text) {
  DwgMemoryFiler filer;
  EXPECT_EQ(write(&filer, text), Acad::eOk);
  filer.rewind();
  Text result;
  EXPECT_EQ(read(&filer, result.text), Acad::eOk);
  return result.str();
}

TEST_F(AnsiStringFiling, CountedStringLayout) {
  DwgMemoryFiler filer;
  ASSERT_EQ(DwgOutAnsiString(&filer, L"abc"), Acad::eOk);
  ASSERT_EQ(filer.items().size(), 2u);
  EXPECT_EQ(filer.items()[0].kind, DwgItemKind::UInt32);
  EXPECT_EQ(filer.items()[1].kind, DwgItemKind::Bytes);
  EXPECT_EQ(filer.bytes(), (std::vector<std::uint8_t>{4, 0, 0, 0, 'a', 'b', 'c', 0}));

  DwgMemoryFiler nullFiler;
  DwgOutAnsiString(&nullFiler, nullptr);
  EXPECT_EQ(nullFiler.bytes(), (std::vector<std::uint8_t>{0, 0, 0, 0}));
  ASSERT_EQ(nullFiler.items().size(), 1u);
}

TEST_F(AnsiStringFiling, ShortStringLayout) {
  DwgMemoryFiler filer;
  DwgOutAnsiString16(&filer, L"ab");
  EXPECT_EQ(filer.bytes(), (std::vector<std::uint8_t>{3, 0, 'a', 'b', 0}));
  DwgMemoryFiler nullFiler;
  DwgOutAnsiString16(&nullFiler, nullptr);
  EXPECT_EQ(nullFiler.bytes(), (std::vector<std::uint8_t>{1, 0, 0}));
  EXPECT_EQ(nullFiler.items()[0].kind, DwgItemKind::UInt16);
  nullFiler.rewind();
  Text text;
  EXPECT_EQ(DwgInAnsiString16(&nullFiler, text.text), Acad::eOk);
  EXPECT_EQ(text.str(), L"");
}

TEST_F(AnsiStringFiling, RoundTripsOfEveryForm) {
  const wchar_t* const texts[] = {L"", L"abc", L"Příliš žluťoučký kůň"};
  for (const wchar_t* text : texts) {
    EXPECT_EQ(roundTrip(DwgOutAnsiString, DwgInAnsiString, text), text);
    EXPECT_EQ(roundTrip(DwgOutEscapedString, DwgInEscapedString, text), text);
    EXPECT_EQ(roundTrip(DwgOutAnsiString16, DwgInAnsiString16, text), text);
  }
  // The zero-terminated form has no writer of its own: the bytes of the short form after
  // its count.
  DwgMemoryFiler filer;
  DwgOutAnsiString16(&filer, L"Kůň");
  filer.seek(2, 0);
  Text text;
  EXPECT_EQ(DwgInAnsiStringZ(&filer, text.text), Acad::eOk);
  EXPECT_EQ(text.str(), L"Kůň");
}

TEST_F(AnsiStringFiling, EscapedStringWritesWhatTheCodePageLacks) {
  struct Row {
    const wchar_t* text;
    const char* bytes;  // without the terminator
  };
  const Row rows[] = {
      {L"\u03b1", "\\U+03b1"},
      {L"á\u03b1b", "\xe1\\U+03b1" "b"},
      {L"\u00f1", "\\U+00f1"},  // no best fit: 1250 has no n with tilde
      {L"\U0001F600", "\\U+d83d\\U+de00"},
  };
  for (const Row& row : rows) {
    DwgMemoryFiler filer;
    ASSERT_EQ(DwgOutEscapedString(&filer, row.text), Acad::eOk);
    Adesk::UInt32 count = 0;
    std::memcpy(&count, filer.bytes().data(), sizeof count);
    const std::string written = streamText(filer, 4);
    EXPECT_EQ(written, std::string(row.bytes) + '\0');
    EXPECT_EQ(count, written.size());
    EXPECT_EQ(roundTrip(DwgOutEscapedString, DwgInEscapedString, row.text), row.text);
  }
}

// Reads stored bytes (terminator included) as an escaped string.
std::wstring readEscaped(const std::string& stored) {
  DwgMemoryFiler filer;
  filer.writeUInt32(static_cast<Adesk::UInt32>(stored.size()));
  filer.writeBytes(stored.data(), stored.size());
  filer.rewind();
  Text text;
  EXPECT_EQ(DwgInEscapedString(&filer, text.text), Acad::eOk);
  return text.str();
}

TEST_F(AnsiStringFiling, EscapeReading) {
  using namespace std::string_literals;
  struct Row {
    std::string stored;
    std::wstring expected;
  };
  const Row rows[] = {
      {"\\U+03B1\0"s, L"\u03b1"},
      {"\\U+03b1\0"s, L"\u03b1"},
      {"\\U+0041\0"s, L"A"},  // exactly seven bytes and the terminator
      {"x\\U+0041y\\U+0042\0"s, L"xAyB"},
      // Two hex digits and a non-hex one: plain text, and no escape after it counts.
      {"\\U+03x1 \\U+0041\0"s, L"\\U+03x1 \\U+0041"},
      {"\\U+004\0"s, L"\\U+004"},  // too short to be an escape
      {"\\U+d83d\\U+de00\0"s, L"\U0001F600"},  // a surrogate pair is one character
      {"\\U+d83d!\0"s, std::wstring(1, static_cast<wchar_t>(0xD83D)) + L"!"},  // a lone unit stays
      {"\xe1\0"s, L"á"},
      {"ab\0cd\0"s, L"ab"},  // up to the first zero byte
  };
  for (const Row& row : rows) EXPECT_EQ(readEscaped(row.stored), row.expected);
}

TEST_F(AnsiStringFiling, ConvertersRefuseNullArguments) {
  char out[16];
  wchar_t wide[16];
  EXPECT_EQ(WideToEscapedAnsi(nullptr, L"a", 2, 1250), nullptr);
  EXPECT_EQ(WideToEscapedAnsi(out, nullptr, 2, 1250), nullptr);
  EXPECT_EQ(EscapedAnsiToWide(nullptr, "a", 2, 1250), nullptr);
  EXPECT_EQ(EscapedAnsiToWide(wide, nullptr, 2, 1250), nullptr);
}

TEST_F(AnsiStringFiling, CountZeroLeavesTheTextUntouched) {
  wchar_t kept[] = L"kept";
  for (Reader read : {DwgInAnsiString, DwgInEscapedString}) {
    DwgMemoryFiler filer;
    filer.writeUInt32(0);
    filer.rewind();
    wchar_t* text = kept;
    EXPECT_EQ(read(&filer, text), Acad::eOk);
    EXPECT_EQ(text, kept);
  }
}

// A count larger than the stream, or than any string may be, is refused before anything is
// allocated; the caller's text stays.
TEST_F(AnsiStringFiling, DamagedCountsAreRefused) {
  wchar_t kept[] = L"kept";
  for (Adesk::UInt32 count : {Adesk::UInt32{100}, rebar::filing::kMaxFiledBytes + 1, Adesk::UInt32{0xFFFFFFFF}}) {
    for (Reader read : {DwgInAnsiString, DwgInEscapedString}) {
      DwgMemoryFiler filer;
      filer.writeUInt32(count);
      filer.writeBytes("abc", 4);
      filer.rewind();
      wchar_t* text = kept;
      EXPECT_EQ(read(&filer, text), rebar::filing::kDamagedCount) << count;
      EXPECT_EQ(filer.filerStatus(), rebar::filing::kDamagedCount);
      EXPECT_EQ(text, kept);
    }
  }
}

TEST_F(AnsiStringFiling, ZeroTerminatedReadEndsAtAFailingRead) {
  DwgMemoryFiler filer;
  filer.writeUInt16(9);
  filer.writeBytes("abc", 3);  // no zero byte before the end of the stream
  filer.rewind();
  Text text;
  EXPECT_NE(DwgInAnsiString16(&filer, text.text), Acad::eOk);
  EXPECT_EQ(text.str(), L"abc");
}

}  // namespace
