// The DWG and DXF records of the number lists: round trips of both classes, the byte count
// rules of DWG and the malformed DXF records.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "NumberingFixture.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"

namespace {

using numbering_test::NumberingTest;
using Numbers = std::vector<Adesk::Int32>;

// Copies the numbers into a std::vector so that a test can compare the whole list, order included,
// with a braced literal in one expectation.
Numbers numbersIn(const MoRcBarItemsDef& list) {
  return Numbers(list.numbers().begin(), list.numbers().end());
}

// Appends without clearing, so the list keeps what it already holds. The tests rely on this to
// load a reader with old numbers before a read and then see whether the read replaced or kept
// them.
void fill(MoRcBarItemsDef& list, const Numbers& numbers) {
  for (const Adesk::Int32 n : numbers) list.numbersForWrite().append(n);
}

class ItemsDefFilingTest : public NumberingTest {};

TEST_F(ItemsDefFilingTest, DwgRoundTripOfBothClasses) {
  MoRcBarItemsDef plain;
  MoRcBarYardItemsDef yard;
  for (MoRcBarItemsDef* source : {static_cast<MoRcBarItemsDef*>(&plain), static_cast<MoRcBarItemsDef*>(&yard)}) {
    // 70000 needs more than 16 bits and -3 needs a sign, so the values cover the signed 32-bit
    // field. They are also unsorted and must come back in the order given.
    fill(*source, {1, 5, 70000, -3});
    DwgMemoryFiler filer;
    ASSERT_EQ(source->dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    // The reader is the yard class for both sources, so a record written by the plain class has to
    // be readable by the derived one as well.
    MoRcBarYardItemsDef copy;
    // The 9 must be gone after the read: dwgInFields replaces the numbers and does not append to
    // them.
    fill(copy, {9});
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(numbersIn(copy), (Numbers{1, 5, 70000, -3}));
  }
}

TEST_F(ItemsDefFilingTest, DwgRecordLayout) {
  MoRcBarItemsDef empty;
  DwgMemoryFiler base;
  // Writes the base class's part alone. Its length tells where the list's own bytes begin in the
  // full record below.
  ASSERT_EQ(empty.MoRcObject::dwgOutFields(&base), Acad::eOk);

  MoRcBarItemsDef list;
  fill(list, {2, 0x01020304});
  DwgMemoryFiler filer;
  ASSERT_EQ(list.dwgOutFields(&filer), Acad::eOk);
  const std::vector<std::uint8_t> own(filer.bytes().begin() + static_cast<std::ptrdiff_t>(base.bytes().size()),
                                      filer.bytes().end());
  // The leading 8 counts bytes, not numbers: two numbers of four bytes each. Each value follows
  // with its low byte first, so 0x01020304 is stored as 4, 3, 2, 1.
  const std::vector<std::uint8_t> expected{8, 0, 0, 0, 2, 0, 0, 0, 4, 3, 2, 1};
  EXPECT_EQ(own, expected);

  DwgMemoryFiler emptyFiler;
  ASSERT_EQ(empty.dwgOutFields(&emptyFiler), Acad::eOk);
  // The four extra bytes are the byte count itself, which is written even when no block follows
  // it.
  EXPECT_EQ(emptyFiler.bytes().size(), base.bytes().size() + 4) << "no block for an empty list";
}

TEST_F(ItemsDefFilingTest, DwgByteCounts) {
  struct Case {
    Adesk::Int32 byteCount;
    std::vector<std::uint8_t> block;
    Numbers numbers;
  };
  // A count of 6 holds one whole number (6 / 4 = 1), so 7 is read and the two 9s are dropped. Zero
  // and negative counts both answer eOk and leave the list empty, although the reader started with
  // 1 and 2.
  const Case cases[] = {
      {6, {7, 0, 0, 0, 9, 9}, {7}},  // left-over bytes read and ignored
      {0, {}, {}},
      {-4, {}, {}},
  };
  for (const Case& c : cases) {
    MoRcBarItemsDef writer;
    DwgMemoryFiler filer;
    // The base part comes from the real writer, so the reader gets past it and meets the handmade
    // count and block exactly where the list's own data starts.
    ASSERT_EQ(writer.MoRcObject::dwgOutFields(&filer), Acad::eOk);
    filer.writeInt32(c.byteCount);
    if (!c.block.empty()) filer.writeBytes(c.block.data(), c.block.size());
    filer.rewind();
    MoRcBarItemsDef reader;
    fill(reader, {1, 2});
    EXPECT_EQ(reader.dwgInFields(&filer), Acad::eOk) << c.byteCount;
    EXPECT_EQ(numbersIn(reader), c.numbers) << c.byteCount;
  }
}

TEST_F(ItemsDefFilingTest, DwgCountBeyondTheStreamIsRefused) {
  MoRcBarItemsDef writer;
  DwgMemoryFiler filer;
  ASSERT_EQ(writer.MoRcObject::dwgOutFields(&filer), Acad::eOk);
  // Promises 4000 bytes, which would be 1000 numbers, with nothing behind the count. The read has
  // to fail and still leave 1 and 2 in place, so old numbers may be given up only once the block
  // is known to be readable.
  filer.writeInt32(4000);
  filer.rewind();
  MoRcBarItemsDef reader;
  fill(reader, {1, 2});
  EXPECT_EQ(reader.dwgInFields(&filer), Acad::eFilerError);
  EXPECT_EQ(numbersIn(reader), (Numbers{1, 2}));
}

TEST_F(ItemsDefFilingTest, DxfRoundTripAndGroups) {
  MoRcBarYardItemsDef yard;
  fill(yard, {3, 8});
  DxfMemoryFiler filer;
  ASSERT_EQ(yard.dxfOutFields(&filer), Acad::eOk);
  // Group 90 counts numbers here (2), unlike the DWG record, which counts bytes. One group 91
  // follows for each number, in list order.
  const std::vector<DxfPair> expected{{100, std::wstring(L"MoRcBarItemsDef")}, {90, std::int64_t{2}},
                                      {91, std::int64_t{3}}, {91, std::int64_t{8}}};
  EXPECT_EQ(filer.pairs(), expected) << "the yard list files its base's subclass marker";
  filer.rewindFiler();
  MoRcBarItemsDef copy;
  ASSERT_EQ(copy.dxfInFields(&filer), Acad::eOk);
  EXPECT_EQ(numbersIn(copy), (Numbers{3, 8}));
}

TEST_F(ItemsDefFilingTest, MalformedDxfRecords) {
  struct Case {
    const char* name;
    std::vector<DxfPair> pairs;
    Acad::ErrorStatus status;
    Numbers numbers;
    std::size_t position;  // where the filer stands afterwards
  };
  const DxfPair marker{100, std::wstring(L"MoRcBarItemsDef")};
  // The list is sized from group 90 with zeros and then filled: count 3 with two entries gives 4,
  // 5, 0. The pair that breaks the run stays unread, so the filer stands at index 4, on the group
  // 5 pair. Without the marker nothing is consumed and the old numbers stay.
  const Case cases[] = {
      {"count 3, two entries", {marker, {90, std::int64_t{3}}, {91, std::int64_t{4}}, {91, std::int64_t{5}},
                                {5, std::wstring(L"1F")}},
       Acad::eBadDxfNumberList, {4, 5, 0}, 4},
      {"no count", {marker, {91, std::int64_t{4}}}, Acad::eBadDxfNumberList, {}, 1},
      {"no marker", {{90, std::int64_t{1}}, {91, std::int64_t{4}}}, Acad::eOk, {1, 2}, 0},
      {"stream ends", {marker, {90, std::int64_t{2}}, {91, std::int64_t{4}}}, Acad::eEndOfFile, {4, 0}, 3},
      {"negative count", {marker, {90, std::int64_t{-1}}}, Acad::eFilerError, {}, 2},
  };
  for (const Case& c : cases) {
    DxfMemoryFiler filer;
    for (const DxfPair& pair : c.pairs) filer.appendPair(pair);
    filer.rewindFiler();
    MoRcBarItemsDef reader;
    // These old numbers tell an untouched list from an emptied one: they survive only in the row
    // without the marker.
    fill(reader, {1, 2});
    EXPECT_EQ(reader.dxfInFields(&filer), c.status) << c.name;
    EXPECT_EQ(numbersIn(reader), c.numbers) << c.name;
    EXPECT_EQ(filer.position(), c.position) << c.name;
  }
}

TEST_F(ItemsDefFilingTest, LinkProtocolAnswers) {
  MoRcBarItemsDef list;
  EXPECT_EQ(list.queryFlag1(0), 1);
  EXPECT_EQ(list.queryFlag2(0), 1);
  EXPECT_EQ(list.queryFlag3(0), 1);
  EXPECT_EQ(list.modifiedNotify(nullptr, nullptr), Acad::eOk);
  EXPECT_EQ(list.erasedNotify(nullptr, true), Acad::eOk);
}

TEST_F(ItemsDefFilingTest, Registration) {
  const AcRxClass* plain = MoRcBarItemsDef::desc();
  const AcRxClass* yard = MoRcBarYardItemsDef::desc();
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(yard, nullptr);
  EXPECT_STREQ(plain->parentName(), L"MoRcObject");
  EXPECT_STREQ(yard->parentName(), L"MoRcBarItemsDef");
  EXPECT_STREQ(plain->dxfName(), L"MORCBARITEMSDEF");
  EXPECT_STREQ(yard->dxfName(), L"MORCBARYARDITEMSDEF");
  EXPECT_STREQ(plain->appName(), L"MoRcBarItemsDef");
  EXPECT_STREQ(yard->appName(), L"MoRcBarYardItemsDef");
  for (const AcRxClass* cls : {plain, yard}) {
    int maintenance = 0;
    EXPECT_EQ(cls->dwgVersion(maintenance), 23);
    EXPECT_EQ(maintenance, 1);
    EXPECT_EQ(cls->proxyFlags(), 0);
  }
  EXPECT_TRUE(yard->isDerivedFrom(plain));
  // The object never enters a database, so the test owns it and deletes it below.
  AcRxObject* made = yard->create();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(numbersIn(*MoRcBarItemsDef::cast(made)).empty());
  delete made;
}

}  // namespace
