// The host's own commands, entered in the command stack under "ACAD_MAIN" with local names
// equal to the global ones, so that "u" or "undo" resolve to the global names. What the
// commands do belongs to the editor; here they are names only.
#include "rx/detail/StandardCommands.h"

#include "rx/AcEdCommandStack.h"

namespace cadhost::rx {

void registerStandardCommands(AcEdCommandStack& stack) {
  static const ACHAR* const kNames[] = {L"U",      L"UNDO",   L"REDO",  L"MREDO", L"MOVE",
                                        L"COPY",   L"ERASE",  L"MIRROR", L"ROTATE", L"SCALE",
                                        L"ARRAY",  L"EXPLODE", L"REGEN"};
  for (const ACHAR* name : kNames) {
    stack.addCommand(kStandardCommandGroup, name, name, 0, nullptr);
  }
}

}  // namespace cadhost::rx
