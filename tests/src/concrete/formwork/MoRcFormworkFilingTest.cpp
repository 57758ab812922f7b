// MoRcFormwork's records: the DWG record of each class version read and written back, newer
// versions and item records refused, the DXF round trip and its item block, and damaged counts
// refused without reading or writing outside the formwork's buffers.
//
// The record's fields listed once (fileFields, run by the walkers of src/common/filing/RecordFields.h): the DWG
// record (bar counts from class version 2, level sets from 1; 301 for version 3 or an item record of version 2, the
// records before it kept) and the DXF record (exactly 15 leading items in any order, the four id lists, the
// definitions with their counts, the item block). Counts read from a file are checked before anything is sized
// (src/common/filing/FilingLimits.h) and reading stops at the first failure; a level-set count above 3 is a damaged
// record (filer error, no set read); the DXF item block yields at most (L − 4) / 96 records of the L bytes that
// arrived, whatever its first 4 bytes claim. A damaged record with fewer counts than definitions counts 0 for the
// rest and is written whole again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "concrete/formwork/MoRcFormwork.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"
#include "support/ConcreteDrawing.h"

namespace {

// A formwork whose class version a test can set, to write the records of earlier versions.
class VersionedFormwork : public MoRcFormwork {
 public:
  using MoRcFormwork::MoRcFormwork;
  void setClassVersion(Adesk::UInt32 version) { version_ = version; }
  // The name without registering it: reading registers nothing either.
  void setNameUnregistered(const ACHAR* name) { name_ = std::wstring(name); }
  void setSavedVisibility(std::vector<Adesk::Int32> saved) { savedCutVisibility_ = std::move(saved); }
  void setCorner(int index, const AcGePoint3d& point) { corners_[static_cast<std::size_t>(index)] = point; }
  void setSpecialCuts(AcDbObjectId first, AcDbObjectId second, AcDbObjectId third, AcDbObjectId active) {
    specialCutIds_ = {first, second, third};
    activeCutId_ = active;
  }
};

FormworkItemRecord Record(double key) {
  FormworkItemRecord record;
  record.key = key;
  record.itemValues[6] = key * 10.0;
  record.kindA = 5;
  record.extraValue = -key;
  record.kindC = 9;
  return record;
}

// Writes the UInt32 value over the item at `index` of the filer's log (a UInt32).
void PatchUInt32(DwgMemoryFiler& filer, std::size_t index, std::uint32_t value) {
  std::vector<std::uint8_t> bytes = filer.bytes();
  const DwgItem item = filer.items().at(index);
  ASSERT_EQ(item.kind, DwgItemKind::UInt32);
  for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(item.offset) + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  filer.assignBytes(bytes.data(), bytes.size());
}

std::uint32_t UInt32At(const DwgMemoryFiler& filer, std::size_t index) {
  const DwgItem item = filer.items().at(index);
  EXPECT_EQ(item.kind, DwgItemKind::UInt32);
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(filer.bytes()[static_cast<std::size_t>(item.offset) + static_cast<std::size_t>(i)]) << (8 * i);
  return value;
}

// Items at the end of a record of the current version with no levels: the level-set count and
// three empty sets (version, count, flag each).
constexpr std::size_t kLevelSetItems = 1 + 3 * 3;
// Items of one item record.
constexpr std::size_t kItemRecordItems = 13;

class FormworkFiling : public concrete_test::ConcreteDrawing {
 protected:
  // A formwork with every filed field set to something other than its default.
  void fill(VersionedFormwork& formwork) {
    first_ = addFormworkCut(AcDbObjectId());
    second_ = addFormworkCut(AcDbObjectId());
    view_ = addFormworkCut(AcDbObjectId());
    definition_ = addDefinition(1);
    formwork.setNameUnregistered(L"Wall");
    formwork.setConcreteClass(L"C30/37");
    formwork.setValue(250.0);
    formwork.setValue41(2.0);
    formwork.setValues(1.0, 2.0, 3.0);
    formwork.setVisibilityFlag(false);
    formwork.setCorner(6, AcGePoint3d(1.0, 2.0, 3.0));
    formwork.setSavedVisibility({0, 1});
    formwork.setSpecialCuts(first_, second_, AcDbObjectId(), first_);
    formwork.addRelatedId(view_);
    formwork.addRelatedId(view_);
    formwork.addCutView(view_);
    ASSERT_EQ(formwork.setBarCount(definition_, 7), Acad::eOk);
    ASSERT_TRUE(formwork.addItemRecord(Record(2.0)));
    ASSERT_TRUE(formwork.addItemRecord(Record(1.0)));
    MoRcFormworkLevel level;
    level.setName(L"top");
    formwork.levelSet(1).levels().push_back(level);
    formwork.levelSet(1).flag(4);
  }

