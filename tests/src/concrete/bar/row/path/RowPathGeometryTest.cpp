// The row's path: its length and direction, its plane, the editors that extend, replace,
// reverse and trim it, and how a closed polyline is taken as an open path.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "src/concrete/bar/row/model/RowModelFixture.h"

namespace rowpath_test {
namespace path_geometry_test {

using Row = MoRcBarRowReference;
using rowmodel_test::RowModel;

// Fourteen decimals are ample for the tolerance of 1e-9 it is compared with.
constexpr double kPi = 3.14159265358979;

AcGePoint3dArray PointsOf(const std::vector<AcGePoint3d>& points) {
  AcGePoint3dArray array;
  for (const AcGePoint3d& point : points) array.append(point);
  return array;
}

// Gives one bulge per vertex, including the last, whose bulge shapes no segment while the path is
// open.
std::vector<double> BulgesOf(const AcDbPolyline& path) {
  std::vector<double> bulges;
  for (unsigned int i = 0; i < path.numVerts(); ++i) {
    double bulge = 0.0;
    path.getBulgeAt(i, bulge);
    bulges.push_back(bulge);
  }
  return bulges;
}

// The size check leaves this helper before an index can run past the shorter list, but it does not
// end the calling test. Points are compared within the library's default tolerance.
void ExpectPoints(const std::vector<AcGePoint3d>& actual, const std::vector<AcGePoint3d>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(actual[i].isEqualTo(expected[i])) << i << ": " << actual[i].x << " " << actual[i].y << " " << actual[i].z;
  }
}

// The start is not repeated at the end, so the fourth side exists only while the closed flag is
// set.
const std::vector<AcGePoint3d> kSquare = {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0),
                                          AcGePoint3d(0, 10, 0)};

// Three sides of the square give 30 and the closing one makes 40. A bulge is the tangent of a
// quarter of the arc's angle, so 1 means 180 degrees: on a chord of 2 the radius is 1 and the
// length pi.
TEST_F(RowModel, PathLengthCountsEverySegmentOfThePath) {
  struct Case {
    const char* name;
    std::vector<AcGePoint3d> points;
    std::vector<double> bulges;
    bool closed;
    double length;
  };
  const Case cases[] = {
      {"closed: n segments", kSquare, {}, true, 40.0},
      {"open: n - 1 segments", kSquare, {}, false, 30.0},
      {"one vertex", {AcGePoint3d(3, 4, 0)}, {}, false, 0.0},
      {"half circle of chord 2", {AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0)}, {1.0, 0.0}, false, kPi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = newRow(AcDbObjectId::kNull, c.points, {}, c.bulges);
    // The flag is set on the row's own polyline because setPath would store a closed polyline as
    // an open one. path() gives only const access, hence the cast.
    if (c.closed) const_cast<AcDbPolyline*>(row->path())->setClosed(true);
    // Starting at -1 shows that the 0 expected for a single vertex was written by the call.
    double length = -1.0;
    EXPECT_EQ(row->pathLength(length), Acad::eOk);
    EXPECT_NEAR(length, c.length, 1e-9);
  }
  Row pathless;
  double length = -1.0;
  // A missing path counts as length 0 and is no error here, whereas isPathPlanar and pathCopy
  // answer eNullObjectPointer for it.
  EXPECT_EQ(pathless.pathLength(length), Acad::eOk);
  EXPECT_EQ(length, 0.0);
}

TEST_F(RowModel, SegmentAtGivesTheDirectionOfThePathAtAPoint) {
  // A line from (0,0) to (2,0), then a half circle counter-clockwise to (2,2) about (2,1).
  auto row = newRow(AcDbObjectId::kNull, {AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(2, 2, 0)}, {},
                    {0.0, 1.0, 0.0});
  struct Case {
    const char* name;
    AcGePoint3d point;
    Acad::ErrorStatus status;
    AcGeVector3d direction;
  };
  const Case cases[] = {
      {"on the line", AcGePoint3d(1, 0, 0), Acad::eOk, AcGeVector3d::kXAxis},
      // The arc runs through (3,1) upwards; the answer points against that.
      {"on the arc", AcGePoint3d(3, 1, 0), Acad::eOk, -AcGeVector3d::kYAxis},
      {"on no segment", AcGePoint3d(1, 5, 0), Acad::ePointNotOnEntity, AcGeVector3d::kIdentity},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcGeVector3d direction;
    EXPECT_EQ(row->segmentAt(c.point, direction), c.status);
    // The direction is compared only on success; the one listed for the point off the path merely
    // fills the field.
    if (c.status == Acad::eOk) {
      EXPECT_TRUE(direction.isEqualTo(c.direction)) << direction.x << " " << direction.y << " " << direction.z;
    }
  }
}

