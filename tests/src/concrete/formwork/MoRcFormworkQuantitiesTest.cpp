// MoRcFormwork's quantities: counts stored from totals through the multiplier (with the totals
// that cannot be divided), totals of what an id names, removing counts, the class version the
// counts raise, item records in key order and the level sets by index.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/database/DatabaseUtilities.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "db/entities/AcDbLine.h"
#include "db/filer/DwgMemoryFiler.h"
#include "support/ConcreteDrawing.h"

namespace {

// Checks the counts a formwork keeps per bar definition, and its item records and level sets.
// Totals go in divided by the formwork's multiplier and come back multiplied by it, so a total
// that does not divide evenly returns changed. Tests that resolve ids or need a multiplier work on
// formworks stored in the fixture's drawing; the others use one on the stack. The derived class
// opens up the stored class version, so that a test can start from an earlier one and watch a
// change of the counts raise it.
class OlderFormwork : public MoRcFormwork {
 public:
  void setClassVersion(Adesk::UInt32 version) { version_ = version; }
};

class FormworkQuantities : public concrete_test::ConcreteDrawing {};

TEST_F(FormworkQuantities, TotalsAreDividedByTheMultiplier) {
  const AcDbObjectId definition = addDefinition(1);
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double multiplier;
    Adesk::Int32 total;
    Acad::ErrorStatus status;
    Adesk::Int32 stored;  // 0: nothing stored
    double totalBack;
  };
  // The quotient is cut toward zero: 7 / 2 = 3.5 stores 3, which gives back 6, and 7 / -2 stores
  // -3, which also gives back 6. With the tiny multiplier 0.000001 the total is stored undivided
  // as 3, yet the way back still multiplies and gives 0.000003. The last case would need about
  // 2.1e13, far beyond Int32.
  for (const Case& c : {Case{2.0, 7, Acad::eOk, 3, 6.0}, Case{0.5, 3, Acad::eOk, 6, 3.0},
                        Case{0.000001, 3, Acad::eOk, 3, 0.000003}, Case{-2.0, 7, Acad::eOk, -3, 6.0},
                        // No number, or a quotient beyond Int32: nothing is stored.
                        Case{kNaN, 7, Acad::eInvalidInput, 0, kNaN},
                        Case{0.0001, std::numeric_limits<Adesk::Int32>::max(), Acad::eInvalidInput, 0, 0.0}}) {
    SCOPED_TRACE(c.multiplier);
    const AcDbObjectId id = addFormwork(c.multiplier);
    OpenedObject<MoRcFormwork> formwork(id, AcDb::kForWrite);
    ASSERT_TRUE(formwork);
    EXPECT_EQ(formwork->setBarCountFromTotal(definition, c.total), c.status);
    EXPECT_EQ(formwork->barCount(definition), c.stored);
    const double totalBack = formwork->totalBarCount(definition);
    // NaN compares unequal to itself, so this case needs its own check. The total is NaN even
    // though no count was stored, because the multiplier still takes part.
    if (std::isnan(c.totalBack)) {
      EXPECT_TRUE(std::isnan(totalBack));
    } else {
      EXPECT_DOUBLE_EQ(totalBack, c.totalBack);
    }
  }
}

TEST_F(FormworkQuantities, TotalsOfAPlacedBarALineAndAnErasedObject) {
  const concrete_test::SmallDrawing drawing = buildSmallDrawing();
  const AcDbObjectId formwork = addFormwork(2.0);
  storeBarCount(formwork, drawing.definition, 4);
  AcDbObjectId line;
  ASSERT_EQ(AppendToBlock(db_.get(), L"*Model_Space", new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1.0, 0.0, 0.0)),
                          line, /*ownEntity=*/true),
            Acad::eOk);
  const AcDbObjectId erased = addDefinition(2);
  {
    // The scope ends this write access before the formwork is read.
    OpenedObject<AcDbObject> opened(erased, AcDb::kForWrite);
    ASSERT_EQ(opened->erase(), Acad::eOk);
  }
  OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForRead);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->totalBarCount(drawing.definition), 8.0);
  // A placed bar stands for its definition, so both ids give 4 * 2 = 8.
  EXPECT_EQ(opened->totalBarCount(drawing.bars[0]), 8.0);
  // Negative results are answers and not quantities: -1 for an object that is neither bar nor
  // definition, -2 for an erased one. The lookup by item text also uses -2 when it finds nothing.
  EXPECT_EQ(opened->totalBarCount(line), -1.0);
  EXPECT_EQ(opened->totalBarCount(erased), -2.0);
  EXPECT_EQ(opened->totalBarCountByItem(L"1"), 8.0);
  EXPECT_EQ(opened->totalBarCountByItem(L"17"), -2.0);
}

