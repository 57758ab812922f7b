// One label for several bar cuts (groups of equal bars, their summed counts and bars per unit
// length, " + " between groups, the ids that void or end the label) and the mask items listed
// for one object, with the names of their codes from the resource library present or hidden.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/errors/ResourceStrings.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "description/entities/MaskLanguage.h"
#include "src/description/entities/MaskTestSupport.h"

namespace label_of_several_cuts_test {

struct ListedItem {
  int code;
  std::wstring label;
  std::wstring value;
  bool operator==(const ListedItem&) const = default;
};
void PrintTo(const ListedItem& item, std::ostream* os) {
  *os << "{" << item.code << ", " << testing::PrintToString(item.label) << ", " << testing::PrintToString(item.value)
      << "}";
}

class LabelOfSeveralCutsTest : public mask_test_support::MaskDrawing {
 protected:
  void SetUp() override {
    MaskDrawing::SetUp();
    const AcDbObjectId formwork = addFormwork();
    formworkCut_ = addFormworkCut(formwork);
    view_ = addCutView(formwork);
    definition_ = addDefinition(12, 0.012);
  }
  AcDbObjectId cutOf(AcDbObjectId definition) { return addBarCut(view_, addPlacedBar(definition, formworkCut_)); }
  AcDbObjectId rowCutOf(AcDbObjectId definition, int bars) {
    return addRowCut(view_, addBarRow(definition, formworkCut_, bars), bars);
  }

  static std::optional<std::wstring> Label(const wchar_t* mask, const std::vector<AcDbObjectId>& ids) {
    AcDbObjectIdArray list;
    for (const AcDbObjectId& id : ids) list.append(id);
    OwnedText output = std::wstring(L"old");
    makeString(mask, output, list, /*description=*/nullptr);
    return output;
  }

  static std::vector<ListedItem> Items(const wchar_t* mask, AcDbObjectId id, bool onlyMissing = false) {
    MaskItemList items;
    ListMaskItemsForObject(onlyMissing, mask, items, id, /*description=*/nullptr);
    std::vector<ListedItem> listed;
    for (const MaskItem& item : items) {
      EXPECT_FALSE(item.overridden);
      listed.push_back({item.code, item.label, item.value});
    }
    return listed;
  }
  static std::wstring Name(int number) {
    const wchar_t* text = LoadResourceString(number, kResourceReload);
    return text != nullptr ? text : L"";
  }

