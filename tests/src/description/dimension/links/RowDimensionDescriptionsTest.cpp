// The line descriptions a bar-row dimension makes for its runs: the kind by placement code,
// its rows, leader and position, the run it labels and the link in the dimension; and the
// style of its first linked description handed to the row-description function.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/database/OpenedObject.h"
#include "common/geometry/Angles.h"
#include "common/units/UnitsAndInputs.h"
#include "description/entities/MoShBarDescription.h"
#include "description/entities/MoShBarLineDescription.h"
#include "description/entities/MoShBarSideDescription.h"
#include "description/parts/MoShRefLine.h"
#include "description/parts/MoShRefLineNode.h"
#include "interfaces/settings/FQDataItemingBar.h"
#include "interfaces/settings/FQDataItemingNet.h"
#include "src/description/dimension/RowCutTestSupport.h"

namespace row_dimension_descriptions_test {

using row_cut_testing::Dimension;
using row_cut_testing::Steps;

// Absolute tolerance, used for coordinates in drawing units and for a text angle in radians.
constexpr double kTolerance = 1e-9;

// Uses EXPECT rather than ASSERT, so every coordinate that is off gets reported and the calling
// test goes on.
void ExpectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// Takes degrees and returns radians, the unit the angle setters work in: 130 becomes about 2.269.
double Degrees(double value) { return value / 180.0 * rebar::kPi; }

// Tests build a dimension with addDimension, make one description for the run 3..7 with Create,
// and check the result as plain values from Read. Objects are opened in short scopes, so each step
// can open the same dimension or description again.
class RowDimensionDescriptionsTest : public row_cut_testing::RowCutTest {
 protected:
  // A dimension in model space over positions 0..10, 150 apart along X: bar point B0 = (0, -5),
  // the line 100 along +Y, a fixed text angle of 0.
  AcDbObjectId addDimension(Adesk::Int32 style) {
    // Eleven positions, 0 to 1500. The same list goes to the cut and to the dimension, so both
    // agree on where each position lies.
    const std::vector<double> xs = Steps({0.0}, 10, 150.0);
    // Holds only the cut of the latest call; a test that edits cut_ must do so before it adds
    // another dimension.
    cut_ = rowCutAlongX(xs);
    auto dimension = RowDimension({cut_}, xs, 0, 10);
    // With the offset of 100 along +Y this puts the anchor row at y = -5 + 100 = 95, the height
    // the position tests expect.
    LineOf(*dimension).barPoints.append(AcGePoint3d(0.0, -5.0, 0.0));
    StyleOf(*dimension).rowStyle = style;
    StyleOf(*dimension).textFollowsLine = false;
    TextLayoutOf(*dimension).angle = 0.0;
    // The drawing takes ownership of the released dimension; from here on it is reached only by
    // its id.
    return appendToModelSpace(dimension.release());
  }
  // createDescriptions for the run 3..7 with the given labels and id variable.
  static Acad::ErrorStatus Create(AcDbObjectId dimensionId, AcDbObjectId& id, const wchar_t* label1 = L"",
                                  const wchar_t* label2 = L"", Adesk::Int32 runNumber = 1,
                                  const AcGeVector3d& lineLeader = AcGeVector3d()) {
    // Opened for write because making a description also records its link in the dimension. A
    // failed open returns its status, which the caller's ASSERT on eOk catches.
    OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForWrite);
    EXPECT_TRUE(dimension);
    if (!dimension) return dimension.status();
    // The id works both ways: going in it names the object a leader will describe, coming back it
    // holds the new description or null. Limits are switched off, so the two points at the end are
    // only fillers.
    return dimension->createDescriptions(3, 7, label1, label2, false, false, id, AcDbObjectId::kNull,
                                         AcDbObjectId::kNull, AcDbObjectId::kNull, AcDbObjectId::kNull, runNumber,
                                         lineLeader, -1.0, AcGeVector3d(), AcGeVector3d(), false, AcGePoint3d(),
                                         AcGePoint3d());
  }
  // How far a leadered description stands back from its anchor: its bubble radius and one and a
  // half text heights, as a new description with the position-number row has them.
  static double StandBack() {
    // Measured on a description that never enters the drawing, with one row added first so that it
    // matches the single row of the made ones.
    MoShBarDescription fresh;
    fresh.addMaskRow(L"&I");
    return fresh.bubbleRadius() + 1.5 * fresh.maxTextHeight();
  }
  // The distance of a description from the line: 1 as a stored text size.
  static double PlacementDistance() {
    // The value is converted in place, so the expected positions follow the unit settings instead
    // of a fixed number.
    double distance = 1.0;
    UnitsAndInputs units;
    units.textSizeForSavingAcad(nullptr, &distance);
    return distance;
  }
  // The object the first leader of the description describes; the text angle and layout size.
  struct Made {
    const AcRxClass* kind = nullptr;
    int leaders = 0;
    AcDbObjectId described;
    AcGePoint3d leaderPoint;
    AcGePoint3d position;
    bool stateFlag = false;
    double width = 0.0;
    double height = 0.0;
    int maskRows = 0;
    std::wstring label1, label2;
    // Starts at -1 because 0 is a valid position; values that were never read then stand out.
    Adesk::Int32 first = -1, last = -1;
    double textAngle = 0.0;
    AcDbObjectId mainObject;
  };
  // Copies everything out, so the description is closed again before the caller checks it. Opening
  // it as the base class lets line and side descriptions be read the same way. If it can't be
  // opened, the defaults come back and the test is marked as failed.
  static Made Read(AcDbObjectId id) {
    Made made;
    OpenedObject<MoShBarDescription> description(id, AcDb::kForWrite);
    EXPECT_TRUE(description);
    if (!description) return made;
    made.kind = description->isA();
    // Leaders are counted over all nodes, while the described object and the point below come from
    // the first leader of the first node. Without one, the described id stays null.
    for (int i = 0; i < description->nodeCount(); ++i) made.leaders += description->nodeAt(i)->leaderCount();
    if (description->nodeCount() > 0 && description->nodeAt(0)->firstLeader() != nullptr) {
      const MoShRefLine& leader = *description->nodeAt(0)->firstLeader();
      made.described = leader.objectId();
      if (leader.pointCount() > 0) made.leaderPoint = leader.pointAt(0);
    }
    made.position = description->position();
    made.stateFlag = description->stateFlag();
    description->layoutSize(made.width, made.height);
    made.maskRows = description->maskRowCount();
    wchar_t first[100] = L"";
    wchar_t second[100] = L"";
    description->labelRows(first, 100, second, 100);
    made.label1 = first;
    made.label2 = second;
    description->xrecordValues(made.first, made.last);
    made.textAngle = description->textAngle();
    made.mainObject = description->mainObjectId();
    return made;
  }

