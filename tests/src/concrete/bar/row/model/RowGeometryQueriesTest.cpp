// What a row answers about its bars without drawing them: the axes and position of each bar,
// the measured offsets, the flat sub-row values, and how a transformation carries the row's
// own geometry along.
#include <gtest/gtest.h>

#include <vector>

#include "RowModelFixture.h"

namespace rowmodel_test {
namespace geometry_queries_test {

using Row = MoRcBarRowReference;

// Four bars 400 apart from station 100 on a path that turns left after 1000: bars 0 to 2 on the
// first leg (along X), bar 3 at (1000, 300) on the second (along Y).
const std::vector<AcGePoint3d> kBentPath = {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), AcGePoint3d(1000, 1000, 0)};

TEST_F(RowModel, EachBarsAxesAreTurnedByItsPlacementKind) {
  const AcDbObjectId definition = addDefinition(1);
  struct Case {
    const char* name;
    Adesk::UInt8 kind;
    int bar;
    AcGeVector3d x, y;
  };
  // On the second leg the axes make a quarter turn to the left with the path. In the radial case
  // the centre lies 1000 above bar 3, and the bar's X axis points away from it, along -Y. Index 4,
  // one past the last bar, gets the row's own axes just as -1 does, not an error.
  const Case cases[] = {
      {"the row as a whole", Row::kAlongPath, -1, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis},
      {"first leg", Row::kAlongPath, 2, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis},
      {"second leg", Row::kAlongPath, 3, AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis},
      {"beyond the bars", Row::kAlongPath, 4, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis},
      {"unturned", Row::kUnturned, 3, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis},
      {"radial, centre above bar 3", Row::kRadial, 3, -AcGeVector3d::kYAxis, AcGeVector3d::kXAxis},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = newRow(definition, kBentPath, {3.0, 400.0});
    row->setOffsets(100.0, 0.0);
    // The centre is passed for each kind, but only the radial case is expected to depend on it.
    row->setPlacement(c.kind, AcGePoint3d(1000, 1300, 0));
    AcGeVector3d x, y, z;
    row->getAxes(x, y, z, c.bar);
    EXPECT_TRUE(x.isEqualTo(c.x)) << x.x << " " << x.y << " " << x.z;
    EXPECT_TRUE(y.isEqualTo(c.y)) << y.x << " " << y.y << " " << y.z;
    // Each turn happens in the path plane, so the Z axis is the same for all cases.
    EXPECT_TRUE(z.isEqualTo(AcGeVector3d::kZAxis));
  }
}

// Index -1 returns the insertion point, while a bar's index returns a place on the path. Bar 3 is
// at station 100 + 3 * 400 = 1300, which is 300 up the second leg; the insertion point (7, 8, 0)
// does not shift it.
TEST_F(RowModel, PositionOfABarIsItsPlacementOrigin) {
  auto row = newRow(addDefinition(1), kBentPath, {3.0, 400.0});
  row->setOffsets(100.0, 0.0);
  row->setPlacement(Row::kUnturned, AcGePoint3d::kOrigin);
  row->setPosition(AcGePoint3d(7, 8, 0));
  struct Case {
    int bar;
    AcGePoint3d position;
  };
  for (const Case c : {Case{-1, AcGePoint3d(7, 8, 0)}, Case{0, AcGePoint3d(100, 0, 0)},
                       Case{3, AcGePoint3d(1000, 300, 0)}}) {
    SCOPED_TRACE(c.bar);
    AcGePoint3d position;
    row->position(position, c.bar);
    EXPECT_TRUE(position.isEqualTo(c.position));
  }
}

// The argument chooses between the stored offset (false) and the measured one (true). At the end
// they differ widely: 7 is stored, but the last bar is at 50 + 3 * 100 = 350, which leaves 650 of
// the 1000.
TEST_F(RowModel, MeasuredOffsetsAreDistancesFromThePathEndsToTheEndBarsPlanes) {
  // Bars standing across the path (their Z axis along it), origin on the path.
  auto row = newRow(addDefinition(1), {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)}, {3.0, 100.0});
  // The bars have to stand across the path for the measurement to mean anything here. The plane of
  // a flat bar would contain the path, and the distance from the path's ends to it would be 0.
  row->setAxes(AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 0);
  row->setPlacement(Row::kUnturned, AcGePoint3d::kOrigin);
  row->setOffsets(50.0, 7.0);
  EXPECT_EQ(row->startOffset(false), 50.0);
  EXPECT_EQ(row->endOffset(false), 7.0);
  EXPECT_NEAR(row->startOffset(true), 50.0, 1e-9);
  EXPECT_NEAR(row->endOffset(true), 650.0, 1e-9) << "the last bar stands at 350";
  // With no path there are no ends to measure from, so asking for the measured value falls back to
  // the stored one.
  auto pathless = newRow(addDefinition(2), {}, {3.0, 100.0});
  pathless->setOffsets(5.0, 6.0);
  EXPECT_EQ(pathless->startOffset(true), 5.0) << "the stored offsets without a path";
  EXPECT_EQ(pathless->endOffset(true), 6.0);
}

