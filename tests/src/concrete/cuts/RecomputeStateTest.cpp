// The process-wide flag of the last cut recompute: set and read back, and put back to false by
// the process-state reset like every other process-wide value.
#include <gtest/gtest.h>

#include <cstring>

#include "common/state/ProcessState.h"
#include "concrete/cuts/RecomputeState.h"

namespace recompute_state_test {
namespace {

TEST(RecomputeStateTest, SetterAndAccessorAgree) {
  SetLastRecomputeSpatial(true);
  EXPECT_TRUE(LastRecomputeSpatial());
  SetLastRecomputeSpatial(false);
  EXPECT_FALSE(LastRecomputeSpatial());
}

TEST(RecomputeStateTest, ProcessStateResetClearsTheFlag) {
  bool registered = false;
  for (int i = 0; i < ProcessStateResetCount(); ++i) {
    if (std::strcmp(ProcessStateResetName(i), "lastRecomputeSpatial") == 0) registered = true;
  }
  EXPECT_TRUE(registered);

  SetLastRecomputeSpatial(true);
  ResetProcessState();
  EXPECT_FALSE(LastRecomputeSpatial());
}

}  // namespace
}  // namespace recompute_state_test
