// The stand-ins of the product line's dialogs the dialog library binds by name: the
// concrete-standard module's shape editor and settings dialogs and the bar-summary dialog
// library's scheme settings and the formwork application's layer tool, each recording what it
// was given and answering what the drawing script or a test queued (or its default: cancelled,
// nothing changed).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/units/SettingsAccess.h"
#include "ed/EdHost.h"
#include "ed/input/InputQueue.h"
#include "interfaces/FormworkProcedures.h"
#include "interfaces/BarModuleProcedures.h"
#include "interfaces/ConcreteModule.h"
#include "interfaces/SchemeCutParams.h"
#include "interfaces/settings/FQDataBarDraw.h"
#include "src/common/units/SettingsStandIn.h"
#include "support/LoadedModule.h"
#include "win/WinHost.h"

namespace stand_in_dialogs_test {

using QueueAnswer = void(const char*, int, const wchar_t* const*, int);

class StandInDialogs : public units_testing::SettingsModuleTest {
 protected:
  void SetUp() override {
    SettingsModuleTest::SetUp();
    // The modules are loaded by the member initializers, before SetUp runs, so a failed load shows
    // up here, ahead of the calls into them.
    ASSERT_TRUE(concrete_);
    ASSERT_TRUE(summary_);
    concrete_.procedure<void()>("StandInClearCalls")();
    concrete_.procedure<void()>("StandInClearAnswers")();
    summary_.procedure<void()>("StandInReset")();
  }
  // The result becomes the return value of the call that takes this answer. How the values are
  // read depends on the procedure: the shape editor takes a mask and two flags, the scheme
  // settings take Name=value pairs. They cross the module boundary as a plain array and a count.
  void Queue(const testing_support::LoadedModule& module, const char* procedure, int result,
             const std::vector<const wchar_t*>& values) const {
    module.procedure<QueueAnswer>("StandInQueueAnswer")(procedure, result, values.data(),
                                                        static_cast<int>(values.size()));
  }
  std::vector<std::wstring> ConcreteCalls() const {
    std::vector<std::wstring> calls;
    const int count = concrete_.procedure<int()>("StandInCallCount")();
    // Each recorded text is copied into a wstring, so the list does not depend on the module's
    // storage afterwards.
    for (int i = 0; i < count; ++i) calls.emplace_back(concrete_.procedure<const wchar_t*(int)>("StandInCall")(i));
    return calls;
  }

