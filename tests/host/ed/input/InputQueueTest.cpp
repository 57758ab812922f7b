// Script lines read into input items, and keyword matching.
#include "InputTestSupport.h"
#include "ed/input/detail/Keywords.h"

namespace {

using cadhost::ed::input::InputItem;
using Kind = InputItem::Kind;

// One row per line form, each parsed on its own. A malformed point or pick is expected back as
// plain text, not as an error: four coordinates or "#zz" keep their whole line in text.
TEST(ScriptItems, EachLineFormReadsAsItsItem) {
  struct Case {
    const ACHAR* line;
    Kind kind;
    AcGePoint3d point;
    // Tells a pick with a position from one without: "#2a:7@1,2" sets both hasPoint and hasMarker,
    // "#2A" neither.
    bool relative, motion, hasPoint, hasMarker;
    Adesk::GsMarker marker;
    const ACHAR* text;
  };
  const Case cases[] = {
      {L"", Kind::kEnter, {}, false, false, false, false, 0, L""},
      {L"\r", Kind::kEnter, {}, false, false, false, false, 0, L""},
      {L"^C", Kind::kEscape, {}, false, false, false, false, 0, L""},
      {L"1.5,-2", Kind::kPoint, {1.5, -2, 0}, false, false, false, false, 0, L""},
      {L" 1 , 2 , 3 ", Kind::kPoint, {1, 2, 3}, false, false, false, false, 0, L""},
      {L"@0,5", Kind::kPoint, {0, 5, 0}, true, false, false, false, 0, L""},
      {L"~4,4", Kind::kPoint, {4, 4, 0}, false, true, false, false, 0, L""},
      {L"#2A", Kind::kPick, {}, false, false, false, false, 0, L""},
      {L"#2a:7@1,2", Kind::kPick, {1, 2, 0}, false, false, true, true, 7, L""},
      {L"1,2,3,4", Kind::kText, {}, false, false, false, false, 0, L"1,2,3,4"},
      {L"#zz", Kind::kText, {}, false, false, false, false, 0, L"#zz"},
      {L"MOVE", Kind::kText, {}, false, false, false, false, 0, L"MOVE"},
      {L"12", Kind::kText, {}, false, false, false, false, 0, L"12"},
  };
  for (const Case& c : cases) {
    // Narrows character by character, which is enough for the ASCII lines in the table.
    SCOPED_TRACE(testing::Message() << "line \"" << std::string(c.line, c.line + std::wcslen(c.line)) << "\"");
    const InputItem item = cadhost::ed::input::parseScriptItem(c.line);
    EXPECT_EQ(item.kind, c.kind);
    // The point is compared only where the line gives one; other rows leave it unchecked.
    if (c.kind == Kind::kPoint || c.hasPoint) {
      EXPECT_TRUE(item.point.isEqualTo(c.point));
    }
    EXPECT_EQ(item.relative, c.relative);
    EXPECT_EQ(item.motion, c.motion);
    EXPECT_EQ(item.hasPoint, c.hasPoint);
    EXPECT_EQ(item.hasMarker, c.hasMarker);
    EXPECT_EQ(item.marker, c.marker);
    EXPECT_EQ(item.text, c.text);
  }
  // The table has no handle column, so the hexadecimal reading (2A is 42) is checked here.
  EXPECT_EQ(cadhost::ed::input::parseScriptItem(L"#2A").handle, AcDbHandle(0x2A));
}

TEST(Keywords, TypedInputNamesAKeywordByWholeWordCapitalsOrPrefix) {
  using cadhost::ed::input::detail::matchKeyword;
  using cadhost::ed::input::detail::parseKeywords;
  // Indexes count from 0 in list order. The capitals are the shortest accepted form: "CP" for
  // CPolygon, "X" for eXit, and all of MORC, so "mo" matches nothing.
  const auto keywords = parseKeywords(L"Window Crossing CPolygon eXit MORC");
  struct Case {
    const ACHAR* typed;
    int index;
  };
  // "c" fits two keywords but is Crossing's full capitals, hence 1; "cp" gives 2.
  const Case cases[] = {{L"w", 0},  {L"WINDOW", 0}, {L"wind", 0}, {L"c", 1},   {L"cr", 1}, {L"cp", 2},
                        {L"CPOL", 2}, {L"x", 3},    {L"exit", 3}, {L"morc", 4}, {L"mo", -1}, {L"z", -1},
                        {L"", -1},  {L"_cp", 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(matchKeyword(keywords, c.typed), c.index) << std::string(c.typed, c.typed + std::wcslen(c.typed));
  }
  // Names after the lone "_" are the global ones, paired by position with the local ones: "_No"
  // gives 1, the place of Ne.
  const auto both = parseKeywords(L"Ano Ne _ Yes No");
  EXPECT_EQ(both.global[0], L"Yes");
  EXPECT_EQ(matchKeyword(both, L"_No"), 1);
  EXPECT_EQ(matchKeyword(both, L"No"), -1) << "the local list has no \"No\"";
}

}  // namespace
