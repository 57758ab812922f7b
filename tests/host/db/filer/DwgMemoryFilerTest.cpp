// The in-memory DWG filer: every item kind round-trips with its edge values, the log and the
// bytes show the documented encoding, and failures (end of stream, injected) persist.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "FilerTestSupport.h"
#include "db/filer/AcDbFilerController.h"
#include "db/filer/DwgMemoryFiler.h"
#include "rx/AcRxClass.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

using filer_testing::fakeId;
// Comparing bit patterns tells -0.0 from 0.0, which == calls equal, so a lost sign bit shows as a
// failure.
std::uint64_t bitsOf(double value) { return std::bit_cast<std::uint64_t>(value); }

// One item: how to write it through the filer interface, its expected log entry size, and
// how to read it back and check the value.
struct ItemCase {
  std::string name;
  DwgItemKind kind;
  // Bytes the item takes in the stream. The round-trip test adds these up to predict the offset of
  // each following item.
  Adesk::Int64 size;
  std::function<Acad::ErrorStatus(AcDbDwgFiler&)> write;
  // Must consume exactly what write appended, since the cases are read back to back from one
  // stream and a wrong length would shift every later case.
  std::function<void(AcDbDwgFiler&)> readAndCheck;
};

// Serves the types passed by value whose stream width equals sizeof(T). The lambdas capture by
// copy because they run after this function has returned, when its parameters are gone.
template <typename T>
ItemCase scalarCase(std::string name, DwgItemKind kind, Acad::ErrorStatus (AcDbDwgFiler::*write)(T),
                    Acad::ErrorStatus (AcDbDwgFiler::*read)(T*), T value) {
  return {name, kind, static_cast<Adesk::Int64>(sizeof(T)), [=](AcDbDwgFiler& f) { return (f.*write)(value); },
          [=](AcDbDwgFiler& f) {
            T got{};
            EXPECT_EQ((f.*read)(&got), Acad::eOk) << name;
            EXPECT_EQ(got, value) << name;
          }};
}

// Kept apart from scalarCase because its == check would accept 0.0 where -0.0 was written.
ItemCase doubleCase(std::string name, double value) {
  return {name, DwgItemKind::Double, 8, [=](AcDbDwgFiler& f) { return f.writeDouble(value); },
          [=](AcDbDwgFiler& f) {
            // Starts at a value no case uses, so a read that leaves the output untouched cannot
            // pass.
            double got = 1.0;
            EXPECT_EQ(f.readDouble(&got), Acad::eOk);
            EXPECT_EQ(bitsOf(got), bitsOf(value)) << name;
          }};
}

// For types the filer takes by const reference. The size is given by the caller instead of taken
// from sizeof(T), so the expected stream width does not depend on how T is laid out in memory: a
// Point3d is three doubles, 24 bytes.
template <typename T>
ItemCase byRefCase(std::string name, DwgItemKind kind, Adesk::Int64 size,
                      Acad::ErrorStatus (AcDbDwgFiler::*write)(const T&), Acad::ErrorStatus (AcDbDwgFiler::*read)(T*),
                      T value) {
  return {name, kind, size, [=](AcDbDwgFiler& f) { return (f.*write)(value); },
          [=](AcDbDwgFiler& f) {
            T got{};
            EXPECT_EQ((f.*read)(&got), Acad::eOk) << name;
            EXPECT_TRUE(got == value) << name;
          }};
}

// The typed ids share one helper: the plain id is wrapped in Id for writing, and what comes back
// is compared with the plain id. Each takes 8 bytes, the null id included.
template <typename Id>
ItemCase idCase(std::string name, DwgItemKind kind, Acad::ErrorStatus (AcDbDwgFiler::*write)(const Id&),
                Acad::ErrorStatus (AcDbDwgFiler::*read)(Id*), AcDbObjectId value) {
  return {name, kind, 8, [=](AcDbDwgFiler& f) { return (f.*write)(Id(value)); },
          [=](AcDbDwgFiler& f) {
            Id got;
            EXPECT_EQ((f.*read)(&got), Acad::eOk) << name;
            EXPECT_EQ(got, value) << name;
          }};
}