TEST_F(RowModel, IsPathPlanarAnswersNoPathAndAStraightPath) {
  AcGePlane plane;
  Row pathless;
  EXPECT_EQ(pathless.isPathPlanar(plane), Acad::eNullObjectPointer);
  auto straight = newRow(AcDbObjectId::kNull, {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)}, {});
  // Infinitely many planes pass through a straight line, so it fixes none and the row answers with
  // its own status.
  EXPECT_EQ(straight->isPathPlanar(plane), status::kPathNotPlanar);
  auto bent = newRow(AcDbObjectId::kNull, {AcGePoint3d(0, 0, 5), AcGePoint3d(10, 0, 5), AcGePoint3d(10, 10, 5)}, {});
  EXPECT_EQ(bent->isPathPlanar(plane), Acad::eOk);
  // The two legs at a right angle fix the plane. Its normal may point up or down, as isParallelTo
  // accepts both.
  EXPECT_TRUE(plane.normal().isParallelTo(AcGeVector3d::kZAxis));
}

TEST_F(RowModel, AChainIsMovedToThePathEndToExtendOrReplaceThePath) {
  const std::vector<AcGePoint3d> path = {AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0), AcGePoint3d(5, 5, 0)};
  // The chain starts at the origin and the path ends at (5, 5, 0), so the chain is shifted by (5,
  // 5, 0) and its far end comes to (15, 5, 0).
  const AcGePoint3dArray chain = PointsOf({AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)});
  struct Case {
    const char* name;
    bool extend;
    std::vector<AcGePoint3d> result;
  };
  const Case cases[] = {
      {"replaced", false, {AcGePoint3d(5, 5, 0), AcGePoint3d(15, 5, 0)}},
      {"extended", true, {AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0), AcGePoint3d(5, 5, 0), AcGePoint3d(15, 5, 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = newRow(AcDbObjectId::kNull, path, {});
    // When extending, the chain's first point falls on the path's last and is kept once: 3 + 2 - 1
    // = 4 vertices. When replacing, the old vertices go, and the new path begins where the old one
    // ended.
    EXPECT_EQ(c.extend ? row->extendPath(chain) : row->replacePathFromEnd(chain), Acad::eOk);
    ExpectPoints(pathOf(*row), c.result);
  }
}

TEST_F(RowModel, ReversingThePathTurnsItsBulgesAround) {
  auto row = newRow(AcDbObjectId::kNull, {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0)}, {},
                    {0.25, -0.5, 0.0});
  ASSERT_EQ(row->reversePath(), Acad::eOk);
  ExpectPoints(pathOf(*row), {AcGePoint3d(10, 10, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(0, 0, 0)});
  // A bulge belongs to the segment that leaves its vertex, so reversing changes both its sign and
  // its vertex: -0.5 of the second segment becomes 0.5 on the first vertex, and 0.25 becomes -0.25
  // on the second. The last vertex keeps 0.
  const std::vector<double> bulges = BulgesOf(*row->path());
  ASSERT_EQ(bulges.size(), 3u);
  EXPECT_DOUBLE_EQ(bulges[0], 0.5);
  EXPECT_DOUBLE_EQ(bulges[1], -0.25);
  EXPECT_DOUBLE_EQ(bulges[2], 0.0);
}

TEST_F(RowModel, AClosedPathIsEditedAsAnOpenOneEndingAtItsStart) {
  auto row = newRow(AcDbObjectId::kNull, kSquare, {});
  const_cast<AcDbPolyline*>(row->path())->setClosed(true);
  ASSERT_EQ(row->reversePath(), Acad::eOk);
  // Dropping the flag alone would lose the closing side. The start is therefore repeated as a
  // fifth vertex, and the length stays 40.
  EXPECT_FALSE(row->path()->isClosed());
  ExpectPoints(pathOf(*row), {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0), AcGePoint3d(10, 10, 0),
                              AcGePoint3d(10, 0, 0), AcGePoint3d(0, 0, 0)});
  double length = 0.0;
  row->pathLength(length);
  EXPECT_DOUBLE_EQ(length, 40.0);
}

