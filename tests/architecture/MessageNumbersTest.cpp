// The table of message numbers (src/common/status/MessageNumbers.h) agrees with the product
// line's string tables: every name's number is in a table, the text its comment quotes is the
// table's text, and the names stand in number order (so that names added at the same time by
// two changes merge line by line).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// A namespace of its own: the folder's sources are compiled together.
namespace message_numbers {

namespace fs = std::filesystem;

const fs::path kSourceRoot = REBAR_SOURCE_DIR;

std::vector<std::string> fileLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// number -> text of the string tables the system's messages come from.
std::map<int, std::string> stringTables() {
  std::map<int, std::string> texts;
  static const std::regex entry(R"(^(\d+)\t(.*)$)");
  for (const char* table : {"modules/resources/MoRcConcrete.strings", "modules/resources/MoFqBase18.strings"}) {
    const std::vector<std::string> lines = fileLines(kSourceRoot / table);
    EXPECT_FALSE(lines.empty()) << table;
    std::smatch match;
    for (const std::string& line : lines) {
      if (std::regex_match(line, match, entry)) texts.emplace(std::stoi(match[1].str()), match[2].str());
    }
  }
  return texts;
}

struct Name {
  std::string name;
  int number = 0;
  int line = 0;
  std::string quoted;  // the text the comment above it quotes, when it quotes one
};

std::vector<Name> tableNames() {
  static const std::regex constant(R"(^constexpr int (k\w+) = (\d+);$)");
  static const std::regex quote(R"re(^// "(.*)":)re");
  std::vector<Name> names;
  std::string quoted;
  const std::vector<std::string> lines = fileLines(kSourceRoot / "src/common/status/MessageNumbers.h");
  std::smatch match;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (std::regex_search(lines[i], match, quote)) {
      quoted = match[1].str();
    } else if (std::regex_match(lines[i], match, constant)) {
      names.push_back({match[1].str(), std::stoi(match[2].str()), static_cast<int>(i + 1), quoted});
      quoted.clear();
    } else if (lines[i].rfind("//", 0) != 0) {
      quoted.clear();
    }
  }
  return names;
}

TEST(MessageNumbers, EveryNameIsAMessageOfTheStringTablesInNumberOrder) {
  const std::map<int, std::string> texts = stringTables();
  const std::vector<Name> names = tableNames();
  ASSERT_GT(names.size(), 10u) << "the table was not read";
  int previous = 0;
  for (const Name& n : names) {
    SCOPED_TRACE("MessageNumbers.h:" + std::to_string(n.line) + " " + n.name);
    EXPECT_GT(n.number, previous) << "out of number order, or a number named twice";
    previous = n.number;
    const auto text = texts.find(n.number);
    ASSERT_NE(text, texts.end()) << n.number << " is in no string table";
    if (!n.quoted.empty()) {
      EXPECT_EQ(n.quoted, text->second) << "the comment quotes another text";
    }
  }
}

}  // namespace message_numbers
