// The free-area scan on plain outlines: the cells of each outline kind as golden tables, the
// ring growth, the turn to the description angle and back, the directions carried from one scan
// to the next, the old-style polyline converted in place, and the point test on the outline.
#include "description/commands/automatic/layout/FreeAreaScan.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "db/entities/AcDb2dPolyline.h"
#include "db/entities/AcDbLine.h"
#include "ge/AcGeTol.h"
#include "description/commands/automatic/layout/CellCentres.h"
#include "description/commands/automatic/layout/OutlineQueries.h"
#include "src/description/commands/automatic/layout/LayoutTestSupport.h"

namespace free_area_scan_test {

using layout_test::Vertex;

// The cells as text, one "x,y" per cell in the order found, rounded to 1e-9.
std::vector<std::string> CellTexts(const AcGePoint2dArray& cells) {
  std::vector<std::string> texts;
  for (int i = 0; i < cells.length(); ++i) {
    char text[64];
    const double x = std::round(cells[i].x * 1e9) / 1e9;
    const double y = std::round(cells[i].y * 1e9) / 1e9;
    std::snprintf(text, sizeof text, "%g,%g", x == 0.0 ? 0.0 : x, y == 0.0 ? 0.0 : y);
    texts.emplace_back(text);
  }
  return texts;
}

std::vector<AcGePoint2d> Vertices(AcDbObjectId id) {
  AcDbPolyline* outline = nullptr;
  std::vector<AcGePoint2d> points;
  if (acdbOpenObject(outline, id, AcDb::kForRead) != Acad::eOk) return points;
  for (unsigned int i = 0; i < outline->numVerts(); ++i) {
    AcGePoint2d p;
    outline->getPointAt(i, p);
    points.push_back(p);
  }
  outline->close();
  return points;
}

class FreeAreaScanTest : public layout_test::LayoutDrawing {
 protected:
  void SetUp() override {
    LayoutDrawing::SetUp();
    ResetScanAngles();
  }
  void TearDown() override {
    ResetScanAngles();
    LayoutDrawing::TearDown();
  }
};

TEST_F(FreeAreaScanTest, CellsOfEachOutlineKind) {
  struct Case {
    const char* name;
    std::vector<Vertex> outline;
    double w;
    double h;
    std::vector<std::string> cells;
  };
  const Case cases[] = {
      // Bands of n + 2 cells above the top and below the bottom; in the middle rows the left
      // crossing's cell goes left and down, the right one's right and up.
      {"rectangle", {{0, 0}, {6, 0}, {6, 3}, {0, 3}}, 2, 1,
       {"-1,3.5", "1,3.5", "3,3.5", "5,3.5", "7,3.5", "-1,4.5", "1,4.5", "3,4.5", "5,4.5", "7,4.5", "-1,1.5", "7,2.5",
        "-1,0.5", "7,1.5", "-1,-0.5", "1,-0.5", "3,-0.5", "5,-0.5", "7,-0.5", "-1,-1.5", "1,-1.5", "3,-1.5", "5,-1.5",
        "7,-1.5"}},
      // Row 0 meets the tip only: two cells beside it, and in row 1 the top cap over it.
      {"pointed top", {{0, 0}, {8, 0}, {4, 4}}, 2, 1,
       {"5,4.5", "3,4.5", "3,5.5", "5,5.5", "2,3.5", "6,3.5", "1,2.5", "7,2.5", "0,1.5", "8,1.5", "0,-0.5", "2,-0.5",
        "4,-0.5", "6,-0.5", "8,-0.5", "0,-1.5", "2,-1.5", "4,-1.5", "6,-1.5", "8,-1.5"}},
      // Row 1 reaches far beyond the tip on the left: columns of cells over the overhang.
      {"pointed top, long left flank", {{0, 0}, {8, 0}, {7, 2}}, 1, 0.5,
       {"7.5,2.25",  "6.5,2.25",  "6.5,2.75",  "7.5,2.75",  "5.5,2.25",  "5.5,2.75",  "4.5,2.25",  "4.5,2.75",
        "4.75,1.75", "3.75,1.75", "2.75,1.75", "1.75,1.75", "0.75,1.75", "-0.25,1.75", "7.75,1.75", "3,1.25",
        "2,1.25",    "1,1.25",    "0,1.25",    "8,1.25",    "1.25,0.75", "8.25,0.75", "1.25,-0.25", "2.25,-0.25",
        "3.25,-0.25", "4.25,-0.25", "5.25,-0.25", "6.25,-0.25", "7.25,-0.25", "8.25,-0.25", "1.25,-0.75", "2.25,-0.75",
        "3.25,-0.75", "4.25,-0.75", "5.25,-0.75", "6.25,-0.75", "7.25,-0.75", "8.25,-0.75"}},
      // A notch wider than two cells: cells on both of its sides and in its gap.
      {"concave notch", {{0, 0}, {14, 0}, {14, 4}, {11, 4}, {11, 1.5}, {3, 1.5}, {3, 4}, {0, 4}}, 2, 1,
       {"-1,4.5",  "1,4.5",  "3,4.5",  "5,4.5",  "7,4.5",  "9,4.5",  "11,4.5",  "13,4.5",  "15,4.5",  "-1,5.5",
        "1,5.5",   "3,5.5",  "5,5.5",  "7,5.5",  "9,5.5",  "11,5.5", "13,5.5",  "15,5.5",  "-1,2.5",  "4,3.5",
        "10,2.5",  "8,2.5",  "6,2.5",  "15,3.5", "-1,1.5", "4,2.5",  "15,2.5",  "-1,0.5",  "15,1.5",  "-1,-0.5",
        "1,-0.5",  "3,-0.5", "5,-0.5", "7,-0.5", "9,-0.5", "11,-0.5", "13,-0.5", "15,-0.5", "-1,-1.5", "1,-1.5",
        "3,-1.5",  "5,-1.5", "7,-1.5", "9,-1.5", "11,-1.5", "13,-1.5", "15,-1.5"}},
      {"arc top", {{0, 0}, {6, 0}, {6, 2, 1.0}, {0, 2}}, 2, 1,
       {"4,5.5", "2,5.5", "2,6.5", "4,6.5", "0,5.5", "0,6.5", "-2,5.5", "-2,6.5", "6,5.5", "6,6.5", "8,5.5", "8,6.5",
        "-0.236068,4.5", "6.23607,4.5", "-0.828427,3.5", "6.82843,3.5", "-1,2.5", "7,1.5", "-1,0.5", "-1,-0.5", "1,-0.5",
        "3,-0.5", "5,-0.5", "7,-0.5", "-1,-1.5", "1,-1.5", "3,-1.5", "5,-1.5", "7,-1.5"}},
      // The only row below the top touches the outline at its bottom edge: it counts as empty,
      // and the band below follows row 0's crossings.
      {"bottom edge on a row", {{0, 0}, {4, 0}, {4, 1}, {0, 1}}, 2, 1,
       {"-1,1.5", "1,1.5", "3,1.5", "5,1.5", "-1,2.5", "1,2.5", "3,2.5", "5,2.5", "-1,-0.5", "1,-0.5", "3,-0.5",
        "5,-0.5", "-1,-1.5", "1,-1.5", "3,-1.5", "5,-1.5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetScanAngles();
    const AcDbObjectId outline = addOutline(c.outline);
    AcGePoint2dArray cells;
    ASSERT_EQ(FindFreeCells(outline, c.w, c.h, 0.0, 0, cells, /*diagnostics=*/false), kScanDone);
    const std::vector<std::string> texts = CellTexts(cells);
    std::string joined;
    for (const std::string& t : texts) joined += "\"" + t + "\", ";
    EXPECT_EQ(texts, c.cells) << joined;
  }
}

TEST_F(FreeAreaScanTest, TooFewCellsGrowRingByRing) {
  const AcDbObjectId outline = addOutline({{0, 0}, {6, 0}, {6, 3}, {0, 3}});
  for (int needed : {25, 40, 90}) {
    SCOPED_TRACE(needed);
    AcGePoint2dArray cells;
    ASSERT_EQ(FindFreeCells(outline, 2, 1, 0.0, needed, cells, false), kScanDone);
    EXPECT_GE(cells.length(), needed);
    CellCentres distinct;
    for (int i = 0; i < cells.length(); ++i) EXPECT_TRUE(distinct.add(cells[i])) << "a centre twice";
  }
  AcGePoint2dArray enough;
  ASSERT_EQ(FindFreeCells(outline, 2, 1, 0.0, 24, enough, false), kScanDone);
  EXPECT_EQ(enough.length(), 24) << "no growth when the scan found enough";
}

TEST_F(FreeAreaScanTest, ATurnedAngleTurnsTheCellsAndLeavesTheOutlineInPlace) {
  const std::vector<Vertex> rectangle{{0, 0}, {6, 0}, {6, 3}, {0, 3}};
  const AcDbObjectId straight = addOutline(rectangle);
  const AcDbObjectId turned = addOutline({{0, 0}, {6 * std::cos(0.5), 6 * std::sin(0.5)},
                                          {6 * std::cos(0.5) - 3 * std::sin(0.5), 6 * std::sin(0.5) + 3 * std::cos(0.5)},
                                          {-3 * std::sin(0.5), 3 * std::cos(0.5)}});
  const std::vector<AcGePoint2d> before = Vertices(turned);
  AcGePoint2dArray straightCells;
  AcGePoint2dArray turnedCells;
  ASSERT_EQ(FindFreeCells(straight, 2, 1, 0.0, 0, straightCells, false), kScanDone);
  ResetScanAngles();
  ASSERT_EQ(FindFreeCells(turned, 2, 1, 0.5, 0, turnedCells, false), kScanDone);
  const std::vector<AcGePoint2d> after = Vertices(turned);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(after[i].isEqualTo(before[i], AcGeTol(1e-9, 1e-9)));
  // Turned back, the cells lie around the straight outline (the turned outline's rows may meet
  // its corners a little differently, so the cells need not be the same ones).
  EXPECT_GE(turnedCells.length(), straightCells.length());
  for (int i = 0; i < turnedCells.length(); ++i) {
    const AcGePoint2d cell = AcGePoint2d(turnedCells[i]).rotateBy(-0.5);
    EXPECT_NE(PointInPolyline(AcGePoint3d(cell.x, cell.y, 0.0), straight, 2), 1) << i;
  }
}

TEST_F(FreeAreaScanTest, TheDirectionsOfTheLastRowCarryIntoTheNextScan) {
  const AcDbObjectId outline = addOutline({{0, 0}, {8, 0}, {4, 4}});
  EXPECT_EQ(PreviousFirstScanAngle(), -10.0);
  AcGePoint2dArray first;
  ASSERT_EQ(FindFreeCells(outline, 2, 1, 0.0, 0, first, false), kScanDone);
  const double firstAngle = PreviousFirstScanAngle();
  const double lastAngle = PreviousLastScanAngle();
  EXPECT_NEAR(firstAngle, std::atan2(1.0, 1.0), 1e-12) << "the left flank";
  EXPECT_GT(lastAngle, kScanHalfPi) << "the right flank";
  // The second scan's first middle row compares with them: the carried angles can change its cells.
  AcGePoint2dArray second;
  ASSERT_EQ(FindFreeCells(outline, 2, 1, 0.0, 0, second, false), kScanDone);
  EXPECT_EQ(PreviousFirstScanAngle(), firstAngle);
  EXPECT_EQ(CellTexts(second), CellTexts(first));
  ResetScanAngles();
  EXPECT_EQ(PreviousFirstScanAngle(), -10.0);
  EXPECT_EQ(PreviousLastScanAngle(), -10.0);
}

TEST_F(FreeAreaScanTest, AnOldStylePolylineIsConvertedKeepingItsId) {
  AcGePoint3dArray points;
  for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(6, 0, 0), AcGePoint3d(6, 3, 0), AcGePoint3d(0, 3, 0)}) {
    points.append(p);
  }
  const AcDbObjectId heavy = add(new AcDb2dPolyline(AcDb::k2dSimplePoly, points, 0.0, Adesk::kTrue));
  AcGePoint2dArray cells;
  ASSERT_EQ(FindFreeCells(heavy, 2, 1, 0.0, 0, cells, false), kScanDone);
  EXPECT_EQ(cells.length(), 24);
  AcDbPolyline* converted = nullptr;
  ASSERT_EQ(acdbOpenObject(converted, heavy, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(converted->numVerts(), 4u);
  converted->close();
  const AcDbObjectId line = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  EXPECT_EQ(EnsureLightweightPolyline(line), 0);
  EXPECT_EQ(FindFreeCells(line, 2, 1, 0.0, 0, cells, false), kScanFailed);
  EXPECT_EQ(FindFreeCells(heavy, 0.0, 1, 0.0, 0, cells, false), kScanFailed) << "a cell of no width";
}

TEST_F(FreeAreaScanTest, PointInPolylineInsideOutsideAndOn) {
  const AcDbObjectId outline = addOutline({{0, 0}, {6, 0}, {6, 3}, {0, 3}});
  struct Case {
    AcGePoint3d point;
    int where;
  };
  const Case cases[] = {
      {{3, 1, 0}, 1},      {{-1, 1, 0}, 0},    {{3, 5, 0}, 0},     {{6, 1, 0}, 2},  {{3, 0, 0}, 2},
      {{0, 0, 0}, 2},      {{3, 3, 0}, 2},
      // Rays through a vertex are turned further: the answer does not change.
      {{-2, 0, 0}, 0},     {{2, 3 - 1e-3, 0}, 1}, {{-3, 3, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
    EXPECT_EQ(PointInPolyline(c.point, outline, 2), c.where);
  }
  const AcDbObjectId line = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  EXPECT_EQ(PointInPolyline(AcGePoint3d(0, 0, 0), line, 2), -1);
}

}  // namespace free_area_scan_test
