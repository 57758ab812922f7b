// The walkers of a record's field list: each field kind through the four walkers against the
// filer calls a hand-written record makes, version gates, counted lists, conditional blocks,
// steps, id lists, byte blocks, the copy, and groups no field takes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/filing/AnsiStringFiling.h"
#include "common/filing/BlobFiling.h"
#include "common/filing/RecordFields.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"
#include "ed/EdHost.h"

namespace {

using namespace rebar::filing;

// A record of one field of the kind.
template <class Kind, class T>
struct One {
  // Instances are built as aggregates, {value, code}, so these two members must stay in this
  // order. The group code is a run-time member rather than a template argument, which lets one
  // instantiation serve several codes, such as the two FlagInt32Kind or the two int8 style cases.
  T value{};
  int code = 0;
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self) {
    // Kind{} carries no data of its own; the type alone selects how the walker files the value.
    // Self is a const record when writing and a mutable one when reading, so this single line must
    // compile for both.
    walk.field(Kind{}, self.value, self.code);
  }
};

// Hands every group of the filer to the reader; false at a group no field takes.
template <class Record>
bool ReadAllGroups(DxfMemoryFiler& filer, DxfFieldReader& reader, Record& record) {
  // The loop ends at whatever status other than eOk readItem answers, so the end of the groups and
  // a failing filer both come out as true. A caller that cares about the difference has to ask the
  // reader or the filer afterwards.
  resbuf item{};
  while (filer.readItem(&item) == Acad::eOk) {
    // The field list is walked anew for each group. A condition in the list therefore sees what
    // earlier groups have already stored in the record, and a field listed behind that condition
    // is found only if its flag arrived first.
    if (!reader.take(item, [&record](auto& walk) { Record::fileFields(walk, record); })) {
      // Pushing the group back makes the next readItem return it again, so the caller can look at
      // the group that ended the loop, as the test with group 77 does.
      filer.pushBackItem();
      return false;
    }
    // A group can be taken and still end the record, for example a version that is too new or a
    // count followed by a wrong entry. That is why true here is no promise of success, and the
    // tests check stopped() and status() as well.
    if (reader.stopped()) return true;
  }
  return true;
}

// One kind's expectations with the member type hidden behind std::function, so that cases over
// Int32, text, points and ids fit in one vector. The bytes of walkOut are compared with those of
// byHand and then handed to walkInGivesBack, while the DXF reader is fed from groups.
struct KindCase {
  std::string name;
  std::function<void(AcDbDwgFiler*)> byHand;  // the filer calls of a hand-written record
  // Returns nothing; a walk that does not finish with eOk is reported through the expectation
  // inside the function.
  std::function<void(DwgMemoryFiler&)> walkOut;
  std::function<bool(DwgMemoryFiler&)> walkInGivesBack;
  // Serves twice: as the answer expected of dxfOut and as the input of dxfInGivesBack. The DXF
  // reader is thus tested on the literal groups, whatever the writer produced.
  std::vector<DxfPair> groups;  // what the DXF writer files
  std::function<std::vector<DxfPair>()> dxfOut;
  std::function<bool(DxfMemoryFiler&)> dxfInGivesBack;
};

// A case for a member holding `value`: a DWG read gives `dwgBack`, a DXF read `dxfBack`.
template <class Kind, class T>
KindCase Case(std::string name, T value, int code, std::function<void(AcDbDwgFiler*)> byHand, DxfPair::Value filed,
              T dwgBack, T dxfBack) {
  using Record = One<Kind, T>;
  // T is named in each call because the written value and the two values read back must share the
  // member's type even where they differ: 70005 goes out, and 4469 may come back.
  KindCase c;
  c.name = std::move(name);
  c.byHand = std::move(byHand);
  // The captures are copies because the functions are run long after this call has returned. The
  // record is const, which also checks that the field list can be walked over a const record.
  c.walkOut = [value, code](DwgMemoryFiler& filer) {
    const Record record{value, code};
    DwgFieldWriter writer(&filer);
    Record::fileFields(writer, record);
    EXPECT_EQ(writer.finish(), Acad::eOk);
  };
  c.walkInGivesBack = [code, dwgBack](DwgMemoryFiler& filer) {
    // Reading starts from an empty value, so a kind that leaves the member alone gives T{} back.
    // The clearing flag relies on it: a stored 1 changes nothing and the expected result is 0.
    Record record{T{}, code};
    DwgFieldReader reader(&filer);
    Record::fileFields(reader, record);
    // The status is checked before the value, so a read that fails but happens to leave the
    // expected value does not pass.
    return reader.finish() == Acad::eOk && record.value == dwgBack;
  };
  c.groups = {DxfPair{code, std::move(filed)}};
  c.dxfOut = [value, code] {
    // The same value goes through the DXF writer into a filer of its own, and the collected pairs
    // are returned by value because that filer ends with the function.
    const Record record{value, code};
    DxfMemoryFiler filer;
    DxfFieldWriter writer(&filer);
    Record::fileFields(writer, record);
    EXPECT_EQ(writer.finish(), Acad::eOk);
    return filer.pairs();
  };
  c.dxfInGivesBack = [code, dxfBack](DxfMemoryFiler& filer) {
    Record record{T{}, code};
    DxfFieldReader reader(&filer);
    // Reading by group code needs all three checks: no group was left over, the reader did not
    // stop at a group it had taken, and the value is the one expected for DXF, which for the kinds
    // of mixed width differs from the DWG one.
    return ReadAllGroups(filer, reader, record) && !reader.stopped() && record.value == dxfBack;
  };
  return c;
}

