// What a row description placed along a run asks of its bar-row dimension through the links:
// the row style and the arc of a curved dimension (the distance text of a run:
// RowDimensionRunTextsTest).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/base/BarRowDimensionLinks.h"
#include "common/status/Status.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "src/description/dimension/DimensionTestSupport.h"

namespace row_dimension_run_links_test {

// Needs no drawing of a row: the dimensions are made on the stack and asked directly.
class RowDimensionRunLinksTest : public dimension_test::DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    // Has to follow the base SetUp, which sets millimetres at 1:50; here lengths convert one to
    // one.
    settings_.setUnits(1.0, 1.0, 1.0, 3);
  }
};

TEST_F(RowDimensionRunLinksTest, ArcGeometryOnlyOfADimensionDrawnAsAnArc) {
  // The arc is given only when the dimension is curved and not aligned. With both flags set, as in
  // the third case, aligned wins.
  const struct {
    const char* name;
    bool curved;
    bool aligned;
    bool answers;
  } cases[] = {
      {"straight", false, false, false},
      {"curved", true, false, true},
      {"curved but measured along the bars", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dimension_test::DimensionRecord dimension;
    dimension.curved_ = c.curved;
    dimension.aligned_ = c.aligned;
    // Centre (1, 2) and three points at distance 10 from it: right, above and left. All differ, so
    // outputs in the wrong order would show.
    dimension.setArcRun({AcGePoint3d(1.0, 2.0, 0.0), AcGePoint3d(11.0, 2.0, 0.0), AcGePoint3d(1.0, 12.0, 0.0),
                         AcGePoint3d(-9.0, 2.0, 0.0), false});
    BarRowDimensionLinks& links = dimension;
    // A value the arc cannot have, so the refusing cases can show that the output was not touched.
    AcGePoint3d centre(-1.0, -1.0, -1.0);
    AcGePoint3d start;
    AcGePoint3d middle;
    AcGePoint3d end;
    // Starts as the opposite of what was set, so false afterwards must have been written by the
    // call.
    bool counterClockwise = true;
    EXPECT_EQ(links.arcRunGeometry(AcGePoint3d(), centre, start, middle, end, counterClockwise), c.answers);
    if (c.answers) {
      EXPECT_EQ(centre, AcGePoint3d(1.0, 2.0, 0.0));
      EXPECT_EQ(middle, AcGePoint3d(1.0, 12.0, 0.0));
      EXPECT_EQ(end, AcGePoint3d(-9.0, 2.0, 0.0));
      EXPECT_FALSE(counterClockwise);
    } else {
      EXPECT_EQ(centre, AcGePoint3d(-1.0, -1.0, -1.0));
    }
  }
}

TEST_F(RowDimensionRunLinksTest, RowStyleThroughTheLinksAndTheLinksOwnAnswers) {
  dimension_test::DimensionRecord dimension;
  dimension.rowStyle_ = 6;
  // Asked through a const reference to the interface, the way a caller that knows only the links
  // would.
  EXPECT_EQ(static_cast<const BarRowDimensionLinks&>(dimension).rowStyle(), 6);
  // A dimension of another kind: style 0, no arc, no runs.
  struct OtherDimension : BarRowDimensionLinks {
    // Only these four calls are answered here; the row style, the arc and the distance text come
    // from the interface's own bodies.
    bool isRow() const override { return true; }
    void cutIds(AcDbObjectIdArray&) const override {}
    void positionFlags(AcArray<Adesk::Int32>&) const override {}
    void setCutIds(AcDbObjectIdArray) override {}
  } other;
  EXPECT_EQ(other.rowStyle(), 0);
  AcGePoint3d point;
  bool sense = false;
  EXPECT_FALSE(other.arcRunGeometry(point, point, point, point, point, sense));
  AcGiTextStyle style;
  double height = 0.0;
  // Filled beforehand, so the empty text at the end shows that a refusal clears the caller's
  // buffer.
  wchar_t text[8] = L"x";
  EXPECT_EQ(other.distanceText(AcDbObjectId::kNull, 0, 1, style, AcDbObjectId::kNull, text, 8, height),
            status::kNoPositionRuns);
  EXPECT_EQ(std::wstring(text), L"");
}

}  // namespace row_dimension_run_links_test