  AcDbObjectId first_, second_, view_, definition_;
};

TEST_F(FormworkFiling, ANewFormworkWritesVersionTwoWithoutCountsAndThreeLevelSets) {
  MoRcFormwork formwork;
  DwgMemoryFiler filer(AcDb::kFileFiler);
  ASSERT_EQ(formwork.dwgOutFields(&filer), Acad::eOk);
  const std::size_t levelSets = filer.items().size() - kLevelSetItems;
  EXPECT_EQ(UInt32At(filer, levelSets), 3u);
  // Before them: saved visibility m = 0, item records k = 0; n = 0 after the empty list of
  // definitions, whose own count is 0 too.
  EXPECT_EQ(UInt32At(filer, levelSets - 1), 0u);
  filer.rewind();
  VersionedFormwork read;
  ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(read.classVersion(), 2u);
  EXPECT_EQ(read.name(), nullptr);
  EXPECT_EQ(read.concreteClass(), nullptr);
  for (const AcDbObjectIdArray* list : {read.cutIdList(), read.hiddenCutIdList(), read.relatedIdList(), read.cutViewIdList()}) {
    ASSERT_NE(list, nullptr) << "every list exists after a read";
    EXPECT_TRUE(list->isEmpty());
  }
}

// Each class version reads back to the same fields and writes back the same bytes: version 0
// has neither bar counts nor level sets, version 1 level sets only, version 2 both.
TEST_F(FormworkFiling, EachVersionReadsAndWritesBackUnchanged) {
  struct Case {
    Adesk::UInt32 version;
    bool hasCounts;
    bool hasLevels;
  };
  for (const Case& c : {Case{0, false, false}, Case{1, false, true}, Case{2, true, true}}) {
    SCOPED_TRACE(c.version);
    VersionedFormwork source;
    fill(source);
    source.setClassVersion(c.version);
    DwgMemoryFiler written(AcDb::kFileFiler);
    ASSERT_EQ(source.dwgOutFields(&written), Acad::eOk);
    written.rewind();
    VersionedFormwork read;
    ASSERT_EQ(read.dwgInFields(&written), Acad::eOk);
    EXPECT_EQ(read.classVersion(), c.version);
    EXPECT_STREQ(read.name(), L"Wall");
    EXPECT_STREQ(read.concreteClass(), L"C30/37");
    EXPECT_EQ(read.value(), 250.0);
    EXPECT_EQ(read.value41(), 2.0);
    EXPECT_FALSE(read.visibilityFlag());
    EXPECT_EQ(read.storedCorners()[6], AcGePoint3d(1.0, 2.0, 3.0));
    EXPECT_EQ(read.savedCutVisibility(), (std::vector<Adesk::Int32>{0, 1}));
    EXPECT_EQ(read.specialCutId2(), second_);
    EXPECT_EQ(read.activeCutId(), first_);
    EXPECT_EQ(read.relatedCount(), 2);
    EXPECT_EQ(read.barCount(definition_), c.hasCounts ? 7 : 0);
    EXPECT_EQ(read.itemRecordCount(), 2);
    MoRcFormworkLevelSet levels;
    EXPECT_EQ(read.getLevelSet(1, levels), c.hasLevels ? 4 : 0);

    DwgMemoryFiler again(AcDb::kFileFiler);
    ASSERT_EQ(read.dwgOutFields(&again), Acad::eOk);
    EXPECT_EQ(again.bytes(), written.bytes());
  }
}

TEST_F(FormworkFiling, ANewerClassVersionIsRefusedForAProxy) {
  VersionedFormwork source;
  source.setClassVersion(3);
  DwgMemoryFiler filer(AcDb::kFileFiler);
  source.dwgOutFields(&filer);
  filer.rewind();
  MoRcFormwork read;
  EXPECT_EQ(read.dwgInFields(&filer), Acad::eMakeMeProxy);
}

TEST_F(FormworkFiling, ANewerItemRecordIsRefusedAndTheRecordsBeforeItStay) {
  MoRcFormwork source;
  for (const double key : {1.0, 2.0, 3.0}) ASSERT_TRUE(source.addItemRecord(Record(key)));
  DwgMemoryFiler filer(AcDb::kFileFiler);
  source.dwgOutFields(&filer);
  // The second of the three records, before the empty level sets: its version is its first item.
  PatchUInt32(filer, filer.items().size() - kLevelSetItems - 2 * kItemRecordItems, 2);
  MoRcFormwork read;
  EXPECT_EQ(read.dwgInFields(&filer), Acad::eMakeMeProxy);
  ASSERT_EQ(read.itemRecordCount(), 1);
  FormworkItemRecord kept;
  ASSERT_TRUE(read.getItemRecord(0, kept));
  EXPECT_EQ(kept, Record(1.0));
}

// A level-set count above three, and counts beyond the stream, are refused before anything is
// sized or read; under the address sanitizer a read past the three sets would fail the test.
TEST_F(FormworkFiling, DamagedCountsAreRefusedWithoutReadingPastTheirBuffers) {
  MoRcFormwork source;
  DwgMemoryFiler written(AcDb::kFileFiler);
  source.dwgOutFields(&written);
  const std::size_t levelSetCount = written.items().size() - kLevelSetItems;
  const std::size_t itemCount = levelSetCount - 1;
  const std::size_t savedCount = itemCount - 1;
  struct Case {
    const char* what;
    std::size_t item;
    std::uint32_t value;
  };
  for (const Case& c : {Case{"level sets", levelSetCount, 4}, Case{"level sets", levelSetCount, 0xFFFFFFFFu},
                        Case{"item records", itemCount, 0x10000000u}, Case{"saved visibility", savedCount, 0x40000000u}}) {
    SCOPED_TRACE(c.what);
    DwgMemoryFiler logged(AcDb::kFileFiler);
    source.dwgOutFields(&logged);
    PatchUInt32(logged, c.item, c.value);
    MoRcFormwork read;
    EXPECT_EQ(read.dwgInFields(&logged), Acad::eFilerError);
    EXPECT_EQ(read.itemRecordCount(), 0);
    MoRcFormworkLevelSet levels;
    EXPECT_EQ(read.getLevelSet(2, levels), 0);
  }
}

TEST_F(FormworkFiling, DxfRoundTripKeepsTheListedFields) {
  VersionedFormwork source;
  fill(source);
  source.addCutView(second_);
  DxfMemoryFiler filer;
  ASSERT_EQ(source.dxfOutFields(&filer), Acad::eOk);
  filer.rewindFiler();
  VersionedFormwork read;
  read.setCorner(0, AcGePoint3d(9.0, 9.0, 9.0));
  ASSERT_EQ(read.dxfInFields(&filer), Acad::eOk);
  EXPECT_STREQ(read.name(), L"Wall");
  EXPECT_STREQ(read.concreteClass(), L"C30/37");
  EXPECT_EQ(read.value(), 250.0);
  EXPECT_EQ(read.value41(), 2.0);
  bool valuesSet = false;
  double values[3] = {};
  read.getValues(valuesSet, values[0], values[1], values[2]);
  EXPECT_TRUE(valuesSet);
  EXPECT_EQ(values[2], 3.0);
  EXPECT_FALSE(read.visibilityFlag());
  EXPECT_EQ(read.specialCutId(), first_);
  EXPECT_EQ(read.specialCutId2(), second_);
  EXPECT_TRUE(read.specialCutId3().isNull());
  EXPECT_EQ(read.activeCutId(), first_);
  EXPECT_EQ(read.relatedCount(), 2);
  AcDbObjectIdArray views;
  read.getCutViews(views);
  EXPECT_EQ(views.length(), 2);
  EXPECT_EQ(read.barCount(definition_), 7);
  ASSERT_EQ(read.itemRecordCount(), 2);
  FormworkItemRecord record;
  ASSERT_TRUE(read.getItemRecord(1, record));
  EXPECT_EQ(record, Record(2.0));
  // Not in the DXF record: corners, saved visibility and levels stay as they were.
  EXPECT_EQ(read.storedCorners()[0], AcGePoint3d(9.0, 9.0, 9.0));
  EXPECT_TRUE(read.savedCutVisibility().empty());
  MoRcFormworkLevelSet levels;
  EXPECT_EQ(read.getLevelSet(1, levels), 0);
}

TEST_F(FormworkFiling, AnUnnamedFormworkWritesEmptyTextsAndReadsBackEmptyNames) {
  MoRcFormwork source;
  DwgMemoryFiler dwg(AcDb::kFileFiler);
  source.dwgOutFields(&dwg);
  DxfMemoryFiler dxf;
  source.dxfOutFields(&dxf);
  // The item block of no records: 90 with L = 4, one chunk of 4 bytes (k = 0).
  const std::vector<DxfPair>& pairs = dxf.pairs();
  ASSERT_GE(pairs.size(), 2u);
  EXPECT_EQ(pairs[pairs.size() - 2], (DxfPair{90, std::int64_t{4}}));
  EXPECT_EQ(pairs.back(), (DxfPair{310, std::vector<std::uint8_t>{0, 0, 0, 0}}));
  dxf.rewindFiler();
  MoRcFormwork read;
  ASSERT_EQ(read.dxfInFields(&dxf), Acad::eOk);
  ASSERT_NE(read.name(), nullptr);
  EXPECT_STREQ(read.name(), L"");
  EXPECT_STREQ(read.concreteClass(), L"");
  EXPECT_NE(read.cutIdList(), nullptr);
}

// The reader takes exactly the fifteen items after the subclass marker, in any order, each by
// its code; an item of another code still counts and leaves its field as it was.
TEST_F(FormworkFiling, DxfReaderTakesFifteenLeadingItemsInAnyOrder) {
  VersionedFormwork source;
  fill(source);
  DxfMemoryFiler written;
  source.dxfOutFields(&written);
  const std::vector<DxfPair>& pairs = written.pairs();
  std::size_t marker = 0;
  while (marker < pairs.size() && !(pairs[marker].code == 100 && pairs[marker].value == DxfPair::Value(std::wstring(L"MoRcFormwork")))) {
    ++marker;
  }
  ASSERT_LT(marker + 15, pairs.size());
  struct Case {
    const char* what;
    bool reversed;
    int replacedCode;  // the leading item of this code becomes a group 94
    bool valuesSet;
    const wchar_t* name;
  };
  for (const Case& c : {Case{"reversed", true, 0, true, L"Wall"}, Case{"values flag replaced", false, 93, false, L"Wall"},
                        Case{"name replaced", false, 1, true, L""}}) {
    SCOPED_TRACE(c.what);
    std::vector<DxfPair> changed = pairs;
    const auto first = changed.begin() + static_cast<std::ptrdiff_t>(marker + 1);
    if (c.reversed) std::reverse(first, first + 15);
    for (auto item = first; item != first + 15; ++item) {
      if (item->code == c.replacedCode) *item = DxfPair{94, std::int64_t{1}};
    }
    DxfMemoryFiler filer;
    for (const DxfPair& pair : changed) ASSERT_EQ(filer.appendPair(pair), Acad::eOk);
    MoRcFormwork read;
    ASSERT_EQ(read.dxfInFields(&filer), Acad::eOk);
    bool valuesSet = false;
    double values[3] = {};
    read.getValues(valuesSet, values[0], values[1], values[2]);
    EXPECT_EQ(valuesSet, c.valuesSet);
    EXPECT_STREQ(read.name() != nullptr ? read.name() : L"", c.name);
    EXPECT_EQ(read.activeCutId(), first_);
    EXPECT_EQ(read.barCount(definition_), 7) << "the lists after the fifteen items are read as written";
  }
}

TEST_F(FormworkFiling, DxfWithoutTheSubclassMarkerIsRefused) {
  DxfMemoryFiler filer;
  filer.appendPair({100, std::wstring(L"AcDbEntity")});
  MoRcFormwork read;
  EXPECT_EQ(read.dxfInFields(&filer), Acad::eBadDxfSequence);
}

// Damaged DXF records: the item block's claim k is never trusted beyond its length, and a bar
// count list shorter than the definition list counts 0 for the definitions without a count.
TEST_F(FormworkFiling, DamagedDxfItemBlockAndCountListStayInsideTheirBuffers) {
  VersionedFormwork source;
  fill(source);
  const AcDbObjectId other = addDefinition(2);
  ASSERT_EQ(source.setBarCount(other, 3), Acad::eOk);
  DxfMemoryFiler written;
  source.dxfOutFields(&written);
  std::vector<DxfPair> pairs = written.pairs();
  // The tail: 90 n=2, 90 7, 90 3, 90 L, 310 ..., 310 ...: drop the last count (n = 1) and cut
  // the block to its count, claiming 1000 records.
  std::size_t block = pairs.size();
  while (block > 0 && pairs[block - 1].code == 310) --block;
  --block;  // the 90 with L
  pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(block), pairs.end());
  pairs.pop_back();              // the count 3
  pairs.back() = DxfPair{90, std::int64_t{7}};
  pairs[pairs.size() - 2] = DxfPair{90, std::int64_t{1}};
  pairs.push_back({90, std::int64_t{4}});
  pairs.push_back({310, std::vector<std::uint8_t>{0xE8, 0x03, 0, 0}});
  DxfMemoryFiler damaged;
  for (const DxfPair& pair : pairs) ASSERT_EQ(damaged.appendPair(pair), Acad::eOk);
  VersionedFormwork read;
  ASSERT_EQ(read.dxfInFields(&damaged), Acad::eOk);
  EXPECT_EQ(read.itemRecordCount(), 0);
  EXPECT_EQ(read.barCount(definition_), 7);
  EXPECT_EQ(read.barCount(other), 0) << "a definition without a count counts 0";
  EXPECT_EQ(read.setBarCount(other, 1), status::kInconsistent);
  EXPECT_EQ(read.removeBarCount(other), MoRcFormwork::kBarCountListsDiffer);
  // It writes the missing count as 0, so the record it writes is whole again.
  DxfMemoryFiler rewritten;
  ASSERT_EQ(read.dxfOutFields(&rewritten), Acad::eOk);
  rewritten.rewindFiler();
  VersionedFormwork healed;
  ASSERT_EQ(healed.dxfInFields(&rewritten), Acad::eOk);
  EXPECT_EQ(healed.setBarCount(other, 1), Acad::eOk);
}

}  // namespace
