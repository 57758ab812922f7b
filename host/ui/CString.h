// CString: the framework's text, a growable wchar_t string with the operations the dialogs
// use (formatting, comparing, loading from the current resource library).
#pragma once
#include <cstdarg>
#include <string>
#include <string_view>

#include "win/WinApi.h"

class CString {
 public:
  CString() = default;
  CString(LPCWSTR text) : text_(text != nullptr ? text : L"") {}
  CString(const std::wstring& text) : text_(text) {}
  CString(std::wstring_view text) : text_(text) {}  
  CString(wchar_t character, int count) : text_(count > 0 ? static_cast<size_t>(count) : 0, character) {}

  operator LPCWSTR() const { return text_.c_str(); }
  LPCWSTR GetString() const { return text_.c_str(); }
  const std::wstring& str() const { return text_; }
  int GetLength() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  void Empty() { text_.clear(); }
  wchar_t GetAt(int index) const { return text_.at(static_cast<size_t>(index)); }
  wchar_t operator[](int index) const { return GetAt(index); }

  CString& operator=(LPCWSTR text) {
    text_ = text != nullptr ? text : L"";
    return *this;
  }
  CString& operator+=(const CString& other) {
    text_ += other.text_;
    return *this;
  }
  CString& operator+=(LPCWSTR text) {
    if (text != nullptr) text_ += text;
    return *this;
  }
  CString& operator+=(wchar_t character) {
    text_ += character;
    return *this;
  }
  friend CString operator+(const CString& a, const CString& b) { return CString(a.text_ + b.text_); }
  friend CString operator+(const CString& a, LPCWSTR b) { return CString(a.text_ + (b != nullptr ? b : L"")); }
  friend CString operator+(LPCWSTR a, const CString& b) { return CString((a != nullptr ? a : L"") + b.text_); }
  friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }
  friend bool operator==(const CString& a, LPCWSTR b) { return a.text_ == (b != nullptr ? b : L""); }
  int Compare(LPCWSTR other) const { return text_.compare(other != nullptr ? other : L""); }

  // printf-style; the text is replaced. A format that cannot be written leaves it empty.
  void Format(LPCWSTR format, ...);
  void FormatV(LPCWSTR format, va_list arguments);

  // -1 when not found.
  int Find(wchar_t character, int start = 0) const;
  int Find(LPCWSTR text, int start = 0) const;
  CString Left(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Right(int count) const;

  // A buffer of at least minLength characters (plus a terminator) to write into; the text ends
  // at its first terminator after ReleaseBuffer (or at newLength when given).
  LPWSTR GetBuffer(int minLength);
  void ReleaseBuffer(int newLength = -1);

  // String `id` of the current resource library (AfxGetResourceHandle); false and empty when
  // it has none.
  BOOL LoadString(UINT id);

 private:
  std::wstring text_;
};
