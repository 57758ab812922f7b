// Shared fixture of the dialog library's tests: the host's records and injections start clean,
// the settings stand-in (the message box) at its defaults, and the shown texts read back.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors/ResourceStrings.h"
#include "ed/EdHost.h"
#include "src/common/units/SettingsStandIn.h"
#include "ui/CWinApp.h"
#include "ui/UiHost.h"
#include "win/WinHost.h"

namespace dialogs_test {

class DialogsTest : public units_testing::SettingsModuleTest {
 protected:
  // The toolkit's and the editor's scripts and records cleared, no resource library current.
  static void ResetUi() {
    cadhost::ui::resetScriptsAndRecords();
    cadhost::ed::resetScriptsAndRecords();
    AfxSetResourceHandle(nullptr);
  }
  // The texts of the message boxes shown so far.
  static std::vector<std::wstring> BoxTexts() {
    std::vector<std::wstring> texts;
    for (const auto& box : cadhost::win::recordedMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  // Message `number` of "MoRcConcrete.fqr", read past the functions under test.
  static std::wstring Message(int number) {
    const wchar_t* text = LoadResourceString(number, kResourceReload);
    return text != nullptr ? text : L"";
  }
};

}  // namespace dialogs_test
