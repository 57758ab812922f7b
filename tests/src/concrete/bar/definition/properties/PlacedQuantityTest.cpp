// How many bars of a definition the drawing holds: through the owner formwork cuts and their
// placed bars, or through the counts the formworks of model space store, by mask kind and
// formwork filter; and the quantity as text.
#include <gtest/gtest.h>

#include <cwchar>
#include <optional>
#include <vector>

#include "support/ConcreteDrawing.h"
#include "common/database/OpenedObject.h"

namespace concrete_test {
namespace {

// Two formworks: A (multiplier 2) with cut 0, B (multiplier 3) with cut 1.
enum Formwork { kA = 0, kB = 1 };

// One bar or row that place() adds to the drawing; `cut` indexes cuts_, so only 0 and 1 are valid.
struct Placement {
  int cut;         // 0 in formwork A, 1 in formwork B
  bool ofOther;    // a bar of another definition
  int rowBars;     // 0: a single placed bar; otherwise a row of that many bars
};

// One row of the table: what is placed and stored, how the quantity is asked for, and the result.
// An empty `storedInB` stores no count at all, and an empty `filter` asks with a null filter
// pointer, not with an empty array.
struct QuantityCase {
  const char* name;
  std::vector<Placement> placements;
  std::optional<Adesk::Int32> storedInB;  // count of the definition stored by formwork B
  bool secondFlag;
  int kind;
  std::optional<Formwork> filter;
  double expected;
};

class PlacedQuantity : public ConcreteDrawing, public ::testing::WithParamInterface<QuantityCase> {
 protected:
  // Runs for the TEST_F tests below as well, so it must not call GetParam(). The multipliers 2 and
  // 3 differ so that a result shows which formwork it came from: one bar in each gives 2 + 3 = 5.
  void SetUp() override {
    ConcreteDrawing::SetUp();
    definition_ = addDefinition(1);
    other_ = addDefinition(2);
    formworks_[kA] = addFormwork(2.0);
    formworks_[kB] = addFormwork(3.0);
    cuts_[0] = addFormworkCut(formworks_[kA]);
    cuts_[1] = addFormworkCut(formworks_[kB]);
  }
  void place(const Placement& placement) {
    const AcDbObjectId definition = placement.ofOther ? other_ : definition_;
    const AcDbObjectId cut = cuts_[placement.cut];
    if (placement.rowBars > 0) {
      addBarRow(definition, cut, placement.rowBars);
    } else {
      addPlacedBar(definition, cut);
    }
    // The cut is listed with whichever definition the bar belongs to, so a bar of `other_` adds no
    // owner to `definition_`.
    listOwnerDirectly(definition, cut);
  }

