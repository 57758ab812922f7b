// The bar choice dialog (template 134): the listed numbers, its rows as display lists (the
// kind and view pictures, the system colours of a selected and an unselected row), OK enabled
// by a click, and the runner of BarSelectDialog (bound by name) answered by the script.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "dialogs/BarSelectDial.h"
#include "dialogs/ResourceScope.h"
#include "interfaces/BarListItem.h"
#include "src/dialogs/DialogHomeTestSupport.h"
#include "ui/Window.h"

namespace bar_select_dial_test {

namespace dialogs = description_dialogs;

TEST(BarSelectDialNumbers, TrailingZerosGoOnlyFromATextWithAPoint) {
  const struct {
    double value;
    int decimals;
    const wchar_t* listed;
  } cases[] = {
      {0.012, 3, L"0.012"}, {12.0, 3, L"12"}, {12.5, 3, L"12.5"}, {1200.0, 0, L"1200"},
      {0.0, 2, L"0"},       {2.25, 1, L"2.2"}, {-0.5, 3, L"-0.5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CBarSelectDial::FormatListedNumber(c.value, c.decimals), c.listed) << c.value << " " << c.decimals;
  }
}

class BarSelectDialTest : public dialogs_test::DialogHomeTest {
 protected:
  void SetUp() override {
    DialogHomeTest::SetUp();
    ASSERT_TRUE(library_);
    // Lengths are listed with 3 decimals.
    standIn.setUnits(1.0, 1.0, 1.0, 3);
    const struct {
      int kind, number, view;
      double diameter, length;
      const wchar_t* text1;
      const wchar_t* text2;
    } bars[] = {
        {0, 7, 1, 12.0, 2500.0, L"B500B", L"třmínek"},
        {1, 12, 0, 0.012, 12.5, nullptr, L"prut"},
        {2, 3, 2, 8.0, 100.25, L"", nullptr},
    };
    for (const auto& bar : bars) {
      auto row = std::make_unique<BarListItem>();
      row->kind = bar.kind;
      row->itemNumber = bar.number;
      row->viewKind = bar.view;
      row->diameter = bar.diameter;
      row->length = bar.length;
      row->setText1(bar.text1);
      row->setText2(bar.text2);
      pointers_.push_back(row.get());
      rows_.push_back(std::move(row));
    }
  }
  static void Script(const std::vector<std::wstring>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      cadhost::ed::input::pushScriptLine(lines[i], L"bars.scr:" + std::to_wstring(i + 1));
    }
  }
  int RunExport(int* chosen) {
    auto run = library_.procedure<std::remove_pointer_t<dialogs::BarSelectDialogProc>>(dialogs::kBarSelectDialogName);
    return run(cadhost::ui::mainWindow(), pointers_.data(), static_cast<int>(pointers_.size()), chosen);
  }

  testing_support::LoadedModule library_{dialogs::kDialogLibraryFileName};
  std::vector<std::unique_ptr<BarListItem>> rows_;
  std::vector<BarListItem*> pointers_;
};

// The rows as the list draws them: pictures 135/139 for kind 0 in view 1, 136/138 for kind 1 in
// view 0, 137/140 for the others, the texts centred,
// the first row in the highlight colours, the others in the window's.
TEST_F(BarSelectDialTest, RowsDrawTheirPicturesAndTextsAsTheGoldenDisplayListShows) {
  const CResourceFqr scope(dialogs::kDialogResourcesFileName);
  CBarSelectDial dialog(CWnd::FromHandle(cadhost::ui::mainWindow()), pointers_.data(),
                        static_cast<int>(pointers_.size()));
  ASSERT_TRUE(dialog.Create(CBarSelectDial::kTemplateId, CWnd::FromHandle(cadhost::ui::mainWindow())));
  const cadhost::ui::Window* list = cadhost::ui::control(dialog.m_hWnd, CBarSelectDial::kList);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->rows.size(), 3u);
  const std::vector<std::wstring> first = {L"B", L"7", L"A", L"12", L"2500", L"B500B", L"třmínek"};
  const std::vector<std::wstring> second = {L"N", L"12", L"E", L"0.012", L"12.5", L"", L"prut"};
  EXPECT_EQ(list->rows[0].texts, first);
  EXPECT_EQ(list->rows[1].texts, second);
  EXPECT_TRUE(list->rows[0].selected);
  std::vector<std::wstring> titles;
  for (const auto& column : list->columns) titles.push_back(column.title);
  EXPECT_EQ(titles, (std::vector<std::wstring>{L"", Message(5615), Message(5616), Message(5617), Message(5618),
                                                Message(5619), Message(5620)}));
  const std::wstring painted = PaintedControl(dialog.m_hWnd, CBarSelectDial::kList);
  ExpectGoldenText(painted, "CBarSelectDial");
  // The pictures themselves (bitmap 135 of kind 0 and 139 of view 1 in the first row) in the
  // snapshot.
  ExpectGolden(dialog.m_hWnd, "CBarSelectDial");
  EXPECT_NE(dialog.GetIcon(TRUE), nullptr);
  EXPECT_EQ(cadhost::ui::window(dialog.m_hWnd)->text, L"Výběr položky");
  dialog.DestroyWindow();
  EXPECT_TRUE(BoxTexts().empty());
}

