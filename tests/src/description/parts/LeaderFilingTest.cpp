// The leaders' records: the node array in both forms with absent entries, leaders of no and of
// several points, older and damaged DWG records (an index DXF cannot carry among them), and the
// DXF readers' refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"
#include "db/filer/DxfText.h"
#include "description/parts/MoShRefLineNodeArray.h"
#include "ed/EdHost.h"

namespace leader_filing_test {

class LeaderFiling : public ::testing::Test {
 protected:
  AcDbDatabase database_;
  AcDbObjectId a() const { return database_.modelSpaceId(); }
  AcDbObjectId b() const { return database_.layerZero(); }

  // Style 1, 2, 3, 4 with size 0.5; entry 0 absent; entry 1 with a leader to A without points
  // and a relative leader to B of three points.
  void fill(MoShRefLineNodeArray& nodes) const {
    nodes.setSeparateMarks(true);
    ASSERT_EQ(nodes.setMarkKind(2), Acad::eOk);
    ASSERT_EQ(nodes.setFreeMark(3), Acad::eOk);
    ASSERT_EQ(nodes.setAttachedMark(4), Acad::eOk);
    ASSERT_EQ(nodes.setMarkSize(0.5), Acad::eOk);
    nodes.appendNode(nullptr);
    nodes.appendNode(std::make_unique<MoShRefLineNode>());
    auto empty = std::make_unique<MoShRefLine>();
    empty->setObjectId(a());
    empty->setIndex(1);
    nodes.nodeAt(1)->appendLeader(std::move(empty));
    auto three = std::make_unique<MoShRefLine>();
    three->setObjectId(b());
    three->setIndex(7);
    for (double x : {1.0, 2.0, 3.0}) ASSERT_EQ(three->appendPoint(AcGePoint3d(x, x * 10.0, 0.0)), Acad::eOk);
    ASSERT_EQ(three->setRelativeOffset(AcGeVector3d(0.0, 0.002, 0.0)), Acad::eOk);
    nodes.nodeAt(1)->appendLeader(std::move(three));
  }

