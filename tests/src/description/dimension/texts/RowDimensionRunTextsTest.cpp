// The texts a bar-row dimension answers its descriptions about its runs, over a real row cut:
// the run text of a line description, the spacing and bars-per-length values of a mask, the
// number of bars, the run moved onto the run boundaries, and every text bounded by its buffer.
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/status/Status.h"
#include "description/entities/MoShBarLineDescription.h"
#include "display/RecordingDraw.h"
#include "src/description/dimension/RowCutTestSupport.h"

namespace row_dimension_run_texts_test {

using row_cut_testing::Dimension;
using row_cut_testing::Steps;

constexpr double kNoSystem = std::numeric_limits<double>::quiet_NaN();

class RowDimensionRunTextsTest : public row_cut_testing::RowCutTest {
 protected:
  // Positions 0..10, 150 apart.
  std::unique_ptr<Dimension> evenRow() {
    xs_ = Steps({0.0}, 10, 150.0);
    cut_ = rowCutAlongX(xs_);
    return RowDimension({cut_}, xs_, 0, 10);
  }
  // Positions 0..10: 150 apart up to 4, then 200 apart (run index list [0, 4, 10]).
  std::unique_ptr<Dimension> twoRuns() {
    xs_ = Steps(Steps({0.0}, 4, 150.0), 6, 200.0);
    cut_ = rowCutAlongX(xs_);
    return RowDimension({cut_}, xs_, 0, 10);
  }
  // A linked description (an object of the drawing standing for one) labelling run `run`.
  AcDbObjectId link(Dimension& dimension, Adesk::Int32 run) {
    const AcDbObjectId id = addFormwork();
    LinksOf(dimension).descriptionIds.append(id);
    LinksOf(dimension).descriptionRuns.append(run);
    return id;
  }

  static std::wstring Distance(Dimension& dimension, AcDbObjectId description, int first, int last,
                               Acad::ErrorStatus expected = Acad::eOk, std::size_t capacity = 60) {
    AcGiTextStyle style;
    double offset = -1.0;
    std::vector<wchar_t> text(capacity, L'#');
    BarRowDimensionLinks& links = dimension;
    EXPECT_EQ(links.distanceText(description, first, last, style, AcDbObjectId::kNull, text.data(), capacity, offset),
              expected);
    if (expected == Acad::eOk) {
      EXPECT_DOUBLE_EQ(offset, StyleOf(dimension).textOffset);
    }
    return text.data();
  }
  using TextCall = Acad::ErrorStatus (MoShBarRowDimension::*)(AcDbObjectId, Adesk::Int32, Adesk::Int32, wchar_t**,
                                                                std::size_t, bool);
  static std::wstring Ranged(Dimension& dimension, TextCall call, AcDbObjectId description, int first, int last,
                             bool range, Acad::ErrorStatus expected = Acad::eOk, std::size_t capacity = 60) {
    std::vector<wchar_t> text(capacity, L'#');
    wchar_t* pointer = text.data();
    EXPECT_EQ((dimension.*call)(description, first, last, &pointer, capacity, range), expected);
    return text.data();
  }

  std::vector<double> xs_;
  AcDbObjectId cut_;
};

TEST_F(RowDimensionRunTextsTest, RunTextByTextModeWhateverTheLengthScale) {
  const struct {
    const char* name;
    Adesk::Int32 mode;
    int first, last;
    const wchar_t* text;
  } cases[] = {
      {"mode 0: no text", 0, 0, 10, L""},
      {"mode 1: the length", 1, 0, 10, L"1500"},
      {"mode 2: count x spacing", 2, 0, 10, L"10 x 150"},
      {"mode 3: count x spacing = length", 3, 0, 10, L"10 x 150 = 1500"},
      {"mode 3 of part of the row", 3, 2, 5, L"3 x 150 = 450"},
      // Equal bounds have no spacing: the distance alone, no division.
      {"mode 2 with equal bounds", 2, 4, 4, L"0"},
      {"mode 3 with equal bounds", 3, 4, 4, L"0"},
  };
  for (const double scale : {1.0, 0.02}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << ", length scale " << scale);
      const auto dimension = evenRow();
      StyleOf(*dimension).textMode = c.mode;
      LineOf(*dimension).lengthScale = scale;
      EXPECT_EQ(Distance(*dimension, AcDbObjectId::kNull, c.first, c.last), c.text);
    }
  }
}