  AcDbObjectId cut_;
};

// The code in each case's name is not the style number: style 3 gives code 2, style 2 gives code
// 6, and style 0 gives code 0 or, on a curved dimension, code 1.
TEST_F(RowDimensionDescriptionsTest, TheKindByPlacementCode) {
  const struct {
    const char* name;
    Adesk::Int32 style;
    bool curved;
    const AcRxClass* kind;
    int leaders;
  } cases[] = {
      {"code 0: a bar description beside the run", 0, false, MoShBarDescription::desc(), 0},
      {"code 2: with a leader from the middle", 3, false, MoShBarDescription::desc(), 1},
      {"code 5: with a leader at the end", 5, false, MoShBarDescription::desc(), 1},
      {"code 6: with a leader over the range", 2, false, MoShBarDescription::desc(), 1},
      {"code 4: a line description", 6, false, MoShBarLineDescription::desc(), 0},
      {"code 3: a side description", 4, false, MoShBarSideDescription::desc(), 0},
      {"code 1: a side description", 0, true, MoShBarSideDescription::desc(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new dimension for each case, so the link lists checked at the end hold exactly one entry.
    const AcDbObjectId dimensionId = addDimension(c.style);
    if (c.curved) {
      OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForWrite);
      ASSERT_TRUE(dimension);
      dimension->setCurved(true);
    }
    // Any entity will do here: it shows that a leader describes the object passed in and that the
    // variable is then overwritten with the new description's id.
    const AcDbObjectId given = addFormwork();
    AcDbObjectId id = given;
    ASSERT_EQ(Create(dimensionId, id, L"L1", L"L2", 4), Acad::eOk);
    ASSERT_FALSE(id.isNull());
    ASSERT_NE(id, given);
    const Made made = Read(id);
    // The exact class is compared, so a line or side description would not pass as its base class.
    EXPECT_EQ(made.kind, c.kind);
    EXPECT_EQ(made.leaders, c.leaders);
    if (c.leaders > 0) {
      EXPECT_EQ(made.described, given);
    }
    EXPECT_EQ(made.mainObject, dimensionId);
    EXPECT_EQ(made.maskRows, 1);
    EXPECT_EQ(made.label1, L"L1");
    EXPECT_EQ(made.label2, L"L2");
    EXPECT_EQ(made.first, 3);
    EXPECT_EQ(made.last, 7);
    // The link: the id and, at the same index, the run number.
    OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForRead);
    ASSERT_TRUE(dimension);
    AcDbObjectIdArray ids;
    AcArray<Adesk::Int32> runs;
    // The two lists run in parallel. Run number 4 differs from the entry's index 0, so the one
    // can't be mistaken for the other.
    dimension->descriptionIds(ids, &runs);
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], id);
    ASSERT_EQ(runs.length(), 1);
    EXPECT_EQ(runs[0], 4);
  }
}

