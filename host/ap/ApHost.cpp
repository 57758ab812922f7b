// The host's side of the documents: opening and closing them over databases, the window
// handles they get, lock injection, the records and the reset.
#include "ap/ApHost.h"

#include <algorithm>
#include <cstdint>

#include "ap/detail/ApRecords.h"
#include "db/AcDbDatabase.h"

// The manager's internals, for the host controls only.
struct ApHostAccess {
  // Returns a reference, so changes made through it reach the manager's own list.
  static std::vector<std::unique_ptr<AcApDocument>>& documents(AcApDocManager& manager) {
    return manager.documents_;
  }
  static AcApDocument*& current(AcApDocManager& manager) { return manager.current_; }
  static bool& activationEnabled(AcApDocManager& manager) { return manager.activationEnabled_; }
  // The constructor is private and open only to friends, so std::make_unique could not call it.
  // The caller must take ownership of the raw pointer.
  static AcApDocument* make(AcDbDatabase* database, HWND window) { return new AcApDocument(database, window); }
};

namespace cadhost::ap {
namespace {

// Window handles are small fixed numbers, never addresses: distinct per document opened
// since the last reset, and apart from the main window's.
std::uintptr_t& nextWindow() {
  // The first document gets 0x10100, the second 0x10110.
  static std::uintptr_t next = 0x10100;
  return next;
}

}  // namespace

AcApDocument* newDocument(AcDbDatabase* database) {
  AcApDocManager& manager = *acDocManager;
  if (database == nullptr) return nullptr;
  // Reusing the document keeps at most one per database, so the lookup by database has a single
  // answer, and no window handle is used up.
  if (AcApDocument* existing = manager.document(database)) {
    manager.setCurDocument(existing);
    return existing;
  }
  const HWND window = reinterpret_cast<HWND>(nextWindow());
  nextWindow() += 0x10;
  ApHostAccess::documents(manager).emplace_back(ApHostAccess::make(database, window));
  AcApDocument* document = ApHostAccess::documents(manager).back().get();
  // Must follow the insertion, because setCurDocument refuses a document the manager does not
  // hold.
  manager.setCurDocument(document);
  return document;
}

void closeDocument(AcApDocument* document) {
  AcApDocManager& manager = *acDocManager;
  auto& documents = ApHostAccess::documents(manager);
  const auto found = std::find_if(documents.begin(), documents.end(),
                                  [document](const auto& entry) { return entry.get() == document; });
  if (found == documents.end()) return;
  // Read before the erase, which destroys the document; after that the document pointer serves
  // only for comparison.
  AcDbDatabase* database = document->database();
  documents.erase(found);
  // Closing a document that is not current leaves the current one and the working database alone.
  if (ApHostAccess::current(manager) != document) return;
  ApHostAccess::current(manager) = nullptr;
  if (!documents.empty()) {
    // The list is in opening order: with A, B and C open and C current, closing C makes B current.
    manager.setCurDocument(documents.back().get());
  } else if (acdbHostApplicationServices()->workingDatabase() == database) {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }
}

void closeAllDocuments() {
  while (acDocManager->documentCount() > 0) {
    closeDocument(ApHostAccess::documents(*acDocManager).back().get());
  }
}

void injectLockStatus(Acad::ErrorStatus status) { detail::apRecords().injectedLockStatus = status; }
void clearInjectedLockStatus() { detail::apRecords().injectedLockStatus = Acad::eOk; }

const std::vector<LockCall>& lockCalls() { return detail::apRecords().locks; }
const std::vector<UnlockCall>& unlockCalls() { return detail::apRecords().unlocks; }
const std::vector<SentString>& sentStrings() { return detail::apRecords().sentStrings; }
const std::vector<bool>& activationChanges() { return detail::apRecords().activationChanges; }

void resetScriptsAndRecords() {
  closeAllDocuments();
  // Assigns into the same object, so references obtained earlier from lockCalls() and the others
  // stay valid and now show empty lists.
  detail::apRecords() = detail::ApRecords();
  ApHostAccess::activationEnabled(*acDocManager) = true;
  // Numbering can restart because no open document holds a handle any more.
  nextWindow() = 0x10100;
}

}  // namespace cadhost::ap
