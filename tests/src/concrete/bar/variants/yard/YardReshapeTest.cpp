// A member cut at a point with renumbering takes the next number of the variable-length
// family for its new piece (the first gap, else the last number + 1, else 1), and its base
// takes one bar from the member's count.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "YardFixture.h"

namespace yard_test {
namespace {

TEST_F(YardTest, ASplitMemberNumbersItsNewPieceInTheMemberList) {
  const struct {
    const char* name;
    std::vector<int> listed;  // members filed under these numbers; the last is split
    const wchar_t* pieceKey;
  } cases[] = {
      {"the first gap", {1, 2, 5}, L"3"},
      {"after the last number", {1, 2, 3}, L"4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    const AcDbObjectId base = addBase(7);
    AcDbObjectId split;
    for (int number : c.listed) split = addYard(base, number, 1000.0, 2);
    AcDbObjectId piece;
    {
      OpenedObject<MoRcBarYardDefinition> member(split, AcDb::kForWrite);
      ASSERT_TRUE(member);
      member->splitAtPoint(AcGePoint3d(400.0, 0.0, 0.0), /*numberOne=*/99, /*numberTwo=*/-1, nullptr, nullptr,
                           &piece, nullptr, /*yardPieces=*/Adesk::kTrue, /*startVertex=*/0);
    }
    ASSERT_FALSE(piece.isNull());
    OpenedObject<MoRcBarYardDefinition> made(piece, AcDb::kForRead);
    ASSERT_TRUE(made);
    EXPECT_STREQ(made->itemKey(), c.pieceKey);
    made.close();
    for (const YardEntry& entry : yardsOf(base)) {
      EXPECT_EQ(entry.count, entry.id == split ? 1 : 2) << "the base takes one bar of the split member";
    }
  }
}

TEST_F(YardTest, ASplitMemberOfAnEmptyListNumbersItsPieceOne) {
  std::unique_ptr<MoRcBarYardDefinition> member = MakeYard<MoRcBarYardDefinition>(1000.0, L"0");
  AcDbObjectId piece;
  member->splitAtPoint(AcGePoint3d(400.0, 0.0, 0.0), /*numberOne=*/-1, /*numberTwo=*/99, nullptr, nullptr, nullptr,
                       &piece, /*yardPieces=*/Adesk::kTrue, /*startVertex=*/0);
  ASSERT_FALSE(piece.isNull());
  OpenedObject<MoRcBarDefinition> made(piece, AcDb::kForRead);
  ASSERT_TRUE(made);
  EXPECT_STREQ(made->itemKey(), L"1");
}

TEST_F(YardTest, ASplitAtTwoPointsTellsTheBaseUnlessItWasRefused) {
  const struct {
    const char* name;
    AcGePoint3d first, second;
    Adesk::Int32 flags;
    Adesk::Int32 count;
  } cases[] = {
      // Two points on one straight segment: the split is refused and changes nothing.
      {"refused", {300, 0, 0}, {600, 0, 0}, -1, 3},
      // A cut on each leg: the flags are none of 0, 2 without 1, 8 without 4.
      {"cut on both legs", {500, 0, 0}, {1000, 500, 0}, 64, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    const AcDbObjectId base = addBase(7);
    std::unique_ptr<MoRcBarYardDefinition> bent = MakeYard<MoRcBarYardDefinition>(1000.0, L"1");
    bent->vertices()->append(new MoRcBarVertex(AcGePoint3d(1000, 1000, 0), AcGeVector3d::kIdentity, 0.0,
                                               Adesk::kFalse, Adesk::kFalse, 0.0, 0.0));
    bent->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
    YardItemNumberList numbers(db_.get());
    AcDbObjectId entry;
    ASSERT_EQ(numbers.addDefinition(bent.get(), entry), 0);
    const AcDbObjectId member = closeFiled(std::move(bent));
    {
      OpenedObject<MoRcBarBaseDefinition> opened(base, AcDb::kForWrite);
      ASSERT_EQ(opened->addYardId(member, 3), Acad::eOk);
    }
    {
      OpenedObject<MoRcBarYardDefinition> opened(member, AcDb::kForWrite);
      ASSERT_TRUE(opened);
      AcDbObjectId one, two;
      AcGeVector3d offset;
      EXPECT_EQ(opened->splitAtTwoPointsWithBase(c.first, c.second, 5, 6, nullptr, nullptr, &one, &two,
                                                 Adesk::kFalse, Adesk::kFalse, 0, 0, &offset),
                c.flags);
    }
    const std::vector<YardEntry> yards = yardsOf(base);
    ASSERT_EQ(yards.size(), 1u);
    EXPECT_EQ(yards[0].count, c.count);
  }
}

}  // namespace
}  // namespace yard_test
