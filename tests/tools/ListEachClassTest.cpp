// LIST of each of the system's classes on the example drawing shows what a user needs: the
// head line (class, layer, handle), a bar's entry with its figures in millimetres as the
// drawing shows them, a description's rows as shown and what it describes, a dimension's cuts,
// runs and their texts; no control code of a text left unread.
#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "DrawingSession.h"
#include "ExampleDrawing.h"
#include "ScriptRunner.h"
#include "ed/EdHost.h"

namespace {

class ListEachClass : public ::testing::Test {
 protected:
  void SetUp() override {
    cadhost::ed::resetScriptsAndRecords();
    std::wstring loadError;
    ASSERT_TRUE(example_drawing::LoadApplications(loadError)) << std::string(loadError.begin(), loadError.end());
    const std::filesystem::path examples =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "examples";
    std::string error;
    ASSERT_TRUE(session_.open((examples / "formwork.dxf").string(), error)) << error;
  }
  void TearDown() override { cadhost::ed::resetScriptsAndRecords(); }

  // What LIST prints for the object of the handle, picked as a script picks it.
  static std::wstring listed(const std::wstring& handle) {
    cadhost::ed::clearPrintedText();
    const cadhost::tool::ScriptRun run = cadhost::tool::runScript({L"LIST", L"#" + handle, L""});
    EXPECT_EQ(run.summary.failed, 0) << cadhost::ed::printedText();
    return cadhost::ed::printedText();
  }

  cadhost::tool::DrawingSession session_;
};

TEST_F(ListEachClass, EachClassListsWhatAUserNeeds) {
  const std::wstring indent(15, L' ');
  struct Case {
    const wchar_t* handle;
    std::vector<std::wstring> lines;  // each found in the listing, in this order
  };
  const Case cases[] = {
      {L"1D",
       {L"MORCBARREFERENCE Layer: \"0\"  Handle: 1D", indent + L"Diameter : 0.0100     Length : 0.1600",
        indent + L"In millimetres : diameter 10     length 160"}},
      {L"22", {L"MORCBARROWREFERENCE Layer: \"0\"  Handle: 22", indent + L"In millimetres : diameter 10"}},
      {L"24", {L"MORCBARCUT Layer: \"0\"  Handle: 24", indent + L"In millimetres : diameter 8     length 440"}},
      {L"2A", {L"MORCBARROWCUT Layer: \"0\"  Handle: 2A", indent + L"In millimetres : diameter 10"}},
      {L"43",
       {L"MOSHBARDESCRIPTION Layer: \"0\"  Handle: 43", indent + L"Text : 2", indent + L"Text : 2∅10 á 15 mm",
        indent + L"Describes : #2A #25"}},
      {L"4D", {L"MOSHBARDESCRIPTIONPLAIN Layer: \"0\"  Handle: 4D", indent + L"Text : 3∅10",
               indent + L"Describes : #47 #48 #49"}},
      {L"4E", {L"MOSHBARARCDESCRIPTION Layer: \"0\"  Handle: 4E", indent + L"Describes : #4C"}},
      {L"4F", {L"MOSHBARSIDEDESCRIPTION Layer: \"0\"  Handle: 4F", indent + L"Describes : #47"}},
      {L"50", {L"MOSHBARLINEDESCRIPTION Layer: \"0\"  Handle: 50", indent + L"Describes : #4B"}},
      {L"4A",
       {L"MOSHBARROWDIMENSION Layer: \"0\"  Handle: 4A", indent + L"Cuts : #2A", indent + L"Runs : 1",
        indent + L"Run 1 : 2x15=30"}},
      {L"4B",
       {L"MOSHBARROWDIMENSION Layer: \"0\"  Handle: 4B", indent + L"Cuts : #47 #48 #49", indent + L"Run 1 : 2x15",
        indent + L"Descriptions : #50"}},
      {L"5B", {L"MOSHBARARCDIMENSION Layer: \"0\"  Handle: 5B", indent + L"Cuts : #30", indent + L"Runs : 1"}},
      {L"23", {L"MORCCUTVIEW Layer: \"CUTVIEWLIMITS\"  Handle: 23"}},
      {L"10", {L"MORCFORMWORK Layer: \"0\"  Handle: 10", L"Wall"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.handle, c.handle + std::wcslen(c.handle)));
    const std::wstring text = listed(c.handle);
    std::size_t at = 0;
    for (const std::wstring& line : c.lines) {
      at = text.find(line, at);
      ASSERT_NE(at, std::wstring::npos) << "missing: " << std::string(line.begin(), line.end());
    }
    EXPECT_EQ(text.find(L"%%"), std::wstring::npos) << "a control code shown as typed";
  }
}

}  // namespace
