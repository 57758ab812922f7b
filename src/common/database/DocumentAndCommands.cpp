// The current document's database and transaction manager, and recognising the undo commands through the command
// stack.
#include "ap/AcApDocManager.h"
#include "ap/AcApDocument.h"
#include "ap/AcTransactionManager.h"
#include "common/commands/CommandContext.h"
#include "common/database/DatabaseUtilities.h"
#include "rx/AcEdCommandStack.h"

AcDbDatabase* GetCurDocDatabase() {
  const AcApDocument* document = acDocManager->curDocument();
  return document != nullptr ? document->database() : nullptr;
}

AcTransactionManager* CurrentTransactionManager() {
  const AcApDocument* document = acDocManager->curDocument();
  return document != nullptr ? document->transactionManager() : nullptr;
}

bool IsUndoCommand(const wchar_t* commandName) {
  if (commandName == nullptr) return false;
  std::wstring_view name = commandName;
  const AcEdCommandStack* stack = acedRegCmds;
  if (stack != nullptr) {
    const AcEdCommand* command = stack->lookupGlobalCmd(commandName);
    if (command == nullptr) command = stack->lookupLocalCmd(commandName);
    if (command != nullptr) name = command->globalName();
  }
  return CommandContext::NamedWithoutCase(name).undoesOrRedoes();
}