TEST_F(FormworkQuantities, RemovingACount) {
  const AcDbObjectId first = addDefinition(1);
  const AcDbObjectId second = addDefinition(2);
  OlderFormwork formwork;
  formwork.setClassVersion(0);
  EXPECT_EQ(formwork.removeBarCount(first), MoRcFormwork::kBarCountNotListed);
  // Even a removal that finds nothing raises the version from 0 to 2.
  EXPECT_EQ(formwork.classVersion(), 2u);
  formwork.setBarCount(first, 1);
  formwork.setBarCount(second, 2);
  EXPECT_EQ(formwork.removeBarCount(first), MoRcFormwork::kBarCountRemoved);
  // A removed count reads as 0, the same as one that was never stored; the other definition's
  // count is untouched.
  EXPECT_EQ(formwork.barCount(first), 0);
  EXPECT_EQ(formwork.barCount(second), 2);
}

// A formwork of an earlier class version becomes version 2 at its first change of a count,
// and its next record carries the counts.
TEST_F(FormworkQuantities, AChangedCountRaisesTheVersionAndTheRecordCarriesTheCounts) {
  const AcDbObjectId definition = addDefinition(1);
  for (const Adesk::UInt32 version : {0u, 1u}) {
    SCOPED_TRACE(version);
    OlderFormwork formwork;
    formwork.setClassVersion(version);
    // No multiplier is set here, and the total 5 is stored as 5.
    ASSERT_EQ(formwork.setBarCountFromTotal(definition, 5), Acad::eOk);
    EXPECT_EQ(formwork.classVersion(), 2u);
    DwgMemoryFiler filer(AcDb::kFileFiler);
    ASSERT_EQ(formwork.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    MoRcFormwork read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(read.barCount(definition), 5);
  }
}

TEST_F(FormworkQuantities, ItemRecordsStayInKeyOrderWithEachKeyOnce) {
  MoRcFormwork formwork;
  // The keys arrive as 1, 3, 2, so the last one has to be inserted between the others and not
  // appended.
  for (const double key : {1.0, 3.0, 2.0}) {
    FormworkItemRecord record;
    record.key = key;
    EXPECT_TRUE(formwork.addItemRecord(record));
  }
  FormworkItemRecord again;
  again.key = 3.0;
  // A key already present is refused and the count stays at 3.
  EXPECT_FALSE(formwork.addItemRecord(again));
  ASSERT_EQ(formwork.itemRecordCount(), 3);
  for (int i = 0; i < 3; ++i) {
    FormworkItemRecord record;
    ASSERT_TRUE(formwork.getItemRecord(i, record));
    EXPECT_EQ(record.key, i + 1.0);
  }
  FormworkItemRecord unused;
  // Valid indices run from 0 to 2, so 3 is the first one refused.
  EXPECT_FALSE(formwork.getItemRecord(3, unused));
  EXPECT_FALSE(formwork.removeItemRecord(-1));
  EXPECT_TRUE(formwork.removeItemRecord(0));
  ASSERT_TRUE(formwork.getItemRecord(0, unused));
  // Removing index 0 moves the later records down, so key 2 is now first. Indices held across a
  // removal no longer name the same record.
  EXPECT_EQ(unused.key, 2.0);
}

TEST_F(FormworkQuantities, LevelSetsOutOfRangeMeanTheFirst) {
  MoRcFormwork formwork;
  formwork.levelSet(0).flag(1);
  formwork.levelSet(2).flag(3);
  MoRcFormworkLevel level;
  level.setName(L"top");
  formwork.levelSet(0).levels().assign(2, level);
  // Comparing addresses proves that these indices reach the first set itself and not an equal
  // copy. A write through a wrong index therefore changes set 0.
  for (const Adesk::Int32 index : {5, -1, 3}) EXPECT_EQ(&formwork.levelSet(index), &formwork.levelSet(0));
  MoRcFormworkLevelSet copy;
  copy.levels().resize(4);
  // The return value is the flag of the set that was copied, here the 1 given to set 0. The four
  // levels already in the target are replaced by its two.
  EXPECT_EQ(formwork.getLevelSet(7, copy), 1);
  ASSERT_EQ(copy.levels().size(), 2u);
  EXPECT_STREQ(copy.levels()[1].name(), L"top");
  // Index 2 is in range, so this is the third set with its own flag and no levels, and the copy is
  // emptied.
  EXPECT_EQ(formwork.getLevelSet(2, copy), 3);
  EXPECT_TRUE(copy.levels().empty());
}

}  // namespace
