// The six constructors of the bar definition: what each takes from its arguments, the
// settings record or the source, the fields every constructor resets, and the exceptions of
// the copying constructors.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BarDefinitionFixture.h"
#include "common/errors/MoFqException.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "interfaces/settings/FQDataBar.h"

namespace {

using bardef_test::BarDefinitionTest;
using bardef_test::BarRecipe;
using bardef_test::OpenBarDefinition;
using bardef_test::Vertices;

// These tests share the drawing db_ of the base fixture. Constructors read it when they run
// (isolines, used position numbers), so a test that changes the drawing does it before it builds
// the definition.
class Construction : public BarDefinitionTest {};

// The state every constructor leaves.
void ExpectFreshState(const MoRcBarDefinition& definition) {
  // The three lists are expected even from the default constructor, whose vertex count is 0:
  // "nothing in it" is an empty list here, not a null pointer.
  EXPECT_NE(definition.vertices(), nullptr);
  EXPECT_NE(definition.ownerIds(), nullptr);
  EXPECT_NE(definition.summaries(), nullptr);
  EXPECT_EQ(definition.warningMask(), kAllWarnings);
  EXPECT_FALSE(definition.variableMarkFlag());
  // "-1" stands until the first key change. setItemKeyDirect then puts the replaced key here,
  // which for a default definition is the empty text.
  EXPECT_STREQ(definition.previousItemKey(), L"-1");
  EXPECT_EQ(definition.version(), 6);
}

// A run of equal points collapses to one vertex, so the four given points leave (0,0,0) and
// (1,0,0).
TEST_F(Construction, FullConstructorDropsCoincidingVerticesAndTakesItsArguments) {
  // Must come before make(): the constructor copies the isolines of the drawing into the
  // definition.
  db_->setIsolines(7);
  BarRecipe recipe;
  // Three equal points, not two: a removal that steps past the next vertex after dropping one
  // would pass with a pair but leave a duplicate here.
  recipe.vertices = Vertices({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}});
  recipe.shapeCode = 3;
  const auto definition = recipe.make();

  ASSERT_EQ(definition->vertexCount(), 2);
  EXPECT_EQ(definition->vertices()->at(0)->point, AcGePoint3d(0, 0, 0));
  EXPECT_EQ(definition->vertices()->at(1)->point, AcGePoint3d(1, 0, 0));
  EXPECT_EQ(definition->shapeCode(), 3);
  EXPECT_EQ(definition->auxShapeCode(), -1);
  EXPECT_EQ(definition->isolines(), 7);
  EXPECT_STREQ(definition->itemKey(), L"1");
  EXPECT_STREQ(definition->name(), L"L;1");
  EXPECT_STREQ(definition->thirdText(), L"?");
  EXPECT_STREQ(definition->fourthText(), L"?");
  EXPECT_EQ(definition->flagByte(), 1);
  EXPECT_EQ(definition->secondFlag(), 0);
  EXPECT_EQ(definition->minBendFactorThin(), 4.0);
  EXPECT_EQ(definition->minBendFactorThick(), 7.0);
  EXPECT_FALSE(definition->isVariable());
  ExpectFreshState(*definition);
}

