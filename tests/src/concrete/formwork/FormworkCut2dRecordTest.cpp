// The formwork-cut image's records: a file record carries the link and the placement only, a
// copy record also the drawn curves by class name, which the copy draws without its cut; a
// copy record naming a class that is no curve an owner may hold stops the drawn state there.
//
// Copy filing (filer type 1, the drag copy) adds the point counts and each drawn curve as its class name and its own
// record; a copy without an id draws those curves without its cut. Reading takes only the names of
// OwnerPrivateEntities.h whose class is a kind of AcDbEntity and stops the drawn state at any other name or at a
// curve that does not read. The DWG writer and reader answer 0 (301 for a class version other than 0), as the host
// checks the filer's status after each object.
//
// The image files the cut (soft), origin, three axes, the scale vector and the cut view (hard), listed once
// (fileFields: the cut first in DWG, after the vectors in DXF; the copy filing's drawn state a DWG step); no curves
// in the drawing.
#include "FormworkCut2dTestSupport.h"
#include "common/base/ClassHeader.h"
#include "db/entities/AcDbEntities.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"
#include "rx/AcRxClass.h"

namespace formwork_cut2d_test {
namespace {

using FormworkCut2dRecord = FormworkCut2dDrawing;

std::unique_ptr<MoRcFormworkCut2d> FromCreateFunction() {
  return std::unique_ptr<MoRcFormworkCut2d>(MoRcFormworkCut2d::cast(MoRcFormworkCut2d::desc()->create()));
}

struct Placement {
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
};

Placement PlacementOf(const MoRcFormworkCut2d& image) {
  Placement placement;
  image.getPlacement(placement.origin, placement.x, placement.y, placement.z);
  return placement;
}

TEST_F(FormworkCut2dRecord, TheClassIsRegisteredWithItsRowAfterTheCut) {
  const AcRxClass* cls = acrxFindClass(L"MoRcFormworkCut2d");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls, MoRcFormworkCut2d::desc());
  EXPECT_STREQ(cls->myParent()->name(), L"MoRcEntity");
  int maintenance = -1;
  EXPECT_EQ(cls->dwgVersion(maintenance), 23);
  EXPECT_EQ(maintenance, 0);
  EXPECT_EQ(cls->proxyFlags(), 125);
  EXPECT_STREQ(cls->dxfName(), L"MORCFORMWORKCUT2D");
  EXPECT_STREQ(cls->appName(), L"MoRcFormworkCut2d");
}

TEST_F(FormworkCut2dRecord, ANewImageRoundTripsThroughBothRecords) {
  const auto made = FromCreateFunction();
  ASSERT_NE(made, nullptr);
  AcDbObjectId id;
  EXPECT_TRUE(made->cutId(id).isNull());
  EXPECT_TRUE(made->cutViewId(id).isNull());
  EXPECT_EQ(made->scaleVector(), AcGeVector3d(1, 0, 0));
  const Placement placement = PlacementOf(*made);
  EXPECT_EQ(placement.origin, AcGePoint3d::kOrigin);
  EXPECT_EQ(placement.x, AcGeVector3d::kXAxis);
  EXPECT_EQ(placement.y, AcGeVector3d::kYAxis);
  EXPECT_EQ(placement.z, AcGeVector3d::kZAxis);

  const AcDbObjectId cut = addCut(Outline(FamilyLine({0, 0, 0}, {1, 0, 0})));
  const AcDbObjectId view = addCutView(addFormwork());
  MoRcFormworkCut2d image(cut, 2.0);
  image.setPlacement({1, 2, 3}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0});
  image.setCutViewId(view);

