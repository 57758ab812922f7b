// The formwork cut's own data: the create function's defaults, its DWG and DXF records and the
// reader's filter of the placed-bar ids, depth and view direction, the temporary name, the
// placed-bar list, explode, plan rotation, the view turned to the cut and the listing.
//
// Records, listed once (fileFields; the placed-bar list DXF-only first and DWG-only last): DWG after the owner's,
// class version 0 (301 for any other), the type as four raw little-endian bytes, the name as code-page bytes, the
// placed bars as soft pointers; the reader keeps only ids of placed bars, proxies and objects whose class it cannot
// tell (a notify open that fails). DXF: 100 "MoRcFormworkCut", the placed bars (90, 330), 10-13, 40, 41, 340, 70 (16
// bits, read back with its sign), 1 (empty text for no name); no version; 52 without the subclass marker. Id lists
// go through DwgInIdArray/DxfInIdArray.
#include <cmath>
#include <limits>

#include "FormworkCutTestSupport.h"
#include "db/AcDbExtents.h"
#include "db/file/AcDbProxyEntity.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"
#include "rx/AcRxClass.h"

namespace formwork_cut_test {
namespace {

using FormworkCut = FormworkCutDrawing;

// Radians in one degree: multiply to turn a case's degrees into radians, divide to turn a result
// back for comparison.
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// Builds the cut through its runtime class descriptor instead of a constructor, so the tests see
// the state that descriptor gives an object. The caller owns the result, and a failed cast shows
// up as null.
std::unique_ptr<MoRcFormworkCut> FromCreateFunction() {
  return std::unique_ptr<MoRcFormworkCut>(MoRcFormworkCut::cast(MoRcFormworkCut::desc()->create()));
}

// Checks the defaults first, then sends the same object through both records, so a default that a
// record cannot carry fails here.
TEST_F(FormworkCut, TheCreateFunctionsCutRoundTripsThroughBothRecords) {
  const auto made = FromCreateFunction();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), nullptr);
  EXPECT_EQ(made->type(), 3);
  // The default depth is the largest finite double, not zero or a flag, so both a stored depth and
  // a printed one must cope with a number of this size.
  EXPECT_EQ(made->depth(), std::numeric_limits<double>::max());
  EXPECT_EQ(made->barReferenceCount(), 0);
  AcGePoint3d reference;
  AcGeVector3d x, y, z;
  made->getCoordinateSystem(reference, x, y, z);
  EXPECT_EQ(reference, AcGePoint3d::kOrigin);
  EXPECT_EQ(x, AcGeVector3d::kXAxis);
  EXPECT_EQ(y, AcGeVector3d::kYAxis);
  EXPECT_EQ(z, AcGeVector3d::kZAxis);

