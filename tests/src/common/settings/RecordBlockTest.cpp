// The block form of every settings record, byte by byte, for each record and version: the
// current version as written and read back, version 1 as read and saved again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DefaultBlocks.h"
#include "StreamBytes.h"
#include "interfaces/settings/FQDataConcrete.h"
#include "win/WinHost.h"

namespace {

using namespace settings_test;

// Holds every settings record to its exact block form, driven by two tables. CurrentForms pairs
// each record with its current bytes, used once for writing and once for reading and saving again.
// OldForms supplies version-1 blocks with a check of the fields after the read and the bytes
// expected from the next save. Records are made by factories and handled through FQData, so the
// same loops serve every type. The code page is set first because the blocks contain strings in
// that page.
class RecordBlock : public ::testing::Test {
 protected:
  void SetUp() override { cadhost::win::setSystemCodePage(1250); }
  void TearDown() override { cadhost::win::resetScriptsAndRecords(); }
};

using MakeRecord = std::function<std::unique_ptr<FQData>()>;

template <class Record>
MakeRecord make() {
  // A factory is stored instead of a record because std::function can be copied with its table row
  // and a unique_ptr cannot. Each call gives a fresh record with default values.
  return [] { return std::make_unique<Record>(); };
}

// One table row: a factory, the class name its record must report, and the bytes that record must
// write while it still has its defaults.
struct CurrentForm {
  const wchar_t* className;
  MakeRecord makeRecord;
  StreamBytes expected;
};

// The iteming record comes before the two that extend its block, and the whole settings set comes
// last, so the first failure tends to point at the smallest part concerned.
std::vector<CurrentForm> CurrentForms() {
  return {
      {L"FQDataIteming", make<FQDataIteming>(), ItemingBlock()},
      {L"FQDataItemingBar", make<FQDataItemingBar>(), ItemingBarBlock()},
      {L"FQDataItemingNet", make<FQDataItemingNet>(), ItemingNetBlock()},
      {L"FQDataConcreteDim", make<FQDataConcreteDim>(), ConcreteDimBlock(2)},
      {L"FQDataBarDraw", make<FQDataBarDraw>(), BarDrawBlock(2)},
      {L"FQDataFormworkDraw", make<FQDataFormworkDraw>(), FormworkDrawBlock(2)},
      {L"FQDataNetDraw", make<FQDataNetDraw>(), NetDrawBlock()},
      {L"FQDataNet", make<FQDataNet>(), NetBlock()},
      {L"FQDataBar", make<FQDataBar>(), BarBlock()},
      {L"FQDataConcrete", make<FQDataConcrete>(), ConcreteBlock()},
  };
}

TEST_F(RecordBlock, DefaultRecordsWriteTheirCurrentForm) {
  for (const CurrentForm& form : CurrentForms()) {
    // Narrows the wide name one character at a time, which is enough for these plain ASCII names.
    SCOPED_TRACE(std::string(form.className, form.className + std::wcslen(form.className)));
    const std::unique_ptr<FQData> record = form.makeRecord();
    EXPECT_STREQ(record->className(), form.className);
    EXPECT_TRUE(SameBytes(WrittenBytes(*record), form.expected.bytes()));
  }
}

TEST_F(RecordBlock, CurrentFormIsReadWholeAndSavedUnchanged) {
  for (const CurrentForm& form : CurrentForms()) {
    SCOPED_TRACE(std::string(form.className, form.className + std::wcslen(form.className)));
    FQMemFiler stream;
    // Fill leaves the stream ready to be read from its start, so no seek is needed.
    Fill(stream, form.expected.bytes());
    const std::unique_ptr<FQData> record = form.makeRecord();
    EXPECT_TRUE(record->read(stream));
    // The record already holds the values in the block, so equal bytes afterwards would not prove
    // that anything was read. The position shows that the reader consumed them all, and an unread
    // remainder would shift the next part inside a larger block.
    EXPECT_EQ(stream.position(), stream.size()) << "the reader must take the whole block";
    EXPECT_TRUE(SameBytes(WrittenBytes(*record), form.expected.bytes()));
  }
}

// A version-1 block is read with the fields of version 1 only; the record then saves in the
// current version, with the later fields as they were before the read.
struct OldForm {
  const char* name;
  MakeRecord makeRecord;  // the record read into, with its later fields changed first
  StreamBytes oldBlock;
  // Runs between the read and the save, on the record just read.
  std::function<void(FQData&)> check;
  // The current form expected from the save, made of the values from the old block and the later
  // fields the record had before.
  StreamBytes savedAgain;
};

std::vector<OldForm> OldForms() {
  std::vector<OldForm> forms;

  // barPerpFlag follows textMode directly; rowOptionA and rowOptionB keep their values.
  StreamBytes barDrawV1;
  // Five different strings, so a swapped or skipped mask would show.
  barDrawV1.block(1).str("a").str("b").str("c").str("d").str("e");
  barDrawV1.i32(1).i32(1).i32(2).i32(3).i32(4).i32(5);
  // The defaults of these five flags are true, so false can only have come from the block.
  for (int i = 0; i < 5; ++i) barDrawV1.flag(false);
  barDrawV1.i32(8).i32(1).i32(2).i32(1).i32(1).i32(3);  // ... textMode 3
  barDrawV1.i32(1).flag(true).i32(1).flag(true);       // barPerpFlag ... rowPerpSingle
  StreamBytes barDrawSaved;
  barDrawSaved.block(2).str("a").str("b").str("c").str("d").str("e");
  barDrawSaved.i32(1).i32(1).i32(2).i32(3).i32(4).i32(5);
  for (int i = 0; i < 5; ++i) barDrawSaved.flag(false);
  barDrawSaved.i32(8).i32(1).i32(2).i32(1).i32(1).i32(3);
  // The first two flags are the ones added in version 2: rowOptionA as set by the factory below,
  // then rowOptionB with its default. The version-1 tail follows unchanged.
  barDrawSaved.flag(true).flag(false).i32(1).flag(true).i32(1).flag(true);
  forms.push_back({"FQDataBarDraw",
                   [] {
                     auto record = std::make_unique<FQDataBarDraw>();
                     // The default is false, so only a value of true can show that reading a
                     // version-1 block leaves the field alone.
                     record->rowOptionA = true;
                     return record;
                   },
                   barDrawV1,
                   [](FQData& data) {
                     // The cast is valid because the factory in the same row made a record of this
                     // type.
                     auto& record = static_cast<FQDataBarDraw&>(data);
                     EXPECT_TRUE(record.rowOptionA);
                     EXPECT_FALSE(record.rowOptionB);
                     EXPECT_EQ(record.textMode, 3);
                     // This is the first field after the gap. A reader that looked for the two
                     // later flags here would get a wrong number.
                     EXPECT_EQ(record.barPerpFlag, 1);
                     EXPECT_TRUE(record.barPerpSingle);
                     EXPECT_EQ(record.rowPerpFlag, 1);
                     EXPECT_TRUE(record.rowPerpSingle);
                     EXPECT_STREQ(record.mask5(), L"e");
                   },
                   barDrawSaved});

  // The string came with version 2: released at the start of the read, it stays null.
  forms.push_back({"FQDataFormworkDraw", make<FQDataFormworkDraw>(), StreamBytes().block(1).i32(6).i32(7),
                   [](FQData& data) {
                     auto& record = static_cast<FQDataFormworkDraw&>(data);
                     EXPECT_EQ(record.field3(), nullptr);
                     EXPECT_EQ(record.field1, 6);
                     EXPECT_EQ(record.field2, 7);
                   },
                   StreamBytes().block(2).i32(6).i32(7).nullStr()});

  forms.push_back({"FQDataConcreteDim",
                   [] {
                     auto record = std::make_unique<FQDataConcreteDim>();
                     // Set away from its default false for the same reason as rowOptionA above;
                     // the saved block must then end with true.
                     record->concreteOption = true;
                     return record;
                   },
                   ConcreteDimBlock(1),
                   [](FQData& data) {
                     auto& record = static_cast<FQDataConcreteDim&>(data);
                     EXPECT_TRUE(record.concreteOption);
                     EXPECT_TRUE(record.textSide);
                   },
                   ConcreteDimBlock(2, /*concreteOption=*/true)});

  // Parts of an older version inside the whole settings: every later part still lines up.
  forms.push_back({"FQDataConcrete with version-1 parts", make<FQDataConcrete>(),
                   ConcreteHead()
                       .append(BarBlock())
                       .append(NetBlock())
                       .append(BarDrawBlock(1))
                       .append(NetDrawBlock())
                       .append(ItemingBarBlock())
                       .append(ItemingNetBlock())
                       .append(FormworkDrawBlock(1))
                       .append(ConcreteDimBlock(1)),
                   [](FQData& data) {
                     auto& record = static_cast<FQDataConcrete&>(data);
                     // The old block has no string to read, so the set saves a null string here in
                     // place of the default text.
                     EXPECT_EQ(record.formworkDraw.field3(), nullptr);
                     // This part follows both shortened ones. The bar drawing block lacks 2 bytes
                     // and the formwork block 6 (a count of 4 bytes, then the character and its
                     // zero byte), so a reader that ignored either version would start in the
                     // wrong place and not find this text.
                     EXPECT_STREQ(record.concreteDim.textStyle(), L"STANDARD");
                   },
                   ConcreteHead()
                       .append(BarBlock())
                       .append(NetBlock())
                       .append(BarDrawBlock(2))
                       .append(NetDrawBlock())
                       .append(ItemingBarBlock())
                       .append(ItemingNetBlock())
                       .append(StreamBytes().block(2).i32(0).i32(3).nullStr())
                       .append(ConcreteDimBlock(2))});
  return forms;
}

// Each old block goes through a read, the row's own check and a save. The version that was read is
// not kept: the save always uses the current form.
TEST_F(RecordBlock, VersionOneFormsAreReadAndSavedInTheCurrentForm) {
  for (const OldForm& form : OldForms()) {
    SCOPED_TRACE(form.name);
    FQMemFiler stream;
    Fill(stream, form.oldBlock.bytes());
    const std::unique_ptr<FQData> record = form.makeRecord();
    EXPECT_TRUE(record->read(stream));
    // Here it also shows that no version-2 field was looked for beyond the end of the old block.
    EXPECT_EQ(stream.position(), stream.size()) << "the reader must take the whole block";
    form.check(*record);
    EXPECT_TRUE(SameBytes(WrittenBytes(*record), form.savedAgain.bytes()));
  }
}

}  // namespace
