// The side description: its two cornered leaders, the bubble sliding between the corners while
// the leader ends stay, the label rows stacked under the bubble, the grips and their moves, a
// scale, and its block (versions, a newer one kept as a proxy, DXF under its own marker).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "VariantTestSupport.h"
#include "db/AcDbLayerTable.h"
#include "db/filer/DxfMemoryFiler.h"
#include "description/entities/MoShBarSideDescription.h"

namespace side_description_test {

using cadhost::gi::PrimitiveKind;
using cadhost::gi::RecordedPrimitive;
using description_test::DescriptionTest;
using variant_test::ExpectPoint;
using variant_test::GripsOf;
using variant_test::MoveGrip;
using variant_test::RoundSizes;

class SideDescription : public DescriptionTest {
 protected:
  // The bubble at the origin between corners (-4, 0) and (4, 0), both leaders 2 long downward,
  // radius `radius`.
  static std::unique_ptr<MoShBarSideDescription> Side(double radius = 1.0) {
    auto d = std::make_unique<MoShBarSideDescription>(AcGePoint3d(0.0, 0.0, 0.0), AcGeVector3d(-4.0, 0.0, 0.0),
                                                      AcGeVector3d(0.0, -2.0, 0.0), AcGeVector3d(4.0, 0.0, 0.0),
                                                      AcGeVector3d(0.0, 2.0, 0.0));
    RoundSizes(*d, radius);
    return d;
  }
  static std::vector<std::vector<AcGePoint3d>> Polylines(const std::vector<RecordedPrimitive>& drawn) {
    std::vector<std::vector<AcGePoint3d>> lines;
    for (const RecordedPrimitive& p : drawn) {
      if (p.kind == PrimitiveKind::kPolyline) lines.push_back(p.points);
    }
    return lines;
  }
};

// The leaders start on the bubble's circle on each limit's side and run over the corners to
// the ends; the second leader's direction is the first's (its own vector gives only its
// length). A bubble of radius 0 hides them.
TEST_F(SideDescription, LeadersRunFromTheBubbleOverTheCornersToTheBar) {
  auto d = Side();
  EXPECT_EQ(d->leaderDirection(), AcGeVector3d(0.0, -1.0, 0.0));
  EXPECT_EQ(d->firstLeaderLength(), 2.0);
  EXPECT_EQ(d->secondLeaderLength(), 2.0);
  const std::vector<std::vector<AcGePoint3d>> lines = Polylines(variant_test::Drawing(*d));
  ASSERT_EQ(lines.size(), 2u);
  const std::vector<AcGePoint3d> first = {{-1, 0, 0}, {-4, 0, 0}, {-4, -2, 0}};
  const std::vector<AcGePoint3d> second = {{1, 0, 0}, {4, 0, 0}, {4, -2, 0}};
  EXPECT_EQ(lines[0], first);
  EXPECT_EQ(lines[1], second);

  auto hidden = Side(0.0);
  EXPECT_TRUE(Polylines(variant_test::Drawing(*hidden)).empty());
}

// The leaders are drawn on the leader layer, without markers of their own.
TEST_F(SideDescription, LeadersTakeTheLeaderLayer) {
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(db_->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
  auto* record = new AcDbLayerTableRecord();
  record->setName(L"LEADERS");
  AcDbObjectId leaders;
  ASSERT_EQ(table->add(leaders, record), Acad::eOk);
  record->close();
  table->close();
  auto d = Side();
  d->setLayers(nullptr, &leaders, nullptr, nullptr);
  int polylines = 0;
  for (const RecordedPrimitive& p : variant_test::Drawing(*d)) {
    if (p.kind != PrimitiveKind::kPolyline) continue;
    ++polylines;
    EXPECT_EQ(p.traits.layer, leaders);
    EXPECT_EQ(p.traits.selectionMarker, 1) << "the bubble's marker stays";
  }
  EXPECT_EQ(polylines, 2);
}

// The bubble follows the cursor between the corners; one that would come within its radius of
// a corner, or pass it, keeps only the movement along the leaders. The leader ends stay.
TEST_F(SideDescription, BubbleSlidesBetweenTheCornersAndTheEndsStay) {
  struct Case {
    const char* name;
    AcGePoint3d cursor;
    AcGePoint3d bubble;
    AcGeVector3d firstLimit, secondLimit;
    double length;
  };
  const Case cases[] = {
      {"between the corners", {2, 1, 0}, {2, 1, 0}, {-6, 0, 0}, {2, 0, 0}, 3.0},
      {"within a radius of the second corner", {3.5, 1, 0}, {0, 1, 0}, {-4, 0, 0}, {4, 0, 0}, 3.0},
      {"past the second corner", {5, 0, 0}, {0, 0, 0}, {-4, 0, 0}, {4, 0, 0}, 2.0},
      {"past the first corner, downward", {-7, -1, 0}, {0, -1, 0}, {-4, 0, 0}, {4, 0, 0}, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = Side();
    EXPECT_TRUE(d->setConstrainedPosition(c.cursor));
    ExpectPoint(d->position(), c.bubble);
    EXPECT_TRUE(d->firstLimit().isEqualTo(c.firstLimit));
    EXPECT_TRUE(d->secondLimit().isEqualTo(c.secondLimit));
    EXPECT_DOUBLE_EQ(d->firstLeaderLength(), c.length);
    EXPECT_DOUBLE_EQ(d->secondLeaderLength(), c.length);
    ExpectPoint(d->firstLeaderEnd(), AcGePoint3d(-4, -2, 0));
    ExpectPoint(d->secondLeaderEnd(), AcGePoint3d(4, -2, 0));
  }
}

// A bubble moved past the leader ends takes negative lengths, so the ends still stay; a point
// that is not finite moves nothing.
TEST_F(SideDescription, BubbleBeyondTheEndsAndAPointThatIsNotFinite) {
  auto d = Side();
  EXPECT_TRUE(d->setConstrainedPosition(AcGePoint3d(0.0, -5.0, 0.0)));
  EXPECT_DOUBLE_EQ(d->firstLeaderLength(), -3.0);
  ExpectPoint(d->firstLeaderEnd(), AcGePoint3d(-4, -2, 0));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(d->setConstrainedPosition(AcGePoint3d(nan, 0.0, 0.0)));
  ExpectPoint(d->position(), AcGePoint3d(0.0, -5.0, 0.0));
}

// The label rows hang under the bubble, each centred on it, the first one its text height below
// 1.1 radii under the centre, the next one its height lower; turned with the text.
TEST_F(SideDescription, LabelRowsStackUnderTheBubble) {
  struct Case {
    const char* name;
    double angle;
    AcGePoint3d firstCentre, secondCentre;  // the row grips: the rows' centres
  };
  // Radius 2, label height 1: a row's box reaches 1 above and 0.25 below its baseline, 1.25.
  // First baseline at -2.2 - 1.25 = -3.45, its centre 0.625 higher; the second 1.25 lower.
  const Case cases[] = {
      {"level", 0.0, {0, -2.825, 0}, {0, -4.075, 0}},
      {"turned a quarter", 3.141592653589793 / 2.0, {2.825, 0, 0}, {4.075, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = Side(2.0);
    d->setTextAngle(c.angle);
    ASSERT_TRUE(d->addLabelRow(L"AB"));
    ASSERT_TRUE(d->addLabelRow(L"CDEF"));
    const AcGePoint3dArray grips = GripsOf(*d);
    // 0 to 4 the bubble, 5 the rows' centre, 6 and 7 the rows, 8 and 9 the leader ends.
    ASSERT_EQ(grips.length(), 10);
    ExpectPoint(grips[6], c.firstCentre);
    ExpectPoint(grips[7], c.secondCentre);
    ExpectPoint(grips[5], c.firstCentre + (c.secondCentre - c.firstCentre) / 2.0);
    EXPECT_FALSE(d->labelsOnLeft());
  }
}

// Grips 0 to 3 resize the bubble, 4 slides it between the corners, 5 moves the label rows, 6
// one row, and the grips at the leader ends move nothing. The offset's z is dropped.
TEST_F(SideDescription, GripsAndTheirMoves) {
  struct Case {
    const char* name;
    int grip;
    AcGeVector3d offset;
    double radius;
    AcGePoint3d bubble;
    AcGeVector3d rowsOffset, rowOffset;
  };
  const Case cases[] = {
      {"size grip outward", 0, {1, 0, 0}, 2.0, {0, 0, 0}, {}, {}},
      {"centre within reach", 4, {2, 1, 5}, 1.0, {2, 1, 0}, {}, {}},
      {"centre past a corner", 4, {5, 0, 0}, 1.0, {0, 0, 0}, {}, {}},
      {"all label rows", 5, {1, 2, 3}, 1.0, {0, 0, 0}, {1, 2, 0}, {}},
      {"the label row", 6, {0, -1, 0}, 1.0, {0, 0, 0}, {}, {0, -1, 0}},
      {"first leader end", 7, {3, 3, 0}, 1.0, {0, 0, 0}, {}, {}},
      {"second leader end", 8, {3, 3, 0}, 1.0, {0, 0, 0}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = Side();
    ASSERT_TRUE(d->addLabelRow(L"AB"));
    ASSERT_EQ(GripsOf(*d).length(), 9);
    MoveGrip(*d, c.grip, c.offset);
    EXPECT_DOUBLE_EQ(d->bubbleRadius(), c.radius);
    ExpectPoint(d->position(), c.bubble);
    EXPECT_EQ(d->rows().offset(), c.rowsOffset);
    EXPECT_EQ(d->rowAt(0).offset(), c.rowOffset);
    ExpectPoint(d->firstLeaderEnd(), AcGePoint3d(-4, -2, 0));
    ExpectPoint(d->secondLeaderEnd(), AcGePoint3d(4, -2, 0));
  }
}

// Without label rows the grips are the bubble's and the two ends; grip 5 then shifts the
// (empty) label block only.
TEST_F(SideDescription, WithoutLabelRowsGripFiveShiftsTheEmptyLabelBlock) {
  auto d = Side();
  const AcGePoint3dArray grips = GripsOf(*d);
  ASSERT_EQ(grips.length(), 7);
  ExpectPoint(grips[5], AcGePoint3d(-4, -2, 0));
  ExpectPoint(grips[6], AcGePoint3d(4, -2, 0));
  MoveGrip(*d, 5, AcGeVector3d(1.0, 1.0, 0.0));
  EXPECT_EQ(d->rows().offset(), AcGeVector3d(1.0, 1.0, 0.0));
  ExpectPoint(d->position(), AcGePoint3d(0, 0, 0));
}

// A uniform scale of 2 doubles the limits and the direction vector; the stored lengths stay, so
// the outer legs double through the longer direction.
TEST_F(SideDescription, ScaleDoublesTheVectorsAndKeepsTheLengths) {
  auto d = Side();
  ASSERT_EQ(d->transformBy(AcGeMatrix3d::scaling(2.0)), Acad::eOk);
  EXPECT_EQ(d->firstLimit(), AcGeVector3d(-8.0, 0.0, 0.0));
  EXPECT_EQ(d->secondLimit(), AcGeVector3d(8.0, 0.0, 0.0));
  EXPECT_EQ(d->leaderDirection(), AcGeVector3d(0.0, -2.0, 0.0));
  EXPECT_EQ(d->firstLeaderLength(), 2.0);
  ExpectPoint(d->firstLeaderEnd(), AcGePoint3d(-8, -4, 0));
}

// The DWG block after the bar description's record: written in version 2 and read back; read
// from version 1 as well; version 3 is kept as a proxy with the side fields untouched. DXF files
// the block under its own marker: the writer's record reads back whole, and a record of the bar
// description's data alone (as other programs write it) keeps the values of the construction.
TEST_F(SideDescription, DwgBlockVersionsAndDxf) {
  auto written = Side();
  ASSERT_TRUE(written->setConstrainedPosition(AcGePoint3d(2.0, 1.0, 0.0)));
  struct Case {
    const char* name;
    Adesk::Int16 version;
    Acad::ErrorStatus status;
    bool taken;
  };
  const Case cases[] = {{"current", 2, Acad::eOk, true},
                        {"older", 1, Acad::eOk, true},
                        {"newer", 3, Acad::eMakeMeProxy, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DwgMemoryFiler filer;
    ASSERT_EQ(written->MoShBarDescription::dwgOutFields(&filer), Acad::eOk);
    filer.writeInt16(23);
    filer.writeInt16(c.version);
    filer.writeVector3d(written->firstLimit());
    filer.writeVector3d(written->secondLimit());
    filer.writeVector3d(written->leaderDirection());
    filer.writeDouble(written->firstLeaderLength());
    filer.writeDouble(written->secondLeaderLength());
    filer.rewind();
    MoShBarSideDescription read;
    ASSERT_EQ(read.dwgInFields(&filer), c.status);
    EXPECT_EQ(read.firstLimit(), c.taken ? AcGeVector3d(-6, 0, 0) : AcGeVector3d());
    EXPECT_EQ(read.secondLimit(), c.taken ? AcGeVector3d(2, 0, 0) : AcGeVector3d());
    EXPECT_EQ(read.leaderDirection(), c.taken ? AcGeVector3d(0, -1, 0) : AcGeVector3d());
    EXPECT_EQ(read.firstLeaderLength(), c.taken ? 3.0 : 0.0);
    EXPECT_EQ(read.secondLeaderLength(), c.taken ? 3.0 : 0.0);
  }
  // The writer's own record reads back whole.
  DwgMemoryFiler own;
  ASSERT_EQ(written->dwgOutFields(&own), Acad::eOk);
  own.rewind();
  MoShBarSideDescription again;
  ASSERT_EQ(again.dwgInFields(&own), Acad::eOk);
  EXPECT_EQ(again.secondLeaderEnd(), written->secondLeaderEnd());
  EXPECT_EQ(again.position(), written->position());

  for (const bool whole : {true, false}) {
    SCOPED_TRACE(whole ? "DXF, the writer's record" : "DXF, the bar description's data alone");
    DxfMemoryFiler dxf;
    ASSERT_EQ(whole ? written->dxfOutFields(&dxf) : written->MoShBarDescription::dxfOutFields(&dxf), Acad::eOk);
    dxf.rewindFiler();
    MoShBarSideDescription fromDxf;
    ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
    EXPECT_EQ(fromDxf.position(), written->position());
    EXPECT_EQ(fromDxf.firstLimit(), whole ? written->firstLimit() : AcGeVector3d());
    EXPECT_EQ(fromDxf.secondLimit(), whole ? written->secondLimit() : AcGeVector3d());
    EXPECT_EQ(fromDxf.leaderDirection(), whole ? written->leaderDirection() : AcGeVector3d());
    EXPECT_EQ(fromDxf.firstLeaderLength(), whole ? written->firstLeaderLength() : 0.0);
    EXPECT_EQ(fromDxf.secondLeaderLength(), whole ? written->secondLeaderLength() : 0.0);
    if (whole) {
      EXPECT_EQ(fromDxf.secondLeaderEnd(), written->secondLeaderEnd());
    }
  }
  // A newer version is kept as a proxy in DXF too.
  DxfMemoryFiler newer;
  ASSERT_EQ(written->MoShBarDescription::dxfOutFields(&newer), Acad::eOk);
  newer.writeSubclassMarker(L"MoShBarSideDescription");
  newer.writeInt16(static_cast<AcDb::DxfCode>(70), 23);
  newer.writeInt16(static_cast<AcDb::DxfCode>(71), 3);
  newer.rewindFiler();
  MoShBarSideDescription fromNewer;
  EXPECT_EQ(fromNewer.dxfInFields(&newer), Acad::eMakeMeProxy);
  EXPECT_EQ(fromNewer.firstLimit(), AcGeVector3d());
}

// A block whose vectors or lengths are not finite reads as zero in their place.
TEST_F(SideDescription, ValuesReadThatAreNotFiniteBecomeZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto written = Side();
  DwgMemoryFiler filer;
  ASSERT_EQ(written->MoShBarDescription::dwgOutFields(&filer), Acad::eOk);
  filer.writeInt16(23);
  filer.writeInt16(2);
  filer.writeVector3d(AcGeVector3d(nan, 0.0, 0.0));
  filer.writeVector3d(AcGeVector3d(4.0, 0.0, 0.0));
  filer.writeVector3d(AcGeVector3d(0.0, -1.0, 0.0));
  filer.writeDouble(std::numeric_limits<double>::infinity());
  filer.writeDouble(2.0);
  filer.rewind();
  MoShBarSideDescription read;
  ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(read.firstLimit(), AcGeVector3d());
  EXPECT_EQ(read.secondLimit(), AcGeVector3d(4.0, 0.0, 0.0));
  EXPECT_EQ(read.firstLeaderLength(), 0.0);
  EXPECT_EQ(read.secondLeaderLength(), 2.0);
}

}  // namespace side_description_test