// A line description over positions 2..4 draws its run's text (mode 1: the distance) at the
// dimension's text size, that far beneath its line as the dimension's text offset says.
TEST_F(RowDimensionRunTextsTest, ALineDescriptionDrawsItsRunTextByTheTextOffset) {
  auto made = evenRow();
  StyleOf(*made).textMode = 1;
  const AcDbObjectId dimensionId = appendToModelSpace(made.release());
  for (const double offset : {7.5, 0.0, -4.0}) {
    SCOPED_TRACE(offset);
    {
      OpenedObject<MoShBarRowDimension> opened(dimensionId, AcDb::kForWrite);
      ASSERT_TRUE(opened);
      StyleOf(*opened).textOffset = offset;
    }
    MoShBarLineDescription line(AcGePoint3d(0.0, 0.0, 0.0), AcGeVector3d(300.0, 0.0, 0.0),
                                AcGeVector3d(0.0, 1.0, 0.0), 50.0, AcGeVector3d(10.0, 80.0, 0.0), true);
    line.setMainObjectId(dimensionId);
    line.setXrecordValues(2, 4);
    cadhost::gi::RecordingDraw recording;
    recording.beginEntity(&line);
    static_cast<void>(line.worldDraw(recording.worldDraw()));
    const cadhost::gi::RecordedPrimitive* text = nullptr;
    for (const auto& p : recording.primitives()) {
      if (p.kind == cadhost::gi::PrimitiveKind::kStyledText) text = &p;
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, L"300");
    ASSERT_TRUE(text->textStyle.has_value());
    EXPECT_DOUBLE_EQ(text->textStyle->textSize(), 25.0);
    EXPECT_NEAR(text->center.y, 50.0 - offset, 1e-9);
  }
}

TEST_F(RowDimensionRunTextsTest, RunTextOfALinkedDescriptionIsThatOfItsRun) {
  const auto dimension = twoRuns();
  StyleOf(*dimension).textMode = 3;
  const AcDbObjectId second = link(*dimension, 1);
  const AcDbObjectId beyond = link(*dimension, 2);
  EXPECT_EQ(Distance(*dimension, second, 0, 0), L"5 x 200 = 1000");
  // A run number past the last run, and a description the dimension does not list.
  EXPECT_EQ(Distance(*dimension, beyond, 0, 10, status::kRefusedOrUnavailable), L"");
  EXPECT_EQ(Distance(*dimension, addFormwork(), 0, 10, status::kRefusedOrUnavailable), L"");
}

TEST_F(RowDimensionRunTextsTest, MaskSpacingsOverTheRunsOrOfOnePosition) {
  const auto dimension = twoRuns();
  const auto spacing = &MoShBarRowDimension::spacingRangeText;
  EXPECT_EQ(Ranged(*dimension, spacing, AcDbObjectId::kNull, 0, 10, false), L"150.000000 - 200.000000");
  // Part of the row without the range asked: the spacing after its first position.
  EXPECT_EQ(Ranged(*dimension, spacing, AcDbObjectId::kNull, 5, 8, false), L"200.000000");
  StyleOf(*dimension).textMode = 2;
  EXPECT_EQ(Ranged(*dimension, spacing, AcDbObjectId::kNull, 5, 8, true), L"150.000000 - 200.000000");
  // The length scale applies to mask values.
  LineOf(*dimension).lengthScale = 0.001;
  EXPECT_EQ(Ranged(*dimension, spacing, AcDbObjectId::kNull, 5, 8, false), L"0.200000");

  const auto even = evenRow();
  EXPECT_EQ(Ranged(*even, spacing, AcDbObjectId::kNull, 0, 10, false), L"150.000000");
  const AcDbObjectId beyond = link(*even, 1);
  EXPECT_EQ(Ranged(*even, spacing, beyond, 0, 10, false, status::kRefusedOrUnavailable), L"");
  // An empty range of a description that is not linked.
  EXPECT_EQ(Ranged(*even, spacing, addFormwork(), 4, 4, false, status::kRefusedOrUnavailable), L"");
}