  DwgMemoryFiler dwg(AcDb::kFileFiler, db_.get());
  ASSERT_EQ(image.dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  MoRcFormworkCut2d dwgRead;
  ASSERT_EQ(dwgRead.dwgInFields(&dwg), Acad::eOk);

  DxfMemoryFiler dxf;
  ASSERT_EQ(image.dxfOutFields(&dxf), Acad::eOk);
  dxf.rewindFiler();
  MoRcFormworkCut2d dxfRead;
  ASSERT_EQ(dxfRead.dxfInFields(&dxf), Acad::eOk);

  for (const MoRcFormworkCut2d* read : {&dwgRead, &dxfRead}) {
    EXPECT_EQ(read->cutId(id), cut);
    EXPECT_EQ(read->cutViewId(id), view);
    EXPECT_EQ(read->scaleVector(), AcGeVector3d(2, 0, 0));
    const Placement back = PlacementOf(*read);
    EXPECT_EQ(back.origin, AcGePoint3d(1, 2, 3));
    EXPECT_EQ(back.x, AcGeVector3d(0, 1, 0));
    EXPECT_EQ(back.z, AcGeVector3d(1, 0, 0));
  }
}

TEST_F(FormworkCut2dRecord, RecordsThatAreNotTheImagesAreRefused) {
  MoRcFormworkCut2d image;
  DwgMemoryFiler dwg(AcDb::kFileFiler);
  ASSERT_EQ(image.MoRcEntity::dwgOutFields(&dwg), Acad::eOk);
  WriteClassHeader(&dwg, 1);
  dwg.rewind();
  MoRcFormworkCut2d newer;
  EXPECT_EQ(newer.dwgInFields(&dwg), Acad::eMakeMeProxy);

  DxfMemoryFiler dxf;
  ASSERT_EQ(image.MoRcEntity::dxfOutFields(&dxf), Acad::eOk);
  dxf.writeSubclassMarker(L"MoRcFormworkCut");
  dxf.rewindFiler();
  MoRcFormworkCut2d other;
  EXPECT_EQ(other.dxfInFields(&dxf), Acad::eBadDxfSequence);
}

TEST_F(FormworkCut2dRecord, OnlyACopyRecordCarriesTheDrawnCurvesAndTheCopyDrawsThemWithoutItsCut) {
  const AcDbObjectId cut = addCut(Outline(FamilyLine({0, 0, 0}, {10, 0, 0}), FamilyLine({10, 0, 0}, {10, 5, 0})));
  const AcDbObjectId imageId = addImage(cut);
  ASSERT_EQ(draw(imageId).size(), 2u);
  struct Case {
    AcDb::FilerType type;
    int curves;
    std::vector<Adesk::Int32> pointCounts;
  };
  const Case cases[] = {{AcDb::kFileFiler, 0, {}}, {AcDb::kCopyFiler, 2, {3, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    DwgMemoryFiler filer(c.type, db_.get());
    {
      OpenedObject<MoRcFormworkCut2d> image(imageId, AcDb::kForRead);
      AcGePoint3dArray points;
      AcDbIntArray modes, ids;
      ASSERT_EQ(image->getGripPoints(points, modes, ids), Acad::eOk);
      ASSERT_EQ(image->dwgOutFields(&filer), Acad::eOk);
    }
    filer.rewind();
    MoRcFormworkCut2d copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(copy.drawnCurveCount(), c.curves);
    EXPECT_EQ(copy.pointCounts(), c.pointCounts);
  }

  // The copy (no id) draws what it carries, also when its cut is gone.
  DwgMemoryFiler filer(AcDb::kCopyFiler, db_.get());
  {
    OpenedObject<MoRcFormworkCut2d> image(imageId, AcDb::kForRead);
    ASSERT_EQ(image->dwgOutFields(&filer), Acad::eOk);
  }
  {
    OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForWrite);
    ASSERT_EQ(opened->erase(), Acad::eOk);
  }
  filer.rewind();
  MoRcFormworkCut2d copy;
  ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
  const auto drawn = draw(copy);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].points, (std::vector<AcGePoint3d>{{10, 0, 0}, {10, 5, 0}}));
  EXPECT_EQ(draw(imageId).size(), 0u) << "the image itself follows its erased cut";
}

