// The spacing checks against the bar diameter and the limits of the concrete settings, the
// scaling of a row's lengths that runs them (a refused scaling leaves the row as it was), and
// the resampling of the sub-rows.
#include <gtest/gtest.h>

#include <vector>

#include "RowStraightFixture.h"

namespace rowstraight_test {
namespace spacing_limits_test {

// Exercises three operations of a bar row: checking one spacing, scaling all lengths, and
// resampling the sub-rows. The check carries a set of accepted-answer bits in and out, and scaling
// runs it over the sub-rows, so a question answered Yes is not repeated within that run. Message
// boxes are scripted before a call and read back after it, which makes the order of queueing,
// calling and clearing matter. Sub-rows are written as pairs of interval count and spacing, and
// the limits come from the fixture, which restores them after each test.
const std::vector<AcGePoint3d> kStraightPath = {AcGePoint3d(0, 0, 0), AcGePoint3d(2000, 0, 0)};

TEST_F(RowStraight, CheckSpacingAgainstTheDiameterAndTheLimits) {
  // Diameter 10: spacings below 25 are too small by the diameter factor, below 60 by the
  // minimum, above 400 too large.
  auto row = newRow(addDefinition(1, 10.0), kStraightPath, {});
  struct Case {
    const char* name;
    bool check;
    double spacing;
    // The bits are read and written by the same argument: a set bit suppresses its own question
    // only, and a Yes adds a bit without dropping the others.
    int answersIn;
    int queuedAnswer;
    Acad::ErrorStatus status;
    int answersOut;
    int message;  // 0: no box
    UINT type;
  };
  // The type values are Win32 flags: 48 is a warning with just OK, 36 a question with Yes and No.
  // A spacing below the diameter is therefore refused outright, even when small spacings were
  // accepted before. The limits themselves pass: 60 and 400 raise no box.
  const Case cases[] = {
      {"checking off", false, 5.0, 0, IDNO, Acad::eOk, 0, 0, 0},
      {"diameter above the spacing", true, 9.0, 0, IDYES, status::kRefusedOrUnavailable, 0, 5558, 48},
      {"diameter above the spacing, small ones accepted", true, 9.0, Row::kAcceptedTooSmall, IDYES, status::kRefusedOrUnavailable,
       Row::kAcceptedTooSmall, 5558, 48},
      {"too small, No", true, 50.0, 0, IDNO, status::kSpacingTooSmall, 0, 5174, 36},
      {"too small, Yes", true, 50.0, 0, IDYES, Acad::eOk, Row::kAcceptedTooSmall, 5174, 36},
      {"too small, accepted before", true, 50.0, Row::kAcceptedTooSmall, IDNO, Acad::eOk, Row::kAcceptedTooSmall, 0,
       0},
      {"too small, only large ones accepted", true, 50.0, Row::kAcceptedTooLarge, IDNO, status::kSpacingTooSmall,
       Row::kAcceptedTooLarge, 5174, 36},
      {"too large, No", true, 450.0, 0, IDNO, status::kSpacingTooLarge, 0, 5175, 36},
      {"too large, Yes", true, 450.0, Row::kAcceptedTooSmall, IDYES, Acad::eOk,
       Row::kAcceptedTooSmall | Row::kAcceptedTooLarge, 5175, 36},
      {"too large, accepted before", true, 450.0, Row::kAcceptedTooLarge, IDNO, Acad::eOk, Row::kAcceptedTooLarge, 0,
       0},
      {"within the limits", true, 200.0, 0, IDNO, Acad::eOk, 0, 0, 0},
      {"at the minimum", true, 60.0, 0, IDNO, Acad::eOk, 0, 0, 0},
      {"at the maximum", true, 400.0, 0, IDNO, Acad::eOk, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cadhost::win::clearRecordedMessageBoxes();
    // Cases that expect no box get an answer queued too; where that is IDNO, a question asked by
    // mistake would not be accepted.
    cadhost::win::queueMessageBoxAnswer(c.queuedAnswer);
    int answers = c.answersIn;
    EXPECT_EQ(row->checkSpacing(c.spacing, answers, c.check), c.status);
    EXPECT_EQ(answers, c.answersOut);
    const auto boxes = boxesShown();
    if (c.message == 0) {
      EXPECT_TRUE(boxes.empty());
    } else {
      // A failed assertion leaves the whole test here, which keeps the indexing below within
      // bounds.
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].first, libraryText(c.message));
      // A missing resource text is turned into an empty string by the fixture, so two empty texts
      // would otherwise compare equal.
      EXPECT_FALSE(boxes[0].first.empty());
      EXPECT_EQ(boxes[0].second, c.type);
    }
    // Drops an answer that no box used, so that it cannot answer the next case's question.
    cadhost::win::resetScriptsAndRecords();
  }
}

TEST_F(RowStraight, CheckSpacingConvertsTheDiameterForLoading) {
  // In millimetres of a drawing whose lengths are stored in metres: a diameter of 0.012 is 12.
  useUnitFactor(1000.0);
  // Converted by 1000, the limits are 10 and 400, and 2.5 diameters are 30. The spacing 11 thus
  // clears the minimum but not the diameter of 12, while 100 passes everything.
  bar_->minBarLength = 0.01;
  bar_->maxBarLength = 0.4;
  auto row = newRow(addDefinition(1, 0.012), kStraightPath, {});
  int answers = 0;
  EXPECT_EQ(row->checkSpacing(11.0, answers, true), status::kRefusedOrUnavailable) << "below 12";
  // The refusal above shows a box of its own, which must not count against the next call.
  cadhost::win::clearRecordedMessageBoxes();
  EXPECT_EQ(row->checkSpacing(100.0, answers, true), Acad::eOk);
  EXPECT_TRUE(boxesShown().empty());
}

// The diameter comes from the definition, so a null definition fails the check as soon as checking
// is on.
TEST_F(RowStraight, CheckSpacingAnswersTheDefinitionsOpenStatus) {
  auto row = newRow(AcDbObjectId::kNull, kStraightPath, {});
  int answers = 0;
  EXPECT_NE(row->checkSpacing(100.0, answers, true), Acad::eOk);
  EXPECT_EQ(row->checkSpacing(100.0, answers, false), Acad::eOk) << "not opened without checking";
}

TEST_F(RowStraight, ScalingScalesEveryLengthOfTheRow) {
  auto row = newRow(addDefinition(1, 10.0), kStraightPath, {3.0, 100.0, 2.0, 150.0});
  row->setOffsets(25.0, 35.0);
  row->setOverlapCheck(1, 8.0);
  // The new spacings, 150 and 225, stay within 60 to 400, so no answer needs to be scripted.
  EXPECT_EQ(row->scaleSpacings(1.5, true), Acad::eOk);
  EXPECT_EQ(subRowsOf(*row), (std::vector<double>{3.0, 150.0, 2.0, 225.0}));
  // 660 is 25 + 3 × 100 + 2 × 150 + 35; the interval counts are not scaled.
  EXPECT_DOUBLE_EQ(row->rowLength(), 1.5 * 660.0);
  EXPECT_DOUBLE_EQ(row->startOffset(false), 37.5);
  EXPECT_DOUBLE_EQ(row->nominalStartOffset(), 37.5);
  EXPECT_DOUBLE_EQ(row->endOffset(false), 52.5);
  EXPECT_DOUBLE_EQ(row->nominalEndOffset(), 52.5);
  Adesk::Int32 flag = 0;
  double thickness = 0.0;
  row->overlapCheck(flag, thickness);
  EXPECT_DOUBLE_EQ(thickness, 12.0);
  EXPECT_TRUE(boxesShown().empty());
}

TEST_F(RowStraight, RefusedScalingLeavesTheRowAsItWas) {
  struct Case {
    const char* name;
    double factor;
    Acad::ErrorStatus status;
    int message;
  };
  // Factor 0.5 fails on the first sub-row (50). Factor 3 passes it (300) and fails on the second
  // (450), so a refusal midway must also leave the first untouched. Factor 0.05 gives 5, below the
  // diameter of 10.
  const Case cases[] = {
      {"too small", 0.5, status::kSpacingTooSmall, 5174},
      {"too large", 3.0, status::kSpacingTooLarge, 5175},
      {"below the diameter", 0.05, status::kRefusedOrUnavailable, 5558},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cadhost::win::resetScriptsAndRecords();
    auto row = newRow(addDefinition(1, 10.0), kStraightPath, {3.0, 100.0, 2.0, 150.0, 1.0, 100.0});
    row->setOffsets(25.0, 35.0);
    row->setOverlapCheck(1, 8.0);
    cadhost::win::queueMessageBoxAnswer(IDNO);
    EXPECT_EQ(row->scaleSpacings(c.factor, true), c.status);
    // Compared exactly, here and below: lengths scaled and then divided back could differ by
    // rounding.
    EXPECT_EQ(subRowsOf(*row), (std::vector<double>{3.0, 100.0, 2.0, 150.0, 1.0, 100.0}));
    EXPECT_EQ(row->rowLength(), 760.0);
    EXPECT_EQ(row->startOffset(false), 25.0);
    EXPECT_EQ(row->nominalStartOffset(), 25.0);
    EXPECT_EQ(row->endOffset(false), 35.0);
    EXPECT_EQ(row->nominalEndOffset(), 35.0);
    EXPECT_EQ(row->startRemainder(), 0.0);
    Adesk::Int32 flag = 0;
    double thickness = 0.0;
    row->overlapCheck(flag, thickness);
    EXPECT_EQ(thickness, 8.0);
    // One box means the run stops at the first refusal; with factor 0.5 the third sub-row would be
    // too small as well.
    ASSERT_EQ(boxesShown().size(), 1u);
    EXPECT_EQ(boxesShown()[0].first, libraryText(c.message));
  }
}

TEST_F(RowStraight, ScalingAsksEachQuestionOncePerRun) {
  // Factor 1 still checks: 50 and 40 are both too small, 500 too large; Yes to both questions.
  auto row = newRow(addDefinition(1, 10.0), kStraightPath, {2.0, 50.0, 1.0, 500.0, 2.0, 40.0, 1.0, 450.0});
  // A default answer serves every box of both runs. The later 40 and 450 pass silently on the
  // answers given for 50 and 500.
  cadhost::win::setDefaultMessageBoxAnswer(IDYES);
  EXPECT_EQ(row->scaleSpacings(1.0, true), Acad::eOk);
  EXPECT_EQ(subRowsOf(*row), (std::vector<double>{2.0, 50.0, 1.0, 500.0, 2.0, 40.0, 1.0, 450.0}));
  const auto boxes = boxesShown();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].first, libraryText(5174));
  EXPECT_EQ(boxes[1].first, libraryText(5175));

  // A new run asks again.
  cadhost::win::clearRecordedMessageBoxes();
  // Acceptance lasts for one run and is not remembered by the row.
  EXPECT_EQ(row->scaleSpacings(1.0, true), Acad::eOk);
  EXPECT_EQ(boxesShown().size(), 2u);
}

