// Splits DXF text held in memory into groups: a code line and a value line each, with the
// line number kept for messages. Nothing is copied: values are views into the text.
#pragma once
#include <string>
#include <string_view>

namespace cadhost::db::file::detail {

struct DxfGroup {
  int code = 0;
  std::string_view value;  // the value line without its line end
  std::size_t line = 0;    // 1-based line of the code
};

class DxfGroupScanner {
 public:
  explicit DxfGroupScanner(std::string_view text) : text_(text) {}

  // The next group. False at the end of the text, and on damage, which error() then
  // describes ("line 12: expected a group code").
  bool next(DxfGroup& group);
  // Pushes the last group back; the next call answers it again.
  void pushBack() { replay_ = true; }
  bool atEnd() const { return !replay_ && position_ >= text_.size(); }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  std::size_t line() const { return line_; }

 private:
  bool readLine(std::string_view& line);

  std::string_view text_;
  std::size_t position_ = 0;
  std::size_t line_ = 0;
  DxfGroup last_;
  bool replay_ = false;
  std::string error_;
};

}  // namespace cadhost::db::file::detail
