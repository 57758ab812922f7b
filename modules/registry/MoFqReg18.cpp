// Stand-in of the registry module MoFqReg18.dll: the 22 procedures the system binds by name,
// over the per-user store file of StoreFile.h, and a record of every call for tests
// (StandInCallCount, StandInCall, StandInClearCalls; kept while the module stays loaded).
//
// Keys are paths below a registry type: "type<N>\<root>\<application>\<key>" for the current
// key of the Fq procedures (root "Software\VELKOR" unless SetFqKey chose another),
// "type<N>\<path>" for keys opened by path. Opening a key never writes; the store changes only
// when a value is set or a key deleted. Getters leave the caller's buffer untouched when the
// value is missing, of another kind or (binary) of another size.
#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <type_traits>

#include "StoreFile.h"
#include "base/AdeskTypes.h"
#include "interfaces/RegistryProcedures.h"
#include "win/WinApi.h"

// Keeps named string, DWORD and binary values under typed paths and offers them through two sets
// of procedures. One set works on a single current key chosen by OpenFqKey, the other on handles
// given out by OpenKey. Both turn their key into an optional path and share setValue, getValue and
// the copy helpers, where an absent path means no key is open and the call fails. Values are not
// cached in the module: its state holds only the root, the type, the open keys and the record of
// calls, and each access loads the store.
#define FQREG_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using fqreg::Value;
using fqreg::ValueKind;

// One instance serves the whole module, so root, type and current key are shared by all its
// callers. There is one current key at a time, but any number of keys open by handle.
struct ModuleState {
  std::wstring root = L"Software\\VELKOR";
  Adesk::Int32 type = 0;
  std::optional<std::wstring> currentKey;
  std::map<Adesk::Int32, std::wstring> openKeys;  // by handle
  Adesk::Int32 nextHandle = 1;
  std::vector<std::wstring> calls;
};

ModuleState& state() {
  static ModuleState instance;
  return instance;
}

std::wstring text(const wchar_t* value) { return value != nullptr ? value : L"(null)"; }

void record(const std::wstring& call) { state().calls.push_back(call); }

// Uses the type set at the moment of the call. Open keys store the finished path, so a later
// SetFqType does not move them.
std::wstring typedPath(const std::wstring& path) { return L"type" + std::to_wstring(state().type) + L"\\" + path; }

// An unknown or closed handle gives no path, which setValue and getValue turn into a false answer.
std::optional<std::wstring> pathOfHandle(Adesk::Int32 handle) {
  const auto it = state().openKeys.find(handle);
  if (it == state().openKeys.end()) return std::nullopt;
  return it->second;
}

std::optional<std::wstring> fqPath(const wchar_t* application, const wchar_t* key) {
  if (application == nullptr || key == nullptr || *application == L'\0' || *key == L'\0') return std::nullopt;
  // With type 2 and the initial root, application "A" and key "B" give
  // "type2\Software\VELKOR\A\B".
  return typedPath(state().root + L"\\" + application + L"\\" + key);
}

Value bytesValue(ValueKind kind, const void* data, std::size_t size) {
  Value value;
  value.kind = kind;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  // Copies the bytes, so the caller's memory is free again after the call. The data must hold at
  // least size readable bytes.
  value.bytes.assign(bytes, bytes + size);
  return value;
}

Value dwordValue(DWORD number) {
  // The lowest byte is stored first whatever the machine's own byte order: 0x01020304 becomes 04
  // 03 02 01. copyDword puts them together in the same order.
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
                                 static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)};
  return bytesValue(ValueKind::kDword, bytes, 4);
}

Adesk::Boolean setValue(const std::optional<std::wstring>& path, const wchar_t* name, Value value) {
  if (!path || name == nullptr) return Adesk::kFalse;
  // The whole store is loaded, changed and saved again for each value, so a true answer means that
  // saveStore succeeded too.
  fqreg::RegistryStore store = fqreg::loadStore();
  store.set(*path, name, std::move(value));
  return fqreg::saveStore(store) ? Adesk::kTrue : Adesk::kFalse;
}

// The value when the key holds it; the store is read anew for every call.
std::optional<Value> getValue(const std::optional<std::wstring>& path, const wchar_t* name) {
  if (!path || name == nullptr) return std::nullopt;
  const fqreg::RegistryStore store = fqreg::loadStore();
  const Value* value = store.find(*path, name);
  if (value == nullptr) return std::nullopt;
  // The found pointer leads into the local store, which ends with this function, so the value has
  // to be returned as a copy.
  return *value;
}

