// A diameter change of a variable-length set goes through its base: every member is tried on
// a copy and changed, then the base. A set without members answers 20092 (the base still
// changes); a refused length warning stops the change where it arises, and the members
// changed before it stay changed.
#include <gtest/gtest.h>

#include <vector>

#include "YardFixture.h"

namespace yard_test {
namespace {

// Straight members in metres: the stand-in concrete standard allows 12 m at 12 mm, so a
// member of 13 m raises the length warning (20093) once its diameter is 12 mm.
class DiameterTest : public YardTest {
 protected:
  AcDbObjectId addMetreMember(AcDbObjectId base, int number, double metres) {
    const std::wstring key = std::to_wstring(number);
    std::unique_ptr<MoRcBarYardDefinition> yard = MakeYard<MoRcBarYardDefinition>(metres, key.c_str(), 0.010);
    YardItemNumberList numbers(db_.get());
    AcDbObjectId entry;
    EXPECT_EQ(numbers.addDefinition(yard.get(), entry), 0);
    const AcDbObjectId id = closeFiled(std::move(yard));
    OpenedObject<MoRcBarBaseDefinition> opened(base, AcDb::kForWrite);
    EXPECT_TRUE(opened);
    if (opened) {
      EXPECT_EQ(opened->addYardId(id, 1), Acad::eOk);
    }
    opened.close();
    // Placed once, as a member of a set always is: a definition without placed bars refuses
    // every change (20092).
    addPlacedBar(id, addFormworkWithCut(1.0));
    return id;
  }
  static double DiameterOf(AcDbObjectId id) {
    OpenedObject<MoRcBarDefinition> opened(id, AcDb::kForRead);
    return opened ? opened->diameter() : -1.0;
  }
};

TEST_F(DiameterTest, AMemberChangesTheDiameterOfItsWholeSet) {
  const AcDbObjectId base = addBase(7, 1.0, 0.010);
  const AcDbObjectId first = addMetreMember(base, 1, 4.0);
  const AcDbObjectId second = addMetreMember(base, 2, 5.0);
  {
    OpenedObject<MoRcBarDefinition> member(second, AcDb::kForWrite);
    ASSERT_TRUE(member);
    EXPECT_EQ(member->setDiameter(0.012, Adesk::kFalse, nullptr, nullptr, nullptr), Acad::eOk);
    EXPECT_TRUE(member->isWriteEnabled()) << "the member is open for write again";
  }
  for (const AcDbObjectId id : {base, first, second}) EXPECT_DOUBLE_EQ(DiameterOf(id), 0.012);
}

TEST_F(DiameterTest, ASetWithoutMembersChangesOnlyItsBaseAndAnswers20092) {
  const AcDbObjectId base = addBase(7, 1.0, 0.010);
  {
    OpenedObject<MoRcBarDefinition> opened(base, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->setDiameter(0.012, Adesk::kFalse, nullptr, nullptr, nullptr), status::kRefusedOrUnavailable);
  }
  EXPECT_DOUBLE_EQ(DiameterOf(base), 0.012);
}

TEST_F(DiameterTest, ALengthWarningStopsTheChangeUnlessForced) {
  const struct {
    const char* name;
    Adesk::Boolean force;
    Acad::ErrorStatus status;
    double first, second, third, base;
  } cases[] = {
      {"not forced: the first member stays changed", Adesk::kFalse, status::kTooLong, 0.012, 0.010, 0.010,
       0.010},
      {"forced: every member and the base", Adesk::kTrue, Acad::eOk, 0.012, 0.012, 0.012, 0.012},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    const AcDbObjectId base = addBase(7, 1.0, 0.010);
    const AcDbObjectId first = addMetreMember(base, 1, 4.0);
    const AcDbObjectId second = addMetreMember(base, 2, 13.0);
    const AcDbObjectId third = addMetreMember(base, 3, 5.0);
    {
      OpenedObject<MoRcBarDefinition> opened(base, AcDb::kForWrite);
      ASSERT_TRUE(opened);
      EXPECT_EQ(opened->setDiameter(0.012, c.force, nullptr, nullptr, nullptr), c.status);
    }
    EXPECT_DOUBLE_EQ(DiameterOf(first), c.first);
    EXPECT_DOUBLE_EQ(DiameterOf(second), c.second);
    EXPECT_DOUBLE_EQ(DiameterOf(third), c.third);
    EXPECT_DOUBLE_EQ(DiameterOf(base), c.base);
  }
}

}  // namespace
}  // namespace yard_test
