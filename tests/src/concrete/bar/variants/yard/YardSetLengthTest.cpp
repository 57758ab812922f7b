// The length of a variable-length set: each member's length times its bars in each formwork
// times the formwork's multiplier, summed over model space, with the factor applied only above
// 1 or within 0.001 of 1; a member answers its length text (mask code 8) through its base.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "YardFixture.h"

namespace yard_test {
namespace {

std::wstring PropertyText(AcDbObjectId id, int code) {
  wchar_t buffer[MoRcBarDefinition::kPropertyTextCapacity] = {};
  wchar_t* text = buffer;
  OpenedObject<MoRcBarDefinition> definition(id, AcDb::kForRead);
  EXPECT_TRUE(definition);
  if (definition) {
    EXPECT_EQ(definition->getPropertyText(code, &text), Acad::eOk);
  }
  return buffer;
}

double SetLength(AcDbObjectId base) {
  OpenedObject<MoRcBarDefinition> opened(base, AcDb::kForRead);
  EXPECT_TRUE(opened);
  return opened ? opened->length(Adesk::kTrue, Adesk::kTrue, Adesk::kFalse, 0) : -1.0;
}

class SetLengthTest : public YardTest {
 protected:
  // Two members of 1000 and 2000. Formwork A (multiplier 2): one placed bar of the first and a
  // row of 3 bars of the second; formwork B (multiplier 1): one placed bar of the second, and
  // a placed bar of a member of another set, which does not count.
  void buildSet(double factor) {
    base_ = addBase(7, factor);
    first_ = addYard(base_, 1, 1000.0, 1);
    second_ = addYard(base_, 2, 2000.0, 4);
    const AcDbObjectId otherBase = addBase(8);
    const AcDbObjectId stranger = addYard(otherBase, 3, 5000.0, 1);
    const AcDbObjectId cutA = addFormworkWithCut(2.0, &formworkA_);
    addPlacedBar(first_, cutA);
    addBarRow(second_, cutA, 3);
    const AcDbObjectId cutB = addFormworkWithCut(1.0, &formworkB_);
    addPlacedBar(second_, cutB);
    addPlacedBar(stranger, cutB);
  }

  AcDbObjectId base_, first_, second_, formworkA_, formworkB_;
};

// 1000 x 1 x 2 + 2000 x 3 x 2 + 2000 x 1 x 1.
constexpr double kUnfactored = 16000.0;

TEST_F(SetLengthTest, TheFactorIsAppliedAboveOneOrWithinAThousandthOfOne) {
  const struct {
    double factor;
    double length;
  } cases[] = {
      {1.0, kUnfactored},         {0.5, kUnfactored},          {1.0005, kUnfactored * 1.0005},
      {0.9995, kUnfactored * 0.9995}, {0.99, kUnfactored}, {2.0, kUnfactored * 2.0},
      {0.0, kUnfactored},  // stored as 1.0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.factor);
    freshDrawing();
    buildSet(c.factor);
    EXPECT_DOUBLE_EQ(SetLength(base_), c.length);
  }
}

TEST_F(SetLengthTest, TheSetLengthOverGivenFormworksCountsOnlyThose) {
  buildSet(1.0);
  AcDbObjectIdArray onlyA;
  onlyA.append(formworkA_);
  OpenedObject<MoRcBarBaseDefinition> base(base_, AcDb::kForWrite);
  ASSERT_TRUE(base);
  EXPECT_DOUBLE_EQ(base->totalLength(onlyA, Adesk::kTrue, Adesk::kTrue), 14000.0);
  wchar_t buffer[MoRcBarDefinition::kPropertyTextCapacity] = {};
  wchar_t* text = buffer;
  EXPECT_EQ(base->getPropertyTextList(onlyA, 8, &text), Acad::eOk);
  EXPECT_STREQ(buffer, L"14000.000000");
  // The counts are rebuilt from the placed bars over each member's owners.
  const std::vector<YardEntry> yards = base->getYards();
  ASSERT_EQ(yards.size(), 2u);
}

TEST_F(SetLengthTest, AMemberAnswersTheLengthOfItsWholeSetThroughItsBase) {
  buildSet(1.0);
  EXPECT_EQ(PropertyText(base_, 8), L"16000.000000");
  EXPECT_EQ(PropertyText(first_, 8), L"16000.000000");
  EXPECT_EQ(PropertyText(second_, 8), L"16000.000000");
  // Every other code is the member's own.
  EXPECT_EQ(PropertyText(first_, 1), L"1");
  EXPECT_EQ(PropertyText(second_, 7), L"10.000000");
  // Without a base the member answers its own length.
  const AcDbObjectId loose = addYard(AcDbObjectId(), 9, 1500.0);
  EXPECT_EQ(PropertyText(loose, 8), L"1500.000000");
}

TEST_F(SetLengthTest, AMemberListsItsBaseAndTheSetLength) {
  buildSet(1.0);
  cadhost::ed::clearPrintedText();
  {
    OpenedObject<MoRcBarDefinition> member(first_, AcDb::kForRead);
    ASSERT_TRUE(member);
    member->list();
  }
  const std::wstring indent(14, L' ');
  EXPECT_EQ(cadhost::ed::printedText(), L"\n" + indent + L" Item : 7     Type : Slant Bar     Name : B;1\n" + indent +
                                            L" Diameter : 10.0000     Length : 16000.0000\n" + indent +
                                            L" In millimetres : diameter 10000     length 16000000\n");
}

TEST_F(SetLengthTest, TheSetsAreEqualByDiameterSetLengthAndGrade) {
  buildSet(1.0);
  // Three sets of one member of 16000 placed once: the same, a thicker one, another grade.
  const struct {
    const char* name;
    int number;
    double diameter;
    const wchar_t* steelText;
    bool equal;
  } cases[] = {
      {"same diameter, length and grade", 20, 10.0, L"10 505,S220", true},
      {"thicker", 30, 12.0, L"10 505,S220", false},
      {"another grade", 40, 10.0, L"10 400,S220", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId other = addBase(c.number, 1.0, c.diameter, c.steelText);
    addPlacedBar(addYard(other, c.number + 1, 16000.0, 1), addFormworkWithCut(1.0));
    OpenedObject<MoRcBarBaseDefinition> base(base_, AcDb::kForRead);
    OpenedObject<MoRcBarDefinition> candidate(other, AcDb::kForRead);
    ASSERT_TRUE(base && candidate);
    AcGeMatrix3d matrix;
    matrix.setToTranslation(AcGeVector3d(1.0, 2.0, 3.0));
    EXPECT_EQ(base->getMatchTransform(candidate.get(), &matrix), c.equal ? Adesk::kTrue : Adesk::kFalse);
    EXPECT_TRUE(matrix.isIdentity());
  }
}

}  // namespace
}  // namespace yard_test
