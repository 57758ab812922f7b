// FQMemFiler: an FQFiler over a growable block of memory, used to copy settings records
// (CopyData) and to look at their stream form.
#pragma once
#include <cstdint>

#include "common/settings/FQFiler.h"

class FQMemFiler : public FQFiler {
 public:
  // Bytes the buffer grows by at least.
  static constexpr std::uint32_t kDefaultGrowStep = 20;

  FQMemFiler() = default;
  ~FQMemFiler() override;

  // Grows the buffer when position + count exceeds its capacity, copies the bytes to the
  // position and moves past them; the size becomes the new position (so a write after a seek
  // back shortens it). Bytes a seek forward skipped over read as zero.
  bool write(const void* data, std::uint32_t count) override;
  // Copies `count` bytes from the position and moves past them. Nothing is copied, and the
  // position stays, without a buffer or when the bytes reach beyond the size written.
  bool read(void* data, std::uint32_t count) override;

  std::uint32_t growStep() const { return growStep_; }
  std::uint32_t capacity() const { return capacity_; }
  std::uint32_t size() const { return size_; }
  // The bytes written (size() of them); null before the first write.
  const std::uint8_t* data() const { return buffer_; }

 private:
  // New capacity: `required` or capacity + growStep, whichever is larger; contents kept.
  bool grow(std::uint32_t required);

  std::uint32_t growStep_ = kDefaultGrowStep;
  std::uint32_t capacity_ = 0;
  std::uint32_t size_ = 0;
  std::uint8_t* buffer_ = nullptr;  // owned, malloc'ed
};
