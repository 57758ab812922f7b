// A list of entries behind a count the record knows before the list (ExpectedCount.h): a block
// filed first tells how many entries follow, each entry read right after a step that takes
// the block's next part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/filing/ExpectedCount.h"
#include "common/filing/RecordFields.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"

namespace expected_count_test {
namespace {

using namespace rebar::filing;

struct Entry {
  Adesk::Int32 value = 0;
};

// A record of a block count, then as many entries; before each entry a step logs the part of
// the block it stands for, and after it another keeps the entry with that part.
struct Blocked {
  Adesk::Int32 blockCount = 0;
  std::vector<Entry> entries;
  std::vector<std::string> log;
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self) {
    walk.field(kInt32, self.blockCount, 91);
    walk.entries(ExpectedUInt32Count{self.blockCount}, self.entries, [&](auto& entry) {
      walk.dwgStep(
          self, [](const Blocked&, AcDbDwgFiler*) { return Acad::eOk; },
          [](Blocked& record, AcDbDwgFiler*) {
            record.log.push_back("part " + std::to_string(record.log.size() / 2));
            return Acad::eOk;
          });
      walk.field(kInt32, entry.value, 92);
      walk.dwgStep(
          entry, [](const Entry&, AcDbDwgFiler*) { return Acad::eOk; },
          [&self](const auto& read, auto*) {
            self.log.push_back("kept " + std::to_string(read.value));
            return Acad::eOk;
          });
    });
  }
};

Blocked Written() {
  Blocked record;
  record.blockCount = 2;
  record.entries = {{7}, {-3}};
  return record;
}

TEST(ExpectedCount, FilesTheCountAndEntriesAndReadsEachEntryAfterItsPart) {
  const Blocked source = Written();
  DwgMemoryFiler byHand;
  byHand.writeInt32(2);
  byHand.writeUInt32(2u);
  byHand.writeInt32(7);
  byHand.writeInt32(-3);
  DwgMemoryFiler dwg;
  DwgFieldWriter writer(&dwg);
  Blocked::fileFields(writer, source);
  EXPECT_EQ(writer.finish(), Acad::eOk);
  EXPECT_EQ(dwg.bytes(), byHand.bytes());

  dwg.rewind();
  Blocked read;
  DwgFieldReader reader(&dwg);
  Blocked::fileFields(reader, read);
  EXPECT_EQ(reader.finish(), Acad::eOk);
  EXPECT_EQ(read.log, (std::vector<std::string>{"part 0", "kept 7", "part 1", "kept -3"}));

  DxfMemoryFiler dxf;
  DxfFieldWriter dxfWriter(&dxf);
  Blocked::fileFields(dxfWriter, source);
  EXPECT_EQ(dxfWriter.finish(), Acad::eOk);
  EXPECT_EQ(dxf.pairs(), (std::vector<DxfPair>{{91, std::int64_t{2}},
                                               {90, std::int64_t{2}},
                                               {92, std::int64_t{7}},
                                               {92, std::int64_t{-3}}}));
}

// The count read against the block's: another count asks for a proxy before any entry is
// read; a failed read counts as 0, so a record cut short after an empty block goes on and
// answers the filer's failure.
TEST(ExpectedCount, AnotherCountAsksForAProxyAndAFailedReadCountsAsNone) {
  struct Case {
    const char* name;
    Adesk::Int32 blockCount;
    bool countFiled;
    Adesk::UInt32 filedCount;
    Acad::ErrorStatus answer;
    bool stopped;
  };
  const Case cases[] = {
      {"a count above the block's", 1, true, 2u, Acad::eMakeMeProxy, true},
      {"a count below the block's", 2, true, 1u, Acad::eMakeMeProxy, true},
      {"no count after a block of one", 1, false, 0u, Acad::eMakeMeProxy, true},
      {"no count after an empty block", 0, false, 0u, Acad::eEndOfFile, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DwgMemoryFiler filer;
    filer.writeInt32(c.blockCount);
    if (c.countFiled) filer.writeUInt32(c.filedCount);
    filer.writeInt32(5);
    filer.writeInt32(6);
    if (!c.countFiled) {
      const std::vector<std::uint8_t> blockOnly(filer.bytes().begin(), filer.bytes().begin() + sizeof(Adesk::Int32));
      filer.assignBytes(blockOnly.data(), blockOnly.size());
    }
    filer.rewind();
    Blocked read;
    read.entries = {{1}};
    DwgFieldReader reader(&filer);
    Blocked::fileFields(reader, read);
    EXPECT_EQ(reader.stopped(), c.stopped);
    EXPECT_EQ(reader.finish(), c.answer);
    EXPECT_TRUE(read.entries.empty());
    EXPECT_TRUE(read.log.empty());
  }
}

}  // namespace
}  // namespace expected_count_test
