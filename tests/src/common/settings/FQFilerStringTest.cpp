// Strings in the settings stream: a UInt32 count (zero byte included; 0 for null) and the
// bytes of the system code page.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "StreamBytes.h"
#include "common/settings/FQMemFiler.h"
#include "win/WinHost.h"

namespace {

using settings_test::Contents;
using settings_test::Fill;

// Checks how strings enter and leave the settings stream. Written forms are compared with literal
// bytes, while reads either rewind a stream just written or start from bytes placed there by Fill.
// The code page decides both the bytes and which characters survive, so it is set before each
// test. Where a read yields no string, the test checks that the target pointer has not moved.
class FQFilerString : public ::testing::Test {
 protected:
  void SetUp() override { cadhost::win::setSystemCodePage(1250); }
  void TearDown() override { cadhost::win::resetScriptsAndRecords(); }
};

// Holds a read string and frees it as FQData::freeString does.
struct ReadText {
  // Starts as null so that the destructor is harmless when a read stores nothing.
  wchar_t* text = nullptr;
  ~ReadText() { std::free(text); }
};

TEST_F(FQFilerString, WrittenForms) {
  struct Case {
    const char* name;
    unsigned codePage;
    const wchar_t* text;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"null", 1250, nullptr, {0, 0, 0, 0}},
      {"empty", 1250, L"", {1, 0, 0, 0, 0}},
      {"plain", 1250, L"abc", {4, 0, 0, 0, 'a', 'b', 'c', 0}},
      {"a-acute in 1250", 1250, L"\u00e1", {2, 0, 0, 0, 0xE1, 0}},
      {"a-acute in UTF-8", 65001, L"\u00e1", {3, 0, 0, 0, 0xC3, 0xA1, 0}},
      {"outside the code page", 1250, L"a\u03b1", {3, 0, 0, 0, 'a', '?', 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the page set by SetUp. The count is in bytes, not characters: a-acute with its zero
    // byte counts 2 in page 1250 and 3 in UTF-8.
    cadhost::win::setSystemCodePage(c.codePage);
    FQMemFiler stream;
    stream.writeString(c.text);
    EXPECT_EQ(Contents(stream), c.bytes);
  }
}

TEST_F(FQFilerString, ReadBack) {
  struct Case {
    const wchar_t* written;
    const wchar_t* read;
  };
  const Case cases[] = {
      {L"", L""},
      {L"STANDARD", L"STANDARD"},
      {L"&B&P&S&D1 \u00e1 &A1 mm", L"&B&P&S&D1 \u00e1 &A1 mm"},
      {L"\u0158\u00edmsk\u00e9", L"\u0158\u00edmsk\u00e9"},
      {L"\u03b1", L"?"},  // the code page's default character in its place
  };
  for (const Case& c : cases) {
    FQMemFiler stream;
    stream.writeString(c.written);
    // Writing leaves the position at the end, so the stream must be rewound first.
    stream.seek(0, 0);
    ReadText target;
    stream.readString(&target.text);
    ASSERT_NE(target.text, nullptr);
    EXPECT_STREQ(target.text, c.read);
    // The zero byte must be consumed too, or the next value in a record would start one byte
    // early.
    EXPECT_EQ(stream.position(), stream.size());
  }
}

TEST_F(FQFilerString, NullLeavesTheTargetAsItWas) {
  FQMemFiler stream;
  stream.writeString(nullptr);
  stream.seek(0, 0);
  // A local array, not heap memory, so the read must neither free nor replace it.
  wchar_t before[] = L"kept";
  wchar_t* target = before;
  stream.readString(&target);
  EXPECT_EQ(target, before);
  EXPECT_EQ(stream.position(), 4u);
}

TEST_F(FQFilerString, DamagedStreamsLeaveTheTargetAsItWas) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  // The rows fail at different stages: nine bytes announced with two present, a count of
  // 4294967295, and a count with only two of its own four bytes.
  const Case cases[] = {
      {"bytes missing", {9, 0, 0, 0, 'a', 'b'}},
      {"count beyond any string", {0xFF, 0xFF, 0xFF, 0xFF, 'a', 0}},
      {"count cut short", {4, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FQMemFiler stream;
    Fill(stream, c.bytes);
    wchar_t before[] = L"kept";
    wchar_t* target = before;
    stream.readString(&target);
    EXPECT_EQ(target, before);
  }
}

}  // namespace
