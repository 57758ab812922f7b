// The preview rows of the single-description dialogs: the text conversion for the preview's
// drawing, and the two callbacks of the application bound by name as the dialog library binds
// them (split masks, the view class's defaults for a null mask, one cut or several, no cuts).
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "description/commands/binding/PreviewRows.h"
#include "interfaces/DescriptionDialogs.h"
#include "src/description/commands/CommandsTestSupport.h"
#include "support/LoadedModule.h"

namespace preview_rows_test {

namespace dialogs = description_dialogs;
using commands_test::CommandsDrawing;

// The character expected after a bar sign wherever the source has %%c. Written as a number, it
// does not depend on the encoding of this source file.
constexpr wchar_t kSign = static_cast<wchar_t>(198);

TEST(PreviewTexts, ConvertsDiameterSignsAndPointsWithinTheBuffer) {
  struct Case {
    const char* name;
    std::wstring source;
    int size;
    std::wstring expected;
  };
  // A size of 60 leaves 59 places before the terminator, so 58 characters leave one. A doubled
  // point needs two places and falls back to a comma, and the sign pair does not fit either; with
  // 57 characters the pair just fits.
  const std::wstring fiftyEight(58, L'a');
  const Case cases[] = {
      {"diameter sign", L"2%%c12", 60, std::wstring(L"2|") + kSign + L"12"},
      {"point doubled", L"0.012", 60, L"0..012"},
      {"other characters copied", L"S220 \u00e1 100 mm", 60, L"S220 \u00e1 100 mm"},
      {"point with one place left", fiftyEight + L".", 60, fiftyEight + L","},
      {"sign with one place left", fiftyEight + L"%%c12", 60, fiftyEight + L"%"},
      {"sign with two places left", std::wstring(57, L'a') + L"%%c12", 60, std::wstring(57, L'a') + L"|" + kSign},
      {"cut at the end of the buffer", std::wstring(70, L'b'), 60, std::wstring(59, L'b')},
      {"a one-character buffer", L"abc", 1, L""},
      {"upper-case code copied", L"%%C", 60, L"%%C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Eight extra places filled with a marker make a write past the given size visible. For size
    // 1, index 1 must still hold the marker.
    std::wstring buffer(static_cast<std::size_t>(c.size) + 8, L'#');
    PreviewTexts(buffer.data(), c.source.c_str(), c.size);
    EXPECT_EQ(std::wstring(buffer.c_str()), c.expected);
    // Nothing beyond the terminator of the buffer's last place.
    EXPECT_EQ(buffer[static_cast<std::size_t>(c.size)], L'#');
  }
}

class PreviewCallbacks : public CommandsDrawing {
 protected:
  void SetUp() override {
    CommandsDrawing::SetUp();
    // The asserts end the set-up at the first failure, so no procedure is looked up in a module
    // that did not load.
    ASSERT_TRUE(application_);
    modeless_ = application_.procedure<std::remove_pointer_t<dialogs::ModelessParamsProc>>(dialogs::kModelessParamsName);
    itemless_ = application_.procedure<std::remove_pointer_t<dialogs::ItemlessParamsProc>>(dialogs::kItemlessParamsName);
    ASSERT_NE(modeless_, nullptr);
    ASSERT_NE(itemless_, nullptr);
    // These are the defaults that a null mask falls back to. The tests with a mask of their own do
    // not depend on them.
    SetMasks({L"&I", L"&N&P&S&D1\\&D2", L"&D1"});
  }
  struct Rows {
    std::wstring first;
    std::wstring second;
  };
  // Both buffers start with old text, so an empty row proves that the callback wrote an empty
  // string and did not merely skip the buffer.
  Rows Modeless(const wchar_t* mask, int viewClass, AcDbObjectId cut) {
    wchar_t text1[dialogs::kPreviewTextCapacity] = L"old";
    wchar_t text2[dialogs::kPreviewTextCapacity] = L"old";
    EXPECT_TRUE(modeless_(mask, text1, text2, viewClass, cut));
    return {text1, text2};
  }

  // Keeps the application module loaded for the life of the fixture; the two procedure pointers
  // below are valid only that long.
  testing_support::LoadedModule application_{dialogs::kApplicationFileName};
  dialogs::ModelessParamsProc modeless_ = nullptr;
  dialogs::ItemlessParamsProc itemless_ = nullptr;
};

TEST_F(PreviewCallbacks, AMaskIsSplitAtItsFirstBackslashAndExpandedForTheCut) {
  // Only the first backslash splits the mask. The second stays in the text of the second row,
  // followed by its x.
  const Rows both = Modeless(L"&I\\&D2\\x", 1, cut_);
  EXPECT_EQ(both.first, L"12");
  // The point of 0.012 is stored doubled; the preview draws one.
  EXPECT_EQ(both.second, L"0..012\\x");
  const Rows one = Modeless(L"&N&P&D1", 1, cut_);
  EXPECT_EQ(one.first, std::wstring(L"1|") + kSign + L"12");
  EXPECT_EQ(one.second, L"");
}

TEST_F(PreviewCallbacks, ANullMaskTakesThePlainDefaultsOfTheViewClass) {
  EXPECT_EQ(Modeless(nullptr, 1, cut_).first, L"12");
  const Rows parallel = Modeless(nullptr, 5, cut_);
  // For this cut &N gives 1, &P the sign pair, &S gives S220 and &D1 gives 12, which run together
  // in the first row; &D2 after the backslash fills the second.
  EXPECT_EQ(parallel.first, std::wstring(L"1|") + kSign + L"S22012");
  EXPECT_EQ(parallel.second, L"0..012");
  EXPECT_EQ(Modeless(nullptr, 3, cut_).first, L"12");
  // No mask for the class: both rows empty.
  const Rows unknown = Modeless(nullptr, 9, cut_);
  EXPECT_EQ(unknown.first, L"");
  EXPECT_EQ(unknown.second, L"");
}

TEST_F(PreviewCallbacks, ALongRowMaskIsCutBeforeItIsExpanded) {
  // 120 literal characters: the row mask keeps 99, the preview 59 of them.
  const std::wstring mask(120, L'x');
  EXPECT_EQ(Modeless(mask.c_str(), 1, cut_).first, std::wstring(59, L'x'));
}

TEST_F(PreviewCallbacks, ItemlessRowsLabelAllCutsAndANullListChangesNothing) {
  // The same cut is listed twice, so both entries agree in every value and the rows match those of
  // a single cut.
  const AcDbObjectId second = cut_;
  AcDbObjectIdArray cuts;
  cuts.append(cut_);
  cuts.append(second);
  wchar_t text1[dialogs::kPreviewTextCapacity] = L"old";
  wchar_t text2[dialogs::kPreviewTextCapacity] = L"old";
  ASSERT_TRUE(itemless_(L"&I\\&D2", text1, text2, 1, &cuts));
  EXPECT_EQ(std::wstring(text1), L"12");
  EXPECT_EQ(std::wstring(text2), L"0..012");

  wchar_t untouched1[dialogs::kPreviewTextCapacity] = L"old";
  wchar_t untouched2[dialogs::kPreviewTextCapacity] = L"old";
  // A null list is refused with false before either buffer is touched, so the caller's old texts
  // remain.
  EXPECT_FALSE(itemless_(L"&I", untouched1, untouched2, 1, nullptr));
  EXPECT_EQ(std::wstring(untouched1), L"old");
  EXPECT_EQ(std::wstring(untouched2), L"old");
}

}  // namespace preview_rows_test
