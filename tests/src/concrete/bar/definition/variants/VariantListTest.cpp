// Variants of a variable bar definition: labels, counts, applying and copying offsets, and
// merging the variants a bar row made (unused ones dropped, equal ones folded, neighbours of
// equal length joined without losing their bars).
#include <gtest/gtest.h>

#include <string>

#include "src/concrete/bar/definition/core/BarDefinitionFixture.h"

namespace {

using bardef_test::BarDefinitionTest;
using bardef_test::BarRecipe;
using bardef_test::OpenBarDefinition;
using bardef_test::Vertices;

using VariantList = BarDefinitionTest;

// Builds the plain bar the tests start from: two vertices, 100 apart along X, and not variable.
// The tests then set variable_, labelStyle_ and variants_ directly to reach the state they need. A
// variant holds one offset per vertex and a value that counts its bars, while an index list names
// the variant of each bar. Merging has to keep both in step, rewriting the indices in place and
// adding up the values.
std::unique_ptr<OpenBarDefinition> StraightBar() {
  BarRecipe recipe;
  recipe.vertices = Vertices({AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)});
  return recipe.make();
}

AcArray<Adesk::Int32> Indices(std::initializer_list<Adesk::Int32> values) {
  AcArray<Adesk::Int32> list;
  for (Adesk::Int32 value : values) list.append(value);
  return list;
}

// The prefilled text shows up in a failed comparison if nothing was written. The capacity passed
// must not exceed 20, the size of the buffer.
std::wstring Label(const MoRcBarDefinition& definition, Adesk::Int32 n, std::size_t capacity = 20) {
  wchar_t text[20] = L"unchanged";
  definition.variantLabel(n, text, capacity);
  return text;
}

TEST_F(VariantList, LabelsAreNumbersOrLettersLikeSpreadsheetColumns) {
  auto definition = StraightBar();
  struct Case {
    Adesk::Int32 style;
    Adesk::Int32 n;
    const wchar_t* label;
  };
  // The letters count like spreadsheet columns, with no zero digit: one letter covers 0 to 25, two
  // cover 26 to 701, and 702 starts three. Variant 30 is 31 = 1 * 26 + 5 when counted from one,
  // hence AE. Style 5 shows that a number outside the known styles gives small letters.
  const Case cases[] = {
      {0, 0, L"1"},   {0, 9, L"10"},  {1, 0, L"a"},    {1, 25, L"z"},    {1, 26, L"aa"}, {1, 51, L"az"},
      {1, 52, L"ba"}, {1, 701, L"zz"}, {1, 702, L"aaa"}, {2, 0, L"A"},   {2, 30, L"AE"}, {5, 1, L"b"},
  };
  for (const Case& c : cases) {
    definition->labelStyle_ = c.style;
    EXPECT_EQ(Label(*definition, c.n), c.label) << "style " << c.style << ", variant " << c.n;
  }
  definition->labelStyle_ = 1;
  // The capacity includes the terminator, so 3 leaves room for two of the three letters of aaa.
  EXPECT_EQ(Label(*definition, 702, 3), L"aa");  // cut to the caller's buffer
  definition->variantLabel(3, nullptr, 20);       // no buffer: nothing written
}

TEST_F(VariantList, CountsAnswerMinusOneWhenNotApplicable) {
  auto definition = StraightBar();
  // Both start at 5, so the -1 found afterwards must have been written by the call.
  Adesk::Int32 count = 5, style = 5;
  EXPECT_EQ(definition->getVariableParams(&count, &style), -1);
  EXPECT_EQ(count, -1);
  EXPECT_EQ(style, -1);
  EXPECT_EQ(definition->variantValue(0), 0xFFFFFFFFu);

  definition->variable_ = 1;
  definition->labelStyle_ = 2;
  // A variable definition without a list has 0 variants, which callers can tell from the -1 of a
  // definition that is not variable.
  EXPECT_EQ(definition->getVariableParams(&count, &style), 0);  // no list yet
  definition->giveVariants(3);
  (*definition->variants_)[1]->value = 4;
  EXPECT_EQ(definition->getVariableParams(&count, &style), 3);
  EXPECT_EQ(style, 2);
  EXPECT_EQ(definition->variantValue(1), 4u);
  // With three variants the valid indices are 0 to 2. One past the end and a negative index both
  // get the all-ones value, which is -1 seen as unsigned.
  EXPECT_EQ(definition->variantValue(3), 0xFFFFFFFFu);
  EXPECT_EQ(definition->variantValue(-1), 0xFFFFFFFFu);
}

