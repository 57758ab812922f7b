// The record base (RecordBase.h) and records inside records (NestedRecords.h): the entry points
// against a hand-written record, the DXF readers' answers and where they empty the lists, and a
// list of records each filed by its own entry points, absent entries and a failing entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/filing/FieldKinds.h"
#include "common/filing/RecordBase.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"

namespace record_base_test {
namespace {

using namespace rebar::filing;

// A list owning its entries, as the system's owned lists are.
template <class T>
class Owned {
 public:
  int length() const { return static_cast<int>(entries_.size()); }
  T* at(int i) const { return entries_[static_cast<std::size_t>(i)].get(); }
  void append(std::unique_ptr<T> entry) { entries_.push_back(std::move(entry)); }
  void clear() { entries_.clear(); }

 private:
  std::vector<std::unique_ptr<T>> entries_;
};

constexpr RecordRules kPartRules{.dxfReading = DxfReading::kInOrder,
                                 .inOrder = kExpectingOrder,
                                 .dxfAnswer = DxfAnswer::kFilerFailureStands};

// A record inside another: one value, group 70.
struct Row {
  Adesk::Int16 value = 0;
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self) {
    walk.field(kInt16, self.value, 70);
  }
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);
};
constexpr Record<NoBase> kRowRecord{kPartRules.withSubclass(L"Row")};
Acad::ErrorStatus Row::dwgOutFields(AcDbDwgFiler* filer) const { return kRowRecord.dwgOut(*this, filer); }
Acad::ErrorStatus Row::dwgInFields(AcDbDwgFiler* filer) { return kRowRecord.dwgIn(*this, filer); }
Acad::ErrorStatus Row::dxfOutFields(AcDbDxfFiler* filer) const { return kRowRecord.dxfOut(*this, filer); }
Acad::ErrorStatus Row::dxfInFields(AcDbDxfFiler* filer) { return kRowRecord.dxfIn(*this, filer); }

// Its rows, each behind its presence (group 75), counted before them (group 72), then a mark.
struct Block {
  Owned<Row> rows;
  Adesk::Int16 mark = 0;
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self) {
    std::int64_t count = self.rows.length();
    walk.field(kInt32Int16, count, 72);
    walk.entries(CountFiledBefore(count), self.rows, OwnRecords{.presence = 75});
    walk.field(kInt16, self.mark, 71);
  }
};

std::unique_ptr<Row> RowOf(Adesk::Int16 value) {
  auto row = std::make_unique<Row>();
  row->value = value;
  return row;
}

Block Filled() {
  Block block;
  block.rows.append(RowOf(5));
  block.rows.append(nullptr);
  block.rows.append(RowOf(7));
  block.mark = 3;
  return block;
}

DxfMemoryFiler FilerOf(const std::vector<DxfPair>& pairs) {
  DxfMemoryFiler filer;
  for (const DxfPair& pair : pairs) filer.appendPair(pair);
  return filer;
}

DxfPair Marker(const wchar_t* name) { return {AcDb::kDxfSubclass, std::wstring(name)}; }
DxfPair Int(int code, std::int64_t value) { return {code, value}; }

// Both forms file what a hand-written record files, and read back into the same block: an
// absent entry stays absent, each present one is a new row.
TEST(RecordBase, NestedRecordsFileWhatAHandWrittenRecordFilesAndReadBack) {
  const Block source = Filled();
  constexpr Record<NoBase> kBlock{kPartRules.withSubclass(L"Block")};

  DwgMemoryFiler byHand;
  byHand.writeInt32(3);
  for (const Adesk::Int16 value : {5, -1, 7}) {
    byHand.writeInt16(value < 0 ? 0 : 1);
    if (value >= 0) byHand.writeInt16(value);
  }
  byHand.writeInt16(3);
  DwgMemoryFiler dwg;
  EXPECT_EQ(kBlock.dwgOut(source, &dwg), Acad::eOk);
  EXPECT_EQ(dwg.bytes(), byHand.bytes());
  dwg.rewind();
  Block fromDwg;
  fromDwg.rows.append(RowOf(9));  // what a reader held is let go of
  EXPECT_EQ(kBlock.dwgIn(fromDwg, &dwg), Acad::eOk);

  DxfMemoryFiler dxf;
  EXPECT_EQ(kBlock.dxfOut(source, &dxf), Acad::eOk);
  const std::vector<DxfPair> groups{Marker(L"Block"), Int(72, 3),          Int(75, 1), Marker(L"Row"),
                                    Int(70, 5),       Int(75, 0),          Int(75, 1), Marker(L"Row"),
                                    Int(70, 7),       Int(71, 3)};
  EXPECT_EQ(dxf.pairs(), groups);
  dxf.rewindFiler();
  Block fromDxf;
  EXPECT_EQ(kBlock.dxfIn(fromDxf, &dxf), Acad::eOk);

  for (const Block* read : {&fromDwg, &fromDxf}) {
    ASSERT_EQ(read->rows.length(), 3);
    ASSERT_NE(read->rows.at(0), nullptr);
    EXPECT_EQ(read->rows.at(0)->value, 5);
    EXPECT_EQ(read->rows.at(1), nullptr);
    ASSERT_NE(read->rows.at(2), nullptr);
    EXPECT_EQ(read->rows.at(2)->value, 7);
    EXPECT_EQ(read->mark, 3);
  }
}

