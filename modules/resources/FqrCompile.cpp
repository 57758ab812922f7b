// Build-time tool: turns a resource source in UTF-8 into a resource library (".fqr") in the
// host's byte format. A source holds strings ("number<TAB>text" lines, with the escapes \n, \t
// and \\) and, on lines that start with a keyword, dialog templates, their controls and small
// pictures (the syntax is in README.md).
// Usage: fqr_compile <source> <library.fqr>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/TextCodec.h"
#include "win/ResourceLibraryFormat.h"

namespace {

using cadhost::win::DialogControlKind;
using cadhost::win::DialogControlTemplate;
using cadhost::win::DialogTemplate;
using cadhost::win::ResourceImage;
using cadhost::win::ResourceLibraryContent;
using cadhost::win::ResourceString;

// Strict UTF-8 through the host's codec: overlong forms, surrogates and values above
// U+10FFFF are refused.
std::wstring wideFromUtf8(const std::string& bytes) {
  std::wstring text;
  cadhost::base::CodecOptions strict;
  // Makes bad input a failed decode, which becomes the exception below and stops the build.
  strict.failOnInvalid = true;
  if (!cadhost::base::decode(bytes, cadhost::base::kCodePageUtf8, text, strict)) {
    throw std::runtime_error("the text is not valid UTF-8");
  }
  return text;
}

std::string unescape(const std::string& text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      result.push_back(text[i]);
      continue;
    }
    // Steps onto the character after the backslash, so the loop's own increment then moves past
    // the whole escape.
    if (++i == text.size()) throw std::runtime_error("a lone backslash ends the text");
    switch (text[i]) {
      case 'n': result.push_back('\n'); break;
      case 't': result.push_back('\t'); break;
      case '\\': result.push_back('\\'); break;
      default: throw std::runtime_error(std::string("unknown escape \\") + text[i]);
    }
  }
  return result;
}

// Accepts plain decimal digits, with no sign, blank or hexadecimal form.
std::uint32_t parseNumber(const std::string& digits) {
  // Ten digits are enough for 4294967295, the largest 32-bit number, and keep stoull from
  // overflowing; the check below catches ten-digit values above it, such as 4294967296.
  if (digits.empty() || digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos) {
    throw std::runtime_error("\"" + digits + "\" is not a string number");
  }
  const unsigned long long value = std::stoull(digits);
  if (value > 0xFFFFFFFFull) throw std::runtime_error("string number " + digits + " is too large");
  return static_cast<std::uint32_t>(value);
}

// The words of a keyword line: blank-separated; a word in double quotes keeps its blanks and
// takes the escapes \", \\, \n and \t.
std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    std::string word;
    // A quote opens a quoted word only at the start of a word; in the middle of a plain word it is
    // an ordinary character, and backslashes there are kept too.
    if (line[i] != '"') {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word.push_back(line[i++]);
      words.push_back(word);
      continue;
    }
    // Begins after the opening quote and leaves i on the closing one. Running out of line first is
    // an error, so a quoted text cannot span lines.
    for (++i;; ++i) {
      if (i == line.size()) throw std::runtime_error("a quoted text is not closed");
      if (line[i] == '"') break;
      if (line[i] != '\\') {
        word.push_back(line[i]);
        continue;
      }
      if (++i == line.size()) throw std::runtime_error("a lone backslash ends the text");
      switch (line[i]) {
        case '"': word.push_back('"'); break;
        case '\\': word.push_back('\\'); break;
        case 'n': word.push_back('\n'); break;
        case 't': word.push_back('\t'); break;
        default: throw std::runtime_error(std::string("unknown escape \\") + line[i]);
      }
    }
    ++i;
    // Refuses input such as "a"b, which would otherwise split silently into two words.
    if (i < line.size() && line[i] != ' ' && line[i] != '\t') throw std::runtime_error("no blank after a quoted text");
    // An empty pair of quotes still yields a word, which lets a line give an empty caption or text
    // and keep its word count.
    words.push_back(word);
  }
  return words;
}

