// The DXF group scanner.
//
// - Padding. Group 0 values (structure names, record types) and the names of sections and tables are compared
//   without trailing spaces, as some writers pad them; other values keep theirs.
//
// - Values. Group codes outside -32768..32767 are refused (eInvalidDxfCode, by the scanner and by the record filer,
//   the check shared with DxfMemoryFiler: isResbufGroupCode in db/filer/DxfGroupCodes.h); reals and points that
//   parse to NaN or infinity are refused (eFilerError) in records and in the header, and so is an integer wider than
//   its group's type (8, 16 or 32 bits, signed or unsigned), which would otherwise be cut short.
#include "db/file/detail/DxfGroupScanner.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "base/TextCodec.h"
#include "db/file/detail/BinaryDrawingForm.h"
#include "db/file/detail/DxfTextEncoding.h"
#include "db/filer/DxfGroupCodes.h"

namespace cadhost::db::file::detail {

DxfGroupScanner::DxfGroupScanner(std::istream& in, std::size_t chunkSize)
    : in_(in), chunkSize_(chunkSize > 0 ? chunkSize : 1), codePage_(cadhost::base::systemCodePage()) {}

DxfGroupScanner::Chunk DxfGroupScanner::newChunk(std::size_t capacity) {
  if (spare_.data != nullptr && spare_.capacity >= capacity) {
    Chunk reused = std::move(spare_);
    spare_ = Chunk();
    reused.size = 0;
    return reused;
  }
  Chunk chunk;
  chunk.data = std::make_unique_for_overwrite<char[]>(capacity);
  chunk.capacity = capacity;
  return chunk;
}

bool DxfGroupScanner::refill() {
  if (streamEnded_) return false;
  const std::size_t carried = chunks_.empty() ? 0 : chunks_.back().size - position_;
  std::size_t capacity = chunkSize_;
  while (capacity < 2 * carried) capacity *= 2;
  Chunk chunk = newChunk(capacity);
  if (carried != 0) std::memcpy(chunk.data.get(), chunks_.back().data.get() + position_, carried);
  chunk.size = carried;
  in_.read(chunk.data.get() + carried, static_cast<std::streamsize>(chunk.capacity - carried));
  const auto got = static_cast<std::size_t>(in_.gcount());
  chunk.size += got;
  if (chunk.size < chunk.capacity) streamEnded_ = true;
  // The old last chunk keeps what was handed out before the carried line; a chunk that
  // held nothing but the carried line is replaced.
  if (!chunks_.empty() && position_ == 0) {
    spare_ = std::move(chunks_.back());
    chunks_.pop_back();
  }
  chunks_.push_back(std::move(chunk));
  position_ = 0;
  return got != 0;
}

void DxfGroupScanner::releaseConsumed() {
  if (chunks_.size() <= 1) return;
  // The last group's value lies in the last chunk: no line was read after it.
  spare_ = std::move(chunks_[chunks_.size() - 2]);
  chunks_.erase(chunks_.begin(), chunks_.end() - 1);
}

namespace {

// The next '\n' in [from, to), or null. DXF lines are mostly a few characters long, too
// short for memchr to pay: eight bytes are tested at a time (a byte equal to '\n' becomes
// zero, and the lowest zero byte of a word is found exactly), the rest one by one.
const char* findLineEnd(const char* from, const char* to) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  constexpr std::uint64_t kLineEnds = 0x0A0A0A0A0A0A0A0AULL;
  // (Only on a little-endian machine: there the lowest flagged byte is the first '\n'.)
  while (std::endian::native == std::endian::little && to - from >= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, from, sizeof word);
    const std::uint64_t x = word ^ kLineEnds;
    if (const std::uint64_t zeros = (x - kOnes) & ~x & kHighs; zeros != 0) {
      return from + std::countr_zero(zeros) / 8;
    }
    from += 8;
  }
  for (; from != to; ++from) {
    if (*from == '\n') return from;
  }
  return nullptr;
}

}  // namespace

// (Inlined into next(), its one caller: twice per group, the call itself would cost as much
// as finding a short line's end.)
[[gnu::always_inline]] inline const char* DxfGroupScanner::readLine(std::size_t& length) {
  std::size_t searched = 0;  // bytes of the current line already searched for its end
  const char* line = nullptr;
  while (true) {
    if (!chunks_.empty()) {
      const Chunk& chunk = chunks_.back();
      const char* begin = chunk.data.get() + position_;
      const std::size_t available = chunk.size - position_;
      if (const char* end = findLineEnd(begin + searched, begin + available)) {
        line = begin;
        length = static_cast<std::size_t>(end - begin);
        position_ += length + 1;
        break;
      }
      searched = available;
    }
    if (!refill()) {
      // The text ends: what is left is the last line, if anything is.
      if (chunks_.empty() || position_ >= chunks_.back().size) return nullptr;
      const Chunk& chunk = chunks_.back();
      line = chunk.data.get() + position_;
      length = chunk.size - position_;
      position_ = chunk.size;
      break;
    }
  }
  if (length != 0 && line[length - 1] == '\r') --length;
  ++line_;
  return line;
}