// A string is a 4-byte count and then two bytes for each UTF-16 unit, so "Bar 12" takes 4 + 2 * 6
// = 16 bytes. The expected text is separate from the value because a null pointer is written like
// an empty string and comes back as one. Only the pointer is captured, so the value must outlive
// the case, as a literal does.
ItemCase stringCase(std::string name, const wchar_t* value, Adesk::Int64 utf16Units, std::wstring expected) {
  return {name, DwgItemKind::String, 4 + 2 * utf16Units, [=](AcDbDwgFiler& f) { return f.writeString(value); },
          [=](AcDbDwgFiler& f) {
            ACHAR* got = nullptr;
            EXPECT_EQ(f.readString(&got), Acad::eOk) << name;
            // Leaves the lambda on null, since building a std::wstring from a null pointer is
            // undefined.
            ASSERT_NE(got, nullptr) << name;
            EXPECT_EQ(std::wstring(got), expected) << name;
            // readString hands over an array that the caller must release.
            delete[] got;
          }};
}

// The order of this list is the order of the items in the stream. The non-BMP string counts 5
// units for its 4 characters, because U+1F600 takes two, which makes 4 + 10 = 14 bytes.
std::vector<ItemCase> allItemCases() {
  using F = AcDbDwgFiler;
  // Starts with a zero byte and includes values above 0x7f, so code that treats the data as text
  // or as signed numbers would lose something. The [=] lambdas copy the whole array, so the cases
  // stay valid after this function returns.
  const char chunk[] = {'\x00', '\x7f', '\x80', '\xff', 'x'};
  return {
      scalarCase<Adesk::Int8>("Int8 -1", DwgItemKind::Int8, &F::writeInt8, &F::readInt8, -1),
      scalarCase<Adesk::Int8>("Int8 min", DwgItemKind::Int8, &F::writeInt8, &F::readInt8, -128),
      scalarCase<Adesk::UInt8>("UInt8 max", DwgItemKind::UInt8, &F::writeUInt8, &F::readUInt8, 255),
      scalarCase<Adesk::Int16>("Int16 min", DwgItemKind::Int16, &F::writeInt16, &F::readInt16, -32768),
      scalarCase<Adesk::UInt16>("UInt16 max", DwgItemKind::UInt16, &F::writeUInt16, &F::readUInt16, 65535),
      scalarCase<Adesk::Int32>("Int32 min", DwgItemKind::Int32, &F::writeInt32, &F::readInt32,
                               std::numeric_limits<Adesk::Int32>::min()),
      scalarCase<Adesk::UInt32>("UInt32 max", DwgItemKind::UInt32, &F::writeUInt32, &F::readUInt32,
                                std::numeric_limits<Adesk::UInt32>::max()),
      scalarCase<Adesk::Int64>("Int64 min", DwgItemKind::Int64, &F::writeInt64, &F::readInt64,
                               std::numeric_limits<Adesk::Int64>::min()),
      scalarCase<Adesk::UInt64>("UInt64 max", DwgItemKind::UInt64, &F::writeUInt64, &F::readUInt64,
                                std::numeric_limits<Adesk::UInt64>::max()),
      scalarCase<bool>("Bool true", DwgItemKind::Bool, &F::writeBool, &F::readBool, true),
      scalarCase<bool>("Bool false", DwgItemKind::Bool, &F::writeBool, &F::readBool, false),
      scalarCase<Adesk::Boolean>("Boolean true", DwgItemKind::Boolean, &F::writeBoolean, &F::readBoolean,
                                 Adesk::kTrue),
      doubleCase("Double -0.0", -0.0),
      doubleCase("Double denormal min", std::numeric_limits<double>::denorm_min()),
      doubleCase("Double max", std::numeric_limits<double>::max()),
      doubleCase("Double 0.1", 0.1),
      byRefCase<AcGePoint2d>("Point2d", DwgItemKind::Point2d, 16, &F::writePoint2d, &F::readPoint2d, {1.5, -2.25}),
      byRefCase<AcGePoint3d>("Point3d", DwgItemKind::Point3d, 24, &F::writePoint3d, &F::readPoint3d,
                                {1e300, -1e-300, 3.0}),
      byRefCase<AcGeVector2d>("Vector2d", DwgItemKind::Vector2d, 16, &F::writeVector2d, &F::readVector2d,
                                 {0.0, 1.0}),
      byRefCase<AcGeVector3d>("Vector3d", DwgItemKind::Vector3d, 24, &F::writeVector3d, &F::readVector3d,
                                 {0.6, 0.8, -0.0}),
      byRefCase<AcGeScale3d>("Scale3d", DwgItemKind::Scale3d, 24, &F::writeScale3d, &F::readScale3d,
                                {2.0, 2.0, 0.5}),
      stringCase("String plain", L"Bar 12", 6, L"Bar 12"),
      stringCase("String non-BMP", L"\u00e1\u03b1\U0001F600z", 5, L"\u00e1\u03b1\U0001F600z"),
      stringCase("String empty", L"", 0, L""),
      stringCase("String null", nullptr, 0, L""),
      {"Bytes", DwgItemKind::Bytes, 5, [=](F& f) { return f.writeBytes(chunk, sizeof chunk); },
       [=](F& f) {
         char got[sizeof chunk] = {};
         EXPECT_EQ(f.readBytes(got, sizeof got), Acad::eOk);
         // memcmp, because a string comparison would stop at the leading zero byte.
         EXPECT_EQ(std::memcmp(got, chunk, sizeof chunk), 0);
       }},
      {"BChunk", DwgItemKind::BChunk, 4 + 5,
       [=](F& f) { return f.writeBChunk(ads_binary{5, const_cast<char*>(chunk)}); },
       [=](F& f) {
         ads_binary got{};
         EXPECT_EQ(f.readBChunk(&got), Acad::eOk);
         // Stops before the memcmp below, which reads five bytes and needs a buffer that long.
         ASSERT_EQ(got.clen, 5);
         EXPECT_EQ(std::memcmp(got.buf, chunk, 5), 0);
         // As with readString, the buffer filled by readBChunk belongs to the caller.
         delete[] got.buf;
       }},
      byRefCase<AcDbHandle>("Handle", DwgItemKind::Handle, 8, &F::writeAcDbHandle, &F::readAcDbHandle,
                            AcDbHandle(0xFEDCBA9876543210ull)),
      {"Address", DwgItemKind::Address, 8, [](F& f) { return f.writeAddress(reinterpret_cast<void*>(0xABCDEF0)); },
       [](F& f) {
         // The address is carried purely as an 8-byte number and is not dereferenced, so an
         // arbitrary value will do.
         void* got = nullptr;
         EXPECT_EQ(f.readAddress(&got), Acad::eOk);
         EXPECT_EQ(got, reinterpret_cast<void*>(0xABCDEF0));
       }},
      idCase<AcDbHardOwnershipId>("HardOwnershipId", DwgItemKind::HardOwnershipId, &F::writeHardOwnershipId,
                                  &F::readHardOwnershipId, fakeId(0x1000)),
      idCase<AcDbSoftOwnershipId>("SoftOwnershipId", DwgItemKind::SoftOwnershipId, &F::writeSoftOwnershipId,
                                  &F::readSoftOwnershipId, fakeId(0x2000)),
      idCase<AcDbHardPointerId>("HardPointerId", DwgItemKind::HardPointerId, &F::writeHardPointerId,
                                &F::readHardPointerId, fakeId(0x3000)),
      idCase<AcDbSoftPointerId>("SoftPointerId null", DwgItemKind::SoftPointerId, &F::writeSoftPointerId,
                                &F::readSoftPointerId, AcDbObjectId::kNull),
  };
}

