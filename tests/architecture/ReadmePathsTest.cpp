// Every path a README names between backquotes exists, so that a README stays a map of what is
// there. A path with folders is looked up from the README's folder and each folder above it, and
// from the include roots (src/, host/, tests/); a path without an extension may name a header
// and its source ("detail/BinaryDrawingForm"); "Name.h/.cpp" names both. A bare file name lies in
// the README's folder or below it. Build outputs (build/...) and names with placeholders are no
// paths of the repository and are passed over. A README is a map of its folder: one longer than
// kMapLines lines is named in a warning (not a failure), as behaviour belongs to the code's comments
// and the tests' case tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// A namespace of its own: the folder's sources are compiled together.
namespace readme_paths {

namespace fs = std::filesystem;

const fs::path kReadmeRoot = REBAR_SOURCE_DIR;
// About as long as a map of a folder gets.
constexpr std::size_t kMapLines = 80;

bool endsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool hasFileExtension(const std::string& name) {
  for (const char* extension : {".h", ".cpp", ".md", ".py", ".sh", ".cmake", ".dxf", ".scr", ".txt", ".json", ".in"}) {
    if (endsWith(name, extension)) return true;
  }
  return false;
}

// The repository paths a backquoted text names; none when it names no path.
std::vector<std::string> namedPaths(const std::string& text) {
  static const std::regex pathCharacters(R"([\w./+-]+)");
  static const std::regex headerAndSource(R"((.*)\.(h|cpp)/\.(h|cpp))");
  static const std::regex folderName(R"([a-z0-9_.-]+)");
  if (text.empty() || text[0] == '.' || text.rfind("build/", 0) == 0 || !std::regex_match(text, pathCharacters)) {
    return {};
  }
  std::smatch match;
  if (std::regex_match(text, match, headerAndSource)) {
    return {match[1].str() + "." + match[2].str(), match[1].str() + "." + match[3].str()};
  }
  std::string path = text;
  while (!path.empty() && path.back() == '/') path.pop_back();
  std::vector<std::string> parts;
  std::stringstream stream(path);
  for (std::string part; std::getline(stream, part, '/');) parts.push_back(part);
  if (parts.size() <= 1) return hasFileExtension(text) ? std::vector<std::string>{text} : std::vector<std::string>{};
  // "AcGePoint2d/3d" and "acedGetPoint/Corner" are names, not folders.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    if (!std::regex_match(parts[i], folderName)) return {};
  }
  return {path};
}

bool existsBelow(const fs::path& folder, const std::string& name) {
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().filename() == name) return true;
  }
  return false;
}

bool existsFrom(const fs::path& readmeFolder, const std::string& path) {
  std::vector<fs::path> bases;
  for (fs::path folder = readmeFolder;; folder = folder.parent_path()) {
    bases.push_back(folder);
    if (folder == kReadmeRoot || !folder.has_parent_path() || folder.parent_path() == folder) break;
  }
  for (const char* root : {"src", "host", "tests"}) bases.push_back(kReadmeRoot / root);
  for (const fs::path& base : bases) {
    for (const char* suffix : {"", ".h", ".cpp"}) {
      if (fs::exists(base / (path + suffix))) return true;
    }
  }
  return false;
}

// The paths of the README that do not exist, as "README: `text`".
std::vector<std::string> missingPaths(const fs::path& readme) {
  std::ifstream in(readme);
  std::stringstream content;
  content << in.rdbuf();
  const std::string text = content.str();
  static const std::regex quoted("`([^`\n]+)`");
  std::vector<std::string> missing;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), quoted); it != std::sregex_iterator(); ++it) {
    const std::string named = (*it)[1].str();
    for (const std::string& path : namedPaths(named)) {
      const bool found = path.find('/') == std::string::npos ? existsBelow(readme.parent_path(), path)
                                                             : existsFrom(readme.parent_path(), path);
      if (!found) missing.push_back(readme.lexically_relative(kReadmeRoot).generic_string() + ": `" + named + "`");
    }
  }
  return missing;
}

std::size_t lineCount(const std::string& text) {
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  return lines + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

// The warning for a README of `lines` lines; empty while it is no longer than a map.
std::string lengthWarning(const std::string& readme, std::size_t lines) {
  if (lines <= kMapLines) return {};
  return "warning: " + readme + " has " + std::to_string(lines) + " lines; a README is a map of at most about " +
         std::to_string(kMapLines) + " (behaviour goes to the code's comments and the tests' case tables)";
}

TEST(ReadmePaths, WarnsOnlyOfAReadmeLongerThanAMap) {
  struct Case {
    const char* text;
    std::size_t lines;
  };
  const std::vector<Case> counts = {{"", 0}, {"a", 1}, {"a\n", 1}, {"a\n\nb", 3}, {"a\nb\n", 2}};
  for (const Case& c : counts) EXPECT_EQ(lineCount(c.text), c.lines) << c.text;
  EXPECT_EQ(lengthWarning("src/README.md", kMapLines), "");
  EXPECT_EQ(lengthWarning("src/README.md", kMapLines + 1),
            "warning: src/README.md has 81 lines; a README is a map of at most about 80 (behaviour goes to the "
            "code's comments and the tests' case tables)");
}

TEST(ReadmePaths, NamesOnlyPathsThatArePaths) {
  struct Case {
    const char* text;
    std::vector<std::string> paths;
  };
  const std::vector<Case> cases = {
      {"src/concrete/bar/README.md", {"src/concrete/bar/README.md"}},
      {"concrete/bar/definition/", {"concrete/bar/definition"}},
      {"BarPlaneBand.h/.cpp", {"BarPlaneBand.h", "BarPlaneBand.cpp"}},
      {"detail/BinaryDrawingForm", {"detail/BinaryDrawingForm"}},
      {"MoRcBarDefinition.cpp", {"MoRcBarDefinition.cpp"}},
      {"MoRcBarDefinition", {}},
      {"MoShDescription.arx", {}},
      {"AcGePoint2d/3d", {}},
      {"build/release/out/", {}},
      {"cadhost --open FILE", {}},
      {"build/<preset>/app/", {}},
      {".h/.cpp", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(namedPaths(c.text), c.paths) << c.text;
}

TEST(ReadmePaths, EveryPathAReadmeNamesExists) {
  std::vector<fs::path> readmes;
  for (auto it = fs::recursive_directory_iterator(kReadmeRoot); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && (name == "build" || name == ".git" || name.rfind("build-", 0) == 0)) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && name == "README.md") readmes.push_back(it->path());
  }
  ASSERT_FALSE(readmes.empty());
  std::sort(readmes.begin(), readmes.end());
  for (const fs::path& readme : readmes) {
    for (const std::string& missing : missingPaths(readme)) ADD_FAILURE() << missing << " does not exist";
    std::ifstream in(readme);
    std::stringstream content;
    content << in.rdbuf();
    const std::string warning =
        lengthWarning(readme.lexically_relative(kReadmeRoot).generic_string(), lineCount(content.str()));
    if (!warning.empty()) std::cout << warning << "\n";
  }
}

}  // namespace readme_paths