  // What reading gives back; the offset and relative flag only where the form files them.
  void expectFilled(const MoShRefLineNodeArray& read, bool offsetFiled) const {
    EXPECT_TRUE(read.separateMarks());
    EXPECT_EQ(read.markKind(), 2);
    EXPECT_EQ(read.freeMark(), 3);
    EXPECT_EQ(read.attachedMark(), 4);
    EXPECT_EQ(read.markSize(), 0.5);
    ASSERT_EQ(read.nodeCount(), 2);
    EXPECT_EQ(read.nodeAt(0), nullptr);
    ASSERT_NE(read.nodeAt(1), nullptr);
    ASSERT_EQ(read.nodeAt(1)->leaderCount(), 2);
    const MoShRefLine& empty = read.nodeAt(1)->leaderAt(0);
    EXPECT_EQ(empty.objectId(), a());
    EXPECT_EQ(empty.index(), 1);
    EXPECT_EQ(empty.pointCount(), 0);
    const MoShRefLine& three = read.nodeAt(1)->leaderAt(1);
    EXPECT_EQ(three.objectId(), b());
    EXPECT_EQ(three.index(), 7);
    ASSERT_EQ(three.pointCount(), 3);
    EXPECT_EQ(three.pointAt(2), AcGePoint3d(3.0, 30.0, 0.0));
    EXPECT_EQ(three.isRelative(), offsetFiled);
    EXPECT_EQ(three.offset(), offsetFiled ? AcGeVector3d(0.0, 0.002, 0.0) : AcGeVector3d());
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(read.nodeAt(1)->leaderAt(i).isAttached());
  }
};

TEST_F(LeaderFiling, DwgRecordHoldsAbsentEntriesAndLeadersOfAnyPointCount) {
  MoShRefLineNodeArray nodes;
  fill(nodes);
  DwgMemoryFiler filer;
  ASSERT_EQ(nodes.dwgOutFields(&filer), Acad::eOk);
  using K = DwgItemKind;
  const std::vector<K> leaderWithoutPoints = {K::HardPointerId, K::Int32, K::Int32, K::Int16,
                                              K::Int16,         K::Int32, K::Vector3d, K::Boolean};
  std::vector<K> expected = {K::Int16, K::Int16, K::Int16, K::Int16, K::Double, K::Int32, K::Int16, K::Int16,
                             K::Int32};
  expected.insert(expected.end(), leaderWithoutPoints.begin(), leaderWithoutPoints.end());
  expected.insert(expected.end(), {K::HardPointerId, K::Int32, K::Point3d, K::Point3d, K::Point3d});
  expected.insert(expected.end(), leaderWithoutPoints.begin() + 2, leaderWithoutPoints.end());
  std::vector<K> kinds;
  for (const DwgItem& item : filer.items()) kinds.push_back(item.kind);
  EXPECT_EQ(kinds, expected);

  filer.rewind();
  MoShRefLineNodeArray read;
  read.appendNode(std::make_unique<MoShRefLineNode>());  // deleted by the read
  ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  expectFilled(read, true);
}

TEST_F(LeaderFiling, DxfRecordHoldsNeitherOffsetNorRelative) {
  MoShRefLineNodeArray nodes;
  fill(nodes);
  DxfMemoryFiler filer;
  ASSERT_EQ(nodes.dxfOutFields(&filer), Acad::eOk);
  const std::vector<DxfPair> expected = {
      {100, std::wstring(L"MoShRefLineNodeArray")},
      {70, std::int64_t{1}},
      {71, std::int64_t{2}},
      {72, std::int64_t{3}},
      {73, std::int64_t{4}},
      {40, 0.5},
      {74, std::int64_t{2}},
      {75, std::int64_t{0}},
      {75, std::int64_t{1}},
      {100, std::wstring(L"MoShRefLineNode")},
      {70, std::int64_t{2}},
      {100, std::wstring(L"MoShRefLine")},
      {330, a()},
      {70, std::int64_t{0}},
      {71, std::int64_t{1}},
      {100, std::wstring(L"MoShRefLine")},
      {330, b()},
      {70, std::int64_t{3}},
      {10, AcGePoint3d(1.0, 10.0, 0.0)},
      {10, AcGePoint3d(2.0, 20.0, 0.0)},
      {10, AcGePoint3d(3.0, 30.0, 0.0)},
      {71, std::int64_t{7}},
  };
  EXPECT_EQ(filer.pairs(), expected);
  filer.rewindFiler();
  MoShRefLineNodeArray read;
  ASSERT_EQ(read.dxfInFields(&filer), Acad::eOk);
  expectFilled(read, false);
}

// As a DXF file holds it: the entry count, handed over as 32 bits under a 16-bit code, is
// written as the code's width and read back; the ids go by their handles.
TEST_F(LeaderFiling, DxfTextFormReadsBackTheRecord) {
  MoShRefLineNodeArray nodes;
  fill(nodes);
  DxfMemoryFiler written;
  ASSERT_EQ(nodes.dxfOutFields(&written), Acad::eOk);
  std::stringstream text;
  ASSERT_EQ(writeDxfText(written, text), Acad::eOk);
  EXPECT_NE(text.str().find(" 74\n2\n"), std::string::npos);
  DxfMemoryFiler filer;
  ASSERT_EQ(readDxfText(text, filer, &database_), Acad::eOk);
  filer.rewindFiler();
  MoShRefLineNodeArray read;
  ASSERT_EQ(read.dxfInFields(&filer), Acad::eOk);
  expectFilled(read, false);
}

TEST_F(LeaderFiling, ArrayWithoutNodesKeepsItsStyleInBothForms) {
  MoShRefLineNodeArray nodes;
  fill(nodes);
  nodes.clear();
  DwgMemoryFiler dwg;
  ASSERT_EQ(nodes.dwgOutFields(&dwg), Acad::eOk);
  DxfMemoryFiler dxf;
  ASSERT_EQ(nodes.dxfOutFields(&dxf), Acad::eOk);
  EXPECT_EQ(dxf.pairs().back(), (DxfPair{74, std::int64_t{0}}));
  dwg.rewind();
  dxf.rewindFiler();
  MoShRefLineNodeArray fromDwg;
  MoShRefLineNodeArray fromDxf;
  ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  for (const MoShRefLineNodeArray* read : {&fromDwg, &fromDxf}) {
    EXPECT_EQ(read->nodeCount(), 0);
    EXPECT_TRUE(read->separateMarks());
    EXPECT_EQ(read->attachedMark(), 4);
    EXPECT_EQ(read->markSize(), 0.5);
  }
}

// A node of leaders written by hand: a point that is not finite, and a leader record of the
// older form (its index straight after the points) followed by a current one.
TEST_F(LeaderFiling, DwgLeaderDropsPointsThatAreNotFiniteAndReadsOlderRecords) {
  DwgMemoryFiler filer;  // a copy filer passes a NaN through, as a damaged file would hold it
  filer.writeInt32(3);
  // 1: three points, the middle one not finite.
  filer.writeHardPointerId(AcDbHardPointerId(a()));
  filer.writeInt32(3);
  filer.writePoint3d(AcGePoint3d(1.0, 0.0, 0.0));
  filer.writePoint3d(AcGePoint3d(std::nan(""), 0.0, 0.0));
  filer.writePoint3d(AcGePoint3d(3.0, 0.0, 0.0));
  filer.writeInt32(MoShRefLine::kRecordMark);
  filer.writeInt16(23);
  filer.writeInt16(1);
  filer.writeInt32(2);
  filer.writeVector3d(AcGeVector3d(0.1, 0.0, 0.0));
  filer.writeBoolean(Adesk::kTrue);
  // 2: older, index 4.
  filer.writeHardPointerId(AcDbHardPointerId(b()));
  filer.writeInt32(1);
  filer.writePoint3d(AcGePoint3d(5.0, 0.0, 0.0));
  filer.writeInt32(4);
  // 3: current again, to show the older one was read to its end.
  MoShRefLine last;
  last.setIndex(9);
  ASSERT_EQ(last.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();

  MoShRefLineNode node;
  ASSERT_EQ(node.dwgInFields(&filer), Acad::eOk);
  ASSERT_EQ(node.leaderCount(), 3);
  const MoShRefLine& finite = node.leaderAt(0);
  ASSERT_EQ(finite.pointCount(), 2);
  EXPECT_EQ(finite.pointAt(1), AcGePoint3d(3.0, 0.0, 0.0));
  EXPECT_EQ(finite.index(), 2);
  EXPECT_TRUE(finite.isRelative());
  const MoShRefLine& older = node.leaderAt(1);
  EXPECT_EQ(older.objectId(), b());
  EXPECT_EQ(older.index(), 4);
  EXPECT_EQ(older.offset(), AcGeVector3d());
  EXPECT_FALSE(older.isRelative());
  EXPECT_FALSE(older.isAttached());
  EXPECT_EQ(node.leaderAt(2).index(), 9);
}

// DXF files a leader's index in 16 bits (group 71): a drawing file's binary record holding one
// beyond them, current or older (the index in the mark's place), is refused, as its DXF save
// would read back as another bar; a copy or an undo keeps any index.
TEST_F(LeaderFiling, DwgFileRecordOfAnIndexBeyondWhatDxfCarriesIsRefused) {
  struct Case {
    Adesk::Int32 index;
    bool older;
    AcDb::FilerType filerType;
    bool read;
  };
  const Case cases[] = {
      {32767, false, AcDb::kFileFiler, true},    {-32768, false, AcDb::kFileFiler, true},
      {-1, false, AcDb::kFileFiler, true},       {32768, false, AcDb::kFileFiler, false},
      {65535, false, AcDb::kFileFiler, false},   {-32769, false, AcDb::kFileFiler, false},
      {65535, true, AcDb::kFileFiler, false},    {65535, false, AcDb::kCopyFiler, true},
      {65535, false, AcDb::kUndoFiler, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + (c.older ? " older" : "") + " filer " + std::to_string(c.filerType));
    DwgMemoryFiler filer(c.filerType);
    filer.writeHardPointerId(AcDbHardPointerId(a()));
    filer.writeInt32(0);
    if (c.older) {
      filer.writeInt32(c.index);
    } else {
      filer.writeInt32(MoShRefLine::kRecordMark);
      filer.writeInt16(23);
      filer.writeInt16(1);
      filer.writeInt32(c.index);
      filer.writeVector3d(AcGeVector3d());
      filer.writeBoolean(Adesk::kFalse);
    }
    filer.rewind();
    MoShRefLine leader;
    const Acad::ErrorStatus status = leader.dwgInFields(&filer);
    if (c.read) {
      EXPECT_EQ(status, Acad::eOk);
      EXPECT_EQ(leader.index(), c.index);
    } else {
      EXPECT_EQ(status, Acad::eFilerError);
      EXPECT_EQ(filer.filerStatus(), Acad::eFilerError);
    }
  }
}

// Counts far beyond what the stream holds, each at its level: the read stops at the first
// failure, with the filer's status, and keeps what it read before.
TEST_F(LeaderFiling, DwgDamagedCountsStopTheRead) {
  struct Case {
    const char* name;
    Adesk::Int32 entries;
    Adesk::Int32 leaders;
    Adesk::Int32 points;
  };
  const Case cases[] = {
      {"entries", 0x7FFFFFFF, 0, 0},
      {"leaders", 1, 0x7FFFFFFF, 0},
      {"points", 1, 1, 0x7FFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DwgMemoryFiler filer(AcDb::kFileFiler);
    for (int i = 0; i < 4; ++i) filer.writeInt16(0);
    filer.writeDouble(0.0);
    filer.writeInt32(c.entries);
    filer.writeInt16(1);
    filer.writeInt32(c.leaders);
    if (c.leaders > 0) {
      filer.writeHardPointerId(AcDbHardPointerId());
      filer.writeInt32(c.points);
    }
    filer.rewind();
    MoShRefLineNodeArray read;
    EXPECT_NE(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_NE(filer.filerStatus(), Acad::eOk);
    EXPECT_LE(read.nodeCount(), 1);
  }
}

// The DXF record of `fill` with one group changed, read into an array holding one node: the
// answer, the message and the entries afterwards.
TEST_F(LeaderFiling, DxfReadersRefuseAWrongMarkerOrGroup) {
  struct Case {
    const char* name;
    std::size_t at;
    DxfPair replacement;
    std::wstring printed;
    int entriesAfter;  // -1: the array as it was
  };
  const std::vector<Case> cases = {
      {"array marker", 0, {100, std::wstring(L"MoShRefLineNodes")}, L"", -1},
      // The nodes held are deleted only once the count is read.
      {"entry count", 6, {75, std::int64_t{2}}, L"\nError: expected group code 74", -1},
      {"node marker", 9, {100, std::wstring(L"MoShRefLine")}, L"", 1},
      {"leader marker", 11, {100, std::wstring(L"MoShRefLineNode")}, L"", 1},
      {"a point under group 11", 19, {11, AcGePoint3d(2.0, 20.0, 0.0)}, L"\nError: expected group code 10", 1},
      {"the index", 21, {72, std::int64_t{7}}, L"\nError: expected group code 71", 1},
  };
  MoShRefLineNodeArray nodes;
  fill(nodes);
  DxfMemoryFiler source;
  ASSERT_EQ(nodes.dxfOutFields(&source), Acad::eOk);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DxfMemoryFiler filer;
    for (std::size_t i = 0; i < source.pairs().size(); ++i) {
      filer.appendPair(i == c.at ? c.replacement : source.pairs()[i]);
    }
    filer.rewindFiler();
    MoShRefLineNodeArray read;
    read.appendNode(std::make_unique<MoShRefLineNode>());
    read.appendNode(std::make_unique<MoShRefLineNode>());
    cadhost::ed::clearPrintedText();
    EXPECT_EQ(read.dxfInFields(&filer), Acad::eBadDxfSequence);
    EXPECT_EQ(cadhost::ed::printedText(), c.printed);
    EXPECT_EQ(read.nodeCount(), c.entriesAfter < 0 ? 2 : c.entriesAfter);
    if (c.entriesAfter == 1) {
      EXPECT_EQ(read.nodeAt(0), nullptr);  // the absent entry read before
    }
  }
}

}  // namespace leader_filing_test
