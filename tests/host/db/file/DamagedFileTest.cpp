// Damaged files are refused with a message that names the file, the place (line or
// offset) and what was expected there, and the open drawing stays as it was.
#include <cstring>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "FileTestSupport.h"

namespace {

// One row of the table below. The name becomes the test's suffix, so it must be unique and hold
// only letters, digits and underscores, as GoogleTest demands.
struct DamageCase {
  const char* name;
  // Picks three things at once in the test: the writer that makes the file, the reader that gets
  // it, and whether the report must give a line or an offset.
  Form form;
  // Edits the written file in place. It may change the file's length, so a case that needs an
  // offset works it out from the bytes it is given.
  std::function<void(std::string&)> damage;
  Acad::ErrorStatus status;
  // Searched for anywhere in the report, so it may leave out the line or offset. The test widens
  // it char by char, so it must stay plain ASCII; "\\x01" here is a backslash and three
  // characters, the way the report spells an unprintable byte.
  const char* message;  // a part of the report
};

// Fails the test when the pattern is missing, so that a change in the writer's layout can't turn a
// case into a read of an undamaged file. ASSERT_NE returns from this function alone: the caller
// goes on with the text unchanged. Since only the first occurrence is replaced, a pattern must
// hold enough neighbouring groups to hit the record meant.
void replaceFirst(std::string& text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// Offsets in the binary form (FileTestSupport.h): the object count ends the class list's
// part, before its checksum; a damage to what a part holds is sealed with a new checksum so
// that it reaches the check it is about.
std::size_t objectCountOffset(const std::string& bytes) { return binaryParts(bytes).at(1).checksumAt - 8; }

// Writes the low byte first and overwrites in place, so later offsets keep their meaning:
// 0x7FFFFFFF with size 4 becomes FF FF FF 7F. The caller sees to it that at + size lies within the
// bytes and that size is at most 8, the width of the value.
void putUInt(std::string& bytes, std::size_t at, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// The patterns follow the writer's text exactly, with group codes padded to three columns, and the
// messages name handles of the sample drawing. A change to what buildSampleDrawing creates, or to
// its order, can therefore call for new handles here. A binary case that calls resealBinary aims
// at a check behind the checksum; one that does not is caught by the checksum or by a check that
// comes before it.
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
    // A group its class does not read, set aside before the class's subclass marker, that
    // would be written back where the class reads it: its value must read as its code's type,
    // as it must where the class reads it; a code that is no group of a record before its
    // extended data is refused too, as is extended data before its application.
    {"DxfSetAsideValueThatIsNoReal", Form::kDxf,
     [](std::string& t) { replaceFirst(t, "100\nAcDbLayerTableRecord\n", " 50\nfifty\n100\nAcDbLayerTableRecord\n"); },
     Acad::eFilerError, "LAYER record (handle A): expected a real as the value of group 50"},
    {"DxfSetAsideYCoordinateThatIsNoReal", Form::kDxf,
     [](std::string& t) { replaceFirst(t, "100\nAcDbViewportTableRecord\n", " 20\n0.x\n100\nAcDbViewportTableRecord\n"); },
     Acad::eFilerError, "VPORT record (handle C): expected a real as the value of group 20"},
    {"DxfSetAsideValueThatIsNoInteger", Form::kDxf,
     [](std::string& t) { replaceFirst(t, "100\nAcDbLinetypeTableRecord\n", " 72\nA\n100\nAcDbLinetypeTableRecord\n"); },
     Acad::eFilerError, "LTYPE record (handle 7): expected an integer as the value of group 72"},
    {"DxfSetAsideCountOfATableThatIsNoInteger", Form::kDxf,
     [](std::string& t) { replaceFirst(t, "100\nAcDbSymbolTable\n", " 70\n\xB0\n100\nAcDbSymbolTable\n"); },
     Acad::eFilerError, "TABLE record (handle 5): expected an integer as the value of group 70"},
    {"DxfSetAsideBytesThatAreNoHexadecimal", Form::kDxf,
     [](std::string& t) { replaceFirst(t, "100\nAcDbDictionary\n", "310\n0A,B\n100\nAcDbDictionary\n"); },
     Acad::eFilerError, "DICTIONARY record (handle 6): expected hexadecimal bytes as the value of group 310"},
    {"DxfSetAsideNegativeGroupCode", Form::kDxf,
     [](std::string& t) { replaceFirst(t, "100\nAcDbLayerTableRecord\n", " -5\nX\n100\nAcDbLayerTableRecord\n"); },
     Acad::eFilerError, "LAYER record (handle A): group -5 is not one a record holds before its extended data"},
    {"DxfExtendedDataBeforeASubclassMarker", Form::kDxf,
     [](std::string& t) { replaceFirst(t, "100\nAcDbLayerTableRecord\n", "1071\n7\n100\nAcDbLayerTableRecord\n"); },
     Acad::eBadDxfSequence, "LAYER record (handle A): Error: extended data group 1071 before its application (group 1001)"},
    // A table the host keeps whole holds only codes a DXF file has (as the binary form carries them).
    {"DxfKeptTableWithANegativeGroupCode", Form::kDxf,
     [](std::string& t) {
       // Puts a whole VIEW table in front of the linetype table. Its -5 is a number a group code
       // line can hold, so the refusal comes from the rule for kept tables and not from the
       // parsing of the code.
       replaceFirst(t, "  0\nTABLE\n  2\nLTYPE\n",
                    "  0\nTABLE\n  2\nVIEW\n  5\n3F0\n 70\n0\n -5\nX\n  0\nENDTAB\n  0\nTABLE\n  2\nLTYPE\n");
     },
     Acad::eInvalidDxfCode, "VIEW table: group -5 is not one a DXF file holds"},
    {"DxfAbsurdVertexCount", Form::kDxf,
     [](std::string& t) { replaceFirst(t, "AcDbPolyline\n 90\n3\n", "AcDbPolyline\n 90\n2147483647\n"); },
     Acad::eBadDxfNumberList, "LWPOLYLINE states 2147483647 vertices (group 90) and holds 3"},
    {"DxfUnknownSection", Form::kDxf,
     [](std::string& t) { replaceFirst(t, "  2\nTABLES\n", "  2\nBOGUS\n"); }, Acad::eBadDxfSequence,
     "unknown section \"BOGUS\""},
    // A block's ENDBLK damaged: the next block, or the section's end, stands where it was expected.
    {"DxfDamagedEndblkBeforeTheNextBlock", Form::kDxf,
     [](std::string& t) { replaceFirst(t, "  0\nENDBLK\n", "  0\nENDBL$UCSXDID\n"); }, Acad::eBadDxfSequence,
     "expected 0 ENDBLK before 0 BLOCK"},
    {"DxfDamagedEndblkBeforeASection", Form::kDxf,
     [](std::string& t) {
       // The first ENDBLK gives way to the start of a section, so the block is still open when 0
       // SECTION arrives.
       replaceFirst(t, "  0\nENDBLK\n", "  0\nSECTION\n  2\nENTITIES\n");
     },
     Acad::eBadDxfSequence, "expected 0 ENDBLK before 0 SECTION"},
    {"DxfDamagedLastEndblk", Form::kDxf,
     [](std::string& t) { t.replace(t.rfind("  0\nENDBLK\n"), 11, "  0\nENDBL$\n"); }, Acad::eBadDxfSequence,
     "expected 0 ENDBLK before 0 ENDSEC"},
    {"DxfWithoutEof", Form::kDxf, [](std::string& t) { t.resize(t.rfind("  0\nEOF\n")); }, Acad::eEndOfFile,
     "the file ends where 0 SECTION or 0 EOF was expected"},
    {"DxfTruncatedInTheHeader", Form::kDxf, [](std::string& t) { t.resize(t.find("$UCSXDIR")); }, Acad::eEndOfFile,
     "the file ends before the value of group 9"},
    {"DxfTruncatedInTheLastRecord", Form::kDxf, [](std::string& t) { t.resize(t.rfind("340\n") + 4); },
     Acad::eEndOfFile, "the file ends before the value of group 340"},
    {"DxfGarbageCodeLine", Form::kDxf, [](std::string& t) { replaceFirst(t, "\n 40\n", "\n\x01garbage\xFF\n"); },
     Acad::eInvalidDxfCode, "expected a group code, found \"\\x01garbage\\xFF\""},
    {"DxfNulInACodeLine", Form::kDxf, [](std::string& t) { replaceFirst(t, "\n 40\n", std::string("\n 4\0\n", 5)); },
     Acad::eInvalidDxfCode, "expected a group code, found \" 4\\x00\""},
    {"DxfCountThatIsNoNumber", Form::kDxf,
     [](std::string& t) { replaceFirst(t, "AcDbPolyline\n 90\n3\n", "AcDbPolyline\n 90\n3\x1B[2J\n"); },
     Acad::eBadDxfNumberList, "LWPOLYLINE states 3\\x1B[2J vertices (group 90) and holds 3"},
    {"DxfHugeSplineKnotCount", Form::kDxf,
     [](std::string& t) { replaceFirst(t, " 71\n3\n 72\n8\n", " 71\n3\n 72\n2147483647\n"); },
     Acad::eFilerError, "SPLINE record (handle 17): group 72 holds 2147483647, more than its 16 bits carry"},
    {"DxfCountBeyondAnyInteger", Form::kDxf,
     [](std::string& t) { replaceFirst(t, "AcDbPolyline\n 90\n3\n", "AcDbPolyline\n 90\n99999999999999999999999\n"); },
     Acad::eBadDxfNumberList, "LWPOLYLINE states 99999999999999999999999 vertices"},
    {"DxfNaNCoordinate", Form::kDxf, [](std::string& t) { replaceFirst(t, "AcDbLine\n 10\n0.0\n", "AcDbLine\n 10\nnan\n"); },
     Acad::eFilerError, "LINE record (handle 10): group 10 holds a number that is not finite"},
    {"DxfInfiniteCoordinate", Form::kDxf, [](std::string& t) { replaceFirst(t, " 11\n10.5\n", " 11\n-inf\n"); },
     Acad::eFilerError, "LINE record (handle 10): group 11 holds a number that is not finite"},
    {"DxfRealBeyondDouble", Form::kDxf, [](std::string& t) { replaceFirst(t, " 40\n2.5\n", " 40\n1e999\n"); },
     Acad::eFilerError, "expected a real as the value of group 40"},
    {"DxfInfiniteUcsOrigin", Form::kDxf,
     [](std::string& t) { replaceFirst(t, "$UCSORG\n 10\n0.0\n", "$UCSORG\n 10\ninf\n"); }, Acad::eFilerError,
     "line 39: group 10 of $UCSORG holds a number that is not finite"},
    {"DxfNaNUcsDirection", Form::kDxf,
     [](std::string& t) { replaceFirst(t, "$UCSXDIR\n 10\n1.0\n 20\n0.0\n", "$UCSXDIR\n 10\n1.0\n 20\nNaN\n"); },
     Acad::eFilerError, "group 20 of $UCSXDIR holds a number that is not finite"},
    {"DxfGroupCodeOutOfRange", Form::kDxf, [](std::string& t) { replaceFirst(t, "\n 40\n2.5\n", "\n70000\n2.5\n"); },
     Acad::eInvalidDxfCode, "group code 70000 is out of range"},
    {"DxfNegativeGroupCodeOutOfRange", Form::kDxf,
     [](std::string& t) { replaceFirst(t, "\n 40\n2.5\n", "\n-40000\n2.5\n"); }, Acad::eInvalidDxfCode,
     "group code -40000 is out of range"},
    {"DxfGroupCodeBeyondAnyInteger", Form::kDxf,
     [](std::string& t) { replaceFirst(t, "\n 40\n2.5\n", "\n99999999999999999999\n2.5\n"); },
     Acad::eInvalidDxfCode, "expected a group code, found \"99999999999999999999\""},
    {"DxfUnknownSectionWithControlBytes", Form::kDxf,
     [](std::string& t) { replaceFirst(t, "  2\nTABLES\n", "  2\nTAB\x07LES\n"); }, Acad::eBadDxfSequence,
     "unknown section \"TAB\\x07LES\""},
    {"BinaryNotADrawing", Form::kBinary, [](std::string& b) { b[0] = 'X'; }, Acad::eFilerError,
     "offset 0: expected the binary drawing mark"},
    {"BinaryTruncated", Form::kBinary, [](std::string& b) { b.resize(b.size() - 100); }, Acad::eEndOfFile,
     "the file ends inside"},
    {"BinaryAbsurdObjectCount", Form::kBinary,
     [](std::string& b) {
       // The count fills 8 bytes. 0xFFFFFFFFFF is 2^40 - 1, the 1099511627775 of the message: far
       // more objects than a file of this size has room for.
       putUInt(b, objectCountOffset(b), 0xFFFFFFFFFFull, 8);
       // Without a new checksum the class list would be refused for its checksum, and the count
       // would never be judged.
       resealBinary(b);
     },
     Acad::eFilerError,
     "an object count of 1099511627775 cannot fit"},
    {"BinaryAbsurdRecordLength", Form::kBinary,
     [](std::string& b) { putUInt(b, binaryFirstObjectOffset(b) + 9, 0x7FFFFFFF, 4); }, Acad::eFilerError,
     "the length of an object's record (2147483647) exceeds"},
    {"BinaryAbsurdStringLength", Form::kBinary,
     [](std::string& b) {
       // A record has its length at offset 9 and its content from offset 9 + 4 = 13. The content
       // opens with the class name, itself led by a 4-byte length, and that is the field
       // overwritten here. The record's own length stays true, so the reader gets as far as the
       // name.
       putUInt(b, binaryFirstObjectOffset(b) + 13, 0x7FFFFFFF, 4);
       resealBinary(b);
     },
     Acad::eFilerError, "expected the record's class name"},
    {"BinaryRecordLongerThanItsClassReads", Form::kBinary,
     [](std::string& b) {
       // The first record (the block table) grows by one byte its class does not read.
       const std::size_t lengthAt = binaryFirstObjectOffset(b) + 9;
       // The old length is kept in a variable because it is needed twice: for the raised length,
       // and for the place where the extra byte goes.
       std::uint32_t length = 0;
       // Copied with memcpy because the field can stand at an offset that is not aligned for a
       // 32-bit read.
       std::memcpy(&length, b.data() + lengthAt, 4);
       putUInt(b, lengthAt, length + 1, 4);
       // Goes in right behind the record's old last byte and before its checksum. With a content
       // of 50 bytes, the new byte stands at lengthAt + 54 and the length field says 51.
       b.insert(lengthAt + 4 + length, 1, '\0');
       // Comes last: the checksum has to cover both the raised length and the added byte.
       resealBinary(b);
     },
     Acad::eFilerError, "1 bytes its class does not read"},
    {"BinaryHeaderChangedUnderItsChecksum", Form::kBinary, [](std::string& b) { b[20] = static_cast<char>(b[20] ^ 0x10); }, Acad::eFilerError,
     "offset 0: the checksum of the header does not match its bytes"},
    {"BinaryObjectCountChangedUnderItsChecksum", Form::kBinary, [](std::string& b) { b[objectCountOffset(b)] = static_cast<char>(b[objectCountOffset(b)] ^ 1); },
     Acad::eFilerError, "the checksum of the class list does not match its bytes"},
    {"BinaryRecordChangedUnderItsChecksum", Form::kBinary,
     [](std::string& b) {
       // Offset 20 lies inside the class name: the content starts at 13, the name's length takes
       // 13 to 16, and its two-byte units follow from 17. The lengths stay intact, so the checksum
       // alone has to notice the change.
       const std::size_t at = binaryFirstObjectOffset(b) + 20;
       // An exclusive or with one set bit changes the byte whatever it held, which storing a fixed
       // value would not guarantee.
       b[at] = static_cast<char>(b[at] ^ 0x04);
     },
     Acad::eFilerError,
     "the checksum of the object's record does not match its bytes"},
    {"BinaryChecksumChanged", Form::kBinary, [](std::string& b) {
       // Parts 0 and 1 are the header and the class list and the records follow, so part 4 is the
       // third record. Here the content is intact and the stored checksum is what differs. The
       // call to at() throws if the sample ever has fewer than five parts.
       const std::size_t at = binaryParts(b).at(4).checksumAt;
       b[at] = static_cast<char>(b[at] ^ 0x80);
     },
     Acad::eFilerError, "the checksum of the object's record does not match its bytes"},
    {"BinaryOlderForm", Form::kBinary, [](std::string& b) { b[7] = '1'; }, Acad::eFilerError,
     "offset 0: a binary drawing of the older form 1, which this host no longer reads"},
    {"BinaryNewerForm", Form::kBinary, [](std::string& b) { b[7] = '3'; }, Acad::eFilerError,
     "offset 0: a binary drawing of the newer form 3"},
};

// GoogleTest makes a new fixture for each row, so a row never sees a database that an earlier one
// has read into.
class DamagedFileTest : public FileTest, public ::testing::WithParamInterface<DamageCase> {};

// The drawing is written out, the copy is damaged, and the copy is read back into the very
// database it came from. Reading into the filled database is what lets the last check show that a
// refused read leaves no trace.
TEST_P(DamagedFileTest, IsRefusedAndTheOpenDrawingStaysAsItWas) {
  const DamageCase& c = GetParam();
  buildSampleDrawing();
  std::string file = c.form == Form::kDxf ? dxfText(*db_) : binaryBytes(*db_);
  // Damages the written copy only; db_ is not involved. If a pattern was not found the copy is
  // still good, and the status check below fails as well.
  c.damage(file);
  const std::string before = describeDatabase(*db_);

  std::istringstream in(file);
  // The name is only what the report shall call the source: the bytes come from the stream, and no
  // such file has to exist.
  const Acad::ErrorStatus es = c.form == Form::kDxf ? db_->dxfIn(in, L"damaged.dxf") : db_->readDwgFile(in, L"damaged.dwg");
  EXPECT_EQ(es, c.status);
  // Copied into a string at once, so the checks below work on the text as this read left it.
  const std::wstring report = acdbLastDrawingFileError();
  const std::wstring source = c.form == Form::kDxf ? L"damaged.dxf, " : L"damaged.dwg, ";
  // rfind with position 0 can match only at the very start, which makes it a test for a prefix.
  EXPECT_EQ(report.rfind(source, 0), 0u) << "the report names the file first";
  EXPECT_NE(report.find(c.form == Form::kDxf ? L"line " : L"offset "), std::wstring::npos) << "and the place";
  // Widens each char by itself, which is right for ASCII and for nothing beyond it.
  const std::wstring expected(c.message, c.message + std::strlen(c.message));
  EXPECT_NE(report.find(expected), std::wstring::npos) << "report: " << report;
  EXPECT_EQ(describeDatabase(*db_), before) << "the open drawing was touched";
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFileTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Files that are no DXF text at all, given to the DXF reader: each is refused with a message
// that says what it found, its bytes never echoed raw.
struct NotDxfCase {
  const char* name;
  // Takes the fixture because one case needs a database to write its bytes from; the others ignore
  // it.
  std::function<std::string(FileTest&)> file;
  Acad::ErrorStatus status;
  const char* message;  // a part of the report
};

// Bytes of a fixed pseudo-random sequence (the generator's raw output: the same everywhere).
std::string randomBytes(std::size_t count, std::uint32_t seed) {
  // The raw generator is used without a distribution: the standard fixes the numbers of mt19937
  // for a seed, but leaves those of its distributions to each library.
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  // Uses one 32-bit output for each byte and keeps its low 8 bits.
  for (char& b : bytes) b = static_cast<char>(generator() & 0xFF);
  return bytes;
}

// The BinaryDrawing row casts its FileTest& down to this class. That holds because kNotDxfCases is
// instantiated for this fixture alone; a row run by another fixture could not make the cast.
class NotDxfTest : public FileTest, public ::testing::WithParamInterface<NotDxfCase> {
 public:
  std::string sampleBinary() {
    // Fills db_ as a side effect, which the test has to allow for when it takes its snapshot.
    buildSampleDrawing();
    return binaryBytes(*db_);
  }
};

const NotDxfCase kNotDxfCases[] = {
    {"Empty", [](FileTest&) { return std::string(); }, Acad::eEndOfFile, "damaged.dxf, the file is empty"},
    {"BinaryDrawing", [](FileTest& t) { return static_cast<NotDxfTest&>(t).sampleBinary(); }, Acad::eInvalidDxfCode,
     "line 1: expected a group code: the file is a drawing in the host's binary form"},
    {"BinaryDxf", [](FileTest&) { return std::string("AutoCAD Binary DXF\r\n\x1A\0\0\0SECTION\0", 30); },
     Acad::eInvalidDxfCode, "line 1: expected a group code: the file is a binary DXF file"},
    {"Dwg", [](FileTest&) { return std::string("AC1032\0\0\0\0\0\x01\x01\n\x02", 15); }, Acad::eInvalidDxfCode,
     "line 1: expected a group code: the file is a DWG file"},
    {"RandomBytes", [](FileTest&) { return randomBytes(4096, 7); }, Acad::eInvalidDxfCode,
     "line 1: expected a group code, found binary data: \""},
    {"RandomBytesAfterAStart", [](FileTest&) { return "  0\nSECTION\n  2\nHEADER\n" + randomBytes(4096, 11); },
     Acad::eInvalidDxfCode, "line 5: expected a group code, found \""},
};

TEST_P(NotDxfTest, IsRefusedWithAMessageOfPrintableText) {
  const NotDxfCase& c = GetParam();
  const std::string file = c.file(*this);
  // Taken after the file is made, because the BinaryDrawing row builds the sample drawing in db_
  // on the way. A snapshot taken earlier would differ from the end state even when the read
  // touched nothing.
  const std::string before = describeDatabase(*db_);
  std::istringstream in(file);
  EXPECT_EQ(db_->dxfIn(in, L"damaged.dxf"), c.status);
  const std::wstring report = acdbLastDrawingFileError();
  const std::wstring expected(c.message, c.message + std::strlen(c.message));
  EXPECT_NE(report.find(expected), std::wstring::npos) << "report: " << report;
  // Refuses control characters, line breaks among them, as well as DEL and U+FFFD, the character a
  // decoder puts in for bytes it can't decode. The report must spell such bytes out.
  for (const wchar_t ch : report) {
    EXPECT_TRUE(ch >= 0x20 && ch != 0x7F && ch != 0xFFFD) << "a raw byte in the report: " << report;
  }
  EXPECT_EQ(describeDatabase(*db_), before) << "the open drawing was touched";
}

INSTANTIATE_TEST_SUITE_P(Cases, NotDxfTest, ::testing::ValuesIn(kNotDxfCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What a read sets right and goes on with is reported as warnings; the drawing opens.
struct WarningCase {
  const char* name;
  std::function<void(std::string&)> change;
  // An empty list is a claim too: the read must then give no warning at all.
  std::vector<const char*> warnings;  // a part of each, in order
  // Null when the case has nothing to check in the saved drawing.
  const char* absentWhenSaved;        // what the saved drawing no longer holds
};

const WarningCase kWarningCases[] = {
    {"NoWarnings", [](std::string&) {}, {}, nullptr},
    {"DictionaryEntriesNamingNoObject",
     [](std::string& t) {
       // The good entry stands between two bad ones, one with the null handle and one with a
       // handle no object has. This shows that reading goes on after a drop, and it fixes the
       // order of the two warnings.
       replaceFirst(t, "  3\nFILE_TEST_DICT\n350\n1D\n",
                    "  3\nNOTHING\n350\n0\n  3\nFILE_TEST_DICT\n350\n1D\n  3\nGONE\n350\nFFF0\n");
     },
     {"warned.dxf, line ", ": DICTIONARY record (handle 6): the entry \"NOTHING\" names no object (handle 0); it was dropped",
      "warned.dxf, line ", ": DICTIONARY record (handle 6): the entry \"GONE\" names no object (handle FFF0); it was dropped"},
     "GONE"},
    {"CodePageTheHostDoesNotRead",
     [](std::string& t) {
       replaceFirst(t, "$ACADVER\n  1\nAC1021\n", "$ACADVER\n  1\nAC1015\n");
       replaceFirst(t, "$DWGCODEPAGE\n  3\nANSI_1252\n", "$DWGCODEPAGE\n  3\nANSI_932\n");
     },
     {"warned.dxf, line 11: the code page \"ANSI_932\" ($DWGCODEPAGE) is not one the host reads: text is read as ANSI_"},
     nullptr},
};

class DxfWarningTest : public FileTest, public ::testing::WithParamInterface<WarningCase> {};

// Reads twice into the same database: first a text sure to raise a warning, then the case's own.
// The second read must succeed and leave exactly its own warnings to be looked at.
TEST_P(DxfWarningTest, TheDrawingOpensAndTheWarningsNameTheLine) {
  const WarningCase& c = GetParam();
  buildSampleDrawing();
  std::string file = dxfText(*db_);
  c.change(file);
  {
    // A read before with a warning: a read's warnings are its own.
    std::string warned = dxfText(*db_);
    // The added entry X has handle 0, so this read drops it with a warning. Were that warning
    // still listed after the next read, the NoWarnings case would fail.
    replaceFirst(warned, "  3\nFILE_TEST_DICT\n350\n1D\n", "  3\nFILE_TEST_DICT\n350\n1D\n  3\nX\n350\n0\n");
    std::istringstream in(warned);
    ASSERT_EQ(db_->dxfIn(in, L"before.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  }
  std::istringstream in(file);
  ASSERT_EQ(db_->dxfIn(in, L"warned.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  std::wstring all;
  // The line break after each warning keeps a part from matching across the end of one and the
  // start of the next.
  for (const std::wstring& w : acdbLastDrawingFileWarnings()) all += w + L"\n";
  std::size_t at = 0;
  for (const char* part : c.warnings) {
    const std::wstring expected(part, part + std::strlen(part));
    // Each search starts where the previous part was found, which enforces the order. In the
    // dictionary case the second "warned.dxf, line " is looked for from the NOTHING text onward,
    // so it can only be that of the GONE warning. The position is not moved past a match, so two
    // equal parts in a row would both be met by one place.
    at = all.find(expected, at);
    // Stops the test here, as npos is no position from which to search for the next part.
    ASSERT_NE(at, std::wstring::npos) << "warnings:\n" << all << "expected: " << part;
  }
  // With no parts the loop above checks nothing, so the empty case needs a check of its own.
  if (c.warnings.empty()) {
    EXPECT_EQ(all, L"");
  }
  if (c.absentWhenSaved != nullptr) {
    // Writes the drawing as the second read left it, to show that the dropped entry is gone from
    // the database and not merely reported.
    EXPECT_EQ(dxfText(*db_).find(c.absentWhenSaved), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DxfWarningTest, ::testing::ValuesIn(kWarningCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileTest, AMissingFileIsReportedByName) {
  EXPECT_EQ(db_->dxfIn(L"/nonexistent/folder/drawing.dxf"), Acad::eFilerError);
  // Compares the whole report: since nothing was read, it gives no line or offset after the name.
  EXPECT_STREQ(acdbLastDrawingFileError(), L"/nonexistent/folder/drawing.dxf, the file cannot be opened for reading");
}

// A stream that has already failed is not read, even when the bytes behind it are a good
// drawing: the readers asking for its size must not clear its state.
TEST_F(FileTest, AStreamThatHasFailedIsNotReadInEitherForm) {
  buildSampleDrawing();
  for (const Form form : {Form::kDxf, Form::kBinary}) {
    std::istringstream in(form == Form::kDxf ? dxfText(*db_) : binaryBytes(*db_));
    // Sets the state only; the buffer still holds the complete drawing. A reader that cleared the
    // state would read it successfully, and the status check would fail.
    in.setstate(std::ios::badbit);
    // A separate database, so that db_ remains the sample from which the second form is written.
    AcDbDatabase reopened(false);
    const Acad::ErrorStatus es =
        form == Form::kDxf ? reopened.dxfIn(in, L"failed.dxf") : reopened.readDwgFile(in, L"failed.dwg");
    EXPECT_EQ(es, Acad::eFilerError) << acdbLastDrawingFileError();
    EXPECT_NE(std::wstring(acdbLastDrawingFileError()).find(L"the input stream failed"), std::wstring::npos)
        << acdbLastDrawingFileError();
    // Looks at the stream itself: the failure must still be visible to the caller after the
    // refusal.
    EXPECT_TRUE(in.bad());
  }
}

}  // namespace
