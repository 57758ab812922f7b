// DXF text in the encodings other software writes: files before R2007 in the code page
// their header names (or the host's), R2007 and later in UTF-8, characters a code page lacks
// as "\U+XXXX" escapes. Whatever was read, the host saves valid UTF-8, a kept record too.
#include <cstdio>

#include "FileTestSupport.h"
#include "base/TextCodec.h"
#include "db/entities/AcDbText.h"
#include "db/file/AcDbProxyEntity.h"
#include "db/file/detail/DxfTextEncoding.h"

namespace {

using cadhost::base::CodecOptions;

bool isValidUtf8(const std::string& text) {
  CodecOptions strict;
  strict.failOnInvalid = true;
  std::wstring ignored;
  return cadhost::base::decode(text, cadhost::base::kCodePageUtf8, ignored, strict);
}

// UTF-8 DXF text as an older writer puts it in a single-byte code page: each character the
// page holds as its byte, any other as a "\U+XXXX" escape.
std::string inCodePage(const std::string& utf8, unsigned codePage) {
  if (codePage == cadhost::base::kCodePageUtf8) return utf8;
  CodecOptions exact;
  exact.bestFit = false;
  std::string bytes;
  for (wchar_t c : cadhost::base::fromUtf8(utf8, cadhost::base::Utf8Form::kStandard)) {
    std::string one;
    if (cadhost::base::encode(std::wstring_view(&c, 1), codePage, one, exact).usedDefaultChar) {
      char escape[16];
      std::snprintf(escape, sizeof escape, "\\U+%04X", static_cast<unsigned>(c));
      one = escape;
    }
    bytes += one;
  }
  return bytes;
}

// A host setting a test changes, set back afterwards.
class SystemCodePage {
 public:
  explicit SystemCodePage(unsigned page) : saved_(cadhost::base::systemCodePage()) {
    cadhost::base::setSystemCodePage(page);
  }
  ~SystemCodePage() { cadhost::base::setSystemCodePage(saved_); }
  SystemCodePage(const SystemCodePage&) = delete;
  SystemCodePage& operator=(const SystemCodePage&) = delete;

