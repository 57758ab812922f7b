// The description edit dialog (template 143) run by DescEditDialog (bound by name) and answered
// by the script: the mask applied with leaders when it opens, the shape editor's mask and flags
// applied to the edited descriptions, the layers applied after OK, a failing layer dialog
// ending it with Cancel, the item-less mode (no bubble, the editor's item-less mode, the
// one-layer dialog with topic 79) and the help topics.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <type_traits>
#include <vector>

#include "dialogs/DescEditDial.h"
#include "dialogs/HelpTopics.h"
#include "dialogs/ResourceScope.h"
#include "interfaces/ConcreteModule.h"
#include "interfaces/FormworkProcedures.h"
#include "src/dialogs/DialogHomeTestSupport.h"

namespace desc_edit_dial_test {

namespace dialogs = description_dialogs;

// What the block's callbacks were called with, one line a call.
struct Applied {
  std::vector<std::wstring> calls;
};

// The two flags are written as adjacent digits, withoutRefLine first: a mask &N&P with both flags
// off gives "mask &N&P 00".
void ApplyMask(void* userData, const wchar_t* mask, bool withoutRefLine, bool inCircleOrBox) {
  static_cast<Applied*>(userData)->calls.push_back(L"mask " + std::wstring(mask) + L" " +
                                                   std::to_wstring(withoutRefLine) + std::to_wstring(inCircleOrBox));
}

// The order is bubble, leader, number, text, which differs from the order of the fixture's name
// buffers. An expected line must follow this one.
void ApplyLayers(void* userData, const wchar_t* bubble, const wchar_t* leader, const wchar_t* number,
                 const wchar_t* text) {
  static_cast<Applied*>(userData)->calls.push_back(L"layers " + std::wstring(bubble) + L" " + leader + L" " + number +
                                                   L" " + text);
}

// A made-up handle with no window behind it. It is compared by value when the test looks for the
// redraw of the document.
const HWND kDocument = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10100));

// Runs the dialog through the library's export on one parameter block, with the modules that
// record the calls held loaded. The script is queued beforehand, and a test then compares the
// answer, the block and the recorded callbacks.
class DescEditDialTest : public dialogs_test::DialogHomeTest {
 protected:
  void SetUp() override {
    DialogHomeTest::SetUp();
    ASSERT_TRUE(library_);
    // Called here and again in TearDown, so that a layer button state set by one test does not
    // carry over to the next.
    formwork_.procedure<void()>("StandInResetLayerButton")();
    concrete_.procedure<void()>("StandInClearCalls")();
    std::wcscpy(params_.mask, L"&N&P");
    // The buffers hold the one-letter names b, n, t and l in the order bubble, number, text,
    // leader. A layer nobody chose can thus be told from one the layer dialog filled in, such as
    // RC_TEXT.
    params_.bubbleLayer = layers_names_[0];
    params_.numberLayer = layers_names_[1];
    params_.textLayer = layers_names_[2];
    params_.leaderLayer = layers_names_[3];
    params_.itemNumber = 4;
    params_.userData = &applied_;
    params_.applyMask = &ApplyMask;
    params_.applyLayers = &ApplyLayers;
    params_.documentWindow = kDocument;
  }
  void TearDown() override {
    formwork_.procedure<void()>("StandInResetLayerButton")();
    DialogHomeTest::TearDown();
  }
  // The lines are queued before the call because the export returns after the dialog has ended, so
  // nothing could be fed to it later. Each line carries a one-based label, so the second line is
  // edit.scr:2.
  bool Run(const std::vector<std::wstring>& script) {
    for (std::size_t i = 0; i < script.size(); ++i) {
      cadhost::ed::input::pushScriptLine(script[i], L"edit.scr:" + std::to_wstring(i + 1));
    }
    // DescEditDialogProc is a pointer type while procedure takes a function type, hence the
    // pointer is removed.
    auto run = library_.procedure<std::remove_pointer_t<dialogs::DescEditDialogProc>>(dialogs::kDescEditDialogName);
    return run(cadhost::ui::mainWindow(), &params_);
  }
  std::vector<std::wstring> EditorCalls() const {
    std::vector<std::wstring> calls;
    const int count = concrete_.procedure<int()>("StandInCallCount")();
    for (int i = 0; i < count; ++i) calls.push_back(concrete_.procedure<const wchar_t*(int)>("StandInCall")(i));
    return calls;
  }

