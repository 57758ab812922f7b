// The frame the dialogs of the library share: the resource scope and its nesting, the modal
// runner's loop (ending, showing the same object again, a missing template or resource
// library), the modeless dialogs' create and end (a window-less dialog of the kind deleted
// first, a dialog ending itself from its own handler) and the shape editor of the manual
// dialog.
#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/MaskShapeEditor.h"
#include "dialogs/ModalRunner.h"
#include "dialogs/ModelessDialogs.h"
#include "dialogs/ResourceScope.h"
#include "ed/EdHost.h"
#include "ed/input/InputQueue.h"
#include "interfaces/ConcreteModule.h"
#include "interfaces/DescriptionDialogs.h"
#include "src/dialogs/DialogsTestSupport.h"
#include "support/LoadedModule.h"
#include "ui/CWinApp.h"
#include "ui/UiHost.h"

namespace dialog_frame_test {

// The reference count of this library is the tests' measure of a living scope: 1 while a scope
// holds it, 0 once the scope has ended.
constexpr const wchar_t* kResources = description_dialogs::kDialogResourcesFileName;
// Used by both the modal and the modeless test dialogs, which gives them an OK and a Cancel to
// answer.
constexpr UINT kQuestionTemplate = 142;
// An action button's id with which a dialog closes itself so that its runner acts and shows it
// again.
constexpr int kActionResult = 1010;

// Clears the UI state on both sides of a test. TearDown does it before the base class's own, in
// the reverse order of SetUp.
class DialogFrame : public dialogs_test::DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    ResetUi();
  }
  void TearDown() override {
    ResetUi();
    DialogsTest::TearDown();
  }
  static void Script(const std::vector<std::wstring>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      cadhost::ed::input::pushScriptLine(lines[i], L"frame.scr:" + std::to_wstring(i + 1));
    }
  }
  // The owners come in the order in which the boxes were shown, so entry i belongs to text i of
  // BoxTexts.
  static std::vector<HWND> BoxOwners() {
    std::vector<HWND> owners;
    for (const auto& box : cadhost::win::recordedMessageBoxes()) owners.push_back(box.owner);
    return owners;
  }
};

TEST_F(DialogFrame, ResourceScopesNestAndPutTheLibraryBeforeThemBack) {
  testing_support::LoadedModule before(L"MoFqBase18.fqr");
  ASSERT_TRUE(before);
  // A real library is set as the starting point, so that the checks below can tell a restored
  // handle from one merely reset to null.
  AfxSetResourceHandle(before.handle());
  {
    const CResourceFqr outer(kResources);
    ASSERT_TRUE(outer.isLoaded());
    const HINSTANCE outerLibrary = AfxGetResourceHandle();
    EXPECT_NE(outerLibrary, before.handle());
    EXPECT_EQ(cadhost::win::moduleRefCount(kResources), 1);
    {
      const CResourceFqr inner(L"MoRcConcrete.fqr");
      ASSERT_TRUE(inner.isLoaded());
      // Both scopes are alive here and the innermost one decides. When the block ends they are
      // destroyed in reverse order, so the handle goes back one level at a time.
      EXPECT_NE(AfxGetResourceHandle(), outerLibrary);
      // A scope that loads nothing changes nothing.
      const CResourceFqr none(nullptr);
      EXPECT_FALSE(none.isLoaded());
    }
    // The end of the inner scope must bring back the outer library, not the one that was set
    // before both.
    EXPECT_EQ(AfxGetResourceHandle(), outerLibrary);
    EXPECT_EQ(cadhost::win::moduleRefCount(L"MoRcConcrete.fqr"), 0);
  }
  EXPECT_EQ(AfxGetResourceHandle(), before.handle());
  EXPECT_EQ(cadhost::win::moduleRefCount(kResources), 0);

  cadhost::win::hideModule(kResources);
  {
    // The handle is compared while the failed scope lives and again after its end, since a wrong
    // restore would show up in the destructor alone.
    const CResourceFqr missing(kResources);
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_EQ(AfxGetResourceHandle(), before.handle());
  }
  EXPECT_EQ(AfxGetResourceHandle(), before.handle());
}

