// The rules on the code hold everywhere outside the host: the running command's name is read by
// the command context alone, runtime classes are told apart by their descriptors (never by a
// name compared as text), message numbers are passed by name, and an assertion box names its
// own file. Tables of made-up lines show what each rule refuses and what it lets through.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CodeRules.h"

// A namespace of its own: the folder's sources are compiled together.
namespace code_rules {

namespace fs = std::filesystem;
using rebar::architecture::bareMessageNumber;
using rebar::architecture::classNameComparison;
using rebar::architecture::codeLines;
using rebar::architecture::commandNameRead;
using rebar::architecture::sourcePathElsewhere;
using rebar::architecture::stringTableNumbers;

// The walk starts at this root and the reported paths are made relative to it, so a failure names
// "src/...", wherever the tree lies on disk.
const fs::path kSourceRoot = REBAR_SOURCE_DIR;

// Copies the whole stream buffer at once. A file that cannot be opened gives an empty string and
// no error, and codeLines() then returns a single empty line.
std::string fileText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The concrete library's numbered messages: 5000 and above (the smaller numbers are keywords and
// captions, which everyday constants share).
const std::set<int>& messageNumbers() {
  // The lambda runs once, on the first call. The message rule asks for this set again for every
  // source line, so parsing the table on each call would cost one file read per line.
  static const std::set<int> numbers = [] {
    std::set<int> all = stringTableNumbers(fileText(kSourceRoot / "modules/resources/MoRcConcrete.strings"));
    std::set<int> messages;
    for (int number : all) {
      // The bound is inclusive: of 1078, 4999 and 5000 only 5000 stays. An everyday constant such
      // as a control id of 1078 is therefore not taken for a message, though its four digits pass
      // the rule's own length check.
      if (number >= 5000) messages.insert(number);
    }
    return messages;
  }();
  return numbers;
}

using LineRule = std::function<std::optional<std::string>(const std::string& file, const std::string& code)>;

// One file as the rules see it. lines[i] is line i + 1 of the file on disk, which holds because
// codeLines() keeps the line count even where a comment spans several lines.
struct SourceFile {
  std::string path;  // from the repository's root
  std::vector<std::string> lines;  // code only
};

// Every source under src/, modules/ and tools/ (the host reads and sets what the system may
// not), read once for all the rules.
const std::vector<SourceFile>& sources() {
  static const std::vector<SourceFile> files = [] {
    std::vector<SourceFile> read;
    for (const char* top : {"src", "modules", "tools"}) {
      // The directory iterator throws on a folder that does not exist, so an absent one is passed
      // over here. A tree missing altogether is caught by the file count in
      // expectEveryLineKeeps().
      if (!fs::is_directory(kSourceRoot / top)) continue;
      for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot / top)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        // generic_string() writes forward slashes on every platform. The rules compare paths as
        // text, for instance with "src/common/status/MessageNumbers.h", and a backslash would make
        // their exemptions miss.
        const std::string path = entry.path().lexically_relative(kSourceRoot).generic_string();
        read.push_back({path, codeLines(fileText(entry.path()))});
      }
    }
    return read;
  }();
  return files;
}

// Applies one rule to every line of every file. Refusals are added as non-fatal failures, so a
// single run lists all offending lines, not just the first. The fatal assertion inside requires
// the function to return void.
void expectEveryLineKeeps(const LineRule& rule) {
  // Without this check a wrong root would leave nothing to loop over, and each rule's test would
  // pass without having read a line.
  ASSERT_GT(sources().size(), 100u) << "the tree was not found under " << kSourceRoot;
  for (const SourceFile& file : sources()) {
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
      if (const auto reason = rule(file.path, file.lines[i])) {
        ADD_FAILURE() << file.path << ":" << i + 1 << ": " << *reason;
      }
    }
  }
}

TEST(CodeRules, OnlyTheCommandContextReadsTheCommandName) {
  expectEveryLineKeeps([](const std::string& file, const std::string& code) { return commandNameRead(file, code); });
}

// The path is dropped because this rule exempts no file, unlike the command name and message
// number rules.
TEST(CodeRules, NoRuntimeClassIsToldByItsName) {
  expectEveryLineKeeps([](const std::string&, const std::string& code) { return classNameComparison(code); });
}

