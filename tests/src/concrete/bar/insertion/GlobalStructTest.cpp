// The process-wide work record: the rotating list of the last five insertions, the working
// arrays emptied after an insertion that did not drop its definition, and the one reset of the
// process-wide state with GlobalStruct as its first client.
#include "InsertFixture.h"

#include "common/state/ProcessState.h"

namespace insert_test {
namespace {

using GlobalStructTest = InsertTest;

AcGeMatrix3d Shift(double x) { return AcGeMatrix3d::translation(AcGeVector3d(x, 0.0, 0.0)); }

TEST(InsertionRecords, TheSixthReplacesTheOldest) {
  InsertionRecordList list;
  EXPECT_EQ(list.newestIndex(), -1);
  struct Step {
    int newest;
    std::vector<Adesk::Int32> numbers;  // by slot
  };
  const Step steps[] = {
      {0, {1}},          {1, {1, 2}},       {2, {1, 2, 3}},    {3, {1, 2, 3, 4}},
      {4, {1, 2, 3, 4, 5}}, {0, {6, 2, 3, 4, 5}}, {1, {6, 7, 3, 4, 5}},
  };
  for (int i = 0; i < static_cast<int>(std::size(steps)); ++i) {
    SCOPED_TRACE(i + 1);
    list.add(Shift(i + 1), i + 1);
    EXPECT_EQ(list.newestIndex(), steps[i].newest);
    std::vector<Adesk::Int32> numbers;
    for (int slot = 0; slot < list.count(); ++slot) numbers.push_back(list.at(slot)->number);
    EXPECT_EQ(numbers, steps[i].numbers);
    EXPECT_TRUE(list.at(list.newestIndex())->placement.isEqualTo(Shift(i + 1)));
  }
  EXPECT_EQ(list.at(5), nullptr);
  EXPECT_EQ(list.at(-1), nullptr);
}

// Six insertions through the whole insertion: the sixth replaces the record of the first.
TEST_F(GlobalStructTest, SixthInsertionReplacesTheOldestRecord) {
  for (int number = 11; number <= 16; ++number) {
    Options options;
    options.quiet = true;
    ASSERT_EQ(insert(MakeDefinition(std::to_wstring(number).c_str(), 100.0 * number), number, options).outcome, 1);
  }
  const InsertionRecordList& records = TheGlobalStruct().insertions;
  ASSERT_EQ(records.count(), InsertionRecordList::kCapacity);
  EXPECT_EQ(records.newestIndex(), 0);
  std::vector<Adesk::Int32> numbers;
  for (int slot = 0; slot < records.count(); ++slot) numbers.push_back(records.at(slot)->number);
  EXPECT_EQ(numbers, (std::vector<Adesk::Int32>{16, 12, 13, 14, 15}));
}

// The working arrays are emptied after an insertion unless it dropped its definition; the
// second Int32 array is always kept. The placement becomes the third matrix.
TEST_F(GlobalStructTest, WorkingArraysAfterAnInsertion) {
  struct Case {
    const char* name;
    int outcome;
    bool emptied;
  };
  const Case cases[] = {{"registered", 1, true}, {"dropped", 0, false}};
  addDefinition(50);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlobalStruct& work = TheGlobalStruct();
    work.points1.append(AcGePoint3d(1.0, 2.0, 3.0));
    work.vectors2.append(AcGeVector3d(0.0, 1.0, 0.0));
    work.values3.append(4.5);
    work.integers1.append(1);
    work.integers2.append(2);
    work.integers3.append(3);
    work.thirdMatrix = Shift(99.0);
    // Number 50 is taken and unused; with no answer queued the new definition is dropped.
    const Adesk::Int32 number = c.outcome == 1 ? 51 : 50;
    Options options;
    options.quiet = true;
    ASSERT_EQ(insert(MakeDefinition(std::to_wstring(number).c_str(), 3000.0), number, options).outcome, c.outcome);
    EXPECT_EQ(work.points1.isEmpty(), c.emptied);
    EXPECT_EQ(work.vectors2.isEmpty(), c.emptied);
    EXPECT_EQ(work.values3.isEmpty(), c.emptied);
    EXPECT_EQ(work.integers1.isEmpty(), c.emptied);
    EXPECT_EQ(work.integers3.isEmpty(), c.emptied);
    EXPECT_FALSE(work.integers2.isEmpty());
    EXPECT_TRUE(work.thirdMatrix.isIdentity()) << "a new straight bar is placed where it is";
  }
}

TEST_F(GlobalStructTest, ResetOfTheProcessStateStartsWithGlobalStruct) {
  ASSERT_GE(ProcessStateResetCount(), 1);
  EXPECT_STREQ(ProcessStateResetName(0), "GlobalStruct");
  EXPECT_EQ(ProcessStateResetName(ProcessStateResetCount()), nullptr);

  GlobalStruct& work = TheGlobalStruct();
  work.insertions.add(Shift(1.0), 3);
  work.integers2.append(7);
  work.thirdMatrix = Shift(2.0);
  work.itemNumbers = std::make_unique<ItemNumberList>();
  work.strings.append(L"text");
  work.value = 4;
  ResetProcessState();
  EXPECT_EQ(work.insertions.count(), 0);
  EXPECT_EQ(work.insertions.newestIndex(), -1);
  EXPECT_TRUE(work.integers2.isEmpty());
  EXPECT_TRUE(work.thirdMatrix.isIdentity());
  EXPECT_EQ(work.itemNumbers, nullptr);
  EXPECT_EQ(work.strings.items(), nullptr);
  EXPECT_EQ(work.value, 0);
}

}  // namespace
}  // namespace insert_test