// Dialog 142 that closes itself with the action id at its first `actions` showings; it counts
// its showings in a member that lives as long as the object.
class ActingQuestion : public CDialog {
 public:
  // With actions 2 the first and second showings end themselves and the third waits for the
  // script. With 0 the first one already waits.
  ActingQuestion(CWnd* parent, int actions) : CDialog(kQuestionTemplate, parent), actions_(actions) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    ++showings;
    // Ending the dialog during its initialisation makes DoModal return the action id at once, so
    // such a showing uses up no script line.
    if (showings <= actions_) EndDialog(kActionResult);
    return TRUE;
  }
  int showings = 0;

 private:
  int actions_;
};

TEST_F(DialogFrame, TheModalLoopShowsTheSameDialogAgainUntilAResultEndsIt) {
  struct Case {
    const char* name;
    int actions;
    std::vector<std::wstring> script;
    int answer;
    std::vector<INT_PTR> results;
  };
  // In the last row the two actions and the OK give three results, and so three showings, from a
  // single script line. The failure value of these runs is -1, which none of the expected answers
  // equals.
  const Case cases[] = {
      {"OK", 0, {L"::click 142 1"}, 1, {IDOK}},
      {"Cancel", 0, {L"::click 142 2"}, 0, {IDCANCEL}},
      {"Enter clicks the default button", 0, {L"::key 142 2 Enter"}, 1, {IDOK}},
      {"the close box cancels", 0, {L"::close 142"}, 0, {IDCANCEL}},
      {"two actions, then OK", 2, {L"::click 142 1"}, 1, {kActionResult, kActionResult, IDOK}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetUi();
    Script(c.script);
    std::vector<INT_PTR> results;
    int showings = 0;
    const int answer = RunInResourceScope({cadhost::ui::mainWindow(), -1}, [&](CWnd* parent) {
      ActingQuestion question(parent, c.actions);
      // The decision gets the result of each showing. The value given to End becomes the loop's
      // answer and is passed out through the resource scope unchanged, while ShowAgain runs the
      // same object once more.
      const int ended = RunModalLoop(question, -1, [&](INT_PTR result) {
        results.push_back(result);
        if (result == IDOK) return ModalOutcome::End(1);
        if (result == IDCANCEL) return ModalOutcome::End(0);
        return ModalOutcome::ShowAgain();
      });
      // Copied out because the dialog is local to this lambda and gone when the checks run.
      showings = question.showings;
      return ended;
    });
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(results, c.results);
    EXPECT_EQ(showings, static_cast<int>(c.results.size())) << "each showing initialises the dialog again";
    // A line left in the queue would mean that the dialog ended before it had read its answer.
    EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
    EXPECT_EQ(AfxGetResourceHandle(), nullptr) << "the scope ended with the run";
    EXPECT_EQ(cadhost::win::moduleRefCount(kResources), 0);
  }
}

TEST_F(DialogFrame, AMissingTemplateEndsTheRunWithItsFailureValue) {
  // Two different values show that the answer is the one handed in and not a fixed one. The
  // decision would end with 1, so a wrong call of it would be seen in the answer as well as in the
  // counter.
  for (const int failure : {0, -1}) {
    int decisions = 0;
    const int answer = RunInResourceScope({nullptr, failure}, [&](CWnd* parent) {
      CDialog missing(4242, parent);
      return RunModalLoop(missing, failure, [&](INT_PTR) {
        ++decisions;
        return ModalOutcome::End(1);
      });
    });
    EXPECT_EQ(answer, failure);
    EXPECT_EQ(decisions, 0);
  }
}

TEST_F(DialogFrame, AMissingResourceLibraryIsReportedAndAnswersTheFailureValue) {
  cadhost::win::hideModule(kResources);
  const HWND parent = cadhost::ui::mainWindow();
  struct Case {
    ModalRun run;
    std::wstring text;
    HWND owner;
  };
  // The last member of the run selects the report: false gives the initialisation error owned by
  // the parent, true gives the loading error without owner, although a parent was passed.
  const Case cases[] = {
      {{parent, -1, false}, L"Resource initialization error", parent},
      {{parent, 0, false}, L"Resource initialization error", parent},
      {{parent, 0, true}, L"Error loading module", nullptr},
  };
  for (const Case& c : cases) {
    cadhost::win::clearRecordedMessageBoxes();
    bool ran = false;
    // The body would answer 1, which differs from both failure values used, -1 and 0.
    EXPECT_EQ(RunInResourceScope(c.run, [&](CWnd*) {
                ran = true;
                return 1;
              }),
              c.run.failureValue);
    EXPECT_FALSE(ran);
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{c.text});
    EXPECT_EQ(BoxOwners(), std::vector<HWND>{c.owner});
  }
}

