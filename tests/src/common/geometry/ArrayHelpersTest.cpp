// The array helpers of the bar cuts: point-array equality (lengths, order, the global
// tolerance), removal of the first matching point from a start index on, and filling an int
// array.
#include <gtest/gtest.h>

#include <vector>

#include "common/geometry/ArrayHelpers.h"
#include "ge/AcGeTol.h"

namespace array_helpers_test {
namespace {

// Runs the array helpers over tables of small point lists and compares the whole result, not just
// the return value. The lists are written as vectors and turned into host arrays here, in the same
// order and with repeated points kept. Because matching depends on the process-wide tolerance,
// each table case sets it through GlobalToleranceScope before calling a helper, and the scope's
// end restores it.
AcGePoint3dArray pointArrayOf(const std::vector<AcGePoint3d>& list) {
  AcGePoint3dArray points;
  for (const AcGePoint3d& p : list) points.append(p);
  return points;
}

// Sets the global tolerance for one case and puts the previous one back.
class GlobalToleranceScope {
 public:
  // The member initialiser copies the old tolerance before the body overwrites it; assigning in
  // the other order would save the new value.
  explicit GlobalToleranceScope(double pointTolerance) : saved_(AcGeContext::gTol) {
    AcGeContext::gTol = AcGeTol(pointTolerance, pointTolerance);
  }
  // Runs on every way out of the scope, including the early return of a failed ASSERT.
  ~GlobalToleranceScope() { AcGeContext::gTol = saved_; }
  // A copy would restore the saved value a second time, possibly in the middle of another scope.
  GlobalToleranceScope(const GlobalToleranceScope&) = delete;
  GlobalToleranceScope& operator=(const GlobalToleranceScope&) = delete;

 private:
  AcGeTol saved_;
};

const AcGePoint3d kA(0, 0, 0), kB(10, 0, 0), kC(10, 5, 2);

TEST(ArrayHelpersTest, PointArraysEqualByLengthOrderAndGlobalTolerance) {
  // The same 1e-6 offset appears twice: unequal at tolerance 1e-10, equal at 1e-3. This shows that
  // the global value decides, not a constant in the helper. The last case differs by 0.01 in z
  // alone, so a comparison of x and y only would fail it.
  const struct {
    const char* name;
    std::vector<AcGePoint3d> first, second;
    double tolerance;
    bool equal;
  } cases[] = {
      {"both empty", {}, {}, 1e-10, true},
      {"empty and one point", {}, {kA}, 1e-10, false},
      {"same points", {kA, kB, kC}, {kA, kB, kC}, 1e-10, true},
      {"second longer by a repeated point", {kA, kB}, {kA, kB, kB}, 1e-10, false},
      {"first longer", {kA, kB, kC}, {kA, kB}, 1e-10, false},
      {"same points in another order", {kA, kB}, {kB, kA}, 1e-10, false},
      {"offset within the default tolerance", {kA, kB}, {kA, AcGePoint3d(10, 1e-11, 0)}, 1e-10, true},
      {"offset beyond the default tolerance", {kA, kB}, {kA, AcGePoint3d(10, 1e-6, 0)}, 1e-10, false},
      {"the same offset within a coarser global tolerance", {kA, kB}, {kA, AcGePoint3d(10, 1e-6, 0)}, 1e-3, true},
      {"offset in z beyond a coarser tolerance", {kC}, {AcGePoint3d(10, 5, 2.01)}, 1e-3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const GlobalToleranceScope tolerance(c.tolerance);
    const AcGePoint3dArray first = pointArrayOf(c.first), second = pointArrayOf(c.second);
    EXPECT_EQ(PointArraysEqual(first, second), c.equal);
    // Swapping the arguments must not change the answer, which matters most when one list is the
    // beginning of the other.
    EXPECT_EQ(PointArraysEqual(second, first), c.equal);
  }
}

TEST(ArrayHelpersTest, RemoveMatchingPointTakesOnlyTheFirstMatchFromTheStart) {
  // Lies 1e-11 from kB, inside the 1e-10 set for each case below, so it must match although the
  // coordinates differ.
  const AcGePoint3d nearB(10, 1e-11, 0);
  // Start is an index into the array before removal. With A, B, C, B and start 2, the B at index 1
  // is passed over and the one at index 3 goes, leaving A, B, C. A start equal to the length finds
  // nothing, and -3 acts like 0.
  const struct {
    const char* name;
    std::vector<AcGePoint3d> points;
    AcGePoint3d point;
    int start;
    bool removed;
    std::vector<AcGePoint3d> left;
  } cases[] = {
      {"empty array", {}, kA, 0, false, {}},
      {"first of two matches only", {kA, kB, kC, kB}, kB, 0, true, {kA, kC, kB}},
      {"match before the start is kept", {kA, kB, kC, kB}, kB, 2, true, {kA, kB, kC}},
      {"match at the start index", {kA, kB, kC}, kB, 1, true, {kA, kC}},
      {"no match from the start on", {kB, kA, kC}, kB, 1, false, {kB, kA, kC}},
      {"start past the end", {kA, kB}, kA, 2, false, {kA, kB}},
      {"negative start counts from the first", {kA, kB}, kA, -3, true, {kB}},
      {"match within the global tolerance", {kA, kB, kC}, nearB, 0, true, {kA, kC}},
      {"no point close enough", {kA, kB, kC}, AcGePoint3d(10, 1e-6, 0), 0, false, {kA, kB, kC}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const GlobalToleranceScope tolerance(1e-10);
    AcGePoint3dArray points = pointArrayOf(c.points);
    EXPECT_EQ(RemoveMatchingPoint(points, c.point, c.start), c.removed);
    // Has to stop the test on a mismatch, because the loop below indexes the expected list by the
    // actual length.
    ASSERT_EQ(points.length(), static_cast<int>(c.left.size()));
    for (int i = 0; i < points.length(); ++i) EXPECT_EQ(points[i], c.left[static_cast<size_t>(i)]) << "at " << i;
  }
}

TEST(ArrayHelpersTest, FillIntArraySetsEveryElementAndKeepsTheLength) {
  AcDbIntArray empty;
  FillIntArray(empty, 7);
  EXPECT_TRUE(empty.isEmpty());

  AcDbIntArray values;
  // None of these values is 1, so an element the fill missed would show in the first check.
  for (int v : {3, -1, 0, 42}) values.append(v);
  FillIntArray(values, 1);
  ASSERT_EQ(values.length(), 4);
  for (int v : values) EXPECT_EQ(v, 1);
  FillIntArray(values, 0);
  for (int v : values) EXPECT_EQ(v, 0);
}

}  // namespace
}  // namespace array_helpers_test
