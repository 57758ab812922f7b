// Constants of the host's binary drawing form (layout in db/file/DrawingFiles.h).
#pragma once
#include <cstdint>

namespace cadhost::db::file::detail {

inline constexpr char kBinaryMagic[8] = {'C', 'H', 'D', 'R', 'A', 'W', '0', '1'};
inline constexpr char kBinaryEndMark[8] = {'C', 'H', 'D', 'R', 'A', 'W', 'E', 'N'};
inline constexpr std::uint32_t kBinaryFormVersion = 1;
// Object flags.
inline constexpr std::uint8_t kErasedFlag = 1;
inline constexpr std::uint8_t kProxyGraphicsFlag = 2;  // a length-prefixed graphics block follows the record

}  // namespace cadhost::db::file::detail