  testing_support::LoadedModule library_{dialogs::kDialogLibraryFileName};
  testing_support::LoadedModule application_{dialogs::kApplicationFileName};
  // Held for the whole test so that the calls the editor recorded can still be read once the
  // dialog has let go of the module.
  testing_support::LoadedModule concrete_{concrete_module::kFileName};
  testing_support::LoadedModule formwork_{formwork_procedures::kFormworkFileName};
  wchar_t layers_names_[4][dialogs::kLayerNameCapacity] = {L"b", L"n", L"t", L"l"};
  DescDialogParams params_{};
  Applied applied_;
};

// The answers and what reached the edited descriptions, one case a row.
TEST_F(DescEditDialTest, ChoicesAreAppliedAtOnceAndTheAnswerFollowsOkOrCancel) {
  // The first mask call comes from the opening of the dialog, so even the cancelled rows expect
  // "mask &N&P 00". In the shape row the editor answers 1 with &N\&L and both flags set, which
  // adds "mask &N\&L 11" and changes the block's mask. A plain Cancel answers false but leaves
  // cancelled false; the flag is set when the layer dialog fails, and that row needs no click to
  // close dialog 143.
  const struct {
    const char* name;
    std::vector<std::wstring> script;
    bool answer;
    std::vector<std::wstring> applied;
    const wchar_t* mask;
    bool cancelled;
  } cases[] = {
      {"OK", {L"::click 143 1"}, true, {L"mask &N&P 00"}, L"&N&P", false},
      {"Cancel", {L"::click 143 2"}, false, {L"mask &N&P 00"}, L"&N&P", false},
      {"a shape without leaders",
       {L"::click 143 1000", L"::answer SelDescriptionMask 1 \"&N\\&L\" 1 1", L"::click 143 1"},
       true, {L"mask &N&P 00", L"mask &N\\&L 11"}, L"&N\\&L", false},
      {"a shape declined", {L"::click 143 1000", L"::answer SelDescriptionMask 0", L"::click 143 2"}, false,
       {L"mask &N&P 00"}, L"&N&P", false},
      {"layers", {L"::click 143 1023", L"::click 132 1", L"::click 143 1"}, true,
       {L"mask &N&P 00", L"layers RC_ODKAZ RC_ODKAZ RC_POZICE RC_TEXT"}, L"&N&P", false},
      {"layers cancelled", {L"::click 143 1023", L"::click 132 2", L"::click 143 1"}, true, {L"mask &N&P 00"}, L"&N&P",
       false},
      {"a failing layer dialog", {L"::click 143 1023", L"::click 132 1033", L"::answer LayerButtonUniversal 0"}, false,
       {L"mask &N&P 00"}, L"&N&P", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one block and one record, so both are put back here. The shape row, for
    // example, leaves &N\&L in the mask, which the next row would otherwise open with.
    applied_.calls.clear();
    params_.cancelled = false;
    std::wcscpy(params_.mask, L"&N&P");
    EXPECT_EQ(Run(c.script), c.answer);
    EXPECT_EQ(applied_.calls, c.applied);
    EXPECT_EQ(std::wstring(params_.mask), c.mask);
    EXPECT_EQ(params_.cancelled, c.cancelled);
    EXPECT_TRUE(cadhost::ui::scriptErrors().empty());
  }
  // Checked once for the whole table: none of the rows, the failing layer dialog included, may
  // show a message.
  EXPECT_TRUE(BoxTexts().empty());
  // A chosen shape or layers redraw the drawing.
  EXPECT_FALSE(cadhost::ui::foreignInvalidations().empty());
  EXPECT_EQ(cadhost::ui::foreignInvalidations().front(), kDocument);
}

// Item-less mode: no bubble in the preview, the editor in its item-less mode, the one-layer
// dialog with the text layer only and topic 79; help 74.
TEST_F(DescEditDialTest, ItemlessModeHasNoBubbleAndOneLayer) {
  params_.itemLess = true;
  {
    // The scope comes before the dialog because the template is looked up in the resource library.
    // Being declared first it also ends last, after the dialog object.
    const CResourceFqr scope(dialogs::kDialogResourcesFileName);
    CDescEditDial dialog(CWnd::FromHandle(cadhost::ui::mainWindow()), &params_);
    ASSERT_TRUE(dialog.Create(CDescEditDial::kTemplateId, CWnd::FromHandle(cadhost::ui::mainWindow())));
    const std::wstring painted = PaintedControl(dialog.m_hWnd, CDescEditDial::kPreview);
    // A bubble would show up in the recorded painting as an "Arc " entry, so its absence proves
    // that none was drawn.
    EXPECT_EQ(painted.find(L"Arc "), std::wstring::npos) << painted;
    dialog.DestroyWindow();
  }
  applied_.calls.clear();
  // Button 1053 of the layer dialog 1094 asks for help first and button 1001 of dialog 143 second.
  // The two help requests checked below are in that order.
  EXPECT_TRUE(Run({L"::click 143 1000", L"::answer SelDescriptionMask 1 \"&L\" 0 0", L"::click 143 1023",
                   L"::click 1094 1053", L"::click 1094 1", L"::click 143 1001", L"::click 143 1"}));
  // The record holds the mask as it was passed in, &N&P, not the answered &L. The last argument is
  // 2 here, where the manual dialog's calls have 0.
  EXPECT_EQ(EditorCalls().back(), L"SelDescriptionMask(\"&N&P\", \"\", 1, 0, 0, 300, 2)");
  EXPECT_EQ(std::wstring(params_.textLayer), L"RC_TEXT");
  EXPECT_EQ(std::wstring(params_.bubbleLayer), L"b") << "only the text layer is chosen";
  const auto& help = cadhost::ui::helpRequests();
  // Fatal on a mismatch, because the checks below index both entries.
  ASSERT_EQ(help.size(), 2u);
  std::wstring layers;
  std::wstring own;
  ASSERT_TRUE(HelpTopicPath(kHelpItemlessLayers, layers));
  ASSERT_TRUE(HelpTopicPath(kHelpItemlessDescription, own));
  EXPECT_EQ(help[0].path, layers);
  EXPECT_EQ(help[1].path, own);
}

// itemLess takes precedence: with it set the topic is 74 whether or not semiAutomatic is set.
// Without it semiAutomatic decides between 72 and 71. The choice depends on the block alone, so no
// dialog is opened.
TEST_F(DescEditDialTest, HelpTopicFollowsTheMode) {
  const struct {
    bool itemLess;
    bool semiAutomatic;
    int topic;
  } cases[] = {{false, false, 71}, {false, true, 72}, {true, false, 74}, {true, true, 74}};
  for (const auto& c : cases) {
    params_.itemLess = c.itemLess;
    params_.semiAutomatic = c.semiAutomatic;
    EXPECT_EQ(CDescEditDial::HelpTopicOf(params_), c.topic);
  }
}

// Without the resource library: "Error loading module" without owner, false.
TEST_F(DescEditDialTest, AMissingResourceLibraryAnswersFalse) {
  cadhost::win::hideModule(dialogs::kDialogResourcesFileName);
  // The script is empty because no dialog comes up to read it. For the same reason the mask that
  // is normally applied at opening must not reach the callback.
  EXPECT_FALSE(Run({}));
  ASSERT_EQ(cadhost::win::recordedMessageBoxes().size(), 1u);
  EXPECT_EQ(cadhost::win::recordedMessageBoxes()[0].text, L"Error loading module");
  EXPECT_EQ(cadhost::win::recordedMessageBoxes()[0].owner, nullptr);
  EXPECT_TRUE(applied_.calls.empty());
}

}  // namespace desc_edit_dial_test
