// The Windows subset the system calls: module loading by bare name from the application
// folder, message boxes, and code-page conversion. Text is wchar_t (4 bytes here).
#pragma once
#include <cstdint>

#include "base/AdeskTypes.h"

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
// folder part are refused. Reference counted: FreeLibrary unloads at zero, except once the
// process is exiting (a library released by another one's static destructor then stays
// mapped). A resource library (".fqr") is opened as data and never run.
HMODULE LoadLibraryW(LPCWSTR fileName);
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
BOOL FreeLibrary(HMODULE module);
// Null name: the host executable's handle. Otherwise the loaded module of that file name
// (case ignored), or null; the reference count is not changed.
HMODULE GetModuleHandleW(LPCWSTR fileName);
// Full path of the module (the host executable for null); answers the characters copied.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);

// Strings of a resource library (".fqr") loaded as data: string `id` into buffer, at most
// bufferMax − 1 characters and always terminated; answers the characters copied. 0 (with an
// empty buffer) when the handle is no resource library or the string is missing or empty.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax);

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
constexpr DWORD WC_ERR_INVALID_CHARS = 0x80;
constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x400;
constexpr DWORD MB_PRECOMPOSED = 0x1;
constexpr DWORD MB_ERR_INVALID_CHARS = 0x8;
UINT GetACP();
// Supported pages: 1250 (Central European), 1252 (Western) and 65001 (UTF-8); any other
// number fails. Lengths as on the platform: -1 takes the text up to and including its
// terminator, 0 fails; a zero output size answers the size needed; an output too small
// fails. Answers 0 on failure.
//
// WideCharToMultiByte: a character a single-byte page cannot hold (every wchar_t above
// 0xFFFF among them) becomes, unless WC_NO_BEST_FIT_CHARS is given, the base letter of an
// accented Latin letter (U+00C0-U+017F) when the page holds that; otherwise the default
// character (defaultChar's first byte, or '?') and *usedDefaultChar is set TRUE. For UTF-8
// the default character is never used: a lone surrogate becomes U+FFFD, or fails with
// WC_ERR_INVALID_CHARS; a surrogate pair held in two wchar_t is written as one character.
//
// MultiByteToWideChar: a byte a single-byte page leaves undefined, or a malformed UTF-8
// sequence, fails with MB_ERR_INVALID_CHARS and becomes U+FFFD without it. UTF-8
// characters above U+FFFF become one wchar_t.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int textLength, LPSTR out,
                        int outSize, LPCSTR defaultChar, LPBOOL usedDefaultChar);
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR bytes, int byteLength, LPWSTR out,
                        int outSize);
