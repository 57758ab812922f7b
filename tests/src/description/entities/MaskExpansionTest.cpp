// Masks expanded against bar cuts, row cuts, bar-row dimensions and bar definitions with known
// values: each code's value chain and formatting, the "?" of codes without a value, the text
// positions of the values, the objects that cannot be reached, and a dimension's count prefix.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/entities/MoShBarDescription.h"
#include "description/entities/MaskLanguage.h"
#include "src/description/entities/MaskTestSupport.h"

namespace mask_expansion_test {

// Expands text masks against a small drawing of bars and checks the exact text written for each
// code. The fixture builds one definition, one single bar and one row of four bars in a formwork,
// with a cut of each, and the tests read those ids. Most tests go through Expand, which hands an
// object id to ExpandMaskForObject and returns the output; one calls ExpandMask on an object that
// is already open. The later tests add row dimensions and set the active command name, because
// both change how counts are written and when a dimension gathers its identical cuts.
class MaskExpansionTest : public mask_test_support::MaskDrawing {
 protected:
  void SetUp() override {
    // The base fixture is set up first, since the add helpers below work on the drawing it
    // provides. After that each object needs the ids made before it: the formwork cut and the view
    // need the formwork, and a cut needs its view and a placed bar.
    MaskDrawing::SetUp();
    definition_ = addDefinition(12, 0.012);
    const AcDbObjectId formwork = addFormwork();
    formworkCut_ = addFormworkCut(formwork);
    view_ = addCutView(formwork);
    cut_ = addBarCut(view_, addPlacedBar(definition_, formworkCut_));
    // Together with the single bar placed for cut_, these four bars bring the position's total to
    // five, the quantity that the &T case expects.
    row_ = addBarRow(definition_, formworkCut_, 4);
    rowCut_ = addRowCut(view_, row_, 4);
  }
  static std::optional<std::wstring> Expand(const wchar_t* mask, AcDbObjectId id, MaskCodeSpans* spans = nullptr,
                                            bool prefixOnlyWithCounts = false) {
    // Expansion appends to its output, so each call starts from a fresh one and results of earlier
    // cases cannot leak in.
    OwnedText output;
    ExpandMaskForObject(mask, output, id, /*description=*/nullptr, spans, prefixOnlyWithCounts);
    return output;
  }

  // A row dimension of the cuts, in model space.
  AcDbObjectId addDimension(const std::vector<AcDbObjectId>& cuts, bool row,
                            const std::vector<AcDbObjectId>& schemes = {}) {
    auto* dimension = new MoShBarRowDimension();
    AcDbObjectIdArray cutIds;
    for (const AcDbObjectId& id : cuts) cutIds.append(id);
    dimension->setRow(row, /*uniformBars=*/false, cutIds, 0, 0);
    // Scheme ids are optional; whether a dimension has one decides if it still gathers identical
    // cuts while a copying command is active.
    for (const AcDbObjectId& id : schemes) dimension->addSchemeId(id);
    return appendToModelSpace(dimension);
  }
  static int identicalCutsUpdates(AcDbObjectId dimension) {
    // Opened for read only, so looking at the counter does not itself modify the dimension. The
    // result -1 stands for a dimension that could not be opened and is not a count.
    OpenedObject<MoShBarRowDimension> opened(dimension, AcDb::kForRead);
    return opened ? opened->identicalCutsUpdates() : -1;
  }

