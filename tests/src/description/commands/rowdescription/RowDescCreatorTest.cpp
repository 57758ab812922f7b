// The part of the row-description creator the description jig reads: which creator is
// current (and the process-state reset forgetting it), and its label masks taken from view
// class 4's row mask of the bar drawing settings, split at the first backslash and cut to
// their 100-character buffers.
#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>

#include "common/state/ProcessState.h"
#include "common/units/SettingsAccess.h"
#include "description/commands/rowdescription/RowDescCreator.h"
#include "interfaces/settings/FQDataBarDraw.h"
#include "src/common/units/SettingsStandIn.h"

namespace {

using units_testing::SettingsModuleTest;

// Tests of creator state that is reached from outside: the current-creator pointer and the shifted
// flag, both read through free functions and cleared by the process-state reset, and the label
// masks copied from the current bar drawing settings. The settings come from the base fixture; the
// bar count replacement works on a plain buffer and needs no fixture.
class RowDescCreatorTest : public SettingsModuleTest {};

TEST_F(RowDescCreatorTest, DialogFlagAndShiftedRowCutStartOffAndReset) {
  CRowDescCreator creator;
  EXPECT_FALSE(creator.isDialogOpen());
  creator.params().dialogOpen = true;
  EXPECT_TRUE(creator.isDialogOpen());
  EXPECT_FALSE(RowCutShifted());
  SetRowCutShifted(true);
  EXPECT_TRUE(RowCutShifted());
  ResetProcessState();
  EXPECT_FALSE(RowCutShifted());
}

TEST_F(RowDescCreatorTest, TheLastMadeIsCurrentUntilItGoes) {
  EXPECT_EQ(CurrentRowDescCreator(), nullptr);
  {
    CRowDescCreator outer;
    EXPECT_EQ(CurrentRowDescCreator(), &outer);
    {
      CRowDescCreator inner;
      EXPECT_EQ(CurrentRowDescCreator(), &inner);
    }
    // The outer creator is still alive here, yet it does not become current again: the pointer is
    // cleared, not restored to the previous one.
    EXPECT_EQ(CurrentRowDescCreator(), nullptr) << "the destroyed one clears the pointer";
  }
  auto creator = std::make_unique<CRowDescCreator>();
  ResetProcessState();
  EXPECT_EQ(CurrentRowDescCreator(), nullptr);
  // The reset has already cleared the pointer while the creator lived, so its destruction must
  // cope with no longer being current.
  creator.reset();
  EXPECT_EQ(CurrentRowDescCreator(), nullptr);
}

TEST_F(RowDescCreatorTest, DefaultMasksFromTheRowMaskOfViewClass4) {
  // Must outlive the table, which keeps only a pointer to its text. Of its 150 characters 99 fit,
  // leaving one place for the terminator.
  const std::wstring longMask(150, L'x');
  const struct {
    const char* name;
    const wchar_t* mask4;
    std::wstring first;
    std::wstring second;
  } cases[] = {
      {"two rows", L"&N&P\\&A1 mm", L"&N&P", L"&A1 mm"},
      {"split at the first backslash", L"a\\b\\c", L"a", L"b\\c"},
      {"one row", L"&B&P&S", L"&B&P&S", L""},
      {"no mask", nullptr, L"", L""},
      {"cut to the buffer", longMask.c_str(), std::wstring(99, L'x'), L""},
  };
  FQDataBarDraw* barDraw = CurrentDataBarDraw();
  ASSERT_NE(barDraw, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    barDraw->setMask(4, c.mask4);
    // A different text in the neighbouring class would show up if the wrong mask were read.
    barDraw->setMask(5, L"not this one");
    CRowDescCreator creator;
    wchar_t* first = nullptr;
    wchar_t* second = nullptr;
    creator.maskBuffers(first, second);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Old text in both buffers proves that loading overwrites them even when a part is empty, as
    // with a one-row or null mask.
    std::wcscpy(first, L"old");
    std::wcscpy(second, L"old");
    creator.loadDefaultMasks();
    EXPECT_EQ(std::wstring(first), c.first);
    EXPECT_EQ(std::wstring(second), c.second);
  }
}

TEST(ReplaceBarCount, TheFirstMarkBecomesTheNumberCutToTheBuffer) {
  // 57 characters leave room for two digits before the limit of 59, so 123456 is cut to 12.
  const std::wstring fiftySeven(57, L'x');
  const struct {
    const char* name;
    std::wstring text;
    int count;
    std::wstring expected;
  } cases[] = {
      {"twice with 12", L"&B ks &B", 12, L"12 ks &B"},
      {"none", L"&P ks", 12, L"&P ks"},
      {"at the end", L"x&B", 7, L"x7"},
      {"a long number cut at 59 characters", fiftySeven + L"&B", 123456, fiftySeven + L"12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    wchar_t buffer[CRowDescCreator::kPreviewCapacity] = {};
    // The copy below checks no bounds, so the text must leave room for its terminator.
    ASSERT_LT(c.text.size(), std::size(buffer));
    std::wcscpy(buffer, c.text.c_str());
    ReplaceBarCount(buffer, CRowDescCreator::kPreviewCapacity, c.count);
    EXPECT_EQ(std::wstring(buffer), c.expected);
  }
  ReplaceBarCount(nullptr, CRowDescCreator::kPreviewCapacity, 12);  // a null text: nothing happens
}

}  // namespace