namespace {

// A group code line in any form it may take: an integer between optional blanks (spaces,
// tabs). The usual form goes through parseCode first.
[[gnu::noinline]] bool parseCodeGenerally(std::string_view line, int& code) {
  std::size_t first = 0;
  while (first < line.size() && (line[first] == ' ' || line[first] == '\t')) ++first;
  std::size_t last = line.size();
  while (last > first && (line[last - 1] == ' ' || line[last - 1] == '\t')) --last;
  if (first == last) return false;
  const char* begin = line.data() + first;
  const char* end = line.data() + last;
  const auto result = std::from_chars(begin, end, code);
  return result.ec == std::errc() && result.ptr == end;
}

// A group code line. Codes have a few digits, so the form every writer uses (blanks, then up
// to six digits to the line's end) is taken digit by digit; anything else is read generally.
bool parseCode(std::string_view line, int& code) {
  const char* p = line.data();
  const char* const lineEnd = p + line.size();
  while (p != lineEnd && *p == ' ') ++p;
  const char* const digits = p;
  int value = 0;
  while (p != lineEnd && p - digits < 6 && static_cast<unsigned>(*p - '0') < 10) value = value * 10 + (*p++ - '0');
  if (p == lineEnd && p != digits) {
    code = value;
    return true;
  }
  return parseCodeGenerally(line, code);
}

// A file of another kind, known by how it starts: said in the message instead of its bytes.
const char* otherKindOfFile(std::string_view firstLine) {
  if (firstLine.starts_with("AutoCAD Binary DXF")) return "a binary DXF file: only DXF text is read";
  if (firstLine.starts_with(std::string_view(kBinaryMagic, 6))) {
    return "a drawing in the host's binary form, not DXF text";
  }
  if (firstLine.size() >= 6 && firstLine.starts_with("AC10") && firstLine[4] >= '0' && firstLine[4] <= '9') {
    return "a DWG file, not DXF text";
  }
  return nullptr;
}

// The first code line of a file that begins with a UTF-8 byte-order mark (looked for only
// when the line does not read as a code, so that the usual file pays nothing for it).
bool parsedAfterByteOrderMark(std::string_view& line, int& code) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (!line.starts_with(kByteOrderMark)) return false;
  line.remove_prefix(kByteOrderMark.size());
  return parseCodeGenerally(line, code);
}

bool holdsBinaryBytes(std::string_view line) {
  for (char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t' && c != '\r') || byte == 0x7F) return true;
  }
  return false;
}

}  // namespace

void DxfGroupScanner::failOnCodeLine(std::string_view codeLine) {
  const std::string where = "line " + std::to_string(line_) + ": ";
  if (line_ == 1) {
    if (const char* kind = otherKindOfFile(codeLine)) {
      error_ = where + "expected a group code: the file is " + kind;
      return;
    }
    if (holdsBinaryBytes(codeLine)) {
      error_ = where + "expected a group code, found binary data: \"" + dxfMessageText(codeLine, codePage_, 16) +
               "\" (this is not DXF text)";
      return;
    }
  }
  error_ = where + "expected a group code, found \"" + dxfMessageText(codeLine, codePage_) + "\"";
}

bool DxfGroupScanner::next(DxfGroup& group) {
  if (replay_) {
    replay_ = false;
    group = last_;
    return true;
  }
  if (!error_.empty()) return false;
  // (Lines come back as pointer and length, not as a view written through a reference:
  // reading such a view back at once stalls the processor.)
  std::size_t codeLength = 0;
  const char* codeText = readLine(codeLength);
  if (codeText == nullptr) {
    if (line_ == 0) error_ = "the file is empty (it ends before its first group)";
    return false;
  }
  std::string_view codeLine(codeText, codeLength);
  int code = 0;
  if (!parseCode(codeLine, code) && !(line_ == 1 && parsedAfterByteOrderMark(codeLine, code))) {
    failOnCodeLine(codeLine);
    return false;
  }
  if (!isResbufGroupCode(code)) {
    error_ = "line " + std::to_string(line_) + ": group code " + std::to_string(code) + " is out of range";
    return false;
  }
  const std::size_t codeLineNumber = line_;
  std::size_t valueLength = 0;
  const char* valueText = readLine(valueLength);
  if (valueText == nullptr) {
    error_ = "line " + std::to_string(codeLineNumber) + ": the file ends before the value of group " +
             std::to_string(code);
    return false;
  }
  std::string_view value(valueText, valueLength);
  // A group 0 names a structure or a record type; some writers pad it with spaces.
  if (code == 0) {
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  }
  group.code = code;
  group.value = value;
  group.line = codeLineNumber;
  last_.code = code;
  last_.value = value;
  last_.line = codeLineNumber;
  return true;
}

}  // namespace cadhost::db::file::detail
