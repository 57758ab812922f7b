// The small exports of the dialog library bound by name: RowQuestion shows dialog 142 from the
// library's resources, answered by the drawing script, and its snapshot shows the question and
// both buttons; InvalidateWindow invalidates the whole window; the library's application object
// lives while the library is loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "ed/EdHost.h"
#include "ed/input/InputQueue.h"
#include "interfaces/DescriptionDialogs.h"
#include "src/dialogs/DialogsTestSupport.h"
#include "support/LoadedModule.h"
#include "support/ProcessTempFolder.h"
#include "ui/CDialog.h"
#include "ui/CWinApp.h"
#include "ui/Snapshot.h"
#include "ui/UiHost.h"
#include "ui/Window.h"

namespace row_question_test {

namespace dialogs = description_dialogs;
namespace fs = std::filesystem;

// Calls the library's exports through procedures looked up by name and checks their results
// against what the simulated host recorded. A fixture test that opens the question queues its
// script lines first and then makes the call, which consumes them as the dialog's input before it
// returns. Queues, records and the current resource handle are shared with other tests, so the
// fixture clears them before and after each test. The last test does without the fixture, since it
// must start with the library not loaded.
class SmallExports : public dialogs_test::DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    ResetUi();
    // A fatal assertion in SetUp keeps the test body from running, so the tests call rowQuestion_
    // without checking it again.
    ASSERT_TRUE(library_);
    rowQuestion_ = library_.procedure<std::remove_pointer_t<dialogs::RowQuestionProc>>(dialogs::kRowQuestionName);
    ASSERT_NE(rowQuestion_, nullptr);
  }
  void TearDown() override {
    ResetUi();
    DialogsTest::TearDown();
  }
  // Clearing the resource handle matters after the InvalidateWindow test, whose resource module is
  // a local already gone when TearDown runs.
  static void ResetUi() {
    cadhost::ui::resetScriptsAndRecords();
    cadhost::ed::resetScriptsAndRecords();
    cadhost::ui::setSnapshotFolder({});
    AfxSetResourceHandle(nullptr);
  }
  // Only queues the lines, so it has to come before the call that reads them; the first line is
  // labelled question.scr:1.
  static void Script(const std::vector<std::wstring>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      cadhost::ed::input::pushScriptLine(lines[i], L"question.scr:" + std::to_wstring(i + 1));
    }
  }

  testing_support::LoadedModule library_{dialogs::kDialogLibraryFileName};
  dialogs::RowQuestionProc rowQuestion_ = nullptr;
};

TEST_F(SmallExports, RowQuestionAnswersAsTheScriptClicks) {
  struct Case {
    std::vector<std::wstring> script;
    int answer;
  };
  // Only button 1 (IDOK) gives 1; button 2 (IDCANCEL), Esc and closing the window all count as no.
  const Case cases[] = {
      {{L"::click 142 1"}, 1},
      {{L"::click 142 2"}, 0},
      {{L"::key 142 2 Esc"}, 0},
      {{L"::close 142"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script.front());
    Script(c.script);
    EXPECT_EQ(rowQuestion_(cadhost::ui::mainWindow()), c.answer);
    // A line left in the queue would be taken as input by the next case.
    EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
    EXPECT_EQ(cadhost::win::moduleRefCount(dialogs::kDialogResourcesFileName), 0) << "the scope ended";
  }
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(SmallExports, RowQuestionWithoutItsResourcesFailsOwnedByTheParent) {
  cadhost::win::hideModule(dialogs::kDialogResourcesFileName);
  const HWND parent = cadhost::ui::mainWindow();
  // No script is queued because no dialog is to open; -1 keeps this failure distinct from the
  // answer 0.
  EXPECT_EQ(rowQuestion_(parent), -1);
  ASSERT_EQ(BoxTexts(), std::vector<std::wstring>{L"Resource initialization error"});
  EXPECT_EQ(cadhost::win::recordedMessageBoxes().front().owner, parent);
}

TEST_F(SmallExports, RowQuestionsSnapshotShowsItsTextAndButtons) {
  const fs::path folder = rebar_test::processTempFolder("row-question");
  fs::remove_all(folder);
  fs::create_directories(folder);
  cadhost::ui::setSnapshotFolder(folder);
  // The snapshot has to come before the click, which ends the dialog.
  Script({L"::snapshot 142 row-question", L"::click 142 1"});
  EXPECT_EQ(rowQuestion_(cadhost::ui::mainWindow()), 1);

  std::stringstream svg;
  svg << std::ifstream(folder / "row-question.svg", std::ios::binary).rdbuf();
  // The bracket before each text makes it match from its beginning, so a longer label ending in NE
  // does not pass.
  for (const char* expected : {">VELKOR-B</text>", ">Zvýrazněné pruty popsat jako řadu ?</text>", ">ANO</text>",
                               ">NE</text>"}) {
    EXPECT_NE(svg.str().find(expected), std::string::npos) << expected << "\n" << svg.str();
  }
  char signature[4] = {};
  std::ifstream(folder / "row-question.png", std::ios::binary).read(signature, 4);
  // A PNG file has the letters in its bytes 1 to 3, after a non-text byte; a missing file leaves
  // zeros and fails here.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  fs::remove_all(folder);
}

TEST_F(SmallExports, InvalidateWindowInvalidatesTheWholeWindow) {
  auto invalidate = library_.procedure<std::remove_pointer_t<dialogs::InvalidateWindowProc>>(
      dialogs::kInvalidateWindowName);
  ASSERT_NE(invalidate, nullptr);
  testing_support::LoadedModule resources(dialogs::kDialogResourcesFileName);
  // Template 142 is in the resource library, which must be current before Create looks for it.
  AfxSetResourceHandle(resources.handle());
  CDialog panel;
  ASSERT_TRUE(panel.Create(142));
  // Compared as a difference, since creating the panel may already have invalidated it.
  const int before = cadhost::ui::window(panel.m_hWnd)->invalidations;
  EXPECT_EQ(invalidate(panel.m_hWnd), TRUE);
  EXPECT_EQ(cadhost::ui::window(panel.m_hWnd)->invalidations, before + 1);
  EXPECT_TRUE(cadhost::ui::window(panel.m_hWnd)->invalid);
  // A window of the host (the document window) is invalidated too; no window is not.
  const HWND document = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10100));
  EXPECT_EQ(invalidate(document), TRUE);
  EXPECT_EQ(cadhost::ui::foreignInvalidations(), std::vector<HWND>{document});
  EXPECT_EQ(invalidate(nullptr), FALSE);
  panel.DestroyWindow();
}

TEST(DialogLibrary, ItsApplicationObjectLivesWhileTheLibraryIsLoaded) {
  ASSERT_EQ(cadhost::win::moduleRefCount(dialogs::kDialogLibraryFileName), 0);
  CWinApp* before = AfxGetApp();
  {
    const testing_support::LoadedModule library(dialogs::kDialogLibraryFileName);
    ASSERT_TRUE(library);
    EXPECT_NE(AfxGetApp(), nullptr);
    EXPECT_NE(AfxGetApp(), before);
  }
  EXPECT_EQ(AfxGetApp(), before);
}

}  // namespace row_question_test
