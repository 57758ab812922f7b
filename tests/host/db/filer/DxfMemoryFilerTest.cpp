// The in-memory DXF filer: values typed by group code, integers readable at any width,
// push-back, the subclass / end-of-object / embedded-object tests, and kept errors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "FilerTestSupport.h"
#include "db/filer/DxfMemoryFiler.h"
#include "rx/AcRxClass.h"

namespace {

using filer_testing::code;
using filer_testing::fakeId;

// Exercises the in-memory DXF filer by writing groups into it and reading them back through result
// buffers. The tests share one path: typed write calls or appendPair store code/value pairs,
// readOne takes the next one, and the test looks at the union member that the group code selects.
// readOne checks the status but returns the buffer on failure too, so callers can also look at
// what a failed read left in it. Two pieces of filer state matter throughout: the read position,
// which moves with each group taken, and the kept failure, which blocks further reads and writes
// until resetFilerStatus. The last test stands apart and checks the table from group code to value
// type.
resbuf readOne(DxfMemoryFiler& filer, Acad::ErrorStatus expected = Acad::eOk) {
  resbuf rb{};
  EXPECT_EQ(filer.readResBuf(&rb), expected);
  return rb;
}

// Integers written at one width and read through the code's type.
struct WidthCase {
  // Printed with a failed check, since the loop shares one set of assertions among the rows.
  const char* name;
  std::function<Acad::ErrorStatus(DxfMemoryFiler&)> write;
  int code;
  // Picks the union member to compare. It has to match the code's type, because the 16-bit, 32-bit
  // and 64-bit codes fill different members of resval.
  std::function<Adesk::Int64(const resbuf&)> field;
  Adesk::Int64 expected;
};

// The three accessors widen to 64 bits so that one expected type serves the whole table.
Adesk::Int64 rint(const resbuf& rb) { return rb.resval.rint; }
Adesk::Int64 rlong(const resbuf& rb) { return rb.resval.rlong; }
Adesk::Int64 int64(const resbuf& rb) { return rb.resval.mnInt64; }

TEST(DxfMemoryFiler, IntegersAreReadableAtTheCodesWidth) {
  // The group code, not the write call, decides the width that is read. A value too wide keeps its
  // low bits: 70000 - 65536 = 4464 for a 16-bit code, and 200 - 256 = -56 for the signed 8-bit
  // code 280. 0xFFFFFFFF turns into -1 at 32 bits, while an unsigned 65535 fits there and stays as
  // it is. The boolean code 290 turns 2 into 1.
  const WidthCase cases[] = {
      {"74 written 32-bit, read 16-bit", [](auto& f) { return f.writeInt32(code(74), 12); }, 74, rint, 12},
      {"74 too wide for 16 bits", [](auto& f) { return f.writeInt32(code(74), 70000); }, 74, rint, 4464},
      {"280 written unsigned 8-bit, read signed", [](auto& f) { return f.writeUInt8(code(280), 200); }, 280, rint,
       -56},
      {"280 written 16-bit", [](auto& f) { return f.writeInt16(code(280), 16); }, 280, rint, 16},
      {"70 written 8-bit", [](auto& f) { return f.writeInt8(code(70), -3); }, 70, rint, -3},
      {"90 written 8-bit", [](auto& f) { return f.writeInt8(code(90), -1); }, 90, rlong, -1},
      {"90 written unsigned 32-bit", [](auto& f) { return f.writeUInt32(code(90), 0xFFFFFFFFu); }, 90, rlong, -1},
      {"90 written 16-bit unsigned", [](auto& f) { return f.writeUInt16(code(90), 65535); }, 90, rlong, 65535},
      {"160 written 32-bit", [](auto& f) { return f.writeInt32(code(160), -5); }, 160, int64, -5},
      {"160 full width", [](auto& f) { return f.writeInt64(code(160), 1ll << 40); }, 160, int64, 1ll << 40},
      {"290 written bool", [](auto& f) { return f.writeBool(code(290), true); }, 290, rint, 1},
      {"290 written as 2", [](auto& f) { return f.writeInt16(code(290), 2); }, 290, rint, 1},
      {"1071 written 16-bit", [](auto& f) { return f.writeInt16(code(1071), -7); }, 1071, rlong, -7},
      {"1070 written boolean", [](auto& f) { return f.writeBoolean(code(1070), Adesk::kTrue); }, 1070, rint, 1},
  };
  for (const WidthCase& c : cases) {
    // A new filer per row keeps position and failure state from leaking into the next one.
    DxfMemoryFiler filer;
    // A failed write ends the test here, as there would be no group for the read below.
    ASSERT_EQ(c.write(filer), Acad::eOk) << c.name;
    const resbuf rb = readOne(filer);
    EXPECT_EQ(rb.restype, c.code) << c.name;
    EXPECT_EQ(c.field(rb), c.expected) << c.name;
  }
}

TEST(DxfMemoryFiler, ValuesComeBackInTheMemberTheCodeSelects) {
  DxfMemoryFiler filer;
  // The zero byte in the middle shows that the chunk travels by its length and is not cut like a C
  // string.
  const char bytes[] = {'\x01', '\x00', '\xfe'};
  // The second character lies outside the 16-bit range, so it takes two units where wchar_t has 16
  // bits.
  filer.writeString(AcDb::kDxfText, L"\u03b1\U0001F600");
  filer.writeDouble(AcDb::kDxfReal, -0.0);
  filer.writeInt16(AcDb::kDxfReal, 3);  // an integer is accepted for a real
  filer.writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(1, 2, 3));
  filer.writeVector3d(AcDb::kDxfXCoord, AcGeVector3d(0, 0, 1));  // group 10 also carries vectors
  filer.writePoint2d(code(11), AcGePoint2d(4, 5));
  // ads_binary holds a non-const pointer, hence the cast.
  filer.writeBinaryChunk(AcDb::kDxfBinaryChunk, ads_binary{3, const_cast<char*>(bytes)});
  filer.writeObjectId(AcDb::kDxfSoftPointerId, fakeId(0x4000));
  filer.writeAcDbHandle(code(5), AcDbHandle(0x2AF));
  filer.writeSubclassMarker(L"AcDbEntity");
  // One check covers the writes above, because a failure in an earlier one would still be held
  // here.
  ASSERT_EQ(filer.filerStatus(), Acad::eOk);