std::vector<KindCase> KindCases() {
  const AcGePoint3d point(1.5, -2.0, 3.25);
  const AcGeVector3d vector(0.0, 0.6, 0.8);
  // The number 70005 is 0x11175. Its low 16 bits are 0x1175, which is 4469, so a case shows by its
  // expected number whether the form kept the whole value or cut it to a short. An Int32 of -1
  // goes out as the UInt32 4294967295 in DWG and stands in the DXF pair as -1.
  return {
      // An Int32 member filed as Int16 keeps its low 16 bits.
      Case<Int16Kind, Adesk::Int32>("int16", 70005, 70, [](AcDbDwgFiler* f) { f->writeInt16(4469); },
                                    std::int64_t{4469}, 4469, 4469),
      // A flag of 7 is filed as it stands and read back as 1.
      Case<Int16FlagKind, Adesk::Int32>("int16 flag", 7, 70, [](AcDbDwgFiler* f) { f->writeInt16(7); },
                                        std::int64_t{7}, 1, 1),
      Case<Int32Kind, Adesk::Int32>("int32", -123456, 90, [](AcDbDwgFiler* f) { f->writeInt32(-123456); },
                                    std::int64_t{-123456}, -123456, -123456),
      Case<UInt32Kind, Adesk::Int32>("uint32", -1, 91, [](AcDbDwgFiler* f) { f->writeUInt32(4294967295u); },
                                     std::int64_t{-1}, -1, -1),
      Case<ByteKind, Adesk::UInt8>("byte", 200, 72, [](AcDbDwgFiler* f) { f->writeUInt8(200); },
                                   std::int64_t{200}, 200, 200),
      Case<DoubleKind, double>("double", -0.125, 40, [](AcDbDwgFiler* f) { f->writeDouble(-0.125); }, -0.125,
                               -0.125, -0.125),
      // A flag of 7 is filed as true and read back as 1.
      Case<FlagKind, Adesk::Int32>("flag", 7, 71, [](AcDbDwgFiler* f) { f->writeBoolean(Adesk::kTrue); },
                                   std::int64_t{1}, 1, 1),
      Case<PointKind, AcGePoint3d>("point", point, 10, [point](AcDbDwgFiler* f) { f->writePoint3d(point); }, point,
                                   point, point),
      Case<VectorKind, AcGeVector3d>("vector", vector, 11, [vector](AcDbDwgFiler* f) { f->writeVector3d(vector); },
                                     AcGePoint3d(0.0, 0.6, 0.8), vector, vector),
      Case<TextKind, std::wstring>("text", std::wstring(L"B\u00e4r 12"), 1,
                                   [](AcDbDwgFiler* f) { f->writeString(L"B\u00e4r 12"); },
                                   std::wstring(L"B\u00e4r 12"), std::wstring(L"B\u00e4r 12"),
                                   std::wstring(L"B\u00e4r 12")),
      Case<TextKind, std::optional<std::wstring>>("optional text", std::optional<std::wstring>(), 300,
                                                  [](AcDbDwgFiler* f) { f->writeString(L""); }, std::wstring(),
                                                  std::optional<std::wstring>(L""), std::optional<std::wstring>(L"")),
      // Int16 in DWG (low 16 bits), Int32 in DXF (whole).
      Case<Int16Int32Kind, Adesk::Int32>("int16 dwg, int32 dxf", 70005, 90,
                                         [](AcDbDwgFiler* f) { f->writeInt16(4469); }, std::int64_t{70005}, 4469,
                                         70005),
      // UInt32 in DWG (whole), Int16 in DXF (low 16 bits).
      Case<UInt32Int16Kind, Adesk::Int32>("uint32 dwg, int16 dxf", 70005, 72,
                                          [](AcDbDwgFiler* f) { f->writeUInt32(70005u); }, std::int64_t{4469}, 70005,
                                          4469),
      // Int32 in DWG (whole), Int16 in DXF (low 16 bits).
      Case<Int32Int16Kind, Adesk::Int32>("int32 dwg, int16 dxf", 70005, 70,
                                         [](AcDbDwgFiler* f) { f->writeInt32(70005); }, std::int64_t{4469}, 70005,
                                         4469),
      // Handed to the DXF filer whole under a 16-bit code, read back as the group's short.
      Case<Int32ReadAsInt16Kind, Adesk::Int32>("int32, dxf read as int16", 70005, 74,
                                               [](AcDbDwgFiler* f) { f->writeInt32(70005); }, std::int64_t{70005},
                                               70005, 4469),
      // An escaped code-page text; none is filed as length 0 in DWG and read back as none.
      Case<EscapedTextKind, std::optional<std::wstring>>(
          "escaped text", std::optional<std::wstring>(L"\u03b1 &N"), 1,
          [](AcDbDwgFiler* f) { DwgOutEscapedString(f, L"\u03b1 &N"); }, std::wstring(L"\u03b1 &N"),
          std::optional<std::wstring>(L"\u03b1 &N"), std::optional<std::wstring>(L"\u03b1 &N")),
      Case<EscapedTextKind, std::optional<std::wstring>>(
          "escaped text, none", std::optional<std::wstring>(), 1, [](AcDbDwgFiler* f) { DwgOutEscapedString(f, nullptr); },
          std::wstring(), std::optional<std::wstring>(), std::optional<std::wstring>(L"")),
      // Four bytes, low first, in DWG; Int16 in DXF.
      Case<Int32BytesKind, Adesk::Int32>("int32 as bytes", -2, 70,
                                         [](AcDbDwgFiler* f) {
                                           // In two's complement -2 is 0xFFFFFFFE. With the low
                                           // byte first that is FE FF FF FF, spelled out here so
                                           // that the expectation does not depend on the byte
                                           // order of the machine running the test.
                                           const unsigned char bytes[4] = {0xFE, 0xFF, 0xFF, 0xFF};
                                           f->writeBytes(bytes, sizeof bytes);
                                         },
                                         std::int64_t{-2}, -2, -2),
      // A code-page text in DWG held as an optional; none is filed as no text and read as none.
      Case<AnsiTextKind, std::optional<std::wstring>>(
          "optional code-page text", std::optional<std::wstring>(L"Schal 1"), 1,
          [](AcDbDwgFiler* f) { DwgOutAnsiString(f, L"Schal 1"); }, std::wstring(L"Schal 1"),
          std::optional<std::wstring>(L"Schal 1"), std::optional<std::wstring>(L"Schal 1")),
      Case<AnsiTextGoOnKind, std::optional<std::wstring>>(
          "optional code-page text, no text", std::optional<std::wstring>(), 1,
          [](AcDbDwgFiler* f) { DwgOutAnsiString(f, nullptr); }, std::wstring(), std::optional<std::wstring>(),
          std::optional<std::wstring>()),
      Case<BooleanKind, Adesk::Int32>("boolean", 1, 280, [](AcDbDwgFiler* f) { f->writeBoolean(Adesk::kTrue); },
                                      std::int64_t{1}, 1, 1),
      // A Boolean of 2 is filed as it stands and read back as 0 from both forms (true only for 1).
      Case<BooleanKind, Adesk::Int32>("boolean of 2", 2, 280, [](AcDbDwgFiler* f) { f->writeBoolean(2); },
                                      std::int64_t{2}, 0, 0),
      // A stored byte of 7 reads as 1.
      Case<FlagByteKind, Adesk::UInt8>("flag byte", 7, 281, [](AcDbDwgFiler* f) { f->writeInt8(7); },
                                       std::int64_t{7}, 1, 1),
      Case<Int8Kind, Adesk::Int32>("int8", -3, 281, [](AcDbDwgFiler* f) { f->writeInt8(-3); }, std::int64_t{-3},
                                   -3, -3),
      Case<BoolKind, bool>("bool", true, 290, [](AcDbDwgFiler* f) { f->writeBool(true); }, std::int64_t{1}, true,
                           true),
      // A stored 1 does not set a clearing flag (read into 0, it stays 0).
      Case<ClearingFlagKind, Adesk::UInt8>("clearing flag", 1, 280, [](AcDbDwgFiler* f) { f->writeInt8(1); },
                                           std::int64_t{1}, 0, 0),
      // Int8 in DWG as it stands, a bool group in DXF.
      Case<Int8FlagKind, Adesk::Int32>("int8 flag", -3, 280, [](AcDbDwgFiler* f) { f->writeInt8(-3); },
                                       std::int64_t{1}, -3, 1),
      Case<FlagZeroOneKind, Adesk::Int32>("flag read as 0 or 1", 7, 280,
                                          [](AcDbDwgFiler* f) { f->writeBoolean(Adesk::kTrue); }, std::int64_t{1}, 1,
                                          1),
      // A flag of 7 is filed as a true Boolean and an Int32 group of 1, and read back as 1.
      Case<FlagInt32Kind, bool>("flag as int32", true, 92, [](AcDbDwgFiler* f) { f->writeBoolean(Adesk::kTrue); },
                                std::int64_t{1}, true, true),
      Case<FlagInt32Kind, Adesk::Int32>("flag as int32, read as 0 or 1", 7, 93,
                                        [](AcDbDwgFiler* f) { f->writeBoolean(Adesk::kTrue); }, std::int64_t{1}, 1,
                                        1),
      // A code-page text whose empty DXF group is read as the empty text, not as none.
      Case<AnsiTextAsItStandsKind, std::optional<std::wstring>>(
          "code-page text, an empty group read as it stands", std::optional<std::wstring>(), 2,
          [](AcDbDwgFiler* f) { DwgOutAnsiString(f, nullptr); }, std::wstring(), std::optional<std::wstring>(),
          std::optional<std::wstring>(L"")),
      Case<HardPointerKind, AcDbObjectId>("hard pointer", AcDbObjectId::kNull, 340,
                                          [](AcDbDwgFiler* f) { f->writeHardPointerId(AcDbHardPointerId()); },
                                          AcDbObjectId::kNull, AcDbObjectId::kNull, AcDbObjectId::kNull),
      Case<SoftPointerKind, AcDbObjectId>("soft pointer", AcDbObjectId::kNull, 330,
                                          [](AcDbDwgFiler* f) { f->writeSoftPointerId(AcDbSoftPointerId()); },
                                          AcDbObjectId::kNull, AcDbObjectId::kNull, AcDbObjectId::kNull),
  };
}

TEST(RecordFields, EachKindThroughTheFourWalkersFilesWhatAHandWrittenRecordFiles) {
  // Failures inside the loop are expectations, not assertions, so one wrong kind does not hide the
  // kinds after it, and the trace names the case in the report.
  for (const KindCase& c : KindCases()) {
    SCOPED_TRACE(c.name);
    DwgMemoryFiler byHand;
    c.byHand(&byHand);
    DwgMemoryFiler walked;
    c.walkOut(walked);
    EXPECT_EQ(walked.bytes(), byHand.bytes());
    // The filer stands at the end after writing. Without the rewind the reader would find nothing
    // to read.
    walked.rewind();
    EXPECT_TRUE(c.walkInGivesBack(walked));

    EXPECT_EQ(c.dxfOut(), c.groups);
    // A new filer is filled from the expected groups rather than from what the writer filed, so a
    // writer fault and a reader fault show up separately.
    DxfMemoryFiler dxf;
    for (const DxfPair& pair : c.groups) dxf.appendPair(pair);
    dxf.rewindFiler();
    EXPECT_TRUE(c.dxfInGivesBack(dxf));
  }
}

// A record with a version, a field from version 2, two counted lists (one with a DXF count
// group), a conditional block and a step.
struct Sample {
  // The newest version the reader accepts. A stored 3 is answered with eMakeMeProxy and leaves the
  // member at its default of 2.
  static constexpr Adesk::Int32 kNewest = 2;
  Adesk::Int32 version = kNewest;
  double length = 0.0;
  double late = 0.0;  // from version 2
  // In DWG an Int32 count precedes the entries. In DXF this list has no count group, so its length
  // is just the number of 92 groups.
  AcArray<Adesk::Int32> entries;
  // May be null. Reading no entries leaves it null, and copying a record whose pointer is null
  // makes the target's pointer null too.
  std::unique_ptr<AcGeDoubleArray> values;
  Adesk::Int32 hasExtra = 0;
  double extra = 0.0;  // only while hasExtra
  // Counts the read steps that found their mark byte. It is not in the field list, so neither a
  // file nor the copy carries it.
  int stepsRun = 0;
  // Lets a test make the step fail. It is returned after the byte has been written or read, so a
  // failing step has still moved the stream by one byte.
  Acad::ErrorStatus stepAnswer = Acad::eOk;

  Acad::ErrorStatus writeStep(AcDbDwgFiler* filer) const {
    // The mark 42 makes the step's place visible in the bytes. If the step ran earlier or later in
    // the list, the comparison with the hand-written bytes would fail.
    filer->writeInt8(42);
    return stepAnswer;
  }
  Acad::ErrorStatus readStep(AcDbDwgFiler* filer) {
    // Starts at 0 so that a read that delivers nothing is not counted as a mark found.
    Adesk::Int8 mark = 0;
    filer->readInt8(&mark);
    stepsRun += mark == 42 ? 1 : 0;
    return stepAnswer;
  }

  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self) {
    // The order of these calls is the layout of the DWG stream and of the groups in DXF. The
    // version has to come first, because the gate on the later field compares against the version
    // that was just read or is being written.
    walk.version(kInt32, self.version, 90, kNewest);
    walk.field(kDouble, self.length, 40);
    // Files in DWG only. In DXF no group stands for it, and the groups before and after it simply
    // follow each other.
    walk.dwgStep(self, &Sample::writeStep, &Sample::readStep);
    // The last argument is the first version that has the field. For version 1 the writer leaves
    // it out and the reader does not ask for it, so the next bytes or groups belong to the list
    // that follows.
    walk.field(kDouble, self.late, 41, 2);
    walk.list(kUInt32, self.entries, 92);
    // The list has no version gate; kAlways stands in that position so that the DXF count group 93
    // can be given after it. With such a count the DXF reader reads the following 42 groups
    // itself, as part of taking the 93.
    walk.list(kDouble, self.values, 42, kAlways, 93);
    walk.field(kFlag, self.hasExtra, 70);
    // The condition is evaluated when the walk gets here, so the flag must be filed before the
    // block. When reading in order it already holds the value from the file, not the default.
    walk.when(self.hasExtra != 0, [&] { walk.field(kDouble, self.extra, 43); });
  }
};

