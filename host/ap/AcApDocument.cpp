// A document's database, window and the locks it holds now.
#include "ap/AcApDocument.h"

#include "ap/AcTransactionManager.h"
#include "rx/detail/PlatformClasses.h"

// Builds a document around a database it does not own, with a transaction manager that it does.
ACRX_DEFINE_MEMBERS(AcApDocument);

namespace {
const cadhost::rx::PlatformClassRegistrar kDocumentClass({L"AcApDocument", L"AcRxObject", nullptr, nullptr});
}  // namespace

AcApDocument::AcApDocument(AcDbDatabase* database, HWND window)
    : database_(database), window_(window), transactions_(std::make_unique<AcTransactionManager>(database)) {}

// Defined here because the unique_ptr member needs the complete AcTransactionManager to delete it.
AcApDocument::~AcApDocument() = default;

// With kWrite and then kRead held, this answers kRead, and kWrite again after one unlock.
AcAp::DocLockMode AcApDocument::lockMode() const { return locks_.empty() ? AcAp::kNotLocked : locks_.back(); }
