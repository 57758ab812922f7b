// An answer of a script line that a prompt refuses fails that line: cadhost prints the refusal
// with the script's file and line, stops the script there (the line after it never answers the
// prompt's next question, nor runs as a command) and exits 1. Each case runs the executable on
// a small script whose last line, FOO, would be reported as an unknown command had it run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "DrawingLookups.h"
#include "Steps.h"

namespace script_refusal {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class ScriptRefusalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("cadhost-refusal-test-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "config");
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Runs cadhost with the steps before the script and the script's text: exit code, output.
  std::pair<int, std::string> run(const std::string& before, const std::string& script) {
    const fs::path file = folder_ / "refused.scr";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << script;
    const fs::path out = folder_ / "out.txt";
    const std::string command = "cd '" + folder_.string() + "' && REBAR_USER_CONFIG_DIR='" +
                                (folder_ / "config").string() + "' '" + CADHOST_EXECUTABLE + "' " + before +
                                " --script refused.scr >'" + out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status)) << command;
    return {WEXITSTATUS(status), bytesOf(out)};
  }

  fs::path folder_;
};

TEST_F(ScriptRefusalTest, ARefusedAnswerFailsItsLineAndStopsTheScript) {
  struct Case {
    const char* what;
    std::string before;  // the steps ahead of the script
    std::string script;
    std::string refusal;  // what the transcript says after "refused.scr:"
  };
  const std::string line = "LINE\n0,0\n10,0\n\n";  // lines 1-4: a line to work on
  const std::string described = "--load MoShDescription.arx --load MoRcDescCommands.arx --open '" +
                                fs::absolute(tool_tests::kExamples / "formwork.dxf").string() + "'";
  const Case cases[] = {
      {"a point that is no number", "--new", "LINE\n0,0\nnan,nan\n1,1\n\nFOO\n",
       "3: \"nan,nan\" was refused: Invalid point."},
      {"an angle too large to name a direction", "--new", line + "ROTATE\nL\n\n0,0\n1e20\nFOO\n",
       "9: \"1e20\" was refused: Invalid angle."},
      {"a count that is no integer", "--new", line + "ARRAY\nL\n\nR\ntwo\n2\n10\n10\nFOO\n",
       "9: \"two\" was refused: Requires an integer value."},
      {"a keyword the prompt does not offer", "--new", line + "ARRAY\nL\n\nQ\nR\nFOO\n",
       "8: \"Q\" was refused: Invalid option keyword."},
      {"a handle that names no entity", "--new", line + "ERASE\n#FFFFF\n\nFOO\n",
       "6: \"#FFFFF\" was refused: #FFFFF is not an entity of this space"},
      {"a description's text angle too large", described,
       "MORCMUC\n#48@750,-170\n#49@750,-195\n\n900,-182\n1e20\n0\n\nFOO\n",
       "6: \"1e20\" was refused: Invalid angle."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [code, transcript] = run(c.before, c.script);
    EXPECT_EQ(code, cadhost::tool::kStepFailed) << transcript;
    EXPECT_NE(transcript.find("refused.scr:" + c.refusal + "; the script stops here."), std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("script error: refused.scr:" + c.refusal), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("Unknown command \"FOO\""), std::string::npos)
        << "the script went on after the refused line\n"
        << transcript;
  }
}

}  // namespace
}  // namespace script_refusal