// The gated field is set to 20 even for version 1. The bytes and groups of a version 1 record then
// prove that the gate held it back, not that it was empty.
Sample Filled(Adesk::Int32 version) {
  Sample sample;
  sample.version = version;
  sample.length = 10.0;
  sample.late = 20.0;
  sample.entries.append(3);
  sample.entries.append(-1);
  sample.values = std::make_unique<AcGeDoubleArray>();
  sample.values->append(1.5);
  sample.hasExtra = 1;
  sample.extra = 30.0;
  return sample;
}

// The filer is a parameter because a gtest ASSERT needs a function that returns void. A failed
// ASSERT here leaves this helper only; the calling test goes on.
void WriteDwg(DwgMemoryFiler& filer, const Sample& sample) {
  DwgFieldWriter writer(&filer);
  Sample::fileFields(writer, sample);
  ASSERT_EQ(writer.finish(), Acad::eOk);
}

void WriteDxf(DxfMemoryFiler& filer, const Sample& sample) {
  DxfFieldWriter writer(&filer);
  Sample::fileFields(writer, sample);
  ASSERT_EQ(writer.finish(), Acad::eOk);
}

TEST(RecordFields, DwgRecordOfEachVersionHasTheFieldsOfThatVersionInListOrder) {
  for (const Adesk::Int32 version : {1, 2}) {
    SCOPED_TRACE(version);
    DwgMemoryFiler byHand;
    byHand.writeInt32(version);
    byHand.writeDouble(10.0);
    byHand.writeInt8(42);
    if (version >= 2) byHand.writeDouble(20.0);
    // The count of the first list, followed by its entries 3 and -1 as unsigned numbers. The
    // second list repeats the pattern with a count of 1 and the double 1.5.
    byHand.writeInt32(2);
    byHand.writeUInt32(3u);
    byHand.writeUInt32(4294967295u);
    byHand.writeInt32(1);
    byHand.writeDouble(1.5);
    byHand.writeBoolean(Adesk::kTrue);
    byHand.writeDouble(30.0);
    DwgMemoryFiler walked;
    WriteDwg(walked, Filled(version));
    EXPECT_EQ(walked.bytes(), byHand.bytes());

    walked.rewind();
    Sample read;
    // Neither the default 0.0 nor the stored 20.0, so a field that was left alone can be told from
    // one that was reset.
    read.late = -5.0;
    DwgFieldReader reader(&walked);
    Sample::fileFields(reader, read);
    EXPECT_EQ(reader.finish(), Acad::eOk);
    EXPECT_EQ(read.version, version);
    EXPECT_EQ(read.length, 10.0);
    EXPECT_EQ(read.late, version >= 2 ? 20.0 : -5.0);  // a field the version lacks keeps its value
    EXPECT_EQ(std::vector<Adesk::Int32>(read.entries.begin(), read.entries.end()), (std::vector<Adesk::Int32>{3, -1}));
    ASSERT_NE(read.values, nullptr);
    EXPECT_EQ(read.values->length(), 1);
    EXPECT_EQ(read.extra, 30.0);
    // One step run means the reader met the 42 exactly between the length and the gated field, so
    // the stream was in step at that point.
    EXPECT_EQ(read.stepsRun, 1);
  }
}

TEST(RecordFields, DxfRecordOfEachVersionHasTheGroupsOfThatVersionInListOrder) {
  for (const Adesk::Int32 version : {1, 2}) {
    SCOPED_TRACE(version);
    DxfMemoryFiler filer;
    WriteDxf(filer, Filled(version));
    // The step's 42 byte has no group here and the 92 entries come without a count, while 93
    // stands before the 42 group because that list was given a count code.
    std::vector<DxfPair> expected = {{90, std::int64_t{version}}, {40, 10.0}};
    if (version >= 2) expected.push_back({41, 20.0});
    for (const DxfPair& pair : std::vector<DxfPair>{{92, std::int64_t{3}},
                                                     {92, std::int64_t{-1}},
                                                     {93, std::int64_t{1}},
                                                     {42, 1.5},
                                                     {70, std::int64_t{1}},
                                                     {43, 30.0}}) {
      expected.push_back(pair);
    }
    EXPECT_EQ(filer.pairs(), expected);
  }
}

// Rewinds the filer and clears its status first, so the same groups can be read several times with
// different rules even after an earlier read ran into the end. The status comes back through the
// reference, since the record is the return value.
Sample ReadInOrder(DxfMemoryFiler& filer, DxfFieldReader::InOrder order, Acad::ErrorStatus& status) {
  filer.rewindFiler();
  filer.resetFilerStatus();
  Sample read;
  // As in the DWG test, -5.0 marks a field the reader did not touch.
  read.late = -5.0;
  DxfFieldReader reader(&filer, order);
  Sample::fileFields(reader, read);
  status = reader.finish();
  return read;
}

TEST(RecordFields, DxfRecordReadInOrderTakesEachEntrysNextGroup) {
  for (const Adesk::Int32 version : {1, 2}) {
    SCOPED_TRACE(version);
    DxfMemoryFiler filer;
    WriteDxf(filer, Filled(version));
    Acad::ErrorStatus status = Acad::eOk;
    // An empty InOrder selects the defaults, under which a group with an unexpected code is
    // dropped.
    const Sample read = ReadInOrder(filer, {}, status);
    EXPECT_EQ(status, Acad::eOk);
    EXPECT_EQ(read.version, version);
    EXPECT_EQ(read.late, version >= 2 ? 20.0 : -5.0);
    EXPECT_EQ(std::vector<Adesk::Int32>(read.entries.begin(), read.entries.end()), (std::vector<Adesk::Int32>{3, -1}));
    ASSERT_NE(read.values, nullptr);
    EXPECT_EQ(read.values->at(0), 1.5);
    EXPECT_EQ(read.extra, 30.0);
  }
  // A group of another code in a field's place: dropped (the field keeps its value), or
  // pushed back and answered.
  DxfMemoryFiler filer;
  // Read in order, 90 gives version 2. The length then expects 40 but meets 44, and what happens
  // next depends on the rule: dropping goes on to take 41 as the gated field, while both stopping
  // rules end there and leave that field at -5.0.
  filer.appendPair({90, std::int64_t{2}});
  filer.appendPair({44, 10.0});
  filer.appendPair({41, 20.0});
  Acad::ErrorStatus status = Acad::eOk;
  const Sample dropped = ReadInOrder(filer, {}, status);
  EXPECT_EQ(dropped.length, 0.0);
  EXPECT_EQ(dropped.late, 20.0);
  EXPECT_EQ(status, Acad::eEndOfFile);  // the record ends before its lists
  const Sample stopped = ReadInOrder(filer, {DxfFieldReader::OnOtherGroup::kStop}, status);
  EXPECT_EQ(status, Acad::eInvalidDxfCode);
  EXPECT_EQ(stopped.late, -5.0);
  // Reading once more shows that the group was pushed back: the next one is still 44, so a caller
  // can try it against something else.
  resbuf next{};
  ASSERT_EQ(filer.readItem(&next), Acad::eOk);
  EXPECT_EQ(next.restype, 44);
  // The description records' answer: pushed back too, with the code expected printed.
  cadhost::ed::clearPrintedText();
  // Starts again from the first group, so the item read just above does not shift this pass.
  const Sample refused = ReadInOrder(filer, {DxfFieldReader::OnOtherGroup::kStopExpecting}, status);
  EXPECT_EQ(status, Acad::eBadDxfSequence);
  EXPECT_EQ(refused.late, -5.0);
  EXPECT_EQ(cadhost::ed::printedText(), L"\nError: expected group code 40");
  ASSERT_EQ(filer.readItem(&next), Acad::eOk);
  EXPECT_EQ(next.restype, 44);
}

TEST(RecordFields, VersionGatesAndNewerVersions) {
  // DXF: a gated group before the version group is taken and ignored; after it, stored.
  DxfMemoryFiler early;
  // The same code before and after the version, with different values, so the result shows which
  // of the two was stored.
  early.appendPair({41, 20.0});
  early.appendPair({90, std::int64_t{2}});
  early.appendPair({41, 21.0});
  early.rewindFiler();
  Sample read;
  // Until group 90 arrives the record counts as version 0, although the member's default is
  // already 2. Judged by that default, the early 41 would pass the gate and be stored.
  DxfFieldReader reader(&early, /*versionBefore=*/0);
  resbuf item{};
  ASSERT_EQ(early.readItem(&item), Acad::eOk);
  // True although the value is thrown away. If the gated field did not claim its code, the group
  // would look like one that no field takes and would end the record.
  EXPECT_TRUE(reader.take(item, [&read](auto& walk) { Sample::fileFields(walk, read); }));
  EXPECT_EQ(read.late, 0.0);
  ASSERT_TRUE(ReadAllGroups(early, reader, read));
  EXPECT_EQ(read.late, 21.0);

  // A version newer than the newest asks for a proxy in both forms.
  DwgMemoryFiler dwg;
  // Version 3 with a double behind it. The walk ends at the version, so the length below is still
  // 0.0 and not 10.0.
  dwg.writeInt32(3);
  dwg.writeDouble(10.0);
  dwg.rewind();
  Sample fromDwg;
  DwgFieldReader dwgReader(&dwg);
  Sample::fileFields(dwgReader, fromDwg);
  EXPECT_EQ(dwgReader.finish(), Acad::eMakeMeProxy);
  EXPECT_EQ(fromDwg.version, Sample::kNewest);
  EXPECT_EQ(fromDwg.length, 0.0);

  DxfMemoryFiler dxf;
  dxf.appendPair({90, std::int64_t{3}});
  dxf.rewindFiler();
  Sample fromDxf;
  DxfFieldReader dxfReader(&dxf);
  // The helper answers true when the reader stops at a taken group, so the refusal has to be read
  // from stopped() and status().
  ASSERT_TRUE(ReadAllGroups(dxf, dxfReader, fromDxf));
  EXPECT_TRUE(dxfReader.stopped());
  EXPECT_EQ(dxfReader.status(), Acad::eMakeMeProxy);
  EXPECT_EQ(fromDxf.version, Sample::kNewest);
}

