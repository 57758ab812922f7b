// The running command's name and selection, as the formwork reads them.
#include "concrete/formwork/FormworkCommands.h"

#include <string_view>

#include "base/AcDbResbuf.h"
#include "ed/AcEdSelection.h"
#include "ed/AcEdSystemVariables.h"

// Asks the host about the command in progress and copies the answer out, keeping no state between
// calls.
bool IsRunningCommand(const wchar_t* name) {
  resbuf value{};
  if (acedGetVar(L"CMDNAMES", &value) != RTNORM || value.restype != RTSTR) return false;
  const bool running = value.resval.rstring != nullptr && std::wstring_view(value.resval.rstring) == name;
  // acedGetVar allocated this string for the caller, so it is freed after the comparison,
  // whichever way that went.
  acutDelString(value.resval.rstring);
  return running;
}

AcDbObjectIdArray SelectionOfCommand() {
  AcDbObjectIdArray ids;
  acedGetCurrentSelectionSet(ids);
  return ids;
}