  AcDbObjectId definition_;
  AcDbObjectId other_;
  AcDbObjectId formworks_[2];
  AcDbObjectId cuts_[2];
};

TEST_P(PlacedQuantity, CountsTheBarsOfTheDefinition) {
  const QuantityCase& c = GetParam();
  for (const Placement& placement : c.placements) place(placement);
  // These steps change the drawing and the definition, so they come before the definition is
  // opened for read; an object held open for read cannot be opened for write elsewhere.
  if (c.storedInB) storeBarCount(formworks_[kB], definition_, *c.storedInB);
  setSecondFlag(definition_, c.secondFlag ? 1 : 0);
  AcDbObjectIdArray filter;
  if (c.filter) filter.append(formworks_[*c.filter]);

  OpenedObject<MoRcBarDefinition> definition(definition_, AcDb::kForRead);
  ASSERT_TRUE(definition);
  // No count can be negative, so a result that was never written shows up as -1.
  double quantity = -1.0;
  EXPECT_EQ(definition->placedQuantity(c.kind, &quantity, c.filter ? &filter : nullptr), Acad::eOk);
  EXPECT_DOUBLE_EQ(quantity, c.expected);
}

// With the flag set, a count stored by B is multiplied for kind 11 too: 5 x 3 = 15. Owner cuts in
// B are then left out, while a bar in A still adds 1 x 2, giving 17, or 1 for kind 11, giving 16.
// A filter on A drops the stored 15 and leaves 2. A filter that matches no owner gives 0 with eOk,
// not a failure.
const QuantityCase kQuantityCases[] = {
    {"OneBarKind5", {{0, false, 0}}, {}, false, 5, {}, 2.0},
    {"OneBarKind10", {{0, false, 0}}, {}, false, 10, {}, 2.0},
    {"OneBarKind11WithoutMultiplier", {{0, false, 0}}, {}, false, 11, {}, 1.0},
    {"RowOfTwelve", {{0, false, 12}}, {}, false, 5, {}, 24.0},
    {"RowOfTwelveKind11", {{0, false, 12}}, {}, false, 11, {}, 12.0},
    {"OtherDefinitionsBarsDoNotCount", {{0, false, 0}, {0, true, 0}, {0, true, 5}}, {}, false, 5, {}, 2.0},
    {"TwoOwnersTheirOwnMultipliers", {{0, false, 0}, {1, false, 0}}, {}, false, 5, {}, 5.0},
    {"FilterOfAnotherFormwork", {{0, false, 0}}, {}, false, 10, kB, 0.0},
    {"FilterOfTheOwnersFormwork", {{0, false, 0}, {1, false, 0}}, {}, false, 10, kA, 2.0},
    {"StoredCountTimesMultiplier", {}, 5, true, 5, {}, 15.0},
    {"StoredCountEveryKind", {}, 5, true, 11, {}, 15.0},
    {"OwnersOfACountedFormworkNotAgain", {{1, false, 0}}, 5, true, 5, {}, 15.0},
    {"OwnersOfOtherFormworksAdded", {{0, false, 0}, {1, false, 0}}, 5, true, 5, {}, 17.0},
    {"OwnersAddedWithoutMultiplierForKind11", {{0, false, 0}}, 5, true, 11, {}, 16.0},
    {"StoredCountOutsideTheFilter", {{0, false, 0}}, 5, true, 10, kA, 2.0},
    {"NothingStoredNothingOwned", {}, {}, true, 5, {}, 0.0},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sources, PlacedQuantity, ::testing::ValuesIn(kQuantityCases),
                         [](const ::testing::TestParamInfo<QuantityCase>& info) { return info.param.name; });

using QuantityText = PlacedQuantity;

// A definition without owners makes the owner sum fail, whereas placedQuantity with the flag set
// reports 0 for the same drawing. The text query passes the failure on and leaves the buffer
// alone.
TEST_F(QuantityText, WithoutOwnersTheCountFailsAndNothingIsWritten) {
  OpenedObject<MoRcBarDefinition> definition(definition_, AcDb::kForRead);
  ASSERT_TRUE(definition);
  double quantity = -1.0;
  EXPECT_EQ(definition->sumOverOwners(5, &quantity, nullptr), Acad::eInvalidInput);
  EXPECT_DOUBLE_EQ(quantity, -1.0);
  wchar_t text[32] = L"untouched";
  EXPECT_EQ(definition->placedQuantityText(5, text, nullptr), Acad::eInvalidInput);
  EXPECT_STREQ(text, L"untouched");
}

TEST_F(QuantityText, QuantityIsWrittenWithSixDecimalsAndNeverCut) {
  place({0, false, 0});
  // The same cut is listed for the definition a second time, yet its bars count once: 1 + 2 = 3,
  // not 6.
  place({0, false, 2});
  // Kind 11: one bar and a row of two, without the multiplier.
  OpenedObject<MoRcBarDefinition> definition(definition_, AcDb::kForRead);
  ASSERT_TRUE(definition);
  wchar_t text[MoRcBarDefinition::kQuantityTextCapacity];
  ASSERT_EQ(definition->placedQuantityText(11, text, nullptr), Acad::eOk);
  EXPECT_STREQ(text, L"3.000000");
  wchar_t small[8] = L"kept";  // "3.000000" needs 9 characters with its NUL
  EXPECT_EQ(definition->placedQuantityText(11, small, nullptr, 8), Acad::eInvalidInput);
  EXPECT_STREQ(small, L"kept");
  // Eight characters and the NUL fill this buffer exactly, the smallest capacity that succeeds.
  wchar_t exact[9];
  EXPECT_EQ(definition->placedQuantityText(11, exact, nullptr, 9), Acad::eOk);
  EXPECT_STREQ(exact, L"3.000000");
}

TEST_F(QuantityText, OwnerWhoseFormworkDoesNotOpenIsPassedOver) {
  place({0, false, 0});
  // A cut with a null formwork id has no multiplier to read. It is set up by hand because place()
  // reaches only the two cuts of the fixture.
  const AcDbObjectId orphanCut = addFormworkCut(AcDbObjectId::kNull);
  addPlacedBar(definition_, orphanCut);
  listOwnerDirectly(definition_, orphanCut);
  OpenedObject<MoRcBarDefinition> definition(definition_, AcDb::kForRead);
  ASSERT_TRUE(definition);
  double quantity = -1.0;
  EXPECT_EQ(definition->ownerQuantityById(5, orphanCut, &quantity, nullptr), Acad::eNullObjectId);
  EXPECT_DOUBLE_EQ(quantity, -1.0);
  // A formwork id given where a cut is expected is refused by its class.
  EXPECT_EQ(definition->ownerQuantityById(5, formworks_[kA], &quantity, nullptr), Acad::eNotThatKindOfClass);
  // The sum skips the orphan cut's error and keeps the other owner: 1 bar x 2 = 2.
  EXPECT_EQ(definition->placedQuantity(5, &quantity, nullptr), Acad::eOk);
  EXPECT_DOUBLE_EQ(quantity, 2.0);
}

}  // namespace
}  // namespace concrete_test
