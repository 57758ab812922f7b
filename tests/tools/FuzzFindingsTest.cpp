// The drawings the fuzz targets found faults with (fuzz/findings/), replayed with the
// application loaded as the targets load it: each one either is refused with a message or
// opens, and then what opens saves into what opens: saved in both forms, each saved file opens
// again and saves again into the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DrawingLookups.h"
#include "SavedDrawings.h"
#include "DrawingSession.h"
#include "ExampleDrawing.h"
#include "ScriptRunner.h"
#include "db/AcDbDatabase.h"
#include "db/file/DrawingFiles.h"
#include "db/file/detail/DrawingFileAccess.h"
#include "db/file/detail/DrawingFileFormats.h"
#include "ed/EdHost.h"
#include "support/ProcessTempFolder.h"

// Its own namespace: the tool tests are compiled together, and their helpers share names.
namespace fuzz_findings {
namespace {

using tool_tests::Saved;
using tool_tests::Utf8;
using tool_tests::Working;

const std::filesystem::path kFindings =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "fuzz" / "findings";

std::vector<std::filesystem::path> InputsOf(const char* target) {
  std::vector<std::filesystem::path> inputs;
  for (const auto& entry : std::filesystem::directory_iterator(kFindings / target)) {
    if (entry.is_regular_file()) inputs.push_back(entry.path());
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

// What opened saves into what opens, in both forms, and saved again gives the same bytes.
void ExpectRoundTrips(AcDbDatabase& opened) {
  for (const bool dxf : {true, false}) {
    SCOPED_TRACE(dxf ? "saved as DXF" : "saved in the binary form");
    const std::string first = Saved(opened, dxf);
    AcDbDatabase again;
    const Working working(again);
    std::istringstream in(first);
    const Acad::ErrorStatus es = dxf ? again.dxfIn(in, L"saved.dxf") : again.readDwgFile(in, L"saved.dwg");
    ASSERT_EQ(es, Acad::eOk) << "the saved drawing does not open again: " << Utf8(acdbLastDrawingFileError());
    EXPECT_TRUE(Saved(again, dxf) == first) << "opened again, the drawing saves other bytes";
  }
}

class FuzzFindings : public ::testing::Test {
 protected:
  void SetUp() override {
    std::wstring error;
    ASSERT_TRUE(example_drawing::LoadApplications(error)) << std::string(error.begin(), error.end());
  }
};

TEST_F(FuzzFindings, DxfDrawingsAreRefusedOrSaveIntoWhatOpens) {
  for (const std::filesystem::path& input : InputsOf("fuzz_dxf_drawing")) {
    SCOPED_TRACE(input.filename().string());
    AcDbDatabase drawing;
    const Working working(drawing);
    std::istringstream in(tool_tests::TextOf(input));
    if (drawing.dxfIn(in, L"finding.dxf") != Acad::eOk) {
      EXPECT_STRNE(Utf8(acdbLastDrawingFileError()).c_str(), "") << "refused without a message";
      continue;
    }
    ExpectRoundTrips(drawing);
  }
}

// Read as the fuzz target reads them: the checksums taken but not compared, so that mutated
// records reach their readers.
TEST_F(FuzzFindings, BinaryDrawingsAreRefusedOrSaveIntoWhatOpens) {
  for (const std::filesystem::path& input : InputsOf("fuzz_binary_drawing")) {
    SCOPED_TRACE(input.filename().string());
    AcDbDatabase drawing;
    const Working working(drawing);
    AcDbDatabase fresh(/*buildDefaultDrawing=*/false);
    std::wstring error;
    if (cadhost::db::file::detail::readBinaryDrawingUnverified(tool_tests::TextOf(input), fresh, error) != Acad::eOk) {
      EXPECT_FALSE(error.empty()) << "refused without a message";
      continue;
    }
    AcDbDrawingFileAccess::replaceContents(drawing, fresh);
    ExpectRoundTrips(drawing);
  }
}

// The binary drawings whose fault shows after the edit the target gave them, each with that
// edit as a user types it (the vector the target picked): opened as the target opens them,
// saved in both forms, edited, saved in each form, opened again and saved again, the bytes are
// the same.
TEST_F(FuzzFindings, BinaryDrawingsEditedAsTheTargetEditedThemSaveIntoWhatOpens) {
  struct Case {
    const char* input;
    std::vector<std::wstring> edit;
  };
  const Case cases[] = {
      // A proxy whose class's DXF name holds a NUL, copied: the copy keeps the name whole.
      {"proxy-class-name-with-a-nul-copied-whole.dwg",
       {L"COPY", L"ALL", L"", L"0,0", L"-1000000000,0", L""}},
      // Application records whose table's record is damaged: they are in a table before the
      // copy asks for one.
      {"application-records-without-their-table-copied.dwg", {L"COPY", L"ALL", L"", L"0,0", L"0,100000", L""}},
      // Row cuts whose edge-on ends were not found: moved, saved and opened again, they keep them.
      {"row-cut-ends-not-found-moved-then-saved-again.dwg", {L"MOVE", L"ALL", L"", L"0,0", L"0.5,-1"}},
      // A description of two bars' cuts in one place, one bar erased with its cut: the
      // description counts what the reopened drawing counts.
      {"bar-description-of-two-bars-in-one-place-erased-one.dwg", {L"ERASE", L"#17", L""}},
      {"bar-description-of-two-bars-in-one-place-erased-one-2.dwg", {L"ERASE", L"#17", L""}},
      // The image of a formwork cut the erase takes: saved, it draws what its cut gives now.
      {"image-of-an-erased-formwork-cut-saves-its-old-picture.dwg", {L"ERASE", L"#3C", L""}},
      {"image-of-an-erased-formwork-cut-saves-its-old-picture-2.dwg", {L"ERASE", L"#3C", L""}},
      // Rows moved a billion units away whose paths refused the points they gave: erased with
      // their cuts by the save, which had counted and listed those cuts already.
      {"row-cuts-erased-by-a-far-move-listed-by-their-rows.dwg",
       {L"MOVE", L"ALL", L"", L"0,0", L"1234.5678,1000000000"}},
      {"row-cuts-erased-by-a-far-move-listed-by-their-rows-2.dwg",
       {L"MOVE", L"ALL", L"", L"0,0", L"1234.5678,1000000000"}},
      // A dimensioned row cut that names a row which does not list it, left by the erase that
      // takes that row (through another cut of the row, or through their formwork cut): the
      // dimension saves the cut list the drawing opened again gives.
      {"row-cut-that-its-row-does-not-list-dimensioned-and-left-by-the-erase.dwg", {L"ERASE", L"#54", L""}},
      {"row-cut-that-its-row-does-not-list-dimensioned-and-left-by-the-erase-2.dwg", {L"ERASE", L"#11", L""}},
      {"row-cut-that-its-row-does-not-list-dimensioned-and-left-by-the-erase-3.dwg", {L"ERASE", L"#11", L""}},
      {"row-cut-that-its-row-does-not-list-dimensioned-and-left-by-the-erase-3.dwg", {L"ERASE", L"#54", L""}},
  };
  const std::filesystem::path folder = rebar_test::processTempFolder("fuzz_findings_edited");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  for (const Case& c : cases) {
    for (const char* extension : {".dxf", ".dwg"}) {
      SCOPED_TRACE(std::string(c.input) + ", saved as " + extension);
      const std::filesystem::path first = folder / (std::string("first") + extension);
      const std::filesystem::path again = folder / (std::string("again") + extension);
      std::string error;
      cadhost::ed::resetScriptsAndRecords();
      {
        cadhost::tool::DrawingSession session;
        session.create();
        AcDbDatabase fresh(/*buildDefaultDrawing=*/false);
        std::wstring readError;
        ASSERT_EQ(cadhost::db::file::detail::readBinaryDrawingUnverified(
                      tool_tests::TextOf(kFindings / "fuzz_binary_drawing" / c.input), fresh, readError),
                  Acad::eOk)
            << Utf8(readError.c_str());
        AcDbDrawingFileAccess::replaceContents(*session.database(), fresh);
        // Saved in both forms before the edit, as the target saves it: what those saves drew
        // and kept is what the save after the edit starts from.
        for (const char* before : {"before.dxf", "before.dwg"}) {
          ASSERT_TRUE(session.save((folder / before).string(), error)) << error;
        }
        ASSERT_EQ(cadhost::tool::runScript(c.edit).summary.failed, 0) << "the edit failed";
        ASSERT_TRUE(session.save(first.string(), error)) << error;
      }
      tool_tests::ExpectReopenedSaveIsTheSame(first, again);
    }
  }
  cadhost::ed::resetScriptsAndRecords();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace fuzz_findings
