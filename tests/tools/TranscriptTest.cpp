// What cadhost tells its user: every box a script's commands show is printed into the
// transcript with its text (a message box with its answer, an alert box), a command line
// without steps prints the usage and exits 2, and an unknown command of a script points to
// the commands a script can run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Steps.h"
#include "ed/AcEdOutput.h"
#include "ed/EdHost.h"
#include "rx/AcEdCommandStack.h"
#include "win/WinApi.h"
#include "win/WinHost.h"

namespace transcript_test {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The commands of the cases: each shows one box the way the system's code shows it.
void AskWithCaption() { MessageBoxW(nullptr, L"Popsat pruty?", L"Popis", MB_YESNO | MB_ICONQUESTION); }
void WarnWithoutCaption() { MessageBoxW(nullptr, L"Nothing to describe.", nullptr, MB_OK | MB_ICONSTOP); }
void Alert() { acedAlert(L"Chyba"); }

constexpr const wchar_t* kGroup = L"TRANSCRIPT_TEST";

class TranscriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cadhost::ed::resetScriptsAndRecords();
    cadhost::win::resetScriptsAndRecords();
    folder_ = fs::temp_directory_path() / ("cadhost-transcript-test-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    acedRegCmds->removeGroup(kGroup);
    fs::remove_all(folder_);
    cadhost::ed::resetScriptsAndRecords();
    cadhost::win::resetScriptsAndRecords();
  }

  fs::path script(const std::string& text) const {
    const fs::path file = folder_ / "boxes.scr";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return file;
  }

  // Runs the executable with the arguments: exit code and everything it wrote.
  std::pair<int, std::string> runExecutable(const std::string& arguments) const {
    const fs::path out = folder_ / "out.txt";
    const std::string command = "cd '" + folder_.string() + "' && '" + std::string(CADHOST_EXECUTABLE) + "' " +
                                arguments + " >'" + out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status)) << command;
    return {WEXITSTATUS(status), bytesOf(out)};
  }

  fs::path folder_;
};

TEST_F(TranscriptTest, EveryBoxAScriptShowsIsPrintedWithItsText) {
  const struct {
    const char* name;
    const wchar_t* command;
    AcRxFunctionPtr show;
    std::string lines;  // the script after the command
    std::string printed;
  } cases[] = {
      {"a message box the script answers", L"BOX_ASK", &AskWithCaption, "::msgbox yes\n",
       "Message box \"Popis\": Popsat pruty?\n  answered yes\n"},
      {"a message box left to its default answer", L"BOX_ASK", &AskWithCaption, "",
       "Message box \"Popis\": Popsat pruty?\n  answered ok (not answered by the script: the default answer)\n"},
      {"a message box without a caption", L"BOX_WARN", &WarnWithoutCaption, "",
       "Message box \"Error\": Nothing to describe.\n  answered ok (not answered by the script: the default answer)\n"},
      {"an alert box", L"BOX_ALERT", &Alert, "", "Alert: Chyba\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    acedRegCmds->removeGroup(kGroup);
    ASSERT_EQ(acedRegCmds->addCommand(kGroup, c.command, c.command, 0, c.show), Acad::eOk);
    const std::wstring command(c.command);
    const fs::path file = script(std::string(command.begin(), command.end()) + "\n" + c.lines);
    ::testing::internal::CaptureStdout();
    const int status = cadhost::tool::runSteps({"--new", "--script", file.string()});
    const std::string transcript = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, cadhost::tool::kAllStepsDone) << transcript;
    EXPECT_NE(transcript.find(c.printed), std::string::npos) << transcript;
  }
  // Outside a script nothing is printed: the listeners went with the script's step.
  ::testing::internal::CaptureStdout();
  Alert();
  AskWithCaption();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

// The executable's own words: the usage for a command line without steps, the README of the
// commands for a command a script names that nothing registered.
TEST_F(TranscriptTest, TheExecutableNamesWhatItTakes) {
  const fs::path unknown = script("LINE\n0,0\n1,1\n\nFROBNICATE\n");
  const struct {
    const char* name;
    std::string arguments;
    int exitCode;
    std::string said;
  } cases[] = {
      {"no arguments", "", cadhost::tool::kNotUnderstood,
       "cadhost: no step was given (--help tells what each option does)\nusage: cadhost [--new] [--open FILE]"},
      {"an unknown command in a script", "--new --script '" + unknown.string() + "'", cadhost::tool::kStepFailed,
       unknown.string() + ":5: Unknown command \"FROBNICATE\".  The commands a script can run: "
                          "tools/cadhost/README.md.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [code, output] = runExecutable(c.arguments);
    EXPECT_EQ(code, c.exitCode) << output;
    EXPECT_NE(output.find(c.said), std::string::npos) << output;
  }
}

}  // namespace
}  // namespace transcript_test