TEST(CodeRules, MessageNumbersArePassedByName) {
  expectEveryLineKeeps(
      [](const std::string& file, const std::string& code) { return bareMessageNumber(file, code, messageNumbers()); });
}

TEST(CodeRules, AssertionBoxesNameTheirOwnFile) {
  expectEveryLineKeeps([](const std::string& file, const std::string& code) { return sourcePathElsewhere(file, code); });
}

// Follows codeLines() through each of its states in one text. Three newlines make four lines,
// since the result starts with one line and each newline adds another, so the last one is empty.
TEST(CodeRules, CommentsAreNoCode) {
  const std::vector<std::string> lines =
      codeLines("a(); // CMDNAMES\nb(\"// kept\", '\\'', 1'000); /* CMDNAMES\nCMDNAMES */ c();\n");
  // Fatal, because the checks below index up to lines[3].
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "a(); ");
  // Three traps on one line: slashes inside a string are no comment, the escaped quote does not
  // end its character literal, and the quote in 1'000 follows a digit and so opens no literal.
  // Were it to open one, the comment after it would be kept as code.
  EXPECT_EQ(lines[1], "b(\"// kept\", '\\'', 1'000); ");
  EXPECT_EQ(lines[2], " c();");
  EXPECT_EQ(lines[3], "");
}

// A made-up line and the verdict expected of it. The file stays empty for the rule that takes no
// path.
struct Case {
  const char* file;
  const char* code;
  bool refused;
};

// The last case holds CMDNAMES as part of a longer name: it passes the quick text search, but the
// word boundary in the pattern then lets it go.
TEST(CodeRules, RefusesTheCommandNameReadOutsideTheCommandContext) {
  const Case cases[] = {
      {"src/concrete/cutview/X.cpp", "if (acedGetVar(L\"CMDNAMES\", &value) != RTNORM) return false;", true},
      {"src/description/dimension/X.cpp", "getVar(\"CMDNAMES\", names);", true},
      {"modules/companions/X.cpp", "acedGetVar(L\"CMDNAMES\", &value);", true},
      {"src/common/commands/CommandContext.cpp", "if (acedGetVar(L\"CMDNAMES\", &value) != RTNORM)", false},
      {"src/concrete/cutview/X.cpp", "const bool keepFirst = CommandContext::Running().gripEdit();", false},
      {"src/concrete/cutview/X.cpp", "acedGetVar(L\"CMDACTIVE\", &value);", false},
      {"src/concrete/cutview/X.cpp", "const int CMDNAMESX = 1;", false},
  };
  for (const Case& c : cases) {
    const auto reason = commandNameRead(c.file, c.code);
    EXPECT_EQ(reason.has_value(), c.refused) << c.file << ": " << c.code;
    if (reason) {
      EXPECT_NE(reason->find("CommandContext"), std::string::npos) << *reason;
    }
  }
}

// Null tests are blanked before a comparison is looked for. In the myParent() case the wcscmp(a,
// b) == 0 remains, so the line is refused; in the filer case nothing remains and it passes.
// cut->name() passes although it is compared, because "cut" is none of the names taken to hold a
// class.
TEST(CodeRules, RefusesAClassNameComparedAsText) {
  const Case cases[] = {
      {"", "if (std::wcscmp(type->name(), name) == 0) return true;", true},
      {"", "if (wcscmp(object->isA()->name(), L\"MoRcBarCut\") == 0)", true},
      {"", "return std::wstring(main->isA()->name()) == kName;", true},
      {"", "if (className != L\"MoRcBarCut\" && className != L\"MoRcBarRowCut\") {", true},
      {"", "if (cls->name() == expected) return;", true},
      {"", "if (cadhost::rx::equalsNoCase(rxClass->name(), wanted)) return;", true},
      {"", "if (x->myParent()->name() != nullptr && wcscmp(a, b) == 0) {", true},
      {"", "return name.compare(L\"AcDbLine\") == 0;", true},
      // Descriptors compared, classes looked up by name, names printed or filed: let through.
      {"", "return type == MoRcBarCut::desc() || type == MoRcBarRowCut::desc();", false},
      {"", "if (IsKindOfNamed(*this, L\"MoRcBarYardDefinition\")) {", false},
      {"", "const AcRxClass* yard = acrxFindClass(L\"MoRcBarYardDefinition\");", false},
      {"", "acutPrintf(L\"%s\", object->isA()->name());", false},
      {"", "DwgOutAnsiString16(&filer, cls != nullptr ? cls->name() : L\"\");", false},
      {"", "if (cut->name() != nullptr && equalsNoCase(cut->name(), name)) return true;", false},
      {"", "return AnnotationKindOf(&object) == CutAnnotation::Kind::kBarRowDimension;", false},
  };
  for (const Case& c : cases) {
    const auto reason = classNameComparison(c.code);
    EXPECT_EQ(reason.has_value(), c.refused) << c.code;
    if (reason) {
      EXPECT_NE(reason->find("descriptor"), std::string::npos) << *reason;
    }
  }
}

