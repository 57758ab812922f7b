// Making a bar definition variable: in place while at most one placed bar uses it (0), through
// a copy under a new position number otherwise (110), refused for a definition already
// variable (20104); the variant count and label style are stored in every case, and a copy
// whose registration is refused leaves no trace.
#include <gtest/gtest.h>

#include <string>

#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/numbering/DictionaryLookup.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "src/concrete/bar/definition/fitting/FittingFixture.h"
#include "support/ConcreteDrawing.h"

namespace {

using concrete_test::ConcreteDrawing;

// Puts definitions with a chosen number of placed bars into a drawing, asks for them to be made
// variable, and checks the status, the returned id and what each definition then holds. The
// `makeVariable` helper passes a count of 4 and a style of 2, the values the later parameter
// checks expect. The helpers open a definition by id in a scope of their own, so a check reads the
// stored state and not a pointer kept from the call. Tests that involve a copy also look its key
// up in the dictionary where the filing matters.
class MakeVariable : public ConcreteDrawing {
 protected:
  // Definition `number` with `bars` placed bars in a formwork cut of its own.
  AcDbObjectId definitionWithPlacedBars(int bars, int number = 1) {
    const AcDbObjectId definition = addDefinition(number);
    const AcDbObjectId cut = addFormworkCut(addFormwork());
    for (int i = 0; i < bars; ++i) addPlacedBar(definition, cut);
    return definition;
  }

  // The id stays null unless the call writes one, which is how the tests tell that no copy was
  // handed back.
  struct Outcome {
    Acad::ErrorStatus status;
    AcDbObjectId id;
  };
  // A null key leaves the choice between working in place and copying under the next number to the
  // definition.
  Outcome makeVariable(AcDbObjectId definition, const wchar_t* newKey, bool keepCopyVariable = true) {
    OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForWrite);
    EXPECT_TRUE(opened);
    Outcome outcome{Acad::eOk, AcDbObjectId()};
    outcome.status = opened->makeVariable(4, 2, newKey, &outcome.id, keepCopyVariable ? Adesk::kTrue : Adesk::kFalse);
    EXPECT_TRUE(opened->isWriteEnabled()) << "the definition is handed back open for write";
    return outcome;
  }

  // A definition that cannot be opened also answers false.
  static bool isVariable(AcDbObjectId definition) {
    OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForRead);
    return opened && opened->variableFlag() != 0;
  }
  // The variant count and label style, read while the definition is variable.
  static void expectParams(AcDbObjectId definition, Adesk::Int32 count, Adesk::Int32 style) {
    OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForRead);
    ASSERT_TRUE(opened);
    Adesk::Int32 storedCount = 0;
    Adesk::Int32 storedStyle = 0;
    opened->getVariableParams(&storedCount, &storedStyle);
    EXPECT_EQ(storedCount, count);
    EXPECT_EQ(storedStyle, style);
  }
  static std::wstring keyOf(AcDbObjectId definition) {
    OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForRead);
    // The key is copied into the returned string before the definition is closed.
    return opened ? opened->itemKey() : L"";
  }
};

TEST_F(MakeVariable, ADefinitionUsedByAtMostOneBarBecomesVariableInPlace) {
  for (int bars : {0, 1}) {
    SCOPED_TRACE(testing::Message() << bars << " placed bars");
    // Both rounds share one drawing, so the definitions get the numbers 1 and 2 to keep their keys
    // apart.
    const AcDbObjectId definition = definitionWithPlacedBars(bars, /*number=*/bars + 1);
    const Outcome outcome = makeVariable(definition, nullptr);
    EXPECT_EQ(outcome.status, Acad::eOk);
    EXPECT_TRUE(outcome.id.isNull());
    EXPECT_TRUE(isVariable(definition));
    expectParams(definition, 4, 2);
  }
}

TEST_F(MakeVariable, ADefinitionAlreadyVariableIsRefusedButKeepsTheNewCountAndStyle) {
  const AcDbObjectId definition = definitionWithPlacedBars(0);
  ASSERT_EQ(makeVariable(definition, nullptr).status, Acad::eOk);
  {
    OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    // The first call stored 4 and 2; passing 9 and 0 here shows that the values are taken over
    // before the refusal.
    EXPECT_EQ(opened->makeVariable(9, 0, nullptr, nullptr, Adesk::kTrue), status::kAlreadyVariable);
  }
  expectParams(definition, 9, 0);
}

