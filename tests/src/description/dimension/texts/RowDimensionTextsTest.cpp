// What a bar-row dimension answers the masks of its row descriptions: its count prefix, the
// values of the run a row description labels (moved onto its runs), and the texts of its
// first cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/HostLinker.h"
#include "src/common/units/SettingsStandIn.h"
#include "src/description/dimension/DimensionTestSupport.h"
#include "support/ConcreteDrawing.h"

namespace row_dimension_texts_test {

using RunQuery = BarRowDimensionLinks::RunQuery;

class RowDimensionTextsTest : public dimension_test::DimensionTest {
 protected:
  // The base SetUp comes first because the drawing helpers below it build on what it prepares.
  // Each later object takes the id of an earlier one, so formwork, its cut, the view, the
  // definition and the bar cut must stay in this order.
  void SetUp() override {
    DimensionTest::SetUp();
    settings_.setUnits(1000.0, 1.0, 1.0, 3);
    const AcDbObjectId formwork = addFormwork();
    formworkCut_ = addFormworkCut(formwork);
    view_ = addCutView(formwork);
    definition_ = addDefinition(21, 0.010);
    cut_ = addBarCut(view_, addPlacedBar(definition_, formworkCut_));
  }

  // Returns a raw owning pointer, which each caller puts into a unique_ptr. Both row bounds are 0,
  // so these dimensions carry cuts but no span of positions; the tests that need runs are built on
  // a real row cut instead.
  static MoShBarRowDimension* Dimension(const std::vector<AcDbObjectId>& cuts, bool row) {
    auto* dimension = new MoShBarRowDimension();
    AcDbObjectIdArray ids;
    for (const AcDbObjectId& id : cuts) ids.append(id);
    dimension->setRow(row, /*uniformBars=*/false, ids, 0, 0);
    return dimension;
  }
  // The buffer starts with a marker rather than empty, so a refusal that writes nothing can be
  // told from an answer that writes an empty text.
  static std::wstring TextOf(MoShBarRowDimension& dimension, int code, int* status = nullptr) {
    wchar_t buffer[500] = L"untouched";
    wchar_t* pointer = buffer;
    const int answer = dimension.getPropertyText(code, &pointer);
    if (status != nullptr) *status = answer;
    return buffer;
  }

  AcDbObjectId formworkCut_;
  AcDbObjectId view_;
  AcDbObjectId definition_;
  AcDbObjectId cut_;
};

// Both conditions are needed for a prefix: the row flag and at least two cuts. Three cuts without
// the flag give none, and neither does a flagged row of one.
TEST_F(RowDimensionTextsTest, CountPrefixOfARowOfMoreThanOneCut) {
  const struct {
    const char* name;
    int cuts;
    bool row;
    bool answers;
    const wchar_t* prefix;
  } cases[] = {
      {"a row of three", 3, true, true, L"3x"},
      {"a row of two", 2, true, true, L"2x"},
      {"a row of one", 1, true, false, L""},
      {"single cuts", 3, false, false, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The list repeats one cut id, so the number in the prefix is the length of the list and
    // duplicates count.
    const std::unique_ptr<MoShBarRowDimension> dimension(
        Dimension(std::vector<AcDbObjectId>(static_cast<std::size_t>(c.cuts), cut_), c.row));
    wchar_t prefix[16] = L"";
    EXPECT_EQ(dimension->countPrefix(prefix, 16), c.answers);
    EXPECT_EQ(std::wstring(prefix), c.prefix);
  }
  // The prefix is cut to the buffer.
  const std::unique_ptr<MoShBarRowDimension> many(Dimension(std::vector<AcDbObjectId>(120, cut_), true));
  // 120 cuts would give "120x". Three characters hold two of them and the terminator, hence "12",
  // and the call still answers true.
  wchar_t small[3] = L"";
  EXPECT_TRUE(many->countPrefix(small, 3));
  EXPECT_EQ(std::wstring(small), L"12");
}

TEST_F(RowDimensionTextsTest, WithoutCutsOrRunsThereIsNoRunValue) {
  RunQuery query;
  query.code = 9;
  wchar_t text[500] = L"";
  const std::unique_ptr<MoShBarRowDimension> noCuts(Dimension({}, true));
  // An empty cut list is refused as not applicable, while a dimension with a cut but no positions
  // gets as far as looking for runs and reports that there are none.
  EXPECT_EQ(noCuts->clampToRuns(query, text, 500), Acad::eNotApplicable);
  const std::unique_ptr<MoShBarRowDimension> noRuns(Dimension({cut_}, true));
  EXPECT_EQ(noRuns->clampToRuns(query, text, 500), status::kNoPositionRuns);
  EXPECT_EQ(std::wstring(text), L"");
  // The interface's own answer for a dimension of another kind: no runs.
  struct OtherDimension : BarRowDimensionLinks {
    // Neither clampToRuns nor countPrefix is overridden here, so the calls below reach the
    // interface's own versions. Its countPrefix answers false even though isRow answers true.
    bool isRow() const override { return true; }
    void cutIds(AcDbObjectIdArray&) const override {}
    void positionFlags(AcArray<Adesk::Int32>&) const override {}
    void setCutIds(AcDbObjectIdArray) override {}
  } other;
  EXPECT_EQ(other.clampToRuns(query, text, 500), status::kNoPositionRuns);
  EXPECT_FALSE(other.countPrefix(text, 500));
}

TEST_F(RowDimensionTextsTest, TextsOfTheFirstCut) {
  AcDbObjectIdArray members;
  addBaseDefinition(40, {41}, members, 0.020);
  ASSERT_EQ(members.length(), 1);
  const AcDbObjectId memberCut = addBarCut(view_, addPlacedBar(members[0], formworkCut_));
  // The same two cuts in opposite orders: any difference between the answers of these dimensions
  // comes from which cut stands first.
  const std::unique_ptr<MoShBarRowDimension> plain(Dimension({cut_, memberCut}, true));
  const std::unique_ptr<MoShBarRowDimension> variable(Dimension({memberCut, cut_}, true));
  const std::unique_ptr<MoShBarRowDimension> empty(Dimension({}, true));
  // Starts at -1 so that a status never filled in cannot pass for the 0 expected of a success.
  int status = -1;
  EXPECT_EQ(TextOf(*plain, 1, &status), L"21");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(TextOf(*plain, 7), L"0.010000");
  EXPECT_EQ(TextOf(*plain, 2), L"1");
  // A variable-length definition's cut gives its base's position number.
  EXPECT_EQ(TextOf(*variable, 1), L"40");
  // The diameter text also follows the first cut: 0.020 was given with the base definition, 0.010
  // with the plain one.
  EXPECT_EQ(TextOf(*variable, 7), L"0.020000");
  EXPECT_EQ(TextOf(*empty, 1, &status), L"untouched");
  EXPECT_EQ(status, Acad::eNotApplicable);
  // A first cut open for write elsewhere is borrowed through a notify open.
  OpenedObject<MoRcBarCut> held(cut_, AcDb::kForWrite);
  // Without a real write open the next call would only repeat the ordinary read and prove nothing
  // about the borrowed one.
  ASSERT_TRUE(held);
  EXPECT_EQ(TextOf(*plain, 1, &status), L"21");
  EXPECT_EQ(status, 0);
}

}  // namespace row_dimension_texts_test
