// FQSStrings: double-NUL list of wide strings. The buffer is held with malloc/realloc so
// that a failed allocation is answered, not thrown.
#include "common/strings/FQSStrings.h"

#include <cstdlib>
#include <cwchar>
#include <utility>

namespace {

// Keeps strings one after another in a single malloc block, with length_ marking where the next
// one goes and a further NUL always written there. Appending may move the block, so the cursor, a
// pointer into it, is carried along. Walking, searching and copying rely on that final NUL and on
// the one shared cursor. The count given here is in characters, not bytes.
wchar_t* allocateChars(std::uint64_t count) {
  return static_cast<wchar_t*>(std::malloc(static_cast<size_t>(count) * sizeof(wchar_t)));
}

}  // namespace

FQSStrings::FQSStrings(const FQSStrings& other) {
  if (other.buffer_ == nullptr) return;
  buffer_ = allocateChars(other.capacity_);
  if (buffer_ == nullptr) return;  // no memory: an empty list
  // The one extra character is the final NUL, which length_ does not count.
  std::wmemcpy(buffer_, other.buffer_, static_cast<size_t>(other.length_ + 1));
  capacity_ = other.capacity_;
  length_ = other.length_;
  // The cursor is rebuilt as an offset, since the other's pointer refers to its own block.
  if (other.cursor_ != nullptr) cursor_ = buffer_ + (other.cursor_ - other.buffer_);
}

FQSStrings& FQSStrings::operator=(const FQSStrings& other) {
  if (this == &other) return *this;
  // After the swaps the copy holds the old buffer and frees it on return. If the copy found no
  // memory, this list ends up empty.
  FQSStrings copy(other);
  std::swap(buffer_, copy.buffer_);
  std::swap(cursor_, copy.cursor_);
  std::swap(capacity_, copy.capacity_);
  std::swap(length_, copy.length_);
  return *this;
}

FQSStrings::~FQSStrings() { clear(); }

void FQSStrings::clear() {
  std::free(buffer_);
  buffer_ = nullptr;
  cursor_ = nullptr;
  capacity_ = 0;
  length_ = 0;
}

Adesk::Boolean FQSStrings::append(const wchar_t* text) {
  if (text == nullptr) return Adesk::kFalse;
  if (buffer_ == nullptr) {
    buffer_ = allocateChars(kGrowStep);
    if (buffer_ == nullptr) return Adesk::kFalse;
    capacity_ = kGrowStep;
    buffer_[0] = L'\0';
  }
  const std::uint64_t textLength = std::wcslen(text);
  // The room asked for covers the text, its NUL and the final NUL, with one character to spare.
  // With 150 in use and a text of 60, 213 are needed, so 200 grows to 400.
  std::uint64_t newCapacity = capacity_;
  while (newCapacity < length_ + textLength + 3) newCapacity += kGrowStep;
  if (newCapacity != capacity_) {
    void* grown = std::realloc(buffer_, static_cast<size_t>(newCapacity) * sizeof(wchar_t));
    // A failed realloc leaves the old block valid, so buffer_ still owns it.
    if (grown == nullptr) return Adesk::kFalse;
    const std::ptrdiff_t cursorOffset = cursor_ != nullptr ? cursor_ - buffer_ : -1;
    buffer_ = static_cast<wchar_t*>(grown);
    if (cursorOffset >= 0) cursor_ = buffer_ + cursorOffset;
    capacity_ = newCapacity;
  }
  // Overwrites the previous final NUL. Appending "ab" to an empty list sets length_ to 3 and puts
  // the new final NUL at index 3.
  std::wmemcpy(buffer_ + length_, text, static_cast<size_t>(textLength + 1));
  length_ += textLength + 1;
  buffer_[length_] = L'\0';
  return Adesk::kTrue;
}

const wchar_t* FQSStrings::first() {
  cursor_ = buffer_;
  return cursor_;
}

void FQSStrings::next() {
  if (cursor_ == nullptr) return;
  cursor_ += std::wcslen(cursor_) + 1;
  if (*cursor_ == L'\0') cursor_ = nullptr;
}

void FQSStrings::assign(const wchar_t* multiString) {
  // Frees the buffer before multiString is read, so the argument must not be this list's own
  // items().
  clear();
  if (multiString == nullptr) return;
  const wchar_t* entry = multiString;
  if (*entry == L'\0') ++entry;
  for (; *entry != L'\0'; entry += std::wcslen(entry) + 1) append(entry);
}

Adesk::Boolean FQSStrings::contains(const wchar_t* text, Adesk::Boolean exact) {
  if (text == nullptr) {
    cursor_ = nullptr;
    return Adesk::kFalse;
  }
  // Uses the list's own cursor, so a search inside a first()/next() walk loses the place of that
  // walk.
  for (first(); !atEnd(); next()) {
    const bool equal = exact ? std::wcscmp(cursor_, text) == 0 : std::wcscoll(cursor_, text) == 0;
    if (equal) return Adesk::kTrue;
  }
  return Adesk::kFalse;
}