// A click enables OK exactly when a row is selected; OK without a selected row answers row 0.
TEST_F(BarSelectDialTest, AClickEnablesOkAndOkWithoutASelectionChoosesRowZero) {
  const CResourceFqr scope(dialogs::kDialogResourcesFileName);
  CBarSelectDial dialog(CWnd::FromHandle(cadhost::ui::mainWindow()), pointers_.data(),
                        static_cast<int>(pointers_.size()));
  ASSERT_TRUE(dialog.Create(CBarSelectDial::kTemplateId, CWnd::FromHandle(cadhost::ui::mainWindow())));
  CListCtrl* list = static_cast<CListCtrl*>(dialog.GetDlgItem(CBarSelectDial::kList));
  list->SetItemState(0, 0, LVIS_SELECTED);
  NMHDR click{list->m_hWnd, static_cast<UINT_PTR>(CBarSelectDial::kList), NM_CLICK};
  dialog.SendMessage(WM_NOTIFY, CBarSelectDial::kList, reinterpret_cast<LPARAM>(&click));
  EXPECT_FALSE(dialog.GetDlgItem(IDOK)->IsWindowEnabled()) << "no row selected";
  RunScript({L"::choose 134 1052 2", L"1,1"});
  EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
  list->SetItemState(2, 0, LVIS_SELECTED);
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_EQ(dialog.chosen(), 0);
  dialog.DestroyWindow();
}

// The export's loop: OK answers the row chosen, Cancel and Esc 0, help shows the same dialog
// again.
TEST_F(BarSelectDialTest, TheExportAnswersTheChosenRow) {
  const struct {
    const char* name;
    std::vector<std::wstring> script;
    int answer;
    int chosen;
    int showings;
  } cases[] = {
      {"OK on the first row", {L"::click 134 1"}, 1, 0, 1},
      {"a row chosen", {L"::choose 134 1052 2 3", L"::click 134 1"}, 1, 2, 1},
      {"help, then a row", {L"::choose 134 1052 1", L"::click 134 1053", L"::choose 134 1052 2", L"::click 134 1"}, 1, 2, 2},
      {"Cancel", {L"::choose 134 1052 1", L"::click 134 2"}, 0, -5, 1},
      {"Esc", {L"::key 134 1052 Esc"}, 0, -5, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Script(c.script);
    const auto shown = [] {
      int made = 0;
      for (const auto& event : cadhost::ui::windowEvents()) made += event.made && event.id == 134;
      return made;
    };
    const int before = shown();
    int chosen = -5;
    EXPECT_EQ(RunExport(&chosen), c.answer);
    EXPECT_EQ(chosen, c.chosen);
    EXPECT_EQ(shown() - before, c.showings);
    EXPECT_EQ(cadhost::ui::activeModalDialog(), nullptr);
  }
  EXPECT_TRUE(BoxTexts().empty());
}

}  // namespace bar_select_dial_test
