// DXF text of the in-memory DXF filer: the exact text form, a round trip that gives the same
// pairs (ids through their handles in a database), and text that is not DXF.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

#include "FilerTestSupport.h"
#include "db/AcDbDatabase.h"
#include "db/filer/DxfMemoryFiler.h"
#include "db/filer/DxfText.h"

namespace {

using filer_testing::code;

// Checks the text form of the DXF filer in both directions. Pairs go out through writeDxfText as
// lines of code and value and come back through readDxfText into a second filer, whose pairs are
// compared with the first. Ids are the one kind of value that needs help from outside: they are
// written as handles and need a database to be found again. Reading reports trouble in two ways,
// an unknown handle that lets the rest be read and malformed text that stops at a numbered line.
// textOf returns the whole text and checks that writing succeeded.
std::string textOf(const DxfMemoryFiler& filer) {
  std::ostringstream out;
  EXPECT_EQ(writeDxfText(filer, out), Acad::eOk);
  return out.str();
}

TEST(DxfText, GroupsAreWrittenAsCodeAndValueLines) {
  DxfMemoryFiler filer;
  const char bytes[] = {'\x00', '\x7f', '\xff'};
  filer.writeString(AcDb::kDxfStart, L"LINE");
  filer.writeSubclassMarker(L"AcDbEntity");
  // One point pair becomes three groups in the text, its y and z under codes 20 and 30.
  filer.writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(1.0, 2.5, -0.0));
  filer.writeInt16(AcDb::kDxfInt16, -1);
  filer.writeUInt8(code(280), 200);
  filer.writeDouble(AcDb::kDxfReal, 0.1);
  filer.writeDouble(code(41), 1e20);
  // The sum is not the double nearest to 0.3, so it needs 17 digits to read back as the same
  // value.
  filer.writeDouble(code(42), 0.1 + 0.2);
  filer.writeBinaryChunk(AcDb::kDxfBinaryChunk, ads_binary{3, const_cast<char*>(bytes)});
  // A raw line feed would end the value line early, so it is written as ^J. A caret itself becomes
  // a caret and a space, which keeps the two apart.
  filer.writeString(AcDb::kDxfXTextString, L"a\u00e1\u03b1\nb^");
  filer.writeBool(code(290), true);
  // Codes are right-aligned in three columns. Reals carry a point even in exponent form, as in
  // 1.0e+20, and letters beyond ASCII are written in UTF-8. The unsigned 200 appears as -56, since
  // code 280 holds a signed byte.
  const std::string expected =
      "  0\nLINE\n"
      "100\nAcDbEntity\n"
      " 10\n1.0\n 20\n2.5\n 30\n-0.0\n"
      " 70\n-1\n"
      "280\n-56\n"
      " 40\n0.1\n"
      " 41\n1.0e+20\n"
      " 42\n0.30000000000000004\n"
      "310\n007FFF\n"
      "300\na\xC3\xA1\xCE\xB1^Jb^ \n"
      "290\n1\n";
  EXPECT_EQ(textOf(filer), expected);
}

TEST(DxfText, RoundTripGivesIdenticalPairs) {
  AcDbDatabase database;
  // Both filers use this database, so a handle written from an id leads back to the same id.
  DxfMemoryFiler filer(AcDb::kFileFiler, &database);
  filer.writeString(AcDb::kDxfStart, L"MORCBARCUT");
  filer.writeAcDbHandle(code(5), AcDbHandle(0x1F));
  filer.writeSubclassMarker(L"MoRcBarCut");
  filer.writeString(AcDb::kDxfText, L"  leading and trailing  ");
  filer.writeString(code(2), L"");
  filer.writeString(code(3), L"tab\there, \U0001F600, \u00e1, ^caret^, cr\r");
  filer.writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(1e300, -1e-300, 0.1 + 0.2));
  // The reader must not join this group to the point before it, whose own 10, 20 and 30 are
  // already complete.
  filer.writeDouble(code(20), 7.0);  // a lone y after a point stays its own group
  filer.writeVector3d(AcDb::kDxfNormalX, AcGeVector3d(0, 0, 1));
  filer.writeDouble(AcDb::kDxfReal, -0.0);
  filer.writeDouble(code(41), std::numeric_limits<double>::denorm_min());
  filer.writeDouble(code(42), std::numeric_limits<double>::max());
  filer.writeDouble(code(43), -std::numeric_limits<double>::infinity());
  filer.writeDouble(AcDb::kDxfAngle, 3.141592653589793);
  filer.writeInt16(code(70), -32768);
  filer.writeInt32(code(90), std::numeric_limits<Adesk::Int32>::min());
  filer.writeInt64(code(160), std::numeric_limits<Adesk::Int64>::max());
  filer.writeInt8(code(280), -128);
  filer.writeBool(code(290), false);
  // The bytes after the first three are zero, so the round trip also covers long runs of zeros.
  const char bytes[127] = {1, 2, 3};
  filer.writeBinaryChunk(AcDb::kDxfBinaryChunk, ads_binary{127, const_cast<char*>(bytes)});
  // An empty chunk has to survive as a group of its own with no bytes.
  filer.writeBinaryChunk(AcDb::kDxfBinaryChunk, ads_binary{0, nullptr});
  filer.writeObjectId(AcDb::kDxfSoftPointerId, database.modelSpaceId());
  filer.writeObjectId(AcDb::kDxfHardPointerId, database.layerZero());
  filer.writeObjectId(AcDb::kDxfHardOwnershipId, AcDbObjectId::kNull);
  filer.writeObjectId(AcDb::kDxfSoftOwnershipId, database.namedObjectsDictionaryId());
  filer.writeString(AcDb::kDxfRegAppName, L"MOSH");
  filer.writeString(AcDb::kDxfXdHandle, L"2A");
  filer.writeDouble(code(1040), 2.5);
  ASSERT_EQ(filer.filerStatus(), Acad::eOk);

  std::istringstream in(textOf(filer));
  DxfMemoryFiler back(AcDb::kFileFiler, &database);
  EXPECT_EQ(readDxfText(in, back, &database), Acad::eOk) << back.errorMessage();
  // Pairs are compared rather than text, so the type of each value has to match as well.
  EXPECT_EQ(back.pairs(), filer.pairs());
}

