// The walkers' lists filed entry by entry together (walk.listsTogether) with their count kinds,
// and id lists read as none when the record lists none (EmptyIds::kNone): what each walker
// files against a hand-written record, and what the readers make of counts and groups that
// do not fit.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/filing/RecordFields.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"

namespace lists_together_test {
namespace {

using namespace rebar::filing;

// Two lists filed together: the count as an Int16 (no DXF group for none), then per entry a
// real of each.
struct Pairs {
  AcArray<double> first;
  AcArray<double> second;
  // Walk and Self are both deduced, so one field list serves writers, readers and the copy, and
  // Self can be a const record when writing.
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self) {
    // The order of the Listed arguments is the order inside each entry, so two entries give 280,
    // 40, 41, 40, 41 in DXF and the same interleaving of reals in DWG.
    walk.listsTogether(kInt16Count<280>, Listed(kDouble, self.first, 40), Listed(kDouble, self.second, 41));
  }
};

// One list behind a unique_ptr: a UInt32 count of at most 3 in DWG, an Int16 group 70 in DXF.
struct Capped {
  // Null and an empty list are different states here: a count of 0 reads as null, a count above 0
  // makes a list even if no entry is then taken.
  std::unique_ptr<AcArray<Adesk::Int32>> values;
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self) {
    // Count and entries share code 70, so only position tells them apart: a list holding -1 is
    // filed as 70/1, then 70/-1.
    walk.listsTogether(kCappedUInt32Int16Count<3, 70>, Listed(kUInt32Int16, self.values, 70));
  }
};

std::vector<double> ValuesOf(const AcArray<double>& list) { return std::vector<double>(list.begin(), list.end()); }

// The values are positional and must follow the member order of InOrder. Dropping other groups is
// what lets the cases below skip a 42 or 71 inside a list.
DxfFieldReader::InOrder DroppingAndReadingOn() {
  return DxfFieldReader::InOrder{DxfFieldReader::OnOtherGroup::kDrop, false, DxfFieldReader::AtEnd::kReadOn};
}

// Reads the record from the groups; the code of the group left after the walk, 0 for none.
template <class Record>
int ReadDxf(const std::vector<DxfPair>& groups, Record& record) {
  DxfMemoryFiler filer;
  for (const DxfPair& pair : groups) filer.appendPair(pair);
  filer.rewindFiler();
  DxfFieldReader reader(&filer, DroppingAndReadingOn());
  Record::fileFields(reader, record);
  // Running off the end of the groups leaves a status on the filer that the walk answers with, so
  // the two are compared instead of expecting eOk.
  EXPECT_EQ(reader.finish(), filer.filerStatus());
  // Whatever can still be read here was not consumed by the walk, which shows where the reader
  // stopped.
  resbuf left{};
  return filer.readItem(&left) == Acad::eOk ? left.restype : 0;
}

TEST(ListsTogether, EachWalkerFilesTheEntriesTogetherTheShorterListWithItsEmptyValue) {
  Pairs source;
  source.first.append(1.5);
  source.first.append(2.5);
  source.second.append(7.0);  // one short: filed as 0

  DwgMemoryFiler byHand;
  byHand.writeInt16(2);
  // Entry by entry: 1.5 with 7.0, then 2.5 with the 0 that fills the gap in the shorter list.
  for (const double value : {1.5, 7.0, 2.5, 0.0}) byHand.writeDouble(value);
  DwgMemoryFiler dwg;
  DwgFieldWriter writer(&dwg);
  Pairs::fileFields(writer, source);
  EXPECT_EQ(writer.finish(), Acad::eOk);
  EXPECT_EQ(dwg.bytes(), byHand.bytes());
  dwg.rewind();
  Pairs fromDwg;
  // This stale value must be gone after the read, which proves the reader replaces the list and
  // does not append to it.
  fromDwg.first.append(99.0);
  DwgFieldReader reader(&dwg);
  Pairs::fileFields(reader, fromDwg);
  EXPECT_EQ(reader.finish(), Acad::eOk);
  EXPECT_EQ(ValuesOf(fromDwg.first), (std::vector<double>{1.5, 2.5}));
  // The filler comes back as a real entry, so the second list grows from one to two through a
  // file.
  EXPECT_EQ(ValuesOf(fromDwg.second), (std::vector<double>{7.0, 0.0}));

  DxfMemoryFiler dxf;
  DxfFieldWriter dxfWriter(&dxf);
  Pairs::fileFields(dxfWriter, source);
  EXPECT_EQ(dxfWriter.finish(), Acad::eOk);
  const std::vector<DxfPair> groups = {{280, std::int64_t{2}}, {40, 1.5}, {41, 7.0}, {40, 2.5}, {41, 0.0}};
  EXPECT_EQ(dxf.pairs(), groups);
  Pairs fromDxf;
  ReadDxf(groups, fromDxf);
  EXPECT_EQ(ValuesOf(fromDxf.first), (std::vector<double>{1.5, 2.5}));
  EXPECT_EQ(ValuesOf(fromDxf.second), (std::vector<double>{7.0, 0.0}));

  // Unlike filing, copying does not pad: the second list keeps its single entry.
  Pairs copy;
  CopyFields(source, copy, [](auto& walk, auto& self) { Pairs::fileFields(walk, self); });
  EXPECT_EQ(ValuesOf(copy.first), ValuesOf(source.first));
  EXPECT_EQ(ValuesOf(copy.second), ValuesOf(source.second));
}

