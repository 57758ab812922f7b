// FQMemFiler: the growable memory block behind CopyData.
#include "common/settings/FQMemFiler.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

FQMemFiler::~FQMemFiler() { std::free(buffer_); }

bool FQMemFiler::grow(std::uint32_t required) {
  const std::uint64_t stepped = std::uint64_t{capacity_} + growStep_;
  const auto newCapacity = static_cast<std::uint32_t>(
      std::min<std::uint64_t>(std::max<std::uint64_t>(required, stepped),
                              std::numeric_limits<std::uint32_t>::max()));
  auto* grown = static_cast<std::uint8_t*>(std::realloc(buffer_, newCapacity));
  if (grown == nullptr) return false;
  // Bytes that a seek forward skips over read back as zero, not as leftover memory.
  std::memset(grown + capacity_, 0, newCapacity - capacity_);
  buffer_ = grown;
  capacity_ = newCapacity;
  return true;
}

bool FQMemFiler::write(const void* data, std::uint32_t count) {
  const std::uint64_t end = std::uint64_t{position_} + count;
  if (end > std::numeric_limits<std::uint32_t>::max()) return false;
  if (buffer_ == nullptr || end > capacity_) {
    if (!grow(static_cast<std::uint32_t>(end))) return false;
  }
  if (count > 0) std::memcpy(buffer_ + position_, data, count);
  position_ = static_cast<std::uint32_t>(end);
  size_ = position_;
  return true;
}

bool FQMemFiler::read(void* data, std::uint32_t count) {
  if (buffer_ == nullptr) return false;
  // Only the bytes written may be read: a read reaching beyond them copies nothing.
  if (std::uint64_t{position_} + count > size_) return false;
  if (count > 0) std::memcpy(data, buffer_ + position_, count);
  position_ += count;
  return true;
}
