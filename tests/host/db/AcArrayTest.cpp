// The platform array: growth in steps of 8 that double later, search, removal and reversal.
#include <gtest/gtest.h>

#include "base/AcArray.h"

namespace {

TEST(AcArrayTest, GrowsInStepsOfEight) {
  AcArray<int> a;
  EXPECT_EQ(a.physicalLength(), 0);
  a.append(1);
  EXPECT_EQ(a.physicalLength(), 8);
  for (int i = 2; i <= 9; ++i) a.append(i);
  EXPECT_EQ(a.length(), 9);
  EXPECT_EQ(a.physicalLength(), 16);
  AcArray<int> b(0, 3);
  for (int i = 0; i < 4; ++i) b.append(i);
  EXPECT_EQ(b.physicalLength(), 6);
}

// Appending one by one must not reallocate at every grow step: past the first steps the
// buffer doubles, so a long run of appends reallocates only a few dozen times.
TEST(AcArrayTest, LongRunsOfAppendsGrowGeometrically) {
  AcArray<int> a;
  int reallocations = 0;
  int physical = a.physicalLength();
  for (int i = 0; i < 100000; ++i) {
    a.append(i);
    if (a.physicalLength() != physical) {
      ++reallocations;
      physical = a.physicalLength();
    }
  }
  EXPECT_EQ(a.length(), 100000);
  EXPECT_EQ(a.growLength(), 8) << "the grow length stays as given";
  EXPECT_LE(reallocations, 20);
  EXPECT_EQ(a.physicalLength() % a.growLength(), 0) << "whole steps of the grow length";
  EXPECT_EQ(a[99999], 99999);
}

TEST(AcArrayTest, FindRemoveReverse) {
  AcArray<int> a;
  for (int v : {5, 7, 5, 9}) a.append(v);
  int at = -1;
  ASSERT_TRUE(a.find(5, at, 1));
  EXPECT_EQ(at, 2);
  EXPECT_FALSE(a.contains(8));
  EXPECT_TRUE(a.remove(5));  // the first occurrence only
  AcArray<int> expected;
  for (int v : {7, 5, 9}) expected.append(v);
  EXPECT_EQ(a, expected);
  a.reverse();
  EXPECT_EQ(a.first(), 9);
  EXPECT_EQ(a.last(), 7);
  a.insertAt(0, 1).removeLast().setAt(1, 4);
  EXPECT_EQ(a.length(), 3);
  EXPECT_EQ(a[1], 4);
  a.setLogicalLength(5);
  EXPECT_EQ(a[4], 0) << "new elements are value-initialised";
  EXPECT_FALSE(a.remove(42));
}

}  // namespace
