// A drawing script run by the cadhost executable answers a dialog of the dialog library: a
// command shows dialog 142 through the library's RowQuestion export (the test application
// DialogProbe.arx binds it by name), the script's UI items answer it, and its snapshot is
// written into the working folder as SVG and PNG. A message box and a stand-in take the
// script's answers in order with the dialog's items. A script that ends while the dialog waits
// is reported and the dialog is cancelled.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DrawingLookups.h"
#include "Steps.h"

#ifdef CADHOST_EXECUTABLE

namespace dialog_script_test {
namespace {

namespace fs = std::filesystem;

class DialogScript : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("cadhost-dialog-script-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Runs the script in the working folder; the exit code and the transcript.
  std::pair<int, std::string> Run(const std::string& script) {
    std::ofstream(folder_ / "question.scr", std::ios::binary | std::ios::trunc) << script;
    const std::string command = "cd '" + folder_.string() + "' && '" + CADHOST_EXECUTABLE +
                                "' --new --load DialogProbe.arx --script question.scr >transcript.txt 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status)) << command;
    return {WEXITSTATUS(status), tool_tests::TextOf(folder_ / "transcript.txt")};
  }

  fs::path folder_;
};

TEST_F(DialogScript, RowQuestionShownThroughItsExportIsAnsweredByTheScript) {
  const struct {
    const char* items;
    const char* answer;
  } cases[] = {
      {"::click 142 1\n", "RowQuestion answered 1"},
      {"::click 142 2\n", "RowQuestion answered 0"},
      {"::key 142 2 Esc\n", "RowQuestion answered 0"},
      {"::close 142\n", "RowQuestion answered 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.items);
    const auto [code, transcript] = Run(std::string("ROWQUESTIONPROBE\n") + c.items);
    EXPECT_EQ(code, cadhost::tool::kAllStepsDone) << transcript;
    EXPECT_NE(transcript.find(c.answer), std::string::npos) << transcript;
  }
}

TEST_F(DialogScript, AMessageBoxAndAStandInAreAnsweredInOrderWithTheDialogsItems) {
  const auto [code, transcript] = Run(
      "ANSWERSPROBE\n::msgbox yes\n::answer showDlgCut 1 Height=0.003\nROWQUESTIONPROBE\n::click 142 1\n"
      "ANSWERSPROBE\n::msgbox no\n");
  EXPECT_EQ(code, cadhost::tool::kAllStepsDone) << transcript;
  const std::vector<std::string> expected = {"The message box answered 6", "showDlgCut answered 1, height 0.0030",
                                             "RowQuestion answered 1", "The message box answered 7",
                                             "showDlgCut answered 0, height 0.0020"};
  std::size_t from = 0;
  for (const std::string& line : expected) {
    const std::size_t at = transcript.find(line, from);
    EXPECT_NE(at, std::string::npos) << line << " (in order) in\n" << transcript;
    if (at != std::string::npos) from = at + line.size();
  }
}

TEST_F(DialogScript, TheSnapshotShowsDialog142WithItsTextAndButtons) {
  const auto [code, transcript] = Run("ROWQUESTIONPROBE\n::snapshot 142 row-question\n::click 142 1\n");
  EXPECT_EQ(code, cadhost::tool::kAllStepsDone) << transcript;
  EXPECT_NE(transcript.find("RowQuestion answered 1"), std::string::npos) << transcript;
  const std::string svg = tool_tests::TextOf(folder_ / "row-question.svg");
  for (const char* expected : {">VELKOR-B</text>", ">Zvýrazněné pruty popsat jako řadu ?</text>", ">ANO</text>",
                               ">NE</text>"}) {
    EXPECT_NE(svg.find(expected), std::string::npos) << expected << "\n" << svg;
  }
  EXPECT_EQ(tool_tests::TextOf(folder_ / "row-question.png").substr(1, 3), "PNG");
}

TEST_F(DialogScript, AScriptEndingWhileTheDialogWaitsIsReportedAndTheDialogCancelled) {
  const auto [code, transcript] = Run("ROWQUESTIONPROBE\n");
  EXPECT_EQ(code, cadhost::tool::kStepFailed) << transcript;
  EXPECT_NE(transcript.find("the script ends while dialog 142 waits"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("RowQuestion answered 0"), std::string::npos) << transcript;
}

}  // namespace
}  // namespace dialog_script_test

#endif
