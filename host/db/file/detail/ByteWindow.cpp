// The binary reader's window over its stream.
#include "db/file/detail/ByteWindow.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <sstream>
#include <string>

namespace cadhost::db::file::detail {

std::optional<std::size_t> bytesLeftIn(std::istream& in) {
  const std::streampos start = in.tellg();  // -1 on a failed stream, which stays failed
  if (start == std::streampos(-1)) return std::nullopt;
  if (!in.seekg(0, std::ios::end)) {
    in.clear();  // it was good before asking
    return std::nullopt;
  }
  const auto size = static_cast<std::size_t>(in.tellg() - start);
  in.seekg(start);
  return size;
}

ByteWindow::ByteWindow(std::istream& in) : in_(in) {
  if (const std::optional<std::size_t> size = bytesLeftIn(in)) {
    size_ = *size;
    return;
  }
  // A stream without an end to seek to (a pipe): read whole, the window over all of it.
  std::ostringstream copy;
  copy << in.rdbuf();
  const std::string bytes = std::move(copy).str();
  size_ = bytes.size();
  capacity_ = std::max<std::size_t>(size_, 1);
  buffer_ = std::make_unique_for_overwrite<unsigned char[]>(capacity_);
  std::memcpy(buffer_.get(), bytes.data(), size_);
  end_ = size_;
}

bool ByteWindow::fill(std::size_t length) {
  if (end_ - begin_ >= length) return true;
  const std::size_t kept = end_ - begin_;
  if (capacity_ < length) {
    // The window, or less for a stream that holds less (a small file costs no large block);
    // a record larger than the window gets a larger buffer (its pages are touched only as
    // filled).
    const std::size_t capacity = std::max(std::min(kCapacity, size_ - offset_), length);
    auto larger = std::make_unique_for_overwrite<unsigned char[]>(capacity);
    if (kept != 0) std::memcpy(larger.get(), buffer_.get() + begin_, kept);
    buffer_ = std::move(larger);
    capacity_ = capacity;
  } else if (kept != 0 && begin_ != 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, kept);
  }
  begin_ = 0;
  end_ = kept;
  while (end_ < length) {
    const std::size_t wanted = std::min(capacity_ - end_, size_ - (offset_ + end_));
    if (wanted == 0) return false;
    in_.read(reinterpret_cast<char*>(buffer_.get() + end_), static_cast<std::streamsize>(wanted));
    const auto got = static_cast<std::size_t>(in_.gcount());
    if (got == 0) return false;
    end_ += got;
  }
  return true;
}

const unsigned char* ByteWindow::take(std::size_t length) {
  static constexpr unsigned char kNothing = 0;
  if (length == 0) return &kNothing;
  if (length > left() || !fill(length)) return nullptr;
  const unsigned char* bytes = buffer_.get() + begin_;
  begin_ += length;
  offset_ += length;
  return bytes;
}

}  // namespace cadhost::db::file::detail
