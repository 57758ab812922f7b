// The record of a row cut's display options published during an explode: the process-state
// reset forgets one left published, as after a case that failed inside an explode.
#include <gtest/gtest.h>

#include <cstring>

#include "common/state/ProcessState.h"
#include "concrete/cuts/RowCutExplodeOptions.h"

namespace row_cut_explode_options_state_test {
namespace {

TEST(RowCutExplodeOptionsStateTest, ProcessStateResetClearsThePublishedRecord) {
  bool registered = false;
  for (int i = 0; i < ProcessStateResetCount(); ++i) {
    if (std::strcmp(ProcessStateResetName(i), "CurrentRowCutExplodeOptions") == 0) registered = true;
  }
  EXPECT_TRUE(registered);

  const RowCutExplodeOptions options;
  const PublishRowCutExplodeOptions published(options);
  ASSERT_EQ(CurrentRowCutExplodeOptions(), &options);
  ResetProcessState();
  EXPECT_EQ(CurrentRowCutExplodeOptions(), nullptr);
}

}  // namespace
}  // namespace row_cut_explode_options_state_test
