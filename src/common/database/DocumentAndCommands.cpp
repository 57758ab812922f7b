// The current document's database and transaction manager, and recognising the undo commands through the command
// stack.
#include "ap/AcApDocManager.h"
#include "ap/AcApDocument.h"
#include "ap/AcTransactionManager.h"
#include "common/commands/CommandContext.h"
#include "common/database/DatabaseUtilities.h"

AcDbDatabase* GetCurDocDatabase() {
  const AcApDocument* document = acDocManager->curDocument();
  return document != nullptr ? document->database() : nullptr;
}

AcTransactionManager* CurrentTransactionManager() {
  const AcApDocument* document = acDocManager->curDocument();
  return document != nullptr ? document->transactionManager() : nullptr;
}

bool IsUndoCommand(const wchar_t* commandName) {
  return commandName != nullptr && CommandContext::Registered(commandName).undoesOrRedoes();
}
