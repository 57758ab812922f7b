// Shared frame of the tests of one dialog class: the host's UI records start clean, a drawing
// script answers the dialog while the editor waits for a point, the layer standard, the
// registry (a fresh configuration folder) and the help folder are the stand-ins', and a
// dialog's look is compared with its golden snapshot (the SVG text, golden/<name>.svg in the test folder, beside the
// tests; REBAR_UPDATE_GOLDEN=1 writes it anew).
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/TextCodec.h"
#include "dialogs/ModelessDialogs.h"
#include "ed/EdHost.h"
#include "ed/input/AcEdInput.h"
#include "ed/input/InputQueue.h"
#include "interfaces/DescriptionDialogs.h"
#include "src/common/wrappers/WrappersTestSupport.h"
#include "src/dialogs/DialogsTestSupport.h"
#include "support/LoadedModule.h"
#include "ui/CWinApp.h"
#include "ui/Snapshot.h"
#include "ui/UiHost.h"

namespace dialogs_test {

class DialogHomeTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    ResetUi();
    ASSERT_TRUE(layers_);
    layers_.procedure<void()>("StandInResetStandard")();
    savedHelp_ = std::getenv("FQRCHLP") != nullptr ? std::getenv("FQRCHLP") : "";
    ::setenv("FQRCHLP", REBAR_HELP_DIR, 1);
  }
  void TearDown() override {
    for (const ModelessKind kind : {ModelessKind::kManualDescription, ModelessKind::kItemless}) {
      EndModelessDialog(kind);
      DeleteWindowlessModelessDialog(kind);
    }
    layers_.procedure<void()>("StandInResetStandard")();
    if (savedHelp_.empty()) {
      ::unsetenv("FQRCHLP");
    } else {
      ::setenv("FQRCHLP", savedHelp_.c_str(), 1);
    }
    ResetUi();
    DialogsTest::TearDown();
  }
  // Makes the dialog of the kind on the block through the modeless frame, owned by the host's
  // main window; null when it was not made.
  template <class Dialog>
  static Dialog* OpenModeless(ModelessKind kind, DescDialogParams& params) {
    const bool made = CreateModelessDialog(
        kind, cadhost::ui::mainWindow(), [&params](CWnd* parent, std::unique_ptr<CResourceFqr> scope) {
          return MakeModelessDialog<Dialog>(parent, std::move(scope), &params, nullptr);
        });
    return made ? static_cast<Dialog*>(CurrentModelessDialog(kind)) : nullptr;
  }
  // The script's lines, then a point prompt that runs the UI items before it; its status.
  static int RunScript(const std::vector<std::wstring>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      cadhost::ed::input::pushScriptLine(lines[i], L"dialog.scr:" + std::to_wstring(i + 1));
    }
    ads_point point = {};
    return acedGetPoint(nullptr, L"Point: ", point);
  }
  // The dialog's SVG against golden/<name>.svg.
  static void ExpectGolden(HWND dialog, const std::string& name) {
    const std::filesystem::path golden = std::filesystem::path(REBAR_DIALOG_GOLDEN_DIR) / (name + ".svg");
    const std::string svg = cadhost::ui::dialogSvg(dialog);
    if (const char* update = std::getenv("REBAR_UPDATE_GOLDEN"); update != nullptr && std::string(update) == "1") {
      std::ofstream(golden, std::ios::binary) << svg;
    }
    std::stringstream expected;
    expected << std::ifstream(golden, std::ios::binary).rdbuf();
    EXPECT_EQ(svg, expected.str()) << "golden snapshot " << golden;
  }
  // A text (a display list) against golden/<name>.txt, written anew the same way.
  static void ExpectGoldenText(const std::wstring& text, const std::string& name) {
    const std::filesystem::path golden = std::filesystem::path(REBAR_DIALOG_GOLDEN_DIR) / (name + ".txt");
    const std::string utf8 = cadhost::base::toUtf8(text, cadhost::base::Utf8Form::kStandard);
    if (const char* update = std::getenv("REBAR_UPDATE_GOLDEN"); update != nullptr && std::string(update) == "1") {
      std::ofstream(golden, std::ios::binary) << utf8;
    }
    std::stringstream expected;
    expected << std::ifstream(golden, std::ios::binary).rdbuf();
    EXPECT_EQ(utf8, expected.str()) << "golden display list " << golden;
  }
  // What the control painted when the dialog was painted last: its display-list lines.
  static std::wstring PaintedControl(HWND dialog, int id) {
    cadhost::ui::paintDialog(dialog);
    const std::wstring all = cadhost::ui::paintedContent(dialog);
    const std::wstring header = L"[" + std::to_wstring(id) + L"]\n";
    const std::size_t start = all.find(header);
    if (start == std::wstring::npos) return L"";
    const std::size_t end = all.find(L"\n[", start + header.size());
    return all.substr(start + header.size(), end == std::wstring::npos ? std::wstring::npos : end + 1 - start - header.size());
  }
  // The help path the viewer got last.
  static std::wstring LastHelpPath() {
    const auto& requests = cadhost::ui::helpRequests();
    return requests.empty() ? L"" : requests.back().path;
  }

  testing_support::LoadedModule layers_{L"MoRcLayerManager.arx"};
  wrappers_testing::TemporaryConfigFolder config_{"dialogs"};

 private:
  std::string savedHelp_;
};

}  // namespace dialogs_test
