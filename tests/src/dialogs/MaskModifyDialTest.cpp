// The content dialog (template 173) run by DescContModDial (bound by name) and answered by the
// script: its list (names without edit, values edited in place, saved with Enter, kept with Esc
// and Tab, an empty text ignored, a click on another value saving first and opening the next
// edit), its rows as a display list, Cancel disabled for a new description, the editor's input
// modes and its 99 characters.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "dialogs/EditNew.h"
#include "dialogs/HelpTopics.h"
#include "dialogs/MaskModifyDial.h"
#include "dialogs/ResourceScope.h"
#include "interfaces/MaskItem.h"
#include "src/dialogs/DialogHomeTestSupport.h"
#include "ui/Window.h"

namespace mask_modify_dial_test {

namespace dialogs = description_dialogs;

struct Row {
  std::wstring value;
  bool overridden;
  bool operator==(const Row&) const = default;
};

class MaskModifyDialTest : public dialogs_test::DialogHomeTest {
 protected:
  void SetUp() override {
    DialogHomeTest::SetUp();
    ASSERT_TRUE(library_);
    Reset();
  }
  void Reset() {
    const wchar_t* rows[3][2] = {{L"Pozice", L"7"}, {L"Průměr", L"12"}, {L"Délka", L"2500"}};
    for (int i = 0; i < 3; ++i) {
      items_[i] = MaskItem{};
      items_[i].setLabel(rows[i][0]);
      items_[i].setValue(rows[i][1]);
      items_[i].code = i + 1;
    }
  }
  int Run(const std::vector<std::wstring>& script, bool allowCancel = true) {
    for (std::size_t i = 0; i < script.size(); ++i) {
      cadhost::ed::input::pushScriptLine(script[i], L"content.scr:" + std::to_wstring(i + 1));
    }
    auto run = library_.procedure<std::remove_pointer_t<dialogs::DescContModDialProc>>(dialogs::kDescContModDialName);
    return run(cadhost::ui::mainWindow(), allowCancel, items_, 3) ? 1 : 0;
  }
  // A click on the value of the row, sent to the list (the editor then stays open, which a
  // prompt taking the focus back would close).
  static void ClickValue(HWND list, int row) {
    const int x = 180 + 100;
    const int y = CListCtrl::kHeaderHeight + row * CListCtrl::kRowHeight + 5;
    ::SendMessageW(list, WM_LBUTTONDOWN, 0, MAKELPARAM(x, y));
    ::SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  }
  // The in-place editor while it exists (a child of the list), else null.
  static const cadhost::ui::Window* Editor() {
    const auto& events = cadhost::ui::windowEvents();
    for (auto event = events.rbegin(); event != events.rend(); ++event) {
      if (event->id == CMaskListCtrl::kEditorId) return cadhost::ui::window(event->window);
    }
    return nullptr;
  }
  std::vector<Row> Rows() const {
    std::vector<Row> rows;
    for (const MaskItem& item : items_) rows.push_back({item.value, item.overridden});
    return rows;
  }