TEST(ListsTogether, DxfReadersPassOverGroupsOutOfPlaceAndKeepTheListsWithoutACount) {
  struct Case {
    const char* what;
    std::vector<DxfPair> groups;
    std::vector<double> first;
    std::vector<double> second;
    int left;  // the code of the group left to the record, 0 for none
  };
  // In the third case the count is 2. Entry one takes 40/1.0 and drops the 42 found where 41 was
  // due, so second gets nothing; entry two takes 40/3.0 and 41/4.0. The lists end with lengths 2
  // and 1, and 4.0 sits at index 0 though it was filed beside 3.0. The 100 group is left for the
  // record.
  const Case cases[] = {
      {"no count group: the lists as they were, the group left", {{40, 1.0}, {41, 2.0}}, {9.0}, {8.0}, 40},
      {"no groups at all", {}, {9.0}, {8.0}, 0},
      {"a group of another code: that list lacks the entry",
       {{280, std::int64_t{2}}, {40, 1.0}, {42, 5.0}, {40, 3.0}, {41, 4.0}, {100, std::wstring(L"Next")}},
       {1.0, 3.0},
       {4.0},
       100},
      {"the end of the groups ends the lists", {{280, std::int64_t{3}}, {40, 1.0}, {41, 2.0}}, {1.0}, {2.0}, 0},
      {"a negative count empties them", {{280, std::int64_t{-2}}, {40, 1.0}}, {}, {}, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pairs read;
    // Distinct starting values separate a list left alone from one that was emptied.
    read.first.append(9.0);
    read.second.append(8.0);
    EXPECT_EQ(ReadDxf(c.groups, read), c.left);
    EXPECT_EQ(ValuesOf(read.first), c.first);
    EXPECT_EQ(ValuesOf(read.second), c.second);
  }
  // Empty lists write no group at all.
  DxfMemoryFiler dxf;
  // With no count group written, a reader leaves its lists as they were, so empty lists come back
  // empty only into a record that starts empty.
  DxfFieldWriter writer(&dxf);
  const Pairs none;
  Pairs::fileFields(writer, none);
  EXPECT_TRUE(dxf.pairs().empty());
}

TEST(ListsTogether, ACappedCountRefusesMoreAndAListIsMadeForACountAboveZero) {
  {
    SCOPED_TRACE("DWG: a count above the cap");
    DwgMemoryFiler dwg;
    dwg.writeUInt32(4);
    // All four entries are really in the stream, so it is the cap of 3 that refuses the count, not
    // a shortage of data.
    for (int i = 0; i < 4; ++i) dwg.writeUInt32(1);
    dwg.rewind();
    Capped read;
    DwgFieldReader reader(&dwg);
    Capped::fileFields(reader, read);
    EXPECT_EQ(reader.finish(), kDamagedCount);
    EXPECT_EQ(dwg.filerStatus(), kDamagedCount);
    EXPECT_EQ(read.values, nullptr);
  }
  {
    SCOPED_TRACE("DWG: a stream that ends inside the entries");
    DwgMemoryFiler dwg;
    // A count of 3 is just within the cap, so the read gets as far as the entries and fails after
    // the single 6.
    dwg.writeUInt32(3);
    dwg.writeUInt32(6);
    dwg.rewind();
    Capped read;
    DwgFieldReader reader(&dwg);
    Capped::fileFields(reader, read);
    EXPECT_NE(reader.finish(), Acad::eOk);
    EXPECT_EQ(reader.finish(), dwg.filerStatus());
  }
  {
    SCOPED_TRACE("DWG: none and some");
    for (const int count : {0, 2}) {
      DwgMemoryFiler dwg;
      dwg.writeUInt32(static_cast<Adesk::UInt32>(count));
      for (int i = 0; i < count; ++i) dwg.writeUInt32(static_cast<Adesk::UInt32>(i + 5));
      dwg.rewind();
      Capped read;
      // Starting with a list shows that a count of 0 resets the pointer to null, not merely that
      // it stays null.
      read.values = std::make_unique<AcArray<Adesk::Int32>>();
      DwgFieldReader reader(&dwg);
      Capped::fileFields(reader, read);
      EXPECT_EQ(reader.finish(), Acad::eOk);
      if (count == 0) {
        EXPECT_EQ(read.values, nullptr) << "no list for none";
      } else {
        ASSERT_NE(read.values, nullptr);
        EXPECT_EQ(read.values->length(), 2);
        EXPECT_EQ(read.values->at(1), 6);
      }
    }
  }
  {
    SCOPED_TRACE("DXF: a count above 0 whose entries are all out of place, and a count of 0");
    Capped some;
    // The count of 2 makes the list first; both 71 groups are then dropped in place of entries,
    // leaving it empty but not null.
    ReadDxf({{70, std::int64_t{2}}, {71, std::int64_t{1}}, {71, std::int64_t{2}}}, some);
    ASSERT_NE(some.values, nullptr) << "an empty list is kept apart from none";
    EXPECT_TRUE(some.values->isEmpty());
    Capped none;
    ReadDxf({{70, std::int64_t{0}}}, none);
    EXPECT_EQ(none.values, nullptr);
  }
  Capped source;
  source.values = std::make_unique<AcArray<Adesk::Int32>>();
  source.values->append(-1);
  DwgMemoryFiler byHand;
  byHand.writeUInt32(1);
  // The entry -1 is filed as an unsigned 32-bit value with all bits set in DWG, while the DXF
  // group below keeps it as -1.
  byHand.writeUInt32(0xFFFFFFFFu);
  DwgMemoryFiler dwg;
  DwgFieldWriter writer(&dwg);
  Capped::fileFields(writer, source);
  EXPECT_EQ(dwg.bytes(), byHand.bytes());
  DxfMemoryFiler dxf;
  DxfFieldWriter dxfWriter(&dxf);
  Capped::fileFields(dxfWriter, source);
  EXPECT_EQ(dxf.pairs(), (std::vector<DxfPair>{{70, std::int64_t{1}}, {70, std::int64_t{-1}}}));
}

// An id list read as none when the record lists none; with ids it is a list either way.
struct Ids {
  std::unique_ptr<AcDbObjectIdArray> ids;
  // Held per record so the test can switch it; it must be set before fileFields runs, which passes
  // it on to the walker.
  EmptyIds empty = EmptyIds::kNone;
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self) {
    walk.idList(self.ids, kIdArraySoftPointer, kAlways, self.empty);
  }
};