TEST(RecordFields, CountedListsStopAtADamagedEntryKeepingWhatWasRead) {
  // DWG: a count of 5 with two entries in the stream.
  DwgMemoryFiler dwg;
  dwg.writeInt32(2);
  dwg.writeDouble(10.0);
  dwg.writeInt8(42);
  dwg.writeDouble(20.0);
  // The count promises five entries but only 7 and 8 follow, so the third read fails at the end of
  // the stream.
  dwg.writeInt32(5);
  dwg.writeUInt32(7u);
  dwg.writeUInt32(8u);
  dwg.rewind();
  Sample fromDwg;
  // This earlier entry must be gone afterwards: the result is 7 and 8 and not 99, 7, 8, so the
  // list is emptied before its entries are read.
  fromDwg.entries.append(99);
  DwgFieldReader reader(&dwg);
  Sample::fileFields(reader, fromDwg);
  EXPECT_NE(reader.finish(), Acad::eOk);
  // The reader reports the filer's own status here, and finish() can be asked again without
  // changing the answer.
  EXPECT_EQ(reader.finish(), dwg.filerStatus());
  EXPECT_EQ(std::vector<Adesk::Int32>(fromDwg.entries.begin(), fromDwg.entries.end()),
            (std::vector<Adesk::Int32>{7, 8}));
  EXPECT_EQ(fromDwg.values, nullptr);  // a list without entries read stays null

  // DXF with a count group: an entry of another group is pushed back and answered.
  DxfMemoryFiler dxf;
  // Taking the 93 makes the reader fetch two entries. The first is the 42 with 1.0; the second
  // turns out to be a 40, which ends the record. Without that, the 40 would have been taken as the
  // length on the next turn of the loop.
  dxf.appendPair({93, std::int64_t{2}});
  dxf.appendPair({42, 1.0});
  dxf.appendPair({40, 2.0});
  dxf.rewindFiler();
  Sample fromDxf;
  DxfFieldReader dxfReader(&dxf);
  ASSERT_TRUE(ReadAllGroups(dxf, dxfReader, fromDxf));
  EXPECT_TRUE(dxfReader.stopped());
  EXPECT_EQ(dxfReader.status(), Acad::eInvalidDxfCode);
  ASSERT_NE(fromDxf.values, nullptr);
  EXPECT_EQ(fromDxf.values->length(), 1);
  resbuf next{};
  ASSERT_EQ(dxf.readItem(&next), Acad::eOk);
  EXPECT_EQ(next.restype, 40);
}

TEST(RecordFields, GroupNoFieldTakesIsLeftToTheRecord) {
  DxfMemoryFiler dxf;
  // Group 40 is taken, 77 matches nothing and is pushed back, and 41 is not reached. The reader
  // itself is not stopped, because an unknown group is for the record to judge.
  dxf.appendPair({40, 1.0});
  dxf.appendPair({77, std::int64_t{1}});
  dxf.appendPair({41, 2.0});
  dxf.rewindFiler();
  Sample read;
  DxfFieldReader reader(&dxf);
  EXPECT_FALSE(ReadAllGroups(dxf, reader, read));
  EXPECT_FALSE(reader.stopped());
  EXPECT_EQ(read.length, 1.0);
  resbuf next{};
  ASSERT_EQ(dxf.readItem(&next), Acad::eOk);
  EXPECT_EQ(next.restype, 77);
  // A conditional block's group while its condition does not hold is not taken either.
  DxfMemoryFiler extra;
  // No 70 group came first, so the flag is still 0 when the list is walked for this group, and the
  // block that knows code 43 is skipped.
  extra.appendPair({43, 5.0});
  extra.rewindFiler();
  Sample without;
  DxfFieldReader extraReader(&extra);
  EXPECT_FALSE(ReadAllGroups(extra, extraReader, without));
  EXPECT_EQ(without.extra, 0.0);
}

TEST(RecordFields, ConditionalBlockAndStepFollowTheRecord) {
  Sample sample = Filled(2);
  // The extra value stays 30.0 in the sample while the flag is cleared, so the last DXF group
  // being 70 shows that the condition, and not the value, decides.
  sample.hasExtra = 0;
  DwgMemoryFiler dwg;
  WriteDwg(dwg, sample);
  DxfMemoryFiler dxf;
  WriteDxf(dxf, sample);
  EXPECT_EQ(dxf.pairs().back(), (DxfPair{70, std::int64_t{0}}));
  dwg.rewind();
  Sample read;
  // Has to survive the read, since a stream whose flag is 0 holds nothing for this field.
  read.extra = -1.0;
  DwgFieldReader reader(&dwg);
  Sample::fileFields(reader, read);
  EXPECT_EQ(reader.finish(), Acad::eOk);
  EXPECT_EQ(read.extra, -1.0);

  // A step's failure ends the walk with its status.
  DwgMemoryFiler failing;
  // The step still writes its 42 before it answers, so the bytes expected below end with the mark
  // and not before it.
  sample.stepAnswer = Acad::eMakeMeProxy;
  DwgFieldWriter writer(&failing);
  Sample::fileFields(writer, sample);
  EXPECT_EQ(writer.finish(), Acad::eMakeMeProxy);
  DwgMemoryFiler upToTheStep;
  upToTheStep.writeInt32(2);
  upToTheStep.writeDouble(10.0);
  upToTheStep.writeInt8(42);
  EXPECT_EQ(failing.bytes(), upToTheStep.bytes());
  // This stream is whole and holds 20.0 for the gated field. The failure comes from the reading
  // record's own step answer, and the field after the step keeps 0.0 because the walk has ended.
  DwgMemoryFiler good;
  WriteDwg(good, Filled(2));
  good.rewind();
  Sample stopped;
  stopped.stepAnswer = Acad::eMakeMeProxy;
  DwgFieldReader stoppedReader(&good);
  Sample::fileFields(stoppedReader, stopped);
  EXPECT_EQ(stoppedReader.finish(), Acad::eMakeMeProxy);
  EXPECT_EQ(stopped.late, 0.0);
}

TEST(RecordFields, StopAtFirstFailureKeepsTheFieldsValue) {
  DwgMemoryFiler dwg;
  // The stream ends right after the version, so the length is the first read to fail.
  dwg.writeInt32(2);
  dwg.rewind();
  Sample read;
  read.length = 4.0;
  // Under kStop the failed read does not reach the member, which keeps 4.0, and the walk ends
  // before the step.
  DwgFieldReader stopping(&dwg, DwgFieldReader::OnFailure::kStop);
  Sample::fileFields(stopping, read);
  EXPECT_EQ(stopping.finish(), dwg.filerStatus());
  EXPECT_NE(stopping.finish(), Acad::eOk);
  EXPECT_EQ(read.length, 4.0);
  EXPECT_EQ(read.stepsRun, 0);

  // The first reader left the filer failed. The status is cleared and the stream rewound so that
  // the second reader meets the same missing length from the same starting point.
  dwg.resetFilerStatus();
  dwg.rewind();
  Sample goingOn;
  goingOn.length = 4.0;
  // Without a rule given, the reader goes on after a failed field and stores what the filer
  // delivered, so the 4.0 is lost. The failure still shows in finish().
  DwgFieldReader reader(&dwg);
  Sample::fileFields(reader, goingOn);
  EXPECT_NE(reader.finish(), Acad::eOk);
  EXPECT_EQ(goingOn.length, 0.0);  // the filer's empty value
}

// No group code is given: the id list brings its own, and in DXF it begins with a count in group
// 90. The pointer may be null before a read but is set after one.
struct IdsRecord {
  std::unique_ptr<AcDbObjectIdArray> ids;
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self) {
    walk.idList(self.ids, kIdArraySoftPointer);
  }
};

// A block of raw bytes. In DWG it is a UInt32 length followed by the bytes; in DXF it is filed as
// DxfOutBlob files it.
struct BytesRecord {
  std::vector<std::uint8_t> bytes;
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self) {
    walk.bytes(self.bytes);
  }
};

template <class Record>
Acad::ErrorStatus ReadDwg(DwgMemoryFiler& filer, Record& record) {
  // The rewind is done here, so a test can pass a filer it has just written. The reader uses the
  // default rule and goes on after a failed plain field.
  filer.rewind();
  DwgFieldReader reader(&filer);
  Record::fileFields(reader, record);
  return reader.finish();
}

