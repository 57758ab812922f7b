// The plain definition code meeting a member of a variable-length set: pieces split off it
// stay members of the same set (the split at a point with yard pieces and the split at a
// cutting line link each piece to the base), and making it variable makes no copy.
#include "src/concrete/bar/variable/VariableFixture.h"

namespace variable_test {
namespace {

class MemberInPlainCodeTest : public VariableBarsTest {
 protected:
  static AcDbObjectId baseOf(AcDbObjectId piece) {
    OpenedObject<MoRcBarYardDefinition> member(piece, AcDb::kForRead);
    EXPECT_TRUE(member) << "the piece is no yard definition";
    return member ? member->baseDefinitionId() : AcDbObjectId();
  }
};

TEST_F(MemberInPlainCodeTest, APieceSplitAtAPointIsLinkedToTheMembersBase) {
  const AcDbObjectId base = addBase(9);
  const AcDbObjectId member = addPlacedMember(base, {L"Wall", L"Wall"});
  AcGeMatrix3d first, second;
  AcDbObjectId firstId, secondId;
  {
    OpenedObject<MoRcBarDefinition> opened(member, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->splitAtPoint(AcGePoint3d(400, 0, 0), 5, 7, &first, &second, &firstId, &secondId,
                         /*yardPieces=*/Adesk::kTrue, 0);
  }
  ASSERT_FALSE(firstId.isNull());
  ASSERT_FALSE(secondId.isNull());
  EXPECT_EQ(baseOf(firstId), base);
  EXPECT_EQ(baseOf(secondId), base);
}

TEST_F(MemberInPlainCodeTest, PiecesCutAtALineAreLinkedToTheMembersBase) {
  const AcDbObjectId base = addBase(9);
  const AcDbObjectId member = addPlacedMember(base, {L"Wall", L"Wall"});
  AcDbObjectId firstId, secondId;
  Adesk::Int32 firstStatus = 0, secondStatus = 0;
  Adesk::UInt8 firstReversed = 0, secondReversed = 0;
  {
    OpenedObject<MoRcBarDefinition> opened(member, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->splitAtLine(AcGePoint3d(600, 0, 0), AcGeVector3d(0, 1, 0), firstId, firstStatus, firstReversed,
                                  secondId, secondStatus, secondReversed),
              Acad::eOk);
  }
  ASSERT_FALSE(firstId.isNull());
  ASSERT_FALSE(secondId.isNull());
  EXPECT_EQ(baseOf(firstId), base);
  EXPECT_EQ(baseOf(secondId), base);
}

TEST_F(MemberInPlainCodeTest, AMemberMadeVariableUnderANewKeyStaysItselfWithoutACopy) {
  const AcDbObjectId member = addPlacedMember(addBase(9), {L"Wall"});
  AcDbObjectId made;
  {
    OpenedObject<MoRcBarDefinition> opened(member, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->makeVariable(2, 0, L"5", &made, Adesk::kTrue), status::kNewDefinitionMade);
    EXPECT_TRUE(opened->variableFlag());
  }
  EXPECT_EQ(made, member);
  EXPECT_TRUE(filedUnder(5, kYardDictionaryName).isNull());
  EXPECT_TRUE(filedUnder(5).isNull());
}

}  // namespace
}  // namespace variable_test