// A modeless dialog on template 142 that counts its deletion; OK ends it through the frame's
// End from its own button handler.
class CountedPanel : public ModelessDialog {
 public:
  // The scope moves into the base class, so the resource library is held as long as the object
  // lives, not just as long as its window does.
  CountedPanel(std::unique_ptr<CResourceFqr> scope, ModelessKind kind, int& deleted)
      : ModelessDialog(std::move(scope)), kind_(kind), deleted_(deleted) {}
  // The counter is a reference into the fixture because it has to be read after the panel itself
  // is gone.
  ~CountedPanel() override { ++deleted_; }
  // Does not call the base version, which would merely hide a modeless dialog through EndDialog
  // and leave the object registered. After End returns, the handler still writes a member, so an
  // immediate deletion would make that write touch freed memory.
  void OnOK() override {
    UpdateData(TRUE);
    EndModelessDialog(kind_);
    // Still inside the handler: the object must not be gone yet.
    handlerReturned = true;
  }
  DescDialogParams* maskParams() override { return params; }
  void refreshPreview() override { ++refreshes; }

  // Null until OpenManual sets it. The panel does not own the block.
  DescDialogParams* params = nullptr;
  int refreshes = 0;
  bool handlerReturned = false;

 private:
  ModelessKind kind_;
  int& deleted_;
};

class ModelessFrame : public DialogFrame {
 protected:
  // The constructor makes no window, so the factory creates it and deletes the panel itself if
  // that fails. A null result then tells CreateModelessDialog that nothing was made.
  bool Create(ModelessKind kind, HWND parent = nullptr) {
    return CreateModelessDialog(kind, parent, [&](CWnd* parentWindow, std::unique_ptr<CResourceFqr> scope) {
      auto* panel = new CountedPanel(std::move(scope), kind, deleted_);
      if (!panel->Create(kQuestionTemplate, parentWindow)) {
        delete panel;
        return static_cast<ModelessDialog*>(nullptr);
      }
      // The cast matches the other return: a lambda without a declared return type needs the same
      // type from each of them.
      return static_cast<ModelessDialog*>(panel);
    });
  }
  int deleted_ = 0;
};

TEST_F(ModelessFrame, CreateAndEndEachKind) {
  for (const ModelessKind kind :
       {ModelessKind::kManualDescription, ModelessKind::kItemless, ModelessKind::kRowDescription}) {
    // The counter belongs to the fixture and would otherwise carry the deletion of the previous
    // kind into this one.
    deleted_ = 0;
    EXPECT_FALSE(EndModelessDialog(kind)) << "none open";
    ASSERT_TRUE(Create(kind));
    ModelessDialog* dialog = CurrentModelessDialog(kind);
    ASSERT_NE(dialog, nullptr);
    // Kept aside because the dialog object may not be touched after its end, while IsWindow can
    // still be asked about the old handle.
    const HWND window = dialog->m_hWnd;
    EXPECT_TRUE(::IsWindowVisible(window));
    // The resource library stays the resource module while the dialog lives.
    EXPECT_EQ(cadhost::win::moduleRefCount(kResources), 1);
    EXPECT_NE(AfxGetResourceHandle(), nullptr);

    EXPECT_TRUE(EndModelessDialog(kind));
    EXPECT_EQ(CurrentModelessDialog(kind), nullptr);
    EXPECT_EQ(deleted_, 1);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(cadhost::win::moduleRefCount(kResources), 0);
    EXPECT_EQ(AfxGetResourceHandle(), nullptr);
    // The first End also cleared the entry for this kind, so a second one finds nothing and
    // deletes nothing.
    EXPECT_FALSE(EndModelessDialog(kind)) << "ended once";
  }
}

