// Code-page strings in DWG: counted, escaped, short-counted and zero-terminated forms.
#include "common/filing/AnsiStringFiling.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/filing/EscapedAnsi.h"
#include "common/filing/FilingLimits.h"
#include "win/WinApi.h"

namespace rebar::filing {

// The text in CP_ACP with its terminating zero byte (no flags: best fit and the default
// character apply). A text the code page cannot convert at all is filed as empty.
std::vector<char> AnsiBytes(const wchar_t* text) {
  // With a length of -1 the call measures up to and including the terminator, so "AB" in a
  // single-byte code page gives 3, and 0 means failure.
  const int needed = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  // At least one byte is kept even after a failure, so the result is never empty and back() below
  // is valid.
  std::vector<char> bytes(static_cast<size_t>(std::max(needed, 1)), '\0');
  if (needed <= 0 ||
      WideCharToMultiByte(CP_ACP, 0, text, -1, bytes.data(), needed, nullptr, nullptr) <= 0) {
    bytes.assign(1, '\0');
  }
  bytes.back() = '\0';
  return bytes;
}

// A malloc'ed wide copy of the CP_ACP bytes before the first zero byte of [bytes, bytes+count).
wchar_t* HeapWideFromAnsi(const char* bytes, size_t count) {
  // When no zero byte is found, the length is the whole count, so the bytes need not be
  // terminated.
  const size_t length = std::find(bytes, bytes + count, '\0') - bytes;
  int chars = 0;
  // MultiByteToWideChar fails for a length of 0, so an empty text skips both conversions and
  // becomes a lone terminator.
  if (length > 0) {
    chars = MultiByteToWideChar(CP_ACP, 0, bytes, static_cast<int>(length), nullptr, 0);
  }
  const size_t characters = static_cast<size_t>(std::max(chars, 0)) + 1;
  auto* text = static_cast<wchar_t*>(std::malloc(characters * sizeof(wchar_t)));
  if (text == nullptr) return nullptr;
  int written = 0;
  if (chars > 0) {
    written = MultiByteToWideChar(CP_ACP, 0, bytes, static_cast<int>(length), text, chars);
  }
  // An explicit byte count without a zero byte makes the call write no terminator, so it is added
  // here. If the second conversion fails, the result is an empty string, not uninitialised memory.
  text[std::max(written, 0)] = L'\0';
  return text;
}

}  // namespace rebar::filing

namespace {

using rebar::filing::AnsiBytes;
using rebar::filing::HeapWideFromAnsi;
using rebar::filing::kDamagedCount;

// Allocates with malloc because the readers' callers release the text with free.
wchar_t* heapCopy(const wchar_t* text) {
  const size_t length = std::wcslen(text);
  auto* copy = static_cast<wchar_t*>(std::malloc((length + 1) * sizeof(wchar_t)));
  if (copy != nullptr) std::wmemcpy(copy, text, length + 1);
  return copy;
}

Acad::ErrorStatus refuseCount(AcDbDwgFiler* filer) {
  filer->setFilerStatus(kDamagedCount);
  return kDamagedCount;
}

// Reads a UInt32 count and that many bytes. Answers eOk with `bytes` empty for count 0.
Acad::ErrorStatus readCountedBytes(AcDbDwgFiler* filer, std::vector<char>& bytes) {
  Adesk::UInt32 count = 0;
  if (const Acad::ErrorStatus status = filer->readUInt32(&count); status != Acad::eOk) return status;
  if (count == 0) return Acad::eOk;
  // The count comes from the stream, so it is checked before the buffer is sized by it.
  if (!rebar::filing::ByteCountFits(filer, count)) return refuseCount(filer);
  bytes.assign(count, '\0');
  const Acad::ErrorStatus status = filer->readBytes(bytes.data(), count);
  if (status != Acad::eOk) bytes.clear();
  return status;
}

// Single bytes up to and including a zero byte; a failing read counts as the zero byte.
Acad::ErrorStatus readZeroTerminated(AcDbDwgFiler* filer, wchar_t*& text) {
  std::vector<char> bytes;
  Acad::ErrorStatus status = Acad::eOk;
  for (;;) {
    char byte = '\0';
    status = filer->readBytes(&byte, 1);
    // A failed read ends the loop like a terminator: after 'A', 'B' and a failure the caller gets
    // "AB" together with the failing status.
    if (status != Acad::eOk) byte = '\0';
    bytes.push_back(byte);
    if (byte == '\0') break;
    // Tested after the zero check, so the terminator does not count towards the limit. A refused
    // text is dropped whole and the caller's pointer stays as it was.
    if (bytes.size() > rebar::filing::kMaxFiledBytes) return refuseCount(filer);
  }
  if (wchar_t* copy = HeapWideFromAnsi(bytes.data(), bytes.size())) text = copy;
  return status;
}

}  // namespace

