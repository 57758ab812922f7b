// Handles as hexadecimal text, and the object id's questions answered through its stub.
#include "base/AcDbObjectId.h"

#include "base/detail/AcDbStub.h"

const AcDbObjectId AcDbObjectId::kNull;

AcDbHandle::AcDbHandle(const ACHAR* hexText) {
  if (hexText == nullptr || hexText[0] == L'\0') return;
  Adesk::UInt64 value = 0;
  int digits = 0;
  for (const ACHAR* c = hexText; *c != L'\0'; ++c) {
    int digit = -1;
    if (*c >= L'0' && *c <= L'9') digit = *c - L'0';
    if (*c >= L'A' && *c <= L'F') digit = *c - L'A' + 10;
    if (*c >= L'a' && *c <= L'f') digit = *c - L'a' + 10;
    if (digit < 0 || ++digits > 16) return;  // not a handle: stays null
    value = (value << 4) | static_cast<Adesk::UInt64>(digit);
  }
  value_ = value;
}

std::wstring AcDbHandle::text() const {
  if (value_ == 0) return L"0";
  std::wstring result;
  for (Adesk::UInt64 v = value_; v != 0; v >>= 4) result.insert(result.begin(), L"0123456789ABCDEF"[v & 0xF]);
  return result;
}

bool AcDbObjectId::isValid() const { return stub_ != nullptr && stub_->isAlive(); }

bool AcDbObjectId::isErased() const { return stub_ != nullptr && stub_->isErased(); }

AcDbDatabase* AcDbObjectId::database() const { return stub_ != nullptr ? stub_->database() : nullptr; }

AcDbHandle AcDbObjectId::handle() const { return stub_ != nullptr ? stub_->handle() : AcDbHandle(); }

// The handle's value: the same number for the same drawing in every run.
Adesk::IntDbId AcDbObjectId::asOldId() const {
  return stub_ != nullptr ? static_cast<Adesk::IntDbId>(stub_->handle().value()) : 0;
}

// Null first, then by database (in creation order), then by handle: deterministic, unlike
// the stubs' addresses.
bool AcDbObjectId::operator<(const AcDbObjectId& other) const {
  if (stub_ == other.stub_) return false;
  if (stub_ == nullptr) return true;
  if (other.stub_ == nullptr) return false;
  if (stub_->databaseSerial() != other.stub_->databaseSerial()) {
    return stub_->databaseSerial() < other.stub_->databaseSerial();
  }
  return stub_->handle() < other.stub_->handle();
}