TEST(RecordFields, IdListsAndByteBlocksFileAsTheirHelpersDo) {
  IdsRecord ids;
  ids.ids = std::make_unique<AcDbObjectIdArray>();
  BytesRecord bytes;
  // A length of 300 does not fit in one byte. The pattern i * 7 is cut to a byte, so index 37
  // gives 259 - 256 = 3. Because 7 is odd, the first 256 values are all different, and a lost or
  // shifted byte changes the comparison.
  bytes.bytes.assign(300, 0);
  for (std::size_t i = 0; i < bytes.bytes.size(); ++i) bytes.bytes[i] = static_cast<std::uint8_t>(i * 7);

  DwgMemoryFiler idsDwg;
  DwgFieldWriter idsWriter(&idsDwg);
  IdsRecord::fileFields(idsWriter, ids);
  DwgMemoryFiler idsByHand;
  // The helper's own output is the reference, so the test holds the walker to the same layout
  // without spelling that layout out.
  DwgOutIdArray(ids.ids.get(), &idsByHand, kIdArraySoftPointer);
  EXPECT_EQ(idsDwg.bytes(), idsByHand.bytes());
  IdsRecord idsBack;
  EXPECT_EQ(ReadDwg(idsDwg, idsBack), Acad::eOk);
  ASSERT_NE(idsBack.ids, nullptr);  // a list afterwards, empty when none was read
  EXPECT_EQ(idsBack.ids->length(), 0);

  DwgMemoryFiler bytesDwg;
  DwgFieldWriter bytesWriter(&bytesDwg);
  BytesRecord::fileFields(bytesWriter, bytes);
  DwgMemoryFiler bytesByHand;
  bytesByHand.writeUInt32(300);
  bytesByHand.writeBytes(bytes.bytes.data(), bytes.bytes.size());
  EXPECT_EQ(bytesDwg.bytes(), bytesByHand.bytes());
  BytesRecord bytesBack;
  EXPECT_EQ(ReadDwg(bytesDwg, bytesBack), Acad::eOk);
  EXPECT_EQ(bytesBack.bytes, bytes.bytes);

  DxfMemoryFiler idsDxf;
  DxfFieldWriter idsDxfWriter(&idsDxf);
  IdsRecord::fileFields(idsDxfWriter, ids);
  // An empty list still files its count, a single 90 with 0. That group is what lets the reader
  // create the empty list below.
  EXPECT_EQ(idsDxf.pairs(), (std::vector<DxfPair>{{90, std::int64_t{0}}}));
  idsDxf.rewindFiler();
  IdsRecord idsDxfBack;
  DxfFieldReader idsReader(&idsDxf);
  ASSERT_TRUE(ReadAllGroups(idsDxf, idsReader, idsDxfBack));
  EXPECT_FALSE(idsReader.stopped());
  ASSERT_NE(idsDxfBack.ids, nullptr);

  DxfMemoryFiler bytesDxf;
  DxfFieldWriter bytesDxfWriter(&bytesDxf);
  BytesRecord::fileFields(bytesDxfWriter, bytes);
  DxfMemoryFiler blobByHand;
  // The length is passed on its own here, so it has to match the 300 bytes filled in above.
  DxfOutBlob(&blobByHand, bytes.bytes.data(), 300);
  EXPECT_EQ(bytesDxf.pairs(), blobByHand.pairs());
  bytesDxf.rewindFiler();
  BytesRecord bytesDxfBack;
  DxfFieldReader bytesReader(&bytesDxf);
  ASSERT_TRUE(ReadAllGroups(bytesDxf, bytesReader, bytesDxfBack));
  EXPECT_FALSE(bytesReader.stopped());
  EXPECT_EQ(bytesDxfBack.bytes, bytes.bytes);

  // A damaged block length stops the DWG reader with the damaged-count status.
  DwgMemoryFiler damaged;
  // The length promises a million bytes and none follow. The vector must stay empty: the reader
  // answers before it fills the block.
  damaged.writeUInt32(1000000u);
  BytesRecord fromDamaged;
  EXPECT_EQ(ReadDwg(damaged, fromDamaged), kDamagedCount);
  EXPECT_TRUE(fromDamaged.bytes.empty());
}

// A code-page text behind a unique_ptr, a constant, a read-only group and a step after a field.
struct Texts {
  static constexpr Adesk::Int16 kMark = 23;
  // Null means no text. The read creates the string, so a null pointer afterwards would show that
  // nothing was read.
  std::unique_ptr<std::wstring> text;
  AcArray<double> values;
  // Counts the calls of the step, which tells a field that was read from one that was skipped or
  // failed.
  int afterText = 0;
  void countText() { ++afterText; }
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self) {
    // The constant is written as 23 and takes up its place when read, but there is no member to
    // store it in, so a file with another number is accepted.
    walk.constant(kInt16, kMark, 70);
    walk.field(kAnsiText, self.text, 1);
    // Belongs to the text field directly above it. Moved below another field it would run after
    // that one instead.
    walk.afterRead(self, &Texts::countText);
    walk.list(kDouble, self.values, 40);
    // A second code for the same list. In DWG it files nothing of its own, so the stream holds one
    // count and one set of entries for the list.
    walk.alsoEntry(kDouble, self.values, 41);
  }
};

TEST(RecordFields, ConstantsTextsReadOnlyGroupsAndStepsAfterAField) {
  Texts texts;
  texts.text = std::make_unique<std::wstring>(L"Bar 7");
  DwgMemoryFiler dwg;
  DwgFieldWriter writer(&dwg);
  Texts::fileFields(writer, texts);
  DwgMemoryFiler byHand;
  byHand.writeInt16(23);
  DwgOutAnsiString(&byHand, L"Bar 7");
  // The empty list still writes its Int32 count of 0, and the stream ends there.
  byHand.writeInt32(0);
  EXPECT_EQ(dwg.bytes(), byHand.bytes());
  Texts fromDwg;
  EXPECT_EQ(ReadDwg(dwg, fromDwg), Acad::eOk);
  ASSERT_NE(fromDwg.text, nullptr);
  EXPECT_EQ(*fromDwg.text, L"Bar 7");
  EXPECT_EQ(fromDwg.afterText, 1);

  DxfMemoryFiler dxf;
  DxfFieldWriter dxfWriter(&dxf);
  Texts::fileFields(dxfWriter, texts);
  EXPECT_EQ(dxf.pairs(), (std::vector<DxfPair>{{70, std::int64_t{23}}, {1, std::wstring(L"Bar 7")}}));
  // By group code: the mark is taken and ignored, an empty text leaves the member, the
  // read-only group adds an entry, and the step runs only after its field took a group.
  DxfMemoryFiler groups;
  // Traced: 99 is taken in the mark's place, "Bar 8" sets the text and runs the step, 41 appends
  // 2.5, the empty text changes nothing but runs the step again, and 40 appends 1.5. The list ends
  // as 2.5, 1.5 in order of arrival, and the step has run twice.
  for (const DxfPair& pair : std::vector<DxfPair>{{70, std::int64_t{99}},
                                                   {1, std::wstring(L"Bar 8")},
                                                   {41, 2.5},
                                                   {1, std::wstring()},
                                                   {40, 1.5}}) {
    groups.appendPair(pair);
  }
  groups.rewindFiler();
  Texts fromDxf;
  DxfFieldReader reader(&groups);
  ASSERT_TRUE(ReadAllGroups(groups, reader, fromDxf));
  ASSERT_NE(fromDxf.text, nullptr);
  EXPECT_EQ(*fromDxf.text, L"Bar 8");
  EXPECT_EQ(std::vector<double>(fromDxf.values.begin(), fromDxf.values.end()), (std::vector<double>{2.5, 1.5}));
  EXPECT_EQ(fromDxf.afterText, 2);

  // A failed code-page text read ends the DWG record with the read's status.
  DwgMemoryFiler cut;
  // The stream ends after the constant, so the text read fails. Neither the step tied to it nor
  // the list behind it is reached.
  cut.writeInt16(23);
  Texts fromCut;
  EXPECT_NE(ReadDwg(cut, fromCut), Acad::eOk);
  EXPECT_EQ(fromCut.afterText, 0);
  EXPECT_TRUE(fromCut.values.isEmpty());
}

// A record whose DXF reader reads its id list even past the record's end, and a step after it.
struct ReadsOn {
  // The defaults are values no test files, so a member that was not read is recognisable. The flag
  // starts at 1 because its kind can clear it but not set it.
  double first = -1.0;
  double second = -1.0;
  std::unique_ptr<AcDbObjectIdArray> ids;
  Adesk::UInt8 shown = 1;
  int stepsRun = 0;
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self) {
    walk.field(kDouble, self.first, 40);
    walk.field(kDouble, self.second, 41);
    walk.idList(self.ids, kIdArrayHardPointer);
    walk.field(kClearingFlag, self.shown, 280);
    // The four functions are the DWG writer, DWG reader, DXF writer and DXF reader, in that order.
    // Just the last one counts, so the counter tells whether the DXF walk got as far as the step.
    walk.step(
        self, [](const auto&, AcDbDwgFiler*) { return Acad::eOk; }, [](auto&, AcDbDwgFiler*) { return Acad::eOk; },
        [](const auto&, AcDbDxfFiler*) { return Acad::eOk; },
        [](auto& s, AcDbDxfFiler*) {
          ++s.stepsRun;
          return Acad::eOk;
        });
  }
};

TEST(RecordFields, InOrderTheEndOfTheOwnGroupsStopsTheWalkOrLetsListsAndStepsReadOn) {
  struct Case {
    const char* name;
    DxfFieldReader::AtEnd atEnd;
    bool listReplaced;
    int stepsRun;
    Acad::ErrorStatus status;
  };
  // With kStop the missing 41 ends the walk quietly: the old list stays, the step does not run and
  // the answer is eOk. With kReadOn the plain fields still keep their values, but the id list
  // reads, finds no group and is replaced by an empty one, the step runs, and the end of the file
  // becomes the answer.
  for (const Case& c : {Case{"stops", DxfFieldReader::AtEnd::kStop, false, 0, Acad::eOk},
                        Case{"reads on", DxfFieldReader::AtEnd::kReadOn, true, 1, Acad::eEndOfFile}}) {
    SCOPED_TRACE(c.name);
    DxfMemoryFiler filer;
    filer.appendPair({40, 2.5});  // the record ends after its first field
    filer.rewindFiler();
    ReadsOn record;
    record.ids = std::make_unique<AcDbObjectIdArray>();
    // One id in the list beforehand, so that being replaced by an empty list can be seen.
    record.ids->append(AcDbObjectId::kNull);
    DxfFieldReader reader(&filer, {DxfFieldReader::OnOtherGroup::kDrop, /*ownGroupsOnly=*/true, c.atEnd});
    ReadsOn::fileFields(reader, record);
    EXPECT_EQ(record.first, 2.5);
    EXPECT_EQ(record.second, -1.0);
    ASSERT_NE(record.ids, nullptr);
    EXPECT_EQ(record.ids->isEmpty(), c.listReplaced);  // the list read past the end is a new, empty one
    EXPECT_EQ(record.stepsRun, c.stepsRun);
    EXPECT_EQ(reader.finish(), c.status);
  }
  // A clearing flag read in order: 0 clears it, any other value leaves it.
  for (const std::int64_t stored : {0, 1, 5}) {
    DxfMemoryFiler filer;
    // Read in order, the flag is reached only through the entries before it: 40 and 41 for the
    // doubles and 90 with 0 as the count of an empty id list. Then 280 is the flag, and a stored 5
    // leaves it at 1 just as a stored 1 does.
    for (const DxfPair& pair : std::vector<DxfPair>{{40, 1.0}, {41, 2.0}, {90, std::int64_t{0}}, {280, stored}}) {
      filer.appendPair(pair);
    }
    filer.rewindFiler();
    ReadsOn record;
    DxfFieldReader reader(&filer, {DxfFieldReader::OnOtherGroup::kDrop, true, DxfFieldReader::AtEnd::kReadOn});
    ReadsOn::fileFields(reader, record);
    EXPECT_EQ(record.shown, stored == 0 ? 0 : 1) << stored;
  }
}

