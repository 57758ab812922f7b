// The geometry of a new formwork cut: the section rectangle of the box by a plane, the axes
// that a template's type gives and the type that axes give.
#include <gtest/gtest.h>

#include <cmath>

#include "concrete/formwork/FormworkCutGeometry.h"

namespace formwork_cut_geometry_test {

bool Near(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < 1e-9; }
bool Near(const AcGeVector3d& a, const AcGeVector3d& b) { return (a - b).length() < 1e-9; }

// The box 0..10 x 0..20 x 0..30 in the formwork's corner order: 0 (x1, y1, z1), 1 (x1, y0, z1),
// 2 (x0, y0, z1), 3 (x0, y1, z1), then 4 to 7 the same at z0.
const FormworkCorners kBox = {AcGePoint3d(10, 20, 30), AcGePoint3d(10, 0, 30), AcGePoint3d(0, 0, 30),
                              AcGePoint3d(0, 20, 30),  AcGePoint3d(10, 20, 0), AcGePoint3d(10, 0, 0),
                              AcGePoint3d(0, 0, 0),    AcGePoint3d(0, 20, 0)};

// A plane through the box spans the points where the edges cross it; a plane beside the box
// (no crossings) spans the corners projected onto it along Z.
TEST(FormworkCutGeometry, SectionRectangleFromTheEdgeCrossingsOrTheProjectedCorners) {
  struct Case {
    const char* what;
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    SectionRectangle expected;
  };
  const Case cases[] = {
      {"across the box at y 5", {3, 5, 7}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0},
       {AcGePoint3d(0, 5, 0), AcGePoint3d(0, 5, 30), AcGePoint3d(10, 5, 30), AcGePoint3d(10, 5, 0)}},
      {"beside the box at x 50", {50, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0},
       {AcGePoint3d(50, 0, 0), AcGePoint3d(50, 0, 30), AcGePoint3d(50, 20, 30), AcGePoint3d(50, 20, 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SectionRectangle rectangle = FormworkSectionRectangle(kBox, c.origin, c.x, c.y, c.z);
    for (std::size_t i = 0; i < rectangle.size(); ++i) EXPECT_TRUE(Near(rectangle[i], c.expected[i])) << i;
  }
}

// The rectangle trimmed at two points of its line: the corner nearest to the old first one
// leads, whichever way the points run.
TEST(FormworkCutGeometry, TrimKeepsThePartBetweenThePoints) {
  const SectionRectangle whole = {AcGePoint3d(0, 5, 0), AcGePoint3d(0, 5, 30), AcGePoint3d(10, 5, 30),
                                  AcGePoint3d(10, 5, 0)};
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "points reversed" : "points in order");
    SectionRectangle rectangle = whole;
    const AcGePoint3d first(2, 5, 30), second(7, 5, 30);
    TrimSectionRectangle(rectangle, reversed ? second : first, reversed ? first : second);
    EXPECT_TRUE(Near(rectangle[0], AcGePoint3d(2, 5, 0)));
    const AcGePoint3d others[] = {AcGePoint3d(2, 5, 30), AcGePoint3d(7, 5, 30), AcGePoint3d(7, 5, 0)};
    for (const AcGePoint3d& corner : others) {
      EXPECT_TRUE(Near(rectangle[1], corner) || Near(rectangle[2], corner) || Near(rectangle[3], corner));
    }
  }
}

TEST(FormworkCutGeometry, AxesForEachTemplateType) {
  const AcGeVector3d zt(0, 0, 2);
  const AcGePoint3d p1(1, 1, 0), p2(1, 4, 0);  // d along y
  struct Case {
    Adesk::Int32 type;
    bool alongY;
    AcGeVector3d x, y, z, direction;
  };
  const Case cases[] = {
      {0, false, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, zt},    {0, true, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, zt},
      {3, true, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, zt},     {1, false, {0, 1, 0}, {0, 0, -1}, {-1, 0, 0}, -zt},
      {1, true, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}, -zt},   {2, false, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}, zt},
      {2, true, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}, zt},    {4, false, {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << (c.alongY ? " along y" : ""));
    AcGeVector3d x, y, z, direction;
    CutAxesForKind(zt, p1, p2, c.type, c.alongY, x, y, z, direction);
    EXPECT_TRUE(Near(x, c.x));
    EXPECT_TRUE(Near(y, c.y));
    EXPECT_TRUE(Near(z, c.z));
    EXPECT_TRUE(Near(direction, c.direction));
  }
}

TEST(FormworkCutGeometry, TypeFromTheAxes) {
  const double r = std::sqrt(0.5);
  struct Case {
    AcGeVector3d x, y, z;
    Adesk::Int32 type;
  };
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0},   {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 0},
      {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}, 1},  {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, 2},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 3},   {{r, r, 0}, {0, 0, 1}, {r, -r, 0}, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(CutTypeFromAxes(c.x, c.y, c.z), c.type);
}

}  // namespace formwork_cut_geometry_test