  AcDbObjectId formworkCut_;
  AcDbObjectId view_;
  AcDbObjectId definition_;
};

TEST_F(LabelOfSeveralCutsTest, GroupsSumTheirCountsAndJoinWithPlus) {
  // Rows of 4, 4 and 6 bars of one definition: one group of 14.
  const AcDbObjectId four = rowCutOf(definition_, 4);
  const AcDbObjectId alsoFour = rowCutOf(definition_, 4);
  const AcDbObjectId six = rowCutOf(definition_, 6);
  // Same diameter and name part, another position number.
  const AcDbObjectId other = cutOf(addDefinition(13, 0.012));
  const AcDbObjectId thicker = cutOf(addDefinition(14, 0.016));
  const AcDbObjectId single = cutOf(definition_);
  const struct {
    const char* name;
    const wchar_t* mask;
    std::vector<AcDbObjectId> ids;
    const wchar_t* label;
  } cases[] = {
      {"three rows of one definition", L"&N&P&S&D1", {four, alsoFour, six}, L"14%%cS22012"},
      {"by diameter and name: one group", L"&N&P&D1", {single, other}, L"2%%c12"},
      {"by diameter: another diameter is another group", L"&N&P&D1", {single, thicker, other},
       L"2%%c12 + 1%%c16"},
      {"by text with a length: two groups", L"&I: &N&P&D1 &L2", {single, other}, nullptr},
      {"by text: equal texts of one definition join", L"&N&P&D1 \u00e1 &A1", {four, alsoFour}, L"8%%c12 \u00e1 100"},
      {"by text: another spacing text parts them", L"&N \u00e1 &A1", {four, single}, L"4 \u00e1 100 + 1 \u00e1 ?"},
      {"a label without counts", L"&P&D1", {four, six}, L"%%c12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<std::wstring> label = Label(c.mask, c.ids);
    ASSERT_TRUE(label.has_value());
    if (c.label != nullptr) {
      EXPECT_EQ(*label, c.label);
    } else {
      // Two groups whose own position numbers lead them.
      EXPECT_EQ(label->substr(0, 7), L"12: 1%%");
      EXPECT_NE(label->find(L" + 13: 1%%c12 "), std::wstring::npos) << *label;
    }
  }
}

TEST_F(LabelOfSeveralCutsTest, AMemberWithoutBarsPerLengthAddsNothingToTheSum) {
  // A row of 4 bars (10 per metre) and a single bar (no bars per unit length, count 1).
  const AcDbObjectId row = rowCutOf(definition_, 4);
  const AcDbObjectId single = cutOf(definition_);
  EXPECT_EQ(Label(L"&N / &F", {row, single}), std::wstring(L"5 / 10"));
  EXPECT_EQ(Label(L"&N / &F", {row, rowCutOf(definition_, 3)}), std::wstring(L"7 / 20"));
  // Led by the single bar, the group's text has no value for "&F" to replace.
  EXPECT_EQ(Label(L"&N / &F", {single, row}), std::wstring(L"5 / ?"));
}

TEST_F(LabelOfSeveralCutsTest, IdsThatVoidOrLeaveTheLabel) {
  const AcDbObjectId cut = cutOf(definition_);
  // No ids, a null or empty mask: the output as it was.
  EXPECT_EQ(Label(L"&N", {}), std::wstring(L"old"));
  EXPECT_EQ(Label(nullptr, {cut}), std::wstring(L"old"));
  EXPECT_EQ(Label(L"", {cut}), std::wstring(L"old"));
  // An id that is not a bar cut voids the whole label, wherever it stands.
  EXPECT_EQ(Label(L"&N", {definition_}), std::nullopt);
  EXPECT_EQ(Label(L"&N&P&D1", {cut, cutOf(addDefinition(14, 0.016)), formworkCut_}), std::nullopt);
  EXPECT_EQ(Label(L"&N", {AcDbObjectId()}), std::nullopt);

  // A definition that cannot be opened ends a label by diameter with the groups finished
  // before it: a later cut is tested against the first group, so none is finished. A label by
  // text does not open the definitions.
  const AcDbObjectId definition = addDefinition(15, 0.012);
  const AcDbObjectId lost = cutOf(definition);
  ASSERT_EQ(withDefinition(definition, [](MoRcBarDefinition& d) { return d.erase(); }), Acad::eOk);
  EXPECT_EQ(Label(L"&N&P&D1", {cut, lost}), std::nullopt);
  EXPECT_EQ(Label(L"&N&P&D1", {lost, cut}), std::nullopt);
  EXPECT_EQ(Label(L"&N &A1", {cut, lost}), std::wstring(L"1 ? + 1 ?"));
}

TEST_F(LabelOfSeveralCutsTest, ListsOneItemPerCodeInMaskOrder) {
  const AcDbObjectId cut = cutOf(definition_);
  const AcDbObjectId row = rowCutOf(definition_, 4);
  const std::vector<ListedItem> usual = {
      {2, Name(6301), L""}, {0, Name(6309), L"@"}, {6, Name(6305), L"S220"}, {7, Name(6306), L"12"}};
  EXPECT_EQ(Items(L"&N&P&S&D1", cut), usual);
  EXPECT_EQ(Items(L"  x &N y &P&S&D1 z", cut), usual) << "literal text gives no item";
  const std::vector<ListedItem> row_items = {{3, Name(6302), L"100"}, {4, Name(6303), L"10"},
                                              {9, Name(6308), L""},   {1, Name(6300), L"12"},
                                              {10, Name(6310), L"0"}, {11, Name(6310), L"0"}};
  EXPECT_EQ(Items(L"&A1&F&B&I&T1&T2", row), row_items);
  // Code-0 texts other than the diameter sign give no item.
  EXPECT_EQ(Items(L"&A &X &D1", cut), (std::vector<ListedItem>{{7, Name(6306), L"12"}}));
  // With onlyMissing only the codes without a value; the diameter sign never has one.
  EXPECT_TRUE(Items(L"&I&S&D1", cut, /*onlyMissing=*/true).empty());
  EXPECT_EQ(Items(L"&I&A1&P&F", cut, /*onlyMissing=*/true),
            (std::vector<ListedItem>{{3, Name(6302), L"0"}, {0, Name(6309), L"@"}, {4, Name(6303), L""}}));
  // Nothing for a null mask, a null id or an object that cannot be opened.
  EXPECT_TRUE(Items(nullptr, cut).empty());
  EXPECT_TRUE(Items(L"&I", AcDbObjectId()).empty());
}

TEST_F(LabelOfSeveralCutsTest, CodeNamesFromTheLibraryOrEmptyWhenItIsHidden) {
  const struct {
    int code;
    int number;
  } names[] = {{1, 6300}, {2, 6301}, {3, 6302}, {4, 6303}, {5, 6304}, {6, 6305},
               {7, 6306}, {8, 6307}, {9, 6308}, {0, 6309}, {10, 6310}, {11, 6310}};
  for (const auto& n : names) {
    SCOPED_TRACE(n.code);
    const std::wstring name = MaskCodeLabel(n.code);
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name, Name(n.number));
  }
  EXPECT_EQ(MaskCodeLabel(12), L"");
  EXPECT_EQ(MaskCodeLabel(-1), L"");

  const AcDbObjectId cut = cutOf(definition_);
  cadhost::win::hideModule(kConcreteResourceLibrary);
  const std::vector<ListedItem> items = Items(L"&I&P", cut);
  cadhost::win::unhideModule(kConcreteResourceLibrary);
  EXPECT_EQ(items, (std::vector<ListedItem>{{1, L"", L"12"}, {0, L"", L"@"}}));
  // The loader reported each name it could not load.
  EXPECT_EQ(cadhost::win::recordedMessageBoxes().size(), 2u);
}

}  // namespace label_of_several_cuts_test