TEST_F(RowDimensionDescriptionsTest, PositionsByPlacementCode) {
  // The run 3..7: 450 to 1050, the anchor row 5 below the bars plus 100 of offset.
  const double d = PlacementDistance();
  {
    SCOPED_TRACE("code 0: centred beside the anchor, the offset direction's distance away");
    AcDbObjectId id;
    ASSERT_EQ(Create(addDimension(0), id), Acad::eOk);
    const Made made = Read(id);
    // The middle of the run is (450 + 1050) / 2 = 750. Width and height come from the made
    // description, so the check holds for whatever size its layout has.
    ExpectPoint(made.position, AcGePoint3d(750.0 - made.width / 2.0, 95.0 - 0.6 * made.height + d, 0.0));
    EXPECT_EQ(made.label1, L"");
    EXPECT_FALSE(made.stateFlag);
  }
  {
    SCOPED_TRACE("code 2: half the size off the anchor towards the offset");
    AcDbObjectId id;
    ASSERT_EQ(Create(addDimension(3), id), Acad::eOk);
    const Made made = Read(id);
    ExpectPoint(made.position, AcGePoint3d(750.0 + made.width / 2.0, 95.0 + made.height / 2.0 + d, 0.0));
    ExpectPoint(made.leaderPoint, AcGePoint3d(750.0, 95.0, 0.0));
    EXPECT_TRUE(made.stateFlag);
  }
  {
    SCOPED_TRACE("code 6: back along the run from the range's start");
    AcDbObjectId id;
    ASSERT_EQ(Create(addDimension(2), id), Acad::eOk);
    const Made made = Read(id);
    // The range is the whole dimension, 0..10, so the leader starts at x = 0 and not at the run's
    // own start of 450.
    ExpectPoint(made.position, AcGePoint3d(-StandBack(), 95.0, 0.0));
    ExpectPoint(made.leaderPoint, AcGePoint3d(0.0, 95.0, 0.0));
  }
  {
    SCOPED_TRACE("code 5: back along the run and out along the offset");
    AcDbObjectId id;
    ASSERT_EQ(Create(addDimension(5), id), Acad::eOk);
    const Made made = Read(id);
    // Measured from the run's last position, 7 * 150 = 1050, with the same stand-back applied
    // along X and along Y.
    ExpectPoint(made.position, AcGePoint3d(1050.0 - StandBack(), 95.0 + StandBack(), 0.0));
  }
}

TEST_F(RowDimensionDescriptionsTest, ALineDescriptionWithoutALeaderTakesTheOffsetAsItsDistance) {
  const AcDbObjectId dimensionId = addDimension(6);
  AcDbObjectId id;
  ASSERT_EQ(Create(dimensionId, id), Acad::eOk);
  OpenedObject<MoShBarLineDescription> line(id, AcDb::kForRead);
  ASSERT_TRUE(line);
  // The leader passed in has zero length, so the distance falls back to the dimension's offset of
  // 100.
  EXPECT_DOUBLE_EQ(line->lineDistance(), 100.0);
  EXPECT_FALSE(line->bubbleOffset().isZeroLength());
  // Its own layer is the dimension's.
  OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForRead);
  ASSERT_TRUE(dimension);
  EXPECT_EQ(line->layerId(), dimension->layerId());
  // A leader given: the distance is the leader's part across the run.
  AcDbObjectId second;
  // The run lies along X, so of the leader (30, 40) only the Y part counts: 40, not its length of
  // 50.
  ASSERT_EQ(Create(addDimension(6), second, L"", L"", 0, AcGeVector3d(30.0, 40.0, 0.0)), Acad::eOk);
  OpenedObject<MoShBarLineDescription> led(second, AcDb::kForRead);
  ASSERT_TRUE(led);
  EXPECT_DOUBLE_EQ(led->lineDistance(), 40.0);
}

