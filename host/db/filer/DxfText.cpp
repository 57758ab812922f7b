// DXF text writer and reader for the in-memory DXF filer.
#include "db/filer/DxfText.h"

#include <charconv>
#include <cstdio>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/filer/DxfMemoryFiler.h"
#include "db/filer/ShortestReal.h"
#include "base/TextCodec.h"

namespace {

// DXF text is UTF-8 in the filers' form: any wide text comes back unchanged.
std::string toUtf8(std::wstring_view text) {
  return cadhost::base::toUtf8(text, cadhost::base::Utf8Form::kKeepSurrogates);
}
std::wstring fromUtf8(std::string_view bytes) {
  return cadhost::base::fromUtf8(bytes, cadhost::base::Utf8Form::kKeepSurrogates);
}

// ---- values to text ----

std::string realText(double value) {
  char buffer[cadhost::db::filer::kShortestRealMaxChars];
  // putRealWithPoint answers the end of the text and leaves no terminator to rely on, so the
  // string is built from the two pointers. 2.0 gives "2.0", and 100000.0 gives "1.0e+05".
  return std::string(buffer, cadhost::db::filer::putRealWithPoint(buffer, value));
}

// Pairs hold integers whole, so the narrowing to the code's width happens here: 70000 under an
// Int16 code is written as 4464. Int64 codes take the default branch and keep the value.
std::string integerText(int code, std::int64_t value) {
  switch (dxfValueType(code)) {
    case DxfValueType::Int8: value = static_cast<Adesk::Int8>(value); break;
    case DxfValueType::Int16: value = static_cast<Adesk::Int16>(value); break;
    case DxfValueType::Int32: value = static_cast<Adesk::Int32>(value); break;
    case DxfValueType::Bool: value = value != 0 ? 1 : 0; break;
    default: break;
  }
  return std::to_string(value);
}

std::string escapedText(const std::wstring& text) {
  std::wstring escaped;
  escaped.reserve(text.size());
  for (wchar_t c : text) {
    // The caret must be escaped as well, or a literal "^J" in the text would come back as a line
    // feed.
    if (c == L'^') {
      escaped += L"^ ";
    } else if (c >= 0 && c < 0x20) {
      escaped += L'^';
      escaped += static_cast<wchar_t>(c + 64);
    } else {
      escaped += c;
    }
  }
  return toUtf8(escaped);
}

std::string hexText(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 0xF];
  }
  return text;
}

void writeGroup(std::ostream& out, int code, const std::string& value) {
  char codeText[16];
  // Codes shorter than three characters are padded on the left, so 5 is written as two spaces and
  // "5"; longer ones such as 1000 are not cut. parseNumber trims the padding when reading.
  std::snprintf(codeText, sizeof codeText, "%3d", code);
  out << codeText << '\n' << value << '\n';
}

// ---- text to values ----

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

template <typename T>
bool parseNumber(std::string_view text, T& value) {
  text = trimmed(text);
  // std::from_chars does not accept a leading plus sign, so it is taken off first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text: "12x" stops at the x and fails. A value out of T's
  // range fails through the error code.
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && !text.empty();
}

bool parseReal(std::string_view text, double& value) { return parseNumber(text, value); }

// Undoes escapedText: "^J" gives 74 - 64 = 10, a line feed, and "^ " gives "^". A caret that ends
// the line has nothing to combine with and is kept as it is.
std::wstring unescapedText(std::string_view line) {
  const std::wstring text = fromUtf8(line);
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'^' && i + 1 < text.size()) {
      const wchar_t next = text[++i];
      out += next == L' ' ? L'^' : static_cast<wchar_t>(next - 64);
    } else {
      out += text[i];
    }
  }
  return out;
}

bool parseHex(std::string_view text, std::vector<std::uint8_t>& bytes) {
  text = trimmed(text);
  // Each byte takes two digits, so an odd count cannot be split. Empty text passes and gives no
  // bytes.
  if (text.size() % 2 != 0) return false;
  bytes.clear();
  for (std::size_t i = 0; i < text.size(); i += 2) {
    unsigned value = 0;
    const auto result = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
    // The pointer check catches a pair whose second character is not a digit: "4G" parses as 4
    // without an error but stops one character early.
    if (result.ec != std::errc() || result.ptr != text.data() + i + 2) return false;
    bytes.push_back(static_cast<std::uint8_t>(value));
  }
  return true;
}

struct TextGroup {
  int code;
  std::string value;
  std::size_t line;  // of the code, 1-based
};

// Reads the lines in pairs; false (with the line) when a code line is not a number or its
// value line is missing.
bool readGroups(std::istream& in, std::vector<TextGroup>& groups, std::size_t& badLine) {
  std::string codeLine;
  std::string valueLine;
  std::size_t line = 0;
  auto readLine = [&](std::string& text) {
    if (!std::getline(in, text)) return false;
    ++line;
    // std::getline stops at the line feed, so a file with CRLF line ends would otherwise leave a
    // carriage return at the end of text values.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return true;
  };
  while (readLine(codeLine)) {
    int code = 0;
    if (trimmed(codeLine).empty() && in.peek() == std::char_traits<char>::eof()) break;  // trailing blank line
    if (!parseNumber(codeLine, code) || !readLine(valueLine)) {
      // A missing value line does not advance the count, so both failures name the code's line.
      badLine = line;
      return false;
    }
    // The count already includes the value line: after the first pair it is 2, and the code's line
    // is 1.
    groups.push_back({code, valueLine, line - 1});
  }
  return true;
}

// Splitting the whole text into groups comes before converting them, so that a point can look
// ahead for its y and z. Failures are kept in the filer's status; false from readGroup only says
// to stop.
class TextReader {
 public:
  TextReader(DxfMemoryFiler& filer, AcDbDatabase* database) : filer_(filer), database_(database) {}

