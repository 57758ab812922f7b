// Grip editing of a bar on a member of a variable-length set: after the edit the bar draws a
// live member of the set (never a definition the set's replacement erased) with its end where
// it was dragged.
#include <vector>

#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "src/concrete/bar/variable/VariableFixture.h"

namespace gripedit_variable_test {
namespace {

class GripEditVariable : public variable_test::VariableBarsTest {
 protected:
  // The placed bar of a member placed once.
  static AcDbObjectId barOf(AcDbObjectId member) {
    OpenedObject<MoRcBarDefinition> definition(member, AcDb::kForRead);
    EXPECT_TRUE(definition);
    if (!definition) return AcDbObjectId();
    AcDbObjectIdArray owners;
    definition->getOwners(owners);
    definition.close();
    EXPECT_EQ(owners.length(), 1);
    if (owners.isEmpty()) return AcDbObjectId();
    OpenedObject<MoRcFormworkCut> cut(owners[0], AcDb::kForRead);
    EXPECT_TRUE(cut);
    AcDbObjectIdArray bars;
    if (cut) cut->getBarReferencesOfDefinition(member, bars);
    EXPECT_EQ(bars.length(), 1);
    return bars.isEmpty() ? AcDbObjectId() : bars[0];
  }
};

TEST_F(GripEditVariable, TheBarEndsOnALiveDefinition) {
  const AcDbObjectId base = addBase(9);
  const AcDbObjectId member = addPlacedMember(base, {L"Wall"});
  const AcDbObjectId bar = barOf(member);
  ASSERT_FALSE(bar.isNull());
  AcDbIntArray end;
  end.append(1);
  AcGePoint3dArray before;
  {
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForRead);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->getStretchPoints(before), Acad::eOk);
  }
  ASSERT_EQ(before.length(), 2);
  AcDbObjectId now;
  {
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->moveGripPointsAt(end, AcGeVector3d(200000, 0, 0)), Acad::eOk);
  }
  OpenedObject<MoRcBarReference> opened(bar, AcDb::kForRead);
  ASSERT_TRUE(opened);
  now = opened->definitionId();
  AcGePoint3dArray points;
  EXPECT_EQ(opened->getStretchPoints(points), Acad::eOk);
  opened.close();
  OpenedObject<MoRcBarDefinition> definition(now, AcDb::kForRead, /*openErased=*/true);
  ASSERT_TRUE(definition);
  EXPECT_FALSE(definition->isErased()) << "the bar is left on an erased definition";
  // The longer shape still fits the set: the bar moved onto a member of it.
  const auto* yard = MoRcBarYardDefinition::cast(definition.get());
  ASSERT_NE(yard, nullptr) << "the bar is not on a member of the set";
  EXPECT_EQ(yard->baseDefinitionId(), base);
  definition.close();
  ASSERT_EQ(points.length(), 2);
  EXPECT_TRUE(points[0].isEqualTo(before[0]));
  EXPECT_TRUE(points[1].isEqualTo(before[1] + AcGeVector3d(200000, 0, 0)))
      << points[1].x << ", " << points[1].y << " from " << before[1].x << ", " << before[1].y;
}

}  // namespace
}  // namespace gripedit_variable_test
