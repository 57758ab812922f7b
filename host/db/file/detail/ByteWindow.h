// The bytes of a binary drawing read from a stream through a window of bounded size: what
// the reader takes is contiguous in memory while it uses it, and the window moves on as it
// reads, so the file is never held whole. The size of the whole is known before the first
// byte (a stream that cannot tell it is read whole first), so every count and length can be
// checked against the bytes left.
#pragma once
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <optional>

namespace cadhost::db::file::detail {

// The bytes from the stream's read position to its end, when it can seek there (the
// position stays); none for a stream that cannot (a pipe).
std::optional<std::size_t> bytesLeftIn(std::istream& in);

class ByteWindow {
 public:
  // The window's size; a stream that holds less gets a window of its own size.
  static constexpr std::size_t kCapacity = 256 * 1024;

  // The rest of the stream from its read position.
  explicit ByteWindow(std::istream& in);
  ByteWindow(const ByteWindow&) = delete;
  ByteWindow& operator=(const ByteWindow&) = delete;

  std::size_t size() const { return size_; }
  // Of the next byte, from the start.
  std::size_t offset() const { return offset_; }
  std::size_t left() const { return size_ - offset_; }
  // The next `length` bytes (length <= left()), valid until the next take; null when the
  // stream gives fewer bytes than it said it holds.
  const unsigned char* take(std::size_t length);

 private:
  // Makes `length` bytes from the offset stand in the buffer.
  bool fill(std::size_t length);

  std::istream& in_;
  std::size_t size_ = 0;
  std::size_t offset_ = 0;
  std::unique_ptr<unsigned char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t begin_ = 0, end_ = 0;  // the buffered bytes, the first of them at offset_
};

}  // namespace cadhost::db::file::detail
