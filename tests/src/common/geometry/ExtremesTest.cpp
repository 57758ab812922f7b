// The extreme-point helpers: farthest pairs with their tie order, the segments at the
// farthest pair, ends ordered from a point, and the merge of two chains along one line.
#include <gtest/gtest.h>

#include <vector>

#include "common/geometry/Extremes.h"

namespace {

// Exercises the extreme-point helpers on short chains whose answers can be read off the
// coordinates. These builders turn literal lists into host arrays, with point order and duplicates
// kept, because the expected results are indices and ties go to the pair met first. Chains that
// are merged carry one integer tag per point, so a test can tell which input point survived and
// not only where it lies. Refused calls are checked for leaving their outputs as they were.
AcGePoint3dArray pointsOf(std::vector<AcGePoint3d> list) {
  AcGePoint3dArray points;
  for (const AcGePoint3d& p : list) points.append(p);
  return points;
}

AcDbIntArray tagsOf(std::vector<int> list) {
  AcDbIntArray tags;
  for (int t : list) tags.append(t);
  return tags;
}

// Enough to identify the merged points, since the merge cases all lie on the X axis.
std::vector<double> xsOf(const AcGePoint3dArray& points) {
  std::vector<double> xs;
  for (const AcGePoint3d& p : points) xs.push_back(p.x);
  return xs;
}

TEST(ExtremesTest, FarthestPointPairKeepsTheFirstPairMet) {
  int i = -1, j = -1;
  AcGePoint3d p(7, 7, 7), q(7, 7, 7);
  EXPECT_FALSE(FarthestPointPair(AcGePoint3dArray(), i, p, j, q));
  EXPECT_EQ(i, -1);
  EXPECT_EQ(p, AcGePoint3d(7, 7, 7));

  // In the square, pairs 0-2 and 1-3 are both sqrt(2) apart, and a later pair must be strictly
  // farther to replace the one held. For the same reason two equal points give 0, 0: their
  // distance of zero does not beat the first point paired with itself.
  const struct {
    const char* name;
    std::vector<AcGePoint3d> points;
    int i, j;
  } cases[] = {
      {"one point pairs with itself", {{4, 5, 6}}, 0, 0},
      {"two points", {{0, 0, 0}, {0, 3, 4}}, 0, 1},
      {"square: both diagonals tie, the first is kept", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 0, 2},
      {"collinear, ends in the middle of the list", {{1, 0, 0}, {0, 0, 0}, {3, 0, 0}, {2, 0, 0}}, 1, 2},
      {"equal points", {{2, 2, 2}, {2, 2, 2}}, 0, 0},
  };
  for (const auto& c : cases) {
    const AcGePoint3dArray points = pointsOf(c.points);
    // The outputs are shared by all cases and keep the previous case's values, so going on after a
    // refusal would compare stale results.
    ASSERT_TRUE(FarthestPointPair(points, i, p, j, q)) << c.name;
    EXPECT_EQ(i, c.i) << c.name;
    EXPECT_EQ(j, c.j) << c.name;
    EXPECT_EQ(p, points[c.i]) << c.name;
    EXPECT_EQ(q, points[c.j]) << c.name;
  }
}

TEST(ExtremesTest, FarthestPairSegmentsTakesTheSmallestAdjacentValue) {
  int first = -1, second = -1;
  AcGePoint3d p, q;
  AcGeDoubleArray values;
  // Three points need two values; three values are refused before anything is written.
  for (double v : {1.0, 2.0, 3.0}) values.append(v);
  const AcGePoint3dArray three = pointsOf({{0, 0, 0}, {1, 0, 0}, {5, 0, 0}});
  EXPECT_FALSE(FarthestPairSegments(three, values, first, p, second, q));
  EXPECT_EQ(first, -1);
  EXPECT_FALSE(FarthestPairSegments(AcGePoint3dArray(), AcGeDoubleArray(), first, p, second, q));

  // Leaves the values 1 and 2, one for each segment between neighbouring points, which is the
  // count the helper requires.
  values.removeLast();
  ASSERT_TRUE(FarthestPairSegments(three, values, first, p, second, q));
  // The farthest points are 0 and 2. Each is an end of the chain and touches one segment, so the
  // smallest value has no rival: segment 0 for the first, segment 1 for the second.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(p, AcGePoint3d(0, 0, 0));
  EXPECT_EQ(q, AcGePoint3d(5, 0, 0));

  // A closed chain: the far point (10) and the start (0) appear twice; at every copy of a
  // farthest point both adjacent segments compete, the smallest value wins.
  const AcGePoint3dArray closed = pointsOf({{0, 0, 0}, {10, 0, 0}, {5, 1, 0}, {0, 0, 0}, {10, 0, 0}});
  AcGeDoubleArray closedValues;
  for (double v : {4.0, 3.0, 2.0, 5.0}) closedValues.append(v);
  ASSERT_TRUE(FarthestPairSegments(closed, closedValues, first, p, second, q));
  // The farthest distance is 10, between x = 0 and x = 10. The indices that follow name segments,
  // not points, and may belong to a later copy of the point than the one first found.
  EXPECT_EQ(p, AcGePoint3d(0, 0, 0));
  EXPECT_EQ(q, AcGePoint3d(10, 0, 0));
  EXPECT_EQ(first, 2);   // point 3 touches segments 2 (value 2) and 3 (5); point 0 only segment 0 (4)
  EXPECT_EQ(second, 1);  // point 1 touches 0 (4) and 1 (3); point 4 only 3 (5)

  // A single point has no segment: the points are written, the answer is false.
  AcGePoint3d single(7, 7, 7);
  // One point with no values meets the count rule, so this call gets past the check that stops the
  // mismatched one above and fails only after writing the points.
  EXPECT_FALSE(FarthestPairSegments(pointsOf({{1, 2, 3}}), AcGeDoubleArray(), first, single, second, q));
  EXPECT_EQ(single, AcGePoint3d(1, 2, 3));
}

TEST(ExtremesTest, OrderEndsFromPointOnlyForPointsOffTheSegment) {
  const AcGePoint3d a(0, 0, 0), b(10, 0, 0);
  // A point counts as off the segment when its distances to both ends add up to more than the
  // segment's length by over 1e-5. For (5, 0.007, 0) each distance is about 5.0000049, an excess
  // of 9.8e-6, so it still counts as on it. At (5, 3, 0) the distances are equal and b is taken as
  // the nearer end.
  const struct {
    const char* name;
    AcGePoint3d p;
    bool off;
    AcGePoint3d nearer;
  } cases[] = {
      {"beyond b", {12, 0, 0}, true, b},
      {"beyond a", {-1, 0, 0}, true, a},
      {"beside, nearer a", {2, 3, 0}, true, a},
      {"beside, equally near: b", {5, 3, 0}, true, b},
      {"inside", {4, 0, 0}, false, {}},
      {"at an end", {10, 0, 0}, false, {}},
      {"just off, within 1e-5 of the sum", {5, 0.007, 0}, false, {}},
  };
  for (const auto& c : cases) {
    AcGePoint3d nearer(7, 7, 7), farther(7, 7, 7);
    EXPECT_EQ(OrderEndsFromPoint(a, b, c.p, nearer, farther), c.off) << c.name;
    if (c.off) {
      EXPECT_EQ(nearer, c.nearer) << c.name;
      // The farther end must be the other one, so a helper that writes the same end twice fails.
      EXPECT_EQ(farther, c.nearer == a ? b : a) << c.name;
    } else {
      EXPECT_EQ(nearer, AcGePoint3d(7, 7, 7)) << c.name;
    }
  }
}

// The expected xs and tags run in parallel: entry n of both describes the same merged point.
struct MergeCase {
  const char* name;
  std::vector<AcGePoint3d> a, b;
  std::vector<double> xs;
  std::vector<int> tags;
};

TEST(ExtremesTest, MergeExtremesOrdersTheEndsOfBothChainsAlongTheLine) {
  // Tags: chain A's points 10, 11, ...; chain B's 20, 21, ...
  const MergeCase cases[] = {
      {"B beyond A's end", {{0, 0, 0}, {1, 0, 0}}, {{2, 0, 0}, {3, 0, 0}}, {3, 1, 0}, {21, 11, 10}},
      {"B around A", {{1, 0, 0}, {2, 0, 0}}, {{0, 0, 0}, {3, 0, 0}}, {0, 1, 2, 3}, {20, 10, 11, 21}},
      {"B inside A", {{0, 0, 0}, {3, 0, 0}}, {{1, 0, 0}, {2, 0, 0}}, {0, 3}, {10, 11}},
      {"B before A's start", {{2, 0, 0}, {3, 0, 0}}, {{1, 0, 0}, {0, 0, 0}}, {0, 2, 3}, {21, 10, 11}},
      {"B overlapping A's end", {{0, 0, 0}, {2, 0, 0}}, {{1, 0, 0}, {3, 0, 0}}, {0, 2, 3}, {10, 11, 21}},
      {"A empty", {}, {{5, 0, 0}, {6, 0, 0}, {4, 0, 0}}, {6, 4}, {21, 22}},
      {"B empty", {{0, 0, 0}, {1, 0, 0}}, {}, {0, 1}, {10, 11}},
      {"A one point, B beyond", {{0, 0, 0}}, {{2, 0, 0}, {3, 0, 0}}, {3, 0}, {21, 10}},
      {"A's two points within 1e-5", {{0, 0, 0}, {4e-6, 0, 0}}, {}, {0}, {10}},
  };
  for (const MergeCase& c : cases) {
    // Tags are 10 or 20 plus the point's position, so 21 in a result means B's second point.
    std::vector<int> aTags, bTags;
    for (int i = 0; i < static_cast<int>(c.a.size()); ++i) aTags.push_back(10 + i);
    for (int i = 0; i < static_cast<int>(c.b.size()); ++i) bTags.push_back(20 + i);
    AcGePoint3dArray points = pointsOf({{9, 9, 9}});  // cleared by the merge
    AcDbIntArray tags = tagsOf({99});
    ASSERT_TRUE(MergeExtremes(pointsOf(c.a), tagsOf(aTags), pointsOf(c.b), tagsOf(bTags), points, tags)) << c.name;
    // Compared without a tolerance: the merged points have to be input points, not recomputed
    // positions.
    EXPECT_EQ(xsOf(points), c.xs) << c.name;
    EXPECT_EQ(std::vector<int>(tags.begin(), tags.end()), c.tags) << c.name;
  }
}

TEST(ExtremesTest, MergeExtremesOfNothingWritesNothing) {
  // Each output starts with one entry. A successful merge would clear it, so a length of 1
  // afterwards shows that the refusal came before any write.
  AcGePoint3dArray points = pointsOf({{9, 9, 9}});
  AcDbIntArray tags = tagsOf({99});
  EXPECT_FALSE(MergeExtremes(AcGePoint3dArray(), AcDbIntArray(), AcGePoint3dArray(), AcDbIntArray(), points, tags));
  EXPECT_EQ(points.length(), 1);
  // A chain without its tags is refused too.
  EXPECT_FALSE(MergeExtremes(pointsOf({{0, 0, 0}}), AcDbIntArray(), AcGePoint3dArray(), AcDbIntArray(), points, tags));
  EXPECT_EQ(tags.length(), 1);
}

}  // namespace