Adesk::Boolean copyString(const std::optional<Value>& value, wchar_t* buffer, Adesk::Int32 capacity) {
  // A capacity of 0 or less must be refused here, since the subtraction below would otherwise wrap
  // or leave no room for the terminator.
  if (!value || value->kind != ValueKind::kString || buffer == nullptr || capacity <= 0) return Adesk::kFalse;
  // The capacity counts characters including the terminator: "abcdef" with capacity 4 is cut to
  // "abc", and the answer is still true.
  const std::size_t length = std::min<std::size_t>(value->text.size(), static_cast<std::size_t>(capacity) - 1);
  std::wmemcpy(buffer, value->text.data(), length);
  buffer[length] = L'\0';
  return Adesk::kTrue;
}

Adesk::Boolean copyDword(const std::optional<Value>& value, DWORD* out) {
  // What counts is that the value is not a string and has exactly four bytes, so a binary value of
  // that size can be read as a DWORD too. The size test also makes the four index reads below
  // valid.
  if (!value || value->kind == ValueKind::kString || value->bytes.size() != 4 || out == nullptr) return Adesk::kFalse;
  const auto& b = value->bytes;
  *out = static_cast<DWORD>(b[0]) | static_cast<DWORD>(b[1]) << 8 | static_cast<DWORD>(b[2]) << 16 |
         static_cast<DWORD>(b[3]) << 24;
  return Adesk::kTrue;
}

Adesk::Boolean copyBinary(const std::optional<Value>& value, void* buffer, Adesk::Int32 size) {
  // The size must match exactly; nothing is cut or padded. A stored DWORD can be read this way
  // with size 4, lowest byte first.
  if (!value || value->kind == ValueKind::kString || buffer == nullptr || size <= 0 ||
      value->bytes.size() != static_cast<std::size_t>(size)) {
    return Adesk::kFalse;
  }
  std::memcpy(buffer, value->bytes.data(), value->bytes.size());
  return Adesk::kTrue;
}

Adesk::Boolean deleteKey(const std::optional<std::wstring>& path) {
  if (!path) return Adesk::kFalse;
  fqreg::RegistryStore store = fqreg::loadStore();
  // When there is no such key the store is not saved at all.
  if (!store.removeKey(*path)) return Adesk::kFalse;
  return fqreg::saveStore(store) ? Adesk::kTrue : Adesk::kFalse;
}

}  // namespace

// --- The current key of the product line's applications ---

FQREG_EXPORT Adesk::Boolean SetFqKey(const wchar_t* root) {
  record(L"SetFqKey(" + text(root) + L")");
  if (root == nullptr || *root == L'\0') return Adesk::kFalse;
  // Applies to paths built from now on; a key already opened keeps the root it was opened with.
  state().root = root;
  return Adesk::kTrue;
}

FQREG_EXPORT void SetFqType(Adesk::Int32 type) {
  record(L"SetFqType(" + std::to_wstring(type) + L")");
  state().type = type;
}

FQREG_EXPORT Adesk::Boolean TestFqKey(const wchar_t* application, const wchar_t* key) {
  record(L"TestFqKey(" + text(application) + L", " + text(key) + L")");
  const std::optional<std::wstring> path = fqPath(application, key);
  // An incomplete path answers false before the store is loaded. The current key is not touched,
  // so testing another key does not disturb an open one.
  return path && fqreg::loadStore().hasKey(*path) ? Adesk::kTrue : Adesk::kFalse;
}

FQREG_EXPORT Adesk::Int32 OpenFqKey(const wchar_t* application, const wchar_t* key) {
  record(L"OpenFqKey(" + text(application) + L", " + text(key) + L")");
  // Replaces the current key even when the arguments are refused: after a failed open no key is
  // current, and the Fq setters and getters answer false.
  state().currentKey = fqPath(application, key);
  // The 1 only reports success and is no handle for SetString or GetString. A key missing from the
  // store opens as well; TestFqKey tells whether it exists.
  return state().currentKey ? 1 : 0;
}

FQREG_EXPORT Adesk::Boolean CloseFqKey() {
  record(L"CloseFqKey()");
  // Noted before the reset, as the answer tells whether a key was open; a second close in a row
  // answers false.
  const bool wasOpen = state().currentKey.has_value();
  state().currentKey.reset();
  return wasOpen ? Adesk::kTrue : Adesk::kFalse;
}

