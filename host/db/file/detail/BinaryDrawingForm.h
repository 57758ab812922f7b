// Constants of the host's binary drawing form (layout in db/file/DrawingFiles.h) and the
// running checksum both sides keep of it.
#pragma once
#include <cstddef>
#include <cstdint>

namespace cadhost::db::file::detail {

// The mark's last two characters count the forms; form 2 added the checksums. A file of an
// older form is refused as such (its damage could not be told from its content).
inline constexpr char kBinaryMagic[8] = {'C', 'H', 'D', 'R', 'A', 'W', '0', '2'};
inline constexpr std::size_t kBinaryMarkStemSize = 6;  // "CHDRAW", then the form's number
inline constexpr std::uint32_t kBinaryFormVersion = 2;
inline constexpr char kBinaryEndMark[8] = {'C', 'H', 'D', 'R', 'A', 'W', 'E', 'N'};
// Object flags.
inline constexpr std::uint8_t kErasedFlag = 1;
inline constexpr std::uint8_t kProxyGraphicsFlag = 2;  // a length-prefixed graphics block follows the record
inline constexpr std::uint8_t kKeptDataFlag = 4;  // then a block of what the object keeps for DXF (BinaryKeptData.h)
// Each object takes at least its handle, flags, length and checksum.
inline constexpr std::size_t kSmallestObject = 8 + 1 + 4 + 4;

// CRC-32 (zlib's) of the bytes given since the last checksum was taken: the header, the
// class list with the object count, and each object are covered by one each, computed as
// the bytes go by, so neither side holds the file.
class RunningChecksum {
 public:
  void add(const void* bytes, std::size_t size);
  // The checksum of what was added, starting anew.
  std::uint32_t take() {
    const std::uint32_t value = value_;
    value_ = 0;
    return value;
  }

 private:
  std::uint32_t value_ = 0;  // zlib's crc32 of nothing
};

}  // namespace cadhost::db::file::detail