// Returns a value between least and most, both included, or throws; the word passed as what names
// the item in the message. Callers narrow the result, so their bounds must fit the target type.
long long parseInteger(const std::string& text, long long least, long long most, const char* what) {
  std::size_t used = 0;
  long long value = 0;
  try {
    // Base 0 lets the prefix choose the notation: 0x10 is 16, and a leading zero means octal, so
    // 010 is 8.
    value = std::stoll(text, &used, 0);
  } catch (const std::exception&) {
    used = 0;
  }
  // A number followed by other characters is refused: for "12ab" used is 2 while the size is 4.
  // Zero also covers the failures caught above, overflow of long long among them.
  if (used == 0 || used != text.size()) throw std::runtime_error("\"" + text + "\" is not a " + what);
  if (value < least || value > most) throw std::runtime_error(std::string(what) + " " + text + " is out of range");
  return value;
}

struct ControlKindName {
  const char* name;
  DialogControlKind kind;
};
// The keywords that begin a control line. A new kind needs an entry here, and its word must differ
// from the picture keywords, because readSource looks in this table before it tests for those.
constexpr ControlKindName kControlKinds[] = {
    {"push", DialogControlKind::kPushButton},     {"default", DialogControlKind::kDefaultPushButton},
    {"check", DialogControlKind::kCheckBox},      {"radio", DialogControlKind::kRadioButton},
    {"pushlike", DialogControlKind::kPushLikeRadio}, {"ownerdraw", DialogControlKind::kOwnerDrawButton},
    {"edit", DialogControlKind::kEdit},           {"combo", DialogControlKind::kCombo},
    {"list", DialogControlKind::kList},           {"static", DialogControlKind::kStatic},
    {"group", DialogControlKind::kGroup},
};

// An unknown word is no error here; readSource goes on to try the picture keywords. The comparison
// heeds case.
std::optional<DialogControlKind> controlKind(const std::string& word) {
  for (const ControlKindName& entry : kControlKinds) {
    if (word == entry.name) return entry.kind;
  }
  return std::nullopt;
}

std::int16_t dialogUnits(const std::string& text) {
  // The upper bound is the largest 16-bit signed value, so the cast loses nothing; negative
  // positions and sizes are refused.
  return static_cast<std::int16_t>(parseInteger(text, 0, 0x7FFF, "dialog unit"));
}

// dialog ID WIDTH HEIGHT FONTSIZE "font face" "caption"
DialogTemplate readDialog(const std::vector<std::string>& words) {
  // Seven counts the keyword itself, so the fields start at words[1].
  if (words.size() != 7) throw std::runtime_error("a dialog line has id, width, height, font size, face and caption");
  DialogTemplate dialog;
  dialog.id = static_cast<std::uint32_t>(parseInteger(words[1], 0, 0xFFFFFFFF, "template id"));
  dialog.width = static_cast<std::uint16_t>(parseInteger(words[2], 1, 0xFFFF, "dialog width"));
  dialog.height = static_cast<std::uint16_t>(parseInteger(words[3], 1, 0xFFFF, "dialog height"));
  dialog.fontSize = static_cast<std::uint16_t>(parseInteger(words[4], 1, 0xFFFF, "font size"));
  dialog.fontFace = wideFromUtf8(words[5]);
  dialog.caption = wideFromUtf8(words[6]);
  return dialog;
}

// KIND ID X Y WIDTH HEIGHT [STYLE] "text"
DialogControlTemplate readControl(DialogControlKind kind, const std::vector<std::string>& words) {
  // The count alone tells whether a style is present: push 1 10 20 50 14 "OK" has seven words and
  // no style, and an eighth word puts the style at words[6]. The text is required in both forms,
  // if only as "".
  if (words.size() != 7 && words.size() != 8) {
    throw std::runtime_error("a control line has id, x, y, width, height, an optional style and its text");
  }
  DialogControlTemplate control;
  control.kind = kind;
  // The range admits -1 besides the non-negative ids.
  control.id = static_cast<std::int32_t>(parseInteger(words[1], -1, 0x7FFFFFFF, "control id"));
  control.x = dialogUnits(words[2]);
  control.y = dialogUnits(words[3]);
  control.width = dialogUnits(words[4]);
  control.height = dialogUnits(words[5]);
  if (words.size() == 8) control.style = static_cast<std::uint32_t>(parseInteger(words[6], 0, 0xFFFFFFFF, "style"));
  // Taken from the end because the optional style shifts its index.
  control.text = wideFromUtf8(words.back());
  // Follows from the keyword, so a source cannot mark any other kind as default.
  control.isDefault = kind == DialogControlKind::kDefaultPushButton;
  return control;
}

