// CString's formatting, searching and resource loading.
#include "ui/CString.h"

#include <algorithm>
#include <cwchar>
#include <vector>

#include "ui/CWinApp.h"

void CString::Format(LPCWSTR format, ...) {
  va_list arguments;
  va_start(arguments, format);
  FormatV(format, arguments);
  va_end(arguments);
}

void CString::FormatV(LPCWSTR format, va_list arguments) {
  // Clearing first means that a null format, or one that fails at each size, leaves the text
  // empty.
  text_.clear();
  if (format == nullptr) return;
  // Grow the buffer until the text fits (vswprintf answers -1 when it does not).
  for (size_t size = 256; size <= (size_t{1} << 24); size *= 4) {
    // The sizes go 256, 1024, 4096 and so on up to 2^24 characters, so a text of 300 fails once
    // and fits at the second try.
    std::vector<wchar_t> buffer(size);
    // A va_list cannot be read again once vswprintf has walked it, so each try works on a fresh
    // copy.
    va_list copy;
    va_copy(copy, arguments);
    const int written = std::vswprintf(buffer.data(), buffer.size(), format, copy);
    va_end(copy);
    if (written >= 0) {
      text_.assign(buffer.data(), static_cast<size_t>(written));
      return;
    }
  }
}

int CString::Find(wchar_t character, int start) const {
  // A negative start searches from the beginning; one past the end finds nothing and gives -1.
  if (start < 0) start = 0;
  const size_t at = text_.find(character, static_cast<size_t>(start));
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCWSTR text, int start) const {
  if (text == nullptr) return -1;
  if (start < 0) start = 0;
  const size_t at = text_.find(text, static_cast<size_t>(start));
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int count) const {
  return CString(text_.substr(0, count < 0 ? 0 : static_cast<size_t>(count)));
}

CString CString::Mid(int first) const {
  if (first < 0) first = 0;
  // substr throws when the position lies beyond the text, so this case is answered with an empty
  // string first.
  if (static_cast<size_t>(first) >= text_.size()) return CString();
  return CString(text_.substr(static_cast<size_t>(first)));
}

CString CString::Mid(int first, int count) const {
  if (first < 0) first = 0;
  if (static_cast<size_t>(first) >= text_.size() || count <= 0) return CString();
  return CString(text_.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Right(int count) const {
  if (count <= 0) return CString();
  // The clamp keeps the subtraction below from wrapping: Right(2) of "abcde" starts at 5 - 2 = 3,
  // and Right(9) takes the whole text.
  const size_t n = std::min(text_.size(), static_cast<size_t>(count));
  return CString(text_.substr(text_.size() - n));
}

LPWSTR CString::GetBuffer(int minLength) {
  // The text grows but never shrinks here, filled with null characters. Until ReleaseBuffer is
  // called, GetLength counts that filling too.
  if (minLength > 0 && text_.size() < static_cast<size_t>(minLength)) text_.resize(static_cast<size_t>(minLength));
  return text_.data();
}

void CString::ReleaseBuffer(int newLength) {
  // After GetBuffer(260) and a write of "abc", the cut falls at 3. A text without a terminator
  // keeps its length, and so does one given a newLength beyond its size.
  if (newLength < 0) {
    const size_t end = text_.find(L'\0');
    if (end != std::wstring::npos) text_.resize(end);
  } else if (static_cast<size_t>(newLength) <= text_.size()) {
    text_.resize(static_cast<size_t>(newLength));
  }
}

BOOL CString::LoadString(UINT id) {
  // Strings of the resource library are at most a few hundred characters; 4096 holds any.
  std::vector<wchar_t> buffer(4096);
  const int length = LoadStringW(AfxGetResourceHandle(), id, buffer.data(), static_cast<int>(buffer.size()));
  text_.assign(buffer.data(), static_cast<size_t>(length > 0 ? length : 0));
  return length > 0 ? TRUE : FALSE;
}
