// MakeVariableBarDefinitions: the candidate sets offered through SelectQDPosNum, the base
// definition made, chosen or found, the yard number and the link, and the factor rule.
#include "concrete/bar/numbering/MoRcBarItemsDef.h"
#include "concrete/bar/variable/BaseSetCandidates.h"
#include "src/concrete/bar/variable/VariableFixture.h"

namespace variable_test {
namespace {

class MakeVariableBarsTest : public VariableBarsTest {};

TEST_F(MakeVariableBarsTest, NumberZeroMakesAnUnnumberedSetWithoutAsking) {
  // Set 4 has what a candidate needs, so the absence of a dialog comes from the number 0 and not
  // from an empty offer.
  addBase(4);
  auto source = PlainSource();
  Adesk::Int32 number = 0;
  ASSERT_EQ(make(*source, number, /*makeBase=*/true), variable_bar::kMade);
  EXPECT_TRUE(dialogCalls().empty());
  EXPECT_EQ(number, 0);
  // The base definition and the yard definition share the number 0 without a clash because they
  // are filed in different dictionaries.
  EXPECT_EQ(filedUnder(0), baseId_);
  EXPECT_EQ(filedUnder(0, kYardDictionaryName), yardId_);
}

struct ChoiceCase {
  const char* name;
  Adesk::Int32 answer;
  int expectedNumber;  // the set the yard joins
};

TEST_F(MakeVariableBarsTest, SetsOfTheSameDiameterAndGradeAreOfferedWithTheRequestedNumberLast) {
  const ChoiceCase cases[] = {
      {"choosing 9 uses set 9", 9, 9},
      {"choosing 12 posts the new set under 12", 12, 12},
      {"choosing none posts the new set under 12", 0, 12},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each pass files definitions under fixed numbers, so it needs a drawing without those of the
    // pass before.
    freshDrawing();
    const AcDbObjectId four = addBase(4);
    addPlacedMember(four, {L"Wall"});
    const AcDbObjectId nine = addBase(9);
    // Two different elements shorten to the first name and an ellipsis, while a single one is
    // shown by its name alone.
    addPlacedMember(nine, {L"A", L"A", L"B"});
    addBase(5, /*diameter=*/12.0);               // another diameter
    addBase(6, 10.0, L"10 425,S220");            // another grade
    addDefinition(7);                            // not a base definition
    scriptChoice(c.answer);
    auto source = PlainSource();
    // Goes in as the requested number and comes back as the number of the set actually joined, 9
    // when that set is chosen.
    Adesk::Int32 number = 12;
    ASSERT_EQ(make(*source, number, /*makeBase=*/true), variable_bar::kMade);

    const std::vector<std::wstring> calls = dialogCalls();
    ASSERT_EQ(calls.size(), 1u);
    const std::vector<CandidateRow> rows = rowsOf(calls[0]);
    // Of the five filed definitions just 4 and 9 pass the filter. The third row stands for the set
    // still to be made, which is why its length is 0 and its element text empty.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].number, 4);
    EXPECT_EQ(rows[1].number, 9);
    EXPECT_EQ(rows[2].number, 12);
    EXPECT_EQ(rows[2].length, 0.0);
    for (const CandidateRow& row : rows) {
      EXPECT_EQ(row.diameter, 10.0);
      EXPECT_EQ(row.grade, L"10 505");
    }
    EXPECT_EQ(rows[0].elements, L"Wall");
    EXPECT_EQ(rows[1].elements, L"A, ...");
    EXPECT_EQ(rows[2].elements, L"") << "no current element: the empty text, never null";

    EXPECT_EQ(number, c.expectedNumber);
    EXPECT_EQ(baseId_, filedUnder(c.expectedNumber));
    // Joining an existing set must leave the requested number free. Otherwise the base has to be a
    // new definition, and an answer of 0 does the same as choosing the requested number.
    if (c.expectedNumber == 9) {
      EXPECT_EQ(baseId_, nine);
      EXPECT_TRUE(filedUnder(12).isNull()) << "the new base definition was posted";
    } else {
      EXPECT_NE(baseId_, four);
      EXPECT_NE(baseId_, nine);
    }
    OpenedObject<MoRcBarYardDefinition> yard(yardId_, AcDb::kForRead);
    ASSERT_TRUE(yard);
    EXPECT_EQ(yard->baseDefinitionId(), baseId_);
  }
}

TEST_F(MakeVariableBarsTest, ARequestedNumberThatIsACandidateJoinsThatSetWithoutAsking) {
  const AcDbObjectId four = addBase(4);
  addBase(9);
  auto source = PlainSource();
  Adesk::Int32 number = 4;
  // The count of 3 ends up in the base definition's entry for the new yard definition, next to its
  // id.
  ASSERT_EQ(make(*source, number, /*makeBase=*/true, /*factor=*/1.0, /*count=*/3), variable_bar::kMade);
  EXPECT_TRUE(dialogCalls().empty());
  EXPECT_EQ(baseId_, four);
  OpenedObject<MoRcBarBaseDefinition> base(four, AcDb::kForRead);
  ASSERT_TRUE(base);
  const auto yards = base->getYards();
  ASSERT_EQ(yards.size(), 1u);
  EXPECT_EQ(yards[0].id, yardId_);
  EXPECT_EQ(yards[0].count, 3);
}

TEST_F(MakeVariableBarsTest, ANumberHeldByAnotherKindOfDefinitionIsRefusedAndLeavesNothing) {
  struct Holder {
    const char* name;
    bool plain;
    double diameter;
  };
  const Holder holders[] = {{"a plain definition", true, 10.0}, {"a base definition of another diameter", false, 12.0}};
  for (const Holder& h : holders) {
    SCOPED_TRACE(h.name);
    freshDrawing();
    // Both holders occupy number 7 without being candidates, one by its kind and one by its
    // diameter, so the set can neither be joined nor created there.
    const AcDbObjectId holder = h.plain ? addDefinition(7) : addBase(7, h.diameter);
    auto source = PlainSource();
    Adesk::Int32 number = 7;
    EXPECT_EQ(make(*source, number, /*makeBase=*/true), variable_bar::kNumberOfAnotherSet);
    EXPECT_EQ(filedUnder(7), holder);
    EXPECT_TRUE(yardId_.isNull());
    YardItemNumberList yards;
    Adesk::Int32 last = 0;
    // A status other than 0 means that the list has no last number. The refusal therefore has to
    // come before a yard number is reserved.
    EXPECT_NE(yards.lastNumber(last), 0) << "a yard number was taken";
  }
}

struct EqualSetCase {
  const char* name;
  int answer;  // of the equal-set question
  int outcome;
  int number;  // the number afterwards
};

TEST_F(MakeVariableBarsTest, AnEqualSetFoundWhileThePostingIsUsedWhenTheUserSaysSo) {
  // The answer decides both the base and the returned number. Reuse changes 12 to 4, registering
  // keeps 12 and files a new base there, and cancelling keeps 12 but leaves neither a base nor a
  // yard definition behind.
  const EqualSetCase cases[] = {
      {"reuse: set 4", 1, variable_bar::kMade, 4},
      {"register a new set under 12", 2, variable_bar::kMade, 12},
      {"cancel: nothing made", 3, variable_bar::kFailed, 12},
  };
  for (const EqualSetCase& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    cadhost::win::unhideExport(L"MoRcBar.dll", "BmWarningDlg");
    const AcDbObjectId four = addBase(4);  // no member: its set is as long as the new one
    // The answer must be queued before the call, which asks the question while it runs.
    barModule_.procedure<void(const char*, int)>("StandInBarQueueAnswer")("BmWarningDlg", c.answer);
    auto source = PlainSource();
    Adesk::Int32 number = 12;
    ASSERT_EQ(make(*source, number, /*makeBase=*/true), c.outcome);
    EXPECT_EQ(number, c.number);
    if (c.outcome != variable_bar::kMade) {
      EXPECT_TRUE(filedUnder(12).isNull());
      EXPECT_TRUE(yardId_.isNull());
      continue;
    }
    EXPECT_EQ(baseId_, filedUnder(c.number));
    // Covers both directions: set 4 is the base when reused, and must not be when a new set was
    // registered.
    EXPECT_EQ(baseId_ == four, c.number == 4);
    if (c.number == 4) {
      EXPECT_TRUE(filedUnder(12).isNull()) << "the new base definition was posted";
    }
  }
}

TEST_F(MakeVariableBarsTest, WithoutMakeBaseTheFiledDefinitionIsTheBase) {
  const AcDbObjectId nine = addBase(9);
  auto source = PlainSource();
  Adesk::Int32 number = 9;
  ASSERT_EQ(make(*source, number, /*makeBase=*/false), variable_bar::kMade);
  EXPECT_EQ(baseId_, nine);
  // In this mode the number must already be filed; an unknown one fails instead of creating a
  // base.
  number = 3;
  EXPECT_EQ(make(*source, number, /*makeBase=*/false), variable_bar::kFailed) << "nothing filed under 3";
}

TEST_F(MakeVariableBarsTest, YardNumbersFollowTheLastListedNumberAndNeverFillGaps) {
  {
    YardItemNumberList yards;
    // The gaps at 3 and 4 stay open, and the next two numbers are 5 + 1 = 6 and then 7. The inner
    // scope ends the list's life before the definitions are made.
    for (Adesk::Int32 listed : {1, 2, 5}) ASSERT_EQ(yards.insert(listed), 0);
  }
  addBase(9);
  auto source = PlainSource();
  for (int expected : {6, 7}) {
    // Set anew in each pass because the call may change it.
    Adesk::Int32 number = 9;
    ASSERT_EQ(make(*source, number, /*makeBase=*/false), variable_bar::kMade);
    EXPECT_EQ(filedUnder(expected, kYardDictionaryName), yardId_);
  }
}

struct FactorCase {
  const char* name;
  double factor;
  double stored;
};

TEST_F(MakeVariableBarsTest, TheFactorIsTakenOnlyAtOneOrAbove) {
  // The limit is 1 less the tolerance of 0.001: 0.9995 is 0.0005 short and is stored as given, not
  // rounded to 1. 0.99 is 0.01 short, so the set gets 1.0 instead.
  const FactorCase cases[] = {
      {"0.9995 lies within 0.001 of 1", 0.9995, 0.9995},
      {"0.99 does not", 0.99, 1.0},
      {"1.25 is above 1", 1.25, 1.25},
  };
  for (const FactorCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FactorRuleApplies(c.factor), c.stored == c.factor);
    // A new set under 12, and the chosen existing set 9.
    freshDrawing();
    const AcDbObjectId nine = addBase(9);
    // Another grade than set 9 has, so this source cannot join it and gets a new set.
    auto source = PlainSource(10.0, L"10 425,S500");
    Adesk::Int32 number = 12;
    ASSERT_EQ(make(*source, number, /*makeBase=*/true, c.factor), variable_bar::kMade);
    EXPECT_EQ(factorOf(baseId_), c.stored);
    // This source matches set 9 again. Joining writes the factor to the existing base definition
    // too, by the same rule.
    auto joining = PlainSource();
    scriptChoice(9);
    number = 13;
    ASSERT_EQ(make(*joining, number, /*makeBase=*/true, c.factor), variable_bar::kMade);
    ASSERT_EQ(baseId_, nine);
    EXPECT_EQ(factorOf(nine), c.stored);
  }
}

TEST_F(MakeVariableBarsTest, TheDialogMissingChoosesNoOtherSet) {
  addPlacedMember(addBase(9), {L"Wall"});
  // With the dialog's export hidden there is no answer, which counts as choosing none: set 9 would
  // be a candidate, yet the new set is posted under 12.
  cadhost::win::hideExport(L"MoRcBar.dll", "SelectQDPosNum");
  auto source = PlainSource();
  Adesk::Int32 number = 12;
  ASSERT_EQ(make(*source, number, /*makeBase=*/true), variable_bar::kMade);
  EXPECT_EQ(baseId_, filedUnder(12));
  EXPECT_TRUE(dialogCalls().empty());
}

}  // namespace
}  // namespace variable_test
