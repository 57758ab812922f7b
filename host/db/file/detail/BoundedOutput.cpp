// The writers' bounded output buffer.
#include "db/file/detail/BoundedOutput.h"

#include <cstring>
#include <ostream>

namespace cadhost::db::file::detail {

// The buffer is not cleared: its pages are touched only as far as a file fills them.
BoundedOutput::BoundedOutput(std::ostream* stream)
    : stream_(stream), buffer_(std::make_unique_for_overwrite<char[]>(kCapacity)), at_(buffer_.get()),
      end_(buffer_.get() + kCapacity) {}

void BoundedOutput::drain() {
  const auto size = static_cast<std::size_t>(at_ - buffer_.get());
  if (stream_ != nullptr && size != 0) stream_->write(buffer_.get(), static_cast<std::streamsize>(size));
  sent_ += size;
  at_ = buffer_.get();
}

void BoundedOutput::append(std::string_view bytes) {
  while (!bytes.empty()) {
    if (at_ == end_) drain();
    const std::size_t n = std::min(bytes.size(), static_cast<std::size_t>(end_ - at_));
    std::memcpy(at_, bytes.data(), n);
    at_ += n;
    bytes.remove_prefix(n);
  }
}

bool BoundedOutput::flush() {
  drain();
  if (stream_ == nullptr) return true;
  stream_->flush();
  return static_cast<bool>(*stream_);
}

}  // namespace cadhost::db::file::detail
