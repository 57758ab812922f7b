// A list kept along another list (ListParts.h, ListAlong): written at the other list's length,
// read as its count says, the DWG list made even for a count of 0 and the DXF reader lenient
// where the record's groups are damaged.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/filing/ListParts.h"
#include "common/filing/RecordFields.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"

namespace list_along_test {
namespace {

using namespace rebar::filing;

using Counts = std::unique_ptr<AcArray<Adesk::Int32>>;
using Along = ListAlong<BoundedUInt32CountKind<4>, UInt32Kind>;

constexpr DxfListForm kForm{.countCode = 90,
                            .entryCode = 90,
                            .badCount = kDamagedCount,
                            .badCountMessage = L"count %d out of range",
                            .largestCount = 3};

// A record of names and a count for each name, and a mark after them.
struct Record {
  std::vector<std::wstring> names;
  Counts counts;
  Adesk::Int32 mark = 0;
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self) {
    walk.list(kText, self.names, 1, kAlways, 91);
    walk.part(Along{ListLength(self.names), kForm}, self.counts);
    walk.field(kInt16, self.mark, 70);
  }
};

Counts CountsOf(std::vector<Adesk::Int32> values) {
  auto counts = std::make_unique<AcArray<Adesk::Int32>>();
  for (const Adesk::Int32 value : values) counts->append(value);
  return counts;
}

std::vector<Adesk::Int32> Values(const Counts& counts) {
  return counts != nullptr ? std::vector<Adesk::Int32>(counts->begin(), counts->end()) : std::vector<Adesk::Int32>{};
}

// Fewer counts than names: the missing ones written as 0; more: the ones beyond left out.
TEST(ListAlong, WrittenAtTheOtherListsLengthInBothForms) {
  struct Case {
    const char* name;
    std::vector<Adesk::Int32> counts;
    bool none;
    std::vector<Adesk::Int32> written;
  };
  const Case cases[] = {
      {"as many", {4, -1}, false, {4, -1}},
      {"fewer", {4}, false, {4, 0}},
      {"none", {}, true, {0, 0}},
      {"more", {4, 5, 6}, false, {4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Record record;
    record.names = {L"a", L"b"};
    record.counts = c.none ? nullptr : CountsOf(c.counts);
    record.mark = 3;

    DwgMemoryFiler byHand;
    byHand.writeInt32(2);
    byHand.writeString(L"a");
    byHand.writeString(L"b");
    byHand.writeUInt32(2u);
    for (const Adesk::Int32 value : c.written) byHand.writeUInt32(static_cast<Adesk::UInt32>(value));
    byHand.writeInt16(3);
    DwgMemoryFiler dwg;
    DwgFieldWriter writer(&dwg);
    Record::fileFields(writer, record);
    EXPECT_EQ(writer.finish(), Acad::eOk);
    EXPECT_EQ(dwg.bytes(), byHand.bytes());
    dwg.rewind();
    Record fromDwg;
    DwgFieldReader reader(&dwg);
    Record::fileFields(reader, fromDwg);
    EXPECT_EQ(reader.finish(), Acad::eOk);
    EXPECT_EQ(Values(fromDwg.counts), c.written);
    EXPECT_EQ(fromDwg.mark, 3);

    std::vector<DxfPair> groups{{91, std::int64_t{2}}, {1, std::wstring(L"a")}, {1, std::wstring(L"b")},
                                {90, std::int64_t{2}}};
    for (const Adesk::Int32 value : c.written) groups.push_back({90, std::int64_t{value}});
    groups.push_back({70, std::int64_t{3}});
    DxfMemoryFiler dxf;
    DxfFieldWriter dxfWriter(&dxf);
    Record::fileFields(dxfWriter, record);
    EXPECT_EQ(dxfWriter.finish(), Acad::eOk);
    EXPECT_EQ(dxf.pairs(), groups);
    dxf.rewindFiler();
    Record fromDxf;
    DxfFieldReader dxfReader(&dxf, DxfFieldReader::InOrder{});
    Record::fileFields(dxfReader, fromDxf);
    EXPECT_EQ(dxfReader.finish(), Acad::eOk);
    EXPECT_EQ(Values(fromDxf.counts), c.written);
    EXPECT_EQ(fromDxf.mark, 3);
  }
}

// DWG: the list replaced once its count reads (made for a count of 0 too); a count the stream
// cannot hold refused, and a failed count read answered, the list left as it was.
TEST(ListAlong, DwgReaderMakesTheListForAnyCountItReads) {
  struct Case {
    const char* name;
    std::vector<Adesk::UInt32> filed;  // the count, then the entries
    Acad::ErrorStatus answer;
    bool made;
    std::vector<Adesk::Int32> read;
  };
  const Case cases[] = {
      {"a count of 0", {0u}, Acad::eOk, true, {}},
      {"two", {2u, 5u, 6u}, Acad::eOk, true, {5, 6}},
      {"a count beyond the stream", {3u, 5u}, kDamagedCount, true, {9}},
      {"no count", {}, Acad::eEndOfFile, true, {9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DwgMemoryFiler filer;
    for (const Adesk::UInt32 value : c.filed) filer.writeUInt32(value);
    filer.rewind();
    Counts counts = CountsOf({9});
    const Along along{0, kForm};
    EXPECT_EQ(along.dwgRead(&filer, counts), c.answer);
    EXPECT_EQ(counts != nullptr, c.made);
    EXPECT_EQ(Values(counts), c.read);
  }
}

// DXF, leniently: a count group missing leaves the list as it was and the group to the record, a
// count out of range refuses the record with the form's answer and message, an entry of another
// code or the end of the groups ends the list, keeping what was read.
TEST(ListAlong, DxfReaderTakesWhatItFindsAndRefusesOnlyACountOutOfRange) {
  struct Case {
    const char* name;
    std::vector<DxfPair> groups;
    Acad::ErrorStatus answer;
    std::size_t at;  // where the filer stands afterwards
    bool made;
    std::vector<Adesk::Int32> read;
  };
  const Case cases[] = {
      {"no count group", {{70, std::int64_t{3}}}, Acad::eOk, 0, false, {}},
      {"no group", {}, Acad::eOk, 0, false, {}},
      {"a count of 0", {{90, std::int64_t{0}}}, Acad::eOk, 1, true, {}},
      {"an entry of another code", {{90, std::int64_t{2}}, {90, std::int64_t{4}}, {70, std::int64_t{3}}}, Acad::eOk,
       2, true, {4}},
      {"the groups end", {{90, std::int64_t{2}}, {90, std::int64_t{4}}}, Acad::eOk, 2, true, {4}},
      {"a negative count", {{90, std::int64_t{-1}}}, kDamagedCount, 1, false, {}},
      {"a count above the largest", {{90, std::int64_t{4}}}, kDamagedCount, 1, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DxfMemoryFiler filer;
    for (const DxfPair& pair : c.groups) filer.appendPair(pair);
    Counts counts;
    const Along along{0, kForm};
    EXPECT_EQ(along.dxfRead(&filer, counts), c.answer);
    EXPECT_EQ(filer.position(), c.at);
    EXPECT_EQ(counts != nullptr, c.made);
    EXPECT_EQ(Values(counts), c.read);
    if (c.answer == kDamagedCount) {
      EXPECT_EQ(filer.filerStatus(), kDamagedCount);
    }
  }
}

}  // namespace
}  // namespace list_along_test
