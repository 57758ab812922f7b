// The yard definition made for each kind of source, and what it takes over from it.
#include <functional>

#include "concrete/bar/variable/YardKinds.h"
#include "concrete/bar/variants/MoRcBarYardDefinitionBinder.h"
#include "concrete/bar/variants/MoRcBarYardDefinitionSpatial.h"
#include "src/variable/VariableFixture.h"

namespace variable_test {
namespace {

// Checks the yard definition that the variable-bar maker produces against the source it came from.
// The first test files one base, then builds a plain, a binder and a spatial source in turn, runs
// the fixture's make on each, and opens the yard through the id that make leaves in yardId_.
// Class, base link, diameter and texts are compared there. The second test needs no made
// definition: it calls JoinedSteelText directly on sources that differ only in their steel text.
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
  };
  // One base serves all three cases. It must be filed before the loop, because make runs with
  // makeBase false and the yard is expected to link to this id.
  const AcDbObjectId base = addBase(9);
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<MoRcBarDefinition> source = c.source();
    // Set anew in each pass, since make takes the number by reference.
    Adesk::Int32 number = 9;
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
  // The joined text can differ from the input: "10 505" has no comma, yet it comes back as "10
  // 505," with the second part empty.
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto source = PlainSource(10.0, c.steelText);
    EXPECT_EQ(JoinedSteelText(*source), c.joined);
  }
}

}  // namespace
}  // namespace variable_test