  resbuf rb = readOne(filer);
  EXPECT_EQ(rb.restype, 1);
  EXPECT_STREQ(rb.resval.rstring, L"\u03b1\U0001F600");
  rb = readOne(filer);
  EXPECT_EQ(rb.restype, 40);
  // Negative zero compares equal to 0.0, so the sign bit has to be tested by itself.
  EXPECT_TRUE(std::signbit(rb.resval.rreal));
  // This takes the second group 40, the one written as the integer 3.
  EXPECT_EQ(readOne(filer).resval.rreal, 3.0);
  rb = readOne(filer);
  EXPECT_EQ(rb.restype, 10);
  EXPECT_EQ(rb.resval.rpoint[0], 1.0);
  EXPECT_EQ(rb.resval.rpoint[1], 2.0);
  EXPECT_EQ(rb.resval.rpoint[2], 3.0);
  // The second group 10 is the vector (0, 0, 1), so its z tells it apart from the point before it.
  EXPECT_EQ(readOne(filer).resval.rpoint[2], 1.0);
  rb = readOne(filer);
  EXPECT_EQ(rb.restype, 11);
  // The 2-D point (4, 5) was stored without a z and reads back with z = 0.
  EXPECT_EQ(rb.resval.rpoint[2], 0.0);
  rb = readOne(filer);
  EXPECT_EQ(rb.restype, 310);
  ASSERT_EQ(rb.resval.rbinary.clen, 3);
  EXPECT_EQ(std::memcmp(rb.resval.rbinary.buf, bytes, 3), 0);
  rb = readOne(filer);
  EXPECT_EQ(rb.restype, 330);
  // The id travels in the first element of the ads name and the second stays 0; dxfIdFromAdsName
  // turns the pair back into the same id.
  EXPECT_EQ(rb.resval.rlname[0], 0x4000);
  EXPECT_EQ(rb.resval.rlname[1], 0);
  EXPECT_EQ(dxfIdFromAdsName(rb.resval.rlname), fakeId(0x4000));
  rb = readOne(filer);
  EXPECT_EQ(rb.restype, 5);
  // A handle comes out as upper-case hexadecimal text without a prefix: 0x2AF gives "2AF".
  EXPECT_STREQ(rb.resval.rstring, L"2AF");
  rb = readOne(filer);
  EXPECT_EQ(rb.restype, 100);
  EXPECT_STREQ(rb.resval.rstring, L"AcDbEntity");
  EXPECT_TRUE(filer.atEOF());
}