// A part with its own layout in each form: two doubles, in DWG as a pair, in DXF as 41 then 42
// groups of which a wrong one ends the part with eInvalidDxfCode.
struct Pair {
  double first = 0.0;
  double second = 0.0;
  double after = 0.0;
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self) {
    const auto dwgOut = [](const auto& s, AcDbDwgFiler* filer) {
      filer->writeDouble(s.first);
      filer->writeDouble(s.second);
      return Acad::eOk;
    };
    // The two reads are not checked one by one. The filer keeps its failure, so its status after
    // both answers for the pair.
    const auto dwgIn = [](auto& s, AcDbDwgFiler* filer) {
      filer->readDouble(&s.first);
      filer->readDouble(&s.second);
      return filer->filerStatus();
    };
    const auto dxfOut = [](const auto& s, AcDbDxfFiler* filer) {
      filer->writeDouble(Code(41), s.first);
      filer->writeDouble(Code(42), s.second);
      return Acad::eOk;
    };
    const auto dxfIn = [](auto& s, AcDbDxfFiler* filer) {
      // Walks the two members by address, and the address decides which code is due: 41 for the
      // first, 42 for the second.
      for (double* value : {&s.first, &s.second}) {
        resbuf item{};
        if (filer->readItem(&item) != Acad::eOk) return filer->filerStatus();
        // Checked before the value is stored, so a wrong group leaves its member as it was. The
        // member before it keeps what it has already received, and the wrong group is not pushed
        // back.
        if (item.restype != (value == &s.first ? 41 : 42)) return Acad::eInvalidDxfCode;
        *value = item.resval.rreal;
      }
      return Acad::eOk;
    };
    // The pair is filed at this place in the list, before group 40. When the step answers anything
    // but eOk, the field after it is not read.
    walk.step(self, dwgOut, dwgIn, dxfOut, dxfIn);
    walk.field(kDouble, self.after, 40);
  }
};

TEST(RecordFields, StepsFileTheirOwnLayoutInEachForm) {
  const Pair pair{1.0, 2.0, 3.0};
  DwgMemoryFiler dwg;
  DwgFieldWriter writer(&dwg);
  Pair::fileFields(writer, pair);
  DwgMemoryFiler byHand;
  for (const double value : {1.0, 2.0, 3.0}) byHand.writeDouble(value);
  EXPECT_EQ(dwg.bytes(), byHand.bytes());
  Pair fromDwg;
  EXPECT_EQ(ReadDwg(dwg, fromDwg), Acad::eOk);
  EXPECT_EQ(fromDwg.second, 2.0);
  EXPECT_EQ(fromDwg.after, 3.0);

  DxfMemoryFiler dxf;
  DxfFieldWriter dxfWriter(&dxf);
  Pair::fileFields(dxfWriter, pair);
  EXPECT_EQ(dxf.pairs(), (std::vector<DxfPair>{{41, 1.0}, {42, 2.0}, {40, 3.0}}));
  dxf.rewindFiler();
  Pair inOrder;
  // The in-order form is needed here, because a reader by group code does not run steps.
  DxfFieldReader reader(&dxf, DxfFieldReader::InOrder{});
  Pair::fileFields(reader, inOrder);
  EXPECT_EQ(reader.finish(), Acad::eOk);
  EXPECT_EQ(inOrder.first, 1.0);
  EXPECT_EQ(inOrder.after, 3.0);

  // The step's failure ends the record; by group code a step reads nothing.
  DxfMemoryFiler wrong;
  // The 41 is accepted, then 40 comes where 42 is due, so the step answers eInvalidDxfCode and the
  // record ends before its last field.
  wrong.appendPair({41, 1.0});
  wrong.appendPair({40, 3.0});
  wrong.rewindFiler();
  Pair stopped;
  DxfFieldReader stoppedReader(&wrong, DxfFieldReader::InOrder{});
  Pair::fileFields(stoppedReader, stopped);
  EXPECT_EQ(stoppedReader.finish(), Acad::eInvalidDxfCode);
  EXPECT_EQ(stopped.after, 0.0);
  wrong.rewindFiler();
  Pair byCode;
  // By group code no field claims 41, since that code is known to the step alone. The loop ends at
  // the very first group and the first member stays 0.0.
  DxfFieldReader byCodeReader(&wrong);
  EXPECT_FALSE(ReadAllGroups(wrong, byCodeReader, byCode));
  EXPECT_EQ(byCode.first, 0.0);
}

// A list with a DXF count group of its own kind (taken and not looked at when read), and a step
// whose DXF writer refuses.
struct Codes {
  AcArray<Adesk::Int32> codes;
  double after = 0.0;
  bool refuse = false;
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self) {
    // Used for both DWG functions of the step: its auto parameter also accepts the const record of
    // the writer.
    const auto dwgNothing = [](auto&, AcDbDwgFiler*) { return Acad::eOk; };
    const auto dxfOut = [](const auto& s, AcDbDxfFiler*) { return s.refuse ? Acad::eInvalidInput : Acad::eOk; };
    const auto dxfIn = [](auto&, AcDbDxfFiler*) { return Acad::eOk; };
    // Listed before the list so that its group comes first in DXF. It adds nothing to the DWG
    // stream, where the list writes its own count.
    walk.countGroup(kInt16, self.codes, 71);
    // The whole number in DWG and the low 16 bits in DXF, so 70005 comes out as 70005 in one form
    // and 4469 in the other.
    walk.list(kUInt32Int16, self.codes, 72);
    walk.step(self, dwgNothing, dwgNothing, dxfOut, dxfIn);
    walk.field(kDouble, self.after, 40);
  }
};

TEST(RecordFields, CountGroupIsWrittenInDxfOnlyAndAStepsRefusalEndsTheDxfRecord) {
  Codes source;
  source.codes.append(3);
  source.codes.append(70005);
  source.after = 2.5;
  DwgMemoryFiler dwg;
  DwgFieldWriter writer(&dwg);
  Codes::fileFields(writer, source);
  DwgMemoryFiler byHand;
  // One Int32 count, written by the list. A second one here would mean that the DXF count entry
  // had leaked into DWG.
  byHand.writeInt32(2);
  byHand.writeUInt32(3u);
  byHand.writeUInt32(70005u);
  byHand.writeDouble(2.5);
  EXPECT_EQ(dwg.bytes(), byHand.bytes());

  DxfMemoryFiler dxf;
  DxfFieldWriter dxfWriter(&dxf);
  Codes::fileFields(dxfWriter, source);
  EXPECT_EQ(dxfWriter.finish(), Acad::eOk);
  EXPECT_EQ(dxf.pairs(), (std::vector<DxfPair>{{71, std::int64_t{2}},
                                               {72, std::int64_t{3}},
                                               {72, std::int64_t{4469}},
                                               {40, 2.5}}));
  // By group code a count that does not match is not looked at: the entries make the list.
  DxfMemoryFiler wrongCount;
  for (const DxfPair& pair : std::vector<DxfPair>{{71, std::int64_t{5}}, {72, std::int64_t{9}}, {40, 1.0}}) {
    wrongCount.appendPair(pair);
  }
  wrongCount.rewindFiler();
  Codes back;
  DxfFieldReader reader(&wrongCount);
  EXPECT_TRUE(ReadAllGroups(wrongCount, reader, back));
  EXPECT_FALSE(reader.stopped());
  EXPECT_EQ(std::vector<Adesk::Int32>(back.codes.begin(), back.codes.end()), (std::vector<Adesk::Int32>{9}));
  EXPECT_EQ(back.after, 1.0);

  // The step answers eInvalidInput after the count and the two entries have been filed, which
  // makes the three pairs expected below; group 40 is missing.
  source.refuse = true;
  DxfMemoryFiler refused;
  DxfFieldWriter refusingWriter(&refused);
  Codes::fileFields(refusingWriter, source);
  EXPECT_EQ(refusingWriter.finish(), Acad::eInvalidInput);
  EXPECT_EQ(refused.pairs().size(), 3u);  // nothing after the step
}

// A value at another place in each form (first in DXF, last in DWG), and a DWG-only version.
struct Placed {
  Adesk::UInt32 version = 1;
  double first = 0.0;
  double moved = 0.0;
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self) {
    // The same member is listed twice, and each form files one of the two. Dropping either wrapper
    // would put the value into that form a second time.
    walk.dxfOnly([&] { walk.field(kDouble, self.moved, 41); });
    // The group code is 0 because the version is not filed in DXF at all. The newest version is 1,
    // so a stored 2 is refused.
    walk.dwgOnly([&] { walk.version(kUInt32, self.version, 0, Adesk::UInt32{1}); });
    walk.field(kDouble, self.first, 40);
    walk.dwgOnly([&] { walk.field(kDouble, self.moved, 41); });
  }
};

