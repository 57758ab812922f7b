// Reading drawing scripts and running them on the host's command line.
#include "ScriptRunner.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ed/input/InputQueue.h"
#include "ui/UiHost.h"
#include "win/WinApi.h"

namespace cadhost::tool {

namespace {

// Turns script text into wide lines, queues them as command-line input and runs them. A file
// passes through readScript() and splitScript() to runScript(), which queues every line before it
// starts the command line and then collects the errors. A second vector, parallel to the lines,
// carries their file line numbers, because dropped comments make the index differ from the number.
std::wstring fromUtf8(const std::string& text) {
  if (text.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (size <= 0) return {};
  std::wstring out(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
  return out;
}

}  // namespace

namespace {

// The script's lines with their numbers in the file (1 for the first).
void splitScript(const std::string& utf8, std::vector<std::wstring>& lines, std::vector<size_t>& numbers) {
  std::string text = utf8;
  // Left in place, the mark would hide a ";" that opens the first line.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  size_t start = 0;
  size_t number = 0;
  while (start < text.size()) {
    // Counted before comments are dropped, so ";note" followed by "LINE" yields one line with
    // number 2.
    ++number;
    size_t end = text.find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // After a last line without a newline this is one past the size, which still ends the loop.
    start = end + 1;
    if (!line.empty() && line.front() == ';') continue;
    // The last piece is empty here only when it was a lone carriage return.
    if (last && line.empty()) break;
    lines.push_back(fromUtf8(line));
    numbers.push_back(number);
  }
}

}  // namespace

std::vector<std::wstring> scriptLines(const std::string& utf8) {
  std::vector<std::wstring> lines;
  std::vector<size_t> numbers;
  splitScript(utf8, lines, numbers);
  return lines;
}

bool readScript(const std::string& path, std::vector<std::wstring>& lines, std::string& error) {
  std::vector<size_t> numbers;
  return readScript(path, lines, numbers, error);
}

bool readScript(const std::string& path, std::vector<std::wstring>& lines, std::vector<size_t>& numbers,
                std::string& error) {
  // A folder opens as a stream on this system but holds no lines: refused as the drawing
  // reader refuses it.
  std::error_code ignored;
  // With the error code this overload does not throw; a missing path gives false and is reported
  // by the open below.
  if (std::filesystem::is_directory(path, ignored)) {
    error = "cannot open the script " + path + ": it is a folder";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the script " + path;
    return false;
  }
  std::ostringstream content;
  content << in.rdbuf();
  // An empty file sets the fail bit of content, not the bad bit of in, so it passes as a script
  // without lines.
  if (in.bad()) {
    error = "cannot read the script " + path;
    return false;
  }
  // splitScript() appends, so old contents must go first. A failed read returns earlier and leaves
  // both vectors as they were.
  lines.clear();
  numbers.clear();
  splitScript(content.str(), lines, numbers);
  return true;
}

ScriptRun runScript(const std::vector<std::wstring>& lines) { return runScript(lines, {}, {}); }

ScriptRun runScript(const std::vector<std::wstring>& lines, const std::vector<size_t>& numbers, const std::string& name) {
  ScriptRun run;
  run.read = true;
  const std::wstring origin = fromUtf8(name);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Lines without a name or a matching number are queued without an origin, which is how the
    // one-argument overload works.
    if (name.empty() || i >= numbers.size()) {
      cadhost::ed::input::pushScriptLine(lines[i]);
    } else {
      cadhost::ed::input::pushScriptLine(lines[i], origin + L":" + std::to_wstring(numbers[i]));
    }
  }
  run.items = lines.size();
  // Marks where this run's errors begin: with 2 before and 5 after, entries 2 to 4 are copied
  // below.
  const size_t errorsBefore = cadhost::ui::scriptErrors().size();
  run.summary = cadhost::ed::commands::runCommandLine();
  const auto& errors = cadhost::ui::scriptErrors();
  for (size_t i = errorsBefore; i < errors.size(); ++i) run.scriptErrors.push_back(cadhost::ui::describe(errors[i]));
  for (const std::wstring& refused : run.summary.refused) run.scriptErrors.push_back(refused);
  return run;
}

ScriptRun runScriptFile(const std::string& path) {
  std::vector<std::wstring> lines;
  std::vector<size_t> numbers;
  ScriptRun run;
  // On failure nothing is queued, and the result goes back with read still false and the reason in
  // error.
  if (!readScript(path, lines, numbers, run.error)) return run;
  return runScript(lines, numbers, path);
}

}  // namespace cadhost::tool
