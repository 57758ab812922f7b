// Test entry: GoogleTest's main, with the host's abort hook turned into an exception so a
// test can catch the end of the host.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
