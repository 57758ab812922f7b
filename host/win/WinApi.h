// The Windows subset the system calls: module loading by bare name from the application
// folder, message boxes, and code-page conversion. Text is wchar_t (4 bytes here).
#pragma once
#include <cstdint>

#include "rx/AdeskTypes.h"

using BOOL = std::int32_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using WCHAR = wchar_t;
using LPCWSTR = const wchar_t*;
using LPWSTR = wchar_t*;
using LPCSTR = const char*;
using LPSTR = char*;
using LPBOOL = BOOL*;

struct HINSTANCE__;
struct HWND__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
using HWND = HWND__*;
using FARPROC = void (*)();

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Modules. A bare file name is looked up in the application folder only; names with a
// folder part are refused. Reference counted: FreeLibrary unloads at zero. A resource
// library (".fqr") is opened as data and never run.
HMODULE LoadLibraryW(LPCWSTR fileName);
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
BOOL FreeLibrary(HMODULE module);
// Null name: the host executable's handle. Otherwise the loaded module of that file name
// (case ignored), or null; the reference count is not changed.
HMODULE GetModuleHandleW(LPCWSTR fileName);
// Full path of the module (the host executable for null); answers the characters copied.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);

// Message boxes: recorded and answered from the host's script.
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONSTOP = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

// Code pages. CP_ACP is the host's system code page (a host setting, 1250 by default).
constexpr UINT CP_ACP = 0;
constexpr UINT CP_UTF8 = 65001;
constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x400;
UINT GetACP();
// Lengths as on the platform: -1 takes the text up to and including its terminator; a zero
// output size answers the size needed. Answers 0 on failure.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int textLength, LPSTR out,
                        int outSize, LPCSTR defaultChar, LPBOOL usedDefaultChar);
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR bytes, int byteLength, LPWSTR out,
                        int outSize);