  testing_support::LoadedModule library_{dialogs::kDialogLibraryFileName};
  MaskItem items_[3];
};

// Each case a script over the list; the rows as the caller reads them afterwards.
TEST_F(MaskModifyDialTest, ValuesAreEditedInPlace) {
  const std::vector<Row> untouched = {{L"7", false}, {L"12", false}, {L"2500", false}};
  const struct {
    const char* name;
    std::vector<std::wstring> script;
    int answer;
    std::vector<Row> rows;
  } cases[] = {
      {"a value typed with Enter", {L"::choose 173 1091 1 1", L"::text 173 1000 16", L"::key 173 1000 Enter",
                                    L"::click 173 1"},
       1, {{L"7", false}, {L"16", true}, {L"2500", false}}},
      {"Enter keeps the dialog open and marks an unchanged text",
       {L"::choose 173 1091 0 1", L"::key 173 1000 Enter", L"::choose 173 1091 2 1", L"::text 173 1000 3000",
        L"::key 173 1000 Enter", L"::click 173 2"},
       0, {{L"7", true}, {L"12", false}, {L"3000", true}}},
      {"an empty text ignored", {L"::choose 173 1091 1 1", L"::text 173 1000 \"\"", L"::key 173 1000 Enter",
                                 L"::click 173 1"},
       1, untouched},
      {"Esc keeps the value", {L"::choose 173 1091 1 1", L"::text 173 1000 99", L"::key 173 1000 Esc",
                               L"::click 173 1"},
       1, untouched},
      {"Tab keeps the value", {L"::choose 173 1091 1 1", L"::text 173 1000 99", L"::key 173 1000 Tab",
                               L"::click 173 1"},
       1, untouched},
      {"a label opens no edit", {L"::choose 173 1091 1 0", L"::click 173 1"}, 1, untouched},
      {"another value saves first and opens the next edit",
       {L"::choose 173 1091 0 1", L"::text 173 1000 8", L"::choose 173 1091 2 1", L"::text 173 1000 2600",
        L"::key 173 1000 Enter", L"::click 173 1"},
       1, {{L"8", true}, {L"12", false}, {L"2600", true}}},
      {"Cancel keeps what was written", {L"::choose 173 1091 0 1", L"::text 173 1000 9", L"::key 173 1000 Enter",
                                         L"::click 173 2"},
       0, {{L"9", true}, {L"12", false}, {L"2500", false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    EXPECT_EQ(Run(c.script), c.answer);
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_TRUE(cadhost::ui::scriptErrors().empty());
  }
  EXPECT_TRUE(BoxTexts().empty());
}

// A just-created description cannot be cancelled; help shows topic 81.
TEST_F(MaskModifyDialTest, CancelIsDisabledForANewDescriptionAndHelpShowsItsTopic) {
  for (const bool allowCancel : {true, false}) {
    const CResourceFqr scope(dialogs::kDialogResourcesFileName);
    MaskModifyDial dialog(allowCancel, items_, 3, CWnd::FromHandle(cadhost::ui::mainWindow()));
    ASSERT_TRUE(dialog.Create(MaskModifyDial::kTemplateId, CWnd::FromHandle(cadhost::ui::mainWindow())));
    EXPECT_EQ(dialog.GetDlgItem(MaskModifyDial::kCancelButton)->IsWindowEnabled() != FALSE, allowCancel);
    dialog.DestroyWindow();
  }
  EXPECT_EQ(Run({L"::click 173 9", L"::click 173 1"}, /*allowCancel=*/false), 1);
  std::wstring help;
  ASSERT_TRUE(HelpTopicPath(kHelpDescriptionContent, help));
  EXPECT_EQ(LastHelpPath(), help);
}

// The rows as the list draws them (names left, values centred, the selected row in the
// highlight colours) and the column titles; the editor over a value cell.
TEST_F(MaskModifyDialTest, RowsDrawAsTheGoldenDisplayListShows) {
  const CResourceFqr scope(dialogs::kDialogResourcesFileName);
  MaskModifyDial dialog(true, items_, 3, CWnd::FromHandle(cadhost::ui::mainWindow()));
  ASSERT_TRUE(dialog.Create(MaskModifyDial::kTemplateId, CWnd::FromHandle(cadhost::ui::mainWindow())));
  const cadhost::ui::Window* list = cadhost::ui::control(dialog.m_hWnd, MaskModifyDial::kList);
  ASSERT_NE(list, nullptr);
  ClickValue(list->handle, 1);
  ASSERT_EQ(list->columns.size(), 2u);
  EXPECT_EQ(list->columns[0].title, Message(5575));
  EXPECT_EQ(list->columns[1].title, Message(5576));
  const cadhost::ui::Window* editor = Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text, L"12");
  RECT frame{};
  ::GetWindowRect(editor->handle, &frame);
  RECT listFrame{};
  ::GetWindowRect(list->handle, &listFrame);
  EXPECT_EQ(frame.left - listFrame.left, 181) << "column 1 from its left edge + 1";
  EXPECT_EQ(frame.right - listFrame.left, 379);
  ExpectGoldenText(PaintedControl(dialog.m_hWnd, MaskModifyDial::kList), "MaskModifyDial");
  dialog.DestroyWindow();
}

// The editor's input modes and its length.
TEST_F(MaskModifyDialTest, TheEditorFiltersByItsModeAndTakes99Characters) {
  const struct {
    int mode;
    const wchar_t* typed;
    const wchar_t* kept;
  } cases[] = {
      {0, L"a-1.5,x", L"a-1.5,x"}, {1, L"a1-2.5", L"125"},  {2, L"1,5.5x", L"1.55"}, {3, L"-1.5", L"-15"},
      {4, L"-1,5", L"-1.5"},       {5, L"0fAgz9", L"0fA9"}, {6, L"1Uu2x", L"1Uu2"},  {9, L"any", L"any"},
  };
  const CResourceFqr scope(dialogs::kDialogResourcesFileName);
  MaskModifyDial dialog(true, items_, 3, CWnd::FromHandle(cadhost::ui::mainWindow()));
  ASSERT_TRUE(dialog.Create(MaskModifyDial::kTemplateId, CWnd::FromHandle(cadhost::ui::mainWindow())));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    CEditNew editor(c.mode);
    ASSERT_TRUE(editor.Create(WS_VISIBLE, RECT{0, 0, 50, 20}, &dialog, 1500));
    RunScript({L"::char 173 1500 " + std::wstring(c.typed), L"1,1"});
    CString text;
    editor.GetWindowText(text);
    EXPECT_EQ(std::wstring(text.GetString()), c.kept);
    editor.DestroyWindow();
  }
  EXPECT_FALSE(cadhost::ui::beeps().empty());
  ClickValue(cadhost::ui::control(dialog.m_hWnd, MaskModifyDial::kList)->handle, 0);
  const cadhost::ui::Window* editor = Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text, L"7") << "the cell's text";
  const HWND editorHandle = editor->handle;
  for (int i = 0; i < 120; ++i) ::SendMessageW(editorHandle, WM_CHAR, L'9', 0);
  EXPECT_EQ(cadhost::ui::window(editorHandle)->text.size(), 99u);
  dialog.DestroyWindow();
}

}  // namespace mask_modify_dial_test