TEST(DwgMemoryFiler, EveryItemKindRoundTripsAndIsLoggedInOrder) {
  const std::vector<ItemCase> cases = allItemCases();
  DwgMemoryFiler filer;
  std::vector<DwgItem> expected;
  Adesk::Int64 offset = 0;
  for (const ItemCase& c : cases) {
    ASSERT_EQ(c.write(filer), Acad::eOk) << c.name;
    // Items are packed without padding: the first cases have sizes 1, 1, 1, 2 and 2 and so start
    // at offsets 0, 1, 2, 3 and 5.
    expected.push_back({c.kind, offset, c.size});
    offset += c.size;
  }
  EXPECT_EQ(filer.items(), expected);
  EXPECT_EQ(static_cast<Adesk::Int64>(filer.bytes().size()), offset);

  filer.rewind();
  // The reads follow the order of the writes, because the stream carries no kind tags; the kinds
  // are known only to the log.
  for (const ItemCase& c : cases) c.readAndCheck(filer);
  // Ending exactly at the total size shows that the reads together consumed what the writes
  // produced.
  EXPECT_EQ(filer.tell(), offset);
  EXPECT_EQ(filer.filerStatus(), Acad::eOk);
}

TEST(DwgMemoryFiler, BytesAreLittleEndianWithUtf16Strings) {
  DwgMemoryFiler filer;
  filer.writeInt16(0x0102);
  filer.writeUInt32(0x0A0B0C0D);
  filer.writeBool(true);
  filer.writeBoolean(Adesk::kTrue);
  // The code point less 0x10000 is 0xF600. Its upper ten bits, 0x3D, give the high surrogate
  // 0xD83D and its lower ten, 0x200, give the low surrogate 0xDE00; each is then stored low byte
  // first.
  filer.writeString(L"A\U0001F600");
  filer.writeDouble(1.0);
  const Bytes expected = {
      0x02, 0x01,                                      // Int16
      0x0D, 0x0C, 0x0B, 0x0A,                          // UInt32
      0x01,                                            // Bool
      0x01, 0x00, 0x00, 0x00,                          // Boolean
      0x03, 0x00, 0x00, 0x00, 0x41, 0x00,              // String: count 3, 'A'
      0x3D, 0xD8, 0x00, 0xDE,                          //   U+1F600 as a surrogate pair
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  // Double 1.0
  };
  EXPECT_EQ(filer.bytes(), expected);
}

