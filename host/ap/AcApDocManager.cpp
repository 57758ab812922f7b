// The document manager: current document and working database, locks with their records
// and injected failures, strings sent to a document, the activation switch.
#include "ap/AcApDocManager.h"

#include <algorithm>

#include "ap/detail/ApRecords.h"
#include "db/AcDbDatabase.h"
#include "ed/AcEdOutput.h"
#include "ed/input/InputQueue.h"
#include "rx/detail/PlatformClasses.h"

// Keeps the current document and the working database in step, holds each document's locks as a
// stack, and logs calls in one process-wide record that also carries the injected lock failure.
// Locking pushes a mode and unlocking pops the latest one. Refused lock and unlock calls are
// logged with their status, while a refused string leaves no entry.
ACRX_DEFINE_MEMBERS(AcApDocManager);

namespace {
const cadhost::rx::PlatformClassRegistrar kDocManagerClass({L"AcApDocManager", L"AcRxObject", nullptr, nullptr});

// Constructing a std::wstring from a null pointer is undefined, and the command names default to
// null.
std::wstring textOrEmpty(const ACHAR* text) { return text != nullptr ? text : L""; }
}  // namespace

namespace cadhost::ap::detail {
// Built on first use and shared by the manager, which writes it, and the host controls, which
// read, inject and reset.
ApRecords& apRecords() {
  static ApRecords records;
  return records;
}
}  // namespace cadhost::ap::detail

AcApDocManager::AcApDocManager() = default;
AcApDocManager::~AcApDocManager() = default;

AcApDocument* AcApDocManager::document(const AcDbDatabase* database) const {
  if (database == nullptr) return nullptr;
  for (const auto& document : documents_) {
    if (document->database() == database) return document.get();
  }
  return nullptr;
}

Acad::ErrorStatus AcApDocManager::setCurDocument(AcApDocument* document, AcAp::DocLockMode /*mode*/,
                                                 bool /*activate*/) {
  // The pointer is compared with the held documents before it is dereferenced, so one that is not
  // in the list is refused without being read.
  const bool held = std::any_of(documents_.begin(), documents_.end(),
                                [document](const auto& entry) { return entry.get() == document; });
  if (document == nullptr || !held) return Acad::eInvalidInput;
  current_ = document;
  acdbHostApplicationServices()->setWorkingDatabase(document->database());
  return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::lockDocument(AcApDocument* document, AcAp::DocLockMode mode,
                                               const ACHAR* globalCommandName, const ACHAR* localCommandName,
                                               bool prompt) {
  cadhost::ap::detail::ApRecords& records = cadhost::ap::detail::apRecords();
  Acad::ErrorStatus status = Acad::eOk;
  // Null is tested before the injected status, so a null document gives eInvalidInput even while
  // another failure is injected.
  if (document == nullptr) {
    status = Acad::eInvalidInput;
  } else if (records.injectedLockStatus != Acad::eOk) {
    status = records.injectedLockStatus;
  } else {
    document->locks_.push_back(mode);
  }
  // Logged once the outcome is known, so the entry carries the same status the caller gets.
  records.locks.push_back(
      {document, mode, textOrEmpty(globalCommandName), textOrEmpty(localCommandName), prompt, status});
  if (status != Acad::eOk && prompt) {
    acutPrintf(L"\nThe drawing could not be locked (%s).\n", acadErrorStatusText(status));
  }
  return status;
}

Acad::ErrorStatus AcApDocManager::unlockDocument(AcApDocument* document) {
  Acad::ErrorStatus status = Acad::eOk;
  if (document == nullptr) {
    status = Acad::eInvalidInput;
  } else if (document->locks_.empty()) {
    // After two locks, a third unlock ends here and the stack stays empty.
    status = Acad::eNotApplicable;
  } else {
    document->locks_.pop_back();
  }
  cadhost::ap::detail::apRecords().unlocks.push_back({document, status});
  return status;
}

Acad::ErrorStatus AcApDocManager::sendStringToExecute(AcApDocument* document, const ACHAR* text, bool activate,
                                                      bool wrapUpInactiveDoc, bool echoString) {
  if (document == nullptr || text == nullptr) return Acad::eInvalidInput;
  // The document and the three flags go only into the record; the typing below receives the text
  // alone.
  cadhost::ap::detail::apRecords().sentStrings.push_back({document, text, activate, wrapUpInactiveDoc, echoString});
  // Typed into the pending prompt, selection or jig (the input queue's front).
  cadhost::ed::input::typeText(text);
  return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::disableDocumentActivation() {
  activationEnabled_ = false;
  cadhost::ap::detail::apRecords().activationChanges.push_back(false);
  return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::enableDocumentActivation() {
  activationEnabled_ = true;
  cadhost::ap::detail::apRecords().activationChanges.push_back(true);
  return Acad::eOk;
}

AcApDocManager* acDocManagerPtr() {
  // Created on the first call and kept until the program exits, so the pointer is never null.
  static AcApDocManager manager;
  return &manager;
}