  AcDbObjectId definition_;
  AcDbObjectId formworkCut_;
  AcDbObjectId view_;
  AcDbObjectId cut_;
  AcDbObjectId row_;
  AcDbObjectId rowCut_;
};

// A code without a value gives one "?" and consumes its letter, so "&A mm" becomes "? mm". An
// ampersand before an unknown letter is replaced alone and the letter stays, so "&X1" becomes
// "?X1". &T takes no digit: "&T3" is the quantity 5 followed by a literal 3, giving "53". The
// diameter 0.012 is scaled by the digit to 12, 0.012 or 1.2, and a spacing of 0.1 gives 1 / 0.1 =
// 10 bars per unit length.
TEST_F(MaskExpansionTest, EachCodeOfABarCutAndARowCut) {
  const struct {
    const char* name;
    const wchar_t* mask;
    bool onRow;
    const wchar_t* text;
  } cases[] = {
      {"position number", L"&I", false, L"12"},
      {"count of one cut without a description", L"&N", false, L"1"},
      {"diameter sign", L"&P", false, L"%%c"},
      {"steel", L"&S", false, L"S220"},
      {"diameter in millimetres", L"&D1", false, L"12"},
      {"diameter in metres", L"&D2", false, L"0.012"},
      {"diameter in centimetres", L"&D4", false, L"1.2"},
      {"the usual label", L"&N&P&S&D1 \u00e1 &A1 mm", true, L"1%%cS22012 \u00e1 100 mm"},
      {"no spacing on a single bar", L"&A1", false, L"?"},
      {"spacing of a row", L"&A1", true, L"100"},
      {"spacing in metres", L"&A2", true, L"0.1"},
      {"bars per unit length of a row", L"&F", true, L"10"},
      {"no bars per unit length on a single bar", L"&F", false, L"?"},
      {"described bars of a row cut: the row's bars", L"&B", true, L"4"},
      {"no described bars on a single cut", L"&B", false, L"?"},
      {"a unit code without its digit", L"&A mm", true, L"? mm"},
      {"an ampersand before no code", L"&X1", false, L"?X1"},
      {"a lower-case letter", L"&n", false, L"?n"},
      {"an ampersand at the end", L"a&", false, L"a?"},
      // Five bars of the position are placed: the single bar and the row of four.
      {"a quantity followed by 3", L"&T3", false, L"53"},
      {"leading blanks skipped", L"   &I", false, L"12"},
      {"literal text only", L"text", false, L"text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Expand(c.mask, c.onRow ? rowCut_ : cut_), std::wstring(c.text));
  }
}

TEST_F(MaskExpansionTest, ValuesOfADefinitionAndOfAVariableDefinitionsCut) {
  AcDbObjectIdArray members;
  const AcDbObjectId base = addBaseDefinition(30, {31, 32}, members, 0.016);
  ASSERT_EQ(members.length(), 2);
  // The placed bar uses a member definition, not the base, so the 30 expected below can only come
  // from following the member to its base; the members were given 31 and 32.
  const AcDbObjectId memberCut = addBarCut(view_, addPlacedBar(members[1], formworkCut_));
  // A cut of a variable-length definition shows its base's position number.
  EXPECT_EQ(Expand(L"&I", memberCut), std::wstring(L"30"));
  EXPECT_EQ(Expand(L"&D1", memberCut), std::wstring(L"16"));
  // A definition answers its own codes; others show "?".
  EXPECT_EQ(Expand(L"&I/&D1/&S/&N", definition_), std::wstring(L"12/12/S220/?"));
  EXPECT_EQ(Expand(L"&I", base), std::wstring(L"30"));
}

TEST_F(MaskExpansionTest, SpansMarkEachValueWritten) {
  MaskCodeSpans spans;
  ASSERT_EQ(Expand(L"&N&P&S&D1 x &A2", rowCut_, &spans), std::wstring(L"1%%cS22012 x 0.1"));
  struct Span {
    int code, digit;
    std::size_t start, end;
  };
  // Start and end are inclusive character positions in the expanded text. In "1%%cS22012 x 0.1"
  // the count is at 0, "%%c" fills 1 to 3, "S220" is 4 to 7, "12" is 8 to 9 and "0.1" is 13 to 15.
  // The digit is 0 for codes that take none.
  const Span expected[] = {{2, 0, 0, 0}, {6, 0, 4, 7}, {7, 1, 8, 9}, {3, 2, 13, 15}};
  ASSERT_EQ(spans.length(), 4) << "the diameter sign has no value and no span";
  for (int i = 0; i < spans.length(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(spans[i].code, expected[i].code);
    EXPECT_EQ(spans[i].digit, expected[i].digit);
    EXPECT_EQ(spans[i].start, expected[i].start);
    EXPECT_EQ(spans[i].end, expected[i].end);
  }
}

TEST_F(MaskExpansionTest, ObjectsThatCannotBeReachedLeaveTheMask) {
  // A null id: the mask itself.
  EXPECT_EQ(Expand(L"&N&P", AcDbObjectId()), std::wstring(L"&N&P"));
  // A null mask: nothing, the output as it was.
  OwnedText output = std::wstring(L"kept");
  ExpandMaskForObject(nullptr, output, cut_, nullptr, nullptr, false);
  EXPECT_EQ(output, std::wstring(L"kept"));
  // An erased cut is still read.
  {
    // The inner scope ends the write open before the expansion, so the case covers an erased cut
    // and not one that is also held open.
    OpenedObject<MoRcBarCut> cut(cut_, AcDb::kForWrite);
    ASSERT_TRUE(cut);
    ASSERT_EQ(cut->erase(), Acad::eOk);
  }
  EXPECT_EQ(Expand(L"&I", cut_), std::wstring(L"12"));
  // A cut open for write elsewhere is borrowed through a notify open.
  OpenedObject<MoRcBarCut> held(rowCut_, AcDb::kForWrite);
  // The write open must really be in force, and held lives until the end of the test, so the
  // expansion below meets a cut that is still open.
  ASSERT_TRUE(held);
  EXPECT_EQ(Expand(L"&I &A1", rowCut_), std::wstring(L"12 100"));
}

TEST_F(MaskExpansionTest, ExpansionAppendsToTheOutput) {
  OwnedText output = std::wstring(L"a: ");
  OpenedObject<AcDbObject> cut(cut_, AcDb::kForRead);
  ASSERT_TRUE(cut);
  ExpandMask(L"&I", output, cut.get(), nullptr, nullptr, false);
  ExpandMask(L"/&D1", output, cut.get(), nullptr, nullptr, false);
  EXPECT_EQ(output, std::wstring(L"a: 12/12"));
}

TEST_F(MaskExpansionTest, ARowDimensionsCountPrefixAndItsFirstCutsValues) {
  // cut_ is listed twice on purpose: the prefix counts list entries, giving "3x", not distinct
  // cuts. It also comes first, so values are those of a single bar, which is why &B and &F give
  // "3x?" although rowCut_ would have values for them.
  const std::vector<AcDbObjectId> three = {cut_, rowCut_, cut_};
  const std::vector<AcDbObjectId> one = {cut_};
  const AcDbObjectId rowDimension = addDimension(three, /*row=*/true);
  const AcDbObjectId singleCuts = addDimension(three, /*row=*/false);
  const AcDbObjectId oneCut = addDimension(one, /*row=*/true);
  const AcDbObjectId noCuts = addDimension({}, /*row=*/true);
  const struct {
    const char* name;
    AcDbObjectId dimension;
    const wchar_t* mask;
    bool prefixOnlyWithCounts;
    const wchar_t* text;
  } cases[] = {
      {"a row of three cuts", rowDimension, L"&N&P&D1", false, L"3x1%%c12"},
      {"no prefix before a position number", rowDimension, L"&I &D1", false, L"12 12"},
      {"only with counts: none without &B or &F", rowDimension, L"&P&D1", true, L"%%c12"},
      {"only with counts: &B", rowDimension, L"&B", true, L"3x?"},
      {"only with counts: &F", rowDimension, L"&F", true, L"3x?"},
      {"single cuts have no prefix", singleCuts, L"&P&D1", false, L"%%c12"},
      {"one cut has no prefix", oneCut, L"&P&D1", false, L"%%c12"},
      {"no cuts: no values", noCuts, L"&I&D1", false, L"??"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Expand(c.mask, c.dimension, nullptr, c.prefixOnlyWithCounts), std::wstring(c.text));
  }
}

// Each expansion raises the dimension's update counter by one, except under COPY, MIRROR or ARRAY
// when the dimension has no scheme. The two dimensions differ only in the scheme, so the same
// command shows both outcomes.
TEST_F(MaskExpansionTest, ADimensionGathersIdenticalCutsExceptWhenCopiedWithoutSchemes) {
  const std::vector<AcDbObjectId> cuts = {cut_};
  const std::vector<AcDbObjectId> schemes = {addSummary()};
  const AcDbObjectId plain = addDimension(cuts, true);
  const AcDbObjectId withSchemes = addDimension(cuts, true, schemes);
  const struct {
    const wchar_t* command;
    int plainUpdates;
    int withSchemesUpdates;
  } cases[] = {
      {L"", 1, 1}, {L"MOVE", 1, 1}, {L"COPY", 0, 1}, {L"MIRROR", 0, 1}, {L"ARRAY", 0, 1},
      // The whole variable is compared exactly.
      {L"copy", 1, 1}, {L"COPY'ZOOM", 1, 1},
  };
  // The counters run on through the whole table, so each case is judged by its difference from the
  // value before it, not by the total.
  int plainBefore = identicalCutsUpdates(plain);
  int withSchemesBefore = identicalCutsUpdates(withSchemes);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::wstring(L"CMDNAMES ") + c.command);
    cadhost::ed::setCommandNames(c.command);
    // The text is discarded here; the expansion is run for its effect on the counter.
    Expand(L"&I", plain);
    Expand(L"&I", withSchemes);
    EXPECT_EQ(identicalCutsUpdates(plain) - plainBefore, c.plainUpdates);
    EXPECT_EQ(identicalCutsUpdates(withSchemes) - withSchemesBefore, c.withSchemesUpdates);
    // The baselines move on after each case. Without this, a COPY case would still see the updates
    // of the cases before it instead of 0.
    plainBefore = identicalCutsUpdates(plain);
    withSchemesBefore = identicalCutsUpdates(withSchemes);
  }
}

// The command name is looked at before the description's own setting. MORCMUC forces runs, while
// MORCSUC, MORCAUC, MORCBDESC and MORCRDC force a sum even if the description asks for runs. Under
// other names the description decides, so MOVE gives "?" with runs set and "1" without.
TEST_F(MaskExpansionTest, CountsAreRunsUnderTheManualDescriptionElseAsTheDescriptionSays) {
  // The description lists no described cuts, so there are no per-cut counts: written as runs
  // the count is "?", written as a sum it is the common count, 1.
  const struct {
    const wchar_t* command;
    bool descriptionRuns;
    const wchar_t* count;
  } cases[] = {
      {L"", false, L"1"},          {L"", true, L"?"},
      {L"MORCMUC", false, L"?"},   {L"MORCMUC", true, L"?"},
      {L"MORCSUC", true, L"1"},    {L"MORCAUC", true, L"1"},
      {L"MORCBDESC", true, L"1"},  {L"MORCRDC", true, L"1"},
      {L"MOVE", true, L"?"},       {L"MOVE", false, L"1"},
      // The whole variable is compared exactly.
      {L"morcmuc", false, L"1"},   {L"MORCSUC'ZOOM", true, L"?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "CMDNAMES \"" << std::wstring(c.command) << "\", runs " << c.descriptionRuns);
    cadhost::ed::setCommandNames(c.command);
    // A new description for each case carries only the runs setting and no described cuts, which
    // makes "?" and "1" tell the two ways of counting apart.
    MoShBarDescription description;
    description.setCountsAsRuns(c.descriptionRuns);
    OwnedText output;
    ExpandMaskForObject(L"&N", output, cut_, &description, nullptr, false);
    EXPECT_EQ(output, std::wstring(c.count));
    // Without a description counts are never runs.
    EXPECT_EQ(Expand(L"&N", cut_), std::wstring(L"1"));
  }
}

}  // namespace mask_expansion_test
