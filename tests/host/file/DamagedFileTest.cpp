// Damaged files are refused with a message that names the file, the place (line or
// offset) and what was expected there, and the open drawing stays as it was.
#include <cstring>
#include <functional>

#include "FileTestSupport.h"

namespace {

// Writes a sample drawing as DXF text or binary bytes, breaks it in one way and reads it back into
// the database it came from. Each case supplies the function that does the damage, the status
// expected and a piece of the report. One parameterised test runs them all and describes the
// database before and after the read, so a half-finished load shows up as a difference. Binary
// cases find their place with objectCountOffset and patch it with putUInt.
struct DamageCase {
  const char* name;
  Form form;
  std::function<void(std::string&)> damage;
  Acad::ErrorStatus status;
  const char* message;  // a part of the report
};

// Changes the first match only, so the pattern must hold enough context to hit the right record.
// If it is missing, ASSERT_NE reports it and returns with the text unchanged.
void replaceFirst(std::string& text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// Offsets in the binary form: magic 8, version 4, then the header and class blocks.
std::size_t objectCountOffset(const std::string& bytes) {
  std::uint32_t length = 0;
  std::size_t at = 12;
  for (int block = 0; block < 2; ++block) {
    std::memcpy(&length, bytes.data() + at, 4);
    // Each block is a 4-byte length followed by that many bytes. With lengths 20 and 30 the offset
    // runs 12, 36, 70.
    at += 4 + length;
  }
  return at;
}

// Overwrites size bytes in place, lowest byte first, so the file keeps its length: 0x7FFFFFFF in 4
// bytes becomes FF FF FF 7F.
void putUInt(std::string& bytes, std::size_t at, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// Messages repeat the planted value in decimal, as 0xFFFFFFFFFF is 1099511627775. In the binary
// cases the count takes 8 bytes; 9 bytes into the first record comes its 4-byte length, and 13
// bytes in the length of its class name. The cut before a value also drops the line break, so the
// text ends right after a group code.
const DamageCase kCases[] = {
    {"DxfTruncated", Form::kDxf, [](std::string& t) { t.resize(t.size() / 2); }, Acad::eEndOfFile, "ends"},
    {"DxfTruncatedBeforeAValue", Form::kDxf,
     [](std::string& t) { t.resize(t.find("AcDbLine\n") - 1); }, Acad::eEndOfFile,
     "the file ends before the value of group 100"},
    {"DxfWrongSubclassCode", Form::kDxf, [](std::string& t) { replaceFirst(t, "100\nAcDbLine\n", "101\nAcDbLine\n"); },
     Acad::eBadDxfSequence, "LINE record (handle 10): Error: expected group code 100"},
    {"DxfGroupCodeThatIsNoNumber", Form::kDxf, [](std::string& t) { replaceFirst(t, "\n 40\n", "\n4O\n"); },
     Acad::eInvalidDxfCode, "expected a group code, found \"4O\""},
    {"DxfValueThatIsNoNumber", Form::kDxf, [](std::string& t) { replaceFirst(t, " 40\n2.5\n", " 40\ntwo\n"); },
     Acad::eFilerError, "expected a real as the value of group 40"},
    {"DxfAbsurdVertexCount", Form::kDxf,
     [](std::string& t) { replaceFirst(t, "AcDbPolyline\n 90\n3\n", "AcDbPolyline\n 90\n2147483647\n"); },
     Acad::eBadDxfNumberList, "LWPOLYLINE states 2147483647 vertices (group 90) and holds 3"},
    {"DxfUnknownSection", Form::kDxf,
     [](std::string& t) { replaceFirst(t, "  2\nTABLES\n", "  2\nBOGUS\n"); }, Acad::eBadDxfSequence,
     "unknown section \"BOGUS\""},
    {"DxfHandleUsedTwice", Form::kDxf, [](std::string& t) { replaceFirst(t, "  5\n11\n", "  5\n10\n"); },
     Acad::eDuplicateKey, "handle 10 is used twice"},
    {"DxfWithoutEof", Form::kDxf, [](std::string& t) { t.resize(t.rfind("  0\nEOF\n")); }, Acad::eEndOfFile,
     "the file ends where 0 SECTION or 0 EOF was expected"},
    {"BinaryNotADrawing", Form::kBinary, [](std::string& b) { b[0] = 'X'; }, Acad::eFilerError,
     "offset 0: expected the binary drawing mark"},
    {"BinaryTruncated", Form::kBinary, [](std::string& b) { b.resize(b.size() - 100); }, Acad::eEndOfFile,
     "the file ends inside"},
    {"BinaryAbsurdObjectCount", Form::kBinary,
     [](std::string& b) { putUInt(b, objectCountOffset(b), 0xFFFFFFFFFFull, 8); }, Acad::eFilerError,
     "an object count of 1099511627775 cannot fit"},
    {"BinaryAbsurdRecordLength", Form::kBinary,
     [](std::string& b) { putUInt(b, objectCountOffset(b) + 8 + 9, 0x7FFFFFFF, 4); }, Acad::eFilerError,
     "the length of an object's record (2147483647) exceeds"},
    {"BinaryAbsurdStringLength", Form::kBinary,
     [](std::string& b) { putUInt(b, objectCountOffset(b) + 8 + 13, 0x7FFFFFFF, 4); }, Acad::eFilerError,
     "expected the record's class name"},
    {"BinaryRecordLongerThanItsClassReads", Form::kBinary,
     [](std::string& b) {
       // The first record (the block table) grows by one byte its class does not read.
       const std::size_t lengthAt = objectCountOffset(b) + 8 + 9;
       std::uint32_t length = 0;
       std::memcpy(&length, b.data() + lengthAt, 4);
       // The stated length must grow together with the inserted byte, or the next record would be
       // read one byte off. The byte goes just past the old end of the record.
       putUInt(b, lengthAt, length + 1, 4);
       b.insert(lengthAt + 4 + length, 1, '\0');
     },
     Acad::eFilerError, "1 bytes its class does not read"},
};

class DamagedFileTest : public FileTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, IsRefusedAndTheOpenDrawingStaysAsItWas) {
  const DamageCase& c = GetParam();
  buildSampleDrawing();
  std::string file = c.form == Form::kDxf ? dxfText(*db_) : binaryBytes(*db_);
  c.damage(file);
  // Taken before the read and from the same database, so it is the state a refused file must leave
  // behind.
  const std::string before = describeDatabase(*db_);

  std::istringstream in(file);
  const Acad::ErrorStatus es = c.form == Form::kDxf ? db_->dxfIn(in, L"damaged.dxf") : db_->readDwgFile(in, L"damaged.dwg");
  EXPECT_EQ(es, c.status);
  const std::wstring report = acdbLastDrawingFileError();
  const std::wstring source = c.form == Form::kDxf ? L"damaged.dxf, " : L"damaged.dwg, ";
  // Searching backwards from position 0 can match only there, which makes this a "starts with"
  // test.
  EXPECT_EQ(report.rfind(source, 0), 0u) << "the report names the file first";
  EXPECT_NE(report.find(c.form == Form::kDxf ? L"line " : L"offset "), std::wstring::npos) << "and the place";
  // Widens the message character by character, which is right for plain ASCII only; new messages
  // must keep to it.
  const std::wstring expected(c.message, c.message + std::strlen(c.message));
  EXPECT_NE(report.find(expected), std::wstring::npos) << "report: " << report;
  EXPECT_EQ(describeDatabase(*db_), before) << "the open drawing was touched";
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedFileTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileTest, AMissingFileIsReportedByName) {
  EXPECT_EQ(db_->dxfIn(L"/nonexistent/folder/drawing.dxf"), Acad::eFilerError);
  // The whole text is compared: a file that never opened has no line or offset to report.
  EXPECT_STREQ(acdbLastDrawingFileError(), L"/nonexistent/folder/drawing.dxf, the file cannot be opened for reading");
}

}  // namespace
