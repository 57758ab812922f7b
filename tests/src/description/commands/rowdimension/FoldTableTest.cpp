// Which flagged positions of a row dimension get a folded bar scheme: every isolated flagged
// position (neither neighbour flagged; the row's ends have no outer neighbour) among first..bound,
// else only the first flagged one.
#include <gtest/gtest.h>

#include <vector>

#include "description/commands/rowdimension/RowDimensionSteps.h"

namespace {

TEST(PositionsToFold, IsolatedPositionsEachElseTheFirstFlagged) {
  const struct {
    const char* name;
    std::vector<int> flags;
    int first;
    int bound;
    std::vector<int> folded;
  } cases[] = {
      {"isolated ones each", {1, 0, 1, 0, 1, 1}, 0, 6, {0, 2}},
      {"the first position has no outer neighbour", {1, 0, 0}, 0, 3, {0}},
      {"no isolated one: the first flagged", {0, 1, 1, 0, 1, 1}, 0, 6, {1}},
      {"the bound is left out", {0, 0, 0, 1}, 0, 3, {}},
      {"from the first index on", {1, 0, 1, 0}, 1, 4, {2}},
      {"nothing flagged", {0, 0, 0}, 0, 3, {}},
      {"a bound past the flags", {0, 1}, 0, 5, {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AcArray<Adesk::Int32> flags;
    for (const int flag : c.flags) flags.append(flag);
    const AcArray<int> folded = PositionsToFold(flags, c.first, c.bound);
    EXPECT_EQ(std::vector<int>(folded.begin(), folded.end()), c.folded);
  }
}

}  // namespace
