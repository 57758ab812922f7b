// U, UNDO and REDO on the working database's undo journal, and acedCommand's undo strings.
// The journal replays with CMDNAMES showing the command that asked for it.
// U, UNDO and REDO replay the working database's journal (db/undo/UndoController.h); the replay
// runs with CMDNAMES "U", "UNDO" or "REDO" (the editor installs the journal's replay scope: inside
// those commands it runs as is, called from another command it nests). acedCommand(RTSTR,
// L"._UNDO", RTSTR, L"_BEGIN", RTNONE) and "_END", "_MARK", "_BACK" or a count ("1") act on the
// journal directly; "._U" and "._REDO" too. Any other command answers RTERROR.
#include <cstdarg>
#include <cwctype>
#include <string>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/undo/UndoController.h"
#include "ed/AcEdOutput.h"
#include "ed/EdHost.h"
#include "ed/commands/AcEdCommand.h"
#include "ed/commands/detail/CommandSupport.h"
#include "ed/input/AcEdInput.h"
#include "ed/input/detail/InputState.h"
#include "ed/input/detail/Keywords.h"

namespace cadhost::ed::commands::detail {

namespace {

cadhost::db::UndoController* controller() {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  return database != nullptr ? &database->undoController() : nullptr;
}

// Replays run with CMDNAMES naming the command: inside U, UNDO or REDO already, or nested
// in the application command that called acedCommand.
[[maybe_unused]] const bool kReplayScopeInstalled = [] {
  cadhost::db::setReplayCommandScope([](std::wstring_view name, const std::function<void()>& replay) {
    const std::wstring running = cadhost::ed::commandNames();
    if (running.size() >= name.size() && running.compare(running.size() - name.size(), name.size(), name) == 0) {
      replay();
      return;
    }
    const cadhost::ed::CommandScope scope(name);
    replay();
  });
  return true;
}();

const cadhost::ed::input::detail::KeywordList& undoOptions() {
  static const auto options = cadhost::ed::input::detail::parseKeywords(L"Auto Control BEgin End Mark Back");
  return options;
}

// Runs one UNDO option: a count, or a keyword (global name). RTERROR when unknown.
int undoOption(cadhost::db::UndoController& undo, const std::wstring& option, std::wstring_view commandName) {
  if (const std::optional<int> count = cadhost::ed::input::detail::parseInteger(option)) {
    if (*count <= 0) return RTERROR;
    if (undo.undoGroups(*count, commandName) == 0) acutPrintf(L"Everything has been undone\n");
    return RTNORM;
  }
  const int index = cadhost::ed::input::detail::matchKeyword(undoOptions(), option);
  if (index < 0) return RTERROR;
  const std::wstring& keyword = undoOptions().global[static_cast<size_t>(index)];
  if (keyword == L"BEgin") undo.beginGroup();
  else if (keyword == L"End") undo.endGroup();
  else if (keyword == L"Mark") undo.mark();
  else if (keyword == L"Back") undo.undoToMark(commandName);
  return RTNORM;  // Auto and Control: the host keeps every group
}

}  // namespace

// U names the command it takes back, so that a command that changed nothing (and left no
// group) is not mistaken for the one undone.
int uCommand() {
  cadhost::db::UndoController* undo = controller();
  if (undo == nullptr) return RTERROR;
  const std::wstring command = undo->latestGroupCommand();
  if (undo->undoGroups(1, L"U") == 0) acutPrintf(L"Everything has been undone\n");
  else if (!command.empty()) acutPrintf(L"%s undone\n", command.c_str());
  return RTNORM;
}

int redoCommand() {
  cadhost::db::UndoController* undo = controller();
  if (undo == nullptr) return RTERROR;
  if (undo->redo(1, L"REDO") == 0) acutPrintf(L"Nothing to redo.\n");
  return RTNORM;
}

int undoCommand() {
  cadhost::db::UndoController* undo = controller();
  if (undo == nullptr) return RTERROR;
  acedInitGet(RSG_NOZERO | RSG_NONEG, L"Auto Control BEgin End Mark Back");
  int count = 1;
  const int code = acedGetInt(L"\nEnter the number of operations to undo or [Auto/Control/BEgin/End/Mark/Back] <1>: ",
                              &count);
  if (code == RTNORM || code == RTNONE) return undoOption(*undo, std::to_wstring(code == RTNONE ? 1 : count), L"UNDO");
  if (code != RTKWORD) return code;
  ACHAR keyword[kAcedInputBufferSize];
  acedGetInput(keyword);
  return undoOption(*undo, keyword, L"UNDO");
}

}  // namespace cadhost::ed::commands::detail

namespace {

std::wstring commandWord(std::wstring text) {
  size_t start = 0;
  while (start < text.size() && (text[start] == L'_' || text[start] == L'.' || text[start] == L'\'')) ++start;
  text.erase(0, start);
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return text;
}

int runUndoStrings(const std::vector<std::wstring>& words) {
  if (words.empty()) return RTERROR;
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return RTERROR;
  cadhost::db::UndoController& undo = database->undoController();
  const std::wstring command = commandWord(words[0]);
  if (command == L"U") {
    undo.undoGroups(1, L"U");
    return RTNORM;
  }
  if (command == L"REDO") {
    undo.redo(1, L"REDO");
    return RTNORM;
  }
  if (command != L"UNDO" || words.size() < 2) {
    acutPrintf(L"acedCommand: only the undo commands are offered (\"%s\").\n", words[0].c_str());
    return RTERROR;
  }
  std::wstring option = words[1];
  while (!option.empty() && option.front() == L'.') option.erase(0, 1);
  return cadhost::ed::commands::detail::undoOption(undo, option, L"UNDO");
}

}  // namespace

int acedCmd(const resbuf* arguments) {
  std::vector<std::wstring> words;
  for (const resbuf* rb = arguments; rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == RTSTR) words.emplace_back(rb->resval.rstring != nullptr ? rb->resval.rstring : L"");
    else if (rb->restype == RTSHORT) words.push_back(std::to_wstring(rb->resval.rint));
    else if (rb->restype == RTLONG) words.push_back(std::to_wstring(rb->resval.rlong));
    else return RTERROR;
  }
  return runUndoStrings(words);
}

int acedCommand(int type, ...) {
  std::vector<std::wstring> words;
  va_list arguments;
  va_start(arguments, type);
  int status = RTNORM;
  while (type != 0 && type != RTNONE) {
    if (type == RTSTR) {
      const ACHAR* text = va_arg(arguments, const ACHAR*);
      words.emplace_back(text != nullptr ? text : L"");
    } else if (type == RTSHORT) {
      words.push_back(std::to_wstring(va_arg(arguments, int)));
    } else if (type == RTREAL) {
      words.push_back(cadhost::ed::input::detail::formatNumber(va_arg(arguments, double)));
    } else {
      status = RTERROR;  // other argument kinds are not offered
      break;
    }
    type = va_arg(arguments, int);
  }
  va_end(arguments);
  return status == RTNORM ? runUndoStrings(words) : status;
}
