// FQSStrings: a growable list of wide strings kept in one buffer in the double-NUL form of
// Windows multi-strings (each string with its NUL, then one more NUL), with a cursor that
// walks the strings.
#pragma once
#include <cstdint>

#include "base/AdeskTypes.h"

class FQSStrings {
 public:
  // The buffer starts at, and grows by, this many characters.
  static constexpr std::uint64_t kGrowStep = 200;

  FQSStrings() = default;
  // A copy of the other's buffer (its capacity and contents), length and cursor position.
  // An empty other, or a buffer that cannot be allocated, gives an empty list.
  FQSStrings(const FQSStrings& other);
  FQSStrings& operator=(const FQSStrings& other);
  virtual ~FQSStrings();

  // Frees the buffer: no buffer, cursor null, capacity and length 0.
  void clear();
  // Appends a copy of text as one more string. False, with the list unchanged, for null text
  // or when the buffer cannot grow. An empty string ends the list for readers of the
  // double-NUL form.
  Adesk::Boolean append(const wchar_t* text);
  // The double-NUL buffer itself; null while the list is empty.
  const wchar_t* items() const { return buffer_; }

  // Iteration: first() puts the cursor on the first string and answers it; next() moves past
  // the current string and becomes null at the final NUL; atEnd() while the cursor is null.
  const wchar_t* first();
  void next();
  const wchar_t* current() const { return cursor_; }
  Adesk::Boolean atEnd() const { return cursor_ == nullptr; }

  // Clears, then appends the strings of a double-NUL multi-string up to its first empty one.
  // A leading NUL (an empty first string) is skipped. Null only clears.
  void assign(const wchar_t* multiString);
  // Walks from the first string; true at the first one equal to text (exact: character by
  // character; otherwise equal under the current locale's collation). The cursor stays on
  // the match, or null when there is none.
  Adesk::Boolean contains(const wchar_t* text, Adesk::Boolean exact);

  // Characters allocated, and characters in use (strings with their NULs, without the final
  // NUL).
  std::uint64_t capacity() const { return capacity_; }
  std::uint64_t length() const { return length_; }

 private:
  wchar_t* buffer_ = nullptr;
  wchar_t* cursor_ = nullptr;
  std::uint64_t capacity_ = 0;
  std::uint64_t length_ = 0;
};
