// The leading groups of a DXF record read by group code (walk.leadingGroups): each of the next n
// groups taken by the entry of its code in any order, a group no entry takes or a failed read
// counted among them, and the record read in order again after them; the other walkers file the
// entries as they stand. Also a version that the DXF reader stores and reads on past
// (NewerVersion::kStoredReadInDxf).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/filing/RecordFields.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"

namespace leading_groups_test {
namespace {

using namespace rebar::filing;

// A record of four leading groups (a mark, a version and two values, the second DWG-only in the
// body and DXF-only after it) and an id list and a value read in order after them.
struct Leading {
  static constexpr Adesk::UInt32 kNewest = 1;
  Adesk::UInt32 version = kNewest;
  double first = 0.0;
  double second = 0.0;
  std::unique_ptr<AcDbObjectIdArray> ids;
  Adesk::Int32 last = 0;
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self) {
    const auto second = [&] { walk.field(kDouble, self.second, 41); };
    walk.leadingGroups(4, [&] {
      walk.constant(kUInt32, Adesk::UInt32{23}, 90);
      walk.version(kUInt32, self.version, 91, kNewest, VersionGroups::kEvery, NewerVersion::kStoredReadInDxf);
      walk.field(kDouble, self.first, 40);
      walk.dwgOnly(second);
      walk.dxfOnly(second);
    });
    walk.idList(self.ids, kIdArraySoftPointer, kAlways, EmptyIds::kNone);
    walk.field(kInt16, self.last, 70);
  }
};

using Reader = DxfFieldReader;
const Reader::InOrder kReadOn{.atEnd = Reader::AtEnd::kReadOn};

Leading ReadDxf(const std::vector<DxfPair>& groups, Acad::ErrorStatus expected) {
  DxfMemoryFiler filer;
  for (const DxfPair& pair : groups) filer.appendPair(pair);
  Leading read;
  read.first = -1.0;
  Reader reader(&filer, kReadOn);
  Leading::fileFields(reader, read);
  EXPECT_EQ(reader.finish(), expected);
  return read;
}

TEST(LeadingGroups, WritersFileTheEntriesAsTheyStandAndTheDwgReaderReadsThemInOrder) {
  Leading source;
  source.first = 1.5;
  source.second = 2.5;
  source.last = 7;
  DxfMemoryFiler dxf;
  DxfFieldWriter dxfWriter(&dxf);
  Leading::fileFields(dxfWriter, source);
  EXPECT_EQ(dxfWriter.finish(), Acad::eOk);
  EXPECT_EQ(dxf.pairs(), (std::vector<DxfPair>{{90, std::int64_t{23}},
                                               {91, std::int64_t{1}},
                                               {40, 1.5},
                                               {41, 2.5},
                                               {90, std::int64_t{0}},
                                               {70, std::int64_t{7}}}));

  DwgMemoryFiler byHand;
  byHand.writeUInt32(23u);
  byHand.writeUInt32(1u);
  byHand.writeDouble(1.5);
  byHand.writeDouble(2.5);
  byHand.writeUInt32(0u);
  byHand.writeInt16(7);
  DwgMemoryFiler dwg;
  DwgFieldWriter writer(&dwg);
  Leading::fileFields(writer, source);
  EXPECT_EQ(writer.finish(), Acad::eOk);
  EXPECT_EQ(dwg.bytes(), byHand.bytes());
  dwg.rewind();
  Leading fromDwg;
  DwgFieldReader reader(&dwg);
  Leading::fileFields(reader, fromDwg);
  EXPECT_EQ(reader.finish(), Acad::eOk);
  EXPECT_EQ(fromDwg.first, 1.5);
  EXPECT_EQ(fromDwg.second, 2.5);
  EXPECT_EQ(fromDwg.ids, nullptr);
  EXPECT_EQ(fromDwg.last, 7);
}

// The leading groups in any order, a group of no entry's code counted among them (and a second
// group of an entry's code taken again), then the groups after them in order.
TEST(LeadingGroups, DxfReaderTakesTheLeadingGroupsByCodeThenReadsInOrder) {
  struct Case {
    const char* name;
    std::vector<DxfPair> groups;
    double first;
    double second;
    Adesk::Int32 last;
  };
  const Case cases[] = {
      {"another order",
       {{41, 2.5}, {40, 1.5}, {91, std::int64_t{1}}, {90, std::int64_t{23}}, {90, std::int64_t{0}}, {70, std::int64_t{7}}},
       1.5, 2.5, 7},
      // The 42 counts as a leading group, so the 41 after the four is read in order, where the
      // id list stands: it ends the list and the value after it reads nothing.
      {"a group no entry takes",
       {{42, 9.0}, {40, 1.5}, {91, std::int64_t{1}}, {90, std::int64_t{23}}, {41, 2.5}, {70, std::int64_t{7}}},
       1.5, 0.0, 0},
      {"a group of an entry's code twice",
       {{40, 1.5}, {40, 3.5}, {41, 2.5}, {91, std::int64_t{1}}, {90, std::int64_t{0}}, {70, std::int64_t{7}}},
       3.5, 2.5, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Leading read = ReadDxf(c.groups, Acad::eOk);
    EXPECT_EQ(read.first, c.first);
    EXPECT_EQ(read.second, c.second);
    EXPECT_EQ(read.last, c.last);
  }
}

// Fewer groups than the leading ones: the reads that fail count among them, and the record reads
// on past its end, answering the filer's status.
TEST(LeadingGroups, DxfRecordShorterThanItsLeadingGroupsReadsWhatItHolds) {
  const Leading read = ReadDxf({{40, 1.5}, {41, 2.5}}, Acad::eEndOfFile);
  EXPECT_EQ(read.first, 1.5);
  EXPECT_EQ(read.second, 2.5);
  EXPECT_EQ(read.ids, nullptr);
  EXPECT_EQ(read.last, 0);
}

// A newer version: the DWG reader stores it and asks for a proxy, the DXF reader stores it and
// reads on.
TEST(LeadingGroups, VersionStoredAndReadOnInDxfOnly) {
  DwgMemoryFiler dwg;
  dwg.writeUInt32(23u);
  dwg.writeUInt32(2u);
  dwg.writeDouble(1.5);
  dwg.rewind();
  Leading fromDwg;
  DwgFieldReader reader(&dwg);
  Leading::fileFields(reader, fromDwg);
  EXPECT_EQ(reader.finish(), Acad::eMakeMeProxy);
  EXPECT_EQ(fromDwg.version, 2u);
  EXPECT_EQ(fromDwg.first, 0.0);

  const Leading fromDxf =
      ReadDxf({{91, std::int64_t{2}}, {40, 1.5}, {41, 2.5}, {90, std::int64_t{23}}, {90, std::int64_t{0}},
               {70, std::int64_t{7}}},
              Acad::eOk);
  EXPECT_EQ(fromDxf.version, 2u);
  EXPECT_EQ(fromDxf.first, 1.5);
  EXPECT_EQ(fromDxf.last, 7);
}

}  // namespace
}  // namespace leading_groups_test