TEST_F(ModelessFrame, CreateDeletesADialogOfItsKindLeftWithoutItsWindow) {
  ASSERT_TRUE(Create(ModelessKind::kManualDescription));
  // Esc (Cancel of a modeless dialog) destroys only the window: the object and its scope stay.
  CurrentModelessDialog(ModelessKind::kManualDescription)->OnCancel();
  EXPECT_EQ(CurrentModelessDialog(ModelessKind::kManualDescription)->m_hWnd, nullptr);
  EXPECT_EQ(deleted_, 0);
  EXPECT_EQ(cadhost::win::moduleRefCount(kResources), 1);

  // The dialog left over is deleted before the new one takes its scope. In the other order the old
  // scope, on ending, would put its earlier resource handle back over the new one.
  ASSERT_TRUE(Create(ModelessKind::kManualDescription));
  EXPECT_EQ(deleted_, 1) << "the window-less dialog is deleted, not leaked";
  EXPECT_EQ(cadhost::win::moduleRefCount(kResources), 1) << "its scope ended before the new one began";
  ModelessDialog* shown = CurrentModelessDialog(ModelessKind::kManualDescription);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(::IsWindowVisible(shown->m_hWnd));
  EXPECT_NE(AfxGetResourceHandle(), nullptr) << "the new scope is in force";

  EXPECT_TRUE(EndModelessDialog(ModelessKind::kManualDescription));
  // One deletion came from the second Create and one from this End, so neither object was leaked
  // or deleted twice.
  EXPECT_EQ(deleted_, 2);
  EXPECT_EQ(cadhost::win::moduleRefCount(kResources), 0);
  EXPECT_EQ(AfxGetResourceHandle(), nullptr);
}

// A create export that makes nothing (given no block), of each kind: it deletes a
// window-less dialog of its kind (and so ends its scope), leaves one with its window alone,
// creates nothing and answers false.
TEST_F(ModelessFrame, ACreateThatMakesNothingDeletesAWindowlessDialogAndFails) {
  for (const ModelessKind kind :
       {ModelessKind::kManualDescription, ModelessKind::kItemless, ModelessKind::kRowDescription}) {
    SCOPED_TRACE(static_cast<int>(kind));
    deleted_ = 0;
    EXPECT_FALSE(CreateNoModelessDialog(kind)) << "nothing open";
    EXPECT_EQ(CurrentModelessDialog(kind), nullptr);

    ASSERT_TRUE(Create(kind));
    ModelessDialog* shown = CurrentModelessDialog(kind);
    // With a window still open the call fails but leaves everything as it was: the same pointer
    // stays registered and the deletion count stays 0.
    EXPECT_FALSE(CreateNoModelessDialog(kind));
    EXPECT_EQ(CurrentModelessDialog(kind), shown) << "a dialog with its window stays";
    EXPECT_EQ(deleted_, 0);

    // Takes away the window but not the object, which is the state the next call has to clear up.
    // The reference count of 1 below shows that the scope is still held.
    shown->OnCancel();
    ASSERT_EQ(CurrentModelessDialog(kind)->m_hWnd, nullptr);
    EXPECT_EQ(cadhost::win::moduleRefCount(kResources), 1);
    EXPECT_FALSE(CreateNoModelessDialog(kind));
    EXPECT_EQ(deleted_, 1) << "the window-less dialog is deleted, not leaked";
    EXPECT_EQ(CurrentModelessDialog(kind), nullptr);
    EXPECT_EQ(cadhost::win::moduleRefCount(kResources), 0) << "its scope ended";
    EXPECT_EQ(AfxGetResourceHandle(), nullptr);
    // The call above has already removed the entry, so there is nothing left to end.
    EXPECT_FALSE(EndModelessDialog(kind));
  }
}

