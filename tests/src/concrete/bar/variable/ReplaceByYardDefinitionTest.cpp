// ReplaceByYardDefinition: a placed bar of a set member, reshaped onto a new plain definition,
// moves onto a new member of the same set, and the plain definition goes, only when that
// member was made; otherwise bar and plain definition stay as they are.
#include <functional>
#include <vector>

#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/placed/gripedit/ReplaceByYardDefinition.h"
#include "src/concrete/bar/variable/VariableFixture.h"

namespace variable_test {
namespace {

class ReplaceByYardDefinitionTest : public VariableBarsTest {
 protected:
  // Set 9 with one member placed once; a new plain definition (the reshaped bar's) under 20,
  // which the placed bar already points at.
  void arrange(double newLength, const wchar_t* newSteelText) {
    base_ = addBase(9);
    member_ = addPlacedMember(base_, {L"Wall"});
    OpenedObject<MoRcBarDefinition> member(member_, AcDb::kForRead);
    ASSERT_TRUE(member);
    const AcDbObjectId owner = member->ownerIds()->at(0);
    memberSystem_ = member->coordSystem();
    member.close();

    BarRecipe recipe;
    recipe.vertices = bardef_test::Vertices({{0, 0, 0}, {newLength, 0, 0}});
    recipe.steelText = newSteelText;
    recipe.itemKey = L"20";
    auto* plain = new MoRcBarDefinition(*recipe.make(), L"20");
    ASSERT_EQ(plain->postToDictionary(nullptr, nullptr, nullptr, nullptr, Adesk::kTrue), Acad::eOk);
    plain_ = plain->objectId();
    plain->close();

    bar_ = addPlacedBar(plain_, owner);
  }

  // Runs the replacement on the placed bar opened for write; the bar's definition afterwards.
  AcDbObjectId replace(AcDbObjectId previous) {
    OpenedObject<MoRcBarReference> bar(bar_, AcDb::kForWrite);
    EXPECT_TRUE(bar);
    if (!bar) return AcDbObjectId();
    ReplaceByYardDefinition(plain_, previous, *bar);
    alignments_ = bar->alignments();
    return bar->definitionId();
  }

  static bool isErased(AcDbObjectId id) {
    OpenedObject<AcDbObject> object(id, AcDb::kForRead, /*openErased=*/true);
    return object && object->isErased();
  }

  AcDbObjectId base_;
  AcDbObjectId member_;
  AcGeMatrix3d memberSystem_;
  AcDbObjectId plain_;
  AcDbObjectId bar_;
  std::vector<MoRcBarReference::Alignment> alignments_;
};

TEST_F(ReplaceByYardDefinitionTest, AMatchingShapeBecomesANewMemberOfTheSet) {
  arrange(1000.0, L"10 505,s2");
  const AcDbObjectId now = replace(member_);
  ASSERT_NE(now, plain_);
  ASSERT_NE(now, member_);
  OpenedObject<MoRcBarYardDefinition> yard(now, AcDb::kForRead);
  ASSERT_TRUE(yard) << "the bar is not on a yard definition";
  EXPECT_EQ(yard->baseDefinitionId(), base_);
  yard.close();
  EXPECT_TRUE(isErased(plain_));
  EXPECT_FALSE(isErased(now));
  ASSERT_EQ(alignments_.size(), 1u) << "aligned to the previous member's system";
  EXPECT_EQ(alignments_[0].matrix, memberSystem_);
  EXPECT_FALSE(alignments_[0].withDefinition);
  EXPECT_TRUE(alignments_[0].withTransform);
  EXPECT_EQ(alignments_[0].transform, AcGeMatrix3d::kIdentity);
  OpenedObject<MoRcBarBaseDefinition> base(base_, AcDb::kForRead);
  ASSERT_TRUE(base);
  bool listed = false;
  for (const YardEntry& entry : base->getYards()) listed = listed || entry.id == now;
  EXPECT_TRUE(listed);
}

struct KeptCase {
  const char* name;
  double newLength;
  const wchar_t* newSteelText;
  std::function<void(AcDbObjectId base)> damage;
  bool previousIsPlain;
};

TEST_F(ReplaceByYardDefinitionTest, WithoutANewMemberTheBarAndThePlainDefinitionStay) {
  const KeptCase cases[] = {
      {"the shapes differ", 800.0, L"10 505,S220", nullptr, false},
      {"the second text does not begin the previous one's", 1000.0, L"10 505,S5", nullptr, false},
      {"the previous definition is no yard definition", 1000.0, L"10 505,S220", nullptr, true},
      {"the set's number holds no definition: the maker fails", 1000.0, L"10 505,S220",
       [](AcDbObjectId set) {
         OpenedObject<MoRcBarDefinition> base(set, AcDb::kForWrite);
         ASSERT_TRUE(base);
         base->setItemKeyDirect(L"15");
       },
       false},
  };
  for (const KeptCase& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    arrange(c.newLength, c.newSteelText);
    if (c.damage) c.damage(base_);
    const AcDbObjectId previous = c.previousIsPlain ? addDefinition(30) : member_;
    EXPECT_EQ(replace(previous), plain_);
    EXPECT_TRUE(alignments_.empty());
    EXPECT_FALSE(isErased(plain_)) << "the bar is left on an erased definition";
    YardItemNumberList yards;
    Adesk::Int32 last = 0;
    ASSERT_EQ(yards.lastNumber(last), 0);
    EXPECT_EQ(last, 1) << "a member was made";
  }
}

}  // namespace
}  // namespace variable_test
