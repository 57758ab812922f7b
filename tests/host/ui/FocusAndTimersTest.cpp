// The virtual clock fires timers in order only when a wait item advances it; focus changes
// send kill and set focus in the platform's order, an edit's own focus-loss notification is
// reflected to it and not seen by its dialog; before the editor takes the focus back it asks
// the modeless dialogs whether one keeps it; a cursor move reaches the window under it.
#include <gtest/gtest.h>

#include "ed/input/AcEdInput.h"
#include "ui/CDialog.h"
#include "ui/Controls.h"
#include "UiTestSupport.h"

namespace focus_and_timers_test {

using cadhost::ui::MessageMap;
using cadhost::ui::onCommand;
using cadhost::ui::onMessage;
using cadhost::ui::onReflect;
using ui_test::UiTest;

class TimedPanel : public CDialog {
 public:
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map(CDialog::GetMessageMap(), {onMessage(WM_TIMER, &TimedPanel::OnTimer)});
    return &map;
  }
  LRESULT OnTimer(WPARAM id, LPARAM) {
    fired.emplace_back(static_cast<int>(id), static_cast<int>(cadhost::ui::clockMs()));
    if (id == 2) KillTimer(2);
    return 0;
  }
  std::vector<std::pair<int, int>> fired;
};

TEST_F(UiTest, TimersFireInOrderOnlyWhenTheClockAdvances) {
  TimedPanel panel;
  ASSERT_TRUE(panel.Create(902));
  panel.SetTimer(1, 100, nullptr);
  panel.SetTimer(2, 250, nullptr);
  panel.SetTimer(3, 100, nullptr);
  script({L"1,1", L"::wait 300", L"2,2"});
  ads_point point;
  ASSERT_EQ(acedGetPoint(nullptr, L"a", point), RTNORM);
  EXPECT_TRUE(panel.fired.empty()) << "no time passes without a wait item";
  ASSERT_EQ(acedGetPoint(nullptr, L"b", point), RTNORM);
  const std::vector<std::pair<int, int>> expected = {{1, 100}, {3, 100}, {1, 200}, {3, 200}, {2, 250}, {1, 300}, {3, 300}};
  EXPECT_EQ(panel.fired, expected);
  EXPECT_EQ(cadhost::ui::clockMs(), 300u);
  panel.DestroyWindow();
}

// An edit that handles its own focus loss (as a number edit reformats itself).
class SelfFormattingEdit : public CEdit {
 public:
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map(CEdit::GetMessageMap(), {onReflect(EN_KILLFOCUS, &SelfFormattingEdit::OnKillFocus)});
    return &map;
  }
  void OnKillFocus() { ++losses; }
  int losses = 0;
};

class FocusPanel : public CDialog {
 public:
  BOOL OnInitDialog() override {
    edit.Attach(::GetDlgItem(m_hWnd, 1003));
    return CDialog::OnInitDialog();
  }
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map(CDialog::GetMessageMap(),
                                {onCommand(1003, &FocusPanel::OnEditLoss, EN_KILLFOCUS),
                                 onMessage(WM_ACAD_KEEPFOCUS, &FocusPanel::OnKeepFocus)});
    return &map;
  }
  void OnEditLoss() { ++dialogSawLoss; }
  LRESULT OnKeepFocus(WPARAM, LPARAM) { return keep ? 1 : 0; }
  SelfFormattingEdit edit;
  int dialogSawLoss = 0;
  bool keep = false;
};

TEST_F(UiTest, FocusMovesInThePlatformsOrderWithTheLossReflected) {
  FocusPanel panel;
  ASSERT_TRUE(panel.Create(902));
  const HWND edit = ::GetDlgItem(panel.m_hWnd, 1003);
  const HWND button = ::GetDlgItem(panel.m_hWnd, 1001);
  ::SetFocus(edit);
  const size_t before = cadhost::ui::focusChanges().size();
  // A click on a button takes the focus: the edit loses it first.
  panel.keep = true;
  script({L"::click 902 1001", L"1,1"});
  ads_point point;
  ASSERT_EQ(acedGetPoint(nullptr, L"a", point), RTNORM);
  ASSERT_GE(cadhost::ui::focusChanges().size(), before + 1);
  EXPECT_EQ(cadhost::ui::focusChanges()[before].from, edit);
  EXPECT_EQ(cadhost::ui::focusChanges()[before].to, button);
  EXPECT_EQ(panel.edit.losses, 1);
  EXPECT_EQ(panel.dialogSawLoss, 0) << "the edit handled its own notification";
  EXPECT_EQ(::GetFocus(), button) << "the dialog answered the keep-focus query";

  panel.keep = false;
  script({L"2,2"});
  ASSERT_EQ(acedGetPoint(nullptr, L"b", point), RTNORM);
  EXPECT_EQ(::GetFocus(), cadhost::ui::mainWindow()) << "no dialog keeps it: the editor takes it back";
  panel.DestroyWindow();
}

class MousePanel : public CDialog {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_MOUSEMOVE || message == WM_SETCURSOR) seen.push_back(message);
    return CDialog::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> seen;
};

TEST_F(UiTest, ACursorMoveReachesTheWindowUnderIt) {
  MousePanel panel;
  ASSERT_TRUE(panel.Create(902));
  RECT frame;
  panel.GetWindowRect(&frame);
  script({L"::cursor " + std::to_wstring(frame.right - 4) + L"," + std::to_wstring(frame.bottom - 4),
          L"::cursor 5,5", L"1,1"});
  ads_point point;
  ASSERT_EQ(acedGetPoint(nullptr, L"a", point), RTNORM);
  EXPECT_EQ(panel.seen, (std::vector<UINT>{WM_SETCURSOR, WM_MOUSEMOVE})) << "the second move is outside";
  POINT where;
  ASSERT_TRUE(GetCursorPos(&where));
  EXPECT_EQ(where, (POINT{5, 5}));
  panel.DestroyWindow();
}

}  // namespace focus_and_timers_test