TEST_F(ModelessFrame, ADialogEndingItselfFromItsHandlerIsDeletedAfterIt) {
  ASSERT_TRUE(Create(ModelessKind::kItemless));
  ModelessDialog* dialog = CurrentModelessDialog(ModelessKind::kItemless);
  // SendMessage returns after the handler has run, so the count of 1 right below means that the
  // deletion happened by then, without a further message. The dialog pointer is dangling from here
  // on and must not be used.
  dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_EQ(deleted_, 1);
  EXPECT_EQ(CurrentModelessDialog(ModelessKind::kItemless), nullptr);
  EXPECT_EQ(cadhost::win::moduleRefCount(kResources), 0);
}

TEST_F(ModelessFrame, AMissingResourceLibraryCreatesNothing) {
  cadhost::win::hideModule(kResources);
  bool made = false;
  // The library is checked before the factory is called, so made stays false. The message has no
  // owner although a parent window was given.
  EXPECT_FALSE(CreateModelessDialog(ModelessKind::kRowDescription, cadhost::ui::mainWindow(),
                                    [&](CWnd*, std::unique_ptr<CResourceFqr>) {
                                      made = true;
                                      return static_cast<ModelessDialog*>(nullptr);
                                    }));
  EXPECT_FALSE(made);
  EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{L"Error loading module"});
  EXPECT_EQ(BoxOwners(), std::vector<HWND>{nullptr});
  EXPECT_EQ(CurrentModelessDialog(ModelessKind::kRowDescription), nullptr);
}

// The shape editor of the manual dialog, with the concrete-standard stand-in kept loaded so
// that its record survives the editor's load and free.
class ShapeEditor : public ModelessFrame {
 protected:
  void SetUp() override {
    ModelessFrame::SetUp();
    // Fatal, since the calls below and the record read by Calls go through this module.
    ASSERT_TRUE(concrete_);
    concrete_.procedure<void()>("StandInClearCalls")();
    // An answer left queued by another test would otherwise be given to the first editor run here.
    concrete_.procedure<void()>("StandInClearAnswers")();
  }
  void TearDown() override {
    // A failed assertion can leave a test with its dialog still open, so it is ended here. With
    // none open the call just answers false.
    EndModelessDialog(ModelessKind::kManualDescription);
    ModelessFrame::TearDown();
  }
  // The panel keeps the address of the caller's block, which must therefore outlive any editor
  // run. The downcast holds because Create in this fixture makes nothing but CountedPanel objects.
  CountedPanel* OpenManual(DescDialogParams& params) {
    if (!Create(ModelessKind::kManualDescription, cadhost::ui::mainWindow())) return nullptr;
    auto* panel = static_cast<CountedPanel*>(CurrentModelessDialog(ModelessKind::kManualDescription));
    panel->params = &params;
    return panel;
  }
  std::vector<std::wstring> Calls() const {
    std::vector<std::wstring> calls;
    const int count = concrete_.procedure<int()>("StandInCallCount")();
    for (int i = 0; i < count; ++i) calls.emplace_back(concrete_.procedure<const wchar_t*(int)>("StandInCall")(i));
    return calls;
  }

  testing_support::LoadedModule concrete_{concrete_module::kFileName};
};

