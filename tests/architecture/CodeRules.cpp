// The rules on one line of code: the command name read, a class name compared, a bare message
// number.
#include "CodeRules.h"

#include <cctype>
#include <regex>
#include <sstream>

namespace rebar::architecture {

namespace {

bool liesUnder(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// A comparison of texts: the operators and the comparing functions the code uses.
const std::regex& comparison() {
  static const std::regex pattern(R"((==|!=|\b(wcs|str)n?(i|case)?cmp\s*\(|\b_?wcsi?cmp\s*\(|\.compare\s*\(|equalsNoCase\s*\())");
  return pattern;
}

}  // namespace

std::vector<std::string> codeLines(std::string_view text) {
  std::vector<std::string> lines(1);
  enum class State { kCode, kLineComment, kBlockComment, kString, kCharacter };
  State state = State::kCode;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (c == '\n') {
      lines.emplace_back();
      if (state == State::kLineComment) state = State::kCode;
      continue;
    }
    std::string& line = lines.back();
    switch (state) {
      case State::kCode:
        if (c == '/' && next == '/') {
          state = State::kLineComment;
        } else if (c == '/' && next == '*') {
          state = State::kBlockComment;
          ++i;
        } else {
          if (c == '"') state = State::kString;
          if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1])))) {
            state = State::kCharacter;  // not a digit separator (1'000)
          }
          line += c;
        }
        break;
      case State::kLineComment:
        break;
      case State::kBlockComment:
        if (c == '*' && next == '/') {
          state = State::kCode;
          ++i;
        }
        break;
      case State::kString:
      case State::kCharacter:
        line += c;
        if (c == '\\' && next != '\n' && next != '\0') {
          line += next;
          ++i;
        } else if ((state == State::kString && c == '"') || (state == State::kCharacter && c == '\'')) {
          state = State::kCode;
        }
        break;
    }
  }
  return lines;
}

std::optional<std::string> commandNameRead(std::string_view file, std::string_view code) {
  static const std::regex name(R"(\bCMDNAMES\b)");
  if (liesUnder(file, "src/common/commands/") || code.find("CMDNAMES") == std::string_view::npos) {
    return std::nullopt;
  }
  if (!std::regex_search(code.begin(), code.end(), name)) return std::nullopt;
  return "reads CMDNAMES: ask the command context (common/commands/CommandContext.h) what the command means";
}

std::optional<std::string> sourcePathElsewhere(std::string_view file, std::string_view code) {
  static const std::regex named(R"re(\bkSourcePath\s*=\s*L"([^"]*)")re");
  if (code.find("kSourcePath") == std::string_view::npos) return std::nullopt;
  std::match_results<std::string_view::const_iterator> match;
  if (!std::regex_search(code.begin(), code.end(), match, named)) return std::nullopt;
  const std::string path = match[1].str();
  // A unit's name as the product line's messages give it (no folder of this tree, no extension)
  // names no file here.
  const bool treePath = path.find('/') != std::string::npos &&
                        (path.ends_with(".cpp") || path.ends_with(".h"));
  if (!treePath || path == file || (liesUnder(file, "src/") && "src/" + path == file)) return std::nullopt;
  return "names the source path \"" + path + "\": name this file, from src/ (" +
         std::string(liesUnder(file, "src/") ? file.substr(4) : file) + ")";
}

std::optional<std::string> classNameComparison(std::string_view code) {
  // A runtime class's name: of isA(), desc(), a parent class, or of a variable that holds a
  // class (type, cls, klass, rxClass, …).
  static const std::regex classNameRead(
      R"((\bisA\(\)|\bdesc\(\)|\bmyParent\(\)|\b\w*([Cc]lass|[Tt]ype|\bcls|\bklass)\w*)\s*->\s*name\s*\(\s*\))");
  // A class of the system, the product line or the host named in quotes.
  static const std::regex className(R"(L?"(Mo(Fq|Rc|Sh)|AcDb|AcRx|AcGe|AcGi|AcEd|AcAp)[A-Z][A-Za-z0-9_]*")");
  // Most lines read no name and quote no class: passed over before any pattern is tried.
  const bool readsName = code.find("name") != std::string_view::npos;
  const bool quotesAClass = code.find("\"Mo") != std::string_view::npos || code.find("\"Ac") != std::string_view::npos;
  if (!readsName && !quotesAClass) return std::nullopt;
  // A test for null compares no text, nor does an operator inside a text.
  static const std::regex nullTest(R"((==|!=)\s*nullptr\b|\bnullptr\s*(==|!=))");
  static const std::regex textContents(R"("([^"\\]|\\.)*")");
  const std::string compared =
      std::regex_replace(std::regex_replace(std::string(code), textContents, "\"\""), nullTest, " ");
  if (!std::regex_search(compared, comparison())) return std::nullopt;
  if (readsName && std::regex_search(code.begin(), code.end(), classNameRead)) {
    return "compares a runtime class's name: compare its descriptor (isA(), isKindOf) or ask the label's "
           "interface (common/base/CutAnnotation.h)";
  }
  if (quotesAClass && std::regex_search(code.begin(), code.end(), className)) {
    return "compares a text with a class's name: compare the class's descriptor (isA(), isKindOf) instead";
  }
  return std::nullopt;
}

std::optional<std::string> bareMessageNumber(std::string_view file, std::string_view code,
                                             const std::set<int>& numbers) {
  if (file == "src/common/status/MessageNumbers.h") return std::nullopt;
  // Every message number has four digits or more: a line without such a run is passed over.
  int digits = 0;
  bool longNumber = false;
  for (const char c : code) {
    digits = std::isdigit(static_cast<unsigned char>(c)) ? digits + 1 : 0;
    longNumber = longNumber || digits >= 4;
  }
  if (!longNumber) return std::nullopt;
  // A constant of the number, or the number handed to a function that shows or loads messages.
  static const std::regex constant(R"(\b(constexpr|const)\b[^=;]*=\s*(\d+)\s*;)");
  static const std::regex passed(
      R"(\b(ShowError|ShowBarError|ShowNumberedError|ErrBar|ReportError|MoRcException|MoFqException|LoadResourceString|LoadConcreteString|LoadPromptString|ShowDialogMessage|ShowLibraryText)\s*\(([^()]*,\s*)?(\d+)\s*[,)])");
  const std::string line(code);
  std::smatch match;
  std::optional<int> number;
  if (std::regex_search(line, match, constant)) {
    number = std::stoi(match[2].str());
  } else if (std::regex_search(line, match, passed)) {
    number = std::stoi(match[3].str());
  }
  if (!number || numbers.count(*number) == 0) return std::nullopt;
  return "holds message number " + std::to_string(*number) +
         " bare: name it in common/status/MessageNumbers.h and pass the name";
}

std::set<int> stringTableNumbers(std::string_view text) {
  std::set<int> numbers;
  std::istringstream in{std::string(text)};
  static const std::regex entry(R"(^(\d+)\t)");
  std::smatch match;
  for (std::string line; std::getline(in, line);) {
    if (std::regex_search(line, match, entry)) numbers.insert(std::stoi(match[1].str()));
  }
  return numbers;
}

}  // namespace rebar::architecture
