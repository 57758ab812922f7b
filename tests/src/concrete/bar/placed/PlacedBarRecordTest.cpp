// The placed bar's DWG and DXF records: every field written and read back, older and newer
// versions, a stray DXF group, a record that ends early and a failing base part.
//
// - records: DWG (MoRcEntity part, Int32 version, point, two Int16, three axes, definition, owner, value count and
//   values, cut ids, the first text and from version 1 the second, as code-page strings) and DXF (subclass
//   "MoRcBarReference"; 90, 10, 71, 72, 11–13, 340, 330, 91 with its 40s, a single 41, 90 with its 330s, 1, 2). A
//   read resets the bar first; version above 1 answers 301 (proxy); a DXF group out of place is pushed back and
//   answered with 51, keeping what was read, and a subclass marker (a derived class's data, such as a row's) is
//   pushed back and ends the part; counts never size an allocation: values are appended as read and a record that
//   ends early answers the filer's status;
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"
#include "PlacedBarTestSupport.h"
#include "support/ConcreteDrawing.h"

namespace concrete_test {
namespace {

using PlacedBarRecord = ConcreteDrawing;

std::vector<AcDbObjectId> CutsOf(const MoRcBarReference& bar) {
  std::vector<AcDbObjectId> out;
  const AcDbObjectIdArray* ids = bar.cutIds();
  if (ids == nullptr) return out;
  for (int i = 0; i < ids->length(); ++i) out.push_back((*ids)[i]);
  return out;
}

// The kinds a DWG record wrote after its MoRcEntity part.
std::vector<DwgItemKind> OwnKinds(const DwgMemoryFiler& filer, std::size_t baseItems) {
  std::vector<DwgItemKind> kinds;
  for (std::size_t i = baseItems; i < filer.items().size(); ++i) kinds.push_back(filer.items()[i].kind);
  return kinds;
}

std::size_t BaseItemCount(const MoRcBarReference& bar) {
  DwgMemoryFiler filer(AcDb::kFileFiler);
  bar.MoRcEntity::dwgOutFields(&filer);
  return filer.items().size();
}

// A DXF record as written by `bar`, with `edit` applied to its groups, ready to be read.
void EditedDxf(const MoRcBarReference& bar, DxfMemoryFiler& out, const std::function<void(std::vector<DxfPair>&)>& edit) {
  DxfMemoryFiler written(AcDb::kFileFiler, out.database());
  ASSERT_EQ(bar.dxfOutFields(&written), Acad::eOk);
  std::vector<DxfPair> pairs = written.pairs();
  edit(pairs);
  out.clear();
  for (const DxfPair& pair : pairs) out.appendPair(pair);
  out.rewindFiler();
}

// The position of the first group of `code` after the subclass marker.
std::size_t GroupAt(const std::vector<DxfPair>& pairs, int code) {
  std::size_t i = 0;
  while (i < pairs.size() && !(pairs[i].code == 100 && pairs[i].value == DxfPair::Value(std::wstring(L"MoRcBarReference")))) ++i;
  while (i < pairs.size() && pairs[i].code != code) ++i;
  return i;
}

TEST_F(PlacedBarRecord, ADefaultBarWritesNoValuesCutsOrTexts) {
  MoRcBarReference bar;
  DwgMemoryFiler dwg(AcDb::kFileFiler);
  ASSERT_EQ(bar.dwgOutFields(&dwg), Acad::eOk);
  using K = DwgItemKind;
  EXPECT_EQ(OwnKinds(dwg, BaseItemCount(bar)),
            (std::vector<K>{K::Int32, K::Point3d, K::Int16, K::Int16, K::Vector3d, K::Vector3d, K::Vector3d,
                            K::HardPointerId, K::SoftPointerId, K::Int32, K::UInt32, K::UInt32, K::UInt32}))
      << "version, placement, ids, value count 0, id count 0, two empty texts";
  dwg.rewind();
  MoRcBarReference read;
  read.appendSegmentValue(9.0);
  read.setFirstText(L"before");
  ASSERT_EQ(read.dwgInFields(&dwg), Acad::eOk);
  EXPECT_FALSE(read.hasSegmentValueList()) << "a count of 0 makes no list";
  ASSERT_NE(read.cutIds(), nullptr);
  EXPECT_TRUE(read.cutIds()->isEmpty());
  EXPECT_STREQ(read.firstText(), L"");
  EXPECT_STREQ(read.secondText(), L"");

  DxfMemoryFiler dxf;
  ASSERT_EQ(bar.dxfOutFields(&dxf), Acad::eOk);
  std::vector<int> codes;
  for (std::size_t i = GroupAt(dxf.pairs(), 90); i < dxf.pairs().size(); ++i) codes.push_back(dxf.pairs()[i].code);
  EXPECT_EQ(codes, (std::vector<int>{90, 10, 71, 72, 11, 12, 13, 340, 330, 91, 90, 1, 2}));
  dxf.rewindFiler();
  MoRcBarReference fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(fromDxf.segmentValueCount(), 0);
  EXPECT_FALSE(fromDxf.hasSegmentValueList()) << "a text or list that is not there stays absent";
  EXPECT_STREQ(fromDxf.firstText(), L"");
}

TEST_F(PlacedBarRecord, AFilledBarComesBackFieldByFieldFromBothFilers) {
  const AcDbObjectId definition = addDefinition(1);
  const AcDbObjectId cut = addFormworkCut(addFormwork());
  const AcDbObjectId cutA = addFormwork();  // any two ids stand for the bar cuts
  const AcDbObjectId cutB = addFormwork();
  const AcGeDoubleArray values = Values({25.0, 30.5, -4.0});
  MoRcBarReference bar(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 2, 0), AcGeVector3d(-3, 0, 0), AcGeVector3d::kZAxis, cut,
                       definition, &values, 1.0);
  bar.setShortValues(4, -5);
  bar.addCutId(cutA);
  bar.addCutId(cutB);
  bar.setFirstText(L"first");
  bar.setSecondText(L"second");