// A constant is refused only when the number stands alone before the semicolon, so 5068 + offset
// passes. 5069 passes because the made-up table does not hold it.
TEST(CodeRules, RefusesABareMessageNumber) {
  const std::set<int> numbers = stringTableNumbers("# comment\n5068\tNelze načíst modul aplikace.\n15002\tJméno\n");
  ASSERT_EQ(numbers, (std::set<int>{5068, 15002}));
  const Case cases[] = {
      {"src/dialogs/X.cpp", "constexpr int kModuleMissingMessage = 5068;", true},
      {"src/concrete/X.h", "inline constexpr int kFormworkNameTaken = 15002;", true},
      {"src/concrete/X.cpp", "throw MoRcException(15002);", true},
      {"src/concrete/X.cpp", "ShowBarError(5068, static_cast<int>(kMessageStop));", true},
      {"src/concrete/X.cpp", "ShowLibraryText(library, 5068, kMessageExclamation);", true},
      {"src/common/status/MessageNumbers.h", "constexpr int kModuleMissing = 5068;", false},
      {"src/dialogs/X.cpp", "ShowDialogMessage(nullptr, message::kModuleMissing);", false},
      {"src/concrete/X.cpp", "constexpr int kCapacity = 5069;", false},
      {"src/concrete/X.cpp", "const int count = 5068 + offset;", false},
  };
  for (const Case& c : cases) {
    const auto reason = bareMessageNumber(c.file, c.code, numbers);
    EXPECT_EQ(reason.has_value(), c.refused) << c.file << ": " << c.code;
    if (reason) {
      EXPECT_NE(reason->find("MessageNumbers.h"), std::string::npos) << *reason;
    }
  }
}

// Under src/ the path may be written with or without that prefix; elsewhere it must equal the
// whole path from the root. A name with no forward slash counts as a unit's name, and a line that
// merely uses kSourcePath assigns nothing to check.
TEST(CodeRules, RefusesASourcePathOfAnotherFile) {
  const Case cases[] = {
      {"src/description/dimension/schemes/X.cpp", "constexpr const wchar_t* kSourcePath = L\"description/dimension/X.cpp\";", true},
      {"src/concrete/cutview/X.cpp", "constexpr const wchar_t* kSourcePath = L\"concrete/cutview/Y.cpp\";", true},
      {"src/concrete/cutview/X.cpp", "constexpr const wchar_t* kSourcePath = L\"concrete/cutview/X.cpp\";", false},
      {"src/concrete/cutview/X.cpp", "constexpr const wchar_t* kSourcePath = L\"src/concrete/cutview/X.cpp\";", false},
      {"modules/bar/X.cpp", "constexpr const wchar_t* kSourcePath = L\"modules/bar/X.cpp\";", false},
      {"src/concrete/bar/row/X.cpp", "constexpr const wchar_t* kSourcePath = L\"Concrete\\\\Bar\\\\Arx\\\\MoRcBarRowReference\";", false},
      {"src/description/commands/binding/X.cpp", "constexpr const wchar_t* kSourcePath = L\"DragBubble\";", false},
      {"src/concrete/cutview/X.cpp", "FQ_ASSERTION_BOX(L\"Bad object type\", kSourcePath, kSourcePath);", false},
  };
  for (const Case& c : cases) {
    const auto reason = sourcePathElsewhere(c.file, c.code);
    EXPECT_EQ(reason.has_value(), c.refused) << c.file << ": " << c.code;
  }
}

}  // namespace code_rules
