// The texts of a bar-row dimension line laid out from its record: count x spacing, with the
// total, or the length, by the text mode; a single spacing showing its length; every-bar
// texts as printed; the text angle made readable; the stagger of texts that do not fit; a
// curved dimension's texts on its arc; the offset moved to the other side but never across.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "src/description/dimension/RowDimensionTestSupport.h"

namespace row_dimension_line_texts_test {

using row_dimension_testing::RowDimensionTest;
using row_dimension_testing::RowTexts;
using row_dimension_testing::TestRowDimension;

const double kDegree = std::acos(-1.0) / 180.0;

class RowDimensionLineTextsTest : public RowDimensionTest {
 protected:
  // Lays the texts out over the row's positions first..last of the run list.
  std::vector<std::wstring> layout(TestRowDimension& dimension, const std::vector<int>& runs) {
    AcGePoint3dArray starts;
    AcGeVector3dArray toLines;
    AcGeVector3dArray toEnds;
    AcArray<bool> shown;
    lineGeometry(runs.front(), runs.back(), starts, toLines, toEnds, shown);
    EXPECT_TRUE(dimension.layoutTexts(RunList(runs), starts, toLines, AcGeCircArc3d()));
    return RowTexts(dimension, TextLayoutOf(dimension).rows);
  }
};

TEST_F(RowDimensionLineTextsTest, TextModesOverElevenBarsAt150) {
  const struct {
    const char* name;
    int mode;
    std::vector<int> runs;
    std::vector<std::wstring> texts;
  } cases[] = {
      {"count x spacing", 2, {0, 10}, {L"10x150"}},
      {"count x spacing = length", 3, {0, 10}, {L"10x150=1500"}},
      {"the length", 1, {0, 10}, {L"1500"}},
      {"a single spacing shows its length", 2, {0, 1, 10}, {L"150", L"9x150"}},
      {"and with the total too", 3, {0, 1, 10}, {L"150", L"9x150=1350"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dimension = rowDimension(c.runs);
    StyleOf(*dimension).textMode = c.mode;
    EXPECT_EQ(layout(*dimension, c.runs), c.texts);
    // One placement, one zero user shift and one stagger value per text.
    EXPECT_EQ(TextLayoutOf(*dimension).positions.length(), static_cast<int>(c.texts.size()));
    EXPECT_EQ(TextLayoutOf(*dimension).extraOffsets.length(), static_cast<int>(c.texts.size()));
    EXPECT_EQ(TextLayoutOf(*dimension).sides.length(), static_cast<int>(c.texts.size()));
  }
}

TEST_F(RowDimensionLineTextsTest, TheTotalIsTheCountTimesThePrintedSpacing) {
  // Six spacings of 1000 / 6 print 166.7 with one decimal: the total reads 1000.2, under a
  // locale with a decimal comma too (where one is installed).
  settings_.setUnits(1.0, 1.0, 1.0, 1);
  {
    OpenedObject<MoRcBarRowCut> cut(rowCut_, AcDb::kForWrite);
    ASSERT_TRUE(cut);
    std::vector<AcGeMatrix3d> systems;
    for (int i = 0; i < 7; ++i) systems.push_back(AcGeMatrix3d::translation(AcGeVector3d(1000.0 / 6.0 * i, 0, 0)));
    AcArray<AcGeMatrix3d*> pointers;
    for (AcGeMatrix3d& system : systems) pointers.append(&system);
    cut->setPositionSystems(pointers);
  }
  const auto dimension = rowDimension({0, 6});
  LineOf(*dimension).segmentVectors[0] = AcGeVector3d(1000.0, 0.0, 0.0);
  StyleOf(*dimension).textMode = 3;
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  for (const char* name : {"cs_CZ.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) break;
  }
  const std::vector<std::wstring> texts = layout(*dimension, {0, 6});
  std::setlocale(LC_NUMERIC, previous.c_str());
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"6x166.7=1000.2"}));
}

TEST_F(RowDimensionLineTextsTest, EveryBarTextsAreNotTrimmed) {
  // Every bar over positions 0..3; position 2 hidden: its two spacings make no text.
  const auto dimension = rowDimension({0, 3});
  StyleOf(*dimension).everyBar = true;
  StyleOf(*dimension).textMode = 2;
  EXPECT_EQ(layout(*dimension, {0, 3}), (std::vector<std::wstring>{L"150.000", L"150.000", L"150.000"}));
  RunsOf(*dimension).positionFlags = AcArray<Adesk::Int32>();
  for (const int flag : {1, 1, 0, 1}) RunsOf(*dimension).positionFlags.append(flag);
  EXPECT_EQ(layout(*dimension, {0, 3}), (std::vector<std::wstring>{L"150.000"}));
}

TEST_F(RowDimensionLineTextsTest, TextAngleReadsFromTheLeft) {
  // The angle of each text follows its segment, turned by pi strictly between 120.5 and
  // 300.5 degrees.
  const struct {
    double segment;  // degrees
    double text;     // degrees
  } cases[] = {{150.0, -30.0}, {120.0, 120.0}, {301.0, 301.0}, {200.0, 20.0}, {300.0, 120.0}, {0.0, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.segment);
    const auto dimension = rowDimension({0, 10});
    StyleOf(*dimension).textMode = 1;
    LineOf(*dimension).segmentVectors[0] =
        AcGeVector3d(std::cos(c.segment * kDegree), std::sin(c.segment * kDegree), 0.0) * 1500.0;
    layout(*dimension, {0, 10});
    ASSERT_EQ(TextLayoutOf(*dimension).rows.count(), 1);
    EXPECT_NEAR(TextLayoutOf(*dimension).rows.at(0).angle(), c.text * kDegree, 1e-12);
  }
}

TEST_F(RowDimensionLineTextsTest, TextsThatDoNotFitAreStaggered) {
  // Four runs of one spacing 20 long, whose texts ("20") are wider than that, then a wide
  // run and a narrow one again: 0, 1, 0, 1; the text that fits is not staggered and starts
  // the alternation anew.
  const std::vector<int> runs = {0, 1, 2, 3, 4, 9, 10};
  const auto dimension = rowDimension(runs);
  StyleOf(*dimension).textMode = 1;
  setTextHeight(*dimension, 40.0);
  for (const int k : {0, 1, 2, 3, 5}) LineOf(*dimension).segmentVectors[k] = AcGeVector3d(20.0, 0.0, 0.0);
  layout(*dimension, runs);
  std::vector<int> kinds(TextLayoutOf(*dimension).sides.begin(), TextLayoutOf(*dimension).sides.end());
  EXPECT_EQ(kinds, (std::vector<int>{0, 1, 0, 1, 0, 0}));
}

TEST_F(RowDimensionLineTextsTest, ModeZeroLeavesTheOldTexts) {
  const auto dimension = rowDimension({0, 10});
  StyleOf(*dimension).textMode = 2;
  layout(*dimension, {0, 10});
  StyleOf(*dimension).textMode = 0;
  EXPECT_EQ(layout(*dimension, {0, 10}), (std::vector<std::wstring>{L"10x150"}));
  // Without segments there is nothing to lay out.
  LineOf(*dimension).segmentVectors.setLogicalLength(0);
  AcGePoint3dArray starts;
  EXPECT_FALSE(dimension->layoutTexts(RunList({0, 10}), starts, AcGeVector3dArray(), AcGeCircArc3d()));
}

TEST_F(RowDimensionLineTextsTest, CurvedTextsLieOnTheArcAndMeasureAlongIt) {
  // A quarter of a circle of radius 100 about the origin from (100, 0) to (0, 100), offset
  // along the diagonal: the text gives the arc's length and stands at the arc's middle,
  // turned to read from the left.
  settings_.setUnits(1.0, 1.0, 1.0, 2);
  const auto dimension = rowDimension({0, 1});
  RunsOf(*dimension).curved = true;
  StyleOf(*dimension).aligned = false;
  StyleOf(*dimension).textMode = 1;
  LineOf(*dimension).segmentVectors[0] = AcGeVector3d(-100.0, 100.0, 0.0);
  LineOf(*dimension).barAxis = AcGeVector3d(-1.0, 1.0, 0.0).normal();
  LineOf(*dimension).offsetDirection = AcGeVector3d(1.0, 1.0, 0.0).normal();
  LineOf(*dimension).offsetDistance = 10.0;
  AcGePoint3dArray starts;
  starts.append(AcGePoint3d(100.0, 0.0, 0.0));
  starts.append(AcGePoint3d(0.0, 100.0, 0.0));
  const AcGeCircArc3d circle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 100.0);
  ASSERT_TRUE(dimension->layoutTexts(RunList({0, 1}), starts, AcGeVector3dArray(), circle));
  EXPECT_EQ(RowTexts(*dimension, TextLayoutOf(*dimension).rows), (std::vector<std::wstring>{L"157.08"}));
  const double half = 100.0 / std::sqrt(2.0);
  ASSERT_EQ(TextLayoutOf(*dimension).positions.length(), 1);
  EXPECT_TRUE(TextLayoutOf(*dimension).positions[0].isEqualTo(AcGeVector3d(half - 100.0, half, 0.0), AcGeTol()));
  EXPECT_NEAR(TextLayoutOf(*dimension).rows.at(0).angle(), -45.0 * kDegree, 1e-9);
}

