// The variable row's DXF record: both shape versions written group for group as a drawing
// holds them and read back (the second list's points under 76/11, a null 2-D entry as the
// path, a track of no points kept at its index), and the statuses of records that cannot be
// read, none of which leaves curves behind.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "RowVarFixture.h"

namespace rowvar_test {
namespace dxf_record_test {

using Row = MoRcBarRowVarReference;

// The plain row's part of `row`, then the given groups.
DxfMemoryFiler RecordWith(const Row& row, const std::vector<DxfPair>& groups, bool marker = true) {
  // Builds a record by hand so that a test can put groups into the variable row's part that its
  // own writer would not produce. The filer comes back rewound, ready for dxfInFields.
  DxfMemoryFiler filer;
  // The qualified call bypasses the variable row's override, so no guide groups are written yet.
  // It is an EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
  EXPECT_EQ(row.MoRcBarRowReference::dxfOutFields(&filer), Acad::eOk);
  if (marker) filer.writeSubclassMarker(L"MoRcBarRowVarReference");
  for (const DxfPair& pair : groups) filer.appendPair(pair);
  filer.rewindFiler();
  return filer;
}

TEST_F(RowVar, DxfRecordOfEachShapeVersionIsWrittenGroupForGroupAndReadsBack) {
  for (const Guides& guides : {TracksGuides(), BoundaryGuides()}) {
    SCOPED_TRACE(guides.version);
    auto row = newVarRow();
    setGuides(*row, guides);
    DxfMemoryFiler written;
    ASSERT_EQ(row->dxfOutFields(&written), Acad::eOk);
    DxfMemoryFiler expected;
    // The expected record is put together from the plain row's writer and the fixture's guide
    // groups, independently of the writer under test. Comparing the pairs checks codes, values and
    // their order at once.
    ASSERT_EQ(row->MoRcBarRowReference::dxfOutFields(&expected), Acad::eOk);
    WriteDxfGuides(expected, guides);
    EXPECT_TRUE(written.pairs() == expected.pairs());

    // The filer that was just written also serves as input, so it must go back to its first group.
    written.rewindFiler();
    Row copy;
    ASSERT_EQ(copy.dxfInFields(&written), Acad::eOk);
    EXPECT_EQ(GuidesOf(copy), guides);
    EXPECT_EQ(pathOf(copy), pathOf(*row));
  }
}

TEST_F(RowVar, DxfSecondListsPointsFollowGroup76AsGroup11) {
  auto row = newVarRow();
  setGuides(*row, TracksGuides());
  DxfMemoryFiler written;
  ASSERT_EQ(row->dxfOutFields(&written), Acad::eOk);
  std::vector<int> after76;
  // Set at the first group 76 and not cleared again, so each later group is collected except the
  // 76 counts themselves. A group 10 among the second list's points would therefore show up in the
  // comparison.
  bool inSecond = false;
  for (const DxfPair& pair : written.pairs()) {
    if (pair.code == 76) inSecond = true;
    if (inSecond && pair.code != 76) after76.push_back(pair.code);
  }
  EXPECT_EQ(after76, (std::vector<int>{11, 11, 11, 11, 11}));
}

TEST_F(RowVar, DxfNullEntriesComeBackAsThePathInVersion0AndAsNullInVersion1) {
  for (const Adesk::Int16 version : {0, 1}) {
    SCOPED_TRACE(version);
    auto row = newVarRow();
    Guides guides = version == 0 ? BoundaryGuides() : TracksGuides();
    // A placeholder goes in front of the real entries. Standing first, it shows whether the
    // entries behind it keep their index and their code once its curve is gone.
    guides.first.insert(guides.first.begin(), Entry{2, {{5, 5, 0}, {6, 6, 0}}, false});
    setGuides(*row, guides);
    // The row's list holds untyped pointers, so the curve is deleted through its class before its
    // slot is set to null; otherwise it would leak.
    delete static_cast<AcDbCurve*>(row->firstCurves()[0]);
    const_cast<AcDbVoidPtrArray&>(row->firstCurves())[0] = nullptr;

    DxfMemoryFiler written;
    ASSERT_EQ(row->dxfOutFields(&written), Acad::eOk);
    written.rewindFiler();
    Row copy;
    ASSERT_EQ(copy.dxfInFields(&written), Acad::eOk);
    if (version == 0) {
      // Only the points are replaced: the entry's code 2 must survive even though its curve was
      // null when written.
      guides.first[0].points = {{0, 0, 0}, {1000, 0, 0}};
    } else {
      // A track of no points keeps its index, so the entries after it stay where they were.
      guides.first[0].points.clear();
    }
    EXPECT_EQ(GuidesOf(copy), guides);
  }
}

TEST_F(RowVar, DxfRecordsThatCannotBeReadAnswerTheirStatusAndKeepNoCurves) {
  const std::vector<std::uint8_t> bytes = PolylineBytes(*CurveOf(BoundaryGuides().second[0], 0));
  std::vector<std::uint8_t> shorter = bytes;
  // Only the size of this array is used, as a count one byte smaller than the chunk that follows
  // it.
  shorter.pop_back();
  // A curve whose second vertex lies at an infinite x: its bytes hold what no file may.
  AcDbPolyline unbounded;
  unbounded.addVertexAt(0, AcGePoint2d(0, 0));
  unbounded.addVertexAt(1, AcGePoint2d(std::numeric_limits<double>::infinity(), 0));
  const std::vector<std::uint8_t> notFinite = PolylineBytes(unbounded);
  struct Case {
    const char* what;
    std::vector<DxfPair> groups;
    bool marker;
    Acad::ErrorStatus status;
    int nextCode;  // the group the filer stands at afterwards; 0 for any
  };
  // The status depends on the kind of damage. Groups out of order give eBadDxfSequence, a negative
  // byte count or a vertex that is not finite gives eFilerError, and a shape version, count or
  // chunk that yields no curve gives eMakeMeProxy. Group 90 counts the bytes of a curve in the
  // first list and 91 those of one in the second.
  const Case cases[] = {
      {"no subclass marker", {{70, std::int64_t{0}}}, false, Acad::eBadDxfSequence, 0},
      {"shape version 2", {{70, std::int64_t{2}}, {71, std::int64_t{0}}}, true, Acad::eMakeMeProxy, 0},
      {"90 without 310", {{70, std::int64_t{0}}, {71, std::int64_t{1}}, {72, std::int64_t{0}},
                          {90, std::int64_t{40}}, {73, std::int64_t{0}}}, true, Acad::eBadDxfSequence, 73},
      {"90 at the record's end", {{70, std::int64_t{0}}, {90, std::int64_t{40}}}, true, Acad::eBadDxfSequence, 0},
      {"byte count 0", {{70, std::int64_t{0}}, {90, std::int64_t{0}}, {310, bytes}}, true, Acad::eMakeMeProxy, 0},
      {"byte count -1", {{70, std::int64_t{0}}, {90, std::int64_t{-1}}, {310, bytes}}, true, Acad::eFilerError, 0},
      {"second byte count -1", {{70, std::int64_t{0}}, {91, std::int64_t{-1}}, {310, bytes}}, true, Acad::eFilerError, 0},
      {"a curve whose vertex is not finite", {{70, std::int64_t{0}}, {90, std::int64_t{static_cast<std::int64_t>(notFinite.size())}},
                                              {310, notFinite}}, true, Acad::eFilerError, 0},
      {"chunk longer than its count", {{70, std::int64_t{0}}, {91, std::int64_t{static_cast<std::int64_t>(shorter.size())}},
                                       {310, bytes}}, true, Acad::eMakeMeProxy, 0},
      {"bytes that are no polyline", {{70, std::int64_t{0}}, {90, std::int64_t{4}},
                                      {310, std::vector<std::uint8_t>{1, 2, 3, 4}}}, true, Acad::eMakeMeProxy, 0},
      {"a stray group", {{70, std::int64_t{1}}, {71, std::int64_t{1}}, {72, std::int64_t{0}}, {75, std::int64_t{2}},
                         {10, AcGePoint3d(1, 2, 3)}, {40, 1.5}}, true, Acad::eInvalidDxfCode, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto source = newVarRow();
    DxfMemoryFiler filer = RecordWith(*source, c.groups, c.marker);
    auto row = newVarRow();
    // The row is filled before the read, so the empty lists at the end show that a failed read
    // also discards what the row held before, not just what it had read so far.
    setGuides(*row, TracksGuides());
    EXPECT_EQ(row->dxfInFields(&filer), c.status);
    if (c.nextCode != 0) {
      resbuf item{};
      // Reading on from the same filer shows whether the offending group was put back: 73, found
      // where 310 was due, and 40, found inside a track that still lacked its second point.
      ASSERT_EQ(filer.readItem(&item), Acad::eOk);
      EXPECT_EQ(item.restype, c.nextCode) << "the group was left for the next reader";
    }
    EXPECT_TRUE(row->firstCurves().isEmpty());
    EXPECT_TRUE(row->secondCurves().isEmpty());
    EXPECT_TRUE(row->firstCodes().isEmpty());
    EXPECT_TRUE(row->secondCodes().isEmpty());
  }
}

TEST_F(RowVar, DxfCountsDoNotSizeTheListsAndUnevenListsAreEvenedOut) {
  auto source = newVarRow();
  // Counts far beyond the entries, one code more than curves in the first list and one
  // curve more than codes in the second.
  DxfMemoryFiler filer = RecordWith(*source, {{70, std::int64_t{1}},
                                               {71, std::int64_t{32000}},
                                               {72, std::int64_t{0}},
                                               {72, std::int64_t{1}},
                                               {75, std::int64_t{2}},
                                               {10, AcGePoint3d(1, 0, 0)},
                                               {10, AcGePoint3d(2, 0, 0)},
                                               {73, std::int64_t{32000}},
                                               {76, std::int64_t{32000}},
                                               {11, AcGePoint3d(3, 0, 0)},
                                               {76, std::int64_t{1}},
                                               {11, AcGePoint3d(4, 0, 0)}});
  // A default row is enough here, since the record brings the plain row's part with it. The two
  // counts of 32000 must neither reserve entries nor make the read fail.
  Row row;
  ASSERT_EQ(row.dxfInFields(&filer), Acad::eOk);
  Guides expected;
  expected.version = 1;
  // Two codes but one curve: code 0 gets the finished track of two points, and code 1 stays as an
  // entry without points.
  expected.first = {{0, {{1, 0, 0}, {2, 0, 0}}, false}, {1, {}, false}};
  // The first track of the second list announces 32000 points but gets only (3, 0, 0) before the
  // next 76, so it is dropped. The track of one point, (4, 0, 0), remains, and having no code
  // group of its own it is expected with code 2.
  expected.second = {{2, {{4, 0, 0}}, false}};
  EXPECT_EQ(GuidesOf(row), expected) << "a track cut short by the next count is left out";
}

TEST_F(RowVar, DxfWriterRefusesAGuideCurveLongerThanOneChunkCanState) {
  Guides guides = BoundaryGuides();
  guides.second[0].points.clear();
  // The y values cycle through 0 to 6 while x grows by 1, giving 2000 distinct vertices.
  for (int i = 0; i < 2000; ++i) guides.second[0].points.emplace_back(i, i % 7, 0.0);
  // Guards the premise of the test: 32767 is the largest signed 16-bit value, and a curve that
  // fitted within it would leave the refusal below untested.
  ASSERT_GT(PolylineBytes(*CurveOf(guides.second[0], 0)).size(), 32767u);
  auto row = newVarRow();
  setGuides(*row, guides);
  DxfMemoryFiler written;
  // The writer reports the curve as invalid input instead of splitting its bytes over several
  // chunks, so callers must be ready for dxfOutFields to fail on a long guide curve.
  EXPECT_EQ(row->dxfOutFields(&written), Acad::eInvalidInput);
}

}  // namespace dxf_record_test
}  // namespace rowvar_test