TEST_F(MakeVariable, ADefinitionSharedByBarsIsCopiedUnderTheNextNumber) {
  const AcDbObjectId definition = definitionWithPlacedBars(2);
  addDefinition(5);  // the highest number in use
  const Outcome outcome = makeVariable(definition, nullptr);
  ASSERT_EQ(outcome.status, status::kNewDefinitionMade);
  ASSERT_FALSE(outcome.id.isNull());
  EXPECT_NE(outcome.id, definition);
  // Numbers 1 and 5 are in use, so the next is 5 + 1 = 6; the gap at 2 is not filled.
  EXPECT_EQ(keyOf(outcome.id), L"6");
  EXPECT_TRUE(isVariable(outcome.id));
  EXPECT_FALSE(isVariable(definition));
  expectParams(outcome.id, 4, 2);

  // The number lives in the dictionary and the list of used numbers as well.
  AcDbObjectId filed;
  // A result of 0 means that the key was found.
  EXPECT_EQ(FindBarDefinitionByItem(L"6", filed), 0);
  EXPECT_EQ(filed, outcome.id);
  EXPECT_TRUE(ItemNumberList().contains(6));
}

TEST_F(MakeVariable, WithoutKeepingTheCopyVariableTheDefinitionItselfBecomesVariable) {
  const AcDbObjectId definition = definitionWithPlacedBars(2);
  const Outcome outcome = makeVariable(definition, nullptr, /*keepCopyVariable=*/false);
  ASSERT_EQ(outcome.status, status::kNewDefinitionMade);
  EXPECT_EQ(keyOf(outcome.id), L"2");
  // The roles are swapped against the test above: the copy stays plain under number 2, and the
  // shared original turns variable.
  EXPECT_FALSE(isVariable(outcome.id));
  EXPECT_TRUE(isVariable(definition));
}

TEST_F(MakeVariable, AGivenKeyAlwaysMakesACopyEvenOfAVariableDefinition) {
  const AcDbObjectId definition = definitionWithPlacedBars(0);
  ASSERT_EQ(makeVariable(definition, nullptr).status, Acad::eOk);
  // With a null key this definition would be refused as already variable, and with no placed bars
  // it would need no copy; the given key overrides both.
  const Outcome outcome = makeVariable(definition, L"12");
  ASSERT_EQ(outcome.status, status::kNewDefinitionMade);
  EXPECT_EQ(keyOf(outcome.id), L"12");
  EXPECT_TRUE(isVariable(outcome.id));
}

TEST_F(MakeVariable, WithoutANumberToGoOnFromTheListsStatusIsAnswered) {
  const AcDbObjectId definition = definitionWithPlacedBars(2);
  // Two placed bars force a copy, but with number 1 gone from the list there is no highest number
  // to count on from.
  ASSERT_EQ(ItemNumberList().remove(1), 0);  // the list is now empty
  const Outcome outcome = makeVariable(definition, nullptr);
  EXPECT_EQ(static_cast<int>(outcome.status), 151);
  EXPECT_TRUE(outcome.id.isNull());
  EXPECT_FALSE(isVariable(definition));
}

TEST_F(MakeVariable, ACopyWhoseKeyIsTakenIsDroppedAndItsStatusAnswered) {
  const AcDbObjectId definition = definitionWithPlacedBars(2);
  const AcDbObjectId holder = addDefinition(7);  // a plain definition under the key asked for
  const Outcome outcome = makeVariable(definition, L"7");
  EXPECT_EQ(static_cast<int>(outcome.status), 23);
  EXPECT_TRUE(outcome.id.isNull());
  EXPECT_FALSE(isVariable(definition));
  AcDbObjectId filed;
  ASSERT_EQ(FindBarDefinitionByItem(L"7", filed), 0);
  // The key still leads to the definition that held it before, so the failed copy has not replaced
  // the entry.
  EXPECT_EQ(filed, holder);
  EXPECT_FALSE(isVariable(holder));
}

TEST_F(MakeVariable, AYardDefinitionBecomesVariableItselfAndAnswersItsOwnId) {
  fitting_test::RegisterStandInClasses();
  bardef_test::BarRecipe recipe;
  recipe.vertices = bardef_test::Vertices({AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)});
  auto yard = fitting_test::MakeStandIn<fitting_test::kYardClass>(recipe);
  AcDbObjectId id;
  // The object stays open after being added, so it can be called directly until the close below.
  ASSERT_EQ(db_->addAcDbObject(id, yard.get()), Acad::eOk);
  MoRcBarDefinition* resident = yard.release();  // the database owns it now
  AcDbObjectId out;
  // The status is the one for a new definition although no copy is made, so a caller has to
  // compare the returned id with the definition's own to tell the two apart.
  EXPECT_EQ(resident->makeVariable(3, 1, L"4", &out, Adesk::kTrue), status::kNewDefinitionMade);
  EXPECT_EQ(out, id);
  EXPECT_TRUE(resident->variableFlag());
  resident->close();
  AcDbObjectId filed;
  EXPECT_NE(FindBarDefinitionByItem(L"4", filed), 0) << "no copy was registered";
}

}  // namespace