TEST_F(RowModel, SegmentValuesAreTheFlatSubRowList) {
  auto row = newRow(AcDbObjectId::kNull, {}, {3.0, 400.0, 2.0, 150.0});
  // The fifth value lies past the end of the list and reads as 0.0, so a caller cannot tell the
  // end from a stored zero by the value alone. The row has no definition, which these two
  // accessors do not need.
  const double expected[] = {3.0, 400.0, 2.0, 150.0, 0.0};
  for (Adesk::UInt16 i = 0; i < 5; ++i) {
    EXPECT_EQ(row->segmentValueAt(i), expected[i]) << i;
    EXPECT_EQ(row->segmentValueAtIndex(i), expected[i]) << i;
  }
  EXPECT_EQ(Row().segmentValueAt(0), 0.0) << "no sub-rows";
}

TEST_F(RowModel, TransformCarriesPathReferencePointAndDirections) {
  struct Case {
    const char* name;
    AcGeMatrix3d transform;
    std::vector<AcGePoint3d> path;
    AcGePoint3d referencePoint;
    AcGeVector3d referenceDirection, normal;
  };
  // The reference point starts at (500, 500, 0). The move adds (10, 20), the quarter turn takes it
  // to (-500, 500), and turning over about X flips its Y. That last case also reverses the normal
  // but leaves the reference direction, which lies on the rotation axis.
  const Case cases[] = {
      {"move", AcGeMatrix3d::translation(AcGeVector3d(10, 20, 0)),
       {AcGePoint3d(10, 20, 0), AcGePoint3d(1010, 20, 0)}, AcGePoint3d(510, 520, 0), AcGeVector3d::kXAxis,
       AcGeVector3d::kZAxis},
      {"rotate a quarter turn", AcGeMatrix3d::rotation(1.5707963267948966, AcGeVector3d::kZAxis),
       {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1000, 0)}, AcGePoint3d(-500, 500, 0), AcGeVector3d::kYAxis,
       AcGeVector3d::kZAxis},
      {"turn over", AcGeMatrix3d::rotation(3.141592653589793, AcGeVector3d::kXAxis),
       {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)}, AcGePoint3d(500, -500, 0), AcGeVector3d::kXAxis,
       -AcGeVector3d::kZAxis},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = newRow(addDefinition(1), {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)}, {3.0, 100.0});
    // The point is off the path and off both axes, so each of the three transformations changes it
    // and a forgotten update would show.
    row->setReferencePoint(AcGePoint3d(500, 500, 0), Row::kAlongPath);
    ASSERT_EQ(row->transformBy(c.transform), Acad::eOk);
    const std::vector<AcGePoint3d> path = pathOf(*row);
    // The sizes must match before the loop, which indexes both lists by the same number.
    ASSERT_EQ(path.size(), c.path.size());
    // The tolerance is needed because the rotation angles are rounded: the cosine of the quarter
    // turn is about 6e-17 instead of 0, which leaves a tiny remainder at 1000 units.
    for (std::size_t i = 0; i < path.size(); ++i) EXPECT_TRUE(path[i].isEqualTo(c.path[i], AcGeTol(1e-9, 1e-9))) << i;
    EXPECT_TRUE(row->referencePoint().isEqualTo(c.referencePoint, AcGeTol(1e-9, 1e-9)));
    EXPECT_TRUE(row->referenceDirection().isEqualTo(c.referenceDirection, AcGeTol(1e-9, 1e-9)));
    EXPECT_TRUE(row->rowNormal().isEqualTo(c.normal, AcGeTol(1e-9, 1e-9)));
  }
}

}  // namespace geometry_queries_test
}  // namespace rowmodel_test
