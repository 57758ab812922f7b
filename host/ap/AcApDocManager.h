// The document manager (acDocManager): the open documents, the current one, locks, strings
// sent to a document's command line and the switch that keeps documents from activating.
#pragma once
#include <memory>
#include <vector>

#include "ap/AcApDocument.h"
#include "db/AcDbCore.h"

class AcApDocManager : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcApDocManager);
  AcApDocManager();
  ~AcApDocManager() override;

  // The document commands work in; null when no document is open.
  AcApDocument* curDocument() const { return current_; }
  AcApDocument* mdiActiveDocument() const { return current_; }
  // The document of the database; null for a database no document shows.
  AcApDocument* document(const AcDbDatabase* database) const;
  int documentCount() const { return static_cast<int>(documents_.size()); }
  // Makes the document current, and its database the working database. eInvalidInput for
  // a document this manager does not hold.
  Acad::ErrorStatus setCurDocument(AcApDocument* document, AcAp::DocLockMode mode = AcAp::kNone,
                                   bool activate = false);

  // Takes a lock on the document: eOk, eInvalidInput for no document, else the failure the
  // host was told to give (ApHost.h); a failed lock with prompt set prints why on the
  // command line. Every call is recorded.
  Acad::ErrorStatus lockDocument(AcApDocument* document, AcAp::DocLockMode mode = AcAp::kWrite,
                                 const ACHAR* globalCommandName = nullptr,
                                 const ACHAR* localCommandName = nullptr, bool prompt = true);
  // Gives back the innermost lock: eOk; eNotApplicable when the document holds none.
  Acad::ErrorStatus unlockDocument(AcApDocument* document);

  // Queues the text for the document's command line (recorded; executing it belongs to the
  // editor's input). eInvalidInput for a null document or text.
  Acad::ErrorStatus sendStringToExecute(AcApDocument* document, const ACHAR* text, bool activate = true,
                                        bool wrapUpInactiveDoc = false, bool echoString = true);

  // While disabled, no other document may become active (recorded).
  Acad::ErrorStatus disableDocumentActivation();
  Acad::ErrorStatus enableDocumentActivation();
  bool isDocumentActivationEnabled() const { return activationEnabled_; }

 private:
  friend struct ApHostAccess;
  std::vector<std::unique_ptr<AcApDocument>> documents_;  // in the order they were opened
  AcApDocument* current_ = nullptr;
  bool activationEnabled_ = true;
};

AcApDocManager* acDocManagerPtr();
#define acDocManager acDocManagerPtr()