FQREG_EXPORT Adesk::Boolean SetFqString(const wchar_t* name, const wchar_t* value) {
  record(L"SetFqString(" + text(name) + L", " + text(value) + L")");
  // A std::wstring must not be assigned from null. Whether a key is open is left to setValue.
  if (value == nullptr) return Adesk::kFalse;
  Value stored;
  stored.kind = ValueKind::kString;
  stored.text = value;
  return setValue(state().currentKey, name, std::move(stored));
}

FQREG_EXPORT Adesk::Boolean SetFqDword(const wchar_t* name, DWORD value) {
  record(L"SetFqDword(" + text(name) + L", " + std::to_wstring(value) + L")");
  return setValue(state().currentKey, name, dwordValue(value));
}

FQREG_EXPORT Adesk::Boolean SetFqBin(const wchar_t* name, const void* data, Adesk::Int32 size) {
  record(L"SetFqBin(" + text(name) + L", " + std::to_wstring(size) + L")");
  // A negative size has to be stopped before the cast to std::size_t, which would turn it into a
  // huge count.
  if (data == nullptr || size < 0) return Adesk::kFalse;
  return setValue(state().currentKey, name, bytesValue(ValueKind::kBinary, data, static_cast<std::size_t>(size)));
}

FQREG_EXPORT Adesk::Boolean GetFqString(const wchar_t* name, wchar_t* buffer, Adesk::Int32 capacity) {
  record(L"GetFqString(" + text(name) + L", " + std::to_wstring(capacity) + L")");
  // With no key open, getValue gives no value and copyString answers false, so there is no
  // separate test here.
  return copyString(getValue(state().currentKey, name), buffer, capacity);
}

FQREG_EXPORT Adesk::Boolean GetFqDword(const wchar_t* name, DWORD* value) {
  record(L"GetFqDword(" + text(name) + L")");
  return copyDword(getValue(state().currentKey, name), value);
}

FQREG_EXPORT Adesk::Boolean GetFqBin(const wchar_t* name, void* buffer, Adesk::Int32 size) {
  record(L"GetFqBin(" + text(name) + L", " + std::to_wstring(size) + L")");
  return copyBinary(getValue(state().currentKey, name), buffer, size);
}

FQREG_EXPORT Adesk::Boolean DeleteFqKey(const wchar_t* application, const wchar_t* key) {
  record(L"DeleteFqKey(" + text(application) + L", " + text(key) + L")");
  // The path comes from the arguments, not from the current key, and currentKey is not reset even
  // when it names the deleted key.
  return deleteKey(fqPath(application, key));
}

// --- Keys by path, named by handle ---

FQREG_EXPORT Adesk::Int32 OpenKey(const wchar_t* path) {
  record(L"OpenKey(" + text(path) + L")");
  if (path == nullptr || *path == L'\0') return 0;
  // Handles start at 1, so 0 is free to mean failure. The counter only goes up and a closed handle
  // is not given out again, so a stale one finds no path. Opening the same path twice gives two
  // independent handles.
  const Adesk::Int32 handle = state().nextHandle++;
  state().openKeys[handle] = typedPath(path);
  return handle;
}

FQREG_EXPORT Adesk::Boolean TestKey(const wchar_t* path) {
  record(L"TestKey(" + text(path) + L")");
  if (path == nullptr || *path == L'\0') return Adesk::kFalse;
  // The path is taken below the current type, as in OpenKey, but no handle is made.
  return fqreg::loadStore().hasKey(typedPath(path)) ? Adesk::kTrue : Adesk::kFalse;
}

FQREG_EXPORT Adesk::Boolean CloseKey(Adesk::Int32 handle) {
  record(L"CloseKey(" + std::to_wstring(handle) + L")");
  // erase returns how many entries went, so an unknown or already closed handle answers false.
  return state().openKeys.erase(handle) != 0 ? Adesk::kTrue : Adesk::kFalse;
}

FQREG_EXPORT Adesk::Boolean SetString(Adesk::Int32 handle, const wchar_t* name, const wchar_t* value) {
  record(L"SetString(" + std::to_wstring(handle) + L", " + text(name) + L", " + text(value) + L")");
  if (value == nullptr) return Adesk::kFalse;
  Value stored;
  stored.kind = ValueKind::kString;
  stored.text = value;
  // From here on the work is the same as for SetFqString; only the source of the path differs, a
  // handle in place of the current key.
  return setValue(pathOfHandle(handle), name, std::move(stored));
}

FQREG_EXPORT Adesk::Boolean SetDword(Adesk::Int32 handle, const wchar_t* name, DWORD value) {
  record(L"SetDword(" + std::to_wstring(handle) + L", " + text(name) + L", " + std::to_wstring(value) + L")");
  return setValue(pathOfHandle(handle), name, dwordValue(value));
}