// Only the first comma splits, so "A,B,C" gives "A" and "B,C". An absent or empty part is stored
// as null, not as an empty text: ",S220" has no first text and "S220" no second one.
TEST_F(Construction, SteelTextSplitsAtTheFirstComma) {
  const struct {
    const wchar_t* steelText;
    const wchar_t* firstText;   // null: none
    const wchar_t* secondText;  // null: none
  } cases[] = {
      {L"10 505,S220", L"10 505", L"S220"},
      {L",S220", nullptr, L"S220"},
      {L"S220", L"S220", nullptr},
      {L"A,B,C", L"A", L"B,C"},
      {nullptr, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    BarRecipe recipe;
    recipe.vertices = Vertices({{0, 0, 0}, {1, 0, 0}});
    recipe.steelText = c.steelText;
    const auto definition = recipe.make();
    // A std::wstring cannot be built from a null pointer, so the case without a steel text needs a
    // label of its own.
    const std::wstring label = c.steelText != nullptr ? c.steelText : L"(none)";
    if (c.firstText == nullptr) {
      EXPECT_EQ(definition->firstText(), nullptr) << std::string(label.begin(), label.end());
    } else {
      EXPECT_STREQ(definition->firstText(), c.firstText);
    }
    if (c.secondText == nullptr) {
      EXPECT_EQ(definition->secondText(), nullptr);
    } else {
      EXPECT_STREQ(definition->secondText(), c.secondText);
    }
  }
}

// With the bar diameter of 10, the value given for an end yields the other one: a length of 50 is
// 5 diameters, and 4 diameters are a length of 40. The value -1 means "not given".
TEST_F(Construction, EndLengthsAreDerivedFromTheGivenOnes) {
  BarRecipe recipe;
  recipe.vertices = Vertices({{0, 0, 0}, {1, 0, 0}});
  recipe.firstEnd = BarEnd(AcGeVector3d::kXAxis, 1, 0.0, 0.0, /*length=*/50.0, /*lengthInDiameters=*/-1.0);
  recipe.secondEnd = BarEnd(AcGeVector3d::kXAxis, 1, 0.0, 0.0, /*length=*/-1.0, /*lengthInDiameters=*/4.0);
  const auto definition = recipe.make();

  const BarEnd& first = definition->end(0);
  EXPECT_DOUBLE_EQ(first.lengthInDiameters, 5.0);
  EXPECT_EQ(first.givenLength, 50.0);
  // The given fields keep the -1 although the derived value is now known, so it stays visible
  // which of the two was the input.
  EXPECT_EQ(first.givenLengthInDiameters, -1.0);
  const BarEnd& second = definition->end(1);
  EXPECT_DOUBLE_EQ(second.length, 40.0);
  EXPECT_EQ(second.givenLength, -1.0);
  EXPECT_EQ(second.givenLengthInDiameters, 4.0);
}

TEST_F(Construction, SettingsConstructorTakesStepsAndModesFromTheBarSettings) {
  FQDataBar settings;
  // The three steps differ so that a swap would show: 0.5 becomes the end step, 0.25 the segment
  // step and 2.0 the total step. getValueTriple below hands them out in another order, the total
  // first.
  settings.fields9to11 = {0.5, 0.25, 2.0};  // fields 9, 10, 11
  settings.field8 = true;
  settings.field12 = 1;
  // The index is the field number less 15. Field 16 supplies the bend factor for thin bars and
  // field 19 the one for thick bars.
  settings.fields15to23[1] = 12.0;  // field 16
  settings.fields15to23[4] = 15.0;  // field 19
  const MoRcBarVertexArray vertices = Vertices({{0, 0, 0}, {1, 0, 0}});

  const struct {
    bool field13;
    bool field14;
    Adesk::Int32 surplusMode;
  } modes[] = {{true, true, 0}, {false, true, 2}, {false, false, 1}};
  for (const auto& mode : modes) {
    settings.field13 = mode.field13;
    settings.field14 = mode.field14;
    const MoRcBarDefinition definition(&vertices, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin,
                                       AcGeVector3d::kIdentity, AcGeVector3d::kIdentity, nullptr, nullptr, 0.0, 0.0,
                                       10.0, L"B500", L"4", 0, AcDbObjectId(), -1, nullptr, settings);
    EXPECT_EQ(definition.surplusMode(), mode.surplusMode);
    double total = 0, end = 0, segment = 0;
    definition.getValueTriple(&total, &end, &segment);
    EXPECT_EQ(total, 2.0);
    EXPECT_EQ(end, 0.5);
    EXPECT_EQ(segment, 0.25);
    EXPECT_FALSE(definition.shapeFlag());
    EXPECT_EQ(definition.segmentRounding(), 1);
    EXPECT_EQ(definition.minBendFactorThin(), 12.0);
    EXPECT_EQ(definition.minBendFactorThick(), 15.0);
    // No name is null here, while the default constructor leaves an empty text; code that reads
    // the name has to expect both.
    EXPECT_EQ(definition.name(), nullptr);
    ExpectFreshState(definition);
  }
}

// Texts start empty rather than null, except the third text, which is "?" as after the full
// constructor. Codes, rounding mode and bend factors use -1 for "unset", since 0 can be a real
// value: a shape code of 0 can be set.
TEST_F(Construction, DefaultConstructorGivesEmptyTextsAndUnsetValues) {
  const MoRcBarDefinition definition;
  EXPECT_STREQ(definition.itemKey(), L"");
  EXPECT_STREQ(definition.firstText(), L"");
  EXPECT_STREQ(definition.secondText(), L"");
  EXPECT_STREQ(definition.name(), L"");
  EXPECT_STREQ(definition.thirdText(), L"?");
  EXPECT_EQ(definition.shapeCode(), -1);
  EXPECT_EQ(definition.auxShapeCode(), -1);
  EXPECT_EQ(definition.segmentRounding(), -1);
  EXPECT_TRUE(definition.shapeFlag());
  EXPECT_EQ(definition.surplusMode(), 0);
  EXPECT_EQ(definition.minBendFactorThin(), -1.0);
  EXPECT_EQ(definition.minBendFactorThick(), -1.0);
  EXPECT_TRUE(definition.coordSystem().isIdentity());
  EXPECT_EQ(definition.vertexCount(), 0);
  ExpectFreshState(definition);
}

// The callback hands over a new object as a plain pointer, and the caller has to delete it. The
// isA() check asks for this exact class, where cast() would also accept a derived one.
TEST_F(Construction, CreateCallbackMakesADefaultDefinition) {
  AcRxObject* made = MoRcBarDefinition::createObject();
  ASSERT_NE(MoRcBarDefinition::cast(made), nullptr);
  EXPECT_EQ(made->isA(), MoRcBarDefinition::desc());
  delete made;
}

// Each source field gets a value unlike the one a fresh definition has, so the copy shows which
// fields were carried over and which were reset. The flag byte, 1 after construction, is set to 0
// and arrives as 0; the second flag is set to 1 and comes back as 0.
TEST_F(Construction, CopyTakesTheFiledFieldsAndResetsTheTransientOnes) {
  BarRecipe recipe;
  recipe.vertices = Vertices({{0, 0, 0}, {100, 0, 0}});
  auto source = recipe.make();
  source->setFlagByte(0);
  source->secondFlag_ = 1;
  source->setWarningMask(0);
  source->markVariable();
  source->setExtraLengthStep(5.0);

  const MoRcBarDefinition copy(*source, L"7");
  EXPECT_STREQ(copy.itemKey(), L"7");
  EXPECT_EQ(copy.vertexCount(), 2);
  // Different pointers: the copy has vertex objects of its own, so moving one of its points leaves
  // the source alone.
  EXPECT_NE(copy.vertices()->at(0), source->vertices()->at(0));
  EXPECT_STREQ(copy.firstText(), L"10 505");
  EXPECT_STREQ(copy.secondText(), L"S220");
  EXPECT_EQ(copy.flagByte(), 0);
  EXPECT_EQ(copy.secondFlag(), 0);
  EXPECT_EQ(copy.warningMask(), kAllWarnings);
  EXPECT_FALSE(copy.isVariable());
  // A plain copy drops the extra length step. The variant constructor, in contrast, keeps it.
  EXPECT_EQ(copy.extraLengthStep(), 0.0);
}

// The overrides are optional pointers, and null means that nothing is replaced. A list that is
// given needs one entry for each vertex, here two.
TEST_F(Construction, CopyWithOverridesReplacesPointsLengthValuesAndDirectionValues) {
  BarRecipe recipe;
  recipe.vertices = Vertices({{0, 0, 0}, {100, 0, 0}});
  const auto source = recipe.make();
  AcGePoint3dArray points;
  points.append(AcGePoint3d(1, 1, 0));
  points.append(AcGePoint3d(9, 1, 0));
  AcGeDoubleArray lengthValues;
  lengthValues.append(0.5);
  lengthValues.append(0.0);
  const double firstValue = 3.0;

  const MoRcBarDefinition copy(*source, L"2", &points, &lengthValues, &firstValue, nullptr);
  EXPECT_EQ(copy.vertices()->at(1)->point, AcGePoint3d(9, 1, 0));
  EXPECT_EQ(copy.vertices()->at(0)->lengthValue, 0.5);
  EXPECT_EQ(copy.firstDirectionValue(), 3.0);
  EXPECT_EQ(copy.secondDirectionValue(), 0.0);
}

// The source has two vertices. One point is too few and three length values are too many, so the
// two cases cover both lists and both directions of the mismatch.
TEST_F(Construction, CopyWithAListOfTheWrongLengthThrows15003) {
  BarRecipe recipe;
  recipe.vertices = Vertices({{0, 0, 0}, {100, 0, 0}});
  const auto source = recipe.make();
  AcGePoint3dArray onePoint;
  onePoint.append(AcGePoint3d(1, 1, 0));
  AcGeDoubleArray threeValues;
  for (int i = 0; i < 3; ++i) threeValues.append(i);

  // The two lambdas have different types; wrapping them in std::function gives the braced list the
  // single element type the loop needs.
  for (const auto& make : {std::function<void()>([&] { MoRcBarDefinition copy(*source, L"2", &onePoint); }),
                           std::function<void()>([&] { MoRcBarDefinition copy(*source, L"2", nullptr, &threeValues); })}) {
    try {
      make();
      ADD_FAILURE() << "no exception";
    } catch (const MoRcException& error) {
      EXPECT_EQ(error.messageNumber(), 15003);
    }
  }
}

// The key is one more than the highest used number, not the first gap: with 3 and 12 in use it is
// 13, not 4.
TEST_F(Construction, CopyWithoutKeyTakesTheNextFreePositionNumber) {
  BarRecipe recipe;
  recipe.vertices = Vertices({{0, 0, 0}, {100, 0, 0}});
  const auto source = recipe.make();

  // The list of used numbers is empty: "0".
  EXPECT_STREQ(MoRcBarDefinition(*source, nullptr).itemKey(), L"0");
  // The constructor is not given this list. It finds the inserted numbers through the working
  // drawing, which is why the list is made on db_.
  ItemNumberList list(db_.get());
  ASSERT_EQ(list.insert(3), 0);
  ASSERT_EQ(list.insert(12), 0);
  EXPECT_STREQ(MoRcBarDefinition(*source, nullptr).itemKey(), L"13");
}

// With no working database there is no list of used numbers to read, and the key falls back to
// "1", unlike the "0" of an empty list.
TEST_F(Construction, CopyWithoutKeyAndWithoutADrawingTakesOne) {
  BarRecipe recipe;
  recipe.vertices = Vertices({{0, 0, 0}, {100, 0, 0}});
  const auto source = recipe.make();
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_STREQ(MoRcBarDefinition(*source, nullptr).itemKey(), L"1");
  // The working database is put back for the code that follows. The check above is an EXPECT, so a
  // failure there does not leave the test before this line.
  acdbHostApplicationServices()->setWorkingDatabase(db_.get());
}

// The given vertices replace those of the source, while other fields such as the diameter still
// come from it. The vertices are cloned, so the caller's list and the copy share no objects.
TEST_F(Construction, CopyWithAVertexListTakesACopyOfTheList) {
  BarRecipe recipe;
  recipe.vertices = Vertices({{0, 0, 0}, {100, 0, 0}});
  const auto source = recipe.make();
  const MoRcBarVertexArray vertices = Vertices({{0, 0, 0}, {0, 50, 0}, {20, 50, 0}});

  const MoRcBarDefinition copy(*source, L"5", vertices);
  EXPECT_STREQ(copy.itemKey(), L"5");
  ASSERT_EQ(copy.vertexCount(), 3);
  EXPECT_NE(copy.vertices()->at(2), vertices.at(2));
  EXPECT_EQ(copy.vertices()->at(2)->point, AcGePoint3d(20, 50, 0));
  EXPECT_EQ(copy.diameter(), 10.0);
}

TEST_F(Construction, VariantConstructorRefusesASourceThatIsNotVariable) {
  BarRecipe recipe;
  recipe.vertices = Vertices({{0, 0, 0}, {100, 0, 0}});
  auto source = recipe.make();
  // The source does have variants, so the refusal can only come from the missing variable flag.
  source->giveVariants(2);
  source->markVariable();  // the transient mark alone does not count

  try {
    MoRcBarDefinition variant(*source, 0);
    ADD_FAILURE() << "no exception";
  } catch (const MoRcException& error) {
    EXPECT_EQ(error.messageNumber(), 15005);
  }
}

TEST_F(Construction, VariantConstructorRefusesAMissingOrShortVariant) {
  BarRecipe recipe;
  recipe.vertices = Vertices({{0, 0, 0}, {100, 0, 0}});
  auto source = recipe.make();
  // Set directly so that the source passes the check for 15005 and the test reaches the checks of
  // the variant itself.
  source->variable_ = 1;
  source->giveVariants(2);
  (*source->variants_)[1]->vectors.setLogicalLength(1);  // fewer vectors than vertices

  // Index -1 lies below the range, 1 is the variant with one vector for two vertices, and 2 is one
  // past the end of the two variants. All three report the same number.
  for (const Adesk::Int32 index : {-1, 1, 2}) {
    try {
      MoRcBarDefinition variant(*source, index);
      ADD_FAILURE() << "no exception for variant " << index;
    } catch (const MoRcException& error) {
      EXPECT_EQ(error.messageNumber(), 15006) << index;
    }
  }
}

TEST_F(Construction, VariantConstructorBuildsAPlainDefinitionOfThatVariant) {
  BarRecipe recipe;
  recipe.vertices = Vertices({{0, 0, 0}, {100, 0, 0}});
  // A step of 0.001 skips the pre-rounding. With a coarser step such as 5 the stored length could
  // end up 0.001 above the exact 150 expected below.
  recipe.endLengthStep = 0.001;
  auto source = recipe.make();
  source->variable_ = 1;
  source->setExtraLengthStep(2.0);
  // With a step of 25, variant 2 puts the second vertex at 100 + 2 * 25 = 150.
  source->giveVariants(3, /*step=*/25.0);

  const MoRcBarDefinition variant(*source, 2);
  EXPECT_FALSE(variant.isVariable());
  // The result carries neither the flag nor the variants, so it cannot serve as the source of
  // another variant.
  EXPECT_EQ(variant.variants(), nullptr);
  EXPECT_EQ(variant.extraLengthStep(), 2.0);
  EXPECT_EQ(variant.vertices()->at(1)->point, AcGePoint3d(150, 0, 0));
  EXPECT_DOUBLE_EQ(variant.segmentLength(0, /*stored=*/Adesk::kTrue, -1), 150.0);
  // This constructor takes no key argument; "0" is also what a copy without key gets while no
  // number is in use.
  EXPECT_STREQ(variant.itemKey(), L"0");
}

}  // namespace