// icon|bitmap|cursor ID WIDTH HEIGHT FILL BORDER: a picture of one colour inside a frame of
// another (colours 0xRRGGBB).
ResourceImage readImage(const std::vector<std::string>& words) {
  if (words.size() != 6) throw std::runtime_error("a picture line has id, width, height, fill and border colour");
  ResourceImage image;
  image.id = static_cast<std::uint32_t>(parseInteger(words[1], 0, 0xFFFFFFFF, "picture id"));
  image.width = static_cast<std::uint16_t>(parseInteger(words[2], 1, 256, "picture width"));
  image.height = static_cast<std::uint16_t>(parseInteger(words[3], 1, 256, "picture height"));
  const auto fill = static_cast<std::uint32_t>(parseInteger(words[4], 0, 0xFFFFFF, "colour"));
  const auto border = static_cast<std::uint32_t>(parseInteger(words[5], 0, 0xFFFFFF, "colour"));
  // Fills the pixels row by row from y = 0, so pixel (x, y) lies at y * width + x. A 4 by 3
  // picture gets twelve pixels, of which the two in the middle row at x = 1 and 2 have the fill
  // colour. With a width or height of 1 or 2 the frame covers everything.
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const bool edge = x == 0 || y == 0 || x == image.width - 1 || y == image.height - 1;
      image.pixels.push_back(edge ? border : fill);
    }
  }
  return image;
}

// Everything one source holds; skips empty lines and lines starting with '#'. A control line
// belongs to the dialog line before it.
ResourceLibraryContent readSource(std::istream& in) {
  ResourceLibraryContent content;
  std::string line;
  // The number counts skipped lines as well, so messages match what an editor shows.
  for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
    // The source is opened in binary mode, so a file with CRLF line ends still carries the CR
    // here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    try {
      // A digit in the first column decides for a string line, before any splitting into words;
      // quotes in its text are therefore plain characters.
      if (line[0] >= '0' && line[0] <= '9') {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) throw std::runtime_error("no TAB between number and text");
        // Splits at the first TAB; further ones belong to the text. Unescaping before decoding
        // works because the bytes of a multi-byte UTF-8 character are all 0x80 or above and cannot
        // be mistaken for a backslash.
        content.strings.push_back({parseNumber(line.substr(0, tab)), wideFromUtf8(unescape(line.substr(tab + 1)))});
        continue;
      }
      const std::vector<std::string> words = splitWords(line);
      // A line of blanks alone gets this far and has no words[0] to look at.
      if (words.empty()) continue;
      if (words[0] == "dialog") {
        content.dialogs.push_back(readDialog(words));
      } else if (const std::optional<DialogControlKind> kind = controlKind(words[0])) {
        // back() on an empty list would be undefined, so this check has to come before the next
        // line.
        if (content.dialogs.empty()) throw std::runtime_error("a control line before any dialog line");
        content.dialogs.back().controls.push_back(readControl(*kind, words));
      } else if (words[0] == "icon") {
        content.icons.push_back(readImage(words));
      } else if (words[0] == "bitmap") {
        content.bitmaps.push_back(readImage(words));
      } else if (words[0] == "cursor") {
        content.cursors.push_back(readImage(words));
      } else {
        throw std::runtime_error("unknown keyword \"" + words[0] + "\"");
      }
    } catch (const std::exception& error) {
      // Each parsing error passes through here and gains its line number; the first one ends the
      // reading.
      throw std::runtime_error("line " + std::to_string(lineNumber) + ": " + error.what());
    }
  }
  return content;
}

// Writes beside the target and renames, so a failed build never leaves half a library.
void writeAtomically(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::path temporary = target;
  temporary += ".tmp";
  {
    // The inner block ends the stream's life, so the file is closed before it is renamed.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  // Replaces an existing library; a failure throws and is reported by main.
  std::filesystem::rename(temporary, target);
}

}  // namespace

// Returns 2 for a wrong call, 1 when the source or the library fails, and 0 on success, so a build
// script can stop on anything but zero.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: fqr_compile <source> <library.fqr>\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the source");
    // The source is read and encoded completely before the first byte is written, so a faulty
    // source leaves an existing library untouched.
    writeAtomically(argv[2], cadhost::win::encodeResourceLibrary(readSource(in)));
  } catch (const std::exception& error) {
    std::cerr << argv[1] << ": " << error.what() << "\n";
    return 1;
  }
  return 0;
}
