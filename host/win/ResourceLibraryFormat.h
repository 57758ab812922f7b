// The byte format of a resource library (".fqr"): data the host reads, never runs. A file is
// a header followed by sections; today's only section kind is a string table, and dialog
// templates and images will be further kinds. All numbers are little-endian.
//
//   header   : magic "FQRS" (4 bytes), format version u16 (1), section count u16
//   section  : kind u32, payload size u32 (bytes), payload
//   strings  : (kind 1) entry count u32, then per entry, in ascending id order:
//              id u32, length u32 (UTF-16 code units), text as UTF-16LE (no terminator)
//
// A reader skips sections of kinds it does not know, and finds nothing in a file whose
// magic, version or sizes are wrong.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cadhost::win {

inline constexpr char kResourceMagic[4] = {'F', 'Q', 'R', 'S'};
inline constexpr std::uint16_t kResourceFormatVersion = 1;
inline constexpr std::uint32_t kStringTableSection = 1;

struct ResourceString {
  std::uint32_t id;
  std::wstring text;
};

// The bytes of a library holding these strings in one string table, sorted by id. Throws
// std::invalid_argument when an id occurs twice.
std::vector<std::uint8_t> encodeResourceLibrary(std::vector<ResourceString> strings);

// String `id` of the library's bytes (surrogate pairs joined into one wchar_t); nothing
// when the library lacks it or the bytes are not a library of this format.
std::optional<std::wstring> findResourceString(const std::vector<std::uint8_t>& bytes, std::uint32_t id);

}  // namespace cadhost::win
