// The command module of the descriptions: each command binds its description function of
// MoShDescription.arx by name when it runs (the manual description in a drawing without bar cuts
// says so with message 5625, and the command, having made no description, says so and fails), and
// a missing application is named on the command line.
#include <gtest/gtest.h>

#include "ed/EdHost.h"
#include "ed/commands/CommandLine.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/HostLinker.h"
#include "src/description/commands/CommandsTestSupport.h"
#include "win/WinHost.h"

namespace description_commands_test {
namespace {

class DescriptionCommands : public mask_test_support::MaskDrawing {
 protected:
  static void SetUpTestSuite() {
    MaskDrawing::SetUpTestSuite();
    ASSERT_TRUE(acrxDynamicLinker->loadApp(L"MoRcDescCommands", AcadApp::kOnLoadRequest, /*printit=*/false));
  }
};

TEST_F(DescriptionCommands, TheDescriptionCommandsRunTheirFunctionsByName) {
  for (const wchar_t* command : {L"MORCMUC", L"MORCSUC", L"MORCBDESC"}) {
    SCOPED_TRACE(testing::Message() << command);
    cadhost::win::resetScriptsAndRecords();
    cadhost::ed::clearPrintedText();
    EXPECT_EQ(cadhost::ed::commands::runCommand(command), RTERROR) << "nothing made counts as failed";
    const auto& boxes = cadhost::win::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << "the function ran and found no bar cut";
    EXPECT_NE(boxes[0].text.find(L"řez prutu"), std::wstring::npos) << "message 5625";
    EXPECT_NE(cadhost::ed::printedText().find(std::wstring(command) + L": no description was made."),
              std::wstring::npos);
  }
}

TEST_F(DescriptionCommands, AMissingApplicationIsNamed) {
  cadhost::win::hideModule(L"MoShDescription.arx");
  cadhost::ed::commands::runCommand(L"MORCMUC");
  cadhost::win::unhideModule(L"MoShDescription.arx");
  EXPECT_NE(cadhost::ed::printedText().find(L"Unable to find : MoShDescription.arx"), std::wstring::npos);
  EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty());
}

}  // namespace
}  // namespace description_commands_test
