// cadhost's steps stop at the first that fails: a damaged drawing that does not open is
// never saved over its file, and a command line that is not understood runs nothing. The
// damaged-file case runs the executable itself too, for its exit code.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DrawingSession.h"
#include "Steps.h"
#include "ed/EdHost.h"

namespace fs = std::filesystem;

namespace {

std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class StepsTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    cadhost::ed::resetScriptsAndRecords();
    folder_ = fs::temp_directory_path() / ("cadhost-steps-test-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    fs::remove_all(folder_);
    cadhost::ed::resetScriptsAndRecords();
  }

  fs::path path(const std::string& stem) const { return folder_ / (stem + GetParam()); }

  // A drawing saved by the host, then damaged in the middle: text cut short, or a byte of
  // the binary form changed.
  fs::path damagedDrawing() {
    const fs::path file = path("damaged");
    {
      cadhost::tool::DrawingSession session;
      std::string error;
      EXPECT_TRUE(session.save(file.string(), error)) << error;
    }
    std::string bytes = bytesOf(file);
    if (fs::path(file).extension() == ".dxf") {
      bytes.resize(bytes.size() / 2);
    } else {
      bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x20);
    }
    writeBytes(file, bytes);
    return file;
  }

  fs::path folder_;
};

TEST_P(StepsTest, AFailedOpenIsNotSavedOverTheFile) {
  const fs::path file = damagedDrawing();
  const std::string before = bytesOf(file);
  EXPECT_EQ(cadhost::tool::runSteps({"--open", file.string(), "--save", file.string()}), cadhost::tool::kStepFailed);
  EXPECT_EQ(bytesOf(file), before);
}

TEST_P(StepsTest, TheExecutableExitsWithTheFailureAndLeavesTheFile) {
  const fs::path file = damagedDrawing();
  const std::string before = bytesOf(file);
  const std::string command = std::string("'") + CADHOST_EXECUTABLE + "' --open '" + file.string() + "' --save '" +
                              file.string() + "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << command;
  EXPECT_EQ(WEXITSTATUS(status), cadhost::tool::kStepFailed);
  EXPECT_EQ(bytesOf(file), before);
}

TEST_P(StepsTest, NoStepRunsAfterOneFails) {
  const fs::path missing = path("missing");
  const fs::path later = path("later");
  EXPECT_EQ(cadhost::tool::runSteps({"--new", "--open", missing.string(), "--save", later.string()}),
            cadhost::tool::kStepFailed);
  EXPECT_FALSE(fs::exists(later));
}

TEST_P(StepsTest, ACommandLineNotUnderstoodRunsNothing) {
  const fs::path saved = path("saved");
  EXPECT_EQ(cadhost::tool::runSteps({"--save", saved.string(), "--bogus"}), cadhost::tool::kNotUnderstood);
  EXPECT_EQ(cadhost::tool::runSteps({"--save", saved.string(), "--open"}), cadhost::tool::kNotUnderstood);
  EXPECT_FALSE(fs::exists(saved));
  EXPECT_EQ(cadhost::tool::runSteps({"--new", "--save", saved.string()}), cadhost::tool::kAllStepsDone);
  EXPECT_TRUE(fs::exists(saved));
}

INSTANTIATE_TEST_SUITE_P(BothForms, StepsTest, ::testing::Values(".dxf", ".dwg"));

}  // namespace
