// What holds a number: placed bars of model space that use its definition (read through the
// current document's transaction manager), erasing the definition with a base definition's
// yard definitions, and the active cut's name within the caller's buffer.
#include "InsertFixture.h"

#include "ap/AcTransactionManager.h"
#include "common/database/DatabaseUtilities.h"
#include "concrete/bar/insertion/ActiveCutName.h"
#include "concrete/bar/insertion/NumberUse.h"
#include "concrete/bar/placed/MoRcBarReference.h"

namespace insert_test {
namespace {

using NumberUseTest = InsertTest;

// The filed numbers cover the ways a number can be held: 1 has a placed bar, 2 has only a bar row,
// 3 has only a bar that is erased before the queries, and 4 has a definition but no bar. A row
// therefore counts as use, while an erased bar or a definition alone does not. Numbers 9 and 0
// have nothing filed and must answer false.
TEST_F(NumberUseTest, PlacedBarsOfTheNumber) {
  const AcDbObjectId placed = addDefinition(1);
  const AcDbObjectId rowOnly = addDefinition(2);
  const AcDbObjectId erasedOnly = addDefinition(3);
  addDefinition(4);
  const AcDbObjectId cut = addFormworkCut(addFormwork());
  addPlacedBar(placed, cut);
  addBarRow(rowOnly, cut, 3);
  const AcDbObjectId erased = addPlacedBar(erasedOnly, cut);
  {
    OpenedObject<MoRcBarReference> bar(erased, AcDb::kForWrite);
    ASSERT_EQ(bar->erase(), Acad::eOk);
  }
  struct Case {
    Adesk::Int32 number;
    bool used;
  };
  const Case cases[] = {{1, true}, {2, true}, {3, false}, {4, false}, {9, false}, {0, false}};
  for (const Case& c : cases) EXPECT_EQ(IsNumberUsedByPlacedBar(c.number), c.used) << c.number;
  EXPECT_EQ(CurrentTransactionManager()->numActiveTransactions(), 0) << "the walk ends its transaction";

  // Number 1 answered true above and its bar is still in the database. Making that database the
  // working one again by hand leaves the absent document as the reason for the false answer.
  document_.reset();
  acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  EXPECT_FALSE(IsNumberUsedByPlacedBar(1)) << "no document";
}

TEST_F(NumberUseTest, CurrentTransactionManagerIsTheDocuments) {
  EXPECT_EQ(CurrentTransactionManager(), (*document_)->transactionManager());
  EXPECT_EQ(CurrentTransactionManager(), acTransactionManagerPtr());
  document_.reset();
  EXPECT_EQ(CurrentTransactionManager(), nullptr);
  acdbHostApplicationServices()->setWorkingDatabase(db_.get());
}

TEST_F(NumberUseTest, ErasingTheDefinitionOfANumber) {
  // The same key succeeds below once a definition is filed, so this false comes from the missing
  // definition.
  EXPECT_FALSE(EraseBarDefinitionWithYards(L"7")) << "nothing filed";
  EXPECT_FALSE(EraseBarDefinitionWithYards(L""));

  const AcDbObjectId plain = addDefinition(7);
  EXPECT_TRUE(EraseBarDefinitionWithYards(L"7"));
  EXPECT_TRUE(isErased(plain));

  AcDbObjectIdArray yards;
  const AcDbObjectId base = addBaseDefinition(8, {81, 82}, yards);
  // Only the key of the base is passed; the ids of 81 and 82 collected in yards show that its yard
  // definitions go with it.
  EXPECT_TRUE(EraseBarDefinitionWithYards(L"8"));
  EXPECT_TRUE(isErased(base));
  EXPECT_TRUE(isErased(yards[0]));
  EXPECT_TRUE(isErased(yards[1]));

  // A yard definition that does not open stops the erasing before the base is erased.
  const AcDbObjectId kept = addBaseDefinition(9, {91}, yards);
  // The array is reused from the base above, so taking the first id as that of 91 relies on
  // addBaseDefinition refilling it, not appending to it.
  const AcDbObjectId held = yards[0];
  OpenedObject<MoRcBarDefinition> holder(held, AcDb::kForWrite);
  EXPECT_FALSE(EraseBarDefinitionWithYards(L"9"));
  // The holder must stay open across the call, since its write open is what blocks the erasing.
  holder.close();
  EXPECT_FALSE(isErased(kept));
}

TEST_F(NumberUseTest, ActiveCutNameWithinTheBuffer) {
  // The buffer starts with known text so that a refused call that writes into it would show.
  wchar_t buffer[8] = L"old";
  EXPECT_FALSE(ActiveCutName(buffer, std::size(buffer))) << "no current formwork";
  EXPECT_STREQ(buffer, L"old");

  const AcDbObjectId cut = addCurrentFormworkWithActiveCut(L"Řez podélný A-A");
  EXPECT_FALSE(ActiveCutName(nullptr, 8));
  EXPECT_FALSE(ActiveCutName(buffer, 0));
  // Eight cells hold seven characters and the NUL, so the name ends after "pod"; a name cut short
  // still answers true.
  ASSERT_TRUE(ActiveCutName(buffer, std::size(buffer)));
  EXPECT_STREQ(buffer, L"Řez pod") << "cut to the buffer with its NUL";
  wchar_t wide[64] = L"";
  ASSERT_TRUE(ActiveCutName(wide, std::size(wide)));
  EXPECT_STREQ(wide, L"Řez podélný A-A");

  {
    OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForWrite);
    // The cut stays active and only its name goes, a different path to false than the missing
    // formwork above.
    opened->setName(nullptr);
  }
  wchar_t unchanged[8] = L"old";
  EXPECT_FALSE(ActiveCutName(unchanged, std::size(unchanged))) << "a cut without a name";
  EXPECT_STREQ(unchanged, L"old");
}

TEST_F(NumberUseTest, PlacedBarRecordsItsAlignments) {
  MoRcBarReference bar;
  const AcGeMatrix3d before = AcGeMatrix3d::translation(AcGeVector3d(1.0, 2.0, 3.0));
  const AcGeMatrix3d transform = AcGeMatrix3d::translation(AcGeVector3d(0.0, 5.0, 0.0));
  MoRcBarDefinition definition;
  // Without a definition at hand the bar opens its own: a bar without one answers that open.
  EXPECT_EQ(bar.alignTo(before, nullptr, &transform), Acad::eNullObjectId);
  EXPECT_EQ(bar.alignTo(before, &definition, nullptr), Acad::eOk);
  // The first call is recorded although it answered eNullObjectId, so a failed alignment still
  // counts here. In each record the two flags tell which of the optional pointers was given: the
  // transform alone first, then the definition alone.
  ASSERT_EQ(bar.alignments().size(), 2u);
  EXPECT_TRUE(bar.alignments()[0].matrix.isEqualTo(before));
  EXPECT_FALSE(bar.alignments()[0].withDefinition);
  EXPECT_TRUE(bar.alignments()[0].withTransform);
  EXPECT_TRUE(bar.alignments()[0].transform.isEqualTo(transform));
  EXPECT_TRUE(bar.alignments()[1].withDefinition);
  EXPECT_FALSE(bar.alignments()[1].withTransform);
}

}  // namespace
}  // namespace insert_test
