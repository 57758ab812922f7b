// MoRcOwnerDeepCloneFiler: ids as single zero bytes, the 0xFF skip, the DWG version taken from
// the outer filer, the spline end-mark rule, and the geometry entities filed through it.
//
// MoRcOwnerDeepCloneFiler (in src/common/filing/, since the bar rows file their private curves through it too): the
// in-memory block of an owner's private entities: ids as one zero byte (0xFF skips four more), the outer filer's DWG
// version (29/6 without one), 16-bit reads of an exact AcDbSpline past the end mark give 0, the outer DWG filer's
// controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "common/filing/MoRcOwnerDeepCloneFiler.h"
#include "concrete/geometry/MoShArc.h"
#include "concrete/geometry/MoShCircle.h"
#include "concrete/geometry/MoShEllipse.h"
#include "concrete/geometry/MoShLine.h"
#include "concrete/geometry/MoShPolyline.h"
#include "db/AcDbDatabase.h"
#include "db/entities/AcDbLine.h"
#include "db/entities/AcDbPolyline.h"
#include "db/entities/AcDbSpline.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"
#include "rx/AcRxClass.h"
#include "support/ConcreteDrawing.h"

namespace {

class OwnerFilerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { concrete_test::LoadConcreteApplications(); }
};

TEST_F(OwnerFilerTest, EveryIdIsOneZeroByteAndReadsBackNull) {
  AcDbDatabase database;
  const AcDbObjectId someId = database.blockTableId();
  ASSERT_FALSE(someId.isNull());
  MoRcOwnerDeepCloneFiler filer;
  filer.writeHardOwnershipId(AcDbHardOwnershipId(someId));
  filer.writeSoftOwnershipId(AcDbSoftOwnershipId(someId));
  filer.writeHardPointerId(AcDbHardPointerId(someId));
  filer.writeSoftPointerId(AcDbSoftPointerId(someId));
  filer.writeUInt32(7);
  EXPECT_EQ(filer.bytes(), (std::vector<std::uint8_t>{0, 0, 0, 0, 7, 0, 0, 0}));
  filer.seek(0, 0);
  AcDbHardOwnershipId hardOwner(someId);
  AcDbSoftOwnershipId softOwner(someId);
  AcDbHardPointerId hardPointer(someId);
  AcDbSoftPointerId softPointer(someId);
  filer.readHardOwnershipId(&hardOwner);
  filer.readSoftOwnershipId(&softOwner);
  filer.readHardPointerId(&hardPointer);
  filer.readSoftPointerId(&softPointer);
  EXPECT_TRUE(hardOwner.isNull() && softOwner.isNull() && hardPointer.isNull() && softPointer.isNull());
  Adesk::UInt32 value = 0;
  EXPECT_EQ(filer.readUInt32(&value), Acad::eOk);
  EXPECT_EQ(value, 7u);
}

TEST_F(OwnerFilerTest, AnIdByteFFConsumesFiveBytes) {
  MoRcOwnerDeepCloneFiler filer;
  filer.writeUInt8(0xFF);
  filer.writeUInt32(0xDEADBEEF);
  filer.writeUInt32(5);
  filer.seek(0, 0);
  AcDbSoftPointerId id;
  EXPECT_EQ(filer.readSoftPointerId(&id), Acad::eOk);
  EXPECT_TRUE(id.isNull());
  EXPECT_EQ(filer.tell(), 5);
  Adesk::UInt32 value = 0;
  filer.readUInt32(&value);
  EXPECT_EQ(value, 5u);
}

// Outer filers that report a DWG version of their own, or none.
class VersionedDwgFiler : public DwgMemoryFiler {
 public:
  Acad::ErrorStatus status = Acad::eOk;
  Acad::ErrorStatus dwgVersion(AcDb::DwgVersion& version, AcDb::MaintenanceReleaseVersion& maintenance) const override {
    if (status != Acad::eOk) return status;
    version = static_cast<AcDb::DwgVersion>(27);
    maintenance = static_cast<AcDb::MaintenanceReleaseVersion>(3);
    return Acad::eOk;
  }
};

class VersionedDxfFiler : public DxfMemoryFiler {
 public:
  Acad::ErrorStatus dwgVersion(AcDb::DwgVersion& version, AcDb::MaintenanceReleaseVersion& maintenance) const override {
    version = static_cast<AcDb::DwgVersion>(25);
    maintenance = static_cast<AcDb::MaintenanceReleaseVersion>(1);
    return Acad::eOk;
  }
};

std::pair<int, int> versionOf(const MoRcOwnerDeepCloneFiler& filer) {
  AcDb::DwgVersion version{};
  AcDb::MaintenanceReleaseVersion maintenance{};
  filer.dwgVersion(version, maintenance);
  return {static_cast<int>(version), static_cast<int>(maintenance)};
}