TEST_F(RowDimensionRunTextsTest, BarsPerLengthLowerDensityFirst) {
  const auto dimension = twoRuns();
  LineOf(*dimension).lengthScale = 0.001;  // spacings of 0.15 and 0.2
  const auto perLength = &MoShBarRowDimension::barsPerLengthText;
  EXPECT_EQ(Ranged(*dimension, perLength, AcDbObjectId::kNull, 0, 10, false), L"5.000000 - 6.666667");
  EXPECT_EQ(Ranged(*dimension, perLength, AcDbObjectId::kNull, 5, 6, false), L"5.000000");
}

TEST_F(RowDimensionRunTextsTest, NothingMeasurableGivesNoTextSoTheCutsOwnValueIsTaken) {
  // Positions 2 and 3 lie on one point; position 5 has no system.
  xs_ = {0.0, 150.0, 300.0, 300.0, 450.0, kNoSystem, 750.0};
  cut_ = rowCutAlongX(xs_);
  const auto dimension = RowDimension({cut_}, xs_, 0, 6);
  const auto perLength = &MoShBarRowDimension::barsPerLengthText;
  const auto spacing = &MoShBarRowDimension::spacingRangeText;
  EXPECT_EQ(Ranged(*dimension, perLength, AcDbObjectId::kNull, 2, 3, false), L"0.000000");
  EXPECT_EQ(Ranged(*dimension, perLength, AcDbObjectId::kNull, 3, 3, false, status::kNoPositionRuns), L"");
  EXPECT_EQ(Ranged(*dimension, perLength, AcDbObjectId::kNull, 5, 6, false, status::kNoPositionRuns), L"");
  EXPECT_EQ(Ranged(*dimension, spacing, AcDbObjectId::kNull, 4, 6, false, status::kNoPositionRuns), L"");
}

