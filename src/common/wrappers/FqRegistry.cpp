// FqRegistry: binding of the registry module and the guarded calls on its current key.
#include "common/wrappers/FqRegistry.h"

FqRegistry::FqRegistry(Adesk::Int32 type, const wchar_t* moduleFileName) {
  if (moduleFileName == nullptr) return;
  // The type is stored only after a full binding, so a failed one leaves type_ at 0, just as a
  // null file name does.
  if (library_.bind(moduleFileName, procedures_)) type_ = type;
}

FqRegistry::~FqRegistry() = default;

Adesk::Int32 FqRegistry::open(const wchar_t* application, const wchar_t* key) {
  // The type has to be set before the key is opened. It goes to the module rather than along with
  // OpenFqKey, so it is sent again at each open.
  if (procedures_.SetFqType != nullptr) procedures_.SetFqType(type_);
  if (procedures_.OpenFqKey == nullptr) return 0;
  return procedures_.OpenFqKey(application, key);
}

bool FqRegistry::getString(const wchar_t* name, wchar_t* buffer, Adesk::Int32 capacity) const {
  if (procedures_.GetFqString == nullptr || buffer == nullptr || capacity <= 0) return false;
  return procedures_.GetFqString(name, buffer, capacity) != 0;
}

// No type is set here, so the answer depends on the one an earlier open gave the module.
bool FqRegistry::hasKey(const wchar_t* application, const wchar_t* key) const {
  return procedures_.TestFqKey != nullptr && procedures_.TestFqKey(application, key) != 0;
}

bool FqRegistry::getDword(const wchar_t* name, DWORD* value) const {
  if (procedures_.GetFqDword == nullptr || value == nullptr) return false;
  return procedures_.GetFqDword(name, value) != 0;
}

bool FqRegistry::getBinary(const wchar_t* name, void* buffer, Adesk::Int32 size) const {
  if (procedures_.GetFqBin == nullptr || buffer == nullptr || size <= 0) return false;
  return procedures_.GetFqBin(name, buffer, size) != 0;
}

bool FqRegistry::setString(const wchar_t* name, const wchar_t* value) const {
  return procedures_.SetFqString != nullptr && procedures_.SetFqString(name, value) != 0;
}

bool FqRegistry::setDword(const wchar_t* name, DWORD value) const {
  return procedures_.SetFqDword != nullptr && procedures_.SetFqDword(name, value) != 0;
}

// The data pointer and size go on unchecked, so the caller must keep size within the bytes that
// data points to.
bool FqRegistry::setBinary(const wchar_t* name, const void* data, Adesk::Int32 size) const {
  return procedures_.SetFqBin != nullptr && procedures_.SetFqBin(name, data, size) != 0;
}

// The destructor releases the library without calling this, so a routine that opened a key closes
// it while the wrapper still lives.
bool FqRegistry::close() const { return procedures_.CloseFqKey != nullptr && procedures_.CloseFqKey() != 0; }