// A nested record that fails ends the list and the record with its answer; the entries before
// it stay, the one that failed is not kept.
TEST(RecordBase, NestedRecordThatFailsEndsTheListWithItsAnswer) {
  constexpr Record<NoBase> kBlock{kPartRules.withSubclass(L"Block")};
  DxfMemoryFiler dxf = FilerOf({Marker(L"Block"), Int(72, 2), Int(75, 1), Marker(L"Row"), Int(70, 5), Int(75, 1),
                                Int(70, 6), Int(71, 3)});
  Block read;
  EXPECT_EQ(kBlock.dxfIn(read, &dxf), Acad::eBadDxfSequence);  // the second row has no marker
  ASSERT_EQ(read.rows.length(), 1);
  EXPECT_EQ(read.rows.at(0)->value, 5);
  EXPECT_EQ(read.mark, 0);

  // In DWG a row cut short by the end of the stream is not kept either.
  DwgMemoryFiler dwg;
  dwg.writeInt32(2);
  dwg.writeInt16(1);
  dwg.writeInt16(5);
  dwg.writeInt16(1);
  dwg.rewind();
  Block fromDwg;
  EXPECT_NE(kBlock.dwgIn(fromDwg, &dwg), Acad::eOk);
  ASSERT_EQ(fromDwg.rows.length(), 1);
  EXPECT_EQ(fromDwg.rows.at(0)->value, 5);
}

// What the DXF reader answers and where it empties the lists, by its rules: a record without
// its marker, a group of another code, and the step that empties the lists before or after the
// marker.
TEST(RecordBase, DxfReaderAnswersAndEmptiesByItsRules) {
  struct Case {
    const char* name;
    RecordRules rules;
    std::vector<DxfPair> groups;
    Acad::ErrorStatus answer;
    bool emptied;
  };
  const RecordRules expecting = kPartRules.withSubclass(L"Block");
  RecordRules lenient = expecting;
  lenient.withoutMarker = WithoutMarker::kFilerStatus;
  RecordRules emptiedFirst = expecting;
  emptiedFirst.dxfEmptying = Emptying::kBeforeMarker;
  const Case cases[] = {
      {"whole record", expecting, {Marker(L"Block"), Int(72, 0), Int(71, 3)}, Acad::eOk, true},
      {"no marker: refused, the lists untouched", expecting, {Marker(L"Other")}, Acad::eBadDxfSequence, false},
      {"no marker: the base's data alone", lenient, {Marker(L"Other")}, Acad::eOk, false},
      {"no marker, emptied before it is looked for", emptiedFirst, {Marker(L"Other")}, Acad::eBadDxfSequence, true},
      {"a group of another code", expecting, {Marker(L"Block"), Int(91, 0)}, Acad::eBadDxfSequence, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Record<NoBase> record{c.rules};
    DxfMemoryFiler dxf = FilerOf(c.groups);
    Block read;
    read.rows.append(RowOf(1));
    EXPECT_EQ(record.dxfIn(read, &dxf, [](Block& block) { block.rows.clear(); }), c.answer);
    EXPECT_EQ(read.rows.length() == 0, c.emptied);
  }
}

// Two values filed by group code.
struct Pair {
  Adesk::Int16 first = 0;
  Adesk::Int16 second = 0;
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self) {
    walk.field(kInt16, self.first, 70);
    walk.field(kInt16, self.second, 71);
  }
};

// By group code the groups may come in any order; a group no entry takes is refused (pushed
// back, eInvalidDxfCode) or passed over, by the rules.
TEST(RecordBase, ByGroupCodeTakesAnyOrderAndAnswersAGroupNoEntryTakes) {
  struct Case {
    const char* name;
    OtherGroup otherGroup;
    Acad::ErrorStatus answer;
    Adesk::Int16 second;
  };
  for (const Case& c : {Case{"refused", OtherGroup::kRefused, Acad::eInvalidDxfCode, 1},
                        Case{"passed over", OtherGroup::kPassedOver, Acad::eOk, 2}}) {
    SCOPED_TRACE(c.name);
    const Record<NoBase> record{{.subclass = L"Pair", .otherGroup = c.otherGroup}};
    DxfMemoryFiler dxf = FilerOf({Marker(L"Pair"), Int(71, 1), Int(70, 1), Int(72, 9), Int(71, 2)});
    Pair read;
    EXPECT_EQ(record.dxfIn(read, &dxf), c.answer);
    EXPECT_EQ(read.first, 1);
    EXPECT_EQ(read.second, c.second);
  }
}

// The answer after the walk: the walk's, the filer's failure first, or eOk over a failed filer
// whose status stands for the reader.
TEST(RecordBase, DxfAnswerOverAFailedFiler) {
  struct Case {
    DxfAnswer answer;
    Acad::ErrorStatus expected;
  };
  for (const Case& c : {Case{DxfAnswer::kWalk, Acad::eBadDxfSequence},
                        Case{DxfAnswer::kFilerFailureFirst, Acad::eFilerError},
                        Case{DxfAnswer::kFilerFailureStands, Acad::eOk}}) {
    RecordRules rules = kPartRules;
    rules.dxfAnswer = c.answer;
    DxfMemoryFiler dxf;
    dxf.setFilerStatus(Acad::eFilerError);
    EXPECT_EQ(Record<NoBase>{rules}.answer(&dxf, Acad::eBadDxfSequence), c.expected);
  }
}

}  // namespace
}  // namespace record_base_test
