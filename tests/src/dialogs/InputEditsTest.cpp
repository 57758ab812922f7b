// The input edits over the controls of the automatic-description dialog's template (1014 the
// angle with 4 decimals, 1039 the minimum number of bars), typed into by the script's UI items
// while the editor waits for a point: their key tables, the reformat on Enter and on focus
// loss, and Enter that does not reach the dialog.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dialogs/FQEdit.h"
#include "dialogs/NaturalEdit.h"
#include "dialogs/ResourceScope.h"
#include "interfaces/DescriptionDialogs.h"
#include "src/dialogs/DialogHomeTestSupport.h"
#include "ui/Window.h"

namespace input_edits_test {

constexpr UINT kTemplate = 131;
constexpr int kAngle = 1014;
constexpr int kMinimumBars = 1039;

// A modeless dialog of template 131 whose two edits are the input edits.
class EditsDialog : public CDialog {
 public:
  BOOL OnInitDialog() override {
    angle.SubclassDlgItem(kAngle, this);
    count.SubclassDlgItem(kMinimumBars, this);
    angle.setDecimals(4);
    return CDialog::OnInitDialog();
  }
  void OnOK() override { ++oks; }
  // Keeps the focus while the editor waits, so that a test sees the edits as typing left them.
  const cadhost::ui::MessageMap* GetMessageMap() const override {
    static const cadhost::ui::MessageMap map(CDialog::GetMessageMap(), {
        cadhost::ui::onMessage(WM_ACAD_KEEPFOCUS, &EditsDialog::OnKeepFocus),
    });
    return &map;
  }
  LRESULT OnKeepFocus(WPARAM, LPARAM) { return TRUE; }
  FQEdit angle;
  CNaturalEdit count;
  int oks = 0;
};

class InputEditsTest : public dialogs_test::DialogHomeTest {
 protected:
  void SetUp() override {
    DialogHomeTest::SetUp();
    // After the base's reset, which leaves no resource library current.
    scope_.emplace(description_dialogs::kDialogResourcesFileName);
    ASSERT_TRUE(scope_->isLoaded());
    ASSERT_TRUE(dialog_.Create(kTemplate, CWnd::FromHandle(cadhost::ui::mainWindow())));
  }
  void TearDown() override {
    dialog_.DestroyWindow();
    scope_.reset();
    DialogHomeTest::TearDown();
  }
  std::wstring Text(int id) const {
    CString text;
    dialog_.GetDlgItem(id)->GetWindowText(text);
    return text.GetString();
  }

  std::optional<CResourceFqr> scope_;
  EditsDialog dialog_;
};

TEST_F(InputEditsTest, NumberEditTakesDigitsAndPointAndReformatsOnEnter) {
  RunScript({L"::char 131 1014 12.5", L"::key 131 1014 Enter", L"1,1"});
  EXPECT_EQ(Text(kAngle), L"12.5000");
  int start = -1;
  int end = -1;
  dialog_.angle.GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 7) << "the whole text selected";
  EXPECT_EQ(dialog_.oks, 0) << "Enter stays in the edit";
  EXPECT_TRUE(cadhost::ui::beeps().empty());
}

TEST_F(InputEditsTest, EachEditBeepsAtWhatItDoesNotTake) {
  const struct {
    int control;
    const wchar_t* typed;
    const wchar_t* text;
    std::size_t beeps;
  } cases[] = {
      {kAngle, L"1-a.5", L"1.5", 2},
      {kAngle, L"x", L"", 1},
      {kMinimumBars, L"3-.a4", L"34", 3},
      {kMinimumBars, L"12", L"12", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::wstring(c.typed));
    dialog_.SetDlgItemText(c.control, L"");
    const std::size_t before = cadhost::ui::beeps().size();
    RunScript({L"::char 131 " + std::to_wstring(c.control) + L" " + c.typed, L"1,1"});
    EXPECT_EQ(Text(c.control), c.text);
    const std::vector<UINT> beeps(cadhost::ui::beeps().begin() + static_cast<std::ptrdiff_t>(before),
                                  cadhost::ui::beeps().end());
    EXPECT_EQ(beeps, std::vector<UINT>(c.beeps, MB_ICONINFORMATION));
  }
}

TEST_F(InputEditsTest, PastedLettersBecomeZeroWhenTheNumberEditLosesTheFocus) {
  RunScript({L"::text 131 1014 abc", L"::click 131 1039", L"1,1"});
  EXPECT_EQ(Text(kAngle), L"0.0000");
  RunScript({L"::text 131 1014 7.25", L"::key 131 1039 Enter", L"1,1"});
  EXPECT_EQ(Text(kAngle), L"7.2500");
  EXPECT_EQ(dialog_.oks, 0) << "Enter in the whole-number edit does not close the dialog";
  EXPECT_TRUE(::IsWindowVisible(dialog_.m_hWnd));
  // Three decimals from now on.
  dialog_.angle.setDecimals(3);
  dialog_.SetDlgItemText(kAngle, L"0.0126");
  dialog_.angle.reformat();
  EXPECT_EQ(Text(kAngle), L"0.013");
}

}  // namespace input_edits_test