TEST_F(ShapeEditor, TheEditorGetsTheBlocksFlagsAndAConfirmedAnswerChangesTheBlock) {
  struct Case {
    const char* name;
    bool withoutRefLine, setting;
    std::optional<cadhost::win::StandInAnswer> answer;
    std::wstring call;
    std::wstring mask;
    bool withoutRefLineAfter, settingAfter;
    int refreshes;
  };
  // The fourth argument of the recorded call is the in-circle setting and the fifth is
  // withoutRefLine. The setting is passed as 0 when withoutRefLine is off, though the block keeps
  // it, as the first row shows. Answers use the same order: 1 with &D\&L, 0, 1 clears the setting
  // and keeps withoutRefLine. A result of 2 leaves the mask and both flags alone even though
  // values come with it.
  const Case cases[] = {
      {"without a reference line off: in circle passed as 0", false, true, std::nullopt,
       L"SelDescriptionMask(\"&I\", \"\", 1, 0, 0, 300, 0)", L"&I", false, true, 0},
      {"confirmed", true, true, cadhost::win::StandInAnswer{1, {L"&D\\&L", L"0", L"1"}},
       L"SelDescriptionMask(\"&I\", \"\", 1, 1, 1, 300, 0)", L"&D\\&L", true, false, 1},
      {"confirmed, in circle", true, false, cadhost::win::StandInAnswer{1, {L"&P", L"1", L"0"}},
       L"SelDescriptionMask(\"&I\", \"\", 1, 0, 1, 300, 0)", L"&P", false, true, 1},
      {"another answer changes nothing", true, true, cadhost::win::StandInAnswer{2, {L"&X", L"0", L"0"}},
       L"SelDescriptionMask(\"&I\", \"\", 1, 1, 1, 300, 0)", L"&I", true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    concrete_.procedure<void()>("StandInClearCalls")();
    DescDialogParams params{};
    std::wcscpy(params.mask, L"&I");
    params.withoutRefLine = c.withoutRefLine;
    // Both in-circle fields start equal, and the checks below expect them to stay equal: a
    // confirmed answer has to write the two together.
    params.inCircleOrBoxSetting = c.setting;
    params.inCircleOrBox = c.setting;
    CountedPanel* panel = OpenManual(params);
    ASSERT_NE(panel, nullptr);
    if (c.answer) cadhost::win::queueStandInAnswer(concrete_module::kSelDescriptionMaskName, *c.answer);
    RunMaskShapeEditor();
    EXPECT_EQ(Calls(), std::vector<std::wstring>{c.call});
    EXPECT_EQ(std::wstring(params.mask), c.mask);
    EXPECT_EQ(params.withoutRefLine, c.withoutRefLineAfter);
    EXPECT_EQ(params.inCircleOrBoxSetting, c.settingAfter);
    EXPECT_EQ(params.inCircleOrBox, c.settingAfter);
    // The preview is refreshed once after a confirmed answer and not at all otherwise.
    EXPECT_EQ(panel->refreshes, c.refreshes);
    EXPECT_EQ(cadhost::ui::focusWindow(), cadhost::ui::mainWindow()) << "the focus goes back to the main window";
    // Each row has its own block, so the panel pointing to it must go before the row ends and the
    // next one opens its own.
    EXPECT_TRUE(EndModelessDialog(ModelessKind::kManualDescription));
  }
}

TEST_F(ShapeEditor, AMissingModuleOrEditorIsReportedOwnedByTheDialog) {
  DescDialogParams params{};
  std::wcscpy(params.mask, L"&I");
  CountedPanel* panel = OpenManual(params);
  ASSERT_NE(panel, nullptr);
  // Taken now to be compared with the owners of the boxes. Unlike the calls back into the
  // application, these messages belong to the dialog.
  const HWND dialog = panel->m_hWnd;

  cadhost::win::hideExport(concrete_module::kFileName, concrete_module::kSelDescriptionMaskName);
  RunMaskShapeEditor();
  // Lifts the first failure, so that the second run meets the hidden module alone and adds 5068
  // after the 5024 of the first.
  cadhost::win::resetInjections();
  cadhost::win::hideModule(concrete_module::kFileName);
  RunMaskShapeEditor();
  EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{Message(5024), Message(5068)}));
  EXPECT_EQ(BoxOwners(), (std::vector<HWND>{dialog, dialog}));
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(std::wstring(params.mask), L"&I");
}

TEST_F(ShapeEditor, NothingRunsWithoutAnOpenManualDialog) {
  DescDialogParams params{};
  CountedPanel* panel = OpenManual(params);
  ASSERT_NE(panel, nullptr);
  panel->OnCancel();  // the window goes, the object stays
  // The object is still registered but has no window, and that must be enough to keep the editor
  // from starting.
  RunMaskShapeEditor();
  // End succeeds for an object without a window too, so the second run below meets the other case,
  // no dialog at all. Neither run may report anything.
  ASSERT_TRUE(EndModelessDialog(ModelessKind::kManualDescription));
  RunMaskShapeEditor();
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(BoxTexts().empty());
}

}  // namespace dialog_frame_test
