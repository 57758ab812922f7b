// The counts a base keeps of its members' bars: a changed placed bar adds one, an erased one
// takes one away, a member whose count runs out is erased and leaves the set; under UNDO, U,
// REDO and EXPLODE the counts are left alone. A member's own erase takes it out of the set,
// and undoing that erase gives the base its members and counts back.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "YardFixture.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/undo/UndoController.h"

namespace yard_test {
namespace {

// The placed bar hears that its formwork cut changed (no outline snapshot), as when the cut
// closes after a change: it tells its definition.
void ChangePlacedBar(AcDbObjectId bar, AcDbObjectId cut) {
  OpenedObject<MoRcFormworkCut> owner(cut, AcDb::kForRead);
  OpenedObject<MoRcBarReference> placed(bar, AcDb::kForWrite);
  ASSERT_TRUE(owner && placed);
  placed->modifiedNotify(owner.get(), nullptr);
}

Acad::ErrorStatus EraseObject(AcDbObjectId id) {
  OpenedObject<AcDbObject> object(id, AcDb::kForWrite);
  return object ? object->erase(true) : object.status();
}

TEST_F(YardTest, TheBaseCountsThePlacedBarsOfItsMembers) {
  enum class Act { kChange, kErase };
  const struct {
    const char* name;
    const wchar_t* command;
    Act act;
    Adesk::Int32 countBefore;
    Adesk::Int32 countAfter;  // -1: the member left the set
  } cases[] = {
      {"a changed bar adds one", L"", Act::kChange, 2, 3},
      {"an erased bar takes one away", L"", Act::kErase, 2, 1},
      {"the member whose count runs out is erased", L"", Act::kErase, 1, -1},
      {"a change during UNDO counts nothing", L"UNDO", Act::kChange, 2, 2},
      {"an erase during U counts nothing", L"U", Act::kErase, 1, 1},
      {"an erase during REDO counts nothing", L"REDO", Act::kErase, 2, 2},
      {"a change during EXPLODE counts nothing", L"EXPLODE", Act::kChange, 2, 2},
      {"an erase during EXPLODE counts nothing", L"_EXPLODE", Act::kErase, 1, 1},
      {"an erase inside another command counts", L"ERASE", Act::kErase, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    const AcDbObjectId base = addBase(7);
    const AcDbObjectId other = addYard(base, 1, 1000.0, 4);
    // Placing the bar counts it: the member holds countBefore bars then.
    const AcDbObjectId member = addYard(base, 2, 2000.0, c.countBefore - 1);
    const AcDbObjectId cut = addFormworkWithCut(1.0);
    const AcDbObjectId bar = addPlacedBar(member, cut);
    ASSERT_EQ(membersOf(base), (std::vector<std::pair<AcDbObjectId, Adesk::Int32>>{{other, 4}, {member, c.countBefore}}));
    {
      std::optional<cadhost::ed::CommandScope> command;
      if (*c.command != L'\0') command.emplace(c.command);
      if (c.act == Act::kChange) {
        ChangePlacedBar(bar, cut);
      } else {
        EXPECT_EQ(EraseObject(bar), Acad::eOk);
      }
    }
    std::vector<std::pair<AcDbObjectId, Adesk::Int32>> expected = {{other, 4}};
    if (c.countAfter >= 0) expected.emplace_back(member, c.countAfter);
    EXPECT_EQ(membersOf(base), expected);
    EXPECT_EQ(member.isErased(), c.countAfter < 0);
  }
}

TEST_F(YardTest, ErasingAMemberTakesItOutOfTheSetAndUndoingGivesItBack) {
  const AcDbObjectId base = addBase(7);
  const AcDbObjectId first = addYard(base, 1, 1000.0, 3);
  const AcDbObjectId second = addYard(base, 2, 2000.0, 5);
  const auto before = membersOf(base);

  cadhost::db::UndoController& undo = db_->undoController();
  undo.beginGroup();
  EXPECT_EQ(EraseObject(second), Acad::eOk);
  undo.endGroup();
  EXPECT_EQ(membersOf(base), (std::vector<std::pair<AcDbObjectId, Adesk::Int32>>{{first, 3}}));

  EXPECT_EQ(undo.undoGroups(1), 1);
  EXPECT_FALSE(second.isErased());
  EXPECT_EQ(membersOf(base), before);
}

TEST_F(YardTest, ErasingABaseErasesItsMembersAndUndoingLeavesThemToTheirOwnRecords) {
  const AcDbObjectId base = addBase(7);
  const AcDbObjectId first = addYard(base, 1, 1000.0, 3);
  const AcDbObjectId second = addYard(base, 2, 2000.0, 5);
  const auto before = membersOf(base);

  cadhost::db::UndoController& undo = db_->undoController();
  undo.beginGroup();
  EXPECT_EQ(EraseObject(base), Acad::eOk);
  undo.endGroup();
  EXPECT_TRUE(first.isErased());
  EXPECT_TRUE(second.isErased());

  EXPECT_EQ(undo.undoGroups(1), 1);
  EXPECT_FALSE(base.isErased());
  EXPECT_FALSE(first.isErased());
  EXPECT_FALSE(second.isErased());
  EXPECT_EQ(membersOf(base), before);
}

TEST_F(YardTest, MembersAreAddedAndDroppedByIdWithTheirCounts) {
  const AcDbObjectId base = addBase(7);
  const AcDbObjectId first = addYard(base, 1, 1000.0, 3);
  const AcDbObjectId notMember = addDefinition(9);
  OpenedObject<MoRcBarBaseDefinition> opened(base, AcDb::kForWrite);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->addYardId(first, 2), Acad::eOk);
  EXPECT_EQ(opened->addYardId(notMember, 1), status::kRefusedOrUnavailable);
  EXPECT_EQ(opened->yardChanged(notMember, 1), status::kRefusedOrUnavailable);
  EXPECT_EQ(opened->yardChanged(first, 4), Acad::eOk);
  ASSERT_EQ(opened->getYards().size(), 1u);
  EXPECT_EQ(opened->getYards()[0].count, 1);
  EXPECT_TRUE(opened->removeYard(first));
  EXPECT_TRUE(opened->getYards().empty());
  EXPECT_TRUE(opened->removeYard(first)) << "an id not listed is no failure";
  MoRcBarBaseDefinition empty;
  EXPECT_FALSE(empty.removeYard(first)) << "no member list";
  EXPECT_EQ(empty.yardChanged(first, 1), status::kRefusedOrUnavailable);
}

TEST_F(YardTest, TheFactorIsStoredAboveZeroElseOne) {
  MoRcBarBaseDefinition base;
  const std::pair<double, double> cases[] = {{0.5, 0.5}, {1.0005, 1.0005}, {0.0, 1.0}, {-2.0, 1.0}};
  for (const auto& [given, stored] : cases) {
    base.setFactor(given);
    EXPECT_DOUBLE_EQ(base.factor(), stored) << given;
  }
}

}  // namespace
}  // namespace yard_test