TEST(RecordFields, FormOnlyEntriesFileInTheirFormAtTheirPlace) {
  const Placed source{1, 2.0, 3.0};
  DwgMemoryFiler dwg;
  DwgFieldWriter writer(&dwg);
  Placed::fileFields(writer, source);
  DwgMemoryFiler byHand;
  byHand.writeUInt32(1u);
  byHand.writeDouble(2.0);
  byHand.writeDouble(3.0);
  EXPECT_EQ(dwg.bytes(), byHand.bytes());
  Placed fromDwg;
  EXPECT_EQ(ReadDwg(dwg, fromDwg), Acad::eOk);
  EXPECT_EQ(fromDwg.moved, 3.0);

  DxfMemoryFiler dxf;
  DxfFieldWriter dxfWriter(&dxf);
  Placed::fileFields(dxfWriter, source);
  EXPECT_EQ(dxf.pairs(), (std::vector<DxfPair>{{41, 3.0}, {40, 2.0}}));
  dxf.rewindFiler();
  Placed fromDxf;
  // Changed from the default of 1 so that a DXF read which touched the version would be noticed.
  fromDxf.version = 0;
  DxfFieldReader reader(&dxf);
  EXPECT_TRUE(ReadAllGroups(dxf, reader, fromDxf));
  EXPECT_EQ(fromDxf.moved, 3.0);
  EXPECT_EQ(fromDxf.first, 2.0);
  EXPECT_EQ(fromDxf.version, 0u);  // the DWG-only version is not in DXF

  // A newer DWG version stops the walk, which the reader tells apart from the filer's status.
  DwgMemoryFiler newer;
  newer.writeUInt32(2u);
  newer.rewind();
  Placed fromNewer;
  DwgFieldReader newerReader(&newer);
  Placed::fileFields(newerReader, fromNewer);
  // A version that is too new is the walker's own refusal, with every read having succeeded. The
  // caller learns of it through stopped().
  EXPECT_TRUE(newerReader.stopped());
  EXPECT_EQ(newerReader.finish(), Acad::eMakeMeProxy);
}

TEST(RecordFields, CopyTakesEveryListedFieldWhateverTheVersionAndCondition) {
  // Version 1 and a cleared flag would keep two fields out of a file, yet both are expected in the
  // copy. The copy looks neither at the version gate nor at the condition.
  Sample source = Filled(1);
  source.hasExtra = 0;
  source.extra = 30.0;
  Sample target;
  target.values = std::make_unique<AcGeDoubleArray>();
  // The old entry must vanish: the target ends with one entry, 1.5, not with 9.0 and 1.5.
  target.values->append(9.0);
  CopyFields(source, target, [](auto& walk, auto& self) { Sample::fileFields(walk, self); });
  EXPECT_EQ(target.version, 1);
  EXPECT_EQ(target.length, 10.0);
  EXPECT_EQ(target.late, 20.0);
  EXPECT_EQ(target.extra, 30.0);
  EXPECT_EQ(target.entries.length(), 2);
  ASSERT_NE(target.values, nullptr);
  // Sharing the pointer would let two records own one list, so the copy has to allocate its own.
  ASSERT_NE(target.values.get(), source.values.get());  // a list of its own
  EXPECT_EQ(target.values->length(), 1);
  EXPECT_EQ(target.values->at(0), 1.5);
  EXPECT_EQ(target.stepsRun, 0);

  Sample empty;
  // A null list in the source replaces the target's list with null; it is not skipped as nothing
  // to copy.
  CopyFields(empty, target, [](auto& walk, auto& self) { Sample::fileFields(walk, self); });
  EXPECT_EQ(target.values, nullptr);
}

// Two lists of entries with fields of their own: marks (a flag and, while it is set, a point)
// and flags.
struct Marks {
  struct Mark {
    Adesk::Int32 present = 0;
    AcGePoint3d at;
  };
  AcArray<Mark> marks;
  AcArray<Adesk::Int32> flags;
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self) {
    // The callback files one entry through the same walker, so it captures the walk by reference.
    // It runs once per entry, and its fields stand directly behind each other in the stream.
    walk.entries(kSmallOrLargeCount, self.marks, [&walk](auto& mark) {
      walk.field(kInt8Flag, mark.present, 280);
      // Judged for each entry by its own flag, which must be filed first. An absent mark takes up
      // one flag and no point.
      walk.when(mark.present != 0, [&] { walk.field(kPoint, mark.at, 10); });
    });
    // Code 280 now stands for small counts, for the mark's flag and for these flags. The groups
    // can be told apart by position only, which is why the tests read this record in order.
    walk.entries(kSmallOrLargeCount, self.flags, [&walk](auto& flag) { walk.field(kFlagZeroOne, flag, 280); });
  }
};

Marks MarksOf(int count) {
  Marks record;
  for (int i = 0; i < count; ++i) {
    // Every second mark is present, starting with the second, and every third flag is set,
    // starting with the first. For a count of 3 that makes marks 0, 1, 0 and flags 1, 0, 0.
    record.marks.append({i % 2, AcGePoint3d(i, 2.0 * i, -1.0)});
    record.flags.append(i % 3 == 0 ? 1 : 0);
  }
  return record;
}

std::vector<AcGePoint3d> PointsOf(const Marks& record) {
  std::vector<AcGePoint3d> points;
  // The point of an absent mark is not filed, so it may differ after reading. Replacing it with a
  // fixed point keeps it out of the comparison while still showing that the mark is absent.
  for (const Marks::Mark& mark : record.marks) points.push_back(mark.present != 0 ? mark.at : AcGePoint3d(-9, -9, -9));
  return points;
}

std::vector<Adesk::Int32> FlagsOf(const AcArray<Adesk::Int32>& flags) {
  return std::vector<Adesk::Int32>(flags.begin(), flags.end());
}

DxfFieldReader::InOrder ReadOnToTheEnd() {
  return {DxfFieldReader::OnOtherGroup::kDrop, /*ownGroupsOnly=*/true, DxfFieldReader::AtEnd::kReadOn};
}

TEST(RecordFields, EntriesFileTheirCountByItsSizeAndEachEntrysOwnFields) {
  // An empty list, a short one, and the two counts on either side of the change of group code.
  for (const int count : {0, 2, 127, 128}) {
    SCOPED_TRACE(count);
    const Marks source = MarksOf(count);
    DwgMemoryFiler byHand;
    // In DWG the count is a UInt32 for every size; the choice by size shows in DXF alone.
    byHand.writeUInt32(static_cast<Adesk::UInt32>(count));
    for (const Marks::Mark& mark : source.marks) {
      byHand.writeInt8(static_cast<Adesk::Int8>(mark.present));
      if (mark.present != 0) byHand.writePoint3d(mark.at);
    }
    byHand.writeUInt32(static_cast<Adesk::UInt32>(count));
    for (const Adesk::Int32 flag : source.flags) byHand.writeBoolean(flag != 0);
    DwgMemoryFiler dwg;
    DwgFieldWriter writer(&dwg);
    Marks::fileFields(writer, source);
    EXPECT_EQ(writer.finish(), Acad::eOk);
    EXPECT_EQ(dwg.bytes(), byHand.bytes());
    dwg.rewind();
    // Starts with three entries, so the case of count 0 also proves that a read replaces the old
    // ones.
    Marks fromDwg = MarksOf(3);
    DwgFieldReader reader(&dwg, DwgFieldReader::OnFailure::kStop);
    Marks::fileFields(reader, fromDwg);
    EXPECT_EQ(reader.finish(), Acad::eOk);
    EXPECT_EQ(PointsOf(fromDwg), PointsOf(source));
    EXPECT_EQ(FlagsOf(fromDwg.flags), FlagsOf(source.flags));

    DxfMemoryFiler dxf;
    DxfFieldWriter dxfWriter(&dxf);
    Marks::fileFields(dxfWriter, source);
    EXPECT_EQ(dxfWriter.finish(), Acad::eOk);
    const std::vector<DxfPair> pairs = dxf.pairs();
    // Asserted because front() on an empty vector is undefined.
    ASSERT_FALSE(pairs.empty());
    // Up to 127 the count is a group 280, above it a group 90.
    EXPECT_EQ(pairs.front(), (DxfPair{count <= 127 ? 280 : 90, std::int64_t{count}}));
    DxfMemoryFiler in;
    for (const DxfPair& pair : pairs) in.appendPair(pair);
    in.rewindFiler();
    Marks fromDxf = MarksOf(3);
    DxfFieldReader dxfReader(&in, ReadOnToTheEnd());
    Marks::fileFields(dxfReader, fromDxf);
    // The count limits how many entries are asked for, so nothing is read past the last group and
    // the answer stays eOk even with kReadOn.
    EXPECT_EQ(dxfReader.finish(), Acad::eOk);
    EXPECT_EQ(PointsOf(fromDxf), PointsOf(source));
    EXPECT_EQ(FlagsOf(fromDxf.flags), FlagsOf(source.flags));

    Marks copy;
    CopyFields(source, copy, [](auto& walk, auto& self) { Marks::fileFields(walk, self); });
    EXPECT_EQ(PointsOf(copy), PointsOf(source));
    EXPECT_EQ(FlagsOf(copy.flags), FlagsOf(source.flags));
  }
}

