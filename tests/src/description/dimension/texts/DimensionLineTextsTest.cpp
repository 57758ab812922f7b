// The pieces of a dimension line's texts: the printed numbers (count x spacing, the total
// from the printed spacing, every-bar texts not trimmed, "." whatever the locale), the
// stagger of texts that do not fit, the text offsets turned to read from below or the right,
// the points of a dimension arc, and the straight line broken around texts centred on it.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>
#include <vector>

#include "common/units/UnitsAndInputs.h"
#include "description/dimension/texts/DimensionLineTexts.h"
#include "src/common/units/SettingsStandIn.h"

namespace dimension_line_texts_test {

constexpr double kTolerance = 1e-9;
const double kDegree = std::acos(-1.0) / 180.0;

AcGeVector3d AtAngle(double degrees, double length = 1.0) {
  return AcGeVector3d(std::cos(degrees * kDegree), std::sin(degrees * kDegree), 0.0) * length;
}

class PrintedNumbersTest : public units_testing::SettingsModuleTest {};

TEST_F(PrintedNumbersTest, CountTimesSpacingAndTheTotalFromThePrintedSpacing) {
  const struct {
    const char* name;
    int decimals;
    double spacing;  // drawing units, stored unit 1:1
    int count;
    bool total;
    const wchar_t* text;
  } cases[] = {
      {"ten spacings of 150", 3, 150.0, 10, false, L"10x150"},
      {"with their total", 3, 150.0, 10, true, L"10x150=1500"},
      {"five of 150", 2, 150.0, 5, true, L"5x150=750"},
      {"the total of the printed spacing, not of the measured one", 1, 1000.0 / 6.0, 6, true, L"6x166.7=1000.2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    standIn.setUnits(1.0, 1.0, 1.0, c.decimals);
    UnitsAndInputs units;
    const std::wstring spacing = PrintedLength(units, c.spacing, 1.0, /*trimmed=*/true);
    EXPECT_EQ(CountTimesSpacingText(units, c.count, spacing, c.total), c.text);
  }
}

TEST_F(PrintedNumbersTest, LengthsAreScaledConvertedAndTrimmedOrNot) {
  const struct {
    const char* name;
    double unitFactor;
    double length, scale;
    bool trimmed;
    const wchar_t* text;
  } cases[] = {
      {"a length trimmed", 1.0, 1500.0, 1.0, true, L"1500"},
      {"a single spacing of every bar, as printed", 1.0, 150.0, 1.0, false, L"150.000"},
      {"a view at scale 2", 1.0, 75.0, 2.0, true, L"150"},
      {"a millimetre drawing stored in metres", 1000.0, 1500.0, 1.0, true, L"1.5"},
      {"a zero keeps its digit", 1.0, 0.0, 1.0, true, L"0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    standIn.setUnits(c.unitFactor, 1.0, 1.0, 3);
    UnitsAndInputs units;
    EXPECT_EQ(PrintedLength(units, c.length, c.scale, c.trimmed), c.text);
  }
}

TEST(ReadPrintedNumber, PointOrCommaWhateverTheLocale) {
  // A locale with a decimal comma, where one is installed; C otherwise (the cases still run).
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  for (const char* name : {"cs_CZ.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) break;
  }
  const double point = ReadPrintedNumber(L"166.7");
  const double comma = ReadPrintedNumber(L"166,7");
  const double signedValue = ReadPrintedNumber(L" -2.5m");
  const double none = ReadPrintedNumber(L"x150");
  std::setlocale(LC_NUMERIC, previous.c_str());
  EXPECT_DOUBLE_EQ(point, 166.7);
  EXPECT_DOUBLE_EQ(comma, 166.7);
  EXPECT_DOUBLE_EQ(signedValue, -2.5);
  EXPECT_DOUBLE_EQ(none, 0.0);
}

TEST(TextStagger, EverySecondTextOfARunThatDoesNotFitIsStaggered) {
  // 'n' a text that does not fit, 'f' one that fits, '-' an interval without a text.
  const struct {
    const char* sequence;
    std::vector<int> values;
  } cases[] = {
      {"nnnn", {0, 1, 0, 1}},
      {"nnfnn", {0, 1, 0, 0, 1}},
      {"nn-nn", {0, 1, 0, 1}},
      {"fff", {0, 0, 0}},
      {"nfn", {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sequence);
    TextStagger stagger;
    std::vector<int> values;
    for (const char* step = c.sequence; *step != '\0'; ++step) {
      if (*step == '-') {
        stagger.noText();
      } else {
        values.push_back(stagger.text(*step == 'f'));
      }
    }
    EXPECT_EQ(values, c.values);
  }
}

TEST(TextOffsetVectors, TurnedToStandAboveOrLeftOfTheLine) {
  const struct {
    const char* name;
    double direction;  // degrees
    double offset;     // degrees of the answer
  } cases[] = {
      {"20 degrees turns round", 20.0, 200.0},
      {"30.6 stays", 30.6, 30.6},
      {"90 stays", 90.0, 90.0},
      {"210.4 stays", 210.4, 210.4},
      {"250 turns round", 250.0, 70.0},
      {"330 turns round", 330.0, 150.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AcGeVector3d offset;
    AcGeVector3d beyond;
    AcGeVector3d half;
    TextOffsetVectorsOf(AtAngle(c.direction), AcGeVector3d(1.0, 0.0, 0.0), /*uniformBars=*/true, 2.0, 3.0, offset,
                        &beyond, &half);
    const AcGeVector3d expected = AtAngle(c.offset, 2.0);
    EXPECT_NEAR(offset.x, expected.x, kTolerance);
    EXPECT_NEAR(offset.y, expected.y, kTolerance);
    EXPECT_TRUE(beyond.isCodirectionalTo(-offset));
    EXPECT_NEAR(beyond.length(), 5.0, kTolerance);
    EXPECT_TRUE(half.isCodirectionalTo(-offset));
    EXPECT_NEAR(half.length(), 1.5, kTolerance);
  }
  // Just inside the limits the offset stays, just outside it turns round.
  const struct {
    double direction;
    bool turns;
  } limits[] = {{30.5 + 1e-9, false}, {30.5 - 1e-9, true}, {210.5 - 1e-9, false}, {210.5 + 1e-9, true}};
  for (const auto& c : limits) {
    SCOPED_TRACE(c.direction);
    AcGeVector3d offset;
    TextOffsetVectorsOf(AtAngle(c.direction), AcGeVector3d(1.0, 0.0, 0.0), true, 1.0, 1.0, offset, nullptr, nullptr);
    EXPECT_TRUE(offset.isCodirectionalTo(c.turns ? -AtAngle(c.direction) : AtAngle(c.direction)));
  }
  // Bars that are not uniform: only the part across the bar axis counts.
  AcGeVector3d offset;
  TextOffsetVectorsOf(AcGeVector3d(3.0, 1.0, 0.0), AcGeVector3d(1.0, 0.0, 0.0), /*uniformBars=*/false, 2.0, 1.0,
                      offset, nullptr, nullptr);
  EXPECT_TRUE(offset.isEqualTo(AcGeVector3d(0.0, 2.0, 0.0)));
}

TEST(DimensionArcPoints, NearerArcPointKeepsAPointOnTheArcOrTheNearerOne) {
  // The arc from 0 to 90 degrees, radius 10 about the origin.
  const AcGeCircArc3d arc(AcGePoint3d(10.0, 0.0, 0.0), AcGePoint3d(10.0 * std::cos(45.0 * kDegree),
                                                                   10.0 * std::sin(45.0 * kDegree), 0.0),
                          AcGePoint3d(0.0, 10.0, 0.0));
  const auto on = [](double degrees) { return AcGePoint3d::kOrigin + AtAngle(degrees, 10.0); };
  const struct {
    const char* name;
    double first, second, chosen;
  } cases[] = {
      {"the first on the arc stays", 30.0, 60.0, 30.0},
      {"the second on the arc", 200.0, 60.0, 60.0},
      {"both beyond: the nearer past the end", 120.0, 300.0, 120.0},
      {"both beyond: the nearer before the start", 120.0, 350.0, 350.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AcGePoint3d first = on(c.first);
    NearerArcPoint(arc, first, on(c.second));
    EXPECT_TRUE(first.isEqualTo(on(c.chosen), AcGeTol())) << first.x << "," << first.y;
  }
}

TEST(DimensionArcPoints, PointAlongTheOffsetFromTheFirstStart) {
  // The full circle of radius 10; starts at 0 and 90 degrees on a circle of radius 8.
  AcGeCircArc3d circle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 10.0);
  const AcGePoint3d first(8.0, 0.0, 0.0);
  const AcGePoint3d last(0.0, 8.0, 0.0);
  // Straight out from the first start: the meeting at (10, 0).
  AcGeVector3d point = ArcPointAlongOffset(circle, first, last, AcGeVector3d(1.0, 0.0, 0.0), AcGeVector3d());
  EXPECT_TRUE(point.isEqualTo(AcGeVector3d(2.0, 0.0, 0.0))) << point.x << "," << point.y;
  // A line that misses the circle leaves the shift.
  const AcGeVector3d shift(0.0, 20.0, 0.0);
  EXPECT_TRUE(ArcPointAlongOffset(circle, first, last, AcGeVector3d(1.0, 0.0, 0.0), shift).isEqualTo(shift));
}

TEST(LinePiecesAroundTexts, TheLineIsBrokenWhereTextsCrossIt) {
  // The piece from (0,0) to (10,0); texts start at lineStart + vector and span the direction.
  struct Text {
    double start, width;
  };
  struct Piece {
    double from, to;
  };
  const struct {
    const char* name;
    std::vector<Text> texts;
    std::vector<Piece> pieces;
  } cases[] = {
      {"no texts", {}, {{0, 10}}},
      {"a text off the piece", {{12, 3}}, {{0, 10}}},
      {"a text before the piece", {{-5, 3}}, {{0, 10}}},
      {"a text across the middle", {{4, 2}}, {{0, 4}, {6, 10}}},
      {"a text over the start", {{-1, 3}}, {{2, 10}}},
      {"a text over the end", {{9, 3}}, {{0, 9}}},
      {"a text covering the piece", {{-1, 12}}, {}},
      {"two gaps", {{2, 1}, {6, 2}}, {{0, 2}, {3, 6}, {8, 10}}},
      {"overlapping gaps", {{2, 3}, {4, 2}}, {{0, 2}, {6, 10}}},
      {"a gap inside a longer one", {{2, 5}, {3, 1}}, {{0, 2}, {7, 10}}},
      {"gaps listed out of order", {{6, 2}, {2, 1}}, {{0, 2}, {3, 6}, {8, 10}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<AcGeVector3d> vectors;
    std::vector<AcGeVector3d> directions;
    for (const Text& text : c.texts) {
      // Texts above the line: only their extent along it matters.
      vectors.emplace_back(text.start, 1.5, 0.0);
      directions.emplace_back(text.width, 0.0, 0.0);
    }
    const std::vector<LinePiece> pieces =
        LinePiecesAroundTexts(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(0, 0, 0), vectors, directions);
    const std::vector<Piece>& expected = c.pieces;
    ASSERT_EQ(pieces.size(), expected.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_NEAR(pieces[i].from.x, expected[i].from, kTolerance);
      EXPECT_NEAR(pieces[i].to.x, expected[i].to, kTolerance);
      EXPECT_NEAR(pieces[i].from.y, 0.0, kTolerance);
    }
  }
  // A piece of no length draws nothing; the text lists are read as far as both go.
  EXPECT_TRUE(LinePiecesAroundTexts(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(), {}, {}).empty());
  const std::vector<LinePiece> shorter = LinePiecesAroundTexts(
      AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(0, 0, 0),
      {AcGeVector3d(4, 0, 0), AcGeVector3d(0, 0, 0)}, {AcGeVector3d(2, 0, 0)});
  EXPECT_EQ(shorter.size(), 2u);
}

}  // namespace dimension_line_texts_test
