// The document's transaction manager: graphics flush records over the database transactions.
#include "ap/AcTransactionManager.h"

#include "ap/AcApDocManager.h"
#include "ap/AcApDocument.h"
#include "rx/detail/PlatformClasses.h"

// Adds graphics flush counters to the database transaction manager; nothing is drawn here. The two
// counters are independent: a flush leaves the queue count as it is.
ACRX_DEFINE_MEMBERS(AcTransactionManager);

namespace {
const cadhost::rx::PlatformClassRegistrar kTransactionManagerClass(
    {L"AcTransactionManager", L"AcDbTransactionManager", nullptr, nullptr});
}  // namespace

AcTransactionManager::AcTransactionManager(AcDbDatabase* database) : AcDbTransactionManager(database) {}
AcTransactionManager::~AcTransactionManager() = default;

Acad::ErrorStatus AcTransactionManager::queueForGraphicsFlush() {
  ++queued_;
  return Acad::eOk;
}

Acad::ErrorStatus AcTransactionManager::flushGraphics() {
  // A disabled flush still answers eOk, so only the counter shows the difference.
  if (flushEnabled_) ++flushed_;
  return Acad::eOk;
}

bool AcTransactionManager::enableGraphicsFlush(bool enable) {
  // The earlier setting is returned so that a caller can restore it.
  const bool was = flushEnabled_;
  flushEnabled_ = enable;
  return was;
}

AcTransactionManager* acTransactionManagerPtr() {
  // Looked up on every call, so the answer follows the current document; the manager it returns is
  // destroyed with that document.
  AcApDocument* document = acDocManager != nullptr ? acDocManager->curDocument() : nullptr;
  return document != nullptr ? document->transactionManager() : nullptr;
}