TEST_F(RowDimensionLineTextsTest, OffsetChangesSideButNeverAxis) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* name;
    AcGeVector3d direction;
    double distance;
    AcGeVector3d offsetDirection;
    double offsetDistance;
  } cases[] = {
      {"the same side further out", AcGeVector3d(0, 2, 0), 300.0, AcGeVector3d(0, 1, 0), 300.0},
      {"the opposite side", AcGeVector3d(0, -1, 0), 50.0, AcGeVector3d(0, -1, 0), 50.0},
      {"askew: only its part along the axis", AcGeVector3d(5, -1, 0), 70.0, AcGeVector3d(0, -1, 0), 70.0},
      {"perpendicular: refused", AcGeVector3d(1, 0, 0), 300.0, AcGeVector3d(0, 1, 0), 100.0},
      {"a NaN distance: refused", AcGeVector3d(0, 1, 0), nan, AcGeVector3d(0, 1, 0), 100.0},
      {"an infinite direction: refused", AcGeVector3d(0, std::numeric_limits<double>::infinity(), 0), 10.0,
       AcGeVector3d(0, 1, 0), 100.0},
      {"a zero direction: refused", AcGeVector3d(0, 0, 0), 10.0, AcGeVector3d(0, 1, 0), 100.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dimension = rowDimension({0, 10});
    dimension->setOffset(c.direction, c.distance);
    EXPECT_TRUE(LineOf(*dimension).offsetDirection.isEqualTo(c.offsetDirection));
    EXPECT_EQ(LineOf(*dimension).offsetDistance, c.offsetDistance);
  }
}

}  // namespace row_dimension_line_texts_test
