// Test entry: GoogleTest's main, with the host's abort hook turned into an exception so a
// test can catch the end of the host, and the dialog toolkit's script errors failing tests.
#include <gtest/gtest.h>

#include "support/ScriptErrors.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  rebar_test::failTestsOnScriptErrors();
  return RUN_ALL_TESTS();
}
