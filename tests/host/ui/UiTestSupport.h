// Small test dialogs for the toolkit's tests: a resource library with their templates and
// pictures written into a folder of the test process, made the application folder and the
// framework's resource library; script lines pushed with their line numbers; and a guard
// that collects script errors (the test main fails a test on any other).
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ed/EdHost.h"
#include "ed/input/InputQueue.h"
#include "support/ProcessTempFolder.h"
#include "support/ScriptErrors.h"
#include "ui/CWinApp.h"
#include "ui/UiHost.h"
#include "ui/Window.h"
#include "win/ResourceLibraryFormat.h"
#include "win/WinApi.h"
#include "win/WinHost.h"

namespace ui_test {

using cadhost::win::DialogControlKind;
using cadhost::win::DialogControlTemplate;
using cadhost::win::DialogTemplate;

// Dialog 901: an edit, a check box, a radio group of three, a combo box, OK (default),
// Cancel, a push button that closes the dialog with its own id, a list.
inline DialogTemplate formDialog() {
  DialogTemplate form{901, L"Formulář", 200, 120, L"MS Shell Dlg", 8, {}};
  form.controls = {
      {1000, DialogControlKind::kEdit, L"", 7, 7, 100, 12, 0, false},
      {1001, DialogControlKind::kCheckBox, L"Zaškrtnout", 7, 22, 80, 10, 0, false},
      {1002, DialogControlKind::kRadioButton, L"Jedna", 7, 34, 50, 10, 0x00020000 /* WS_GROUP */, false},
      {1003, DialogControlKind::kRadioButton, L"Dvě", 60, 34, 50, 10, 0, false},
      {1004, DialogControlKind::kRadioButton, L"Tři", 113, 34, 50, 10, 0, false},
      {1005, DialogControlKind::kCombo, L"", 7, 48, 100, 60, 0, false},
      {1, DialogControlKind::kDefaultPushButton, L"&OK", 7, 100, 50, 14, 0, true},
      {2, DialogControlKind::kPushButton, L"&Storno", 60, 100, 50, 14, 0, false},
      {1010, DialogControlKind::kPushButton, L"&Znovu", 113, 100, 50, 14, 0, false},
      {1020, DialogControlKind::kList, L"", 120, 7, 70, 60, 0x0405, false},
  };
  return form;
}

// Dialog 902: a small modeless panel with three buttons.
inline DialogTemplate panelDialog() {
  DialogTemplate panel{902, L"Panel", 120, 40, L"MS Shell Dlg", 8, {}};
  panel.controls = {
      {1000, DialogControlKind::kDefaultPushButton, L"&Tvar", 7, 7, 30, 14, 0, true},
      {1001, DialogControlKind::kPushButton, L"&Skrýt", 40, 7, 30, 14, 0, false},
      {1002, DialogControlKind::kPushButton, L"&Zrušit", 73, 7, 30, 14, 0, false},
      {1003, DialogControlKind::kEdit, L"", 7, 24, 60, 12, 0, false},
  };
  return panel;
}

// Dialog 903: a preview that paints itself, an owner-drawn button, a picture radio button.
inline DialogTemplate previewDialog() {
  DialogTemplate preview{903, L"Náhled", 140, 60, L"MS Sans Serif", 8, {}};
  preview.controls = {
      {1019, DialogControlKind::kPushButton, L"Button1", 7, 7, 60, 20, 0, false},
      {1078, DialogControlKind::kOwnerDrawButton, L"Button1", 73, 7, 60, 20, 0, false},
      {1081, DialogControlKind::kPushLikeRadio, L"Radio1", 7, 32, 20, 14, 0x00020080, false},
      {1, DialogControlKind::kDefaultPushButton, L"&ANO", 40, 40, 40, 14, 0, true},
  };
  return preview;
}

inline cadhost::win::ResourceLibraryContent testLibrary() {
  cadhost::win::ResourceLibraryContent content;
  content.strings = {{1, L"Text z knihovny"}};
  content.dialogs = {formDialog(), panelDialog(), previewDialog()};
  content.icons = {{130, 2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}}};
  content.bitmaps = {{135, 1, 1, {0x123456}}, {141, 2, 1, {0xFF0000, 0x00FF00}}};
  content.cursors = {{1001, 1, 1, {0}}};
  return content;
}

inline void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void resetHost() {
  cadhost::ui::resetScriptsAndRecords();
  cadhost::ed::resetScriptsAndRecords();
  cadhost::win::resetScriptsAndRecords();
  AfxSetResourceHandle(nullptr);
}

// The test library loaded as the framework's resource library for each test.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetHost();
    folder_ = rebar_test::processTempFolder("rebar-ui");
    std::filesystem::create_directories(folder_);
    writeFile(folder_ / "UiTest.fqr", cadhost::win::encodeResourceLibrary(testLibrary()));
    cadhost::win::setApplicationFolder(folder_);
    library_ = LoadLibraryW(L"UiTest.fqr");
    ASSERT_NE(library_, nullptr);
    AfxSetResourceHandle(library_);
  }
  void TearDown() override {
    resetHost();
    if (library_ != nullptr) FreeLibrary(library_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Pushes script lines as the file "test.scr" holds them (line numbers from 1).
  static void script(const std::vector<std::wstring>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
      cadhost::ed::input::pushScriptLine(lines[i], L"test.scr:" + std::to_wstring(i + 1));
    }
  }

  std::filesystem::path folder_;
  HMODULE library_ = nullptr;
};

// Collects the script errors while it lives, in place of the test main's handler.
class ExpectedScriptErrors {
 public:
  ExpectedScriptErrors() {
    cadhost::ui::setScriptErrorHandler([this](const cadhost::ui::ScriptError& error) { seen_.push_back(error); });
  }
  ~ExpectedScriptErrors() { rebar_test::failTestsOnScriptErrors(); }
  ExpectedScriptErrors(const ExpectedScriptErrors&) = delete;
  ExpectedScriptErrors& operator=(const ExpectedScriptErrors&) = delete;
  const std::vector<cadhost::ui::ScriptError>& seen() const { return seen_; }

 private:
  std::vector<cadhost::ui::ScriptError> seen_;
};

}  // namespace ui_test