  DwgMemoryFiler dwg(AcDb::kFileFiler);
  ASSERT_EQ(made->dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  const auto dwgRead = FromCreateFunction();
  // A name is set before reading so that a null name afterwards proves the reader cleared it.
  // Without this line a reader that skipped the name would pass too.
  dwgRead->setName(L"before");
  ASSERT_EQ(dwgRead->dwgInFields(&dwg), Acad::eOk);
  EXPECT_EQ(dwgRead->name(), nullptr) << "name count 0 leaves no name";
  EXPECT_EQ(dwgRead->depth(), std::numeric_limits<double>::max());
  // The model space's id is no placed bar, yet appending by id accepts it: this form does not
  // check the class, which is left to the DWG reader's filter.
  EXPECT_EQ(dwgRead->appendBarReference(AcDbObjectId(db_->modelSpaceId())), Acad::eOk)
      << "list count 0 reads back as an empty list, not an absent one";

  DxfMemoryFiler dxf;
  ASSERT_EQ(made->dxfOutFields(&dxf), Acad::eOk);
  bool emptyName = false;
  // The position of group 1 is not assumed: one pair anywhere in the record with this code and an
  // empty wide string is enough.
  for (const DxfPair& pair : dxf.pairs()) emptyName = emptyName || (pair.code == 1 && pair.value == DxfPair::Value(std::wstring()));
  EXPECT_TRUE(emptyName) << "group 1 carries the empty text";
  dxf.rewindFiler();
  const auto dxfRead = FromCreateFunction();
  // As in the DWG half, the old name must go. The empty text has to come back as a null name, not
  // as a pointer to an empty string.
  dxfRead->setName(L"before");
  ASSERT_EQ(dxfRead->dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(dxfRead->name(), nullptr);
  EXPECT_EQ(dxfRead->type(), 3);
}

// Every value set here differs from its default, and the type and depth are negative, so a dropped
// field or a lost sign cannot pass unnoticed.
TEST_F(FormworkCut, FilledRecordsKeepEveryField) {
  const AcDbObjectId formwork = addRecordingFormwork();
  MoRcFormworkCut cut(L"Wall2", -7);
  cut.setFormworkId(formwork);
  // The axes are the world axes moved round by one place. They stay right-handed, since (0,1,0) x
  // (0,0,1) = (1,0,0), but a Z axis left at its default would be noticed.
  cut.setCoordinateSystem(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0));
  cut.setReinforcementArea(2.5);
  cut.setDepth(-40.0);
  // One set of expectations serves both formats, so the DWG and DXF readers are held to the same
  // result.
  const auto check = [&](const MoRcFormworkCut& read) {
    EXPECT_STREQ(read.name(), L"Wall2");
    EXPECT_EQ(read.type(), -7);
    EXPECT_EQ(read.reinforcementArea(), 2.5);
    EXPECT_EQ(read.depth(), -40.0);
    EXPECT_EQ(read.getFormworkId(), formwork);
    AcGePoint3d reference;
    AcGeVector3d x, y, z;
    read.getCoordinateSystem(reference, x, y, z);
    EXPECT_EQ(reference, AcGePoint3d(1, 2, 3));
    EXPECT_EQ(z, AcGeVector3d(1, 0, 0));
  };
  DwgMemoryFiler dwg(AcDb::kFileFiler, db_.get());
  ASSERT_EQ(cut.dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  MoRcFormworkCut fromDwg;
  ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
  check(fromDwg);
  DxfMemoryFiler dxf(AcDb::kFileFiler, db_.get());
  ASSERT_EQ(cut.dxfOutFields(&dxf), Acad::eOk);
  dxf.rewindFiler();
  MoRcFormworkCut fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  check(fromDxf);
}

TEST_F(FormworkCut, TheDwgReaderKeepsOnlyPlacedBarsProxiesAndUnknownObjects) {
  const AcDbObjectId formwork = addRecordingFormwork();
  const AcDbObjectId cutId = addOutlinedCut(formwork);
  const AcDbObjectId line = appendToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  const AcDbObjectId bar = addPlacedBar(addDefinition(1), cutId);
  const AcDbObjectId proxy = appendToModelSpace(new AcDbProxyEntity());
  {
    OpenedObject<MoRcFormworkCut> cut(cutId, AcDb::kForWrite);
    // The bulk form takes the null id, the line and the proxy as they are, whereas
    // appendBarReference refuses a null id. That is how the list comes to hold ids the reader must
    // drop.
    ASSERT_EQ(cut->addBarReferences(Ids({AcDbObjectId::kNull, line, proxy})), Acad::eOk);
  }
  // addPlacedBar had already listed its bar, so that id stands first and the bulk ids follow in
  // the order given.
  EXPECT_EQ(listedBars(cutId), Ids({bar, AcDbObjectId::kNull, line, proxy}));
  DwgMemoryFiler dwg(AcDb::kFileFiler, db_.get());
  {
    OpenedObject<MoRcFormworkCut> cut(cutId, AcDb::kForRead);
    ASSERT_EQ(cut->dwgOutFields(&dwg), Acad::eOk);
  }
  dwg.rewind();
  MoRcFormworkCut read;
  ASSERT_EQ(read.dwgInFields(&dwg), Acad::eOk);
  AcDbObjectIdArray kept;
  read.getBarReferences(kept);
  // Four ids were listed and two survive: the null id and the line are dropped, and the remaining
  // ids keep their order.
  EXPECT_EQ(kept, Ids({bar, proxy}));
  EXPECT_EQ(read.entityCount(), 2) << "the outline comes back through the owner's record";
}

// The record is put together by hand and ends after the two numbers. The reader therefore has to
// give its answer before it asks for the type or anything behind it.
TEST_F(FormworkCut, ANewerClassVersionIsLeftToAProxy) {
  MoRcFormworkCut cut;
  DwgMemoryFiler dwg(AcDb::kFileFiler);
  // The qualified call runs the owner's writer alone, without the cut's own fields, so the test
  // can supply what follows.
  ASSERT_EQ(cut.MoRcOwner::dwgOutFields(&dwg), Acad::eOk);
  dwg.writeUInt32(23);
  dwg.writeUInt32(1);
  dwg.rewind();
  MoRcFormworkCut read;
  EXPECT_EQ(read.dwgInFields(&dwg), Acad::eMakeMeProxy);
}

// The type is 32 bits wide in memory, so a value outside the signed 16-bit range does not survive
// a DXF round trip.
TEST_F(FormworkCut, TheDxfTypeIsSixteenBits) {
  struct Case {
    Adesk::Int32 type;
    std::int64_t filed;
    Adesk::Int32 read;
  };
  // Only the low 16 bits are filed: 0x12345 loses its leading 1 and becomes 0x2345. 0x18000 leaves
  // 0x8000, whose top bit is the sign, hence -32768. Small negative values such as -2 pass
  // unchanged.
  const Case cases[] = {{3, 3, 3}, {-2, -2, -2}, {0x12345, 0x2345, 0x2345}, {0x18000, -32768, -32768}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    MoRcFormworkCut cut(nullptr, c.type);
    DxfMemoryFiler dxf;
    ASSERT_EQ(cut.dxfOutFields(&dxf), Acad::eOk);
    std::int64_t filed = 0;
    for (const DxfPair& pair : dxf.pairs()) {
      // The loop does not stop at the first match, so if several pairs had code 70, the last would
      // count.
      if (pair.code == 70) filed = std::get<std::int64_t>(pair.value);
    }
    EXPECT_EQ(filed, c.filed);
    dxf.rewindFiler();
    MoRcFormworkCut read;
    ASSERT_EQ(read.dxfInFields(&dxf), Acad::eOk);
    EXPECT_EQ(read.type(), c.read);
  }
}

// The depth is the negated component of the vector along the cut's Z axis, here the world Z axis:
// (0,0,5) gives -5 and (0,0,-5) gives 5. A vector that is not parallel to the axis is refused.
TEST_F(FormworkCut, DepthIsMeasuredAgainstTheZAxis) {
  struct Case {
    AcGeVector3d vector;
    Acad::ErrorStatus status;
    double depth;
  };
  const Case cases[] = {
      {{0, 0, 5}, Acad::eOk, -5.0},
      {{0, 0, -5}, Acad::eOk, 5.0},
      {{0, 0.0001, -2}, Acad::eOk, 2.0},  // parallel within 0.001
      {{0, 1, 0}, Acad::eInvalidInput, 7.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    MoRcFormworkCut cut;
    // 7.0 is a marker: the perpendicular vector of the last case must be refused with the old
    // depth still in place.
    cut.setDepth(7.0);
    EXPECT_EQ(cut.setDepthFromVector(c.vector), c.status);
    EXPECT_NEAR(cut.depth(), c.depth, 1e-6);
    if (c.status == Acad::eOk) {
      // viewDirection carries the depth as its length and is no unit vector: a depth of -5 gives
      // (0,0,5) again. The loose tolerance is for the slightly tilted vector, whose sideways part
      // of 0.0001 is lost.
      EXPECT_TRUE(cut.viewDirection().isEqualTo(c.vector, AcGeTol(1e-3, 1e-3)));
    }
  }
}

// The whole text is compared with its case, so neither lower case nor a longer name with the same
// beginning counts, and a cut without a name must be handled as well.
TEST_F(FormworkCut, OnlyTheExactTemporaryNameIsTemporary) {
  const std::pair<const wchar_t*, bool> cases[] = {
      {L"MORCTMPCUT", true}, {L"morctmpcut", false}, {L"MORCTMPCUT1", false}, {nullptr, false}};
  for (const auto& [name, temporary] : cases) {
    MoRcFormworkCut cut(name, 3);
    EXPECT_EQ(cut.isTemporary(), temporary) << (name != nullptr ? "named" : "no name");
  }
}

TEST_F(FormworkCut, ThePlacedBarListRefusesWhatItCannotList) {
  const AcDbObjectId formwork = addRecordingFormwork();
  const AcDbObjectId cutId = addOutlinedCut(formwork);
  const AcDbObjectId definition = addDefinition(1);
  // The bar is appended to the drawing directly, not through addPlacedBar, which would list it in
  // the cut and make the first append below a duplicate.
  const AcDbObjectId bar = appendToModelSpace(concrete_test::NewPlacedBar(definition, cutId));
  OpenedObject<MoRcFormworkCut> cut(cutId, AcDb::kForWrite);
  EXPECT_EQ(cut->appendBarReference(AcDbObjectId::kNull), Acad::eInvalidInput);
  EXPECT_EQ(cut->appendBarReference(bar), Acad::eOk);
  EXPECT_EQ(cut->appendBarReference(bar), Acad::eInvalidInput) << "the form by id lists an id once";
  // An empty array is reported as invalid input rather than as a success that changes nothing, and
  // removing an id that is not listed is treated the same way.
  EXPECT_EQ(cut->addBarReferences(AcDbObjectIdArray()), Acad::eInvalidInput);
  EXPECT_EQ(cut->removeBarReference(db_->modelSpaceId()), Acad::eInvalidInput);
  AcDbEntity* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, bar, AcDb::kForRead), Acad::eOk);
  // The bar is passed as an open object. The call closes it and opens it again, so the pointer
  // must be checked afterwards before it is used or closed.
  EXPECT_EQ(cut->appendBarReference(opened), Acad::eOk);
  EXPECT_EQ(cut->appendBarReference(opened), Acad::eOk) << "the form by object does not test the list";
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(opened->isReadEnabled() && !opened->isWriteEnabled()) << "opened again in its own mode";
  opened->close();
  // One entry by id and two by object make three entries for the same bar, while the pending list
  // below holds its id once.
  EXPECT_EQ(cut->barReferenceCount(), 3);
  EXPECT_EQ(cut->pendingBarReferences(), Ids({bar}));
}

TEST_F(FormworkCut, ANewBarIsPostedAndListedEvenByACutOutsideTheDrawing) {
  MoRcFormworkCut loose;
  AcDbObjectId id;
  EXPECT_EQ(loose.addNewBarReference(nullptr, id), Acad::eInvalidInput);
  // The error does not mean that nothing happened: the bar is already in the drawing, its id is
  // returned and the cut lists it. A caller must not delete the bar or add it again on this
  // status.
  EXPECT_EQ(loose.addNewBarReference(new MoRcBarReference(), id), Acad::eNullObjectId);
  EXPECT_FALSE(id.isNull());
  EXPECT_EQ(loose.barReferenceCount(), 1);
  OpenedObject<AcDbEntity> posted(id, AcDb::kForRead);
  EXPECT_TRUE(posted) << "the bar is in model space";
}

// The bars of two definitions are placed alternately, so the result shows both the filtering and
// the order.
TEST_F(FormworkCut, BarsOfADefinitionComeInListOrderForTheCutAndTheDefinition) {
  const AcDbObjectId formwork = addRecordingFormwork();
  const AcDbObjectId cutId = addOutlinedCut(formwork);
  const AcDbObjectId first = addDefinition(1);
  const AcDbObjectId second = addDefinition(2);
  // A braced list is evaluated from left to right, so the array order is also the order in which
  // the cut lists the bars.
  const AcDbObjectId bars[] = {addPlacedBar(first, cutId), addPlacedBar(second, cutId), addPlacedBar(first, cutId)};
  AcDbObjectIdArray found;
  {
    OpenedObject<MoRcFormworkCut> cut(cutId, AcDb::kForRead);
    // The return value is the length of the whole list, 3, not the number of matches, 2. Use the
    // array's length for the latter.
    EXPECT_EQ(cut->getBarReferencesOfDefinition(first, found), 3) << "the number of listed ids";
  }
  EXPECT_EQ(found, Ids({bars[0], bars[2]}));
  AcDbObjectIdArray collected;
  OpenedObject<MoRcBarDefinition> definition(first, AcDb::kForRead);
  definition->collectPlacedBars(collected);
  EXPECT_EQ(collected, found);
}

TEST_F(FormworkCut, ACutWithBarsIsNotExploded) {
  const AcDbObjectId formwork = addRecordingFormwork();
  const AcDbObjectId cutId = addOutlinedCut(formwork);
  // The case without a bar has to come first, because both passes use the same cut and the bar
  // placed in the second one stays.
  for (const bool withBar : {false, true}) {
    SCOPED_TRACE(withBar);
    if (withBar) addPlacedBar(addDefinition(1), cutId);
    OpenedObject<MoRcFormworkCut> cut(cutId, AcDb::kForRead);
    AcDbVoidPtrArray parts;
    EXPECT_EQ(cut->explodeAsEntity(parts), withBar ? Acad::eNotApplicable : Acad::eOk);
    EXPECT_EQ(parts.length(), withBar ? 0 : 2);
    // The exploded parts belong to the caller and are in no drawing, so they are deleted here. The
    // count below shows that the cut kept its own two entities.
    for (void* part : parts) delete static_cast<AcDbEntity*>(part);
    EXPECT_EQ(cut->entityCount(), 2);
  }
}

// The angle between the cut's X axis and the world X axis loses its sign, so -30 degrees gives 30.
// When the cut looks up, with Z at (0,0,-1), 180 is taken off: 30 - 180 = -150. A vertical section
// gives 0.
TEST_F(FormworkCut, PlanRotationIsUnsignedAndNegativeLookingUp) {
  struct Case {
    const char* label;
    AcGeVector3d x, z;
    double degrees;
  };
  const Case cases[] = {
      {"vertical section", {1, 0, 0}, {0, -1, 0}, 0.0},
      {"plan, X at -30 degrees", {std::cos(-30 * kDegree), std::sin(-30 * kDegree), 0}, {0, 0, 1}, 30.0},
      {"plan, X at 45 degrees", {std::cos(45 * kDegree), std::sin(45 * kDegree), 0}, {0, 0, 1}, 45.0},
      {"plan looking up, X at 30 degrees", {std::cos(30 * kDegree), std::sin(30 * kDegree), 0}, {0, 0, -1}, -150.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MoRcFormworkCut cut;
    // Y is computed as Z x X, which keeps each system right-handed. For the vertical section,
    // (0,-1,0) x (1,0,0) gives (0,0,1), so its Y axis points up.
    cut.setCoordinateSystem(AcGePoint3d::kOrigin, c.x, c.z.crossProduct(c.x), c.z);
    EXPECT_NEAR(cut.planRotation() / kDegree, c.degrees, 1e-9);
  }
}

TEST_F(FormworkCut, TheLocalBoxMeasuresTheOutlineInTheSectionsAxes) {
  struct Case {
    const char* label;
    bool outline;
    AcGeVector3d x, y;
    AcGePoint3d corner;
    AcGeVector3d xEdge, yEdge, zEdge;
  };
  // The outline covers 100 by 50 in world axes. In the turned system a point (x, y) has the
  // coordinates (y, -x), which run from 0 to 50 and from -100 to 0. The lowest corner is -100
  // times Y = (100,0,0), and the edges are 50 times X and 100 times Y. The outline is flat, so its
  // Z edge is zero.
  const Case cases[] = {
      {"world axes", true, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {100, 0, 0}, {0, 50, 0}, {0, 0, 0}},
      {"axes turned by 90 degrees", true, {0, 1, 0}, {-1, 0, 0}, {100, 0, 0}, {0, 50, 0}, {-100, 0, 0}, {0, 0, 0}},
      {"no outline: the section's own values", false, {0, 1, 0}, {-1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {-1, 0, 0},
       {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The cut without an outline gets no formwork either. Its box falls back to the reference
    // point and the unit axes, not to an empty box.
    const AcDbObjectId cutId = c.outline ? addOutlinedCut(addRecordingFormwork())
                                         : appendToModelSpace(new MoRcFormworkCut(L"Empty", 3));
    OpenedObject<MoRcFormworkCut> cut(cutId, AcDb::kForWrite);
    cut->setCoordinateSystem(AcGePoint3d::kOrigin, c.x, c.y, AcGeVector3d::kZAxis);
    AcGePoint3d corner;
    AcGeVector3d xEdge, yEdge, zEdge;
    cut->getLocalBox(corner, xEdge, yEdge, zEdge);
    EXPECT_TRUE(corner.isEqualTo(c.corner));
    EXPECT_TRUE(xEdge.isEqualTo(c.xEdge));
    EXPECT_TRUE(yEdge.isEqualTo(c.yEdge));
    EXPECT_TRUE(zEdge.isEqualTo(c.zEdge));
  }
}

TEST_F(FormworkCut, TheViewTurnsToTheCutUnlessItLooksAlongItAlready) {
  struct Case {
    const char* label;
    AcGeVector3d x, y, z;
    bool force;
    AcGePoint2d center;
    double width, height;
  };
  // Unforced, the plan cut leaves the view at its 16 by 9 start. Forced, the 100 by 50 outline is
  // centred at (50,25) with a tenth added: 110 by 55. The vertical cut sees the flat outline
  // edge-on, so the width is 110 and the height 0.
  const Case cases[] = {
      {"plan cut, view along Z", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, false, {8, 4.5}, 16, 9},
      {"plan cut, forced", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, true, {50, 25}, 110, 55},
      {"vertical cut", {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, false, {50, 0}, 110, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The view is state shared by the whole editor. Without the reset, the third case would start
    // from the view the forced case left behind.
    cadhost::ed::resetScriptsAndRecords();
    const AcDbObjectId cutId = addOutlinedCut(addRecordingFormwork());
    {
      OpenedObject<MoRcFormworkCut> cut(cutId, AcDb::kForWrite);
      cut->setCoordinateSystem(AcGePoint3d::kOrigin, c.x, c.y, c.z);
    }
    OpenedObject<MoRcFormworkCut> cut(cutId, AcDb::kForRead);
    // The cut is open for reading here: turning the view changes the editor's state and needs no
    // write access to the cut.
    cut->setViewToCut(c.force);
    const cadhost::ed::ViewState view = cadhost::ed::currentView();
    EXPECT_TRUE(view.direction.isEqualTo(c.z));
    EXPECT_TRUE(view.center.isEqualTo(c.center));
    EXPECT_NEAR(view.width, c.width, 1e-9);
    EXPECT_NEAR(view.height, c.height, 1e-9);
    EXPECT_NEAR(view.twist, 0.0, 1e-12) << "the section meets the world XY plane along its X axis";
  }
}

TEST_F(FormworkCut, TheListingShowsTheSectionAndItsBars) {
  const AcDbObjectId formwork = addRecordingFormwork();
  const AcDbObjectId named = addOutlinedCut(formwork, L"Wall1");
  const AcDbObjectId bar = addPlacedBar(addDefinition(1), named);
  const AcDbObjectId unnamed = addOutlinedCut(formwork, nullptr);
  // The expected text is built from pieces because the two cuts share the section and depth parts.
  // A cut without a name has no name line at all, rather than an empty one.
  const std::wstring section =
      L"\n\n\t\tReference point: 0.000, 0.000, 0.000\n\t\tX axis: 1.000, 0.000, 0.000\n"
      L"\t\tY axis: 0.000, 1.000, 0.000\n\t\tZ axis: 0.000, 0.000, 1.000\n\t\tType  : 3\n";
  // The depth was never set, so the largest double is printed, rounded to four digits.
  const std::wstring depth = L"\t\tMy cut depth: 1.798e+308\n\t\tArea Reinforcement: 0.000000\n\n";
  const struct {
    AcDbObjectId cut;
    std::wstring expected;
  } cases[] = {
      {named, section + L"\t\tMy name: Wall1\n" + depth + L"\t\tReference to MoRcBarReference 1:\n\t\t\tMoRcBarReference\t: " +
                  std::to_wstring(static_cast<int>(bar.asOldId())) + L", " + acadErrorStatusText(Acad::eOk) + L"\n"},
      {unnamed, section + depth + L"\t\tNo reference to MoRcBarReference\n"},
  };
  for (const auto& c : cases) {
    // Printed text accumulates, so it is cleared before each cut. Otherwise the search below could
    // find the owner's line from the previous listing.
    cadhost::ed::clearPrintedText();
    OpenedObject<MoRcFormworkCut> cut(c.cut, AcDb::kForRead);
    cut->list();
    const std::wstring& printed = cadhost::ed::printedText();
    EXPECT_NE(printed.find(L"\n\t\tNumber of entities 2\n"), std::wstring::npos) << "the owner's listing first";
    // This must stop the test: the sizes are unsigned, and with a shorter text the subtraction
    // below would wrap round to a huge start position.
    ASSERT_GE(printed.size(), c.expected.size());
    // The comparison covers the end of the text, since the owner's listing comes first and its
    // length is not fixed here. It also proves that nothing is printed after the bars.
    EXPECT_EQ(printed.substr(printed.size() - c.expected.size()), c.expected);
  }
}

}  // namespace
}  // namespace formwork_cut_test
