// FQStringArray: the list operations and both records, with a damaged count stopping the read.
#include <gtest/gtest.h>

#include <memory>

#include "concrete/formwork/FQStringArray.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"
#include "support/ConcreteDrawing.h"

namespace {

class FQStringArrayTest : public ::testing::Test {
 protected:
  // Runs once before the first test of a suite. The parameterised suite below inherits it and so
  // loads the applications for itself too.
  static void SetUpTestSuite() { concrete_test::LoadConcreteApplications(); }
};

TEST_F(FQStringArrayTest, ANewListIsEmptyAndReadsBackWithoutAList) {
  FQStringArray names;
  EXPECT_EQ(names.count(), 0);
  EXPECT_EQ(names.at(0), nullptr);
  Adesk::Int32 index = -1;
  EXPECT_FALSE(names.find(L"wall", index, true));
  // Refused texts must not create the list either, so hasList stays false and the record below is
  // that of a list that was never made.
  EXPECT_FALSE(names.add(L""));
  EXPECT_FALSE(names.add(nullptr));
  EXPECT_FALSE(names.hasList());
  DwgMemoryFiler filer(AcDb::kFileFiler);
  ASSERT_EQ(names.dwgOutFields(&filer), Acad::eOk);
  // The count is the last item written, with no strings after it.
  EXPECT_EQ(filer.items().back().kind, DwgItemKind::UInt32);
  filer.rewind();
  FQStringArray read;
  // The target starts with an entry to show that reading replaces the old content, and that a zero
  // count even removes the list.
  read.add(L"old");
  ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  EXPECT_FALSE(read.hasList());
}

TEST_F(FQStringArrayTest, FindRemoveAndRepeats) {
  FQStringArray names;
  ASSERT_TRUE(names.add(L"wall"));
  ASSERT_TRUE(names.add(L"slab"));
  // Repeats are kept as entries of their own, so the list now runs wall, slab, wall with valid
  // indices 0 to 2.
  ASSERT_TRUE(names.add(L"wall"));
  Adesk::Int32 index = -1;
  EXPECT_FALSE(names.find(L"WALL", index, /*exact=*/true));
  ASSERT_TRUE(names.find(L"WALL", index, /*exact=*/false));
  // Without exact matching the case is ignored, and of the two matches at 0 and 2 the first is
  // answered.
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(names.removeAt(-1));
  EXPECT_FALSE(names.removeAt(3));
  // Removes the first match only: wall, slab, wall becomes slab, wall.
  ASSERT_TRUE(names.remove(L"wall", true));
  ASSERT_EQ(names.count(), 2);
  EXPECT_STREQ(names.at(0), L"slab");
  EXPECT_STREQ(names.at(1), L"wall");
  const ACHAR* text = nullptr;
  ASSERT_TRUE(names.getAt(1, text));
  // The same pointer, not an equal text: getAt hands out the list's own string, so the caller must
  // not free it.
  EXPECT_EQ(text, names.at(1));
  names.clear();
  EXPECT_FALSE(names.hasList());
}

TEST_F(FQStringArrayTest, RecordsRoundTrip) {
  FQStringArray names;
  names.add(L"wall");
  // A letter outside ASCII shows that the text survives the DWG record unchanged.
  names.add(L"stěna");
  DwgMemoryFiler dwg(AcDb::kFileFiler);
  names.dwgOutFields(&dwg);
  dwg.rewind();
  FQStringArray fromDwg;
  ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
  ASSERT_EQ(fromDwg.count(), 2);
  EXPECT_STREQ(fromDwg.at(1), L"stěna");

  DxfMemoryFiler dxf;
  names.dxfOutFields(&dxf);
  dxf.rewindFiler();
  FQStringArray fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  ASSERT_EQ(fromDxf.count(), 2);
  EXPECT_STREQ(fromDxf.at(0), L"wall");
}

TEST_F(FQStringArrayTest, DamagedCountStopsAtTheFirstFailedRead) {
  FQStringArray names;
  names.add(L"wall");
  DwgMemoryFiler filer(AcDb::kFileFiler);
  names.dwgOutFields(&filer);
  // The count claims more strings than the stream holds.
  std::vector<std::uint8_t> bytes = filer.bytes();
  // With one string stored, the last item is that string and the one before it the count. The
  // item's offset tells where to overwrite the count in the copied bytes, raising it from 1 to 3.
  const DwgItem countItem = filer.items()[filer.items().size() - 2];
  const Adesk::UInt32 claimed = 3;
  std::memcpy(bytes.data() + countItem.offset, &claimed, sizeof claimed);
  DwgMemoryFiler reader(AcDb::kFileFiler);
  reader.assignBytes(bytes.data(), bytes.size());
  FQStringArray read;
  EXPECT_NE(read.dwgInFields(&reader), Acad::eOk);
  // At most the one real string may be kept; entries for the two missing ones must not appear.
  EXPECT_LE(read.count(), 1);
}

// The DXF record: subclass marker, 90 count, then the strings as group 1.
struct DxfCase {
  const char* name;
  bool marker;
  std::vector<DxfPair> groups;
  Acad::ErrorStatus status;
  int strings;
};

class FQStringArrayDxf : public FQStringArrayTest, public ::testing::WithParamInterface<DxfCase> {};

TEST_P(FQStringArrayDxf, ReadsOrAnswers52KeepingWhatWasRead) {
  DxfMemoryFiler filer;
  FQStringArray empty;
  // The qualified call writes the base class record alone. The marker and the groups of this class
  // can then be added by hand, whole or broken.
  empty.MoRcObject::dxfOutFields(&filer);
  if (GetParam().marker) filer.appendPair({100, std::wstring(L"FQStringArray")});
  for (const DxfPair& pair : GetParam().groups) filer.appendPair(pair);
  filer.rewindFiler();
  FQStringArray names;
  // An earlier entry makes leftovers visible. The rows that fail before any string expect 0, so
  // the old content is dropped even then.
  names.add(L"before");
  EXPECT_EQ(names.dxfInFields(&filer), GetParam().status);
  EXPECT_EQ(names.count(), GetParam().strings);
}

// A record that breaks off keeps the strings read so far: with a count of 2, one string and then a
// group 70, the answer is an error and a list of 1.
INSTANTIATE_TEST_SUITE_P(
    Records, FQStringArrayDxf,
    ::testing::Values(
        DxfCase{"TwoStrings", true, {{90, std::int64_t{2}}, {1, std::wstring(L"a")}, {1, std::wstring(L"b")}}, Acad::eOk, 2},
        DxfCase{"SecondStringIsNoString", true, {{90, std::int64_t{2}}, {1, std::wstring(L"a")}, {70, std::int64_t{1}}},
                Acad::eBadDxfSequence, 1},
        DxfCase{"NoCount", true, {{1, std::wstring(L"a")}}, Acad::eBadDxfSequence, 0},
        DxfCase{"NoMarker", false, {{90, std::int64_t{1}}, {1, std::wstring(L"a")}}, Acad::eBadDxfSequence, 0},
        DxfCase{"ZeroCount", true, {{90, std::int64_t{0}}}, Acad::eOk, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