 private:
  unsigned saved_;
};

struct EncodingCase {
  const char* name;
  const char* version;   // $ACADVER
  const char* codePage;  // $DWGCODEPAGE; null: the header names none
  unsigned hostPage;     // the host's system code page while reading
  unsigned filePage;     // what the file's text is in
  const char* letter;    // UTF-8 of a letter beyond ASCII the file's page holds
};

const EncodingCase kEncodingCases[] = {
    {"R2000Ansi1252", "AC1015", "ANSI_1252", 1250, 1252, "\xC3\x98"},          // Ø
    {"R2000Ansi1250", "AC1015", "ANSI_1250", 1252, 1250, "\xC5\x81"},          // Ł
    {"R2004NoCodePageHost1252", "AC1018", nullptr, 1252, 1252, "\xC3\x98"},    // Ø
    {"R2004NoCodePageHost1250", "AC1018", nullptr, 1250, 1250, "\xC5\xBA"},    // ź
    {"R2018Utf8", "AC1032", "ANSI_1250", 1250, 65001, "\xE2\x88\x85"},         // ∅, in no single-byte page
};

class DxfEncodingTest : public FileTest, public ::testing::WithParamInterface<EncodingCase> {};

// The host's own drawing (with a TEXT "... Ø ...", a layer "Bewehrung Ä", a proxy MTEXT, a
// group the first layer's class does not read and a VIEW table, both kept) rewritten as the version and code page of the case reads back as the same drawing, and
// saves to the same UTF-8 file.
TEST_P(DxfEncodingTest, AFileOfAnyVersionReadsAsTheSameDrawingAndSavesAsUtf8) {
  const EncodingCase& c = GetParam();
  buildSampleDrawing();
  append(new AcDbText(AcGePoint3d(0, 9, 0), L"\u0141\u00F3d\u017A \u20AC 5", AcDbObjectId(), 2.0, 0.0));
  std::string text = dxfText(*db_);
  const std::string mtext = std::string(c.letter) + " MTEXT";
  replaceFirst(text, "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n",
               "  0\nMTEXT\n  5\n50\n330\nD\n100\nAcDbEntity\n  8\n0\n100\nAcDbMText\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
               "  1\n" + mtext + "\n  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n");
  const std::string keptGroup = "300\n" + std::string(c.letter) + " kept\n";
  replaceFirst(text, "100\nAcDbLayerTableRecord\n", "100\nAcDbLayerTableRecord\n" + keptGroup);
  const std::string keptView = "  2\n" + std::string(c.letter) + " view\n";
  replaceFirst(text, "  0\nTABLE\n  2\nLTYPE\n",
               "  0\nTABLE\n  2\nVIEW\n  5\n3F0\n 70\n1\n  0\nVIEW\n  5\n3F1\n" + keptView +
                   " 70\n0\n  0\nENDTAB\n  0\nTABLE\n  2\nLTYPE\n");
  {
    std::istringstream in(text);
    ASSERT_EQ(db_->dxfIn(in, L"utf8.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  }
  const std::string original = dxfText(*db_);
  ASSERT_NE(original.find("  1\n" + mtext + "\n"), std::string::npos) << "the proxy MTEXT is kept";
  ASSERT_NE(original.find(keptGroup), std::string::npos) << "the layer keeps the group";
  ASSERT_NE(original.find(keptView), std::string::npos) << "the VIEW table is kept";
  const std::string before = describeDatabase(*db_);

  std::string old = inCodePage(original, c.filePage);
  replaceFirst(old, "$ACADVER\n  1\nAC1021\n", std::string("$ACADVER\n  1\n") + c.version + "\n");
  if (c.codePage != nullptr) {
    replaceFirst(old, "$DWGCODEPAGE\n  3\nANSI_1252\n", std::string("$DWGCODEPAGE\n  3\n") + c.codePage + "\n");
  } else {
    replaceFirst(old, "  9\n$DWGCODEPAGE\n  3\nANSI_1252\n", "");
  }
  if (c.filePage == 1252) {
    EXPECT_NE(old.find("\xD8"), std::string::npos) << "Ø is the byte 0xD8 in the file";
  }
  if (c.filePage == 1250) {
    EXPECT_NE(old.find("\\U+00D8"), std::string::npos) << "1250 has no Ø: an escape";
  }

  const SystemCodePage host(c.hostPage);
  std::istringstream in(old);
  ASSERT_EQ(db_->dxfIn(in, L"old.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_EQ(describeDatabase(*db_), before);
  const std::string saved = dxfText(*db_);
  EXPECT_TRUE(isValidUtf8(saved));
  EXPECT_EQ(saved, original);
}

INSTANTIATE_TEST_SUITE_P(Cases, DxfEncodingTest, ::testing::ValuesIn(kEncodingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A text value as it stands in an R2018 file, and the text the host reads from it.
struct EscapeCase {
  const char* name;
  const char* valueLine;
  const wchar_t* text;
};

const EscapeCase kEscapeCases[] = {
    {"UnicodeEscapes", "\\U+0141\\U+00f3d\\U+017A", L"\u0141\u00F3d\u017A"},
    {"SurrogatePairEscape", "smile \\U+D83D\\U+DE00", L"smile \U0001F600"},
    {"EscapesBesideUtf8", "\xC3\x98\\U+00D8", L"\u00D8\u00D8"},
    {"NotAnEscape", "C:\\U+12x4\\Users", L"C:\\U+12x4\\Users"},
    {"CaretEscapes", "a^Jb^ c", L"a\nb^c"},
    {"InvalidUtf8", "bad \xC3( byte", L"bad \uFFFD( byte"},
};

class DxfEscapeTest : public FileTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(DxfEscapeTest, TextEscapesAreUndoneAndTheSavedFileIsUtf8) {
  const EscapeCase& c = GetParam();
  const AcDbObjectId textId = append(new AcDbText(AcGePoint3d(0, 0, 0), L"PLACEHOLDER", AcDbObjectId(), 2.0, 0.0));
  const AcDbHandle handle = textId.handle();
  std::string file = dxfText(*db_);
  replaceFirst(file, "$ACADVER\n  1\nAC1021\n", "$ACADVER\n  1\nAC1032\n");
  replaceFirst(file, "\n  1\nPLACEHOLDER\n", std::string("\n  1\n") + c.valueLine + "\n");
  std::istringstream in(file);
  ASSERT_EQ(db_->dxfIn(in, L"escapes.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  AcDbObjectId id;
  ASSERT_EQ(db_->getAcDbObjectId(id, /*createIfNotFound=*/false, handle), Acad::eOk);
  {
    AcDbText* text = nullptr;
    ASSERT_EQ(acdbOpenObject(text, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(std::wstring(text->textStringConst()), c.text);
    text->close();
  }
  EXPECT_TRUE(isValidUtf8(dxfText(*db_)));
}

INSTANTIATE_TEST_SUITE_P(Cases, DxfEscapeTest, ::testing::ValuesIn(kEscapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Any text the host holds goes out as valid UTF-8 and comes back the same: a surrogate on
// its own as an escape, and a "\U+" in the text with its backslash escaped.
TEST_F(FileTest, AnyTextComesBackThroughTheFile) {
  const wchar_t* const texts[] = {
      L"C:\\U+0041\\plan",
      L"lone \xD800 surrogate",
      L"pair \xD83D\xDE00 in two units",
      L"\\U+",
      L"tab\tcaret^ backslash\\ end\\",
  };
  std::vector<AcDbObjectId> ids;
  for (const wchar_t* t : texts) ids.push_back(append(new AcDbText(AcGePoint3d(0, 0, 0), t, AcDbObjectId(), 1.0, 0.0)));
  const std::string file = dxfText(*db_);
  EXPECT_TRUE(isValidUtf8(file));
  std::istringstream in(file);
  ASSERT_EQ(db_->dxfIn(in, L"texts.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  // (A pair of surrogates in two units comes back as the one character it stands for.)
  for (std::size_t i = 0; i < ids.size(); ++i) {
    AcDbObjectId id;
    ASSERT_EQ(db_->getAcDbObjectId(id, /*createIfNotFound=*/false, ids[i].handle()), Acad::eOk);
    AcDbText* text = nullptr;
    ASSERT_EQ(acdbOpenObject(text, id, AcDb::kForRead), Acad::eOk);
    const std::wstring expected = i == 2 ? std::wstring(L"pair \U0001F600 in two units") : std::wstring(texts[i]);
    EXPECT_EQ(std::wstring(text->textStringConst()), expected) << i;
    text->close();
  }
}

// A record kept whole (an MTEXT, which the host has no class for) whose values are no UTF-8
// in an R2018 file: it is saved as valid UTF-8, the invalid bytes as U+FFFD.
TEST_F(FileTest, AKeptRecordWithBytesThatAreNoUtf8IsSavedAsValidUtf8) {
  std::string file = dxfText(*db_);
  replaceFirst(file, "$ACADVER\n  1\nAC1021\n", "$ACADVER\n  1\nAC1032\n");
  replaceFirst(file, "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n",
               "  0\nMTEXT\n  5\n50\n330\nD\n100\nAcDbEntity\n  8\n0\n100\nAcDbMText\n  1\nbad \xC3( \xED\xA0\x80\n"
               "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n");
  std::istringstream in(file);
  ASSERT_EQ(db_->dxfIn(in, L"kept.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  const std::string saved = dxfText(*db_);
  EXPECT_TRUE(isValidUtf8(saved));
  EXPECT_NE(saved.find("  1\nbad \xEF\xBF\xBD( \xEF\xBF\xBD"), std::string::npos);
}

// Bytes of a file shown in a message: text as it is, what is no text as "\xNN".
struct ShownCase {
  std::string bytes;
  unsigned codePage;
  const char* shown;
};

TEST(DxfMessageText, BytesThatAreNoTextAreShownAsHex) {
  using namespace std::string_literals;
  const ShownCase cases[] = {
      {"LINE", 65001, "LINE"},
      {"A\0B"s, 65001, "A\\x00B"},
      {"\x01\x1F\x7F", 65001, "\\x01\\x1F\\x7F"},
      {"\xC3\x98 ok", 65001, "\xC3\x98 ok"},
      {"\xC3( \xFF", 65001, "\\xC3( \\xFF"},
      {"\xED\xA0\x80", 65001, "\\xED\\xA0\\x80"},  // an encoded surrogate is no UTF-8
      {"\xD8", 1252, "\xC3\x98"},
      {"\x81", 1252, "\\x81"},  // a byte 1252 leaves undefined
      {"\xA3", 1250, "\xC5\x81"},
      {std::string(50, 'x'), 65001, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx..."},
  };
  for (const ShownCase& c : cases) {
    EXPECT_EQ(cadhost::db::file::detail::dxfMessageText(c.bytes, c.codePage), c.shown) << c.shown;
  }
}

}  // namespace