  Acad::ErrorStatus read(std::istream& in) {
    std::vector<TextGroup> groups;
    std::size_t badLine = 0;
    const bool complete = readGroups(in, groups, badLine);
    // Groups ahead of a broken line are still converted and appended, and only then is the broken
    // line reported. A bad value among them stops the loop first, so the earlier line is the one
    // named.
    for (std::size_t i = 0; i < groups.size(); ++i) {
      if (!readGroup(groups, i)) return filer_.filerStatus();
    }
    if (!complete) fail(badLine, "a group code and its value");
    return filer_.filerStatus();
  }

 private:
  // Records the failure; false so that the reading stops.
  bool fail(std::size_t line, const char* expected) {
    filer_.setError(Acad::eFilerError, L"\nDXF text, line %zu: expected %hs", line, expected);
    return false;
  }

  // Reads groups[i] (and, for a point, the y and z groups after it, advancing i).
  bool readGroup(const std::vector<TextGroup>& groups, std::size_t& i) {
    // Stays on the group that starts the value even after a point moves i on.
    const TextGroup& group = groups[i];
    const int code = group.code;
    DxfPair pair{code, {}};
    switch (dxfValueType(code)) {
      case DxfValueType::Int8:
      case DxfValueType::Int16:
      case DxfValueType::Int32:
      case DxfValueType::Int64:
      case DxfValueType::Bool: {
        std::int64_t value = 0;
        if (!parseNumber(group.value, value)) return fail(group.line + 1, "an integer");
        pair.value = value;
        break;
      }
      case DxfValueType::Double: {
        double value = 0.0;
        if (!parseReal(group.value, value)) return fail(group.line + 1, "a real");
        pair.value = value;
        break;
      }
      case DxfValueType::Point: {
        double xyz[3] = {0.0, 0.0, 0.0};
        if (!parseReal(group.value, xyz[0])) return fail(group.line + 1, "a coordinate");
        // For code 10 this takes 20 as y, then 30 as z. A missing coordinate stays 0.0, and a 30
        // directly after the 10 is not taken as z but read as a group of its own. Advancing i
        // keeps the caller from reading the taken groups again.
        for (int axis = 1; axis <= 2 && i + 1 < groups.size() && groups[i + 1].code == code + 10 * axis; ++axis) {
          ++i;
          if (!parseReal(groups[i].value, xyz[axis])) return fail(groups[i].line + 1, "a coordinate");
        }
        pair.value = AcGePoint3d(xyz[0], xyz[1], xyz[2]);
        break;
      }
      case DxfValueType::BinaryChunk: {
        std::vector<std::uint8_t> bytes;
        if (!parseHex(group.value, bytes) || bytes.size() > 32767) {
          return fail(group.line + 1, "hexadecimal bytes");
        }
        pair.value = std::move(bytes);
        break;
      }
      case DxfValueType::ObjectId: pair.value = resolve(group); break;
      case DxfValueType::String:
      case DxfValueType::Handle:
      // Text is not trimmed, because spaces at either end belong to the value.
      case DxfValueType::Unknown: pair.value = unescapedText(group.value); break;
    }
    // appendPair refuses a value of the wrong alternative, so each case above has to fill the one
    // its type selects.
    filer_.appendPair(std::move(pair));
    return true;
  }

  // Does not stop the reading on failure: the group is still stored, with a null id. "0" is the
  // written form of a null id and is no error.
  AcDbObjectId resolve(const TextGroup& group) {
    const std::wstring text = fromUtf8(trimmed(group.value));
    const AcDbHandle handle(text.c_str());
    AcDbObjectId id;
    if (text == L"0") return id;
    if (handle.isNull() || database_ == nullptr ||
        database_->getAcDbObjectId(id, /*createIfNotFound=*/false, handle) != Acad::eOk) {
      id.setNull();
      // Only the first problem is recorded, so later unknown handles do not replace its message.
      if (filer_.filerStatus() == Acad::eOk) {
        filer_.setError(Acad::eKeyNotFound, L"\nDXF text, line %zu: unknown handle %ls", group.line + 1,
                        text.c_str());
      }
    }
    return id;
  }

  DxfMemoryFiler& filer_;
  // May be null; every handle other than "0" then counts as unknown.
  AcDbDatabase* database_;
};

}  // namespace

// Goes through the pairs directly, so the filer's read cursor neither matters nor moves.
Acad::ErrorStatus writeDxfText(const DxfMemoryFiler& filer, std::ostream& out) {
  for (const DxfPair& pair : filer.pairs()) {
    const int code = pair.code;
    std::visit(
        [&](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::int64_t>) {
            writeGroup(out, code, integerText(code, value));
          } else if constexpr (std::is_same_v<T, double>) {
            writeGroup(out, code, realText(value));
          } else if constexpr (std::is_same_v<T, AcGePoint3d>) {
            writeGroup(out, code, realText(value.x));
            writeGroup(out, code + 10, realText(value.y));
            writeGroup(out, code + 20, realText(value.z));
          } else if constexpr (std::is_same_v<T, std::wstring>) {
            writeGroup(out, code, escapedText(value));
          } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
            writeGroup(out, code, hexText(value));
          } else {
            // The remaining alternative is the object id. An alternative added to DxfPair::Value
            // needs its own branch above, or it would end up here.
            writeGroup(out, code, toUtf8(value.handle().text()));
          }
        },
        pair.value);
  }
  // A stream keeps its failed state, so one test at the end also covers earlier writes.
  return out ? Acad::eOk : Acad::eFilerError;
}

Acad::ErrorStatus readDxfText(std::istream& in, DxfMemoryFiler& filer, AcDbDatabase* database) {
  return TextReader(filer, database).read(in);
}
