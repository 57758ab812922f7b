// Host-side controls of the documents, for tests and the host executable: opening and
// closing documents over databases, failing locks, and the records of locks, sent strings
// and activation switches.
#pragma once
#include <string>
#include <vector>

#include "ap/AcApDocManager.h"

namespace cadhost::ap {

// Opens a document over the database (which must outlive it) and makes it current, so the
// database becomes the working database. A database already shown answers its document.
AcApDocument* newDocument(AcDbDatabase* database);
// Closes the document. When it was current, the most recently opened remaining document
// becomes current (its database the working database), else none and no working database.
void closeDocument(AcApDocument* document);
void closeAllDocuments();

// A document open for the guard's lifetime.
class ScopedDocument {
 public:
  explicit ScopedDocument(AcDbDatabase* database) : document_(newDocument(database)) {}
  ~ScopedDocument() { closeDocument(document_); }
  ScopedDocument(const ScopedDocument&) = delete;
  ScopedDocument& operator=(const ScopedDocument&) = delete;
  AcApDocument* get() const { return document_; }
  AcApDocument* operator->() const { return document_; }

 private:
  AcApDocument* document_;
};

// Every lockDocument answers the status (and takes no lock) until cleared; eOk clears.
void injectLockStatus(Acad::ErrorStatus status);
void clearInjectedLockStatus();

struct LockCall {
  AcApDocument* document;
  AcAp::DocLockMode mode;
  std::wstring globalCommandName;
  std::wstring localCommandName;
  bool prompt;
  Acad::ErrorStatus status;  // what lockDocument answered
};
struct UnlockCall {
  AcApDocument* document;
  Acad::ErrorStatus status;
};
const std::vector<LockCall>& lockCalls();
const std::vector<UnlockCall>& unlockCalls();

struct SentString {
  AcApDocument* document;
  std::wstring text;
  bool activate;
  bool wrapUpInactiveDoc;
  bool echoString;
};
const std::vector<SentString>& sentStrings();

// Each disable (false) and enable (true) of document activation, in order.
const std::vector<bool>& activationChanges();

// Back to the start state: no documents (and no working database if it was a document's),
// no injected lock status, empty records, activation enabled.
void resetScriptsAndRecords();

}  // namespace cadhost::ap
