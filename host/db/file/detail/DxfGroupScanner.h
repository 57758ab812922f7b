// Splits DXF text read from a stream into groups: a code line and a value line each, with
// the line number kept for messages. The text is read in chunks and values are views into
// them: a line never straddles two chunks, and a chunk stays until the reader releases what
// it has consumed, so the whole file is never held at once. Values stay bytes of the file;
// the scanner knows their code page (the reader sets it once the header names it) for the
// bytes it shows in its messages, where what is not text appears as "\xNN".
#pragma once
#include <cstddef>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cadhost::db::file::detail {

struct DxfGroup {
  int code = 0;
  std::string_view value;  // the value line without its line end (group 0: without trailing spaces)
  std::size_t line = 0;    // 1-based line of the code
};

class DxfGroupScanner {
 public:
  explicit DxfGroupScanner(std::istream& in, std::size_t chunkSize = 64 * 1024);

  // The next group. False at the end of the text, and on damage, which error() then
  // describes ("line 12: expected a group code", "line 3: group code 70000 is out of
  // range"; "the file is empty" when it ends before its first line).
  bool next(DxfGroup& group);
  // Pushes the last group back; the next call answers it again.
  void pushBack() { replay_ = true; }
  // The values of the groups handed out before the last one are no longer needed: the
  // chunks that hold only those are given up (the last group stays valid, for pushBack).
  void releaseConsumed();
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  std::size_t line() const { return line_; }
  // The code page of the values (DxfTextEncoding.h); the host's system code page until set.
  void setCodePage(unsigned codePage) { codePage_ = codePage; }
  unsigned codePage() const { return codePage_; }

 private:
  struct Chunk {
    std::unique_ptr<char[]> data;
    std::size_t capacity = 0;
    std::size_t size = 0;
  };

  // The next line without its line end (pointer and length), null at the end of the text.
  const char* readLine(std::size_t& length);
  // Moves the unfinished line at the read position into a new chunk (larger when the line
  // fills a whole chunk) and reads more text behind it. False when the stream gave nothing.
  bool refill();
  Chunk newChunk(std::size_t capacity);
  // The error for a code line that is no group code.
  void failOnCodeLine(std::string_view codeLine);

  std::istream& in_;
  std::size_t chunkSize_;
  std::vector<Chunk> chunks_;  // the last one is being read; earlier ones hold handed-out values
  Chunk spare_;                // a released chunk kept for reuse
  std::size_t position_ = 0;   // in the last chunk
  bool streamEnded_ = false;
  std::size_t line_ = 0;
  DxfGroup last_;
  bool replay_ = false;
  std::string error_;
  unsigned codePage_;
};

}  // namespace cadhost::db::file::detail