FQREG_EXPORT Adesk::Boolean SetBin(Adesk::Int32 handle, const wchar_t* name, const void* data, Adesk::Int32 size) {
  record(L"SetBin(" + std::to_wstring(handle) + L", " + text(name) + L", " + std::to_wstring(size) + L")");
  // Refused before any copying, for the same reason as in SetFqBin; the handle is checked later,
  // in setValue.
  if (data == nullptr || size < 0) return Adesk::kFalse;
  return setValue(pathOfHandle(handle), name, bytesValue(ValueKind::kBinary, data, static_cast<std::size_t>(size)));
}

FQREG_EXPORT Adesk::Boolean GetString(Adesk::Int32 handle, const wchar_t* name, wchar_t* buffer,
                                      Adesk::Int32 capacity) {
  record(L"GetString(" + std::to_wstring(handle) + L", " + text(name) + L", " + std::to_wstring(capacity) + L")");
  return copyString(getValue(pathOfHandle(handle), name), buffer, capacity);
}

FQREG_EXPORT Adesk::Boolean GetDword(Adesk::Int32 handle, const wchar_t* name, DWORD* value) {
  record(L"GetDword(" + std::to_wstring(handle) + L", " + text(name) + L")");
  return copyDword(getValue(pathOfHandle(handle), name), value);
}

FQREG_EXPORT Adesk::Boolean GetBin(Adesk::Int32 handle, const wchar_t* name, void* buffer, Adesk::Int32 size) {
  record(L"GetBin(" + std::to_wstring(handle) + L", " + text(name) + L", " + std::to_wstring(size) + L")");
  // The size must equal the stored one, so the caller has to know it beforehand; a mismatch
  // answers false.
  return copyBinary(getValue(pathOfHandle(handle), name), buffer, size);
}

FQREG_EXPORT Adesk::Boolean FQDeleteKey(const wchar_t* path) {
  record(L"FQDeleteKey(" + text(path) + L")");
  if (path == nullptr || *path == L'\0') return Adesk::kFalse;
  // Handles open on this path stay in openKeys until CloseKey.
  return deleteKey(typedPath(path));
}

// --- The record of calls, for tests ---

FQREG_EXPORT int StandInCallCount() { return static_cast<int>(state().calls.size()); }

// The call at `index` as text ("OpenFqKey(MoRcBarSummary, SchemeCutParam)"); null out of range.
FQREG_EXPORT const wchar_t* StandInCall(int index) {
  if (index < 0 || index >= StandInCallCount()) return nullptr;
  // The pointer leads into the record, so the next recorded call or StandInClearCalls can make it
  // invalid.
  return state().calls[static_cast<std::size_t>(index)].c_str();
}

// Clears only the record; root, type, current key, open handles and the handle counter stay, so a
// test that needs a fresh start must set or close those itself.
FQREG_EXPORT void StandInClearCalls() { state().calls.clear(); }

// Each export has the type the system binds it with.
#define FQREG_CHECK_TYPE(name) static_assert(std::is_same_v<decltype(name), registry_procedures::name>, #name);
// C linkage hides parameter types from the binding by name, so a changed signature would otherwise
// go unnoticed until the call.
FQREG_CHECK_TYPE(SetFqKey)
FQREG_CHECK_TYPE(SetFqType)
FQREG_CHECK_TYPE(TestFqKey)
FQREG_CHECK_TYPE(OpenFqKey)
FQREG_CHECK_TYPE(CloseFqKey)
FQREG_CHECK_TYPE(SetFqString)
FQREG_CHECK_TYPE(SetFqDword)
FQREG_CHECK_TYPE(SetFqBin)
FQREG_CHECK_TYPE(GetFqString)
FQREG_CHECK_TYPE(GetFqDword)
FQREG_CHECK_TYPE(GetFqBin)
FQREG_CHECK_TYPE(DeleteFqKey)
FQREG_CHECK_TYPE(OpenKey)
FQREG_CHECK_TYPE(TestKey)
FQREG_CHECK_TYPE(CloseKey)
FQREG_CHECK_TYPE(SetString)
FQREG_CHECK_TYPE(SetDword)
FQREG_CHECK_TYPE(SetBin)
FQREG_CHECK_TYPE(GetString)
FQREG_CHECK_TYPE(GetDword)
FQREG_CHECK_TYPE(GetBin)
FQREG_CHECK_TYPE(FQDeleteKey)