TEST(DxfMemoryFiler, ResultBuffersWriteAndReadTheSameValues) {
  DxfMemoryFiler filer;
  // The buffers start value-initialised, so the lines below set just the code and the one member
  // that code selects.
  std::vector<resbuf> written(5);
  written[0].restype = 70, written[0].resval.rint = -2;
  written[1].restype = 91, written[1].resval.rlong = 123456;
  written[2].restype = 41, written[2].resval.rreal = 0.5;
  written[3].restype = 2, written[3].resval.rstring = const_cast<ACHAR*>(L"NAME");
  written[4].restype = 360;
  // An id has no member of its own in a result buffer; it must be converted to an ads name first,
  // and back again after the read.
  dxfAdsNameFromId(written[4].resval.rlname, fakeId(0x5000));
  for (const resbuf& rb : written) ASSERT_EQ(filer.writeResBuf(rb), Acad::eOk);

  EXPECT_EQ(readOne(filer).resval.rint, -2);
  EXPECT_EQ(readOne(filer).resval.rlong, 123456);
  EXPECT_EQ(readOne(filer).resval.rreal, 0.5);
  EXPECT_STREQ(readOne(filer).resval.rstring, L"NAME");
  const resbuf id = readOne(filer);
  EXPECT_EQ(dxfIdFromAdsName(id.resval.rlname), fakeId(0x5000));
}

TEST(DxfMemoryFiler, AValueTheCodeCannotCarryIsRefused) {
  DxfMemoryFiler filer;
  // Group 70 holds 16-bit integers. The reverse direction, an integer for a real code, is accepted
  // elsewhere in these tests, but a real is not converted to an integer.
  EXPECT_EQ(filer.writeDouble(code(70), 1.5), Acad::eInvalidDxfCode);
  // The refused value leaves no pair behind, so a failed write cannot shift the groups that
  // follow.
  EXPECT_TRUE(filer.pairs().empty());
  EXPECT_NE(std::wstring(filer.errorMessage()).find(L"70"), std::wstring::npos);
  // The value itself would suit group 70; the status returned is the one kept from the refused
  // double.
  EXPECT_EQ(filer.writeInt16(code(70), 1), Acad::eInvalidDxfCode) << "writes stop while the filer holds a failure";

  const struct {
    const char* name;
    std::function<Acad::ErrorStatus(DxfMemoryFiler&)> write;
  } refused[] = {
      {"string to an integer code", [](auto& f) { return f.writeString(code(90), L"1"); }},
      {"id to a string code", [](auto& f) { return f.writeObjectId(code(1), fakeId(8)); }},
      {"point to a real code", [](auto& f) { return f.writePoint3d(code(40), AcGePoint3d()); }},
      {"integer to an id code", [](auto& f) { return f.writeInt32(code(340), 1); }},
      {"integer to a string code", [](auto& f) { return f.writeInt16(code(300), 1); }},
  };
  for (const auto& c : refused) {
    // With a shared filer the first refusal would be kept and the later rows would pass without
    // their own value being tested.
    DxfMemoryFiler fresh;
    EXPECT_EQ(c.write(fresh), Acad::eInvalidDxfCode) << c.name;
  }
}

