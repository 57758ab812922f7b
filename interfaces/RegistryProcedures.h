// The procedures of the registry module MoFqReg18.dll as the system binds them by name: their
// types and their order. The module keeps the product line's values per user under a type,
// an application and a key; the "Fq" family works on one current key, the others on keys
// opened by path and named by handle.
#pragma once
#include "base/AdeskTypes.h"
#include "win/WinApi.h"

namespace registry_procedures {

// Names and values are NUL-terminated wide text. Getters answer true when the value was
// there with the asked kind (and, for binary values, exactly the asked size) and leave the
// caller's buffer untouched otherwise. A string is copied whole or cut to fit the capacity
// (in characters, terminator included); it is always terminated.
using SetFqKey = Adesk::Boolean(const wchar_t* root);  // folder of the product line's applications
using SetFqType = void(Adesk::Int32 type);             // which store the next keys use
using TestFqKey = Adesk::Boolean(const wchar_t* application, const wchar_t* key);
// Opens (creating when missing) the current key; answers a positive value when it is open.
using OpenFqKey = Adesk::Int32(const wchar_t* application, const wchar_t* key);
using CloseFqKey = Adesk::Boolean();
using SetFqString = Adesk::Boolean(const wchar_t* name, const wchar_t* value);
using SetFqDword = Adesk::Boolean(const wchar_t* name, DWORD value);
using SetFqBin = Adesk::Boolean(const wchar_t* name, const void* data, Adesk::Int32 size);
using GetFqString = Adesk::Boolean(const wchar_t* name, wchar_t* buffer, Adesk::Int32 capacity);
using GetFqDword = Adesk::Boolean(const wchar_t* name, DWORD* value);
using GetFqBin = Adesk::Boolean(const wchar_t* name, void* buffer, Adesk::Int32 size);
using DeleteFqKey = Adesk::Boolean(const wchar_t* application, const wchar_t* key);
// Keys by path ("Software\\VELKOR\\Description"); a handle is positive, 0 means failure.
using OpenKey = Adesk::Int32(const wchar_t* path);
using TestKey = Adesk::Boolean(const wchar_t* path);
using CloseKey = Adesk::Boolean(Adesk::Int32 handle);
using SetString = Adesk::Boolean(Adesk::Int32 handle, const wchar_t* name, const wchar_t* value);
using SetDword = Adesk::Boolean(Adesk::Int32 handle, const wchar_t* name, DWORD value);
using SetBin = Adesk::Boolean(Adesk::Int32 handle, const wchar_t* name, const void* data, Adesk::Int32 size);
using GetString = Adesk::Boolean(Adesk::Int32 handle, const wchar_t* name, wchar_t* buffer, Adesk::Int32 capacity);
using GetDword = Adesk::Boolean(Adesk::Int32 handle, const wchar_t* name, DWORD* value);
using GetBin = Adesk::Boolean(Adesk::Int32 handle, const wchar_t* name, void* buffer, Adesk::Int32 size);
using FQDeleteKey = Adesk::Boolean(const wchar_t* path);

}  // namespace registry_procedures
