// The running-command test of the variable bar set's members.
#include "concrete/bar/variants/YardCommands.h"

#include <algorithm>
#include <cwctype>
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

}  // namespace

bool IsCountKeepingCommandRunning() {
  resbuf value{};
  if (acedGetVar(L"CMDNAMES", &value) != RTNORM || value.restype != RTSTR) return false;
  const std::wstring names = value.resval.rstring != nullptr ? value.resval.rstring : L"";
  acutDelString(value.resval.rstring);
  // The outermost command: a transparent one follows it after an apostrophe.
  std::wstring_view command(names);
  command = command.substr(0, command.find(L'\''));
  command.remove_prefix(std::min(command.find_first_not_of(L"_."), command.size()));
  for (std::wstring_view kept : {L"UNDO", L"U", L"REDO", L"EXPLODE"}) {
    if (EqualWithoutCase(command, kept)) return true;
  }
  return false;
}