namespace yard_test {
namespace {

// A definition offered to a set becomes a posted member copy under the next member number,
// past a gap in the list (member numbers never reuse gaps); a whole set is refused (26) and
// nothing is recorded; another diameter is refused (3).
TEST_F(YardTest, AnOfferedDefinitionBecomesAMemberCopyUnderTheNextNumber) {
  const AcDbObjectId base = addBase(7);
  addYard(AcDbObjectId(), 1, 1000.0);
  addYard(AcDbObjectId(), 3, 1000.0);
  const AcDbObjectId plain = addDefinition(20);
  const AcDbObjectId thick = addDefinition(21, 12.0);
  const AcDbObjectId otherSet = addBase(8);
  OpenedObject<MoRcBarBaseDefinition> opened(base, AcDb::kForWrite);
  ASSERT_TRUE(opened);

  AcDbObjectId offered = plain;
  EXPECT_EQ(opened->addYardById(offered, 2, nullptr), Acad::eOk);
  EXPECT_NE(offered, plain);
  AcDbObjectId refusedSet = otherSet;
  EXPECT_EQ(opened->addYardById(refusedSet, 1, nullptr), static_cast<Acad::ErrorStatus>(26));
  EXPECT_EQ(refusedSet, otherSet);
  AcDbObjectId refusedThick = thick;
  EXPECT_EQ(opened->addYardById(refusedThick, 1, nullptr), Acad::eInvalidInput);

  const std::vector<YardEntry> yards = opened->getYards();
  ASSERT_EQ(yards.size(), 1u);
  EXPECT_EQ(yards[0].id, offered);
  EXPECT_EQ(yards[0].count, 2);
  opened.close();
  OpenedObject<MoRcBarYardDefinition> copy(offered, AcDb::kForRead);
  ASSERT_TRUE(copy);
  EXPECT_STREQ(copy->itemKey(), L"4");
  EXPECT_EQ(copy->baseDefinitionId(), base);
}

}  // namespace
}  // namespace yard_test