// A copy record whose drawn state names the given classes, each followed by a line's record:
// the copy record of an image without drawn state ends with the two counts 0, which are cut
// off and written anew.
std::vector<std::uint8_t> CopyRecordNaming(const std::vector<const wchar_t*>& classNames) {
  const MoRcFormworkCut2d image;
  DwgMemoryFiler empty(AcDb::kCopyFiler);
  image.dwgOutFields(&empty);
  std::vector<std::uint8_t> prefix = empty.bytes();
  prefix.resize(prefix.size() - 8);
  DwgMemoryFiler filer(AcDb::kCopyFiler);
  filer.writeBytes(prefix.data(), prefix.size());
  filer.writeUInt32(0);  // no point counts
  filer.writeUInt32(static_cast<Adesk::UInt32>(classNames.size()));
  const AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  for (const wchar_t* name : classNames) {
    filer.writeString(name);
    line.dwgOutFields(&filer);
  }
  return filer.bytes();
}

TEST_F(FormworkCut2dRecord, ACopyRecordNamingAClassThatIsNoCurveStopsTheDrawnState) {
  struct Case {
    std::vector<const wchar_t*> names;
    int curves;
  };
  const Case cases[] = {
      {{L"AcDbLine", L"AcDbLine"}, 2},
      {{L"AcDbLine", L"MoRcFormworkCut2d", L"AcDbLine"}, 1},  // an entity, but no curve
      {{L"MoRcFormwork", L"AcDbLine"}, 0},
      {{L"AcDbLayerTableRecord"}, 0},  // no entity
      {{L"AcDbText"}, 0},              // an entity an owner does not hold
      {{L"NoSuchClass", L"AcDbLine"}, 0},
      {{L""}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.curves) + " " + std::to_string(c.names.size()));
    const std::vector<std::uint8_t> record = CopyRecordNaming(c.names);
    DwgMemoryFiler filer(AcDb::kCopyFiler);
    filer.assignBytes(record.data(), record.size());
    MoRcFormworkCut2d read;
    EXPECT_EQ(read.dwgInFields(&filer), Acad::eOk);
    ASSERT_EQ(read.drawnCurveCount(), c.curves);
    for (int i = 0; i < c.curves; ++i) EXPECT_TRUE(read.drawnCurveAt(i)->isKindOf(AcDbLine::desc()));
  }
}

TEST_F(FormworkCut2dRecord, ACopyRecordCutShortKeepsWhatItRead) {
  const std::vector<std::uint8_t> whole = CopyRecordNaming({L"AcDbLine", L"AcDbLine"});
  const std::vector<std::uint8_t> record(whole.begin(), whole.end() - 8);
  DwgMemoryFiler filer(AcDb::kCopyFiler);
  filer.assignBytes(record.data(), record.size());
  MoRcFormworkCut2d read;
  EXPECT_EQ(read.dwgInFields(&filer), Acad::eOk) << "the host checks the filer's status itself";
  EXPECT_EQ(read.drawnCurveCount(), 1);
  EXPECT_NE(filer.filerStatus(), Acad::eOk);
}

TEST_F(FormworkCut2dRecord, SetScaleKeepsTheDirectionOfTheScaleVector) {
  // An image whose DXF record gives the scale vector (3, 4, 0).
  const MoRcFormworkCut2d image;
  DxfMemoryFiler written;
  ASSERT_EQ(image.dxfOutFields(&written), Acad::eOk);
  DxfMemoryFiler crafted;
  for (DxfPair pair : written.pairs()) {
    if (pair.code == 14) pair.value = AcGePoint3d(3, 4, 0);
    crafted.appendPair(pair);
  }
  crafted.rewindFiler();
  MoRcFormworkCut2d read;
  ASSERT_EQ(read.dxfInFields(&crafted), Acad::eOk);
  ASSERT_EQ(read.scaleVector(), AcGeVector3d(3, 4, 0));
  read.setScale(50.0);
  EXPECT_EQ(read.scaleVector(), AcGeVector3d(30, 40, 0));
}

}  // namespace
}  // namespace formwork_cut2d_test
