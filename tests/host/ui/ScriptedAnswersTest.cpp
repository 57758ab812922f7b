// The drawing script answers dialogs, message boxes and stand-ins in one order: a modeless
// dialog answers UI items while a prompt waits and types into the document window; message
// boxes and stand-in procedures take their answers from the script before the test queues;
// each script error names its line and cancels the dialog that waits.
#include <gtest/gtest.h>

#include "ed/commands/CommandLine.h"
#include "db/AcDbDatabase.h"
#include "db/entities/AcDbLine.h"
#include "ed/input/AcEdInput.h"
#include "ed/jig/AcEdJig.h"
#include "support/LoadedModule.h"
#include "ui/CDialog.h"
#include "UiTestSupport.h"

namespace scripted_answers_test {

using cadhost::ui::MessageMap;
using cadhost::ui::onCommand;
using ui_test::UiTest;

// The document window of the host (no window of the toolkit).
const HWND kDocumentWindow = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10100));

// Types its text into the document window when its button 1000 is clicked.
class TypingPanel : public CDialog {
 public:
  explicit TypingPanel(std::wstring text) : text_(std::move(text)) {}
  const MessageMap* GetMessageMap() const override {
    // The map is built once, at the first call, and shared by all panels of this class. It may
    // therefore hold handlers but nothing belonging to a single object; messages it does not list
    // go on to the map of CDialog.
    static const MessageMap map(CDialog::GetMessageMap(), {onCommand(1000, &TypingPanel::OnType)});
    return &map;
  }
  void OnType() {
    // SendMessageW delivers each character before it returns, so the whole text has been typed by
    // the time the click is done and the next script line is looked at.
    for (const wchar_t c : text_) ::SendMessageW(kDocumentWindow, WM_CHAR, c, 0);
  }

 private:
  std::wstring text_;
};

// In each case the click makes the panel type, and that text answers the waiting prompt ahead of
// the scripted 5,5. A keyword with Enter gives RTKWORD, Enter alone RTNONE and Escape RTCAN, so
// the point is still pending afterwards.
TEST_F(UiTest, AModelessDialogAnswersWhileAPromptWaits) {
  struct Case {
    std::wstring typed;
    int status;
  };
  const Case cases[] = {
      {L"MORC\n", RTKWORD},
      {L"\n", RTNONE},
      {L"\x1b", RTCAN},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty host, because the checks count the pending items and typed
    // texts exactly. The library is set after the reset, as Create needs it to find template 902.
    ui_test::resetHost();
    AfxSetResourceHandle(library_);
    TypingPanel panel(c.typed);
    ASSERT_TRUE(panel.Create(902));
    script({L"::click 902 1000", L"5,5"});
    // Must come right before the prompt, since the keywords apply to the next input call only. The
    // flags are 0, so an empty answer is allowed and the second case can end with RTNONE.
    acedInitGet(0, L"MORC");
    ads_point point;
    EXPECT_EQ(acedGetPoint(nullptr, L"Vyber řez:", point), c.status) << c.typed.size();
    if (c.status == RTKWORD) {
      wchar_t keyword[64] = {};
      acedGetInput(keyword, 64);
      EXPECT_STREQ(keyword, L"MORC");
    }
    EXPECT_EQ(cadhost::ed::input::pendingCount(), 1u) << "the scripted point waits for the next prompt";
    // The characters arrive one message at a time but are gathered into one entry: the five of
    // MORC and its newline make a single text.
    ASSERT_EQ(cadhost::ui::typedText().size(), 1u);
    EXPECT_EQ(cadhost::ui::typedText()[0].window, kDocumentWindow);
    EXPECT_EQ(cadhost::ui::typedText()[0].text, c.typed);
    panel.DestroyWindow();
  }
}

// Drags the end of a line; the keyword MORC ends the drag.
class LineJig : public AcEdJig {
 public:
  LineJig() { line_.setStartPoint(AcGePoint3d::kOrigin); }
  DragStatus sampler() override {
    // Set before acquirePoint in every sample, so that the keyword is known whenever the typed
    // text arrives.
    setKeywordList(L"MORC");
    AcGePoint3d point;
    const DragStatus status = acquirePoint(point, AcGePoint3d::kOrigin);
    // Anything but a normal point is passed on unchanged. The first keyword of the list comes back
    // as kKW1, and that value is what ends the drag.
    if (status != kNormal) return status;
    line_.setEndPoint(point);
    return kNormal;
  }
  Adesk::Boolean update() override { return Adesk::kTrue; }
  // The jig keeps the line as a member and only lends it out. The cast is needed because this
  // method is const while its result is not.
  AcDbEntity* entity() const override { return const_cast<AcDbLine*>(&line_); }