  const auto check = [&](const MoRcBarReference& read) {
    EXPECT_EQ(read.classVersion(), 1);
    AcGePoint3d point;
    read.position(point, 0);
    EXPECT_EQ(point, AcGePoint3d(1, 2, 3));
    EXPECT_EQ(read.shortValue1(), 4);
    EXPECT_EQ(read.shortValue2(), -5);
    AcGeVector3d x, y, z;
    read.getAxes(x, y, z, 0);
    EXPECT_EQ(x, AcGeVector3d::kYAxis);
    EXPECT_EQ(y, -AcGeVector3d::kXAxis);
    EXPECT_EQ(z, AcGeVector3d::kZAxis);
    EXPECT_EQ(read.definitionId(), definition);
    EXPECT_EQ(read.ownerCutId(), cut);
    EXPECT_EQ(ValuesOf(read), (std::vector<double>{25.0, 30.5, -4.0}));
    EXPECT_EQ(CutsOf(read), (std::vector<AcDbObjectId>{cutA, cutB}));
    EXPECT_STREQ(read.firstText(), L"first");
    EXPECT_STREQ(read.secondText(), L"second");
    EXPECT_TRUE(read.previousDefinitionId().isNull());
  };
  {
    SCOPED_TRACE("DWG");
    DwgMemoryFiler dwg(AcDb::kFileFiler, db_.get());
    ASSERT_EQ(bar.dwgOutFields(&dwg), Acad::eOk);
    dwg.rewind();
    MoRcBarReference read;
    ASSERT_EQ(read.dwgInFields(&dwg), Acad::eOk);
    check(read);
  }
  {
    SCOPED_TRACE("DXF");
    DxfMemoryFiler dxf(AcDb::kFileFiler, db_.get());
    ASSERT_EQ(bar.dxfOutFields(&dxf), Acad::eOk);
    dxf.rewindFiler();
    MoRcBarReference read;
    ASSERT_EQ(read.dxfInFields(&dxf), Acad::eOk);
    check(read);
  }
}

TEST_F(PlacedBarRecord, ADxfGroup41AppendsAValueAfterThoseRead) {
  MoRcBarReference bar;
  bar.setSegmentValues(Values({1.0, 2.0}));
  DxfMemoryFiler dxf;
  EditedDxf(bar, dxf, [](std::vector<DxfPair>& pairs) {
    const std::size_t cuts = GroupAt(pairs, 91) + 3;  // after the count and its two values
    pairs.insert(pairs.begin() + static_cast<std::ptrdiff_t>(cuts), DxfPair{41, 7.5});
  });
  MoRcBarReference read;
  ASSERT_EQ(read.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(ValuesOf(read), (std::vector<double>{1.0, 2.0, 7.5}));
}

TEST_F(PlacedBarRecord, AVersionZeroRecordHasNoSecondTextAndIsWrittenBackAsVersionZero) {
  MoRcBarReference bar;
  bar.setFirstText(L"one");
  bar.setSecondText(L"two");

  // DWG: the same record with version 0 and without the second text.
  DwgMemoryFiler version0(AcDb::kFileFiler);
  {
    DwgMemoryFiler written(AcDb::kFileFiler);
    ASSERT_EQ(bar.dwgOutFields(&written), Acad::eOk);
    const std::size_t base = BaseItemCount(bar);
    const DwgItem& versionItem = written.items()[base];
    const DwgItem& secondText = written.items()[written.items().size() - 2];  // its count, then its bytes
    std::vector<std::uint8_t> bytes(written.bytes().begin(), written.bytes().begin() + secondText.offset);
    bytes[static_cast<std::size_t>(versionItem.offset)] = 0;  // Int32 1 → 0, little-endian
    version0.assignBytes(bytes.data(), bytes.size());
  }
  MoRcBarReference fromDwg;
  ASSERT_EQ(fromDwg.dwgInFields(&version0), Acad::eOk);
  EXPECT_EQ(fromDwg.classVersion(), 0);
  EXPECT_STREQ(fromDwg.firstText(), L"one");
  EXPECT_STREQ(fromDwg.secondText(), L"");
  DwgMemoryFiler rewritten(AcDb::kFileFiler);
  ASSERT_EQ(fromDwg.dwgOutFields(&rewritten), Acad::eOk);
  EXPECT_EQ(rewritten.bytes(), version0.bytes()) << "written back as read";

  // DXF: version 0 with a group 2 present, which is skipped.
  DxfMemoryFiler dxf;
  EditedDxf(bar, dxf, [](std::vector<DxfPair>& pairs) { pairs[GroupAt(pairs, 90)].value = std::int64_t{0}; });
  MoRcBarReference fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(fromDxf.classVersion(), 0);
  EXPECT_STREQ(fromDxf.firstText(), L"one");
  EXPECT_STREQ(fromDxf.secondText(), L"");
  DxfMemoryFiler back;
  ASSERT_EQ(fromDxf.dxfOutFields(&back), Acad::eOk);
  EXPECT_EQ(back.pairs()[GroupAt(back.pairs(), 90)].value, DxfPair::Value(std::int64_t{0}));
  EXPECT_EQ(GroupAt(back.pairs(), 2), back.pairs().size()) << "no group 2";
}

TEST_F(PlacedBarRecord, ANewerVersionIsLeftToAProxyInBothFilers) {
  MoRcBarReference bar;
  DwgMemoryFiler dwg(AcDb::kFileFiler);
  ASSERT_EQ(bar.MoRcEntity::dwgOutFields(&dwg), Acad::eOk);
  dwg.writeInt32(2);
  dwg.rewind();
  MoRcBarReference fromDwg;
  EXPECT_EQ(fromDwg.dwgInFields(&dwg), Acad::eMakeMeProxy);

  DxfMemoryFiler dxf;
  EditedDxf(bar, dxf, [](std::vector<DxfPair>& pairs) { pairs[GroupAt(pairs, 90)].value = std::int64_t{2}; });
  MoRcBarReference fromDxf;
  EXPECT_EQ(fromDxf.dxfInFields(&dxf), Acad::eMakeMeProxy);
}

TEST_F(PlacedBarRecord, AStrayDxfGroupAnswers51AndKeepsWhatWasRead) {
  struct Case {
    const char* where;
    int before;         // the stray group goes in front of the first group of this code
    std::size_t after;  // groups after that one
    std::vector<double> values;
  };
  const Case cases[] = {
      {"among the placement", 340, 0, {}},
      {"among the counted values", 91, 2, {1.0}},
  };
  MoRcBarReference bar(AcGePoint3d(5, 6, 7), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                       AcDbObjectId::kNull, AcDbObjectId::kNull, nullptr, 1.0);
  bar.setSegmentValues(Values({1.0, 2.0}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    DxfMemoryFiler dxf;
    EditedDxf(bar, dxf, [&](std::vector<DxfPair>& pairs) {
      pairs.insert(pairs.begin() + static_cast<std::ptrdiff_t>(GroupAt(pairs, c.before) + c.after),
                   DxfPair{70, std::int64_t{3}});
    });
    MoRcBarReference read;
    EXPECT_EQ(read.dxfInFields(&dxf), Acad::eInvalidDxfCode);
    AcGePoint3d point;
    read.position(point, 0);
    EXPECT_EQ(point, AcGePoint3d(5, 6, 7)) << "the placement read before the stray group stays";
    EXPECT_EQ(ValuesOf(read), c.values);
  }
}

TEST_F(PlacedBarRecord, ADwgRecordEndingEarlyKeepsTheValuesReadAndAnswersTheFilersStatus) {
  MoRcBarReference bar;
  bar.setSegmentValues(Values({1.0, 2.0, 3.0}));
  DwgMemoryFiler written(AcDb::kFileFiler);
  ASSERT_EQ(bar.dwgOutFields(&written), Acad::eOk);
  std::size_t thirdValue = 0;
  int doubles = 0;
  for (std::size_t i = BaseItemCount(bar); i < written.items().size(); ++i) {
    const DwgItem& item = written.items()[i];
    if (item.kind == DwgItemKind::Double && ++doubles == 3) thirdValue = static_cast<std::size_t>(item.offset);
  }
  ASSERT_GT(thirdValue, 0u);
  DwgMemoryFiler cut(AcDb::kFileFiler);
  cut.assignBytes(written.bytes().data(), thirdValue + 3);
  MoRcBarReference read;
  const Acad::ErrorStatus status = read.dwgInFields(&cut);
  EXPECT_NE(status, Acad::eOk);
  EXPECT_EQ(status, cut.filerStatus());
  EXPECT_EQ(ValuesOf(read), (std::vector<double>{1.0, 2.0}));
}

TEST_F(PlacedBarRecord, AFailingBasePartLeavesTheBarReset) {
  MoRcBarReference source;
  DwgMemoryFiler dwg(AcDb::kFileFiler);
  ASSERT_EQ(source.dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  dwg.failAtItem(0, Acad::eFilerError);  // the first read fails
  MoRcBarReference read;
  read.setSegmentValues(Values({1.0}));
  read.addCutId(addFormwork());
  read.setFirstText(L"a");
  read.setSecondText(L"b");
  EXPECT_EQ(read.dwgInFields(&dwg), Acad::eFilerError);
  EXPECT_FALSE(read.hasSegmentValueList());
  ASSERT_NE(read.cutIds(), nullptr);
  EXPECT_TRUE(read.cutIds()->isEmpty());
  EXPECT_STREQ(read.firstText(), L"");
  EXPECT_STREQ(read.secondText(), L"");
}

}  // namespace
}  // namespace concrete_test
