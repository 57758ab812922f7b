// The application's switch for the dropping of mismatched leaders: its two exports, called by
// name as the product line's modules call them, set and clear the one flag the descriptions
// read; it is off at load and after the process-state reset.
#include <gtest/gtest.h>

#include "common/state/ProcessState.h"
#include "description/support/DescriptionSupport.h"
#include "support/LoadedModule.h"

namespace removal_exports_test {

using testing_support::LoadedModule;
using Export = void();

class RemovalExports : public ::testing::Test {
 protected:
  void SetUp() override { ResetProcessState(); }
  void TearDown() override { ResetProcessState(); }
};

TEST_F(RemovalExports, ExportsSetAndClearTheFlagTheDescriptionsRead) {
  LoadedModule module(L"MoShDescription.arx");
  ASSERT_TRUE(module);
  Export* suspend = module.procedure<Export>("SuspendRemoving");
  Export* resume = module.procedure<Export>("ResumeRemoving");
  ASSERT_NE(suspend, nullptr);
  ASSERT_NE(resume, nullptr);
  EXPECT_FALSE(rebar::description::IsRemovingSuspended()) << "off at load";
  // A repeated call keeps the state: the flag is a switch, not a count.
  struct Step {
    Export* call;
    bool suspended;
  };
  const Step steps[] = {{suspend, true}, {suspend, true}, {resume, false}, {resume, false}, {suspend, true}};
  for (const Step& step : steps) {
    step.call();
    EXPECT_EQ(rebar::description::IsRemovingSuspended(), step.suspended);
  }
}

TEST_F(RemovalExports, ProcessStateResetTurnsTheSwitchOff) {
  rebar::description::SuspendRemoving();
  ASSERT_TRUE(rebar::description::IsRemovingSuspended());
  ResetProcessState();
  EXPECT_FALSE(rebar::description::IsRemovingSuspended());
}

}  // namespace removal_exports_test