 private:
  AcDbLine line_;
};

// The drag takes ~1,1 as a sample, then the click types the keyword and ends it. The lines ~2,2
// and 5,5 are left over, which makes the two pending items.
TEST_F(UiTest, AModelessDialogAnswersWhileAJigDrags) {
  AcDbDatabase database;
  acdbHostApplicationServices()->setWorkingDatabase(&database);
  TypingPanel panel(L"MORC\n");
  ASSERT_TRUE(panel.Create(902));
  script({L"~1,1", L"::click 902 1000", L"~2,2", L"5,5"});
  LineJig jig;
  jig.setDispPrompt(L"\nUmísti popis: ");
  EXPECT_EQ(jig.drag(), AcEdJig::kKW1) << "the typed keyword ends the drag before the scripted samples";
  EXPECT_EQ(cadhost::ed::input::pendingCount(), 2u);
  panel.DestroyWindow();
  // The database is a local of this test, so the host must let go of it before it is destroyed.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

// Asks a question and a stand-in when its button 1000 is clicked.
class AskingPanel : public CDialog {
 public:
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map(CDialog::GetMessageMap(), {onCommand(1000, &AskingPanel::OnAsk)});
    return &map;
  }
  void OnAsk() {
    answers.push_back(MessageBoxW(m_hWnd, L"Popsat jako řadu?", L"VELKOR-B", MB_YESNO));
    standIns.push_back(cadhost::win::takeStandInAnswer("SelDescriptionMask"));
  }
  std::vector<int> answers;
  std::vector<std::optional<cadhost::win::StandInAnswer>> standIns;
};

TEST_F(UiTest, MessageBoxesAndStandInsAnswerFromTheScriptInOrder) {
  cadhost::win::queueMessageBoxAnswer(IDCANCEL);
  // These queued answers are there before the script runs, yet the first click must not use them;
  // they serve the second click, which is followed in the script by another click and not by an
  // answer.
  cadhost::win::queueStandInAnswer("SelDescriptionMask", {0, {L"z fronty"}});
  AskingPanel panel;
  ASSERT_TRUE(panel.Create(902));
  script({L"::click 902 1000", L"::msgbox yes", L"::answer SelDescriptionMask 1 \"&D \\\\ &L\" 1 0",
          L"::click 902 1000", L"::click 902 1000", L"::msgbox no"});
  cadhost::ed::commands::runCommandLine();
  // The first click from the script, the second from the test's queues, the third from the
  // script again for the box and from nothing for the stand-in.
  EXPECT_EQ(panel.answers, (std::vector<int>{IDYES, IDCANCEL, IDNO}));
  ASSERT_EQ(panel.standIns.size(), 3u);
  // The first number of the script line is the result and the rest are texts, so 1 and 0 arrive as
  // strings. The quotes hold the blanks together and are dropped, while the two backslashes stay
  // two.
  EXPECT_EQ(panel.standIns[0], (cadhost::win::StandInAnswer{1, {L"&D \\\\ &L", L"1", L"0"}}));
  EXPECT_EQ(panel.standIns[1], (cadhost::win::StandInAnswer{0, {L"z fronty"}}));
  EXPECT_EQ(panel.standIns[2], std::nullopt);
  panel.DestroyWindow();
}

TEST(StandInAnswers, ABarDialogStandInTakesTheScriptsAnswerBeforeItsOwnQueue) {
  ui_test::resetHost();
  const testing_support::LoadedModule bar(L"MoRcBar.dll");
  ASSERT_TRUE(bar);
  bar.procedure<void()>("StandInBarDialogReset")();
  bar.procedure<void(const char*, int)>("StandInBarQueueAnswer")("WarningDlg", 5);
  cadhost::ed::input::pushScriptLine(L"::answer WarningDlg 3");
  auto* warning = bar.procedure<int(HWND, const wchar_t*)>("WarningDlg");
  EXPECT_EQ(warning(nullptr, L"12"), 3);
  EXPECT_EQ(warning(nullptr, L"12"), 5);
  EXPECT_EQ(warning(nullptr, L"12"), 0);
  bar.procedure<void()>("StandInBarDialogReset")();
}

