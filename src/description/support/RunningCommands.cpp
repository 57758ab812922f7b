// The running-command tests of the description module: whether a command runs at all, and
// whether the running command is an explode (the platform's or the product line's drawing
// explode), read from CMDACTIVE and CMDNAMES.
#include <algorithm>
#include <cwctype>
#include <string>
#include <string_view>

#include "description/support/DescriptionSupport.h"
#include "ed/AcEdSystemVariables.h"

namespace {

constexpr short kCommandBit = 1;
constexpr short kTransparentCommandBit = 2;

bool EqualWithoutCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::towupper(a[i]) != std::towupper(b[i])) return false;
  }
  return true;
}

// CMDNAMES as text; false when it cannot be read.
bool ReadCommandNames(std::wstring& names) {
  resbuf value{};
  if (acedGetVar(L"CMDNAMES", &value) != RTNORM || value.restype != RTSTR) return false;
  names = value.resval.rstring != nullptr ? value.resval.rstring : L"";
  acutDelString(value.resval.rstring);
  return true;
}

}  // namespace

bool IsCommandActive() {
  resbuf value{};
  if (acedGetVar(L"CMDACTIVE", &value) != RTNORM || value.restype != RTSHORT) return false;
  return (value.resval.rint & (kCommandBit | kTransparentCommandBit)) != 0;
}

bool IsExplodeRunning(bool checkExplode, bool checkDrawingExplode) {
  if (!IsCommandActive()) return false;
  std::wstring names;
  if (!ReadCommandNames(names)) return false;
  // The outermost command: a transparent one follows it after an apostrophe.
  std::wstring_view command(names);
  command = command.substr(0, command.find(L'\''));
  command.remove_prefix(std::min(command.find_first_not_of(L"_."), command.size()));
  return (checkExplode && EqualWithoutCase(command, L"EXPLODE")) ||
         (checkDrawingExplode && EqualWithoutCase(command, L"MoRcDrawingExplode"));
}
