// Reading drawing scripts and running them on the host's command line.
#include "ScriptRunner.h"

#include <fstream>
#include <sstream>

#include "ed/input/InputQueue.h"
#include "win/WinApi.h"

namespace cadhost::tool {

namespace {

std::wstring fromUtf8(const std::string& text) {
  if (text.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (size <= 0) return {};
  std::wstring out(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
  return out;
}

}  // namespace

std::vector<std::wstring> scriptLines(const std::string& utf8) {
  std::string text = utf8;
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::vector<std::wstring> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    start = end + 1;
    if (!line.empty() && line.front() == ';') continue;
    if (last && line.empty()) break;
    lines.push_back(fromUtf8(line));
  }
  return lines;
}

bool readScript(const std::string& path, std::vector<std::wstring>& lines, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the script " + path;
    return false;
  }
  std::ostringstream content;
  content << in.rdbuf();
  lines = scriptLines(content.str());
  return true;
}

ScriptRun runScript(const std::vector<std::wstring>& lines) {
  ScriptRun run;
  run.read = true;
  for (const std::wstring& line : lines) cadhost::ed::input::pushScriptLine(line);
  run.items = lines.size();
  run.summary = cadhost::ed::commands::runCommandLine();
  return run;
}

ScriptRun runScriptFile(const std::string& path) {
  std::vector<std::wstring> lines;
  ScriptRun run;
  if (!readScript(path, lines, run.error)) return run;
  return runScript(lines);
}

}  // namespace cadhost::tool
