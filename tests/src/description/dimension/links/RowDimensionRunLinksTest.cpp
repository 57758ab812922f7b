// What a row description placed along a run asks of its bar-row dimension through the links:
// the row style and the arc of a curved dimension (the distance text of a run:
// RowDimensionRunTextsTest).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "common/base/BarRowDimensionLinks.h"
#include "common/status/Status.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "src/description/dimension/RowCutTestSupport.h"

namespace row_dimension_run_links_test {

class RowDimensionRunLinksTest : public row_cut_testing::RowCutTest {
 protected:
  // A row cut of five bars whose systems carry them to `centre` + 1000 at the angles (degrees).
  AcDbObjectId cutAt(const AcGePoint3d& centre, const std::vector<double>& angles) {
    row_ = addBarRow(definition_, formworkCut_, static_cast<int>(angles.size()));
    const AcDbObjectId cut = addRowCut(view_, row_, static_cast<int>(angles.size()));
    std::vector<AcGeMatrix3d> matrices;
    for (const double angle : angles) matrices.push_back(AcGeMatrix3d::translation(OnCircle(centre, angle) - AcGePoint3d::kOrigin));
    AcArray<AcGeMatrix3d*> systems;
    for (AcGeMatrix3d& matrix : matrices) systems.append(&matrix);
    OpenedObject<MoRcBarRowCut> opened(cut, AcDb::kForWrite);
    EXPECT_TRUE(opened);
    if (opened) opened->setPositionSystems(systems);
    return cut;
  }
  static AcGePoint3d OnCircle(const AcGePoint3d& centre, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    return centre + AcGeVector3d(1000.0 * std::cos(a), 1000.0 * std::sin(a), 0.0);
  }
};

// The arc is the one through the row's first, middle and last bar points (the low corner of each
// bar's extents), carried by the offset; its sense follows the positions.
TEST_F(RowDimensionRunLinksTest, ArcGeometryOfADimensionDrawnAsAnArcFromItsBars) {
  const AcGePoint3d centre(200.0, 300.0, 0.0);
  const struct {
    const char* name;
    bool curved;
    bool aligned;
    std::vector<double> angles;  // of the five bars
    double offset;               // along X
    bool answers;
    bool counterClockwise;
  } cases[] = {
      {"straight", false, false, {0, 45, 90, 135, 180}, 0.0, false, false},
      {"curved but measured along the bars", true, true, {0, 45, 90, 135, 180}, 0.0, false, false},
      {"curved, counter-clockwise", true, false, {0, 45, 90, 135, 180}, 0.0, true, true},
      {"curved, clockwise", true, false, {0, -45, -90, -135, -180}, 0.0, true, false},
      {"curved, more than a half turn", true, false, {-30, 45, 120, 195, 270}, 0.0, true, true},
      {"curved, carried by the offset", true, false, {90, 60, 30, 0, -30}, 50.0, true, false},
      {"curved, the bars all at one point: no arc", true, false, {10, 10, 10, 10, 10}, 0.0, false, false},
      {"curved, the first and last bar at one point: no arc", true, false, {10, 45, 90, 135, 10}, 0.0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId cut = cutAt(centre, c.angles);
    const auto dimension = RowDimension({cut}, {0, 0, 0, 0, 0}, 0, 4);
    RunsOf(*dimension).curved = c.curved;
    StyleOf(*dimension).aligned = c.aligned;
    LineOf(*dimension).offsetDirection = AcGeVector3d::kXAxis;
    LineOf(*dimension).offsetDistance = c.offset;
    AcGePoint3d low;
    AcGePoint3d high;
    ASSERT_EQ(dimension->barExtents(low, high, 0), Acad::eOk);
    // Every bar point lies the low corner off its position's point on the circle, moved by the offset.
    const AcGeVector3d shift(low.x + c.offset, low.y, 0.0);
    const auto point = [&](double degrees) { return OnCircle(centre, degrees) + shift; };

    BarRowDimensionLinks& links = *dimension;
    const AcGePoint3d unset(-1.0, -1.0, -1.0);
    AcGePoint3d centreOut = unset;
    AcGePoint3d start = unset;
    AcGePoint3d middle = unset;
    AcGePoint3d end = unset;
    bool counterClockwise = !c.counterClockwise;
    EXPECT_EQ(links.arcRunGeometry(AcGePoint3d(), centreOut, start, middle, end, counterClockwise), c.answers);
    if (!c.answers) {
      EXPECT_EQ(centreOut, unset);
      EXPECT_EQ(start, unset);
      continue;
    }
    const AcGeTol tol(1e-6, 1e-6);
    EXPECT_TRUE(centreOut.isEqualTo(centre + shift, tol)) << centreOut.x << "," << centreOut.y;
    EXPECT_TRUE(start.isEqualTo(point(c.angles.front()), tol)) << start.x << "," << start.y;
    EXPECT_TRUE(middle.isEqualTo(point((c.angles.front() + c.angles.back()) / 2.0), tol)) << middle.x << "," << middle.y;
    EXPECT_TRUE(end.isEqualTo(point(c.angles.back()), tol)) << end.x << "," << end.y;
    EXPECT_EQ(counterClockwise, c.counterClockwise);
  }
}

TEST_F(RowDimensionRunLinksTest, RowStyleThroughTheLinksAndTheLinksOwnAnswers) {
  dimension_test::DimensionRecord dimension;
  StyleOf(dimension).rowStyle = 6;
  EXPECT_EQ(static_cast<const BarRowDimensionLinks&>(dimension).rowStyle(), 6);
  // A dimension of another kind: style 0, no arc, no runs.
  struct OtherDimension : BarRowDimensionLinks {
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
  wchar_t text[8] = L"x";
  EXPECT_EQ(other.distanceText(AcDbObjectId::kNull, 0, 1, style, AcDbObjectId::kNull, text, 8, height),
            status::kNoPositionRuns);
  EXPECT_EQ(std::wstring(text), L"");
}

}  // namespace row_dimension_run_links_test
