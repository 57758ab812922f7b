// Modal dialogs fed by the drawing script: one object shown again keeps its members and runs
// its initialisation at each showing; data exchange both ways; the dialog keys after the
// pre-translation chain, and a rewritten message travelling on to the parent; a dialog that
// deletes itself from its own handler.
#include <gtest/gtest.h>

#include "ed/commands/CommandLine.h"
#include "ui/CDialog.h"
#include "ui/Controls.h"
#include "ui/DataExchange.h"
#include "UiTestSupport.h"

namespace modal_dialog_test {

using cadhost::ui::MessageMap;
using cadhost::ui::onCommand;
using ui_test::UiTest;

class FormDialog : public CDialog {
 public:
  explicit FormDialog(CWnd* parent = nullptr) : CDialog(901, parent) {}
  BOOL OnInitDialog() override {
    ++showings;
    combo.Attach(::GetDlgItem(m_hWnd, 1005));
    combo.AddString(L"Beton");
    combo.AddString(L"Ocel");
    const BOOL result = CDialog::OnInitDialog();
    shownText = cadhost::ui::control(m_hWnd, 1000)->text;
    return result;
  }
  void DoDataExchange(CDataExchange* exchange) override {
    DDX_Text(exchange, 1000, text);
    DDX_Check(exchange, 1001, check);
    DDX_Radio(exchange, 1002, radio);
    DDX_CBString(exchange, 1005, material);
  }
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map(CDialog::GetMessageMap(), {onCommand(1010, &FormDialog::OnAgain)});
    return &map;
  }
  void OnAgain() {
    UpdateData(TRUE);
    EndDialog(1010);
  }

  CComboBox combo;
  int showings = 0;
  std::wstring shownText;
  CString text = L"první";
  int check = 1;
  int radio = 2;
  CString material = L"Ocel";
};

TEST_F(UiTest, AModalDialogShownAgainKeepsItsMembersAndInitialisesAgain) {
  script({L"::text 901 1000 druhý text", L"::check 901 1001 0", L"::check 901 1002 1", L"::click 901 1010",
          L"::choose 901 1005 Beton", L"::click 901 1"});
  FormDialog form;
  EXPECT_EQ(form.DoModal(), 1010);
  EXPECT_EQ(form.showings, 1);
  EXPECT_EQ(form.shownText, L"první") << "the members went into the controls";
  EXPECT_EQ(form.text, L"druhý text");
  EXPECT_EQ(form.check, 0);
  EXPECT_EQ(form.radio, 0);
  EXPECT_EQ(form.material, L"Ocel");

  EXPECT_EQ(form.DoModal(), IDOK);
  EXPECT_EQ(form.showings, 2);
  EXPECT_EQ(form.shownText, L"druhý text") << "the second showing starts from the kept members";
  EXPECT_EQ(form.material, L"Beton") << "OK read the controls back";
  EXPECT_EQ(form.radio, 0);
  EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
}