// A result buffer carries its group code in a short: a wider code would come out as another
// group with its value typed by the wide one. Such codes are refused, as are reals and points
// that are not finite when the filer reads a file.
TEST(DxfMemoryFiler, CodesBeyondAShortAndNumbersThatAreNotFiniteAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    AcDb::FilerType type;
    DxfPair pair;
    Acad::ErrorStatus expected;
    const wchar_t* message;
  };
  // 65546 - 65536 = 10, so cut to a short this code would pass for a point group while its value
  // is text. The rows around the limits show the range: 32768 and -32769 are refused, -32768 is
  // accepted. The finite check depends on the filer type, so the same NaN fails for kFileFiler and
  // passes for kCopyFiler.
  const Case cases[] = {
      {"code 65536 + 10 (a point code once wrapped)", AcDb::kFileFiler, {65546, std::wstring(L"x")},
       Acad::eInvalidDxfCode, L"group code 65546 is out of range"},
      {"code 32768", AcDb::kCopyFiler, {32768, std::wstring(L"x")}, Acad::eInvalidDxfCode, L"out of range"},
      {"code -32769", AcDb::kFileFiler, {-32769, std::wstring(L"x")}, Acad::eInvalidDxfCode, L"out of range"},
      {"code -32768", AcDb::kFileFiler, {-32768, std::wstring(L"x")}, Acad::eOk, L""},
      {"a NaN real", AcDb::kFileFiler, {40, nan}, Acad::eFilerError, L"group 40 holds a number that is not finite"},
      {"an infinite point", AcDb::kFileFiler, {10, AcGePoint3d(0, -inf, 0)}, Acad::eFilerError, L"group 10"},
      {"an infinite extended data real", AcDb::kFileFiler, {1040, inf}, Acad::eFilerError, L"group 1040"},
      {"a NaN real in a copy", AcDb::kCopyFiler, {40, nan}, Acad::eOk, L""},
  };
  for (const Case& c : cases) {
    DxfMemoryFiler filer(c.type);
    // appendPair takes the pair unchecked, which is what lets a bad one reach the read; the
    // refusal under test happens in readResBuf.
    ASSERT_EQ(filer.appendPair(c.pair), Acad::eOk) << c.name;
    resbuf rb{};
    EXPECT_EQ(filer.readResBuf(&rb), c.expected) << c.name;
    // For the accepted rows the expected message is empty. An empty string is found in whatever
    // text is searched, so this line tests nothing there and the status check carries the row.
    EXPECT_NE(std::wstring(filer.errorMessage()).find(c.message), std::wstring::npos) << filer.errorMessage();
    if (c.expected != Acad::eOk) {
      EXPECT_EQ(rb.restype, static_cast<short>(AcDb::kDxfInvalid)) << c.name << ": nothing is handed out";
      // The position stays before the refused group.
      EXPECT_EQ(filer.position(), 0u) << c.name;
    }
  }
}

TEST(DxfMemoryFiler, PushBackMakesTheNextReadAnswerTheLastGroupAgain) {
  DxfMemoryFiler filer;
  filer.writeInt32(AcDb::kDxfInt32, 2);
  filer.writeObjectId(AcDb::kDxfSoftPointerId, fakeId(16));
  filer.writeInt16(AcDb::kDxfInt16, 9);

  EXPECT_EQ(readOne(filer).restype, 90);
  EXPECT_EQ(readOne(filer).restype, 330);
  filer.pushBackItem();
  // The second call has no effect: the next two reads give 330 and 70, not 90 and 330.
  filer.pushBackItem();  // only the last group goes back
  EXPECT_EQ(readOne(filer).restype, 330);
  EXPECT_EQ(readOne(filer).restype, 70);

  // A failed read at the end leaves the last group to push back.
  readOne(filer, Acad::eEndOfFile);
  // The failure from the end of the data would block the next read, so it is cleared first.
  filer.resetFilerStatus();
  // The failed read did not replace the remembered group, so this steps back to group 70.
  filer.pushBackItem();
  EXPECT_EQ(readOne(filer).restype, 70);
}

TEST(DxfMemoryFiler, ReadAtTheEndFailsAndPersistsUntilReset) {
  DxfMemoryFiler filer;
  filer.writeInt16(AcDb::kDxfInt16, 1);
  readOne(filer);
  const resbuf atEnd = readOne(filer, Acad::eEndOfFile);
  EXPECT_EQ(atEnd.restype, AcDb::kDxfInvalid);
  // Rewinding moves the position but leaves the kept failure, so the next read still answers
  // eEndOfFile.
  filer.rewindFiler();
  EXPECT_EQ(readOne(filer, Acad::eEndOfFile).restype, AcDb::kDxfInvalid) << "the failure persists";
  filer.resetFilerStatus();
  // No second rewind is needed: the earlier one took effect although the filer held a failure.
  EXPECT_EQ(readOne(filer).restype, 70);
}

TEST(DxfMemoryFiler, SubclassMarkersAreFoundAndConsumedOnlyWhenNamed) {
  DxfMemoryFiler filer;
  filer.writeSubclassMarker(L"MoFqEntity");
  filer.writeInt16(AcDb::kDxfInt16, 1);

  // A marker with another name gives false and stays in place, so a reader can ask for one class
  // after another.
  EXPECT_FALSE(filer.atSubclassData(L"MoRcEntity"));
  EXPECT_EQ(filer.position(), 0u);
  EXPECT_FALSE(filer.atSubclassData(L"mofqentity")) << "names compare exactly";
  // A match also takes the marker, moving the position from 0 to 1. The call therefore changes
  // state and cannot be repeated as a plain query, as the check two lines below shows.
  EXPECT_TRUE(filer.atSubclassData(L"MoFqEntity"));
  EXPECT_EQ(filer.position(), 1u);
  EXPECT_FALSE(filer.atSubclassData(L"MoFqEntity")) << "the next group is not a marker";
  EXPECT_EQ(readOne(filer).restype, 70);
}