TEST_F(RowDimensionDescriptionsTest, ATextAngleOf130DegreesIsSetAs310) {
  const AcDbObjectId dimensionId = addDimension(0);
  {
    OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForWrite);
    ASSERT_TRUE(dimension);
    TextLayoutOf(*dimension).angle = Degrees(130.0);
  }
  AcDbObjectId id;
  ASSERT_EQ(Create(dimensionId, id), Acad::eOk);
  MoShBarDescription reference;
  // The expected angle goes through the same setter, so any adjustment made there affects both
  // sides. 310 is 130 turned by half a circle.
  reference.setTextAngle(Degrees(310.0));
  EXPECT_NEAR(Read(id).textAngle, reference.textAngle(), kTolerance);
}

TEST_F(RowDimensionDescriptionsTest, OneIdVariableForSeveralRuns) {
  const AcDbObjectId dimensionId = addDimension(3);
  AcDbObjectId id;
  ASSERT_EQ(Create(dimensionId, id, L"", L"", 0), Acad::eOk);
  // Kept aside because the next call overwrites the variable.
  const AcDbObjectId first = id;
  ASSERT_EQ(Create(dimensionId, id, L"", L"", 1), Acad::eOk);
  // The first call got a null id, so its leader describes nothing; the second got the first
  // description's id and its leader describes that. A caller that doesn't want this chaining has
  // to reset the variable between runs.
  EXPECT_TRUE(Read(first).described.isNull());
  EXPECT_EQ(Read(id).described, first);
}

TEST_F(RowDimensionDescriptionsTest, NoPlacementNoDescription) {
  // The run's last position has no system: nothing is placed, the id comes back null.
  const AcDbObjectId dimensionId = addDimension(0);
  {
    OpenedObject<MoRcBarRowCut> cut(cut_, AcDb::kForWrite);
    ASSERT_TRUE(cut);
    AcArray<AcGeMatrix3d*> systems;
    cut->positionSystems(systems);
    std::vector<AcGeMatrix3d> copies;
    // The matrices are copied so that the new list points at storage the test owns. The addresses
    // are taken only once the vector is full, since growing it would move the elements.
    for (const AcGeMatrix3d* system : systems) copies.push_back(*system);
    AcArray<AcGeMatrix3d*> changed;
    for (std::size_t i = 0; i < copies.size(); ++i) changed.append(i == 7 ? nullptr : &copies[i]);
    cut->setPositionSystems(changed);
  }
  // Starts as a real id, so the null checked below proves that the call cleared it. The status is
  // still eOk, which means callers must test the id to learn whether a description was made.
  AcDbObjectId id = addFormwork();
  ASSERT_EQ(Create(dimensionId, id), Acad::eOk);
  EXPECT_TRUE(id.isNull());
  OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForRead);
  ASSERT_TRUE(dimension);
  AcDbObjectIdArray ids;
  dimension->descriptionIds(ids);
  EXPECT_TRUE(ids.isEmpty());
}

TEST_F(RowDimensionDescriptionsTest, SettingsOfTheFirstLinkedDescription) {
  const AcDbObjectId dimensionId = addDimension(3);
  FQDataItemingBar bar;
  FQDataItemingNet net;
  {
    // The scope closes the dimension before Create opens it for write. With nothing linked yet,
    // the call has no description to take settings from and returns false.
    OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForRead);
    ASSERT_TRUE(dimension);
    EXPECT_FALSE(dimension->firstDescriptionSettings(bar, net));
  }
  AcDbObjectId id;
  ASSERT_EQ(Create(dimensionId, id), Acad::eOk);
  // Held open for write by the running command: read through it.
  OpenedObject<MoShBarDescription> held(id, AcDb::kForWrite);
  ASSERT_TRUE(held);
  OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForRead);
  ASSERT_TRUE(dimension);
  // An ordinary open for read is refused while the object is open for write, so this passes only
  // if the settings are reached through the object already open.
  EXPECT_TRUE(dimension->firstDescriptionSettings(bar, net));
}

}  // namespace row_dimension_descriptions_test
