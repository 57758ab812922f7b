// The running-command test of the variable bar set's members.
#include "concrete/bar/variants/YardCommands.h"

#include <algorithm>
#include <cwctype>
#include <initializer_list>
#include <string>
#include <string_view>

#include "ed/AcEdSystemVariables.h"

namespace {

bool EqualWithoutCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::towupper(a[i]) != std::towupper(b[i])) return false;
  }
  return true;
}

// The outermost running command without "_" and "." prefixes; empty when CMDNAMES cannot be
// read or no command runs.
std::wstring OutermostCommand() {
  resbuf value{};
  if (acedGetVar(L"CMDNAMES", &value) != RTNORM || value.restype != RTSTR) return L"";
  const std::wstring names = value.resval.rstring != nullptr ? value.resval.rstring : L"";
  acutDelString(value.resval.rstring);
  // A transparent command follows the outermost one after an apostrophe.
  std::wstring_view command(names);
  command = command.substr(0, command.find(L'\''));
  command.remove_prefix(std::min(command.find_first_not_of(L"_."), command.size()));
  return std::wstring(command);
}

bool IsOneOf(const std::wstring& command, std::initializer_list<std::wstring_view> names) {
  for (std::wstring_view name : names) {
    if (EqualWithoutCase(command, name)) return true;
  }
  return false;
}

}  // namespace

bool IsCountKeepingCommandRunning() { return IsOneOf(OutermostCommand(), {L"UNDO", L"U", L"REDO", L"EXPLODE"}); }

bool IsUndoReplayRunning() { return IsOneOf(OutermostCommand(), {L"UNDO", L"U", L"REDO"}); }
