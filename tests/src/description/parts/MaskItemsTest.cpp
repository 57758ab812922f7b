// The mask parser (codes, unit digits, texts kept as they are), the mask items' bounded texts
// and a mask rebuilt from its items.
#include <gtest/gtest.h>

#include <string>

#include "description/parts/DescString.h"
#include "description/parts/MaskCodes.h"
#include "description/parts/MaskItem.h"

namespace mask_items_test {

// The mask read piece by piece: literal text as it is, each code as [code text|code|digit].
std::wstring Tokens(const wchar_t* mask) {
  std::wstring out;
  const wchar_t* cursor = mask;
  std::wstring piece;
  for (int guard = 0; guard < 100 && *cursor != L'\0'; ++guard) {
    if (CopyMaskLiteral(cursor, piece)) out += piece;
    int code = -1;
    int digit = -1;
    if (!ParseMaskCode(cursor, piece, code, digit)) break;
    out += L"[" + piece + L"|" + std::to_wstring(code) + L"|" + std::to_wstring(digit) + L"]";
  }
  return out;
}

TEST(MaskParser, ReadsCodesDigitsAndKeepsWhatStartsNoCode) {
  const struct {
    const wchar_t* mask;
    const wchar_t* tokens;
  } cases[] = {
      {L"&N&P&S&D1", L"[&N|2|0][%%c|0|0][&S|6|0][&D1|7|1]"},
      {L"&I", L"[&I|1|0]"},
      {L"&F&B", L"[&F|4|0][&B|9|0]"},
      {L"&A1 mm", L"[&A1|3|1] mm"},
      {L"&L4&L3&D2", L"[&L4|8|4][&L3|8|3][&D2|7|2]"},
      // A unit code without its digit keeps its two characters; what followed is literal.
      {L"&A x", L"[&A|0|0] x"},
      {L"&D5", L"[&D|0|0]5"},
      {L"&L", L"[&L|0|0]"},
      // Quantities: a following 1 or 2 is the formwork's; another digit stays literal.
      {L"&T", L"[&T|5|0]"},
      {L"&T1/&T2", L"[&T1|10|0]/[&T2|11|0]"},
      {L"&T3", L"[&T|5|0]3"},
      // An "&" before a character that starts no code: that character is read again.
      {L"&X1", L"[&|0|0]X1"},
      {L"&n", L"[&|0|0]n"},
      {L"a & b", L"a [&|0|0] b"},
      {L"end&", L"end[&|0|0]"},
      {L"&&N", L"[&|0|0][&N|2|0]"},
      {L"\u00e1 &N", L"\u00e1 [&N|2|0]"},
      {L"", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask \"" << std::wstring(c.mask) << "\"");
    EXPECT_EQ(Tokens(c.mask), c.tokens);
  }
}

TEST(MaskParser, AnswersFalseOffAnAmpersandAndCopiesNoEmptyLiteral) {
  const wchar_t* cursor = L"ab&N";
  std::wstring text = L"old";
  int code = 7;
  int digit = 7;
  EXPECT_FALSE(ParseMaskCode(cursor, text, code, digit));
  EXPECT_EQ(std::wstring(cursor), L"ab&N") << "the cursor stays";
  ASSERT_TRUE(CopyMaskLiteral(cursor, text));
  EXPECT_EQ(text, L"ab");
  EXPECT_FALSE(CopyMaskLiteral(cursor, text)) << "on the code now";
  EXPECT_EQ(text, L"");
  EXPECT_EQ(std::wstring(cursor), L"&N");
}

TEST(MaskTexts, AppendTrimAndSkipBlanks) {
  OwnedText none;
  AppendToString(none, L"12");
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(*none, L"12");
  AppendToString(none, L"+3");
  AppendToString(none, nullptr);
  EXPECT_EQ(*none, L"12+3");
  OwnedText empty;
  AppendToString(empty, nullptr);
  EXPECT_EQ(empty, std::wstring()) << "a null text still makes the owned text";

  const struct {
    const wchar_t* text;
    const wchar_t* word;
  } words[] = {{L"  0.15 ", L"0.15"}, {L"0.2", L"0.2"}, {L" a b", L"a"}, {L"   ", L""}, {L"", L""}};
  for (const auto& w : words) {
    std::wstring text = w.text;
    TrimToFirstWord(text);
    EXPECT_EQ(text, w.word) << std::wstring(w.text);
  }
  EXPECT_EQ(std::wstring(SkipLeadingBlanks(L"  &N ")), L"&N ");
  EXPECT_EQ(SkipLeadingBlanks(nullptr), nullptr);
}

TEST(MaskItemRecord, TextsAreCutToNinetyNineCharactersAndEnded) {
  MaskItem item;
  EXPECT_EQ(std::wstring(item.label), L"");
  EXPECT_EQ(std::wstring(item.value), L"");
  EXPECT_EQ(item.code, 0);
  EXPECT_FALSE(item.overridden);

  const std::wstring longText(150, L'x');
  item.setLabel(longText.c_str());
  item.setValue(longText.c_str());
  EXPECT_EQ(std::wstring(item.label), std::wstring(99, L'x'));
  EXPECT_EQ(std::wstring(item.value), std::wstring(99, L'x'));
  item.setValue(nullptr);
  EXPECT_EQ(std::wstring(item.value), L"");
  // The record's size as the dialog library reads it: two fields of 100 characters, the code,
  // the flag and the padding to the code's alignment.
  EXPECT_EQ(sizeof(MaskItem), 2 * 100 * sizeof(wchar_t) + 2 * sizeof(Adesk::Int32));
}

MaskItem Item(int code, const wchar_t* value, bool overridden) {
  MaskItem item;
  item.code = code;
  item.setValue(value);
  item.overridden = overridden;
  return item;
}

TEST(ApplyingMaskItems, OverriddenItemsReplaceTheirCodesAndOthersComeBack) {
  const struct {
    const char* name;
    const wchar_t* mask;
    std::vector<MaskItem> items;
    const wchar_t* rebuilt;
  } cases[] = {
      {"diameter typed in", L"&N&P&S&D1", {Item(2, L"4", false), Item(0, L"@", false), Item(6, L"B500", false),
                                           Item(7, L"16", true)}, L"&N&P&S16"},
      {"nothing typed in", L"&N&P&S&D1", {Item(2, L"4", false), Item(0, L"@", false), Item(6, L"B500", false),
                                          Item(7, L"16", false)}, L"&N&P&S&D1"},
      {"no items", L"&N&P &A1 mm", {}, L"&N&P &A1 mm"},
      {"leading blanks skipped", L"  &I x", {}, L"&I x"},
      {"every occurrence takes the first item", L"&N/&N", {Item(2, L"7", true), Item(2, L"9", true)}, L"7/7"},
      {"a value beginning with @ writes only @", L"&P&D1", {Item(0, L"@x", true)}, L"@&D1"},
      {"code-0 texts all go with the first code-0 item", L"&P &A &X", {Item(0, L"z", true)}, L"z z zX"},
      {"a code-0 text not overridden", L"&A &X", {Item(0, L"z", false)}, L"&A &X"},
      {"a digit code keeps its digit", L"&T1 &T2 &L3", {}, L"&T1 &T2 &L3"},
      {"an overridden empty value removes the code", L"a&Sb", {Item(6, L"", true)}, L"ab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MaskItemList items;
    for (const MaskItem& item : c.items) items.append(item);
    EXPECT_EQ(ApplyMaskItems(items, c.mask), c.rebuilt);
    OwnedText output = std::wstring(L"old");
    ApplyMaskItems(items, c.mask, output);
    EXPECT_EQ(output, std::wstring(c.rebuilt));
  }
  EXPECT_EQ(ApplyMaskItems(MaskItemList(), nullptr), L"");
}

TEST(ApplyingMaskItems, LiteralPiecesAndTheWholeMaskAreBounded) {
  MaskItemList items;
  items.append(Item(2, std::wstring(99, L'9').c_str(), true));
  // A literal piece keeps 103 characters.
  const std::wstring longPiece = std::wstring(150, L'a') + L"&I";
  EXPECT_EQ(ApplyMaskItems(items, longPiece.c_str()), std::wstring(103, L'a') + L"&I");
  // Three counts of 99 characters each: cut to 255.
  const std::wstring rebuilt = ApplyMaskItems(items, L"&N&N&N");
  EXPECT_EQ(rebuilt, std::wstring(255, L'9'));
  // A value the dialog left without its end is read no further than its field.
  MaskItem unended = Item(6, L"", true);
  for (wchar_t& c : unended.value) c = L's';
  MaskItemList raw;
  raw.append(unended);
  EXPECT_EQ(ApplyMaskItems(raw, L"&S"), std::wstring(100, L's'));
}

TEST(ApplyingMaskItems, ARowTakesTheRebuiltMask) {
  MaskItemList items;
  items.append(Item(7, L"16", true));
  DescString row(L"&N&P&S&D1", 2);
  row.applyMaskItems(items);
  EXPECT_EQ(std::wstring(row.text()), L"&N&P&S16");
  EXPECT_EQ(row.kind(), 2);
  DescString none;
  none.applyMaskItems(items);
  EXPECT_EQ(none.text(), nullptr);
}

}  // namespace mask_items_test