class Form : public CDialog {
 public:
  Form() : CDialog(901) {}
  // Prepares the refusals tested below: control 1010 is disabled and 1001 hidden, so script lines
  // aimed at them fail although both controls exist.
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    ::EnableWindow(::GetDlgItem(m_hWnd, 1010), FALSE);
    ::ShowWindow(::GetDlgItem(m_hWnd, 1001), SW_HIDE);
    return TRUE;
  }
};

// The origin names the line that failed, so a good first line moves it to test.scr:2. It is empty
// when the script simply runs out, as there is no line to blame. In every case the error must end
// the dialog with IDCANCEL, or DoModal would wait on.
TEST_F(UiTest, EachScriptErrorNamesItsLineAndCancelsTheDialog) {
  struct Case {
    std::vector<std::wstring> lines;
    std::wstring origin;
    std::wstring message;
  };
  const Case cases[] = {
      {{L"::click 903 1"}, L"test.scr:1", L"dialog 903 is not shown"},
      {{L"::text 901 1000 a", L"::click 901 1010"}, L"test.scr:2", L"control 1010 is disabled"},
      {{L"::check 901 1001 1"}, L"test.scr:1", L"control 1001 is hidden"},
      {{L"::click 901 77"}, L"test.scr:1", L"dialog 901 has no control 77"},
      {{L"::text 901 1000 a", L"LINE"}, L"test.scr:2", L"an editor item while dialog 901 waits"},
      {{L"::text 901 1000 a"}, L"", L"the script ends while dialog 901 waits"},
      {{L"::press 901 1"}, L"test.scr:1", L"\"press\" is no UI item"},
      {{L"::key 901 1000 F1"}, L"test.scr:1", L"\"F1\" is no key (Enter, Esc, Tab, CtrlDown, CtrlUp)"},
      {{L"::msgbox yes"}, L"test.scr:1", L"no message box or stand-in asks for this answer"},
  };
  for (const Case& c : cases) {
    ui_test::resetHost();
    AfxSetResourceHandle(library_);
    // Made before the script runs and anew for each case, so seen() holds the errors of this case
    // alone.
    const ui_test::ExpectedScriptErrors errors;
    script(c.lines);
    Form form;
    EXPECT_EQ(form.DoModal(), IDCANCEL) << c.lines[0];
    ASSERT_EQ(errors.seen().size(), 1u) << c.lines[0];
    EXPECT_EQ(errors.seen()[0].origin, c.origin) << c.lines[0];
    EXPECT_EQ(errors.seen()[0].message, c.message) << c.lines[0];
    // Drops whatever the failed script left behind, so that it cannot answer anything later.
    cadhost::ed::input::clearQueue();
  }
}

// With no dialog open, the faulty line is reported and passed over; the prompt stays open and
// takes 1,2 from the next line, hence RTNORM.
TEST_F(UiTest, AUiItemNoDialogTakesIsAnErrorAtThePrompt) {
  const ui_test::ExpectedScriptErrors errors;
  script({L"::click 902 1000", L"1,2"});
  ads_point point;
  EXPECT_EQ(acedGetPoint(nullptr, L"Bod:", point), RTNORM);
  ASSERT_EQ(errors.seen().size(), 1u);
  EXPECT_EQ(cadhost::ui::describe(errors.seen()[0]), L"test.scr:1: ::click 902 1000: dialog 902 is not shown");
}

// Only a double colon at the start makes a UI item; a single one remains plain text. The other
// forms guard the older meanings, such as an empty line for Enter.
TEST(UiScriptLines, ExistingScriptLinesReadAsBefore) {
  using Kind = cadhost::ed::input::InputItem::Kind;
  struct Case {
    std::wstring line;
    Kind kind;
  };
  const Case cases[] = {
      {L"::click 1 2", Kind::kUi}, {L":click", Kind::kText},  {L"._undo", Kind::kText},
      {L"_I.", Kind::kText},       {L"1,2", Kind::kPoint},    {L"#2A", Kind::kPick},
      {L"", Kind::kEnter},         {L"^C", Kind::kEscape},    {L"'zoom", Kind::kText},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cadhost::ed::input::parseScriptItem(c.line).kind, c.kind) << c.line;
  }
  // The two colons are cut off and the rest is kept whole, including the blank inside the text to
  // be entered.
  EXPECT_EQ(cadhost::ed::input::parseScriptItem(L"::text 901 1000 a b").text, L"text 901 1000 a b");
}

}  // namespace scripted_answers_test
