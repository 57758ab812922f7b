// A document: one open drawing with its database and its window. The host makes documents
// (ApHost.h); applications reach them through the document manager.
#pragma once
#include <memory>
#include <vector>

#include "ap/AcAp.h"
#include "rx/AcRxObject.h"
#include "win/WinApi.h"

class AcDbDatabase;
class AcTransactionManager;

class AcApDocument : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcApDocument);
  ~AcApDocument() override;
  AcApDocument(const AcApDocument&) = delete;
  AcApDocument& operator=(const AcApDocument&) = delete;

  // The drawing's database; the document does not own it.
  AcDbDatabase* database() const { return database_; }
  // The document's window: an opaque handle of the host, distinct per document.
  HWND documentWindow() const { return window_; }
  // The mode of the innermost lock held now; kNotLocked when none is held.
  AcAp::DocLockMode lockMode() const;
  // How many locks are held now (each lockDocument that succeeded, less each unlock).
  int lockCount() const { return static_cast<int>(locks_.size()); }
  // The document's transaction manager (ap/AcTransactionManager.h), over its database.
  AcTransactionManager* transactionManager() const { return transactions_.get(); }

 private:
  friend class AcApDocManager;
  friend struct ApHostAccess;
  AcApDocument(AcDbDatabase* database, HWND window);

  AcDbDatabase* database_;
  HWND window_;
  std::vector<AcAp::DocLockMode> locks_;  // innermost last
  std::unique_ptr<AcTransactionManager> transactions_;
};