TEST_F(RowModel, SetPathCopiesAClosedPolylineAsAnOpenPath) {
  AcDbPolyline square(4);
  for (unsigned int i = 0; i < kSquare.size(); ++i) square.addVertexAt(i, AcGePoint2d(kSquare[i].x, kSquare[i].y));
  square.setClosed(true);
  Row row;
  EXPECT_EQ(row.setPath(nullptr, nullptr, nullptr), Acad::eNullObjectPointer);
  const AcGeVector3d direction = AcGeVector3d::kYAxis;
  ASSERT_EQ(row.setPath(&square, &direction, nullptr), Acad::eOk);
  // The row must hold a polyline of its own: the one passed in is a local of this test and is
  // destroyed with it.
  ASSERT_NE(row.path(), &square);
  EXPECT_FALSE(row.path()->isClosed());
  // Unlike reversePath, setPath does not repeat the start, so the copy has four vertices and three
  // sides, without the closing one.
  ExpectPoints(pathOf(row), kSquare);
}

TEST_F(RowModel, PathCopyHandsOverAFiledCopy) {
  Row pathless;
  AcDbPolyline* copy = nullptr;
  EXPECT_EQ(pathless.pathCopy(copy), Acad::eNullObjectPointer);
  // A failed call leaves the pointer null, so there is nothing for the caller to delete.
  EXPECT_EQ(copy, nullptr);
  // One bulge differs from zero, so a copy that carried over only the points would be noticed.
  auto row = newRow(AcDbObjectId::kNull, kSquare, {}, {0.0, 0.5, 0.0, 0.0});
  ASSERT_EQ(row->pathCopy(copy), Acad::eOk);
  ASSERT_NE(copy, nullptr);
  // The copy belongs to the caller, who has to delete it.
  std::unique_ptr<AcDbPolyline> owned(copy);
  EXPECT_NE(owned.get(), row->path());
  EXPECT_EQ(BulgesOf(*owned), BulgesOf(*row->path()));
  EXPECT_EQ(owned->numVerts(), 4u);
}

TEST_F(RowModel, OffsetsAreTakenIntoThePath) {
  const std::vector<AcGePoint3d> path = {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)};
  struct Case {
    const char* name;
    double start, end;
    bool atStart;
    std::vector<AcGePoint3d> result;
    double startOffset, endOffset;
  };
  // Two intervals of 300: the bars stand at 100, 400 and 700.
  const Case cases[] = {
      {"end offset", 100.0, 300.0, false, {AcGePoint3d(0, 0, 0), AcGePoint3d(700, 0, 0)}, 100.0, 0.0},
      {"no end offset", 100.0, 0.0, false, path, 100.0, 0.0},
      {"start offset", 100.0, 300.0, true, {AcGePoint3d(100, 0, 0), AcGePoint3d(1000, 0, 0)}, 0.0, 300.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = newRow(AcDbObjectId::kNull, path, {2.0, 300.0});
    row->setOffsets(c.start, c.end);
    // With offsets 100 and 300 the bars take up 100 + 2 * 300 = 700 of the 1000. Applying the end
    // offset cuts the path at 700, and applying the start offset makes it begin at 100. The offset
    // taken in becomes 0 and the other stays. An end offset of 0 cuts nothing.
    EXPECT_EQ(c.atStart ? row->applyStartOffset() : row->applyEndOffset(), Acad::eOk);
    ExpectPoints(pathOf(*row), c.result);
    EXPECT_DOUBLE_EQ(row->startOffset(false), c.startOffset);
    EXPECT_DOUBLE_EQ(row->endOffset(false), c.endOffset);
  }
  // A single vertex has no segment to shorten, so the end offset is refused instead of being
  // dropped silently.
  auto single = newRow(AcDbObjectId::kNull, {AcGePoint3d(0, 0, 0)}, {2.0, 300.0});
  single->setOffsets(100.0, 300.0);
  EXPECT_EQ(single->applyEndOffset(), Acad::eInvalidInput);
}

}  // namespace path_geometry_test
}  // namespace rowpath_test
