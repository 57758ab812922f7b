// Bytes on their way to a stream through a buffer of bounded size: a writer formats into the
// room the buffer offers, and the buffer goes out to the stream whenever it runs out of room,
// so a drawing file is never held whole in memory. Without a stream the bytes are dropped
// (a dry run that only counts).
#pragma once
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string_view>

namespace cadhost::db::file::detail {

class BoundedOutput {
 public:
  static constexpr std::size_t kCapacity = 128 * 1024;

  explicit BoundedOutput(std::ostream* stream);
  BoundedOutput(const BoundedOutput&) = delete;
  BoundedOutput& operator=(const BoundedOutput&) = delete;

  // Room for `size` bytes at most (size <= kCapacity); what is buffered goes out first when
  // there is less. The writer fills it and commits the end of what it wrote.
  char* room(std::size_t size) {
    if (static_cast<std::size_t>(end_ - at_) < size) drain();
    return at_;
  }
  void commit(char* end) { at_ = end; }

  void append(std::string_view bytes);
  void put(char c) {
    char* to = room(1);
    *to = c;
    at_ = to + 1;
  }

  // Sends what is buffered to the stream; false when the stream has failed.
  bool flush();
  // Bytes taken so far, sent or buffered.
  std::uint64_t size() const { return sent_ + static_cast<std::uint64_t>(at_ - buffer_.get()); }

 private:
  void drain();

  std::ostream* stream_;
  std::unique_ptr<char[]> buffer_;
  char* at_;
  char* end_;
  std::uint64_t sent_ = 0;
};

}  // namespace cadhost::db::file::detail
