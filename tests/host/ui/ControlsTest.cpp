// Controls as the dialogs use them: a list in report view clicked by the script (selection,
// the click notification, hit test and label rectangle); an edit made on demand over a list
// cell, typed into within its limit (the platform beeps beyond it) with its selection
// replaced; combo boxes filled and searched.
#include <gtest/gtest.h>

#include "ui/CDialog.h"
#include "ui/CListCtrl.h"
#include "ui/CRect.h"
#include "ui/Controls.h"
#include "UiTestSupport.h"

namespace controls_test {

using cadhost::ui::MessageMap;
using cadhost::ui::onNotify;
using ui_test::UiTest;

class ListDialog : public CDialog {
 public:
  ListDialog() : CDialog(901) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    list.Attach(::GetDlgItem(m_hWnd, 1020));
    list.InsertColumn(0, L"Kód", LVCFMT_CENTER, 30);
    list.InsertColumn(1, L"Hodnota", LVCFMT_CENTER, 40);
    for (int row = 0; row < 3; ++row) {
      list.InsertItem(row, (L"k" + std::to_wstring(row)).c_str());
      list.SetItemText(row, 1, (L"v" + std::to_wstring(row)).c_str());
      list.SetItemData(row, static_cast<std::uintptr_t>(row * 10));
    }
    return TRUE;
  }
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map(CDialog::GetMessageMap(), {onNotify(NM_CLICK, 1020, &ListDialog::OnListClick)});
    return &map;
  }
  void OnListClick(NMHDR*, LRESULT*) {
    clickedRow = list.GetNextItem(-1, LVNI_SELECTED);
    CRect label;
    list.GetItemRect(clickedRow, &label, LVIR_LABEL);
    labelRect = label;
    POINT inside{label.left + 2, label.top + 2};
    hit = list.HitTest(inside);
    data = list.GetItemData(clickedRow);
    EndDialog(IDOK);
  }
  CListCtrl list;
  int clickedRow = -1;
  RECT labelRect;
  int hit = -1;
  std::uintptr_t data = 0;
};

TEST_F(UiTest, AListClickSelectsTheRowAndTellsTheDialog) {
  script({L"::choose 901 1020 2 1"});
  ListDialog dialog;
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.clickedRow, 2);
  EXPECT_EQ(dialog.labelRect, (RECT{0, 52, 30, 68})) << "below the 20-pixel header, rows of 16";
  EXPECT_EQ(dialog.hit, 2);
  EXPECT_EQ(dialog.data, 20u);
}

// An in-place editor made over a cell when the dialog starts (a child of the list, which the
// script reaches through the dialog).
class EditorDialog : public CDialog {
 public:
  EditorDialog() : CDialog(901) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CWnd* list = GetDlgItem(1020);
    made = editor.Create(WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, RECT{31, 21, 69, 38}, list, 1999);
    editor.SetWindowText(L"12");
    editor.LimitText(4);
    editor.SetSel(0, -1);
    editor.SetFocus();
    return FALSE;  // the focus was given
  }
  void OnOK() override {
    editor.GetWindowText(text);
    CDialog::OnOK();
  }
  CEdit editor;
  BOOL made = FALSE;
  CString text;
};

TEST_F(UiTest, AnEditMadeOnDemandTakesTypingWithinItsLimit) {
  script({L"::char 901 1999 7.55", L"::key 901 1001 Enter"});
  EditorDialog dialog;
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(dialog.made);
  EXPECT_EQ(dialog.text, L"7.55") << "the selected text was replaced";
  EXPECT_TRUE(cadhost::ui::beeps().empty());

  script({L"::char 901 1999 12345", L"::key 901 1001 Enter"});
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.text, L"1234") << "the fifth character is refused";
  EXPECT_EQ(cadhost::ui::beeps().size(), 1u);
}

TEST_F(UiTest, ComboBoxesAreFilledChosenAndSearched) {
  class ComboDialog : public CDialog {
   public:
    ComboDialog() : CDialog(901) {}
    BOOL OnInitDialog() override {
      CDialog::OnInitDialog();
      combo.Attach(::GetDlgItem(m_hWnd, 1005));
      for (const wchar_t* name : {L"POPIS", L"KOTY", L"popis"}) combo.AddString(name);
      found = combo.FindStringExact(-1, L"popis");
      combo.SetCurSel(1);
      return TRUE;
    }
    void OnOK() override {
      chosen = combo.GetCurSel();
      combo.GetLBText(chosen, text);
      CDialog::OnOK();
    }
    CComboBox combo;
    int found = -2;
    int chosen = -1;
    CString text;
  };
  script({L"::choose 901 1005 popis", L"::click 901 1"});
  ComboDialog dialog;
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.found, 2) << "exact, case kept";
  EXPECT_EQ(dialog.chosen, 2);
  EXPECT_EQ(dialog.text, L"popis");
}

}  // namespace controls_test
