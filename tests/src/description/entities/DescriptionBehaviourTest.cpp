// What a description does with its fields: the readable text angle, leaders added to and
// removed from its nodes, the four ways a bar description is made, its defaults and the
// itemising settings (bubble rules, label and number heights with and without the bar-row
// dimension's override), its rows, label mask, run values and the queries on its leaders.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "DescriptionTestSupport.h"
#include "common/units/SettingsAccess.h"
#include "common/units/UnitsAndInputs.h"
#include "db/AcDbXrecord.h"
#include "db/entities/AcDbText.h"
#include "description/support/DescriptionSupport.h"
#include "interfaces/settings/FQDataItemingBar.h"
#include "interfaces/settings/FQDataItemingNet.h"

namespace description_behaviour_test {

using description_test::DescriptionTest;
using description_test::Leader;

constexpr double kPi = 3.14159265358979323846;

class DescriptionBehaviour : public DescriptionTest {
 protected:
  AcDbObjectId a() const { return db_->blockTableId(); }
  AcDbObjectId b() const { return db_->layerTableId(); }
  AcDbObjectId c() const { return db_->textStyleTableId(); }

  // A length of the settings as the drawing takes it.
  static double Converted(double value) {
    UnitsAndInputs units;
    units.textSizeForLoadingAcad(&value);
    return value;
  }
  // The angle of a direction about Z, in [0, 2 pi).
  static double AngleOf(const AcGeVector3d& direction) {
    const double angle = std::atan2(direction.y, direction.x);
    return angle < 0.0 ? angle + 2.0 * kPi : angle;
  }
};

TEST_F(DescriptionBehaviour, TextAngleIsKeptReadable) {
  struct Case {
    double angle;
    double stored;  // the direction's angle afterwards
  };
  const Case cases[] = {
      {2.2, 2.2 + kPi},              // about 126 degrees turns to about 306
      {2.0, 2.0},                    // about 115 degrees stays
      {-1e-6, 0.0},                  // below 1e-5 in size is 0
      {-3.0, -3.0 + kPi},            // folded to 3.28, then turned
      {2.0 * kPi + 0.5, 0.5},        // folded
      // Far angles fold in one exact step (turn by turn, 1e20 never ended): 1e20 is 1.8956
      // past its last whole turn, -1e20 is 4.3876 (turned), 1e300 is 5.5598 (turned).
      {1e20, 1.8955899103166374},
      {-1e20, 4.387595396862949 - kPi},
      {1e300, 5.559758606652565 - kPi},
      {std::nan(""), 1.0},           // nothing stored: the direction set before stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    MoShBarDescription d;
    d.setTextAngle(1.0);
    d.setTextAngle(c.angle);
    EXPECT_NEAR(AngleOf(d.textDirection()), c.stored, 1e-12);
    EXPECT_NEAR(d.textDirection().length(), 1.0, 1e-12);
    EXPECT_EQ(d.textDirection().z, 0.0);
  }
}

// Node layouts before, then addLeader: where the leader goes.
TEST_F(DescriptionBehaviour, AddLeaderFindsItsNode) {
  struct Case {
    const char* name;
    std::vector<int> nodes;  // leaders per entry, -1 for an absent entry
    std::vector<int> after;
  };
  const Case cases[] = {
      {"no node", {}, {1}},
      {"node 0", {2}, {3}},
      {"node 0 of two", {1, 1}, {2, 1}},
      {"entry 0 absent, node 1", {-1, 1}, {-1, 2}},
      {"entry 0 absent alone", {-1}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoShBarDescription d;
    for (int leaders : c.nodes) {
      if (leaders < 0) {
        d.appendNode(nullptr);
        continue;
      }
      d.appendNode(std::make_unique<MoShRefLineNode>());
      for (int i = 0; i < leaders; ++i) d.nodeAt(d.nodeCount() - 1)->appendLeader(Leader(a(), AcGePoint3d()));
    }
    EXPECT_TRUE(d.addLeader(Leader(b(), AcGePoint3d(1.0, 0.0, 0.0))));
    ASSERT_EQ(d.nodeCount(), static_cast<int>(c.after.size()));
    for (int i = 0; i < d.nodeCount(); ++i) {
      EXPECT_EQ(d.nodeAt(i) == nullptr ? -1 : d.nodeAt(i)->leaderCount(), c.after[i]) << "node " << i;
    }
  }
  MoShBarDescription d;
  EXPECT_FALSE(d.addLeader(nullptr));
  EXPECT_EQ(d.nodeCount(), 0);
}

// Leader i runs over node 0 and then node 1; node n's leader i has bar index 10 n + i, so the
// bar indices left (node 0 first) show which one went.
TEST_F(DescriptionBehaviour, RemoveLeaderAtCountsOverBothNodes) {
  struct Case {
    const char* name;
    std::vector<int> nodes;  // leaders per entry, -1 absent
    int at;
    bool removed;
    std::vector<Adesk::Int32> left;
  };
  const Case cases[] = {
      {"no node", {}, 0, false, {}},
      {"first of node 0", {2, 2}, 0, true, {1, 10, 11}},
      {"index equal to node 0's count", {2, 2}, 2, true, {0, 1, 11}},
      {"last of node 1", {2, 2}, 3, true, {0, 1, 10}},
      {"beyond both", {2, 2}, 4, false, {0, 1, 10, 11}},
      {"negative", {2, 2}, -1, false, {0, 1, 10, 11}},
      {"entry 0 absent", {-1, 2}, 1, true, {10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoShBarDescription d;
    for (std::size_t n = 0; n < c.nodes.size(); ++n) {
      if (c.nodes[n] < 0) {
        d.appendNode(nullptr);
        continue;
      }
      d.appendNode(std::make_unique<MoShRefLineNode>());
      for (int i = 0; i < c.nodes[n]; ++i) {
        d.nodeAt(static_cast<int>(n))->appendLeader(Leader(a(), AcGePoint3d(), static_cast<Adesk::Int32>(10 * n + i)));
      }
    }
    EXPECT_EQ(d.removeLeaderAt(c.at), c.removed);
    AcArray<Adesk::Int32> indices;
    d.leaderBarIndices(indices);
    EXPECT_EQ(std::vector<Adesk::Int32>(indices.begin(), indices.end()), c.left);
    EXPECT_EQ(d.leaderTotal(), static_cast<Adesk::Int32>(c.left.size()));
  }
}

TEST_F(DescriptionBehaviour, MadeForOneLeaderOrForAListOfEnds) {
  const MoShBarDescription single(AcGePoint3d(5.0, 6.0, 7.0), AcGePoint3d(1.0, 2.0, 0.0), 4, a(), L"&N&P", nullptr,
                                  false);
  EXPECT_FALSE(single.isCircleBubble());
  EXPECT_TRUE(single.stateFlag());
  EXPECT_EQ(single.position(), AcGePoint3d(5.0, 6.0, 0.0));
  EXPECT_EQ(single.maskRowCount(), 1);
  EXPECT_EQ(single.maskTextCount(), 1);
  ASSERT_EQ(single.rowCount(), 2);
  EXPECT_STREQ(single.rowAt(0).text(), L"&I");
  EXPECT_STREQ(single.rowAt(1).text(), L"&N&P");
  EXPECT_TRUE(single.mainObjectId().isNull());
  ASSERT_EQ(single.nodeCount(), 1);
  ASSERT_EQ(single.leaderCount(), 1);
  const MoShRefLine* leader = single.leaderAt(0, 0);
  EXPECT_EQ(leader->objectId(), a());
  EXPECT_TRUE(leader->isAttached());
  EXPECT_EQ(leader->index(), 4);
  EXPECT_EQ(leader->pointAt(0), AcGePoint3d(1.0, 2.0, 0.0));
  EXPECT_EQ(single.firstDescribedObjectId(), a());

  AcGePoint3dArray ends;
  ends.append(AcGePoint3d(1.0, 0.0, 0.0));
  ends.append(AcGePoint3d(2.0, 0.0, 0.0));
  ends.append(AcGePoint3d(3.0, 0.0, 0.0));
  AcArray<Adesk::Int32> indices;
  indices.append(7);
  indices.append(8);
  const MoShBarDescription several(AcGePoint3d(), ends, indices, b(), L"one", L"two", true);
  EXPECT_TRUE(several.isCircleBubble());
  EXPECT_EQ(several.mainObjectId(), b());
  EXPECT_EQ(several.rowCount(), 3);
  ASSERT_EQ(several.nodeCount(), 1);
  AcArray<Adesk::Int32> barIndices;
  several.leaderBarIndices(barIndices);
  EXPECT_EQ(std::vector<Adesk::Int32>(barIndices.begin(), barIndices.end()), (std::vector<Adesk::Int32>{7, 8, 0}));
  AcGePoint3dArray leaderEnds;
  several.leaderEndPoints(leaderEnds);
  EXPECT_EQ(leaderEnds, ends);

  const MoShBarDescription plain;
  EXPECT_TRUE(plain.isCircleBubble());
  EXPECT_EQ(plain.rowCount(), 0);
  EXPECT_EQ(plain.nodeCount(), 0);
  EXPECT_FALSE(plain.stateFlag());
  EXPECT_TRUE(plain.firstDescribedObjectId().isNull());
}

// The copy that keeps one leader: nodes of 2 and 2 leaders, the leader's running number over
// node 0 and then node 1; the fields copied and those left out.
TEST_F(DescriptionBehaviour, CopyKeepsOneLeader) {
  MoShBarDescription source(AcGePoint3d(5.0, 6.0, 0.0), AcGePoint3d(1.0, 0.0, 0.0), 0, a(), L"label 1", L"label 2",
                            false);
  ASSERT_TRUE(source.addMaskRow(L"&X"));
  source.nodeAt(0)->appendLeader(Leader(a(), AcGePoint3d(2.0, 0.0, 0.0), 1));
  source.appendNode(std::make_unique<MoShRefLineNode>());
  source.nodeAt(1)->appendLeader(Leader(b(), AcGePoint3d(3.0, 0.0, 0.0), 2));
  source.nodeAt(1)->appendLeader(Leader(c(), AcGePoint3d(4.0, 0.0, 0.0), 3));
  source.setRuntimeValue(9);
  source.setMainObjectId(b());
  source.addLinkedObject(c());
  source.setBubbleOnly(true);
  source.setXrecordValues(1, 2);
  source.setCountsAsRuns(true);
  source.setRowOffset(3, AcGeVector3d(0.0, 1.0, 0.0));
  ASSERT_EQ(source.setWidthFactor(0.6), Acad::eOk);
  source.setVerticalBaseLines(true);
  ASSERT_EQ(source.setColorIndex(3), Acad::eOk);

  struct Case {
    int leader;
    bool kept;
    AcDbObjectId object;
    Adesk::Int32 index;
  };
  const Case cases[] = {{0, true, a(), 0}, {1, true, a(), 1}, {2, true, b(), 2}, {3, true, c(), 3},
                        {4, false, {}, 0}, {-1, false, {}, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.leader);
    const MoShBarDescription copy(source, k.leader);
    ASSERT_EQ(copy.nodeCount(), k.kept ? 1 : 0);
    if (k.kept) {
      ASSERT_EQ(copy.leaderCount(), 1);
      EXPECT_EQ(copy.leaderAt(0, 0)->objectId(), k.object);
      EXPECT_EQ(copy.leaderAt(0, 0)->index(), k.index);
    }
    EXPECT_EQ(copy.maskRowCount(), 2);
    ASSERT_EQ(copy.rowCount(), 4);
    EXPECT_STREQ(copy.rowAt(1).text(), L"&X");
    EXPECT_STREQ(copy.rowAt(3).text(), L"label 2");
    EXPECT_EQ(copy.rowAt(3).offset(), AcGeVector3d()) << "row offsets are not copied";
    EXPECT_EQ(copy.position(), source.position());
    EXPECT_EQ(copy.widthFactor(), 0.6);
    EXPECT_TRUE(copy.verticalBaseLines());
    EXPECT_EQ(copy.runtimeValue(), 9);
    EXPECT_EQ(copy.mainObjectId(), b());
    EXPECT_EQ(copy.linkedObjectIds(), source.linkedObjectIds());
    EXPECT_TRUE(copy.isBubbleOnly());
    EXPECT_FALSE(copy.isCircleBubble());
    EXPECT_EQ(copy.colorIndex(), 3);
    EXPECT_FALSE(copy.countsAsRuns());
    Adesk::Int32 first = 0, last = 0;
    EXPECT_FALSE(copy.xrecordValues(first, last));
  }
}

// The bubble rules of the itemising records, the record's values converted for the drawing.
TEST_F(DescriptionBehaviour, ItemingSettingsSizeTheBubble) {
  FQDataItemingBar bar;
  bar.bubbleDiameter = 0.012;
  bar.bubbleFactor = 1.7;
  FQDataItemingNet net;
  net.boxWidth = 0.02;
  net.boxHeight = 0.008;
  net.bubbleFactor = 1.3;

  struct Case {
    const char* name;
    bool circle;
    std::int32_t mode;   // the bar record's bubble mode
    bool autoWidth;      // the net record's
    bool byFactor;       // the net record's
    bool withNet;
    bool fixedBefore;    // a fixed size set before (as a bubble grip does)
    // Expected:
    bool fixed;
    double radius;       // NaN: as before (0.5)
    double factor;       // NaN: as before (2.5)
    int autoWidthAfter;  // -1: as before (false)
    double halfWidth;    // NaN: as before (0.25)
  };
  const double same = std::nan("");
  const Case cases[] = {
      {"circle of fixed diameter", true, 1, false, false, true, false, true, Converted(0.006), same, -1, same},
      {"circle by factor", true, 0, false, false, true, true, false, same, 1.7, -1, same},
      {"rectangle of automatic width by factor", false, 0, true, true, true, false, false, same, 1.3, 1, same},
      {"rectangle by width, by factor, fixed before", false, 0, false, true, true, true, true, same, 1.3, 0,
       Converted(0.01)},
      {"rectangle of fixed height", false, 0, false, false, true, false, true, Converted(0.004), same, 0,
       Converted(0.01)},
      {"rectangle without a net record", false, 1, true, true, false, false, false, same, same, -1, same},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoShBarDescription d;
    d.setCircleBubble(c.circle);
    // Known values before, so that what the records leave shows: factor 2.5, and with a fixed
    // size a radius from a diameter of 1.
    FQDataItemingBar before;
    before.bubbleDiameter = 1.0;
    before.bubbleFactor = 2.5;
    d.setCircleBubble(true);
    before.bubbleSizeMode = 0;
    d.applyItemingSettings(&before, nullptr);
    if (c.fixedBefore) {
      before.bubbleSizeMode = 1;
      d.applyItemingSettings(&before, nullptr);
    }
    d.setCircleBubble(c.circle);
    ASSERT_EQ(d.fixedBubbleSize(), c.fixedBefore);
    const double radiusBefore = d.bubbleRadius();
    const double halfWidthBefore = d.rectHalfWidth();

    bar.bubbleSizeMode = c.mode;
    net.autoBoxWidth = c.autoWidth;
    net.sizeByFactor = c.byFactor;
    d.applyItemingSettings(&bar, c.withNet ? &net : nullptr);
    EXPECT_EQ(d.fixedBubbleSize(), c.fixed);
    EXPECT_DOUBLE_EQ(d.bubbleRadius(), std::isnan(c.radius) ? radiusBefore : c.radius);
    EXPECT_DOUBLE_EQ(d.bubbleFactor(), std::isnan(c.factor) ? 2.5 : c.factor);
    EXPECT_EQ(d.autoWidth(), c.autoWidthAfter < 0 ? false : c.autoWidthAfter == 1);
    EXPECT_DOUBLE_EQ(d.rectHalfWidth(), std::isnan(c.halfWidth) ? halfWidthBefore : c.halfWidth);
  }
  // Without a bar record nothing changes.
  MoShBarDescription d;
  const double radius = d.bubbleRadius();
  d.applyItemingSettings(nullptr, &net);
  EXPECT_EQ(d.bubbleRadius(), radius);
}

TEST_F(DescriptionBehaviour, ResetToDefaultsKeepsTheDirectionWhenAsked) {
  FQDataItemingBar* current = CurrentDataItemingBar();
  ASSERT_NE(current, nullptr);
  current->textAngle = 0.3;
  current->numberTextHeight = 0.007;
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep);
    MoShBarDescription d;
    d.setTextAngle(1.0);
    ASSERT_EQ(d.setTextSizeVector(AcGeVector3d(9.0, 0.0, 0.0)), Acad::eOk);
    d.resetToDefaults(keep);
    EXPECT_NEAR(AngleOf(d.textDirection()), keep ? 1.0 : 0.3, 1e-12);
    EXPECT_DOUBLE_EQ(d.numberSizeVector().length(), Converted(0.007));
    EXPECT_DOUBLE_EQ(d.textSizeVector().length(), Converted(current->textHeight));
  }
}

// The label and leader part of the record, and the number height of readTextSettingsFrom: the
// heights become X vectors, or, while the bar-row dimension's override is in force, keep the
// directions they had and take the override's lengths.
TEST_F(DescriptionBehaviour, LabelSettingsWithAndWithoutTheHeightOverride) {
  FQDataItemingBar record;
  record.textHeight = 0.0025;
  record.numberTextHeight = 0.005;
  record.widthFactor = 0.9;
  record.numberWidthFactor = 0.75;
  record.baseLines = true;
  record.verticalBaseLines = true;
  record.baseLineLength = 0.006;
  record.textAngle = kPi / 2.0;
  record.endMarkKind = 2;
  record.attachedEndMark = 3;
  record.freeEndMark = 4;
  record.endMarkSize = 0.002;
  record.separateEndMarks = true;
  record.labelGap = 0.0015;
  record.setTextStyle(L"no such style");

  // Before: a label height along +Y.
  struct Case {
    const char* name;
    bool override;
    AcGeVector3d label;
    AcGeVector3d number;
  };
  const Case cases[] = {
      {"settings", false, AcGeVector3d(Converted(0.0025), 0.0, 0.0), AcGeVector3d(Converted(0.005), 0.0, 0.0)},
      {"override", true, AcGeVector3d(0.0, 0.004, 0.0), AcGeVector3d(0.006, 0.0, 0.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoShBarDescription e;
    ASSERT_EQ(e.setTextSizeVector(AcGeVector3d(0.0, 2.0, 0.0)), Acad::eOk);
    if (c.override) SetLabelHeightOverride(0.004, 0.006);
    e.readTextSettingsFrom(record);
    ClearLabelHeightOverride();
    EXPECT_TRUE(e.textSizeVector().isEqualTo(c.label));
    EXPECT_TRUE(e.numberSizeVector().isEqualTo(c.number));
    EXPECT_TRUE(e.baseLines());
    EXPECT_TRUE(e.verticalBaseLines());
    EXPECT_DOUBLE_EQ(e.baseSegmentLength(), Converted(0.006));
    EXPECT_TRUE(e.textDirection().isEqualTo(AcGeVector3d::kYAxis));
    EXPECT_EQ(e.widthFactor(), 0.9);
    EXPECT_EQ(e.maskWidthFactor(), 0.75);
    EXPECT_EQ(e.markKind(), 2);
    EXPECT_EQ(e.attachedMark(), 3);
    EXPECT_EQ(e.freeMark(), 4);
    EXPECT_DOUBLE_EQ(e.markSize(), Converted(0.002));
    EXPECT_TRUE(e.separateMarks());
    EXPECT_DOUBLE_EQ(e.labelGap(), Converted(0.0015));
    // An unknown style name gives the drawing's current text style.
    EXPECT_EQ(e.textStyleId(), db_->textstyle());
  }
}

// Mask rows before label rows, at most two of each; clearing keeps the mask texts, and a mask
// row added afterwards appends a text behind them.
TEST_F(DescriptionBehaviour, RowEditing) {
  MoShBarDescription d;
  EXPECT_TRUE(d.addLabelRow(L"label 1"));
  EXPECT_TRUE(d.addMaskRow(L"&I"));
  EXPECT_TRUE(d.addMaskRow(L"&X"));
  EXPECT_FALSE(d.addMaskRow(L"&Y"));
  EXPECT_TRUE(d.addLabelRow(L"label 2"));
  EXPECT_FALSE(d.addLabelRow(L"label 3"));
  ASSERT_EQ(d.rowCount(), 4);
  const wchar_t* expected[] = {L"&I", L"&X", L"label 1", L"label 2"};
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(d.rowAt(i).text(), expected[i]) << i;
  ASSERT_EQ(d.maskTextCount(), 2);
  EXPECT_EQ(d.maskTextAt(0)->horizontalMode(), AcDb::kTextCenter);
  EXPECT_EQ(d.maskTextAt(0)->verticalMode(), AcDb::kTextVertMid);
  EXPECT_EQ(d.maskTextAt(0)->alignmentPoint(), AcGePoint3d(1.0, 1.0, 0.0));
  EXPECT_STREQ(d.maskTextAt(0)->textStringConst(), L"1");

  d.setLabelRows(nullptr, L"ignored");
  EXPECT_EQ(d.rowCount(), 4);
  d.setLabelRows(L"only", nullptr);
  ASSERT_EQ(d.rowCount(), 3);
  EXPECT_STREQ(d.rowAt(2).text(), L"only");
  d.setLabelRows(L"a", L"b");
  ASSERT_EQ(d.rowCount(), 4);
  EXPECT_STREQ(d.rowAt(3).text(), L"b");

  d.setRowOffset(3, AcGeVector3d(0.0, 2.0, 0.0));
  d.setRowOffset(4, AcGeVector3d(0.0, 3.0, 0.0));
  EXPECT_EQ(d.rowOffset(3), AcGeVector3d(0.0, 2.0, 0.0));
  EXPECT_EQ(d.rowOffset(4), AcGeVector3d());

  d.clearRows();
  EXPECT_EQ(d.rowCount(), 0);
  EXPECT_EQ(d.maskRowCount(), 0);
  EXPECT_EQ(d.maskTextCount(), 2);
  EXPECT_TRUE(d.addMaskRow(L"&I"));
  EXPECT_EQ(d.maskTextCount(), 3);
  EXPECT_EQ(d.maskRowCount(), 1);
}

// The label rows joined by "\": rows of 10 and 5 characters need 16.
TEST_F(DescriptionBehaviour, LabelMaskNeedsRoomForTheJoinedRows) {
  MoShBarDescription d;
  ASSERT_TRUE(d.addMaskRow(L"&I"));
  ASSERT_TRUE(d.addLabelRow(L"0123456789"));
  ASSERT_TRUE(d.addLabelRow(L"abcde"));
  struct Case {
    Adesk::Int32 size;
    Acad::ErrorStatus answer;
    const wchar_t* text;
  };
  const Case cases[] = {{16, Acad::eInvalidInput, L"untouched"}, {17, Acad::eOk, L"0123456789\\abcde"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    wchar_t buffer[40] = L"untouched";
    EXPECT_EQ(d.labelMask(buffer, c.size), c.answer);
    EXPECT_STREQ(buffer, c.text);
  }
  MoShBarDescription none;
  wchar_t buffer[4] = L"x";
  EXPECT_EQ(none.labelMask(buffer, 4), Acad::eOk);
  EXPECT_STREQ(buffer, L"");
}

// The run of a bar-row dimension: two 16-bit group-60 values.
TEST_F(DescriptionBehaviour, RunValuesAreTwoShortGroups) {
  MoShBarDescription d;
  Adesk::Int32 first = -5, last = -5;
  EXPECT_FALSE(d.xrecordValues(first, last));
  EXPECT_EQ(first, -5);
  struct Case {
    Adesk::Int32 first, last, readFirst, readLast;
  };
  const Case cases[] = {{3, 7, 3, 7}, {70000, -2, 70000 - 65536, -2}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    d.setXrecordValues(c.first, c.last);
    ASSERT_TRUE(d.xrecordValues(first, last));
    EXPECT_EQ(first, c.readFirst);
    EXPECT_EQ(last, c.readLast);
  }
}

// Selection markers of a description with two mask rows and two label rows, as the drawing
// numbers them: the bubble 1, row i at i + 2.
TEST_F(DescriptionBehaviour, RowKindOfAMarker) {
  MoShBarDescription d;
  ASSERT_TRUE(d.addMaskRow(L"&I"));
  ASSERT_TRUE(d.addMaskRow(L"&X"));
  ASSERT_TRUE(d.addLabelRow(L"&N"));
  ASSERT_TRUE(d.addLabelRow(L"&B m"));
  // Laid out as the drawing lays them out: one store entry per row.
  for (int i = 0; i < d.rowCount(); ++i) d.layout().add(nullptr, AcGePoint3d());
  const std::pair<Adesk::Int32, Adesk::Int32> cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 2},
                                                          {4, 3}, {5, 3}, {6, 4}, {9, 4}};
  for (const auto& [marker, kind] : cases) EXPECT_EQ(d.rowKind(marker), kind) << marker;
  EXPECT_TRUE(d.hasBarCountCode());
  d.setLabelRows(L"&N&P", L"&b");
  EXPECT_FALSE(d.hasBarCountCode());
}

}  // namespace description_behaviour_test