TEST(DxfText, AnUnknownHandleGivesTheNullIdAndAStatusAndTheRestIsRead) {
  AcDbDatabase database;
  std::istringstream in("330\nFFFFF\n340\n0\n 70\n5\n");
  DxfMemoryFiler filer;
  // The status tells of the missing handle, but reading went on: the groups after it are stored as
  // well.
  EXPECT_EQ(readDxfText(in, filer, &database), Acad::eKeyNotFound);
  ASSERT_EQ(filer.pairs().size(), 3u);
  EXPECT_EQ(filer.pairs()[0], (DxfPair{330, AcDbObjectId::kNull}));
  // Handle 0 stands for the null id, so it is not a failed lookup.
  EXPECT_EQ(filer.pairs()[1], (DxfPair{340, AcDbObjectId::kNull}));
  EXPECT_EQ(filer.pairs()[2], (DxfPair{70, std::int64_t{5}}));
  EXPECT_NE(std::wstring(filer.errorMessage()).find(L"FFFFF"), std::wstring::npos);
}

TEST(DxfText, WithoutADatabaseOnlyTheNullHandleResolves) {
  std::istringstream in("340\n0\n330\n1A\n");
  DxfMemoryFiler filer;
  EXPECT_EQ(readDxfText(in, filer, nullptr), Acad::eKeyNotFound);
  // Both groups are kept, and the status comes from 1A, which cannot be looked up without a
  // database.
  EXPECT_EQ(filer.pairs().size(), 2u);
}

TEST(DxfText, TextFromOtherProgramsIsAccepted) {
  // CR LF line ends, codes padded either side, a 2-D point without its z group, an integer
  // right-aligned, a real without a fraction.
  std::istringstream in("  0\r\nLINE\r\n10 \r\n1\r\n 20\r\n2.5\r\n 70\r\n     3\r\n 40\r\n+4\r\n");
  DxfMemoryFiler filer;
  ASSERT_EQ(readDxfText(in, filer, nullptr), Acad::eOk) << filer.errorMessage();
  // The text has no group 30 after 10 and 20, so the point is completed with z = 0 and the
  // following 70 is read as its own group.
  const std::vector<DxfPair> expected = {
      {0, std::wstring(L"LINE")},
      {10, AcGePoint3d(1.0, 2.5, 0.0)},
      {70, std::int64_t{3}},
      {40, 4.0},
  };
  EXPECT_EQ(filer.pairs(), expected);
}

TEST(DxfText, TextThatIsNotDxfStopsWithTheLine) {
  const struct {
    const char* text;
    // Pairs completed before the bad line stay in the filer.
    std::size_t pairsRead;
    // Lines count from 1 and include both codes and values: in the first row "abc" is the third
    // line. When the value is missing altogether, the line named is that of its code, as in the
    // last row.
    const wchar_t* line;
  } cases[] = {
      {"  0\nLINE\nabc\nx\n", 1, L"line 3"},
      {" 70\n1\n 70\nseven\n", 1, L"line 4"},
      {" 40\n1.5x\n", 0, L"line 2"},
      {"310\nABC\n", 0, L"line 2"},
      {"310\nZZ\n", 0, L"line 2"},
      {" 70\n1\n 71\n", 1, L"line 3"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    DxfMemoryFiler filer;
    EXPECT_EQ(readDxfText(in, filer, nullptr), Acad::eFilerError) << c.text;
    EXPECT_EQ(filer.pairs().size(), c.pairsRead) << c.text;
    EXPECT_NE(std::wstring(filer.errorMessage()).find(c.line), std::wstring::npos)
        << c.text << " gave " << testing::PrintToString(std::wstring(filer.errorMessage()));
  }
}

}  // namespace
