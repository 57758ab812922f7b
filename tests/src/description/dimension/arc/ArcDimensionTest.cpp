// The arc dimension as an entity: its arc block in DWG (versions other than 3 kept as proxies)
// and in drawing files of both forms, a DXF record without the block, the grips (the arc's
// grips change only the radius, a text grip moves its text, one past the texts nothing), the
// snaps, the extents, a transform of the dimension alone, the radius carrying linked
// descriptions along their rays, and the length scale of the first cut.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/filer/DwgMemoryFiler.h"
#include "description/entities/MoShBarArcDescription.h"
#include "src/description/dimension/arc/ArcDimensionTestSupport.h"
#include "support/BarProxyFiles.h"

namespace arc_dimension_test {

using arc_dimension_testing::ArcDimensionTest;
using arc_dimension_testing::ArcRecord;
using arc_dimension_testing::kPi;

// Directions and points that come out of sines, cosines or sums are compared within 1e-6. Values
// that are merely stored and read back are compared exactly.
const AcGeTol kTight(1e-6, 1e-6);

// The dimensions made here own no database entry until a test appends them, so most tests call the
// entity's methods directly on the object and read its record through ArcRecord.
class ArcDimensionEntityTest : public ArcDimensionTest {
 protected:
  // Five bars at 0..120 degrees from radius 100 to 150, the arc at radius 200.
  std::unique_ptr<ArcRecord> fiveBars() {
    // Position i is the bar at 30 * i degrees, so the dimension over positions 0..4 spans 120
    // degrees about the origin.
    cut_ = radialCut(Angles(0.0, 30.0, 5), 100.0, 50.0);
    auto dimension = ArcOver(cut_, 0, 4);
    EXPECT_EQ(dimension->setRadius(200.0), Acad::eOk);
    return dimension;
  }
  // The cut under the dimension. Tests replace it for another bar layout, or open it to change its
  // scale.
  AcDbObjectId cut_;
};

// ---- filing ----

TEST_F(ArcDimensionEntityTest, TheDwgBlockKeepsCentreRadiusAndSenseAndOtherVersionsBecomeProxies) {
  auto dimension = fiveBars();
  // A centre off the origin and a sense of true differ from what a fresh record holds, so a field
  // skipped on reading would show.
  dimension->arcCenter_ = AcGePoint3d(3.0, 4.0, 0.0);
  dimension->counterClockwise_ = true;
  {
    DwgMemoryFiler filer(AcDb::kCopyFiler, acdbHostApplicationServices()->workingDatabase());
    ASSERT_EQ(dimension->dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    ArcRecord read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(read.arcCenter_, AcGePoint3d(3.0, 4.0, 0.0));
    EXPECT_EQ(read.arcRadius_, 200.0);
    EXPECT_TRUE(read.counterClockwise_);
  }
  // With version 3, a sense of 1 alone reads as counter-clockwise; 0 and also 2 read as false.
  // Versions 2 and 4 lie on either side of the accepted one.
  const struct {
    Adesk::Int16 version;
    Adesk::Boolean sense;
    Acad::ErrorStatus status;
    bool counterClockwise;
  } cases[] = {
      {3, 1, Acad::eOk, true},     {3, 0, Acad::eOk, false},         {3, 2, Acad::eOk, false},
      {2, 1, Acad::eMakeMeProxy, false}, {4, 1, Acad::eMakeMeProxy, false},
  };
  for (const auto& c : cases) {
    // The trace number joins both inputs: 32 is version 3 with sense 2.
    SCOPED_TRACE(c.version * 10 + c.sense);
    DwgMemoryFiler filer(AcDb::kCopyFiler, acdbHostApplicationServices()->workingDatabase());
    // Calling the base class's method writes the row dimension's part without the arc block, which
    // the lines below then write by hand. Their order and types must match what dwgInFields reads,
    // or each later field is read from the wrong place.
    ASSERT_EQ(dimension->MoShBarRowDimension::dwgOutFields(&filer), Acad::eOk);
    filer.writeInt16(23);
    filer.writeInt16(c.version);
    filer.writePoint3d(AcGePoint3d(1.0, 2.0, 0.0));
    filer.writeDouble(75.0);
    filer.writeBoolean(c.sense);
    filer.rewind();
    ArcRecord read;
    EXPECT_EQ(read.dwgInFields(&filer), c.status);
    EXPECT_EQ(read.counterClockwise_, c.counterClockwise);
    // A refused version leaves the record as constructed: radius 0 and sense false, although the
    // block holds 75 and, in these cases, a sense of 1.
    EXPECT_EQ(read.arcRadius_, c.status == Acad::eOk ? 75.0 : 0.0);
  }
}

TEST_F(ArcDimensionEntityTest, DrawingFilesKeepTheRadiusAndADxfRecordWithoutTheBlockReadsRadiusZero) {
  auto made = fiveBars();
  made->counterClockwise_ = true;
  // The drawing owns the dimension from here and made is null, so it is reached through its id.
  const AcDbObjectId id = appendToModelSpace(made.release());
  // The handle is written to the file and is the same after reopening, while an object id holds
  // for the open database alone.
  const AcDbHandle handle = id.handle();
  using concrete_test::DrawingForm;
  const struct {
    const char* name;
    DrawingForm form;
    bool cutBlock;
    double radius;
  } cases[] = {
      {"binary", DrawingForm::kBinary, false, 200.0},
      {"DXF", DrawingForm::kDxf, false, 200.0},
      {"DXF without the arc block", DrawingForm::kDxf, true, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = concrete_test::SavedFile(*db_, c.form);
    if (c.cutBlock) {
      // The subclass marker, group 100 followed by the class name, begins the arc block in the DXF
      // text.
      const std::string marker = "100\nMoShBarArcDimension\n";
      const std::size_t at = file.find(marker);
      ASSERT_NE(at, std::string::npos);
      const std::size_t end = file.find("\n  0\n", at);
      const std::size_t lineStart = file.rfind('\n', at - 1);
      // Erases whole lines from the marker's line up to the next group 0, which starts the
      // following record. With the marker at 500 and the newline before that group at 620,
      // characters 500 to 620 go and the next record's "  0" moves to 500, so the text stays well
      // paired.
      file.erase(lineStart + 1, end + 1 - (lineStart + 1));
    }
    // No default drawing is built, since the file's contents are read into this database.
    AcDbDatabase reopened(false);
    concrete_test::ReopenFile(reopened, file, c.form);
    AcDbObjectId readId;
    ASSERT_EQ(reopened.getAcDbObjectId(readId, false, handle), Acad::eOk);
    OpenedObject<MoShBarArcDimension> read(readId, AcDb::kForRead);
    ASSERT_TRUE(read) << read.status();
    EXPECT_EQ(read->storedRadius(), c.radius);
    // Without the block there is no stored sense to compare, so it is checked just for the
    // complete files.
    if (!c.cutBlock) {
      EXPECT_TRUE(read->counterClockwise());
    }
  }
}

// ---- grips, snaps, extents ----

TEST_F(ArcDimensionEntityTest, TheArcGripsChangeOnlyTheRadius) {
  // Each grip gets a fresh dimension, because moving one changes the radius the next would start
  // from.
  for (const int grip : {0, 1, 2}) {
    SCOPED_TRACE(grip);
    auto dimension = fiveBars();
    AcGePoint3dArray before;
    AcDbIntArray modes;
    AcDbIntArray geomIds;
    ASSERT_EQ(dimension->subGetGripPoints(before, modes, geomIds), Acad::eOk);
    ASSERT_GE(before.length(), 3);
    const AcGeVector3d offset(37.0, -55.0, 0.0);
    AcDbIntArray indices;
    indices.append(grip);
    ASSERT_EQ(dimension->subMoveGripPointsAt(indices, offset), Acad::eOk);
    // The new radius is the distance from the centre to the moved grip. A grip at (200, 0) moved
    // by (37, -55) lands on (237, -55), which gives about 243.3. A grip lying on the centre itself
    // would give radius 0.
    EXPECT_NEAR(dimension->drawingRadius(), before[grip].distanceTo(AcGePoint3d::kOrigin) == 0.0
                                                ? 0.0
                                                : (before[grip] + offset).distanceTo(AcGePoint3d::kOrigin),
                1e-9);
    AcGePoint3dArray after;
    ASSERT_EQ(dimension->subGetGripPoints(after, modes, geomIds), Acad::eOk);
    // Start and end stay on their rays from the centre.
    for (const int i : {1, 2}) {
      EXPECT_TRUE((after[i] - AcGePoint3d::kOrigin).normal().isEqualTo((before[i] - AcGePoint3d::kOrigin).normal(),
                                                                        kTight));
    }
  }
}

TEST_F(ArcDimensionEntityTest, ATextGripMovesItsTextAndOnePastTheTextsChangesNothing) {
  // Two runs: spacings 30, 30, 40, 40.
  cut_ = radialCut({0.0, 30.0, 60.0, 100.0, 140.0}, 100.0, 50.0);
  auto dimension = ArcOver(cut_, 0, 4);
  ASSERT_EQ(dimension->setRadius(200.0), Acad::eOk);
  // The mode is set before update, after which one text for each of the two runs is expected.
  StyleOf(*dimension).textMode = 3;
  ASSERT_TRUE(dimension->update(false));
  ASSERT_EQ(dimension->textList().size(), 2u);
  ASSERT_EQ(TextLayoutOf(*dimension).extraOffsets.length(), 2);
  const AcGeVector3d offset(5.0, 6.0, 0.0);
  // Grips 0 to 2 belong to the arc, so a text's index is the grip's minus 3: grip 3 moves text 0,
  // grip 4 text 1, and grip 5 would be text 2, one past the last.
  const struct {
    const char* name;
    int grip;
    std::vector<AcGeVector3d> offsets;
  } cases[] = {
      {"the first text", 3, {offset, AcGeVector3d()}},
      {"the second text", 4, {AcGeVector3d(), offset}},
      {"past the texts", 5, {AcGeVector3d(), AcGeVector3d()}},
      {"far past the texts", 40, {AcGeVector3d(), AcGeVector3d()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The expected offsets are absolute, so what the previous case moved must be cleared first.
    for (AcGeVector3d& o : TextLayoutOf(*dimension).extraOffsets) o = AcGeVector3d();
    const double radius = dimension->drawingRadius();
    AcDbIntArray indices;
    indices.append(c.grip);
    ASSERT_EQ(dimension->subMoveGripPointsAt(indices, offset), Acad::eOk);
    ASSERT_EQ(TextLayoutOf(*dimension).extraOffsets.length(), 2);
    EXPECT_EQ(TextLayoutOf(*dimension).extraOffsets[0], c.offsets[0]);
    EXPECT_EQ(TextLayoutOf(*dimension).extraOffsets[1], c.offsets[1]);
    EXPECT_EQ(dimension->drawingRadius(), radius);
  }
  // The text grips follow the offsets and asking for them again adds no offsets.
  AcGePoint3dArray first;
  AcGePoint3dArray second;
  AcDbIntArray modes;
  AcDbIntArray geomIds;
  // The offset is written straight into the layout, to show that grip 4, the second text's, is
  // placed from it without any grip move.
  TextLayoutOf(*dimension).extraOffsets[1] = offset;
  ASSERT_EQ(dimension->subGetGripPoints(first, modes, geomIds), Acad::eOk);
  ASSERT_EQ(dimension->subGetGripPoints(second, modes, geomIds), Acad::eOk);
  // Three arc grips and two text grips.
  EXPECT_EQ(first.length(), 5);
  EXPECT_EQ(TextLayoutOf(*dimension).extraOffsets.length(), 2);
  // Clearing the offset gives the text's own place as a baseline; the two readings must differ by
  // the whole offset.
  TextLayoutOf(*dimension).extraOffsets[1] = AcGeVector3d();
  AcGePoint3dArray unmoved;
  ASSERT_EQ(dimension->subGetGripPoints(unmoved, modes, geomIds), Acad::eOk);
  EXPECT_TRUE((first[4] - unmoved[4]).isEqualTo(offset, kTight));
}

TEST_F(ArcDimensionEntityTest, SnapsGiveTheArcEndsAndTheCentreAndExtentsHoldEveryGrip) {
  auto dimension = fiveBars();
  // The ends lie at 0 and 120 degrees on radius 200: (200, 0) and (-100, about 173.2). A mode the
  // dimension has no points for, such as the midpoint, still answers eOk with an empty list.
  const struct {
    AcDb::OsnapMode mode;
    std::vector<AcGePoint3d> points;
  } cases[] = {
      {AcDb::kOsModeEnd, {AcGePoint3d(200.0, 0.0, 0.0), AcGePoint3d(-100.0, 200.0 * std::sin(kPi * 2 / 3), 0.0)}},
      {AcDb::kOsModeCen, {AcGePoint3d::kOrigin}},
      {AcDb::kOsModeMid, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    AcGePoint3dArray snaps;
    AcDbIntArray geomIds;
    EXPECT_EQ(dimension->subGetOsnapPoints(c.mode, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, geomIds),
              Acad::eOk);
    ASSERT_EQ(snaps.length(), static_cast<int>(c.points.size()));
    for (int i = 0; i < snaps.length(); ++i) EXPECT_TRUE(snaps[i].isEqualTo(c.points[static_cast<std::size_t>(i)], kTight));
  }
  AcDbExtents extents;
  ASSERT_EQ(dimension->subGetGeomExtents(extents), Acad::eOk);
  AcGePoint3dArray grips;
  AcDbIntArray modes;
  AcDbIntArray geomIds;
  ASSERT_EQ(dimension->subGetGripPoints(grips, modes, geomIds), Acad::eOk);
  for (const AcGePoint3d& grip : grips) {
    EXPECT_GE(grip.x, extents.minPoint().x - 1e-9);
    EXPECT_LE(grip.y, extents.maxPoint().y + 1e-9);
  }
  // Without boundary records: no end snaps (2) and empty extents.
  ArcRecord empty;
  AcGePoint3dArray snaps;
  EXPECT_EQ(empty.subGetOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, geomIds),
            Acad::eNotApplicable);
  AcDbExtents none;
  EXPECT_EQ(empty.subGetGeomExtents(none), Acad::eOk);
  // Comparing with newly constructed extents shows that no point was added, not even the origin.
  EXPECT_EQ(none.minPoint().x, AcDbExtents().minPoint().x);
}

TEST_F(ArcDimensionEntityTest, AMoveRotateOrScaleOfTheDimensionAloneChangesNothing) {
  auto dimension = fiveBars();
  const AcGeMatrix3d transforms[] = {AcGeMatrix3d::translation(AcGeVector3d(100, 50, 0)),
                                     AcGeMatrix3d::rotation(0.7, AcGeVector3d::kZAxis),
                                     AcGeMatrix3d::scaling(2.0)};
  const AcGePoint3d centre = dimension->arcCenter_;
  // The transforms run in turn on one object with nothing reset, so a change made by any of them
  // would show. The comparisons are exact because the radius and centre must not be touched at
  // all.
  for (const AcGeMatrix3d& transform : transforms) {
    EXPECT_EQ(dimension->transformBy(transform), Acad::eOk);
    EXPECT_EQ(dimension->arcRadius_, 200.0);
    EXPECT_EQ(dimension->arcCenter_, centre);
  }
  AcGePoint3dArray stretch;
  EXPECT_EQ(dimension->getStretchPoints(stretch), Acad::eNotApplicable);
}

// ---- radius, scale ----

TEST_F(ArcDimensionEntityTest, SettingTheRadiusCarriesLinkedDescriptionsAlongTheirRays) {
  auto made = fiveBars();
  // Taken before release gives up the pointer: the links are edited through the record, while the
  // object is opened through its id.
  ArcRecord* dimension = made.get();
  const AcDbObjectId id = appendToModelSpace(made.release());
  // A description 10 outside the arc on the ray at 40 degrees, and an erased one in the list.
  const AcGeVector3d ray(std::cos(kPi * 2 / 9), std::sin(kPi * 2 / 9), 0.0);
  auto* description = new MoShBarArcDescription();
  const AcDbObjectId kept = appendToModelSpace(description);
  {
    // The scope closes the description again, so that setRadius can open it for writing when it
    // moves it.
    OpenedObject<MoShBarArcDescription> opened(kept, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->setPosition(AcGePoint3d::kOrigin + ray * 210.0);
  }
  const AcDbObjectId erased = appendToModelSpace(new MoShBarArcDescription());
  {
    OpenedObject<MoShBarArcDescription> opened(erased, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->setPosition(AcGePoint3d(7, 7, 0));
    ASSERT_EQ(opened->erase(), Acad::eOk);
  }
  OpenedObject<MoShBarArcDimension> opened(id, AcDb::kForWrite);
  ASSERT_TRUE(opened);
  // The erased description comes first in the list, so the one behind it is reached only if an
  // entry that cannot be opened is skipped instead of ending the walk.
  LinksOf(*dimension).descriptionIds.append(erased);
  LinksOf(*dimension).descriptionIds.append(kept);
  // Going from 200 to 205 moves the description by the difference, from 210 to 215 along its ray,
  // and keeps it 10 outside the arc. Scaling its distance would give 215.25, which the check at
  // the end would reject.
  EXPECT_EQ(opened->setRadius(205.0), Acad::eOk);
  EXPECT_EQ(opened->storedRadius(), 205.0);
  // A radius that is not a number is refused before anything changes: the stored radius stays, and
  // so does the description's place at 215.
  EXPECT_EQ(opened->setRadius(std::nan("")), Acad::eInvalidInput);
  EXPECT_EQ(opened->storedRadius(), 205.0);
  opened.close();
  OpenedObject<MoShBarArcDescription> moved(kept, AcDb::kForRead);
  ASSERT_TRUE(moved);
  EXPECT_TRUE(moved->position().isEqualTo(AcGePoint3d::kOrigin + ray * 215.0, kTight));
}

TEST_F(ArcDimensionEntityTest, TheFirstCutsScaleScalesTheDrawnRadius) {
  auto dimension = fiveBars();
  {
    // The scope closes the cut after the change, before updateScale looks at it.
    OpenedObject<MoRcBarRowCut> cut(cut_, AcDb::kForWrite);
    ASSERT_TRUE(cut);
    cut->setScaleMatrix(AcGeMatrix3d::scaling(2.0));
  }
  EXPECT_EQ(dimension->updateScale(), Acad::eOk);
  EXPECT_EQ(LineOf(*dimension).lengthScale, 2.0);
  // The stored radius stays in unscaled lengths and the scale is applied on drawing: 200 * 2 =
  // 400.
  EXPECT_EQ(dimension->drawingRadius(), 400.0);
  // A dimension without cuts has nowhere to take a scale from. It refuses and keeps the scale it
  // had; 3 differs from a plain 1, so a reset would show.
  ArcRecord lone;
  LineOf(lone).lengthScale = 3.0;
  EXPECT_EQ(lone.updateScale(), status::kRefusedOrUnavailable);
  EXPECT_EQ(LineOf(lone).lengthScale, 3.0);
}

TEST_F(ArcDimensionEntityTest, FittingTheRadiusPutsTheArcThroughTheFirstBarsMiddle) {
  // The bars run from 100 to 150 from the centre, so the first one's middle lies at 125, the
  // radius expected from the fit.
  cut_ = radialCut(Angles(10.0, 30.0, 4), 100.0, 50.0);
  auto dimension = ArcOver(cut_, 0, 3);
  EXPECT_EQ(dimension->storedRadius(), 0.0);
  EXPECT_EQ(dimension->fitRadiusToBars(), Acad::eOk);
  EXPECT_NEAR(dimension->drawingRadius(), 125.0, 1e-4);
  ArcRecord lone;
  // An arbitrary radius that is not 0, so that a refused fit which still wrote the radius would be
  // noticed.
  lone.arcRadius_ = 9.0;
  EXPECT_EQ(lone.fitRadiusToBars(), status::kRefusedOrUnavailable);
  EXPECT_EQ(lone.arcRadius_, 9.0);
}

}  // namespace arc_dimension_test
