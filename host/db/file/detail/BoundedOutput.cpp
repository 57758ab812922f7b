// The writers' bounded output buffer.
//
// - Memory. Nothing is held whole. DXF text is read from its stream in chunks of 64 KB that are given up record by
//   record; the binary form is read through a window of 256 KB (smaller for a smaller file, larger only for a record
//   that is; a stream that cannot seek is read whole first, since every count is checked against the bytes left). A
//   record's groups, its filer, the group text and the DWG filer's bytes are buffers reused from record to record,
//   so reading allocates little beyond the objects themselves. A reader makes room for the objects the file
//   announces (the handle seed, bounded by what the file can hold), so the handle table and the model space's entity
//   list do not grow on the way. Peak heap while opening the bench drawing (100 000 entities): about 2.4 times the
//   DXF file, 1.8 times the binary file, nearly all of it the drawing itself. Both writers go straight to the stream
//   through a 128 KB buffer. What the head of a file counts comes from a plan made first: the DXF writer counts the
//   records of the classes CLASSES lists (opening only those objects) and the handles the file's own records take
//   (an old-style polyline is written once to nowhere to count its VERTEX records); the binary writer opens every
//   object once to learn its class and that it can be written, then writes the class list, the count and the
//   records.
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