TEST(RecordFields, EntriesReadInOrderKeepWhatAMissingGroupLeavesAndEndWithTheGroups) {
  const AcGePoint3d first(1.0, 2.0, 3.0);
  // The second mark's point is out of place (group 11): it keeps the first mark's point. The
  // third mark is missing: the end of the groups ends the list. No flags count follows.
  DxfMemoryFiler filer;
  // Traced: the count is 3, the first mark gets its flag and point, the second gets its flag and
  // then meets 11 where 10 is due. That group is dropped, and the point still held from the entry
  // before is used. The third finds no group, so the list ends with two marks.
  for (const DxfPair& pair : std::vector<DxfPair>{{280, std::int64_t{3}},
                                                  {280, std::int64_t{1}},
                                                  {10, first},
                                                  {280, std::int64_t{1}},
                                                  {11, AcGePoint3d(7, 7, 7)}}) {
    filer.appendPair(pair);
  }
  filer.rewindFiler();
  Marks record;
  DxfFieldReader reader(&filer, ReadOnToTheEnd());
  Marks::fileFields(reader, record);
  EXPECT_EQ(reader.finish(), Acad::eOk);
  EXPECT_EQ(PointsOf(record), (std::vector<AcGePoint3d>{first, first}));
  EXPECT_TRUE(record.flags.isEmpty());

  // A flags count group of another code keeps the count read before it; a flag's value is
  // made 0 or 1.
  DxfMemoryFiler other;
  // The count of 1 and an absent mark make the first list. The 70 is dropped in place of the
  // flags' count, so the 1 read earlier still holds. One flag follows, 5 made into 1, and the last
  // group is left unread.
  for (const DxfPair& pair : std::vector<DxfPair>{{280, std::int64_t{1}},
                                                  {280, std::int64_t{0}},
                                                  {70, std::int64_t{4}},
                                                  {280, std::int64_t{5}},
                                                  {280, std::int64_t{0}}}) {
    other.appendPair(pair);
  }
  other.rewindFiler();
  Marks kept;
  DxfFieldReader keptReader(&other, ReadOnToTheEnd());
  Marks::fileFields(keptReader, kept);
  EXPECT_EQ(keptReader.finish(), Acad::eOk);
  EXPECT_EQ(kept.marks.length(), 1);
  EXPECT_EQ(FlagsOf(kept.flags), (std::vector<Adesk::Int32>{1}));

  // A negative count refuses the record.
  DxfMemoryFiler damaged;
  // The count is checked before the list is touched, so both earlier marks survive. The status is
  // set in the filer too, where a caller that asks the filer alone will see it.
  damaged.appendPair({90, std::int64_t{-1}});
  damaged.rewindFiler();
  Marks refused = MarksOf(2);
  DxfFieldReader refusing(&damaged, ReadOnToTheEnd());
  Marks::fileFields(refusing, refused);
  EXPECT_EQ(refusing.finish(), kDamagedCount);
  EXPECT_EQ(damaged.filerStatus(), kDamagedCount);
  EXPECT_EQ(refused.marks.length(), 2);
}

TEST(RecordFields, DwgEntryCutShortIsNotAppendedAndTheListsAfterItAreNotReached) {
  // The rule for failures makes no difference here: a failed entry stops the walk under kGoOn as
  // well. Otherwise a half-read mark would be appended and the following list would read from a
  // wrong place.
  for (const auto onFailure : {DwgFieldReader::OnFailure::kStop, DwgFieldReader::OnFailure::kGoOn}) {
    DwgMemoryFiler filer;
    filer.writeUInt32(2u);
    filer.writeInt8(1);
    filer.writePoint3d(AcGePoint3d(1, 2, 3));
    filer.writeInt8(1);  // the stream ends before the second mark's point
    filer.rewind();
    // One absent mark and the flags {1} beforehand. The mark is replaced by the entry that was
    // read whole; the flags are kept because their list is not reached.
    Marks record = MarksOf(1);
    DwgFieldReader reader(&filer, onFailure);
    Marks::fileFields(reader, record);
    EXPECT_TRUE(reader.stopped());
    EXPECT_NE(reader.finish(), Acad::eOk);
    EXPECT_EQ(PointsOf(record), (std::vector<AcGePoint3d>{AcGePoint3d(1, 2, 3)}));
    EXPECT_EQ(FlagsOf(record.flags), (std::vector<Adesk::Int32>{1}));  // as it was
  }
}

// A record always written in its newest version, whose failed DWG version read goes on to a step
// that empties it, then a list of offsets behind a UInt32 count bounded by the stream.
struct Offsets {
  static constexpr Adesk::UInt32 kNewest = 2;
  Adesk::UInt32 version = kNewest;
  bool emptied = false;
  std::vector<int> offsets;
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self) {
    // The four rules work together: the writer ignores the member and files 2, a version above 2
    // is stored although the walk then ends, and a version that cannot be read does not end the
    // walk, so the step after it still runs.
    walk.version(kUInt32, self.version, 90, kNewest, VersionGroups::kEvery, NewerVersion::kStored,
                 WrittenVersion::kNewest, VersionFailure::kGoesOn);
    walk.dwgStep(
        self, [](const Offsets&, AcDbDwgFiler*) { return Acad::eOk; },
        [](Offsets& record, AcDbDwgFiler*) {
          // Just records that the step was reached. The vector is emptied by the list entry below,
          // not here.
          record.emptied = true;
          return Acad::eOk;
        });
    // The bound is four bytes per entry. A count of 3 needs 12 bytes, so with two numbers left in
    // the stream, 8 bytes, it is refused before any entry is read.
    walk.entries(kBoundedUInt32Count<sizeof(Adesk::UInt32)>, self.offsets,
                 [&walk](auto& offset) { walk.field(kUInt32, offset, 91); });
  }
};

TEST(RecordFields, VersionWrittenAsTheNewestAndListBehindABoundedCount) {
  Offsets source;
  source.version = 1;  // as read from an older record
  // An int of -1 goes out as 0xFFFFFFFF and has to come back as -1 through the same cast.
  source.offsets = {5, -1};
  DwgMemoryFiler byHand;
  byHand.writeUInt32(Offsets::kNewest);
  byHand.writeUInt32(2u);
  byHand.writeUInt32(5u);
  byHand.writeUInt32(0xFFFFFFFFu);
  DwgMemoryFiler dwg;
  DwgFieldWriter writer(&dwg);
  Offsets::fileFields(writer, source);
  EXPECT_EQ(writer.finish(), Acad::eOk);
  EXPECT_EQ(dwg.bytes(), byHand.bytes());
  dwg.rewind();
  Offsets fromDwg;
  DwgFieldReader reader(&dwg);
  Offsets::fileFields(reader, fromDwg);
  EXPECT_EQ(reader.finish(), Acad::eOk);
  // The record comes back as version 2 although it was written from one that held 1. The member of
  // the source itself is const during the walk and stays 1.
  EXPECT_EQ(fromDwg.version, Offsets::kNewest);
  EXPECT_EQ(fromDwg.offsets, source.offsets);

  DxfMemoryFiler dxf;
  DxfFieldWriter dxfWriter(&dxf);
  Offsets::fileFields(dxfWriter, source);
  EXPECT_EQ(dxfWriter.finish(), Acad::eOk);
  EXPECT_EQ(dxf.pairs(), (std::vector<DxfPair>{{90, std::int64_t{Offsets::kNewest}},
                                               {90, std::int64_t{2}},
                                               {91, std::int64_t{5}},
                                               {91, std::int64_t{-1}}}));
}

TEST(RecordFields, FailedVersionReadGoesOnWhileANewerOneLeavesTheRecordAsItWas) {
  struct ReadCase {
    std::string name;
    std::function<void(DwgMemoryFiler&)> stream;
    bool ok;  // the walk answers eOk; else the filer's status
    // For a failing case, eOk here means that no particular status is demanded, just some failure
    // that agrees with the filer's.
    Acad::ErrorStatus status;
    Adesk::UInt32 version;
    bool emptied;
    std::vector<int> offsets;
  };
  const std::vector<ReadCase> cases = {
      {"no version: the step and the list are reached, the count fails", [](DwgMemoryFiler&) {}, false,
       Acad::eOk, 0, true, {}},
      {"newer version: kept, nothing else read",
       [](DwgMemoryFiler& f) {
         // Version 3 is stored in the member, but the step and the list are not reached, so the
         // record keeps its old offset 9 even though a whole list follows.
         f.writeUInt32(3u);
         f.writeUInt32(1u);
         f.writeUInt32(4u);
       },
       false, Acad::eMakeMeProxy, 3, false, {9}},
      {"count beyond the stream: refused before any entry",
       [](DwgMemoryFiler& f) {
         // Version 1 passes, and then a count of 3 stands before two numbers. The old offset is
         // gone all the same, which shows that a refused count leaves this list empty.
         f.writeUInt32(1u);
         f.writeUInt32(3u);
         f.writeUInt32(4u);
         f.writeUInt32(5u);
       },
       false, kDamagedCount, 1, true, {}},
      {"whole", [](DwgMemoryFiler& f) {
         f.writeUInt32(2u);
         f.writeUInt32(1u);
         f.writeUInt32(4u);
       },
       true, Acad::eOk, 2, true, {4}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    DwgMemoryFiler filer;
    c.stream(filer);
    filer.rewind();
    Offsets record;
    // Both start values differ from what the failing cases would leave by chance. With no version
    // in the stream the member goes from 1 to 0, the value a failed read delivers.
    record.version = 1;
    record.offsets = {9};
    DwgFieldReader reader(&filer);
    Offsets::fileFields(reader, record);
    if (c.ok) {
      EXPECT_EQ(reader.finish(), Acad::eOk);
    } else {
      EXPECT_TRUE(reader.stopped());
      EXPECT_NE(reader.finish(), Acad::eOk);
      if (c.status != Acad::eOk) {
        EXPECT_EQ(reader.finish(), c.status);
      }
      // The refusal of a newer version comes from the walker, while the filer has read without
      // error. Each other failure, the refused count included, must also stand in the filer.
      if (c.status != Acad::eMakeMeProxy) {
        EXPECT_EQ(reader.finish(), filer.filerStatus());
      }
    }
    EXPECT_EQ(record.version, c.version);
    EXPECT_EQ(record.emptied, c.emptied);
    EXPECT_EQ(record.offsets, c.offsets);
  }
}

}  // namespace