TEST_F(UiTest, DataExchangeMovesMembersIntoControlsAndBack) {
  class Exchange : public FormDialog {
   public:
    BOOL OnInitDialog() override {
      FormDialog::OnInitDialog();
      const std::vector<cadhost::ui::Window*> radios = cadhost::ui::controls(m_hWnd);
      shownRadio = {radios[2]->check, radios[3]->check, radios[4]->check};
      shownCheck = cadhost::ui::control(m_hWnd, 1001)->check;
      shownMaterial = combo.GetCurSel();
      return TRUE;
    }
    std::vector<int> shownRadio;
    int shownCheck = -1;
    int shownMaterial = -1;
  };
  script({L"::check 901 1003 1", L"::click 901 2"});
  Exchange form;
  EXPECT_EQ(form.DoModal(), IDCANCEL);
  EXPECT_EQ(form.shownRadio, (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(form.shownCheck, 1);
  EXPECT_EQ(form.shownMaterial, 1);
  EXPECT_EQ(form.radio, 2) << "Cancel reads nothing back";
}

// An edit that rewrites Enter into the private message 0x8032 and lets it travel on.
class RewritingEdit : public CEdit {
 public:
  BOOL PreTranslateMessage(MSG* message) override {
    if (message->message == WM_KEYDOWN && message->wParam == VK_RETURN) message->message = 0x8032;
    return FALSE;
  }
};

class KeyDialog : public FormDialog {
 public:
  BOOL OnInitDialog() override {
    edit.Attach(::GetDlgItem(m_hWnd, 1000));
    editHandle = edit.m_hWnd;
    return FormDialog::OnInitDialog();
  }
  BOOL PreTranslateMessage(MSG* message) override {
    if (message->message >= 0x8000) seen.push_back(*message);
    return FALSE;
  }
  RewritingEdit edit;
  HWND editHandle = nullptr;
  std::vector<MSG> seen;
};

TEST_F(UiTest, ARewrittenMessageReachesTheParentAndTheDialogKeysComeAfterTheChain) {
  script({L"::key 901 1000 Enter", L"::key 901 1001 Enter"});
  KeyDialog keys;
  EXPECT_EQ(keys.DoModal(), IDOK) << "Enter on the check box clicks the default button";
  ASSERT_EQ(keys.seen.size(), 1u) << "Enter in the edit became 0x8032 and did not close the dialog";
  EXPECT_EQ(keys.seen[0].message, 0x8032u);
  EXPECT_EQ(keys.seen[0].hwnd, keys.editHandle) << "still addressed to the edit";
}

// The control id of a handle, from the record of windows made.
int idOf(HWND handle) {
  for (const auto& event : cadhost::ui::windowEvents()) {
    if (event.made && event.window == handle) return event.id;
  }
  return 0;
}

TEST_F(UiTest, DialogKeysEndOrMoveOn) {
  struct Case {
    std::vector<std::wstring> lines;
    INT_PTR result;
    int tabFrom, tabTo;  // the focus that Tab moved (0: no Tab)
  };
  const Case cases[] = {
      {{L"::key 901 1001 Enter"}, IDOK, 0, 0},
      {{L"::key 901 1001 Esc"}, IDCANCEL, 0, 0},
      {{L"::key 901 1000 Tab", L"::key 901 1001 Esc"}, IDCANCEL, 1000, 1001},
      {{L"::key 901 1004 Tab", L"::key 901 1005 Enter"}, IDOK, 1004, 1005},
      {{L"::key 901 1020 Tab", L"::click 901 2"}, IDCANCEL, 1020, 1000},  // wraps to the first
  };
  for (const Case& c : cases) {
    ui_test::resetHost();
    AfxSetResourceHandle(library_);
    script(c.lines);
    FormDialog form;
    EXPECT_EQ(form.DoModal(), c.result) << c.lines[0];
    if (c.tabFrom == 0) continue;
    bool moved = false;
    for (const auto& change : cadhost::ui::focusChanges()) {
      moved = moved || (idOf(change.from) == c.tabFrom && idOf(change.to) == c.tabTo);
    }
    EXPECT_TRUE(moved) << c.lines[0];
  }
}

// A modeless dialog that ends itself (window and object) from its own button handler and
// then still writes a member, as the dialogs' hide buttons do through their End export.
class SelfEnding : public CDialog {
 public:
  explicit SelfEnding(bool& deleted) : deleted_(deleted) {}
  ~SelfEnding() override { deleted_ = true; }
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map(CDialog::GetMessageMap(), {onCommand(1001, &SelfEnding::OnHide)});
    return &map;
  }
  void OnHide() {
    cadhost::ui::deleteWindowObject(this);
    afterEnd = true;  // still this object's memory: the deletion waits for the handler
  }
  bool afterEnd = false;

 private:
  bool& deleted_;
};

TEST_F(UiTest, ADialogDeletingItselfInItsHandlerIsDeletedAfterIt) {
  bool deleted = false;
  auto* dialog = new SelfEnding(deleted);
  ASSERT_TRUE(dialog->Create(902));
  const HWND handle = dialog->m_hWnd;
  script({L"::click 902 1001"});
  cadhost::ed::commands::runCommandLine();
  EXPECT_TRUE(deleted);
  EXPECT_FALSE(IsWindow(handle));
}

}  // namespace modal_dialog_test
