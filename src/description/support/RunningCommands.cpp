// The running-command tests of the description module: whether a command runs at all, and
// whether the running command is an explode (the platform's or the product line's drawing
// explode), read from CMDACTIVE and CMDNAMES.
#include "common/commands/CommandContext.h"
#include "description/support/DescriptionSupport.h"
#include "ed/AcEdSystemVariables.h"

namespace {

constexpr short kCommandBit = 1;
constexpr short kTransparentCommandBit = 2;

}  // namespace

bool IsCommandActive() {
  resbuf value{};
  if (acedGetVar(L"CMDACTIVE", &value) != RTNORM || value.restype != RTSHORT) return false;
  return (value.resval.rint & (kCommandBit | kTransparentCommandBit)) != 0;
}

bool IsExplodeRunning(bool checkExplode, bool checkDrawingExplode) {
  if (!IsCommandActive()) return false;
  const CommandContext command = CommandContext::Outermost();
  return (checkExplode && command.is(Command::kExplode)) ||
         (checkDrawingExplode && command.is(Command::kDrawingExplode));
}