TEST(DwgMemoryFiler, ReadsDecodeWithoutTypeChecks) {
  DwgMemoryFiler filer;
  // The stream is now 02 00 00 00 FF. The reads below ask for other types of the same widths, four
  // bytes and then one.
  filer.writeInt32(2);
  filer.writeUInt8(0xFF);
  filer.rewind();
  // Starts true, so the false expected below must come from the read.
  Adesk::Boolean boolean = Adesk::kTrue;
  EXPECT_EQ(filer.readBoolean(&boolean), Acad::eOk);
  EXPECT_EQ(boolean, Adesk::kFalse) << "an int-sized truth value is true only for 1";
  Adesk::Int8 signedByte = 0;
  EXPECT_EQ(filer.readInt8(&signedByte), Acad::eOk);
  EXPECT_EQ(signedByte, -1) << "the low byte is sign-extended";
}

TEST(DwgMemoryFiler, ReadPastTheEndFailsAndTheStatusPersistsUntilReset) {
  DwgMemoryFiler filer;
  filer.writeInt16(77);
  filer.rewind();

  // Four bytes are asked for and the stream holds two.
  Adesk::Int32 wide = 5;
  EXPECT_EQ(filer.readInt32(&wide), Acad::eEndOfFile);
  EXPECT_EQ(wide, 0);
  EXPECT_EQ(filer.tell(), 0) << "a failed read does not move the cursor";

  Adesk::Int16 narrow = 5;
  // The two bytes this read needs are there, so only the held status can make it fail.
  EXPECT_EQ(filer.readInt16(&narrow), Acad::eEndOfFile) << "the failure persists";
  EXPECT_EQ(narrow, 0);
  // A non-null placeholder, not dereferenced, which shows that a failed readString sets the
  // pointer to null and does not leave it as it was.
  ACHAR* text = reinterpret_cast<ACHAR*>(1);
  EXPECT_EQ(filer.readString(&text), Acad::eEndOfFile);
  EXPECT_EQ(text, nullptr);
  // A write on a failed filer returns the status already held, here one set by a read.
  EXPECT_EQ(filer.writeInt8(1), Acad::eEndOfFile);
  EXPECT_EQ(filer.items().size(), 1u) << "no write while the filer holds a failure";

  // No rewind is needed after the reset: the failed reads left the cursor at 0, in front of the
  // Int16.
  filer.resetFilerStatus();
  EXPECT_EQ(filer.readInt16(&narrow), Acad::eOk);
  EXPECT_EQ(narrow, 77);
}

TEST(DwgMemoryFiler, ReadBytesPastTheEndZeroesTheBuffer) {
  DwgMemoryFiler filer;
  filer.writeUInt16(0xFFFF);
  filer.rewind();
  unsigned char buffer[4] = {9, 9, 9, 9};
  EXPECT_EQ(filer.readBytes(buffer, sizeof buffer), Acad::eEndOfFile);
  // Two of the four bytes were available, yet none is delivered: a short read gives all zeroes and
  // not a partial copy.
  for (unsigned char b : buffer) EXPECT_EQ(b, 0);
}

