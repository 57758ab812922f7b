// The text encoding of a DXF file and the forms its text takes. A file from R2007 on
// ($ACADVER AC1021 and later) is UTF-8; an older one is in the code page its header's
// $DWGCODEPAGE names, or in the host's system code page when it names none (a file without
// a header is taken as an old one). Text values carry two escapes: "^" + a letter for a
// control character ("^J" a line feed, "^ " a caret) and "\U+XXXX" for a character the
// file's code page lacks (a UTF-16 unit: a pair of them is one character).
#pragma once
#include <string>
#include <string_view>

namespace cadhost::db::file::detail {

// What the header said about the encoding so far, and the code page that follows from it.
class DxfTextEncoding {
 public:
  DxfTextEncoding();

  // A header variable's value. $ACADVER and $DWGCODEPAGE change the code page; answers a
  // warning when the page named is one the host does not read (its text is then read in
  // the host's code page), empty otherwise.
  std::string noteHeaderVariable(std::string_view name, std::string_view value);
  // The code page the file's text is read in (base/TextCodec.h numbers).
  unsigned codePage() const { return unicode_ ? kUtf8 : namedPage_ != 0 ? namedPage_ : hostPage_; }

 private:
  static constexpr unsigned kUtf8 = 65001;
  bool unicode_ = false;    // R2007 and later
  unsigned namedPage_ = 0;  // $DWGCODEPAGE, 0 while none is named (or one the host does not read)
  unsigned hostPage_;
};

// The code page a $DWGCODEPAGE value names ("ANSI_1252", "ansi_1250", "UTF8"); 0 when it
// names none the host reads.
unsigned dxfCodePageOf(std::string_view name);
// True when an $ACADVER value ("AC1021") names R2007 or later.
bool isUnicodeDxfVersion(std::string_view version);

// A value line as wide text: decoded from the code page (what does not decode becomes
// U+FFFD), "^" and "\U+XXXX" escapes undone. Replaces the contents of `out`.
void decodeDxfText(std::string_view line, unsigned codePage, std::wstring& out);
// A value line as valid UTF-8 with its escapes as they are: for a record kept whole, which
// is written back in a UTF-8 file. Replaces the contents of `out`.
void transcodeDxfLine(std::string_view line, unsigned codePage, std::string& out);
// Bytes of the file as a message may show them (UTF-8): at most `maxChars` characters
// ("..." after them when there were more); control bytes, NUL and bytes that are no text
// in the code page (invalid UTF-8) as "\xNN".
std::string dxfMessageText(std::string_view bytes, unsigned codePage, std::size_t maxChars = 40);

}  // namespace cadhost::db::file::detail
