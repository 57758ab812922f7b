// What the single-description commands ask of a picked cut: its view class by where its bars
// point in the view, its position number, and the pair tests of the (cut, position) lists.
#include <gtest/gtest.h>

#include <optional>

#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/commands/manual/PickedCuts.h"
#include "ge/AcGeMatrix3d.h"
#include "src/description/commands/CommandsTestSupport.h"

namespace picked_cuts_test {
namespace {

using commands_test::CommandsDrawing;

// The bars' Z axis turned about X: 0 keeps it along the view's Z (parallel), 90 degrees lays it
// into the drawing plane (perpendicular), 45 degrees is general.
AcGeMatrix3d TurnedAboutX(double degrees) {
  // The angle arrives in degrees and rotation() takes radians, so 90 becomes pi/2.
  return AcGeMatrix3d::rotation(degrees * 3.14159265358979323846 / 180.0, AcGeVector3d::kXAxis);
}

class PickedCuts : public CommandsDrawing {
 protected:
  // The expectation is non-fatal, so a refused call still returns what the variable holds, which
  // is the value of before unless ViewClass wrote to it.
  int viewClassOf(AcDbObjectId id, int before = 0) {
    OpenedObject<AcDbEntity> cut(id, AcDb::kForRead);
    int viewClass = before;
    EXPECT_TRUE(ViewClass(&viewClass, cut.get()));
    return viewClass;
  }
};

TEST_F(PickedCuts, TheViewClassFollowsTheBarsDirectionInTheView) {
  const AcDbObjectId formwork = addFormwork();
  const AcDbObjectId formworkCut = addFormworkCut(formwork);
  const AcDbObjectId view = addCutView(formwork);
  const AcDbObjectId definition = addDefinition(5);
  const struct {
    const char* name;
    int positions;                       // 0: a single cut
    double viewTurn;                     // the cut's view transform
    std::optional<double> secondSystem;  // a row's second position turned by this, else as the first
    bool noSystems;
    // A single cut gives 1 for perpendicular, 2 for parallel and 3 for general; a row whose
    // positions agree gives 3 more than the single cut, so 4 and 5, while a row whose positions
    // disagree falls back to the general 3.
    int viewClass;
  } cases[] = {
      {"single, parallel", 0, 0.0, std::nullopt, false, 2},
      {"single, perpendicular", 0, 90.0, std::nullopt, false, 1},
      {"single, general", 0, 45.0, std::nullopt, false, 3},
      {"row, parallel", 3, 0.0, std::nullopt, false, 5},
      {"row, perpendicular", 3, 90.0, std::nullopt, false, 4},
      {"row, mixed", 3, 0.0, 90.0, false, 3},
      {"row without systems", 3, 0.0, std::nullopt, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId cut = c.positions == 0 ? addBarCut(view, addPlacedBar(definition, formworkCut))
                                              : addRowCut(view, addBarRow(definition, formworkCut, c.positions),
                                                          c.positions);
    {
      // The inner block ends this open for write before viewClassOf opens the same cut for read.
      OpenedObject<MoRcBarCut> opened(cut, AcDb::kForWrite);
      ASSERT_TRUE(opened);
      opened->setViewTransform(TurnedAboutX(c.viewTurn));
      // The cast yields null for a single cut, so only rows are given position systems.
      if (auto* row = MoRcBarRowCut::cast(opened.get())) {
        AcGeMatrix3d identity;
        // Without a second angle the turn is 0 and all positions agree. In the mixed case position
        // 1 is turned by 90 degrees while 0 and 2 keep the identity.
        AcGeMatrix3d second = TurnedAboutX(c.secondSystem.value_or(0.0));
        AcArray<AcGeMatrix3d*> systems;
        for (int i = 0; i < c.positions; ++i) systems.append(c.noSystems ? nullptr : (i == 1 ? &second : &identity));
        row->setPositionSystems(systems);
      }
    }
    EXPECT_EQ(viewClassOf(cut), c.viewClass);
  }
}

TEST_F(PickedCuts, TheItemNumberIsThePositiveNumberOfTheCut) {
  int number = 0;
  {
    OpenedObject<AcDbEntity> cut(cut_, AcDb::kForRead);
    EXPECT_EQ(ItemNumber(cut.get(), &number), Acad::eOk);
  }
  EXPECT_EQ(number, 12);
  for (const wchar_t* key : {L"0", L"-3"}) {
    SCOPED_TRACE(testing::Message() << "key " << key);
    const AcDbObjectId definition = addDefinition(40);
    // The definition is made under 40 and its key is then overwritten, so the cut's number comes
    // from a key that is zero or negative.
    withDefinition(definition, [&](MoRcBarDefinition& d) { d.setItemKeyDirect(key); });
    const AcDbObjectId formwork = addFormwork();
    const AcDbObjectId cut =
        addBarCut(addCutView(formwork), addPlacedBar(definition, addFormworkCut(formwork)));
    OpenedObject<AcDbEntity> opened(cut, AcDb::kForRead);
    // 99 is a marker: finding it afterwards shows that a refused call leaves the output untouched.
    number = 99;
    EXPECT_EQ(static_cast<int>(ItemNumber(opened.get(), &number)), 5);
    EXPECT_EQ(number, 99);
  }
}

TEST_F(PickedCuts, PairsAreAddedOncePerCutAndPosition) {
  AcDbObjectIdArray cuts;
  AcArray<int> positions;
  AcArray<int> firstList;
  firstList.append(-1);
  AddPairs(cuts, positions, cut_, firstList);
  AcArray<int> rowList;
  // Against the held -1, this list adds 0 and 2; the second 0 repeats one from the same list and
  // the -1 repeats the earlier call's, so 1 + 2 = 3 pairs remain, in the order they were added.
  for (const int p : {0, 2, 0, -1}) rowList.append(p);
  AddPairs(cuts, positions, cut_, rowList);
  ASSERT_EQ(cuts.length(), 3);
  EXPECT_EQ(positions[1], 0);
  EXPECT_EQ(positions[2], 2);
  EXPECT_TRUE(ContainsPair(cuts, positions, cut_, 2));
  EXPECT_FALSE(ContainsPair(cuts, positions, cut_, 1));
  // Position -1 is held, but with cut_; a match needs both halves of the pair at the same index.
  EXPECT_FALSE(ContainsPair(cuts, positions, AcDbObjectId::kNull, -1));
}

}  // namespace
}  // namespace picked_cuts_test