// Counts read from a damaged stream never allocate beyond what the stream holds.
TEST(DwgMemoryFiler, DamagedCountsFailWithoutAllocating) {
  // A count with all bits set, followed by only two bytes of data. Strings and chunks both begin
  // with a 4-byte count, so the same bytes serve both reads.
  const Bytes hugeCount = {0xFF, 0xFF, 0xFF, 0xFF, 0x41, 0x00};
  DwgMemoryFiler filer;
  filer.assignBytes(hugeCount.data(), hugeCount.size());
  ACHAR* text = nullptr;
  EXPECT_EQ(filer.readString(&text), Acad::eEndOfFile);
  EXPECT_EQ(text, nullptr);

  filer.resetFilerStatus();
  filer.rewind();
  // Filled with a false length and pointer, to show that the failed read overwrites both and
  // leaves nothing a caller might try to release.
  ads_binary chunk{7, reinterpret_cast<char*>(1)};
  EXPECT_EQ(filer.readBChunk(&chunk), Acad::eEndOfFile);
  EXPECT_EQ(chunk.clen, 0);
  EXPECT_EQ(chunk.buf, nullptr);
}

TEST(DwgMemoryFiler, SeekAndTell) {
  DwgMemoryFiler filer;
  for (Adesk::Int32 i = 0; i < 4; ++i) filer.writeInt32(i);  // 16 bytes
  struct SeekCase {
    // The cursor is first placed at start by an absolute seek, then offset is applied according to
    // the method.
    Adesk::Int64 start, offset;
    int method;
    Acad::ErrorStatus status;
    Adesk::Int64 position;
  };
  // Method 0 counts from the start, 1 from the cursor and 2 from the end, so {0, -4, 2} lands at
  // 16 - 4 = 12. Position 16, the end itself, is allowed, while 17 and -1 are refused, as is the
  // unknown method 3. In the last case, adding the offset to 8 would overflow an Int64, so the
  // range check must not rely on that sum.
  const SeekCase cases[] = {
      {16, 4, 0, Acad::eOk, 4},           {4, 8, 1, Acad::eOk, 12},
      {12, -12, 1, Acad::eOk, 0},         {0, -4, 2, Acad::eOk, 12},
      {0, 0, 2, Acad::eOk, 16},           {8, 17, 0, Acad::eInvalidInput, 8},
      {8, -9, 1, Acad::eInvalidInput, 8}, {8, 1, 2, Acad::eInvalidInput, 8},
      {8, 0, 3, Acad::eInvalidInput, 8},
      {8, std::numeric_limits<Adesk::Int64>::max(), 1, Acad::eInvalidInput, 8},
  };
  for (const SeekCase& c : cases) {
    ASSERT_EQ(filer.seek(c.start, 0), Acad::eOk);
    EXPECT_EQ(filer.seek(c.offset, c.method), c.status) << c.offset << " method " << c.method;
    // For a refused seek the expected position is the start, so the cursor has not moved.
    EXPECT_EQ(filer.tell(), c.position) << c.offset << " method " << c.method;
  }
  EXPECT_EQ(filer.filerStatus(), Acad::eOk) << "a refused seek leaves the status alone";

  ASSERT_EQ(filer.seek(8, 0), Acad::eOk);
  Adesk::Int32 value = 0;
  EXPECT_EQ(filer.readInt32(&value), Acad::eOk);
  // Offset 8 is where the third Int32 begins, the one holding 2.
  EXPECT_EQ(value, 2);
}

TEST(DwgMemoryFiler, WritingAfterASeekOverwritesAndExtends) {
  DwgMemoryFiler filer;
  filer.writeInt32(1);
  filer.writeInt32(2);
  ASSERT_EQ(filer.seek(4, 0), Acad::eOk);
  filer.writeInt16(-1);
  // The Int16 covers bytes 4 and 5, inside the existing 8, so the stream does not grow.
  EXPECT_EQ(filer.bytes().size(), 8u);
  filer.writeInt64(3);
  // The Int64 starts at 6, replaces the last two bytes and adds six more: 6 + 8 = 14.
  EXPECT_EQ(filer.bytes().size(), 14u);
  // The log records operations, not the final layout: the overwritten Int32 at 4 keeps its entry,
  // and the Int16 at the same offset is added after it.
  const std::vector<DwgItem> expected = {{DwgItemKind::Int32, 0, 4},
                                         {DwgItemKind::Int32, 4, 4},
                                         {DwgItemKind::Int16, 4, 2},
                                         {DwgItemKind::Int64, 6, 8}};
  EXPECT_EQ(filer.items(), expected);
  filer.rewind();
  Adesk::Int32 first = 0, second = 0;
  filer.readInt32(&first);
  filer.readInt32(&second);
  EXPECT_EQ(first, 1);
  // Bytes 4 to 7 are now FF FF 03 00, which read low byte first as 0x0003FFFF.
  EXPECT_EQ(second, 0x0003FFFF) << "Int16 -1 at 4, then the Int64's low bytes at 6";
}

