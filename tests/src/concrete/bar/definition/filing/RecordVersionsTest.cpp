// Bar definition records of every class version 0-6 in DWG and DXF: each old layout is read
// (given lengths, coordinate system, reference point and the two flags as the version
// carries them) and written back in the same layout; version 7 is refused with 301; the
// 16-bit DWG header and the two DXF groups 70.
#include <gtest/gtest.h>

#include <cstring>

#include "RecordFixtures.h"
#include "src/concrete/bar/definition/core/BarDefinitionFixture.h"

namespace {

using namespace barfiling_test;
using bardef_test::BarDefinitionTest;

class RecordVersions : public BarDefinitionTest, public ::testing::WithParamInterface<int> {};

std::vector<DwgItemKind> KindsOf(const DwgMemoryFiler& filer) {
  std::vector<DwgItemKind> kinds;
  for (const DwgItem& item : filer.items()) kinds.push_back(item.kind);
  return kinds;
}

// What every version must read back the same way.
void ExpectCommonFields(const MoRcBarDefinition& definition, const RecordValues& values) {
  EXPECT_EQ(definition.version(), values.version);
  EXPECT_STREQ(definition.itemKey(), L"12");
  EXPECT_STREQ(definition.firstText(), L"10 505");
  EXPECT_STREQ(definition.secondText(), L"S220");
  EXPECT_STREQ(definition.name(), L"L;1");
  EXPECT_EQ(definition.diameter(), 10.0);
  ASSERT_EQ(definition.vertexCount(), 3);
  EXPECT_EQ(definition.vertices()->at(2)->point, AcGePoint3d(100, 50, 0));
  EXPECT_EQ(definition.firstDirection(), AcGeVector3d(-1, 0, 0));
  EXPECT_EQ(definition.secondDirectionValue(), 0.25);
  EXPECT_EQ(definition.minBendFactorThick(), 7.0);
  EXPECT_EQ(definition.extraPoint(), AcGePoint3d(1, 2, 3));
  EXPECT_EQ(definition.shapeNumber(), 7);
}

// The fields whose presence depends on the version.
void ExpectVersionedFields(const MoRcBarDefinition& definition, const RecordValues& values, bool secondFlagKeeps) {
  const int v = values.version;
  for (int e = 0; e < 2; ++e) {
    EXPECT_EQ(definition.end(e).givenLength, v >= 4 ? 30.0 : 0.05) << "end " << e;
    EXPECT_EQ(definition.end(e).givenLengthInDiameters, -1.0) << "end " << e;
  }
  // From version 4 the lengths are derived from the given ones at the diameter read.
  if (v >= 4) {
    EXPECT_EQ(definition.end(0).lengthInDiameters, 3.0);
  }
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  definition.coordSystem().getCoordSystem(origin, x, y, z);
  EXPECT_EQ(origin, v >= 1 ? values.origin : AcGePoint3d::kOrigin);
  EXPECT_EQ(x, v >= 1 ? values.axes[0] : AcGeVector3d::kXAxis);
  EXPECT_EQ(definition.referencePoint(), v >= 2 ? values.referencePoint : AcGePoint3d::kOrigin);
  // The stored flag byte; before version 3 the new object's 1 stays.
  EXPECT_EQ(definition.flagByte(), 1);
  // DWG clears secondFlag before version 5, DXF keeps the object's value (preset to 1 here).
  EXPECT_EQ(definition.secondFlag(), v >= 5 ? 1 : (secondFlagKeeps ? 1 : 0));
}

TEST_P(RecordVersions, DwgRecordIsReadAndWrittenInItsOwnLayout) {
  RecordValues values;
  values.version = static_cast<std::int16_t>(GetParam());
  values.flagByte = 1;  // stored as it reads back (other bytes: RecordContentTest)
  values.ends[0].givenLength = values.ends[1].givenLength = 30.0;
  DwgMemoryFiler stored;
  WriteDwgRecord(stored, values);
  stored.rewind();

  auto definition = std::make_unique<MoRcBarDefinition>();
  definition->setSecondFlag(1);
  ASSERT_EQ(definition->dwgInFields(&stored), Acad::eOk);
  ExpectCommonFields(*definition, values);
  ExpectVersionedFields(*definition, values, /*secondFlagKeeps*/ false);

  DwgMemoryFiler written;
  ASSERT_EQ(definition->dwgOutFields(&written), Acad::eOk);
  EXPECT_EQ(KindsOf(written), KindsOf(stored));
  // Nothing the record carries is changed by the geometry refresh after reading.
  EXPECT_EQ(written.bytes(), stored.bytes());
}

TEST_P(RecordVersions, DxfRecordIsReadAndWrittenInItsOwnLayout) {
  RecordValues values;
  values.version = static_cast<std::int16_t>(GetParam());
  values.flagByte = 1;  // stored as it reads back (other bytes: RecordContentTest)
  DxfMemoryFiler stored;
  Fill(stored, DxfRecord(values));

  auto definition = std::make_unique<MoRcBarDefinition>();
  definition->setSecondFlag(1);
  ASSERT_EQ(definition->dxfInFields(&stored), Acad::eOk);
  ExpectCommonFields(*definition, values);
  ExpectVersionedFields(*definition, values, /*secondFlagKeeps*/ true);

  DxfMemoryFiler written;
  ASSERT_EQ(definition->dxfOutFields(&written), Acad::eOk);
  ASSERT_EQ(written.pairs().size(), stored.pairs().size());
  for (std::size_t i = 0; i < stored.pairs().size(); ++i) {
    EXPECT_EQ(written.pairs()[i], stored.pairs()[i]) << "group " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryVersion, RecordVersions, ::testing::Range(0, 7));

using RecordHeader = BarDefinitionTest;

TEST_F(RecordHeader, ANewerVersionIsRefusedWith301InBothFormats) {
  RecordValues values;
  values.version = 7;
  DwgMemoryFiler dwg;
  WriteDwgRecord(dwg, values);
  dwg.rewind();
  MoRcBarDefinition fromDwg;
  EXPECT_EQ(fromDwg.dwgInFields(&dwg), Acad::eMakeMeProxy);

  DxfMemoryFiler dxf;
  Fill(dxf, DxfRecord(values));
  MoRcBarDefinition fromDxf;
  EXPECT_EQ(fromDxf.dxfInFields(&dxf), Acad::eMakeMeProxy);
}

TEST_F(RecordHeader, DwgHeaderIsTwo16BitValuesAfterTheBasePart) {
  MoRcBarDefinition definition;
  DwgMemoryFiler base;
  WriteDwgBase(base);
  DwgMemoryFiler written;
  ASSERT_EQ(definition.dwgOutFields(&written), Acad::eOk);
  const std::size_t first = base.items().size();
  ASSERT_GT(written.items().size(), first + 2);
  EXPECT_EQ(KindsOf(written)[first], DwgItemKind::Int16);
  EXPECT_EQ(KindsOf(written)[first + 1], DwgItemKind::Int16);
  std::int16_t mark = 0, version = 0;
  std::memcpy(&mark, written.bytes().data() + written.items()[first].offset, 2);
  std::memcpy(&version, written.bytes().data() + written.items()[first + 1].offset, 2);
  EXPECT_EQ(mark, 23);
  EXPECT_EQ(version, 6);
}

TEST_F(RecordHeader, DxfHeaderIsTheSubclassMarkerAndTwoGroups70) {
  MoRcBarDefinition definition;
  DxfMemoryFiler written;
  ASSERT_EQ(definition.dxfOutFields(&written), Acad::eOk);
  const std::vector<DxfPair> expected = {{100, std::wstring(L"MoRcBarDefinition")},
                                         {70, std::int64_t{23}},
                                         {70, std::int64_t{6}}};
  ASSERT_GE(written.pairs().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(written.pairs()[i], expected[i]) << "group " << i;
}

}  // namespace
