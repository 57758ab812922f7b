// Lists filed by part kinds (ListParts.h, walk.part): their layout in each form against what a
// hand-written record files, the record's answers to groups it cannot read, the list made only
// for a count above 0, the pre-sized DXF list, the DWG byte block, and the part in a walk.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/filing/ListParts.h"
#include "common/filing/RecordFields.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"

namespace list_parts_test {
namespace {

using namespace rebar::filing;

using Strings = std::unique_ptr<std::vector<std::wstring>>;

constexpr CountedList<BoundedUInt32CountKind<4>, TextKind> kStrings{
    {.countCode = 90, .entryCode = 1, .otherGroup = Acad::eBadDxfSequence, .pushBackOtherGroup = false,
     .badCount = Acad::eBadDxfSequence}};
constexpr Int32BlockList kNumbers{{.countCode = 90,
                                   .entryCode = 91,
                                   .otherGroup = Acad::eBadDxfNumberList,
                                   .pushBackOtherGroup = true,
                                   .badCount = kDamagedCount,
                                   .badCountMessage = L"count %d out of range",
                                   .largestCount = 3}};

// A record of a version, a list part from version 1 and a mark after it.
struct Listed {
  Adesk::Int32 version = 1;
  Strings strings;
  Adesk::Int32 mark = 0;
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self) {
    walk.version(kInt32, self.version, 70, 1);
    walk.part(kStrings, self.strings, 1);
    walk.field(kInt16, self.mark, 71);
  }
};

Strings StringsOf(std::vector<std::wstring> strings) { return std::make_unique<std::vector<std::wstring>>(strings); }

TEST(ListParts, CountedListFilesWhatAHandWrittenRecordFilesAndIsCopiedDeep) {
  Listed source;
  source.strings = StringsOf({L"wall", L"st\u011bna"});
  source.mark = 4;
  DwgMemoryFiler byHand;
  byHand.writeInt32(1);
  byHand.writeUInt32(2u);
  byHand.writeString(L"wall");
  byHand.writeString(L"st\u011bna");
  byHand.writeInt16(4);
  DwgMemoryFiler dwg;
  DwgFieldWriter writer(&dwg);
  Listed::fileFields(writer, source);
  EXPECT_EQ(writer.finish(), Acad::eOk);
  EXPECT_EQ(dwg.bytes(), byHand.bytes());
  dwg.rewind();
  Listed fromDwg;
  DwgFieldReader reader(&dwg);
  Listed::fileFields(reader, fromDwg);
  EXPECT_EQ(reader.finish(), Acad::eOk);
  ASSERT_NE(fromDwg.strings, nullptr);
  EXPECT_EQ(*fromDwg.strings, *source.strings);
  EXPECT_EQ(fromDwg.mark, 4);

  DxfMemoryFiler dxf;
  DxfFieldWriter dxfWriter(&dxf);
  Listed::fileFields(dxfWriter, source);
  EXPECT_EQ(dxfWriter.finish(), Acad::eOk);
  const std::vector<DxfPair> groups{{70, std::int64_t{1}},
                                    {90, std::int64_t{2}},
                                    {1, std::wstring(L"wall")},
                                    {1, std::wstring(L"st\u011bna")},
                                    {71, std::int64_t{4}}};
  EXPECT_EQ(dxf.pairs(), groups);
  dxf.rewindFiler();
  Listed fromDxf;
  DxfFieldReader dxfReader(&dxf, DxfFieldReader::InOrder{});
  Listed::fileFields(dxfReader, fromDxf);
  EXPECT_EQ(dxfReader.finish(), Acad::eOk);
  ASSERT_NE(fromDxf.strings, nullptr);
  EXPECT_EQ(*fromDxf.strings, *source.strings);
  EXPECT_EQ(fromDxf.mark, 4);

  // By group code a part reads nothing; the copy takes the list as a list of its own.
  Listed copy;
  CopyFields(source, copy, [](auto& walk, auto& self) { Listed::fileFields(walk, self); });
  ASSERT_NE(copy.strings, nullptr);
  EXPECT_NE(copy.strings.get(), source.strings.get());
  EXPECT_EQ(*copy.strings, *source.strings);
}

// A version before the part's files no list; a part's refusal ends the walk with its answer.
TEST(ListParts, PartFollowsTheVersionAndItsAnswerEndsTheWalk) {
  Listed older;
  older.version = 0;
  older.strings = StringsOf({L"kept"});
  older.mark = 2;
  DxfMemoryFiler dxf;
  DxfFieldWriter writer(&dxf);
  Listed::fileFields(writer, older);
  EXPECT_EQ(dxf.pairs(), (std::vector<DxfPair>{{70, std::int64_t{0}}, {71, std::int64_t{2}}}));

  DxfMemoryFiler refused;
  for (const DxfPair& pair : std::vector<DxfPair>{{70, std::int64_t{1}}, {90, std::int64_t{-1}}, {71, std::int64_t{3}}}) {
    refused.appendPair(pair);
  }
  Listed read;
  DxfFieldReader reader(&refused, DxfFieldReader::InOrder{});
  Listed::fileFields(reader, read);
  EXPECT_TRUE(reader.stopped());
  EXPECT_EQ(reader.finish(), Acad::eBadDxfSequence);
  EXPECT_EQ(read.mark, 0);
}

// The counted list read in DWG: emptied first, made only for a count above 0 (even when its
// first entry then fails), a count the stream cannot hold refused before anything is made.
TEST(ListParts, CountedListInDwgIsMadeForACountAboveZeroAndStopsAtTheFirstFailure) {
  struct Case {
    const char* name;
    std::vector<std::wstring> filed;  // the strings written after the count
    Adesk::UInt32 count;
    Acad::ErrorStatus answer;
    bool made;
    std::vector<std::wstring> read;
  };
  const Case cases[] = {
      {"no strings", {}, 0u, Acad::eOk, false, {}},
      {"the first string missing", {}, 1u, Acad::eEndOfFile, true, {}},
      {"the second string missing", {L"a"}, 2u, Acad::eEndOfFile, true, {L"a"}},
      {"a count beyond the stream", {L"a"}, 3u, kDamagedCount, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DwgMemoryFiler filer;
    filer.writeUInt32(c.count);
    for (const std::wstring& text : c.filed) filer.writeString(text.c_str());
    filer.writeUInt32(1000u);  // a string's length beyond the stream
    filer.rewind();
    Strings strings = StringsOf({L"before"});
    EXPECT_EQ(kStrings.dwgRead(&filer, strings), c.answer);
    EXPECT_EQ(strings != nullptr, c.made);
    if (strings != nullptr) {
      EXPECT_EQ(*strings, c.read);
    }
    if (c.answer == kDamagedCount) {
      EXPECT_EQ(filer.filerStatus(), kDamagedCount);
    }
  }
}

// The DXF reader's answers: the record's status for a group of another code (pushed back or
// not), for a count out of range (with its message), the filer's at the end of the groups.
TEST(ListParts, DxfReadersAnswerAsTheirFormSays) {
  struct Case {
    const char* name;
    std::vector<DxfPair> groups;
    Acad::ErrorStatus strings;  // kStrings' answer
    std::size_t stringsAt;      // where the filer stands afterwards
    Acad::ErrorStatus numbers;  // kNumbers' answer
    std::size_t numbersAt;
    std::vector<Adesk::Int32> numbersRead;
  };
  const Case cases[] = {
      {"no count", {{91, std::int64_t{4}}}, Acad::eBadDxfSequence, 1, Acad::eBadDxfNumberList, 0, {}},
      {"an entry of another code",
       {{90, std::int64_t{2}}, {91, std::int64_t{4}}, {5, std::wstring(L"1F")}},
       Acad::eBadDxfSequence, 3, Acad::eBadDxfNumberList, 2, {4, 0}},
      {"a negative count", {{90, std::int64_t{-1}}}, Acad::eBadDxfSequence, 1, kDamagedCount, 1, {}},
      {"a count above the largest", {{90, std::int64_t{4}}}, Acad::eEndOfFile, 1, kDamagedCount, 1, {}},
      {"the groups end", {{90, std::int64_t{2}}}, Acad::eEndOfFile, 1, Acad::eEndOfFile, 1, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DxfMemoryFiler forStrings;
    DxfMemoryFiler forNumbers;
    for (const DxfPair& pair : c.groups) {
      // A string list holds strings where the number list holds numbers.
      forStrings.appendPair(pair.code == 91 ? DxfPair{1, std::wstring(L"s")} : pair);
      forNumbers.appendPair(pair);
    }
    Strings strings = StringsOf({L"before"});
    EXPECT_EQ(kStrings.dxfRead(&forStrings, strings), c.strings);
    EXPECT_EQ(forStrings.position(), c.stringsAt);
    AcArray<Adesk::Int32> numbers;
    numbers.append(9);
    EXPECT_EQ(kNumbers.dxfRead(&forNumbers, numbers), c.numbers);
    EXPECT_EQ(forNumbers.position(), c.numbersAt);
    EXPECT_EQ(std::vector<Adesk::Int32>(numbers.begin(), numbers.end()), c.numbersRead);
    if (c.numbers == kDamagedCount) {
      EXPECT_EQ(forNumbers.filerStatus(), kDamagedCount);
    }
  }
}

// The numbers' DWG block: four bytes per entry, low first, behind an Int32 length; a length of
// 0 or below empties the list, left-over bytes are passed over, a block beyond the stream is
// refused and leaves the list as it was.
TEST(ListParts, Int32BlockListFilesOneByteBlock) {
  AcArray<Adesk::Int32> numbers;
  numbers.append(258);
  numbers.append(-2);
  DwgMemoryFiler byHand;
  byHand.writeInt32(8);
  const std::uint8_t block[] = {2, 1, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF};
  byHand.writeBytes(block, sizeof block);
  DwgMemoryFiler dwg;
  EXPECT_EQ(kNumbers.dwgWrite(&dwg, numbers), Acad::eOk);
  EXPECT_EQ(dwg.bytes(), byHand.bytes());

  struct Case {
    const char* name;
    Adesk::Int32 length;
    std::vector<std::uint8_t> bytes;
    Acad::ErrorStatus answer;
    std::vector<Adesk::Int32> read;
  };
  const Case cases[] = {
      {"two entries", 8, {2, 1, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}, Acad::eOk, {258, -2}},
      {"left-over bytes", 6, {5, 0, 0, 0, 7, 7}, Acad::eOk, {5}},
      {"a length of 0", 0, {}, Acad::eOk, {}},
      {"a negative length", -4, {}, Acad::eOk, {}},
      {"a block beyond the stream", 64, {1, 2, 3, 4}, kDamagedCount, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DwgMemoryFiler filer;
    filer.writeInt32(c.length);
    if (!c.bytes.empty()) filer.writeBytes(c.bytes.data(), c.bytes.size());
    filer.rewind();
    AcArray<Adesk::Int32> read;
    read.append(1);
    read.append(2);
    EXPECT_EQ(kNumbers.dwgRead(&filer, read), c.answer);
    EXPECT_EQ(std::vector<Adesk::Int32>(read.begin(), read.end()), c.read);
  }
}

}  // namespace
}  // namespace list_parts_test
