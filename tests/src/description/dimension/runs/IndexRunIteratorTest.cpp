// The walker over a run index list: which intervals are runs, moving between them, their
// bounds with and without the end adjustments, and claiming runs one at a time.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "description/dimension/runs/IndexRunIterator.h"

namespace index_run_iterator_test {

// Keeps the order of the values, which matters because run bounds and adjustments are both read by
// position in the list.
AcArray<Adesk::Int32> ListOf(const std::vector<Adesk::Int32>& values) {
  AcArray<Adesk::Int32> list;
  for (const Adesk::Int32 value : values) list.append(value);
  return list;
}

// Adjustments pair with the list entries by position. Leaving them out gives an empty array, and
// entries without an adjustment count as zero.
IndexRunIterator Over(const std::vector<Adesk::Int32>& list, const std::vector<Adesk::Int32>& adjustments = {}) {
  return IndexRunIterator(ListOf(list), ListOf(adjustments));
}

// The outputs start at 99, a bound no test here expects, so a runBounds() that left one of them
// unwritten would fail the comparison, even for lists without a run, where -1 is expected.
std::pair<Adesk::Int32, Adesk::Int32> Bounds(const IndexRunIterator& runs, bool adjust = false) {
  Adesk::Int32 start = 99;
  Adesk::Int32 end = 99;
  runs.runBounds(start, end, adjust);
  return {start, end};
}

using Bound = std::pair<Adesk::Int32, Adesk::Int32>;

// An interval between neighbouring entries is a run when they differ by more than 1: {0, 1, 5, 6}
// has the differences 1, 4, 1, so its one run is 1..5. If every interval is a single spacing, the
// last one stands in as the run, as in {0, 1, 2}, which yields 1..2.
TEST(IndexRunIteratorTest, WalksTheRunsOfEachList) {
  const struct {
    const char* name;
    std::vector<Adesk::Int32> list;
    std::vector<Bound> runs;  // bounds of run 0, 1, ... as next() reaches them
  } cases[] = {
      {"equal spacing", {0, 10}, {{0, 10}}},
      {"one change", {0, 4, 10}, {{0, 4}, {4, 10}}},
      {"single spacings around one run", {0, 1, 5, 6}, {{1, 5}}},
      {"single spacings before two runs", {0, 1, 2, 8, 12}, {{2, 8}, {8, 12}}},
      {"single spacings only: the last interval", {0, 1, 2}, {{1, 2}}},
      {"a run between single spacings at both ends", {0, 1, 2, 9, 10, 11}, {{2, 9}}},
      {"runs with single spacings between", {0, 3, 4, 8}, {{0, 3}, {4, 8}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IndexRunIterator runs = Over(c.list);
    // A new iterator already stands on run 0, past leading single spacings, so the first bounds
    // are taken before any next().
    EXPECT_TRUE(runs.isFirst());
    std::vector<Bound> walked{Bounds(runs)};
    EXPECT_EQ(runs.runNumber(), 0);
    while (runs.next()) {
      walked.push_back(Bounds(runs));
      EXPECT_EQ(runs.runNumber(), static_cast<Adesk::Int32>(walked.size()) - 1);
    }
    EXPECT_EQ(walked, c.runs);
    EXPECT_TRUE(runs.isLast());
    // A failed next() changed nothing; walking back reaches every run in turn.
    EXPECT_EQ(Bounds(runs), c.runs.back());
    // The iterator is on the last run here, so the walk back begins one before it. The signed
    // index starts at -1 for a list with one run, which skips the loop.
    for (int run = static_cast<int>(c.runs.size()) - 2; run >= 0; --run) {
      ASSERT_TRUE(runs.previous());
      EXPECT_EQ(runs.runNumber(), run);
      EXPECT_EQ(Bounds(runs), c.runs[static_cast<std::size_t>(run)]);
    }
    EXPECT_FALSE(runs.previous());
    EXPECT_EQ(runs.runNumber(), 0);
    EXPECT_EQ(Bounds(runs), c.runs.front());
  }
}

// Three runs are needed: the middle one, 4..7, is neither first nor last. Number and bounds are
// read after both queries, so a query that moved the iterator and did not return would show up.
TEST(IndexRunIteratorTest, IsFirstAndIsLastLeaveThePositionAlone) {
  IndexRunIterator runs = Over({0, 4, 7, 10});
  ASSERT_TRUE(runs.next());
  EXPECT_FALSE(runs.isFirst());
  EXPECT_FALSE(runs.isLast());
  EXPECT_EQ(runs.runNumber(), 1);
  EXPECT_EQ(Bounds(runs), Bound(4, 7));
}

TEST(IndexRunIteratorTest, ListsWithoutAnIntervalHaveNoRun) {
  for (const std::vector<Adesk::Int32>& list : {std::vector<Adesk::Int32>{}, std::vector<Adesk::Int32>{5}}) {
    SCOPED_TRACE(list.size());
    // The adjustment of 1 must not touch the -1 bounds; applied to them it would turn the start
    // into 0.
    IndexRunIterator runs = Over(list, {1});
    EXPECT_EQ(Bounds(runs), Bound(-1, -1));
    EXPECT_EQ(Bounds(runs, /*adjust=*/true), Bound(-1, -1));
    EXPECT_EQ(runs.runNumber(), 0);
    EXPECT_FALSE(runs.next());
    EXPECT_FALSE(runs.previous());
    EXPECT_TRUE(runs.isFirst());
    EXPECT_TRUE(runs.isLast());
    // Run 0 counts as reached even without an interval, in line with runNumber() being 0.
    EXPECT_TRUE(runs.gotoRun(0));
    EXPECT_FALSE(runs.gotoRun(1));
    runs.computeGapFlags();
    EXPECT_FALSE(runs.claimRunContaining(0, nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(runs.allRunsClaimed());
  }
}

// Run numbers skip single spacings, so run 0 of this list is 2..8 and not 0..1. Going to run 1 and
// then to run 0 shows that the target does not depend on the current position.
TEST(IndexRunIteratorTest, GoesStraightToARun) {
  IndexRunIterator runs = Over({0, 1, 2, 8, 12});
  EXPECT_TRUE(runs.gotoRun(1));
  EXPECT_EQ(Bounds(runs), Bound(8, 12));
  EXPECT_TRUE(runs.gotoRun(0));
  EXPECT_EQ(Bounds(runs), Bound(2, 8));
  // Too few runs: false, left on the last run.
  EXPECT_FALSE(runs.gotoRun(2));
  EXPECT_EQ(runs.runNumber(), 1);
  EXPECT_EQ(Bounds(runs), Bound(8, 12));
  IndexRunIterator singles = Over({0, 1, 2});
  EXPECT_TRUE(singles.gotoRun(0));
  EXPECT_EQ(Bounds(singles), Bound(1, 2));
}

// A start takes just a +1 and an end just a -1, so an adjustment can shorten a run but never widen
// it.
TEST(IndexRunIteratorTest, EndAdjustmentsMoveTheBoundsInward) {
  const struct {
    const char* name;
    std::vector<Adesk::Int32> adjustments;
    Bound adjusted;
  } cases[] = {
      {"+1 at the start, -1 at the end", {1, -1}, {1, 9}},
      {"-1 at the start and +1 at the end move nothing", {-1, 1}, {0, 10}},
      {"zeros", {0, 0}, {0, 10}},
      {"missing adjustments count as zero", {1}, {1, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IndexRunIterator runs = Over({0, 10}, c.adjustments);
    EXPECT_EQ(Bounds(runs, /*adjust=*/true), c.adjusted);
    EXPECT_EQ(Bounds(runs, /*adjust=*/false), Bound(0, 10));
  }
  // The adjustments belong to the entries: in the second run the middle entry's +1 applies.
  IndexRunIterator runs = Over({0, 4, 10}, {0, 1, -1});
  // The middle entry's +1 is ignored here, where 4 is an end, but moves the start of the next run
  // to 5.
  EXPECT_EQ(Bounds(runs, /*adjust=*/true), Bound(0, 4));
  ASSERT_TRUE(runs.next());
  EXPECT_EQ(Bounds(runs, /*adjust=*/true), Bound(5, 9));
}

TEST(IndexRunIteratorTest, ClaimsEachRunOnce) {
  IndexRunIterator runs = Over({0, 4, 10});
  runs.computeGapFlags();
  EXPECT_FALSE(runs.allRunsClaimed());
  // A position on a boundary lies in no run.
  EXPECT_FALSE(runs.claimRunContaining(4, nullptr, nullptr, nullptr, nullptr));
  Adesk::Int32 start = -7;
  Adesk::Int32 end = -7;
  // Both flags start opposite to the expected results, so the claim has to write them.
  bool before = false;
  bool after = true;
  ASSERT_TRUE(runs.claimRunContaining(5, &start, &end, &before, &after));
  EXPECT_EQ(Bound(start, end), Bound(4, 10));
  EXPECT_TRUE(before);
  EXPECT_FALSE(after);
  // 7 lies in 4..10, which the claim at 5 has already taken.
  EXPECT_FALSE(runs.claimRunContaining(7, &start, &end, &before, &after));
  EXPECT_FALSE(runs.allRunsClaimed());
  ASSERT_TRUE(runs.claimRunContaining(1, &start, &end, &before, &after));
  EXPECT_EQ(Bound(start, end), Bound(0, 4));
  EXPECT_FALSE(before);
  // The run after is reported although it is already claimed: the flag tells that a neighbouring
  // run exists, not that it is still free.
  EXPECT_TRUE(after);
  EXPECT_TRUE(runs.allRunsClaimed());
  // Outside every run.
  EXPECT_FALSE(runs.claimRunContaining(11, nullptr, nullptr, nullptr, nullptr));
}

// The neighbour flags look at the adjoining interval alone: 1..5 and 6..9 are both runs, yet
// neither sees the other across 5..6. Claiming these two is enough for allRunsClaimed().
TEST(IndexRunIteratorTest, SingleSpacingsAreNeitherClaimedNorNeighbouringRuns) {
  IndexRunIterator runs = Over({0, 1, 5, 6, 9});
  runs.computeGapFlags();
  bool before = true;
  bool after = false;
  ASSERT_TRUE(runs.claimRunContaining(3, nullptr, nullptr, &before, &after));
  EXPECT_FALSE(before);  // 0..1 is a single spacing
  EXPECT_FALSE(after);   // 5..6 too
  EXPECT_FALSE(runs.allRunsClaimed());
  ASSERT_TRUE(runs.claimRunContaining(8, nullptr, nullptr, &before, &after));
  EXPECT_FALSE(before);
  EXPECT_TRUE(runs.allRunsClaimed());
}

// With two entries the position is not checked and a claim does not use the run up: 2 is a
// boundary, 40 and -3 lie outside, and the same iterator serves all four claims.
TEST(IndexRunIteratorTest, TheOneRunOfATwoEntryListIsClaimedByAnyPositionAgainAndAgain) {
  IndexRunIterator runs = Over({2, 9});
  runs.computeGapFlags();
  for (const Adesk::Int32 position : {5, 2, 40, -3}) {
    SCOPED_TRACE(position);
    Adesk::Int32 start = -1;
    Adesk::Int32 end = -1;
    bool before = true;
    bool after = true;
    ASSERT_TRUE(runs.claimRunContaining(position, &start, &end, &before, &after));
    EXPECT_EQ(Bound(start, end), Bound(2, 9));
    EXPECT_FALSE(before);
    EXPECT_FALSE(after);
    EXPECT_TRUE(runs.allRunsClaimed());
  }
}

TEST(IndexRunIteratorTest, ClaimFlagsAreBuiltAfresh) {
  IndexRunIterator runs = Over({0, 4, 10});
  EXPECT_TRUE(runs.allRunsClaimed());  // no flags yet
  runs.computeGapFlags();
  ASSERT_TRUE(runs.claimRunContaining(2, nullptr, nullptr, nullptr, nullptr));
  // Rebuilding the flags drops the earlier claim, so 0..4 can be claimed a second time.
  runs.computeGapFlags();
  EXPECT_TRUE(runs.claimRunContaining(2, nullptr, nullptr, nullptr, nullptr));
}

}  // namespace index_run_iterator_test