TEST(DxfMemoryFiler, EndOfObjectExtendedDataAndEmbeddedObjects) {
  DxfMemoryFiler filer;
  // Four groups in order: 70, the embedded object marker 101, the application name 1001 and the
  // object start 0. The checks below walk through them, with reads and a taken marker moving the
  // position.
  filer.writeInt16(AcDb::kDxfInt16, 1);
  filer.writeEmbeddedObjectStart();
  filer.writeString(AcDb::kDxfRegAppName, L"APP");
  filer.writeString(AcDb::kDxfStart, L"LINE");

  EXPECT_FALSE(filer.atEndOfObject());
  EXPECT_FALSE(filer.atEmbeddedObjectStart());
  readOne(filer);
  EXPECT_FALSE(filer.atExtendedData());
  // A true answer also takes the marker, which is why the next line already sees the extended
  // data.
  EXPECT_TRUE(filer.atEmbeddedObjectStart());
  // This test takes nothing, as group 1001 is still there for the next readOne.
  EXPECT_TRUE(filer.atExtendedData());
  // Extended data still belongs to the object, so it does not count as the object's end.
  EXPECT_FALSE(filer.atEndOfObject());
  readOne(filer);
  EXPECT_TRUE(filer.atEndOfObject()) << "group 0 starts the next object";
  EXPECT_FALSE(filer.atEOF());
  readOne(filer);
  // After the last group the object has ended too, although no further group 0 follows.
  EXPECT_TRUE(filer.atEndOfObject());
  EXPECT_TRUE(filer.atEOF());

  // Taking a group moves the position but keeps the pair in the list, so the marker can still be
  // examined here.
  EXPECT_EQ(filer.pairs()[1], (DxfPair{101, std::wstring(L"Embedded Object")}));
}

// An object that embeds another reads its own groups until a read does not succeed: at the
// embedded object's start the read answers eEndOfFile, hands out nothing and keeps no failure,
// so the marker is then taken and the embedded object's groups follow.
TEST(DxfMemoryFiler, ReadsStopAtAnEmbeddedObjectUntilItsStartIsTaken) {
  DxfMemoryFiler filer;
  filer.writeInt32(code(90), 2);
  filer.writeEmbeddedObjectStart();
  filer.writeSubclassMarker(L"AcDbEntity");
  filer.writeString(code(8), L"0");

  EXPECT_EQ(readOne(filer).restype, 90);
  // Two rounds show that the stop is repeatable: the first read neither passes the marker nor
  // changes the answer of the second.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const resbuf stopped = readOne(filer, Acad::eEndOfFile);
    EXPECT_EQ(stopped.restype, AcDb::kDxfInvalid);
    EXPECT_EQ(filer.position(), 1u) << "the marker stays for atEmbeddedObjectStart";
    EXPECT_EQ(filer.filerStatus(), Acad::eOk) << "the end of the object's own groups is no failure";
  }
  // Without this rule the step back would go to group 90, and the object would read its own value
  // twice.
  filer.pushBackItem();
  EXPECT_EQ(filer.position(), 1u) << "a read that stopped leaves nothing to push back";
  // The stop at the marker is not the end of the outer object; that takes a group 0 or the end of
  // the data.
  EXPECT_FALSE(filer.atEndOfObject());
  // Taking the marker lifts the stop. If it were not found, the checks below would face the same
  // blocked read, so the test ends here.
  ASSERT_TRUE(filer.atEmbeddedObjectStart());
  EXPECT_TRUE(filer.atSubclassData(L"AcDbEntity"));
  EXPECT_EQ(readOne(filer).restype, 8);

  // A 101 group with another value is no embedded object: it is read as any group.
  DxfMemoryFiler other;
  other.writeString(code(101), L"AcDbLine");
  EXPECT_FALSE(other.atEmbeddedObjectStart());
  EXPECT_EQ(readOne(other).restype, 101);
}