TEST(ListsTogether, AnIdListReadWithoutEntriesIsNoneOrANewList) {
  for (const EmptyIds empty : {EmptyIds::kNone, EmptyIds::kNewList}) {
    SCOPED_TRACE(empty == EmptyIds::kNone ? "none" : "a new list");
    DwgMemoryFiler dwg;
    dwg.writeUInt32(0);
    dwg.rewind();
    Ids fromDwg;
    fromDwg.empty = empty;
    DwgFieldReader reader(&dwg);
    Ids::fileFields(reader, fromDwg);
    EXPECT_EQ(reader.finish(), Acad::eOk);
    // Comparing the two conditions covers both modes: null for kNone, a list for kNewList.
    EXPECT_EQ(fromDwg.ids == nullptr, empty == EmptyIds::kNone);

    Ids fromDxf;
    fromDxf.empty = empty;
    ReadDxf({{90, std::int64_t{0}}}, fromDxf);
    EXPECT_EQ(fromDxf.ids == nullptr, empty == EmptyIds::kNone);

    Ids withIds;
    withIds.empty = empty;
    // A null id still counts as an entry, so the list has length 1 in both modes.
    ReadDxf({{90, std::int64_t{1}}, {330, AcDbObjectId()}}, withIds);
    ASSERT_NE(withIds.ids, nullptr);
    EXPECT_EQ(withIds.ids->length(), 1);
  }
}

}  // namespace
}  // namespace lists_together_test