TEST_F(RowDimensionRunTextsTest, NumberOfBarsAndTheRunMovedOntoTheBoundaries) {
  const struct {
    const char* name;
    int code;
    int first, last;
    int movedFirst, movedLast;
    const wchar_t* text;
  } cases[] = {
      {"equal bounds on a boundary: the whole range", 9, 4, 4, 0, 10, L"11"},
      {"bounds next to boundaries move onto them", 9, 1, 9, 0, 10, L"11"},
      // Position 4 ends the shorter spacings: the second run starts one position later.
      {"a run of its own", 9, 4, 10, 4, 10, L"6"},
      {"bounds outside the range are clamped", 9, -3, 12, 0, 10, L"11"},
      {"spacing of the range", 3, 0, 10, 0, 10, L"150.000000 - 200.000000"},
      {"other codes: the first cut's", 1, 0, 4, 0, 4, L"21"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dimension = twoRuns();
    BarRowDimensionLinks::RunQuery query;
    query.code = c.code;
    query.first = c.first;
    query.last = c.last;
    query.preformatted = true;
    wchar_t text[60] = L"#";
    EXPECT_EQ(dimension->clampToRuns(query, text, 60), Acad::eOk);
    EXPECT_EQ(query.first, c.movedFirst);
    EXPECT_EQ(query.last, c.movedLast);
    EXPECT_FALSE(query.preformatted);
    EXPECT_EQ(std::wstring(text), c.text);
  }
}

TEST_F(RowDimensionRunTextsTest, CountOfALinkedDescriptionByRowStyle) {
  const struct {
    const char* name;
    Adesk::Int32 style;
    Adesk::Int32 run;
    Acad::ErrorStatus status;
    const wchar_t* text;
  } cases[] = {
      {"the run of the description", 0, 1, Acad::eOk, L"6"},
      {"row style 6 keeps the bounds passed in", 6, 1, Acad::eOk, L"3"},
      {"row style 7 likewise", 7, 0, Acad::eOk, L"3"},
      {"a run beyond the last", 0, 2, status::kRefusedOrUnavailable, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dimension = twoRuns();
    StyleOf(*dimension).rowStyle = c.style;
    const AcDbObjectId linked = link(*dimension, c.run);
    wchar_t text[20] = L"#";
    wchar_t* pointer = text;
    EXPECT_EQ(dimension->countText(linked, 1, 3, &pointer, 20), c.status);
    EXPECT_EQ(std::wstring(text), c.text);
  }
  // Without a description an empty range is refused.
  const auto dimension = twoRuns();
  wchar_t text[20] = L"#";
  wchar_t* pointer = text;
  EXPECT_EQ(dimension->countText(AcDbObjectId::kNull, 5, 5, &pointer, 20), status::kRefusedOrUnavailable);
}

TEST_F(RowDimensionRunTextsTest, AnInvalidDimensionAnswersNotApplicable) {
  auto noCuts = std::make_unique<Dimension>();
  noCuts->setRow(true, true, AcDbObjectIdArray(), 0, 4);
  wchar_t text[20] = L"#";
  wchar_t* pointer = text;
  EXPECT_EQ(noCuts->runPropertyText(9, AcDbObjectId::kNull, 0, 4, &pointer, 20, 0, 0, 0, nullptr, false),
            Acad::eNotApplicable);
  EXPECT_EQ(noCuts->getPropertyText(1, &pointer), Acad::eNotApplicable);
  // A row cut with fewer than two positions is no row to dimension.
  const AcDbObjectId lone = rowCutAlongX({0.0});
  const auto dimension = RowDimension({lone}, {0.0}, 0, 0);
  bool changed = true;
  EXPECT_EQ(dimension->runPropertyText(9, AcDbObjectId::kNull, 0, 0, &pointer, 20, 0, 0, 0, &changed, false),
            Acad::eNotApplicable);
}

TEST_F(RowDimensionRunTextsTest, TextsLongerThanTheBufferAreCutAndEnded) {
  const auto dimension = evenRow();
  StyleOf(*dimension).textMode = 3;
  // "10 x 150 = 1500" has 15 characters: a buffer of 15 takes 14 of them.
  EXPECT_EQ(Distance(*dimension, AcDbObjectId::kNull, 0, 10, Acad::eOk, 15), L"10 x 150 = 150");
  EXPECT_EQ(Ranged(*dimension, &MoShBarRowDimension::spacingRangeText, AcDbObjectId::kNull, 0, 10, false, Acad::eOk,
                   10),
            L"150.00000");
  // The first cut's answer, built from drawing text, is cut too.
  wchar_t text[2] = L"#";
  wchar_t* pointer = text;
  EXPECT_EQ(dimension->runPropertyText(1, AcDbObjectId::kNull, 0, 10, &pointer, 2, 0, 0, 0, nullptr, false),
            Acad::eOk);
  EXPECT_EQ(std::wstring(text), L"2");
  wchar_t count[2] = L"#";
  pointer = count;
  EXPECT_EQ(dimension->countText(AcDbObjectId::kNull, 0, 10, &pointer, 2), Acad::eOk);
  EXPECT_EQ(std::wstring(count), L"1");
}

TEST_F(RowDimensionRunTextsTest, MaskValuesUseAPointUnderACommaLocale) {
  // Under a locale with a decimal comma, where one is installed.
  const auto dimension = twoRuns();
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  for (const char* name : {"cs_CZ.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) break;
  }
  const std::wstring text =
      Ranged(*dimension, &MoShBarRowDimension::spacingRangeText, AcDbObjectId::kNull, 0, 10, false);
  std::setlocale(LC_NUMERIC, previous.c_str());
  EXPECT_EQ(text, L"150.000000 - 200.000000");
}

}  // namespace row_dimension_run_texts_test