TEST_F(VariantList, OffsetsApplyOnlyWhenThereIsOnePerVertex) {
  auto definition = StraightBar();
  AcGeVector3dArray offsets;
  offsets.append(AcGeVector3d(1, 0, 0));
  // One offset for two vertices does not fit, so the whole list is ignored; the first vertex is
  // not moved by the entry that is there.
  definition->applyVariantOffsets(&offsets);
  EXPECT_EQ(definition->vertices()->at(0)->point, AcGePoint3d(0, 0, 0));
  offsets.append(AcGeVector3d(0, 2, 0));
  // Now the counts agree and each offset is added to its own vertex: (100, 0, 0) + (0, 2, 0) gives
  // (100, 2, 0).
  definition->applyVariantOffsets(&offsets);
  EXPECT_EQ(definition->vertices()->at(0)->point, AcGePoint3d(1, 0, 0));
  EXPECT_EQ(definition->vertices()->at(1)->point, AcGePoint3d(100, 2, 0));
}

TEST_F(VariantList, CopiesSkipEmptyVariantsAndFitTheVectorsToTheShape) {
  auto definition = StraightBar();
  BarVariantList source;
  // A list may hold null entries, so copying has to test each pointer before looking at its
  // vectors.
  source.push_back(nullptr);
  source.push_back(std::make_unique<BarVariant>());  // no vectors: skipped
  auto longer = std::make_unique<BarVariant>();
  // Three vectors for a shape of two vertices: the copy keeps the first two and drops the third,
  // so that it can be applied to this shape.
  for (int i = 1; i <= 3; ++i) longer->vectors.append(AcGeVector3d(i, 0, 0));
  longer->value = 6;
  source.push_back(std::move(longer));
  definition->copyVariants(&source);
  ASSERT_EQ(definition->variants()->size(), 1u);
  const BarVariant& copy = *(*definition->variants())[0];
  EXPECT_EQ(copy.vectors.length(), 2);
  EXPECT_EQ(copy.vectors[1], AcGeVector3d(2, 0, 0));
  EXPECT_EQ(copy.value, 6u);

  definition->variable_ = 1;
  // clearVariants leaves an empty list and a variable definition, while clearVariable further down
  // removes the list itself and makes the definition plain. Callers must therefore expect both an
  // empty and a null list.
  definition->clearVariants();
  ASSERT_NE(definition->variants(), nullptr);
  EXPECT_TRUE(definition->variants()->empty());
  EXPECT_TRUE(definition->isVariable());
  definition->clearVariable();
  EXPECT_EQ(definition->variants(), nullptr);
  EXPECT_FALSE(definition->isVariable());
}

TEST_F(VariantList, MergingAPlainDefinitionIsRefused) {
  auto definition = StraightBar();
  AcArray<Adesk::Int32> indices = Indices({0, 1});
  AcArray<Adesk::Int32> original = Indices({7});
  EXPECT_EQ(definition->mergeVariants(indices, original, nullptr, nullptr, nullptr), status::kRefusedOrUnavailable);
  // The refusal comes before anything is written, so the indices stay and even the old content of
  // original survives.
  EXPECT_EQ(indices, Indices({0, 1}));
  EXPECT_EQ(original, Indices({7}));
}

