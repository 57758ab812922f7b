// The two walkers of a record's field list: BlockWriter writes the block header and each
// field, BlockReader reads the header and each field whose first version the block has.
// A record lists its fields once (fileFields) and runs the list with either walker, so its
// reader cannot drift from its writer. Also the check that fields are declared in order.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "common/settings/FQFiler.h"
#include "interfaces/settings/FQData.h"

// Widths of the stream form: Boolean one byte, double 8 bytes (IEEE 754), Int32 4 bytes.
static_assert(sizeof(bool) == 1 && sizeof(double) == 8 && sizeof(std::int32_t) == 4);

namespace rebar::settings {

class BlockWriter {
 public:
  BlockWriter(FQFiler& filer, std::int32_t version) : filer_(filer) {
    filer_.writeValue(FQData::kBlockMarker);
    filer_.writeValue(version);
  }
  template <class T>
  void value(T& field, std::uint32_t /*fromVersion*/ = 1) {
    filer_.writeValue(field);
  }
  template <class T, std::size_t N>
  void value(std::array<T, N>& fields, std::uint32_t /*fromVersion*/ = 1) {
    for (T& field : fields) filer_.writeValue(field);
  }
  void string(wchar_t*& text, std::uint32_t /*fromVersion*/ = 1) { filer_.writeString(text); }
  // A record held inside another: its complete block.
  void part(FQData& record) { record.write(filer_); }

 private:
  FQFiler& filer_;
};

class BlockReader {
 public:
  // Reads the marker (ignored) and the version. `owner` releases the strings read into.
  BlockReader(FQFiler& filer, FQData& owner) : filer_(filer), owner_(owner) {
    std::int32_t marker = 0;
    std::int32_t version = 0;
    filer_.readValue(marker);
    filer_.readValue(version);
    version_ = static_cast<std::uint32_t>(version);  // compared as an unsigned number
  }
  std::uint32_t version() const { return version_; }

  template <class T>
  void value(T& field, std::uint32_t fromVersion = 1) {
    if (version_ >= fromVersion) filer_.readValue(field);
  }
  template <class T, std::size_t N>
  void value(std::array<T, N>& fields, std::uint32_t fromVersion = 1) {
    if (version_ < fromVersion) return;
    for (T& field : fields) filer_.readValue(field);
  }
  // Every string is released before the read; one the block's version lacks stays null.
  void string(wchar_t*& text, std::uint32_t fromVersion = 1) {
    owner_.freeString(text);
    text = nullptr;
    if (version_ >= fromVersion) filer_.readString(&text);
  }
  void part(FQData& record) { record.read(filer_); }

 private:
  FQFiler& filer_;
  FQData& owner_;
  std::uint32_t version_ = 0;
};

// True when the offsets ascend strictly, i.e. the fields are declared in the listed order.
constexpr bool DeclaredInOrder(std::initializer_list<std::size_t> offsets) {
  const std::size_t* previous = nullptr;
  for (const std::size_t& offset : offsets) {
    if (previous != nullptr && offset <= *previous) return false;
    previous = &offset;
  }
  return true;
}

// Character count of a wide literal without its terminator.
template <std::size_t N>
constexpr std::size_t CharacterCount(const wchar_t (&)[N]) {
  return N - 1;
}

}  // namespace rebar::settings

// The record layouts are shared with the settings module by field order and width; the
// checks take member offsets of classes with virtual functions, which GCC supports.
#define FQ_OFFSET(Class, member) __builtin_offsetof(Class, member)