TEST(DxfMemoryFiler, SetErrorKeepsTheStatusAndTheFormattedMessage) {
  DxfMemoryFiler filer;
  EXPECT_EQ(filer.setError(Acad::eBadDxfSequence, L"\nError: expected group code %d", 70), Acad::eBadDxfSequence);
  EXPECT_EQ(filer.filerStatus(), Acad::eBadDxfSequence);
  // The leading newline is part of the message and is kept.
  EXPECT_STREQ(filer.errorMessage(), L"\nError: expected group code 70");

  filer.resetFilerStatus();
  EXPECT_EQ(filer.filerStatus(), Acad::eOk);
  EXPECT_STREQ(filer.errorMessage(), L"");

  // "%s" takes wide text, as the platform's format strings expect; "%hs" narrow text.
  EXPECT_EQ(filer.setError(L"object: %s, %hs %.2f", L"MoRcBarCut", "at", 1.5), Acad::eFilerError);
  EXPECT_STREQ(filer.errorMessage(), L"object: MoRcBarCut, at 1.50");
  filer.setError(Acad::eInvalidDxfCode, L"again");
  // The same overload keeps eInvalidDxfCode here, because the call above has left that failure in
  // place.
  EXPECT_EQ(filer.setError(L"no status given"), Acad::eInvalidDxfCode) << "an existing failure is kept";
}

TEST(DxfMemoryFiler, TypeDatabaseVersionAndClass) {
  // Built without arguments, the filer is a file filer with no database.
  DxfMemoryFiler filer;
  EXPECT_EQ(filer.filerType(), AcDb::kFileFiler);
  EXPECT_EQ(filer.database(), nullptr);
  // Both outputs start at zero, so the values checked below must come from the call.
  AcDb::DwgVersion version{};
  AcDb::MaintenanceReleaseVersion maintenance{};
  filer.dwgVersion(version, maintenance);
  EXPECT_EQ(static_cast<int>(version), 29);
  EXPECT_EQ(static_cast<int>(maintenance), 6);
  ASSERT_NE(AcDbDxfFiler::desc(), nullptr);
  // The class reported is the base AcDbDxfFiler, not a run-time class of the memory filer's own.
  EXPECT_STREQ(filer.isA()->name(), L"AcDbDxfFiler");
  EXPECT_TRUE(filer.isKindOf(AcRxObject::desc()));
}

TEST(DxfGroupCodes, RangesOfTheReference) {
  const struct {
    int code;
    DxfValueType type;
  } cases[] = {
      {0, DxfValueType::String},         {5, DxfValueType::String},        {10, DxfValueType::Point},
      {20, DxfValueType::Double},        {39, DxfValueType::Double},       {40, DxfValueType::Double},
      {50, DxfValueType::Double},        {62, DxfValueType::Int16},        {74, DxfValueType::Int16},
      {80, DxfValueType::Unknown},       {90, DxfValueType::Int32},        {100, DxfValueType::String},
      {101, DxfValueType::String},       {102, DxfValueType::String},      {105, DxfValueType::Handle},
      {110, DxfValueType::Point},        {140, DxfValueType::Double},      {160, DxfValueType::Int64},
      {170, DxfValueType::Int16},        {210, DxfValueType::Point},       {230, DxfValueType::Double},
      {270, DxfValueType::Int16},        {280, DxfValueType::Int8},        {290, DxfValueType::Bool},
      {300, DxfValueType::String},       {310, DxfValueType::BinaryChunk}, {320, DxfValueType::ObjectId},
      {330, DxfValueType::ObjectId},     {369, DxfValueType::ObjectId},    {370, DxfValueType::Int16},
      {390, DxfValueType::ObjectId},     {400, DxfValueType::Int16},       {410, DxfValueType::String},
      {420, DxfValueType::Int32},        {430, DxfValueType::String},      {440, DxfValueType::Int32},
      {460, DxfValueType::Double},       {470, DxfValueType::String},      {999, DxfValueType::String},
      {1000, DxfValueType::String},      {1004, DxfValueType::BinaryChunk}, {1005, DxfValueType::String},
      {1010, DxfValueType::Point},       {1040, DxfValueType::Double},     {1070, DxfValueType::Int16},
      {1071, DxfValueType::Int32},       {1072, DxfValueType::Unknown},    {-1, DxfValueType::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(dxfValueType(c.code), c.type) << "group " << c.code;
}

}  // namespace
