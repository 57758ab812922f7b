// The yard definition made for each kind of source, and what it takes over from it.
#include <functional>

#include "concrete/bar/variable/YardKinds.h"
#include "concrete/bar/variants/MoRcBarYardDefinitionBinder.h"
#include "concrete/bar/variants/MoRcBarYardDefinitionRing.h"
#include "concrete/bar/variants/MoRcBarYardDefinitionSpatial.h"
#include "concrete/bar/variants/MoRcBarYardDefinitionSpring.h"
#include "src/concrete/bar/variable/VariableFixture.h"

namespace variable_test {
namespace {

// source is a function and not a ready definition, so each source is built when its case runs and
// is freed with that pass of the loop.
struct KindCase {
  const char* name;
  std::function<std::unique_ptr<MoRcBarDefinition>()> source;
  AcRxClass* (*expected)();
};

class YardKindsTest : public VariableBarsTest {};

TEST_F(YardKindsTest, EachSourceKindGivesItsVariableKind) {
  const KindCase cases[] = {
      {"plain", [] { return std::unique_ptr<MoRcBarDefinition>(PlainSource()); }, &MoRcBarYardDefinition::desc},
      {"binder",
       [] {
         // The plain definition lives only until the lambda returns, while the variant built from
         // it is used afterwards.
         auto plain = PlainSource();
         return std::unique_ptr<MoRcBarDefinition>(std::make_unique<MoRcBarDefinitionBinder>(*plain, L"1"));
       },
       &MoRcBarYardDefinitionBinder::desc},
      {"spatial",
       [] {
         auto plain = PlainSource();
         return std::unique_ptr<MoRcBarDefinition>(std::make_unique<MoRcBarDefinitionSpatial>(*plain, L"1"));
       },
       &MoRcBarYardDefinitionSpatial::desc},
      {"ring", [] { return std::unique_ptr<MoRcBarDefinition>(variants_test::RingRecipe().make()); },
       &MoRcBarYardDefinitionRing::desc},
      {"spring",
       [] { return std::unique_ptr<MoRcBarDefinition>(variants_test::MakeSpring({{50.0, 100.0}, {25.0, 50.0}})); },
       &MoRcBarYardDefinitionSpring::desc},
  };
  // The base must exist before the loop: make is called with makeBase false, so each new yard
  // definition joins the set already filed under 9. All five cases share this base.
  const AcDbObjectId base = addBase(9);
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<MoRcBarDefinition> source = c.source();
    Adesk::Int32 number = 9;
    // make clears yardId_ before the call, so the definition opened below cannot be the one left
    // from the case before.
    ASSERT_EQ(make(*source, number, /*makeBase=*/false), variable_bar::kMade);
    OpenedObject<MoRcBarYardDefinition> yard(yardId_, AcDb::kForRead);
    ASSERT_TRUE(yard);
    EXPECT_EQ(yard->isA(), c.expected());
    EXPECT_EQ(yard->baseDefinitionId(), base);
    EXPECT_EQ(yard->diameter(), source->diameter());
    EXPECT_STREQ(yard->firstText(), source->firstText());
    EXPECT_STREQ(yard->secondText(), source->secondText());
    EXPECT_STREQ(yard->name(), source->name());
  }
}

TEST_F(YardKindsTest, AVariableSpringTakesTheSpringsRingValuesAndBothLists) {
  // Each pair is a pitch followed by the length of its part. The reads below cross the two lists
  // on purpose: pitch 1 is 25 and part length 0 is 100, so swapped lists or a shifted index would
  // show.
  auto spring = variants_test::MakeSpring({{50.0, 100.0}, {25.0, 50.0}}, /*springDiameter=*/300.0);
  // MakeYardOfKind returns a definition that the unique_ptr owns and that is filed nowhere; the
  // pointer from cast only borrows it and must not outlive made.
  std::unique_ptr<MoRcBarYardDefinition> made = MakeYardOfKind(*spring, L"3");
  auto* yard = MoRcBarYardDefinitionSpring::cast(made.get());
  ASSERT_NE(yard, nullptr);
  EXPECT_STREQ(yard->itemKey(), L"3");
  EXPECT_EQ(yard->ringDiameter(), 300.0);
  ASSERT_EQ(yard->pitchCount(), 2);
  ASSERT_EQ(yard->partLengthCount(), 2);
  double value = 0.0;
  EXPECT_EQ(yard->getPitch(1, &value), Acad::eOk);
  EXPECT_EQ(value, 25.0);
  EXPECT_EQ(yard->getPartLength(0, &value), Acad::eOk);
  EXPECT_EQ(value, 100.0);
}

TEST_F(YardKindsTest, AVariableRingTakesTheRingValues) {
  variants_test::RingRecipe recipe;
  recipe.ringDiameter = 800.0;
  recipe.rotation = variants_test::Degrees(30.0);
  recipe.sweep = variants_test::Degrees(270.0);
  recipe.fitDiameter = 1;
  auto ring = recipe.make();
  std::unique_ptr<MoRcBarYardDefinition> made = MakeYardOfKind(*ring, L"3");
  auto* yard = MoRcBarYardDefinitionRing::cast(made.get());
  ASSERT_NE(yard, nullptr);
  // cast gives null unless the object is of that class or of one derived from it, so this shows
  // that a ring source is not turned into a spring.
  EXPECT_EQ(MoRcBarYardDefinitionSpring::cast(made.get()), nullptr);
  EXPECT_EQ(yard->ringDiameter(), 800.0);
  // Both start at 0, so the values of 1 expected below must have been written by getRingParams;
  // fit goes back to the recipe's fitDiameter.
  Adesk::Int32 fit = 0, flag = 0;
  double value1 = 0.0, value2 = 0.0;
  yard->getRingParams(&fit, &flag, &value1, &value2);
  EXPECT_EQ(fit, 1);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(value1, 1.5);
  EXPECT_EQ(value2, 2.5);
}

struct TextCase {
  const char* name;
  const wchar_t* steelText;
  const wchar_t* joined;
};

TEST_F(YardKindsTest, TheTwoTextPartsAreJoinedWithAnAbsentPartEmpty) {
  const TextCase cases[] = {
      {"both parts", L"10 505,S220", L"10 505,S220"},
      {"no second part", L"10 505", L"10 505,"},
      {"no first part", L",S220", L",S220"},
  };
  // The comma stays even when a part is absent, so the joined text still tells which part is
  // there: L"10 505" becomes L"10 505,", while L",S220" keeps its leading comma.
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto source = PlainSource(10.0, c.steelText);
    EXPECT_EQ(JoinedSteelText(*source), c.joined);
  }
}

}  // namespace
}  // namespace variable_test