TEST_F(OwnerFilerTest, ReportsTheOuterFilersVersion) {
  VersionedDwgFiler dwg;
  VersionedDxfFiler dxf;
  EXPECT_EQ(versionOf(MoRcOwnerDeepCloneFiler(static_cast<AcDbDwgFiler*>(&dwg))), std::make_pair(27, 3));
  EXPECT_EQ(versionOf(MoRcOwnerDeepCloneFiler(static_cast<AcDbDxfFiler*>(&dxf))), std::make_pair(25, 1));
  EXPECT_EQ(versionOf(MoRcOwnerDeepCloneFiler()), std::make_pair(29, 6));
  dwg.status = Acad::eNotImplementedYet;
  EXPECT_EQ(versionOf(MoRcOwnerDeepCloneFiler(static_cast<AcDbDwgFiler*>(&dwg))), std::make_pair(29, 6));
  EXPECT_EQ(MoRcOwnerDeepCloneFiler().filerType(), AcDb::kDeepCloneFiler);
}

// An entity filed inside a record read from a drawing file takes the file's reading rules: a
// normal of another length becomes a unit normal, as the entity read from the file itself makes
// it (the DXF form writes the private entity's normal, and read back it would be another); read
// in a copy it stays as it was carried.
TEST_F(OwnerFilerTest, EntitiesReadFromADrawingFileTakeItsReadingRules) {
  AcDbPolyline path;
  ASSERT_EQ(path.addVertexAt(0, AcGePoint2d(0.0, 0.0)), Acad::eOk);
  ASSERT_EQ(path.addVertexAt(1, AcGePoint2d(1000.0, 0.0)), Acad::eOk);
  MoRcOwnerDeepCloneFiler written;
  ASSERT_EQ(path.dwgOut(&written), Acad::eOk);
  std::vector<std::uint8_t> bytes = written.bytes();
  // The normal (0, 0, 1) given the length 3.0517578125e-05.
  const double unit[3] = {0.0, 0.0, 1.0};
  const auto at = std::search(bytes.begin(), bytes.end(), reinterpret_cast<const std::uint8_t*>(unit),
                              reinterpret_cast<const std::uint8_t*>(unit) + sizeof(unit));
  ASSERT_NE(at, bytes.end());
  const double shortZ = 3.0517578125e-05;
  std::memcpy(&*(at + 2 * sizeof(double)), &shortZ, sizeof(double));
  struct Case {
    AcDb::FilerType outer;
    double z;
  };
  for (const Case& c : {Case{AcDb::kFileFiler, 1.0}, Case{AcDb::kCopyFiler, shortZ}}) {
    SCOPED_TRACE(static_cast<int>(c.outer));
    DwgMemoryFiler outer(c.outer);
    MoRcOwnerDeepCloneFiler block(static_cast<AcDbDwgFiler*>(&outer));
    ASSERT_EQ(block.writeBytes(bytes.data(), bytes.size()), Acad::eOk);
    block.seek(0, 0);
    block.setCurrentClass(AcDbPolyline::desc());
    AcDbPolyline read;
    ASSERT_EQ(read.dwgIn(&block), Acad::eOk);
    EXPECT_EQ(read.normal(), AcGeVector3d(0.0, 0.0, c.z));
  }
}

// A value a drawing file may not hold (here an arc's infinite reference vector, in the block of
// a damaged record) is refused when the block comes from a drawing file, as the file's own
// records are; a copy carries what it was given.
TEST_F(OwnerFilerTest, AValueAFileMayNotHoldIsRefusedInsideARecordReadFromAFile) {
  MoShArc source;
  source.set(AcGePoint3d(400, 70, 0), AcGeVector3d(0, 0, 1),
             AcGeVector3d(-std::numeric_limits<double>::infinity(), 0, 0), 100.0, 0.0, 3.0);
  MoRcOwnerDeepCloneFiler written;
  ASSERT_EQ(source.dwgOut(&written), Acad::eOk);
  const std::vector<std::uint8_t> bytes = written.bytes();
  struct Case {
    AcDb::FilerType outer;
    bool read;
  };
  for (const Case& c : {Case{AcDb::kFileFiler, false}, Case{AcDb::kCopyFiler, true}}) {
    SCOPED_TRACE(static_cast<int>(c.outer));
    DwgMemoryFiler outer(c.outer);
    MoRcOwnerDeepCloneFiler block(static_cast<AcDbDwgFiler*>(&outer));
    ASSERT_EQ(block.writeBytes(bytes.data(), bytes.size()), Acad::eOk);
    block.seek(0, 0);
    block.setCurrentClass(MoShArc::desc());
    MoShArc read;
    EXPECT_EQ(read.dwgIn(&block) == Acad::eOk, c.read);
    EXPECT_EQ(read.radius(), c.read ? 100.0 : 0.0);
  }
}

