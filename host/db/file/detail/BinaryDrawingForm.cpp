// The binary form's running checksum, zlib's CRC-32.
#include "db/file/detail/BinaryDrawingForm.h"

#include <zlib.h>

namespace cadhost::db::file::detail {

void RunningChecksum::add(const void* bytes, std::size_t size) {
  value_ = static_cast<std::uint32_t>(crc32_z(value_, static_cast<const Bytef*>(bytes), size));
}

}  // namespace cadhost::db::file::detail
