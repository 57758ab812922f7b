// Every status Status.h names has its words in StatusText.cpp, under the same name, so that
// a command that ends on any of them says its name and meaning rather than a bare number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

// A namespace of its own: the folder's sources are compiled together.
namespace status_words {

namespace fs = std::filesystem;

const fs::path kSourceRoot = REBAR_SOURCE_DIR;

std::string fileText(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(StatusWords, EveryNamedStatusHasItsNameAndMeaning) {
  const std::string names = fileText(kSourceRoot / "src/common/status/Status.h");
  const std::string words = fileText(kSourceRoot / "src/common/status/StatusText.cpp");
  static const std::regex constant(R"(constexpr Acad::ErrorStatus (k\w+) = Code\(\d+\);)");
  int count = 0;
  for (auto it = std::sregex_iterator(names.begin(), names.end(), constant); it != std::sregex_iterator(); ++it) {
    const std::string name = (*it)[1].str();
    ++count;
    EXPECT_NE(words.find("{" + name + ", L\"" + name + "\","), std::string::npos)
        << name << " has no row of words in StatusText.cpp";
  }
  EXPECT_GT(count, 30) << "Status.h was not read";
}

}  // namespace status_words