  testing_support::LoadedModule concrete_{concrete_module::kFileName};
  testing_support::LoadedModule summary_{bar_summary_dialogs::kFileName};
};

TEST_F(StandInDialogs, TheShapeEditorRecordsItsArgumentsAndAnswersWhatWasQueued) {
  // The Proc types are function pointers while procedure takes a function type, hence
  // remove_pointer_t.
  auto edit = concrete_.procedure<std::remove_pointer_t<concrete_module::SelDescriptionMaskProc>>(
      concrete_module::kSelDescriptionMaskName);
  ASSERT_NE(edit, nullptr);
  Queue(concrete_, concrete_module::kSelDescriptionMaskName, 1, {L"&N&P&D1\\&L1", L"1", L"1"});
  // Answers are taken in the order queued: the first call gets result 1, the second gets this one.
  // The values given with result 2 are there to show that they are not applied.
  Queue(concrete_, concrete_module::kSelDescriptionMaskName, 2, {L"ignored", L"1", L"1"});

  int inCircleOrBox = 0;
  int withoutRefLine = 1;
  wchar_t output[300] = L"old";
  EXPECT_EQ(edit(L"&I", L"", 1, &inCircleOrBox, &withoutRefLine, output, 300, nullptr, 0), 1);
  EXPECT_EQ(std::wstring(output), L"&N&P&D1\\&L1");
  EXPECT_EQ(inCircleOrBox, 1);
  EXPECT_EQ(withoutRefLine, 1);

  // Another answer, then none (cancelled): nothing changes.
  wchar_t unchanged[300] = L"old";
  int flag = 0;
  // One variable serves both flag arguments, so a write through either pointer would show in the
  // check below. The first of these calls returns the queued 2, the second finds the queue empty
  // and returns 0.
  EXPECT_EQ(edit(L"&I", L"", 1, &flag, &flag, unchanged, 300, nullptr, 2), 2);
  EXPECT_EQ(edit(L"&I", L"", 1, &flag, &flag, unchanged, 300, nullptr, 2), 0);
  EXPECT_EQ(std::wstring(unchanged), L"old");
  EXPECT_EQ(flag, 0);

  // A mask longer than the buffer is cut to it.
  Queue(concrete_, concrete_module::kSelDescriptionMaskName, 1, {L"abcdef", L"0", L"0"});
  wchar_t small[4] = L"";
  // A size of 4 leaves room for three characters and the terminator, so abcdef becomes abc.
  EXPECT_EQ(edit(L"&I", L"", 1, &flag, &flag, small, 4, nullptr, 0), 1);
  EXPECT_EQ(std::wstring(small), L"abc");

  // The records hold the flags as they were on entry: the first call shows 0 and 1 although the
  // answer then set both to 1. The number after them is the buffer size, and the last one is the
  // final argument.
  EXPECT_EQ(ConcreteCalls(), (std::vector<std::wstring>{
                                 L"SelDescriptionMask(\"&I\", \"\", 1, 0, 1, 300, 0)",
                                 L"SelDescriptionMask(\"&I\", \"\", 1, 0, 0, 300, 2)",
                                 L"SelDescriptionMask(\"&I\", \"\", 1, 0, 0, 300, 2)",
                                 L"SelDescriptionMask(\"&I\", \"\", 1, 0, 0, 4, 0)",
                             }));
}

TEST_F(StandInDialogs, TheSettingsDialogsEditTheCurrentRowStyleOrNothing) {
  FQDataBarDraw* barDraw = CurrentDataBarDraw();
  ASSERT_NE(barDraw, nullptr);
  // Both dialogs change this field of the current settings, which they are not handed as an
  // argument. The start value 2 differs from the answers 7 and 4, so each change can be seen.
  barDraw->rowStyle = 2;
  auto barDrawDialog =
      concrete_.procedure<std::remove_pointer_t<concrete_module::BarDrawDlgExProc>>(concrete_module::kBarDrawDlgExName);
  auto rowStyleDialog = concrete_.procedure<std::remove_pointer_t<concrete_module::RowDrawStyleDlgProc>>(
      concrete_module::kRowDrawStyleDlgName);
  ASSERT_NE(barDrawDialog, nullptr);
  ASSERT_NE(rowStyleDialog, nullptr);

  barDrawDialog(1);  // nothing queued: cancelled
  EXPECT_EQ(barDraw->rowStyle, 2);
  Queue(concrete_, concrete_module::kBarDrawDlgExName, 1, {L"7"});
  barDrawDialog(1);
  EXPECT_EQ(barDraw->rowStyle, 7);
  Queue(concrete_, concrete_module::kRowDrawStyleDlgName, 1, {L"4"});
  rowStyleDialog();
  EXPECT_EQ(barDraw->rowStyle, 4);
  // The cancelled call is recorded as well, so BarDrawDlgEx appears twice.
  EXPECT_EQ(ConcreteCalls(),
            (std::vector<std::wstring>{L"BarDrawDlgEx(1)", L"BarDrawDlgEx(1)", L"RowDrawStyleDlg()"}));
}

TEST_F(StandInDialogs, TheSchemeSettingsDialogEditsTheSettingsInPlace) {
  auto showDlgCut = summary_.procedure<std::remove_pointer_t<bar_summary_dialogs::ShowDlgCutProc>>(
      bar_summary_dialogs::kShowDlgCutName);
  ASSERT_NE(showDlgCut, nullptr);
  // Zeroed first, so the fields not set below have a known value in the recorded text.
  SchemeCutParams settings{};
  settings.Height = 0.002;
  settings.WFactor = 1.0;
  settings.GapFactor = 0.4;
  settings.DrawDiam = 1;
  settings.DescSeg = 1;
  std::wcscpy(settings.SegTStyle, L"STANDARD");
  // Not a real window: the value is only passed through and compared with the recorded one.
  const HWND parent = reinterpret_cast<HWND>(0x42);

  EXPECT_EQ(showDlgCut(&settings, parent), 0);  // cancelled
  EXPECT_EQ(settings.Height, 0.002);
  // Only the named fields change; WFactor is not named and keeps its 1.0.
  Queue(summary_, bar_summary_dialogs::kShowDlgCutName, 1, {L"Height=0.003", L"SegTStyle=ISO", L"ColACAD=5"});
  EXPECT_EQ(showDlgCut(&settings, parent), 1);
  EXPECT_EQ(settings.Height, 0.003);
  EXPECT_EQ(std::wstring(settings.SegTStyle), L"ISO");
  EXPECT_EQ(settings.ColACAD, 5);
  EXPECT_EQ(settings.WFactor, 1.0);

  ASSERT_EQ(summary_.procedure<int()>("StandInCallCount")(), 2);
  HWND recordedParent = nullptr;
  const wchar_t* first = summary_.procedure<const wchar_t*(int, HWND*)>("StandInCall")(0, &recordedParent);
  ASSERT_NE(first, nullptr);
  // Index 0 is the cancelled call. Its text holds the settings as they were passed in, with height
  // 0.002 and style STANDARD, so it must not follow the later edit to 0.003 and ISO.
  EXPECT_EQ(std::wstring(first), L"showDlgCut(STANDARD, 0.002000, 1.000000, 0.400000, 0, 0, 1, 1)");
  EXPECT_EQ(recordedParent, parent);
}

TEST_F(StandInDialogs, TheDrawingScriptAnswersEachStandInBeforeItsQueue) {
  cadhost::ed::resetScriptsAndRecords();
  testing_support::LoadedModule formwork(formwork_procedures::kFormworkFileName);
  ASSERT_TRUE(formwork);
  // The fixture's SetUp does not cover the formwork module, so its layer tool is reset here and
  // again at the end.
  formwork.procedure<void()>("StandInResetLayerButton")();
  auto edit = concrete_.procedure<std::remove_pointer_t<concrete_module::SelDescriptionMaskProc>>(
      concrete_module::kSelDescriptionMaskName);
  auto barDrawDialog =
      concrete_.procedure<std::remove_pointer_t<concrete_module::BarDrawDlgExProc>>(concrete_module::kBarDrawDlgExName);
  auto showDlgCut = summary_.procedure<std::remove_pointer_t<bar_summary_dialogs::ShowDlgCutProc>>(
      bar_summary_dialogs::kShowDlgCutName);
  auto layerTool = formwork.procedure<std::remove_pointer_t<formwork_procedures::LayerButtonUniversalProc>>(
      formwork_procedures::kLayerButtonUniversalName);
  ASSERT_TRUE(edit && barDrawDialog && showDlgCut && layerTool);
  // The queues answer differently from the script.
  Queue(concrete_, concrete_module::kSelDescriptionMaskName, 1, {L"&Q", L"0", L"0"});
  Queue(concrete_, concrete_module::kBarDrawDlgExName, 1, {L"9"});
  Queue(summary_, bar_summary_dialogs::kShowDlgCutName, 1, {L"Height=0.009"});
  // The layer tool answers with a bare bool, so it has its own queueing procedure instead of the
  // result and values of the others.
  formwork.procedure<void(bool)>("StandInQueueLayerButtonAnswer")(false);
  // Each line gives the procedure name, the result and then the values. The mask is quoted because
  // it contains a space; without the quotes it would split into two values.
  const std::vector<std::wstring> script = {
      L"::answer SelDescriptionMask 1 \"&D &L\" 1 0", L"::answer BarDrawDlgEx 1 5",
      L"::answer showDlgCut 1 Height=0.005 SegTStyle=ISO", L"::answer LayerButtonUniversal 1"};
  for (std::size_t i = 0; i < script.size(); ++i) {
    // The second argument labels the line with its source, counted from 1: answers.scr:1 to
    // answers.scr:4.
    cadhost::ed::input::pushScriptLine(script[i], L"answers.scr:" + std::to_wstring(i + 1));
  }

  int inCircleOrBox = 0;
  // The flags start at 0 and 1 and the script answers 1 and 0, so both writes can be seen.
  int withoutRefLine = 1;
  wchar_t mask[300] = L"";
  EXPECT_EQ(edit(L"&I", L"", 1, &inCircleOrBox, &withoutRefLine, mask, 300, nullptr, 0), 1);
  EXPECT_EQ(std::wstring(mask), L"&D &L");
  EXPECT_EQ(inCircleOrBox, 1);
  EXPECT_EQ(withoutRefLine, 0);
  FQDataBarDraw* barDraw = CurrentDataBarDraw();
  ASSERT_NE(barDraw, nullptr);
  barDrawDialog(1);
  EXPECT_EQ(barDraw->rowStyle, 5);
  SchemeCutParams settings{};
  EXPECT_EQ(showDlgCut(&settings, nullptr), 1);
  EXPECT_EQ(settings.Height, 0.005);
  EXPECT_EQ(std::wstring(settings.SegTStyle), L"ISO");
  EXPECT_TRUE(layerTool(8));
  // Four calls have used up the four lines. The queued answers are still waiting, because a call
  // answered by the script takes nothing from its queue.
  EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);