struct EndMarkCase {
  const char* name;
  int position;
  const wchar_t* currentClass;  // null: none
  Adesk::UInt16 expected;
};

class OwnerFilerEndMark : public OwnerFilerTest, public ::testing::WithParamInterface<EndMarkCase> {
 protected:
  static void SetUpTestSuite() {
    OwnerFilerTest::SetUpTestSuite();
    // A class registered below the platform spline.
    if (acrxFindClass(L"DerivedTestSpline") == nullptr) newAcRxClass(L"DerivedTestSpline", L"AcDbSpline");
    acrxBuildClassHierarchy();
  }
  static void TearDownTestSuite() { deleteAcRxClass(acrxFindClass(L"DerivedTestSpline")); }
};

TEST_P(OwnerFilerEndMark, SplineReadsPastTheEndMarkGiveZero) {
  MoRcOwnerDeepCloneFiler filer;
  const std::vector<std::uint8_t> padding(static_cast<std::size_t>(GetParam().position), 0xAB);
  filer.writeBytes(padding.data(), padding.size());
  filer.writeUInt16(0x1234);
  filer.seek(GetParam().position, 0);
  filer.setEndMark(99);
  filer.setCurrentClass(GetParam().currentClass != nullptr ? acrxFindClass(GetParam().currentClass) : nullptr);
  Adesk::UInt16 value = 0;
  EXPECT_EQ(filer.readUInt16(&value), Acad::eOk);
  EXPECT_EQ(value, GetParam().expected);
  EXPECT_EQ(filer.tell(), GetParam().position + 2);
}

INSTANTIATE_TEST_SUITE_P(Rule, OwnerFilerEndMark,
                         ::testing::Values(EndMarkCase{"SplineAtTheMark", 99, L"AcDbSpline", 0x1234},
                                           EndMarkCase{"SplinePastTheMark", 100, L"AcDbSpline", 0},
                                           EndMarkCase{"LinePastTheMark", 100, L"AcDbLine", 0x1234},
                                           EndMarkCase{"DerivedSplinePastTheMark", 100, L"DerivedTestSpline", 0x1234},
                                           EndMarkCase{"NoClassPastTheMark", 100, nullptr, 0x1234}),
                         [](const auto& info) { return std::string(info.param.name); });

// Write, read, write through the stream gives the same bytes.
struct StreamCase {
  const char* name;
  AcDbEntity* (*make)();
};

AcDbEntity* makeLine() { return new MoShLine(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6)); }
AcDbEntity* makeArc() {
  auto* arc = new MoShArc();
  arc->set(AcGePoint3d(1, 1, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0), 2.0, 0.5, 2.0);
  return arc;
}
AcDbEntity* makeCircle() {
  auto* circle = new MoShCircle();
  circle->set(AcGePoint3d(1, 1, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(0, 3, 0));
  return circle;
}
AcDbEntity* makeEllipse() {
  auto* ellipse = new MoShEllipse();
  ellipse->set(AcGePoint3d(1, 1, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(4, 0, 0), AcGeVector3d(0, 2, 0), 0.5, 2.5);
  return ellipse;
}
AcDbEntity* makePolyline() {
  auto* polyline = new MoShPolyline();
  polyline->addVertexAt(0, AcGePoint2d(0, 0), 0.3);
  polyline->addVertexAt(1, AcGePoint2d(5, 0));
  polyline->addVertexAt(2, AcGePoint2d(5, 5));
  AcGePoint3dArray grips;
  AcDbIntArray modes, ids;
  polyline->getGripPoints(grips, modes, ids);
  return polyline;
}

class OwnerFilerStream : public OwnerFilerTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(OwnerFilerStream, EntityRoundTripsToTheSameBytes) {
  const std::unique_ptr<AcDbEntity> source(GetParam().make());
  MoRcOwnerDeepCloneFiler first;
  ASSERT_EQ(source->dwgOut(&first), Acad::eOk);
  first.seek(0, 0);
  std::unique_ptr<AcRxObject> made(source->isA()->create());
  auto* copy = AcDbEntity::cast(made.get());
  ASSERT_NE(copy, nullptr);
  first.setCurrentClass(copy->isA());
  ASSERT_EQ(copy->dwgIn(&first), Acad::eOk);
  MoRcOwnerDeepCloneFiler second;
  ASSERT_EQ(copy->dwgOut(&second), Acad::eOk);
  EXPECT_EQ(second.bytes(), first.bytes());
}

INSTANTIATE_TEST_SUITE_P(Entities, OwnerFilerStream,
                         ::testing::Values(StreamCase{"MoShLine", &makeLine}, StreamCase{"MoShArc", &makeArc},
                                           StreamCase{"MoShCircle", &makeCircle},
                                           StreamCase{"MoShEllipse", &makeEllipse},
                                           StreamCase{"MoShPolyline", &makePolyline}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
