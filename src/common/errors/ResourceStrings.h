// Numbered strings of the resource library "MoRcConcrete.fqr": one process-wide buffer and
// one library handle held between calls (the single main thread), plus the loading and
// copying helpers the message functions use.
#pragma once
#include "win/WinApi.h"

// Characters of the process-wide buffer LoadResourceString answers into (with its NUL).
constexpr int kResourceStringCapacity = 500;

// Flags of LoadResourceString, combinable: 0 uses the held library or loads one for this
// call only; 1 loads and keeps it; 2 frees the library after the call; 3 loads for this call.
constexpr int kResourceLoadAndKeep = 1;
constexpr int kResourceFreeAfter = 2;
constexpr int kResourceReload = kResourceLoadAndKeep | kResourceFreeAfter;

// String `id` of "MoRcConcrete.fqr" in the process-wide buffer, valid until the next call
// (copy it with DuplicateString to keep it). A missing library, or a missing or empty
// string, shows "KPVError: Error in string loading mechanism" and answers null.
const wchar_t* LoadResourceString(int id, int flags);

// LoadLibraryW(fileName); when that fails, the file beside this application's own module
// (drive, folder, name). Null when both fail.
HMODULE LoadLibraryBeside(const wchar_t* fileName);

// A malloc'ed copy (release with free); null for null text or when memory is short.
wchar_t* DuplicateString(const wchar_t* text);

// Names of the resource libraries.
inline constexpr const wchar_t* kConcreteResourceLibrary = L"MoRcConcrete.fqr";
inline constexpr const wchar_t* kBaseResourceLibrary = L"MoFqBase18.fqr";