TEST_F(VariantList, EqualVariantsAreFoldedIntoTheFirst) {
  auto definition = StraightBar();
  definition->variable_ = 1;
  // Lengths 100, 110, 120, 110: variants 1 and 3 have equal offsets.
  definition->giveVariants(4, 10.0);
  (*definition->variants_)[3]->vectors[1] = AcGeVector3d(10, 0, 0);
  (*definition->variants_)[3]->value = 2;
  AcArray<Adesk::Int32> indices = Indices({0, 1, 2, 3});
  AcArray<Adesk::Int32> original;
  definition->mergeVariants(indices, original, nullptr, nullptr, nullptr);
  // The last bar pointed at variant 3, which equals variant 1, so its index becomes 1. The list
  // original keeps the indices from before the merge, which allows the old assignment to be looked
  // up.
  EXPECT_EQ(indices, Indices({0, 1, 2, 1}));
  EXPECT_EQ(original, Indices({0, 1, 2, 3}));
  ASSERT_EQ(definition->variants()->size(), 3u);
  // The bars of the folded variant are added to the one that stays: 1 + 2 = 3.
  EXPECT_EQ((*definition->variants())[1]->value, 3u);
}

TEST_F(VariantList, UnusedVariantsAreDropped) {
  auto definition = StraightBar();
  definition->variable_ = 1;
  definition->giveVariants(3, 10.0);
  // No bar names variant 1, so it goes, and the index 2 has to move down to 1 to keep pointing at
  // the same offsets.
  AcArray<Adesk::Int32> indices = Indices({0, 2});
  AcArray<Adesk::Int32> original;
  definition->mergeVariants(indices, original, nullptr, nullptr, nullptr);
  EXPECT_EQ(indices, Indices({0, 1}));
  ASSERT_EQ(definition->variants()->size(), 2u);
  EXPECT_EQ((*definition->variants())[1]->vectors[1], AcGeVector3d(20, 0, 0));
}

TEST_F(VariantList, NeighboursOfEqualLengthJoinWithoutLosingTheirBars) {
  auto definition = StraightBar();
  definition->variable_ = 1;
  // Three variants shifted along the bar: different offsets, the same length.
  definition->giveVariants(3);
  for (int v = 0; v < 3; ++v) {
    // Both vertices of a variant move by the same 5 * v, so each bar keeps its length of 100
    // although no two offset lists are equal.
    for (int i = 0; i < 2; ++i) (*definition->variants_)[v]->vectors[i] = AcGeVector3d(5.0 * v, 0, 0);
    (*definition->variants_)[v]->value = static_cast<Adesk::UInt32>(v + 1);
  }
  AcArray<Adesk::Int32> indices = Indices({0, 1, 2});
  AcArray<Adesk::Int32> original;
  definition->mergeVariants(indices, original, nullptr, nullptr, nullptr);
  EXPECT_EQ(indices, Indices({0, 0, 0}));
  ASSERT_EQ(definition->variants()->size(), 1u);
  EXPECT_EQ((*definition->variants())[0]->value, 6u);  // 1 + 2 + 3 bars
}

TEST_F(VariantList, AnOffsetListRecordsTheShiftOfEachFoldedVariant) {
  auto definition = StraightBar();
  definition->variable_ = 1;
  definition->giveVariants(2);
  (*definition->variants_)[1]->vectors[0] = AcGeVector3d(0, 7, 0);
  (*definition->variants_)[1]->vectors[1] = AcGeVector3d(0, 7, 0);
  AcArray<Adesk::Int32> indices = Indices({0, 1});
  AcArray<Adesk::Int32> original;
  AcGeVector3dArray offsets;
  // The list is given its two entries before the call, so there is a place for the shift of the
  // second variant.
  offsets.setLogicalLength(2);
  definition->mergeVariants(indices, original, nullptr, nullptr, nullptr, &offsets);
  // After folding, both bars name variant 0, and the shift of 7 along Y would be lost if it were
  // not recorded here.
  EXPECT_EQ(offsets[1], AcGeVector3d(0, 7, 0));
  EXPECT_EQ(indices, Indices({0, 0}));
  ASSERT_EQ(definition->variants()->size(), 1u);
  EXPECT_EQ((*definition->variants())[0]->value, 2u);
}

}  // namespace
