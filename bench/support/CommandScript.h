// Runs a command on the host's command line with scripted input, as a user types it: "#{0}"
// in a line stands for the handle of the id given (a pick by handle). Used by the growth
// benchmarks for MOVE, U and the like.
#pragma once
#include <initializer_list>
#include <string>

#include "base/AcDbObjectId.h"
#include "ed/EdHost.h"
#include "ed/commands/CommandLine.h"
#include "ed/input/InputQueue.h"

namespace rebar::bench {

// Pushes the lines and runs the command line until they are used; true when every command
// that started ended well and every line was used. What the previous run printed and the
// prompts it answered are dropped first: the host keeps them for the tests, and a record that
// grows with every repetition would be measured instead of the command.
inline bool runScript(std::initializer_list<std::wstring> lines, AcDbObjectId picked = AcDbObjectId::kNull) {
  cadhost::ed::clearPrintedText();
  cadhost::ed::input::clearPromptLog();
  for (std::wstring line : lines) {
    const std::wstring key = L"{0}";
    if (const std::size_t at = line.find(key); at != std::wstring::npos && !picked.isNull()) {
      line.replace(at, key.size(), picked.handle().text());
    }
    cadhost::ed::input::pushScriptLine(line);
  }
  const cadhost::ed::commands::CommandLineSummary summary = cadhost::ed::commands::runCommandLine();
  return summary.failed == 0 && summary.unknown == 0 && cadhost::ed::input::pendingCount() == 0;
}

}  // namespace rebar::bench