TEST(DwgMemoryFiler, FailAtItemFailsTheNthOperationAndEverythingAfter) {
  DwgMemoryFiler filer;
  // The number is how many operations still succeed, so 2 lets two through and fails the third.
  filer.failAtItem(2, Acad::eFilerError);
  EXPECT_EQ(filer.writeInt32(1), Acad::eOk);
  EXPECT_EQ(filer.writeString(L"x"), Acad::eOk);
  EXPECT_EQ(filer.writeDouble(2.0), Acad::eFilerError);
  EXPECT_EQ(filer.writeInt32(3), Acad::eFilerError);
  // The failed writes are not logged; only the Int32 and the string are.
  EXPECT_EQ(filer.items().size(), 2u);

  // Reads count the same way, from the point where the failure is armed.
  filer.resetFilerStatus();
  filer.rewind();
  // Counting starts afresh here: the Int32 read passes as number 0 and the string read fails as
  // number 1. The different status shows that the one given is the one returned.
  filer.failAtItem(1, Acad::eWasErased);
  Adesk::Int32 number = 0;
  ACHAR* text = nullptr;
  EXPECT_EQ(filer.readInt32(&number), Acad::eOk);
  EXPECT_EQ(filer.readString(&text), Acad::eWasErased);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(filer.filerStatus(), Acad::eWasErased);
}

TEST(DwgMemoryFiler, ClearEmptiesStreamLogStatusAndInjection) {
  DwgMemoryFiler filer(AcDb::kDeepCloneFiler);
  filer.writeInt32(1);
  // Armed to fail the very next operation, so the write that succeeds after clear proves that the
  // injection is gone too.
  filer.failAtItem(0, Acad::eFilerError);
  filer.setFilerStatus(Acad::eInvalidInput);
  filer.clear();
  EXPECT_TRUE(filer.bytes().empty());
  EXPECT_TRUE(filer.items().empty());
  EXPECT_EQ(filer.filerStatus(), Acad::eOk);
  EXPECT_EQ(filer.writeInt32(1), Acad::eOk);
  // The filer type is not part of what clear resets.
  EXPECT_EQ(filer.filerType(), AcDb::kDeepCloneFiler);
}

TEST(DwgMemoryFiler, TypeVersionControllerAndClass) {
  DwgMemoryFiler copy;
  EXPECT_EQ(copy.filerType(), AcDb::kCopyFiler);
  copy.setFilerType(AcDb::kIdXlateFiler);
  EXPECT_EQ(copy.filerType(), AcDb::kIdXlateFiler);

  AcDb::DwgVersion version{};
  AcDb::MaintenanceReleaseVersion maintenance{};
  EXPECT_EQ(copy.dwgVersion(version, maintenance), Acad::eOk);
  EXPECT_EQ(static_cast<int>(version), 29);
  EXPECT_EQ(static_cast<int>(maintenance), 6);

  DwgMemoryFiler other(AcDb::kFileFiler);
  // Addresses are compared, so this checks for one controller object shared by filers of different
  // types, not for equal ones.
  EXPECT_EQ(&copy.controller(), &other.controller());
  EXPECT_EQ(&copy.controller(), &acdbDefaultFilerController());

  ASSERT_NE(AcDbDwgFiler::desc(), nullptr);
  // At run time the memory filer reports the class of its base, so isA cannot tell it from another
  // AcDbDwgFiler.
  EXPECT_STREQ(copy.isA()->name(), L"AcDbDwgFiler");
  EXPECT_TRUE(copy.isKindOf(AcRxObject::desc()));
  EXPECT_EQ(AcDbDwgFiler::cast(&copy), &copy);
}

