// The double-NUL string list: layout, growth, iteration, assign, contains and copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/strings/FQSStrings.h"

namespace {

// The buffer up to and including the final NUL.
std::wstring raw(const FQSStrings& list) {
  // length() counts each string with its own NUL but not the closing one, hence the + 1: "XY" and
  // "Z" give 3 + 2 = 5, and 6 characters are read.
  return list.items() == nullptr ? std::wstring() : std::wstring(list.items(), list.length() + 1);
}

// Moves the list's own cursor and leaves it at the end, so a test that needs a position must set
// it after this call.
std::vector<std::wstring> walk(FQSStrings& list) {
  std::vector<std::wstring> strings;
  for (list.first(); !list.atEnd(); list.next()) strings.emplace_back(list.current());
  return strings;
}

TEST(FQSStrings, EmptyList) {
  FQSStrings list;
  EXPECT_EQ(list.items(), nullptr);
  EXPECT_EQ(list.first(), nullptr);
  EXPECT_TRUE(list.atEnd());
  list.next();  // a null cursor stays null
  EXPECT_TRUE(list.atEnd());
  EXPECT_FALSE(list.contains(L"x", Adesk::kTrue));
  EXPECT_FALSE(list.append(nullptr));
  EXPECT_EQ(list.capacity(), 0u);
}

TEST(FQSStrings, AppendLaysOutTheDoubleNulForm) {
  FQSStrings list;
  EXPECT_TRUE(list.append(L"XY"));
  EXPECT_TRUE(list.append(L"Z"));
  // The explicit count is needed because a wstring built from a bare pointer would stop at the
  // first NUL.
  EXPECT_EQ(raw(list), std::wstring(L"XY\0Z\0\0", 6));
  EXPECT_EQ(list.length(), 5u);
  EXPECT_EQ(list.capacity(), 200u);
  EXPECT_EQ(walk(list), (std::vector<std::wstring>{L"XY", L"Z"}));
}

TEST(FQSStrings, GrowsBy200WhenTheNextStringWouldNotFit) {
  FQSStrings list;
  const std::wstring nine(9, L'a');  // 10 characters with its NUL
  for (int i = 0; i < 19; ++i) ASSERT_TRUE(list.append(nine.c_str()));
  EXPECT_EQ(list.length(), 190u);
  // 190 + 7 + 3 = 200 still fits; 197 + 1 + 3 does not.
  EXPECT_TRUE(list.append(L"1234567"));
  EXPECT_EQ(list.capacity(), 200u);
  EXPECT_TRUE(list.append(L"b"));
  EXPECT_EQ(list.capacity(), 400u);
  // Each string counts with its NUL: 190 + 8 + 2 = 200.
  EXPECT_EQ(list.length(), 200u);
  EXPECT_EQ(walk(list).size(), 21u);
}

TEST(FQSStrings, EmptyEntryEndsTheListForReaders) {
  FQSStrings list;
  list.append(L"A");
  list.append(L"");
  list.append(L"B");
  // 2 for "A", 1 for the empty string's lone NUL and 2 for "B". That lone NUL directly follows
  // another, which a reader takes for the end of the list, so "B" is stored but not reached.
  EXPECT_EQ(list.length(), 5u);
  EXPECT_EQ(walk(list), (std::vector<std::wstring>{L"A"}));
}

TEST(FQSStrings, AssignLoadsAMultiString) {
  FQSStrings list;
  list.append(L"old");
  // The temporary is gone after this statement, so assign must have copied the characters.
  list.assign(std::wstring(L"A\0BC\0\0", 6).c_str());
  EXPECT_EQ(walk(list), (std::vector<std::wstring>{L"A", L"BC"}));
  // A leading NUL (an empty first string) is skipped.
  list.assign(std::wstring(L"\0D\0E\0\0", 6).c_str());
  EXPECT_EQ(walk(list), (std::vector<std::wstring>{L"D", L"E"}));
  list.assign(nullptr);
  EXPECT_EQ(list.items(), nullptr);
  EXPECT_EQ(list.length(), 0u);
}

TEST(FQSStrings, ContainsLeavesTheCursorOnTheMatch) {
  FQSStrings list;
  // 7 + 7 characters with their NULs, plus the closing one, make 15.
  list.assign(std::wstring(L"Layer1\0Layer2\0\0", 15).c_str());
  EXPECT_TRUE(list.contains(L"Layer2", Adesk::kTrue));
  EXPECT_STREQ(list.current(), L"Layer2");
  // The cursor stands on the second string here, so finding the first shows that the search
  // restarts at the beginning.
  EXPECT_TRUE(list.contains(L"Layer1", Adesk::kFalse));
  EXPECT_STREQ(list.current(), L"Layer1");
  EXPECT_FALSE(list.contains(L"layer1", Adesk::kTrue));
  // A failed search does not keep the earlier match; the cursor ends past the last string.
  EXPECT_TRUE(list.atEnd());
}

TEST(FQSStrings, CopyKeepsContentsCapacityAndCursor) {
  FQSStrings list;
  for (const wchar_t* text : {L"one", L"two", L"three", L"four"}) list.append(text);
  list.first();
  list.next();
  list.next();
  FQSStrings copy(list);
  EXPECT_NE(copy.items(), list.items());
  EXPECT_EQ(raw(copy), raw(list));
  EXPECT_EQ(copy.capacity(), list.capacity());
  EXPECT_EQ(copy.length(), list.length());
  EXPECT_STREQ(copy.current(), L"three");
  // The copied cursor must point into the copy's own buffer at the same offset, here 4 + 4 = 8
  // characters, past "one" and "two".
  EXPECT_EQ(copy.current() - copy.items(), list.current() - list.items());

  FQSStrings atEnd(list);
  atEnd.first();
  FQSStrings fromNullCursor;
  fromNullCursor.append(L"x");
  // first() was not called on the source, so the copy must not gain a current string either.
  FQSStrings copyOfNullCursor(fromNullCursor);
  EXPECT_TRUE(copyOfNullCursor.atEnd());

  FQSStrings empty;
  FQSStrings emptyCopy(empty);
  EXPECT_EQ(emptyCopy.items(), nullptr);
  EXPECT_EQ(emptyCopy.capacity(), 0u);

  FQSStrings assigned;
  assigned.append(L"replaced");
  // The target already holds a string, so assignment has to replace its contents rather than add
  // to them.
  assigned = list;
  EXPECT_EQ(raw(assigned), raw(list));
}

TEST(FQSStrings, ClearEmptiesTheList) {
  FQSStrings list;
  list.append(L"a");
  list.first();
  list.clear();
  EXPECT_EQ(list.items(), nullptr);
  EXPECT_TRUE(list.atEnd());
  EXPECT_EQ(list.capacity(), 0u);
  EXPECT_EQ(list.length(), 0u);
  // A cleared list can be filled again and allocates anew.
  EXPECT_TRUE(list.append(L"b"));
  EXPECT_EQ(raw(list), std::wstring(L"b\0\0", 3));
}

}  // namespace