  // The script used up, the queues answer.
  EXPECT_EQ(edit(L"&I", L"", 1, &inCircleOrBox, &withoutRefLine, mask, 300, nullptr, 0), 1);
  EXPECT_EQ(std::wstring(mask), L"&Q");
  barDrawDialog(1);
  EXPECT_EQ(barDraw->rowStyle, 9);
  EXPECT_EQ(showDlgCut(&settings, nullptr), 1);
  EXPECT_EQ(settings.Height, 0.009);
  EXPECT_FALSE(layerTool(7));
  int kinds[2] = {};
  // Calls are listed in order whichever source answered them: 8 from the script, then 7 from the
  // queue. The return value is their number.
  EXPECT_EQ(formwork.procedure<int(int*, int)>("StandInLayerButtonKinds")(kinds, 2), 2);
  EXPECT_EQ(kinds[0], 8);
  EXPECT_EQ(kinds[1], 7);
  formwork.procedure<void()>("StandInResetLayerButton")();
  cadhost::ed::resetScriptsAndRecords();
}

}  // namespace stand_in_dialogs_test

namespace stand_in_dialogs_test {

// Every stand-in the system binds by name can be made absent as a whole module and one export
// at a time; the module's other exports stay bound when one is hidden.
TEST(StandInBinding, EachStandInIsAbsentAsAModuleAndPerExport) {
  const struct {
    const wchar_t* module;
    const char* procedure;
    // Another export of the same module, which must still be found while the procedure is hidden.
    const char* sibling;
  } cases[] = {
      {concrete_module::kFileName, concrete_module::kSelDescriptionMaskName, concrete_module::kBarDrawDlgExName},
      {concrete_module::kFileName, concrete_module::kBarDrawDlgExName, concrete_module::kRowDrawStyleDlgName},
      {concrete_module::kFileName, concrete_module::kRowDrawStyleDlgName, concrete_module::kSelDescriptionMaskName},
      {concrete_module::kFileName, "ReadMaxLength", concrete_module::kSelDescriptionMaskName},
      {bar_summary_application::kFileName, bar_summary_application::kDroopScheme2CutName, "replaceAllItems"},
      {bar_summary_application::kFileName, "replaceAllItems", bar_summary_application::kDroopScheme2CutName},
      {bar_summary_dialogs::kFileName, bar_summary_dialogs::kShowDlgCutName, "StandInCallCount"},
      {formwork_procedures::kFormworkFileName, formwork_procedures::kLayerButtonUniversalName, "acrxEntryPoint"},
  };
  // Hidden modules and exports are state outside this test, so it starts from none and clears them
  // again at the end.
  cadhost::win::resetInjections();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.procedure);
    {
      testing_support::LoadedModule module(c.module);
      ASSERT_TRUE(module);
      // Shows that the export exists to begin with; otherwise the null result after hiding it
      // would prove nothing.
      EXPECT_NE(GetProcAddress(module.handle(), c.procedure), nullptr);
    }
    cadhost::win::hideExport(c.module, c.procedure);
    {
      // Loaded anew after the hiding, in a scope of its own, so the lookups do not reuse the
      // earlier module object.
      testing_support::LoadedModule module(c.module);
      ASSERT_TRUE(module);
      EXPECT_EQ(GetProcAddress(module.handle(), c.procedure), nullptr);
      EXPECT_NE(GetProcAddress(module.handle(), c.sibling), nullptr);
    }
    // The export is restored before the whole module is hidden, so the two cases are tested apart.
    // Later rows use the same modules and need both undone.
    cadhost::win::unhideExport(c.module, c.procedure);
    cadhost::win::hideModule(c.module);
    EXPECT_EQ(LoadLibraryW(c.module), nullptr);
    cadhost::win::unhideModule(c.module);
  }
  cadhost::win::resetInjections();
}

}  // namespace stand_in_dialogs_test
