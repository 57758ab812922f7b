// CopyData through FQMemFiler: equal values in separate strings, the destination's old
// strings released, and a record whose write fails left unchanged.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DefaultBlocks.h"
#include "StreamBytes.h"
#include "interfaces/settings/FQDataConcrete.h"
#include "win/WinHost.h"

namespace {

using namespace settings_test;

// Copies settings records with CopyData and compares the two sides by the bytes each one writes,
// so a single comparison covers every field in the stream. ChangeEveryField first moves a settings
// set away from its defaults, which makes a field lost in the copy show up as a difference.
// Comparing string addresses as well shows that the records do not share storage. The fixture
// fixes the code page before each test because strings are streamed as bytes of that page.
class CopyDataTest : public ::testing::Test {
 protected:
  void SetUp() override { cadhost::win::setSystemCodePage(1250); }
  void TearDown() override { cadhost::win::resetScriptsAndRecords(); }
};

// Every field of the whole settings set away from its default, strings included.
void ChangeEveryField(FQDataConcrete& data) {
  data.setConcreteClass(L"C25/30");
  data.field2 = 2;
  data.field3 = 2.5;
  data.field4 = false;
  data.field5 = 3.0;
  data.bar.setSteelName1(L"B500B");
  data.bar.setField4(L"x");
  data.bar.field12 = 4;
  data.bar.minSegmentLength = 0.05;
  data.bar.maxBarLength = 0.12;
  // Index 11 is the last of the twelve values, so a copy that stops short of the array's end is
  // noticed.
  data.bar.fields28to39[11] = 9.0;
  data.barDraw.setMask(1, L"&I\\&N");
  data.barDraw.rowStyle = 8;
  data.barDraw.everyBar = 1;
  data.barDraw.rowOptionB = true;
  data.barDraw.rowPerpSingle = true;
  data.netDraw.setLabelMask2(L"&M");
  // Again the last element, here of eight.
  data.netDraw.fields5to12[7] = 3;
  data.itemingBar.setTextStyle(L"ISO");
  data.itemingBar.bubbleSizeMode = 1;
  data.itemingBar.labelGap = 0.002;
  // A null string is streamed as a zero count, and reading that leaves the target as it was. The
  // destination ends up null only because its old string is released before the read.
  data.itemingNet.setNumberTextStyle(nullptr);
  data.itemingNet.boxHeight = 0.02;
  data.formworkDraw.setField3(L"2");
  data.concreteDim.setTextStyle(L"DIM");
  data.concreteDim.concreteOption = true;
}

TEST_F(CopyDataTest, WholeSettingsCopyEqualValuesInSeparateStrings) {
  FQDataConcrete source;
  ChangeEveryField(source);
  FQDataConcrete destination;
  const wchar_t* oldClass = destination.concreteClass();

  EXPECT_EQ(CopyData(&destination, &source), &destination);

  EXPECT_TRUE(SameBytes(WrittenBytes(destination), WrittenBytes(source)));
  EXPECT_NE(destination.concreteClass(), oldClass);
  EXPECT_STREQ(destination.concreteClass(), L"C25/30");
  // The text is equal but the addresses differ. With a shared pointer, releasing one record's
  // string would leave the other pointing at freed memory.
  EXPECT_NE(destination.concreteClass(), source.concreteClass());
  EXPECT_STREQ(destination.barDraw.mask1(), L"&I\\&N");
  EXPECT_NE(destination.barDraw.mask1(), source.barDraw.mask1());
  EXPECT_STREQ(destination.concreteDim.textStyle(), L"DIM");
  EXPECT_EQ(destination.itemingNet.numberTextStyle(), nullptr);
  EXPECT_EQ(destination.barDraw.rowStyle, 8);
  EXPECT_TRUE(destination.barDraw.rowOptionB);
  EXPECT_EQ(destination.bar.maxBarLength, 0.12);
  EXPECT_EQ(destination.netDraw.fields5to12[7], 3);
}

TEST_F(CopyDataTest, DefaultSettingsStreamOpensWithTheConcreteClass) {
  FQDataConcrete source;
  const std::vector<std::uint8_t> bytes = WrittenBytes(source);
  // Eight bytes of block header come first, then the count 4 for the three letters of B30 and the
  // zero byte, then the text itself.
  const std::vector<std::uint8_t> head{1, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0, 'B', '3', '0', 0};
  ASSERT_GE(bytes.size(), head.size());
  EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));

  FQDataConcrete destination;
  CopyData(&destination, &source);
  // The expected bytes are the spelled-out block and not the source's own output, so a mistake
  // made by both writer and reader cannot cancel out.
  EXPECT_TRUE(SameBytes(WrittenBytes(destination), ConcreteBlock().bytes()));
  EXPECT_NE(destination.bar.steelName1(), source.bar.steelName1());
  EXPECT_NE(destination.barDraw.mask3(), nullptr);
  EXPECT_NE(destination.barDraw.mask3(), source.barDraw.mask3());
}

// Every part copies on its own too: each row copies a changed record into a default one.
TEST_F(CopyDataTest, EveryRecordCopiesOnItsOwn) {
  FQDataConcrete changed;
  ChangeEveryField(changed);
  FQDataConcrete fresh;
  // Each row uses a different part of the two sets, so no copy prepares the ground for a later
  // one. The net record streams only its block header, so its row compares nothing more.
  std::pair<FQData*, FQData*> pairs[] = {
      {&fresh.bar, &changed.bar},
      {&fresh.net, &changed.net},
      {&fresh.barDraw, &changed.barDraw},
      {&fresh.netDraw, &changed.netDraw},
      {&fresh.itemingBar, &changed.itemingBar},
      {&fresh.itemingNet, &changed.itemingNet},
      {&fresh.formworkDraw, &changed.formworkDraw},
      {&fresh.concreteDim, &changed.concreteDim},
  };
  for (auto [destination, source] : pairs) {
    SCOPED_TRACE(testing::Message() << source->className());
    CopyData(destination, source);
    EXPECT_TRUE(SameBytes(WrittenBytes(*destination), WrittenBytes(*source)));
  }
}

// A record whose write answers false is not read back.
class RefusingRecord : public FQDataFormworkDraw {
 public:
  bool write(FQFiler& /*filer*/) override { return false; }
};

TEST_F(CopyDataTest, FailedWriteLeavesTheDestination) {
  RefusingRecord source;
  // Differs from the default 0, so a copy that went ahead would be visible in the destination.
  source.field1 = 9;
  FQDataFormworkDraw destination;
  const wchar_t* before = destination.field3();
  EXPECT_EQ(CopyData(&destination, &source), &destination);
  EXPECT_EQ(destination.field1, 0);
  // Compared by address, since a read would replace the string even where the text came out equal.
  EXPECT_EQ(destination.field3(), before);
}

}  // namespace