TEST_F(RowStraight, ScalingWithoutChecksNeverAsks) {
  auto row = newRow(addDefinition(1, 10.0), kStraightPath, {2.0, 50.0});
  // The result, 5, is below even the diameter of 10, which a checked run refuses outright.
  EXPECT_EQ(row->scaleSpacings(0.1, false), Acad::eOk);
  EXPECT_EQ(subRowsOf(*row), (std::vector<double>{2.0, 5.0}));
  EXPECT_TRUE(boxesShown().empty());
}

TEST_F(RowStraight, ResamplingKeepsEachSubRowsLength) {
  struct Case {
    const char* name;
    std::vector<double> subRows;
    double factor;
    std::vector<double> resampled;
  };
  // The count is divided by the factor and made whole, then the spacing is refitted to the
  // sub-row's length: 3 / 2 = 1.5 becomes 2 intervals of 300 / 2 = 150. With factor 4, 0.75
  // becomes 1 interval rather than none.
  const Case cases[] = {
      {"factor 2", {3.0, 100.0}, 2.0, {2.0, 150.0}},
      {"factor 0.5", {3.0, 100.0, 2.0, 150.0}, 0.5, {6.0, 50.0, 4.0, 75.0}},
      {"factor 1", {3.0, 100.0}, 1.0, {3.0, 100.0}},
      {"factor 4 leaves one interval", {3.0, 100.0}, 4.0, {1.0, 300.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = newRow(addDefinition(1), kStraightPath, c.subRows);
    row->setOffsets(10.0, 20.0);
    const double rowLength = row->rowLength();
    EXPECT_EQ(row->resampleSubRows(c.factor), Acad::eOk);
    EXPECT_EQ(subRowsOf(*row), c.resampled);
    EXPECT_EQ(row->rowLength(), rowLength) << "the row length is not recomputed";
  }
}

}  // namespace spacing_limits_test
}  // namespace rowstraight_test