// A coordinate, length or angle of a file is a finite number: the file kind refuses NaN and
// infinity in every double-made item; the kinds that carry objects in memory (undo, copies,
// clones) pass them through as they were.
TEST(DwgMemoryFiler, AFileRefusesNumbersThatAreNotFinite) {
  struct Kind {
    const char* name;
    // Puts the value in one coordinate and ordinary numbers in the others. The place differs
    // between kinds (y, x, z), so checking only the first coordinate would not be enough.
    std::function<void(DwgMemoryFiler&, double)> write;
    std::function<Acad::ErrorStatus(DwgMemoryFiler&, double&)> read;  // the last coordinate read
  };
  const Kind kinds[] = {
      {"Double", [](DwgMemoryFiler& f, double v) { f.writeDouble(v); },
       [](DwgMemoryFiler& f, double& out) { return f.readDouble(&out); }},
      {"Point2d", [](DwgMemoryFiler& f, double v) { f.writePoint2d(AcGePoint2d(1, v)); },
       [](DwgMemoryFiler& f, double& out) {
         AcGePoint2d p;
         const Acad::ErrorStatus es = f.readPoint2d(&p);
         out = p.y;
         return es;
       }},
      {"Point3d", [](DwgMemoryFiler& f, double v) { f.writePoint3d(AcGePoint3d(v, 2, 3)); },
       [](DwgMemoryFiler& f, double& out) {
         AcGePoint3d p;
         const Acad::ErrorStatus es = f.readPoint3d(&p);
         out = p.x;
         return es;
       }},
      {"Vector2d", [](DwgMemoryFiler& f, double v) { f.writeVector2d(AcGeVector2d(v, 0)); },
       [](DwgMemoryFiler& f, double& out) {
         AcGeVector2d p;
         const Acad::ErrorStatus es = f.readVector2d(&p);
         out = p.x;
         return es;
       }},
      {"Vector3d", [](DwgMemoryFiler& f, double v) { f.writeVector3d(AcGeVector3d(0, 0, v)); },
       [](DwgMemoryFiler& f, double& out) {
         AcGeVector3d p;
         const Acad::ErrorStatus es = f.readVector3d(&p);
         out = p.z;
         return es;
       }},
      {"Scale3d", [](DwgMemoryFiler& f, double v) { f.writeScale3d(AcGeScale3d(1, v, 1)); },
       [](DwgMemoryFiler& f, double& out) {
         AcGeScale3d p;
         const Acad::ErrorStatus es = f.readScale3d(&p);
         out = p.sy;
         return es;
       }},
  };
  const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  for (const Kind& kind : kinds) {
    for (double value : values) {
      for (AcDb::FilerType type : {AcDb::kFileFiler, AcDb::kUndoFiler, AcDb::kCopyFiler, AcDb::kDeepCloneFiler}) {
        // A fresh filer for each combination, since a failure persists and would spoil the next
        // one.
        DwgMemoryFiler filer(type);
        // The result of the write is not looked at; the refusal is judged by the read that
        // follows.
        kind.write(filer, value);
        filer.rewind();
        double read = 7.0;
        const Acad::ErrorStatus es = kind.read(filer, read);
        if (type == AcDb::kFileFiler) {
          EXPECT_EQ(es, Acad::eFilerError) << kind.name << " " << value;
          // A refused read gives zero, so the NaN or infinity does not reach the caller.
          EXPECT_EQ(read, 0.0) << kind.name;
          EXPECT_EQ(filer.tell(), 0) << kind.name << ": the cursor stays";
        } else {
          EXPECT_EQ(es, Acad::eOk) << kind.name << " " << value << " kind " << type;
          // NaN is unequal to itself, so only the bit patterns can show that it came through
          // unchanged.
          EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(value)) << kind.name;
        }
      }
    }
  }
  DwgMemoryFiler file(AcDb::kFileFiler);
  // The largest finite double sits just below infinity, so it marks the edge of what a file must
  // still accept.
  file.writeDouble(std::numeric_limits<double>::max());
  file.rewind();
  double largest = 0.0;
  EXPECT_EQ(file.readDouble(&largest), Acad::eOk) << "large is finite";
}

// The names are spelled like the enumerators, so renaming one of these kinds means changing its
// text as well.
TEST(DwgMemoryFiler, ItemKindNames) {
  EXPECT_EQ(dwgItemKindName(DwgItemKind::Int8), "Int8");
  EXPECT_EQ(dwgItemKindName(DwgItemKind::BChunk), "BChunk");
  EXPECT_EQ(dwgItemKindName(DwgItemKind::SoftPointerId), "SoftPointerId");
}

}  // namespace