Acad::ErrorStatus DwgOutAnsiString(AcDbDwgFiler* filer, const wchar_t* text) {
  if (text == nullptr) return filer->writeUInt32(0);
  const std::vector<char> bytes = AnsiBytes(text);
  // The count includes the zero byte: an empty text files 1 and one zero byte, which keeps it
  // distinct from null, filed as 0.
  filer->writeUInt32(static_cast<Adesk::UInt32>(bytes.size()));
  return filer->writeBytes(bytes.data(), bytes.size());
}

Acad::ErrorStatus DwgInAnsiString(AcDbDwgFiler* filer, wchar_t*& text) {
  std::vector<char> bytes;
  const Acad::ErrorStatus status = readCountedBytes(filer, bytes);
  // Empty bytes with eOk mean a count of 0, the filed form of null, so the caller's pointer is
  // left alone.
  if (status != Acad::eOk || bytes.empty()) return status;
  if (wchar_t* copy = HeapWideFromAnsi(bytes.data(), bytes.size())) text = copy;
  return status;
}

Acad::ErrorStatus DwgOutEscapedString(AcDbDwgFiler* filer, const wchar_t* text) {
  if (text == nullptr) return filer->writeUInt32(0);
  const int count = static_cast<int>(std::wcslen(text)) + 1;  // with the terminator
  std::vector<char> bytes(static_cast<size_t>(EscapedAnsiCapacity(text, count)), '\0');
  WideToEscapedAnsi(bytes.data(), text, count, GetACP());
  // The buffer has room for every character to be escaped, so the real length is found from the
  // converted terminator. A lone U+4E2D that the code page lacks becomes the 7 bytes "\U+4e2d",
  // filed with a count of 8.
  const size_t length = std::strlen(bytes.data());
  filer->writeUInt32(static_cast<Adesk::UInt32>(length + 1));
  return filer->writeBytes(bytes.data(), length + 1);
}

Acad::ErrorStatus DwgInEscapedString(AcDbDwgFiler* filer, wchar_t*& text) {
  std::vector<char> bytes;
  const Acad::ErrorStatus status = readCountedBytes(filer, bytes);
  if (status != Acad::eOk || bytes.empty()) return status;
  const size_t zero = std::find(bytes.begin(), bytes.end(), '\0') - bytes.begin();
  const size_t length = zero < bytes.size() ? zero + 1 : bytes.size();  // up to the first zero
  // A byte yields at most one wide character and an escape shrinks to one, so length + 1 also
  // covers the final terminator.
  std::vector<wchar_t> wide(length + 1, L'\0');
  EscapedAnsiToWide(wide.data(), bytes.data(), static_cast<int>(length), GetACP());
  if (wchar_t* copy = heapCopy(wide.data())) text = copy;
  return status;
}

Acad::ErrorStatus DwgOutAnsiString16(AcDbDwgFiler* filer, const wchar_t* text) {
  // Null files the same bytes as an empty text, so both read back as an empty string.
  if (text == nullptr) {
    filer->writeUInt16(1);
    const char zero = '\0';
    return filer->writeBytes(&zero, 1);
  }
  const std::vector<char> bytes = AnsiBytes(text);
  // Holding the count avoids wrapping: 70000 bytes would otherwise be filed as 4464.
  filer->writeUInt16(static_cast<Adesk::UInt16>(std::min<size_t>(bytes.size(), 0xFFFF)));
  return filer->writeBytes(bytes.data(), bytes.size());
}

Acad::ErrorStatus DwgInAnsiString16(AcDbDwgFiler* filer, wchar_t*& text) {
  Adesk::UInt16 unused = 0;
  // Read only to move past it: the count may be held below the real size, so the zero byte alone
  // marks the end.
  filer->readUInt16(&unused);
  return readZeroTerminated(filer, text);
}

Acad::ErrorStatus DwgInAnsiStringZ(AcDbDwgFiler* filer, wchar_t*& text) {
  return readZeroTerminated(filer, text);
}
