// The texts of a dimension over lying bars: which ranges get a text by text mode, row style and
// every-bar choice, what they print, and where each stands and which way it reads.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/geometry/Angles.h"
#include "src/description/dimension/lying/LyingTestSupport.h"

namespace lying_texts_test {
namespace {

using lying_testing::Lying;
using lying_testing::LyingDimension;
using lying_testing::TextsOf;

class LyingBarTextsTest : public lying_testing::LyingTest {};

// Without the every-bar choice the breaks cut the row into ranges and the mode picks the wording:
// 1 the length, 2 the count and first spacing, 3 both, 0 and 4 nothing. With it the mode no longer
// matters: styles 0 and 5 print each spacing, styles 6 and 11 just those between neighbouring
// breaks.
TEST_F(LyingBarTextsTest, TextsByModeRowStyleAndEveryBar) {
  // Five bars make four spacings of 150. Lying puts a break at both ends, so the breaks listed in
  // a case are the inner ones: {1} gives the ranges 0 to 1 and 1 to 4, which are 150 and 450 long.
  const std::vector<double> five = {0, 150, 300, 450, 600};
  using Range = std::pair<Adesk::Int32, Adesk::Int32>;
  // Two cases are easy to misread. For bars at 0, 100, 250 and 400, mode 3 prints 3x100=400, as
  // the count goes with the first spacing while the total is measured. For style 6 with breaks {1,
  // 2} the full list is 0, 1, 2, 4, and the pair 2 to 4 is two apart, so it gets no text.
  const struct {
    const char* name;
    std::vector<double> xs;
    std::vector<int> breaks;
    Adesk::Int32 mode;
    bool everyBar;
    Adesk::Int32 style;
    std::vector<std::wstring> texts;
    std::vector<Range> ranges;
  } cases[] = {
      {"one cut record: nothing", {0}, {}, 1, false, 0, {}, {}},
      {"mode 0: nothing", five, {}, 0, false, 0, {}, {}},
      {"mode 4: nothing", five, {}, 4, false, 0, {}, {}},
      {"mode 1 without breaks: one text over the whole", five, {}, 1, false, 0, {L"600"}, {{0, 4}}},
      {"mode 1: one length per range between breaks", five, {1}, 1, false, 0, {L"150", L"450"}, {{0, 1}, {1, 4}}},
      {"mode 2: count of spacings and the first spacing", five, {}, 2, false, 0, {L"4x150"}, {{0, 4}}},
      {"mode 3: then the whole length", five, {}, 3, false, 0, {L"4x150=600"}, {{0, 4}}},
      {"mode 3 measures the range, not count times spacing", {0, 100, 250, 400}, {}, 3, false, 0,
       {L"3x100=400"}, {{0, 3}}},
      {"every bar, style 0: each spacing whatever the mode", five, {2}, 0, true, 0,
       {L"150", L"150", L"150", L"150"}, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
      {"every bar, style 5: each spacing", {0, 150, 400}, {}, 3, true, 5, {L"150", L"250"}, {{0, 1}, {1, 2}}},
      {"every bar, style 6: only breaks one apart", five, {1, 2}, 1, true, 6, {L"150", L"150"}, {{0, 1}, {1, 2}}},
      {"every bar, style 11 without neighbouring breaks: nothing", five, {}, 1, true, 11, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dimension = Lying(c.xs, c.breaks);
    StyleOf(*dimension).textMode = c.mode;
    StyleOf(*dimension).everyBar = c.everyBar;
    StyleOf(*dimension).rowStyle = c.style;
    dimension->buildLyingTexts();
    EXPECT_EQ(TextsOf(*dimension), c.texts);
    // The ranges are compared in the order of the records, so they pair up one to one with the
    // texts checked above.
    std::vector<Range> ranges;
    for (const auto& record : CachesOf(*dimension).lyingTexts) ranges.emplace_back(record.firstIndex, record.lastIndex);
    EXPECT_EQ(ranges, c.ranges);
  }
}

TEST_F(LyingBarTextsTest, DistancesMeasuredAlongTheBarAxisUnlessUniformAndScaled) {
  // The cut points climb 30 across the axis for every 150 along it.
  const auto dimension = Lying({0, 150, 300});
  // Just the cut points are moved; the bar points stay on the axis. The texts below change with
  // them, so the lengths come from the cut points.
  for (std::size_t i = 0; i < CachesOf(*dimension).lyingPath.cuts.size(); ++i) {
    CachesOf(*dimension).lyingPath.cuts[i].cutPoint.y = 30.0 * static_cast<double>(i);
  }
  // From the first to the last cut point it is 300 along the axis and 60 across. The whole
  // distance is the root of 300² + 60², about 305.941; along the axis 300 remains, and a scale of
  // 2 makes it 600.
  const struct {
    const char* name;
    bool uniform;
    double scale;
    std::wstring text;
  } cases[] = {
      {"uniform bars: the whole distance", true, 1.0, L"305.941"},
      {"other bars: along the axis", false, 1.0, L"300"},
      {"length scale 2", false, 2.0, L"600"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunsOf(*dimension).uniformBars = c.uniform;
    LineOf(*dimension).lengthScale = c.scale;
    // One dimension serves the three cases, so the text of the case before is removed before the
    // next is built.
    CachesOf(*dimension).lyingTexts.clear();
    dimension->buildLyingTexts();
    EXPECT_EQ(TextsOf(*dimension), std::vector<std::wstring>{c.text});
  }
}

TEST_F(LyingBarTextsTest, ATextReadsFromLeftToRightCentredOnItsRange) {
  const double degree = std::numbers::pi / 180.0;
  // A direction strictly between 120.5 and 300.5 degrees is turned by 180, so 120.6 becomes 300.6
  // and 300.4 becomes 120.4. The limits themselves are kept, and these two cases use the constants
  // directly so that no rounding moves them off the limit.
  const struct {
    const char* name;
    double angle;     // of the run direction
    double readAngle;  // of the text
    bool above;
  } cases[] = {
      {"0 degrees, above", 0.0, 0.0, true},
      {"180 degrees turned to 0", 180.0 * degree, 0.0, true},
      {"90 degrees kept", 90.0 * degree, 90.0 * degree, false},
      {"just past 120.5 turned", 120.6 * degree, 300.6 * degree, true},
      {"120.5 kept", rebar::TextFlipAngle, rebar::TextFlipAngle, true},
      {"300.5 kept", rebar::TextFlipAngleEnd, rebar::TextFlipAngleEnd, false},
      {"just before 300.5 turned", 300.4 * degree, 120.4 * degree, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AcGeVector3d run(std::cos(c.angle), std::sin(c.angle), 0.0);
    const auto dimension = Lying({0, 150, 300}, {}, run);
    StyleOf(*dimension).textAbove = c.above;
    dimension->buildLyingTexts();
    ASSERT_EQ(CachesOf(*dimension).lyingTexts.size(), 1u);
    const auto& record = CachesOf(*dimension).lyingTexts.front();
    double read = std::atan2(record.direction.y, record.direction.x);
    // atan2 answers from -180 to 180 degrees, while the table counts from 0 to 360. The small
    // tolerance matters for the 180 degree case: once turned, its y is a rounding remainder just
    // below zero, and without the tolerance it would read as 360 instead of 0.
    if (read < -1e-12) read += 2.0 * std::numbers::pi;
    EXPECT_NEAR(read, c.readAngle, 1e-9);
    // The middle of the text's extents lies on the middle of the range, beside or across it.
    const AcGePoint3d anchor = AcGePoint3d::kOrigin + run * 150.0;
    // The extents are measured from the text's position along its reading direction, so their
    // middle, carried along that direction, has to land on the anchor.
    const double middle = (record.extentsMin.x + record.extentsMax.x) / 2.0;
    // The side that is up for someone reading the text. It follows the turned direction, so above
    // stays above after a turn by 180 degrees.
    const AcGeVector3d normal = AcGeVector3d::kZAxis.crossProduct(record.direction).normal();
    const AcGeVector3d off = record.position + record.direction * middle - anchor;
    EXPECT_NEAR(off.dotProduct(record.direction), 0.0, 1e-9);
    // Above the line the position stands off by the text offset of 10. Otherwise it lies half the
    // text height of 25 below the line, so that the line passes through the middle of the text.
    EXPECT_NEAR(off.dotProduct(normal), c.above ? 10.0 : -12.5, 1e-9);
    EXPECT_GT(record.extentsMax.x, record.extentsMin.x);
  }
}

TEST_F(LyingBarTextsTest, ARangeOfOnePositionOrOutsideTheRecordsIsNotPlaced) {
  const auto dimension = Lying({0, 150, 300});
  // Three cut records give the valid indices 0 to 2. The pairs are one position twice, a start
  // before the first record, an end one past the last, and a start past the last with the ends
  // reversed.
  const std::pair<Adesk::Int32, Adesk::Int32> ranges[] = {{1, 1}, {-1, 2}, {0, 3}, {3, 0}};
  for (const auto& [first, last] : ranges) {
    SCOPED_TRACE(testing::Message() << first << ".." << last);
    LyingDimension::TextRecord record;
    record.firstIndex = first;
    record.lastIndex = last;
    // Preset values that placing would change: a range along +X would have turned the direction to
    // +X. They must survive a refusal.
    record.direction = -AcGeVector3d::kXAxis;
    record.position = AcGePoint3d(7, 8, 9);
    EXPECT_FALSE(dimension->placeLyingText(record));
    EXPECT_EQ(record.direction, -AcGeVector3d::kXAxis);
    EXPECT_EQ(record.position, AcGePoint3d(7, 8, 9));
  }
}

}  // namespace
}  // namespace lying_texts_test
