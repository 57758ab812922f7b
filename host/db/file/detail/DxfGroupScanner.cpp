// The DXF group scanner.
#include "db/file/detail/DxfGroupScanner.h"

#include <charconv>

namespace cadhost::db::file::detail {

bool DxfGroupScanner::readLine(std::string_view& line) {
  if (position_ >= text_.size()) return false;
  const std::size_t end = text_.find('\n', position_);
  const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
  line = text_.substr(position_, stop - position_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  position_ = end == std::string_view::npos ? text_.size() : end + 1;
  ++line_;
  return true;
}

bool DxfGroupScanner::next(DxfGroup& group) {
  if (replay_) {
    replay_ = false;
    group = last_;
    return true;
  }
  if (!error_.empty()) return false;
  std::string_view codeLine;
  if (!readLine(codeLine)) return false;
  std::size_t first = 0;
  while (first < codeLine.size() && (codeLine[first] == ' ' || codeLine[first] == '\t')) ++first;
  std::size_t last = codeLine.size();
  while (last > first && (codeLine[last - 1] == ' ' || codeLine[last - 1] == '\t')) --last;
  int code = 0;
  const char* begin = codeLine.data() + first;
  const char* end = codeLine.data() + last;
  const auto result = std::from_chars(begin, end, code);
  if (first == last || result.ec != std::errc() || result.ptr != end) {
    error_ = "line " + std::to_string(line_) + ": expected a group code, found \"" +
             std::string(codeLine.substr(0, 40)) + "\"";
    return false;
  }
  const std::size_t codeLineNumber = line_;
  std::string_view value;
  if (!readLine(value)) {
    error_ = "line " + std::to_string(codeLineNumber) + ": the file ends before the value of group " +
             std::to_string(code);
    return false;
  }
  last_ = {code, value, codeLineNumber};
  group = last_;
  return true;
}

}  // namespace cadhost::db::file::detail
