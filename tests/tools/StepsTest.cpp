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

// Read in binary mode, so comparisons are of exact bytes. A file that cannot be opened gives an
// empty string, the same as an empty file.
std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Replaces the whole content. The stream is a temporary, closed at the end of the statement, so
// the bytes are in the file before the next step or process opens it.
void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The parameter is the file extension, and with it the form a drawing is saved in.
class StepsTest : public ::testing::TestWithParam<const char*> {
 protected:
  // The process id keeps parallel test runs apart. Tests of one process share the folder's name,
  // so whatever is left there is removed first.
  void SetUp() override {
    cadhost::ed::resetScriptsAndRecords();
    folder_ = fs::temp_directory_path() / ("cadhost-steps-test-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  // The editor's records outlive a test within the process, so they are reset on both sides of it.
  void TearDown() override {
    fs::remove_all(folder_);
    cadhost::ed::resetScriptsAndRecords();
  }

  // With the parameter ".dxf" the stem "damaged" gives damaged.dxf in the test's folder.
  fs::path path(const std::string& stem) const { return folder_ / (stem + GetParam()); }

  // A drawing saved by the host, then damaged in the middle: text cut short, or a byte of
  // the binary form changed.
  fs::path damagedDrawing() {
    const fs::path file = path("damaged");
    {
      // The session is confined to this block, so it is gone before the file is damaged and opened
      // again.
      cadhost::tool::DrawingSession session;
      std::string error;
      EXPECT_TRUE(session.save(file.string(), error)) << error;
    }
    std::string bytes = bytesOf(file);
    if (fs::path(file).extension() == ".dxf") {
      // A text of 1000 bytes keeps its first 500, so it ends before the drawing does.
      bytes.resize(bytes.size() / 2);
    } else {
      // Flipping one bit changes the byte whatever its value (0x41 becomes 0x61) and leaves the
      // file's length as it was.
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
  // Opening and saving name the same file, so a save that ran despite the failed open would show
  // as changed bytes.
  EXPECT_EQ(cadhost::tool::runSteps({"--open", file.string(), "--save", file.string()}), cadhost::tool::kStepFailed);
  EXPECT_EQ(bytesOf(file), before);
}

TEST_P(StepsTest, TheExecutableExitsWithTheFailureAndLeavesTheFile) {
  const fs::path file = damagedDrawing();
  const std::string before = bytesOf(file);
  const std::string command = std::string("'") + CADHOST_EXECUTABLE + "' --open '" + file.string() + "' --save '" +
                              file.string() + "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not the exit code; WEXITSTATUS means something only after a
  // normal exit.
  ASSERT_TRUE(WIFEXITED(status)) << command;
  EXPECT_EQ(WEXITSTATUS(status), cadhost::tool::kStepFailed);
  EXPECT_EQ(bytesOf(file), before);
}

TEST_P(StepsTest, NoStepRunsAfterOneFails) {
  const fs::path missing = path("missing");
  const fs::path later = path("later");
  // The --new step leaves a drawing that could be saved, so a missing later file shows that the
  // failed open stopped the steps.
  EXPECT_EQ(cadhost::tool::runSteps({"--new", "--open", missing.string(), "--save", later.string()}),
            cadhost::tool::kStepFailed);
  EXPECT_FALSE(fs::exists(later));
}

TEST_P(StepsTest, ACommandLineNotUnderstoodRunsNothing) {
  const fs::path saved = path("saved");
  // The valid --save stands before the faulty option: were steps run while the line is still being
  // read, the file would exist by the check below.
  EXPECT_EQ(cadhost::tool::runSteps({"--save", saved.string(), "--bogus"}), cadhost::tool::kNotUnderstood);
  // Here --open is the last argument and has no file name after it.
  EXPECT_EQ(cadhost::tool::runSteps({"--save", saved.string(), "--open"}), cadhost::tool::kNotUnderstood);
  for (const char* option : {"--save", "--svg", "--open", "--script", "--load"}) {
    SCOPED_TRACE(option);
    EXPECT_EQ(cadhost::tool::runSteps({"--new", option, "--help"}), cadhost::tool::kNotUnderstood)
        << "an option is no file name";
    EXPECT_FALSE(std::filesystem::exists("--help"));
  }
  EXPECT_FALSE(fs::exists(saved));
  // The same path saves once the line is understood, so its absence before was due to the refusal.
  EXPECT_EQ(cadhost::tool::runSteps({"--new", "--save", saved.string()}), cadhost::tool::kAllStepsDone);
  EXPECT_TRUE(fs::exists(saved));
}

TEST_P(StepsTest, ASaveOverAReadOnlyFileIsRefusedAndTheFileStays) {
  const fs::path file = path("readonly");
  ASSERT_EQ(cadhost::tool::runSteps({"--new", "--save", file.string()}), cadhost::tool::kAllStepsDone);
  const std::string before = bytesOf(file);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(cadhost::tool::runSteps({"--new", "--script", "/dev/null", "--save", file.string()}),
            cadhost::tool::kStepFailed);
  EXPECT_EQ(bytesOf(file), before);
  // The folder stays writable, so a file could still be swapped for a new one; comparing the
  // permissions as well as the bytes covers that.
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// The executable's own answers: help on every option (exit 0), an option it does not know
// named, a folder refused as a script, and a failing script line named in its summary.
TEST_P(StepsTest, TheExecutableHelpsNamesWhatItDoesNotUnderstandAndWhereAScriptFailed) {
  const fs::path out = path("out");
  // Each run overwrites the output file, so a transcript holds one run only. EXPECT is used
  // because gtest's ASSERT macros cannot return from a function that has a result.
  auto run = [&](const std::string& arguments) {
    const std::string command = std::string("'") + CADHOST_EXECUTABLE + "' " + arguments + " >'" + out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status)) << command;
    return std::make_pair(WEXITSTATUS(status), bytesOf(out));
  };
  const auto [helpCode, help] = run("--help");
  EXPECT_EQ(helpCode, 0);
  for (const char* option : {"--new", "--open FILE", "--load NAME", "--unload NAME", "--script FILE", "--save FILE",
                             "--svg FILE", "--class-tree", "--help"}) {
    // The line break, indent and trailing space match an option only at the start of its own help
    // line, not where the text mentions it elsewhere.
    EXPECT_NE(help.find(std::string("\n  ") + option + " "), std::string::npos) << option << " in\n" << help;
  }
  EXPECT_NE(help.find("any other extension in the binary form"), std::string::npos) << help;

  const auto [unknownCode, unknown] = run("--new --frobnicate");
  EXPECT_EQ(unknownCode, cadhost::tool::kNotUnderstood);
  EXPECT_NE(unknown.find("unknown option \"--frobnicate\""), std::string::npos) << unknown;

  const auto [folderCode, folder] = run("--new --script '" + folder_.string() + "'");
  EXPECT_EQ(folderCode, cadhost::tool::kStepFailed);
  EXPECT_NE(folder.find("it is a folder"), std::string::npos) << folder;

  const fs::path script = folder_ / "failing.scr";
  writeBytes(script, "LINE\n0,0\n1,1\n\nFOO\n");
  const auto [scriptCode, transcript] = run("--new --script '" + script.string() + "'");
  EXPECT_EQ(scriptCode, cadhost::tool::kStepFailed);
  EXPECT_NE(transcript.find(script.string() + ":5: Unknown command \"FOO\""), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("1 unknown (at " + script.string() + ":5)"), std::string::npos) << transcript;

  // A UI item no dialog takes is a script error with its line, and fails the step.
  const fs::path dialogScript = folder_ / "dialog.scr";
  writeBytes(dialogScript, "LINE\n0,0\n::click 142 1\n1,1\n\n");
  const auto [dialogCode, dialogTranscript] = run("--new --script '" + dialogScript.string() + "'");
  EXPECT_EQ(dialogCode, cadhost::tool::kStepFailed);
  EXPECT_NE(dialogTranscript.find("script error: " + dialogScript.string() + ":3: ::click 142 1: dialog 142 is not shown"),
            std::string::npos)
      << dialogTranscript;
  // A script error has its own count and does not add to the unknown commands.
  EXPECT_NE(dialogTranscript.find("0 unknown, 1 script errors"), std::string::npos) << dialogTranscript;
}

// Runs each of the six tests above once per extension, twelve in all.
INSTANTIATE_TEST_SUITE_P(BothForms, StepsTest, ::testing::Values(".dxf", ".dwg"));

}  // namespace
