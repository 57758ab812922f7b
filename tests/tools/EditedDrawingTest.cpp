// A drawing edited and saved is a drawing that reopens as itself: the example drawing, opened
// with the application loaded, edited by one of the ordinary commands (an erase of each class
// it holds, COPY ALL, MOVE, ROTATE, MIRROR, U, EXPLODE of each kind), saved, opened again and
// saved again gives the same bytes, in both forms. Whatever a saved value depends on is
// recomputed before the save or read back as saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "DrawingLookups.h"
#include "SavedDrawings.h"
#include "DrawingSession.h"
#include "ExampleDrawing.h"
#include "ScriptRunner.h"
#include "ed/EdHost.h"
#include "support/ProcessTempFolder.h"

// Its own namespace: the tool tests are compiled together, and their helpers share names.
namespace edited_drawing {
namespace {

using tool_tests::kExamples;

// One edit: the script lines a user types (an empty line is Enter).
struct Edit {
  const char* what;
  std::vector<std::wstring> lines;
};

std::vector<std::wstring> Erase(const wchar_t* pick) { return {L"ERASE", pick, L""}; }
std::vector<std::wstring> Explode(const wchar_t* pick) { return {L"EXPLODE", pick, L""}; }

// The example drawing's objects by handle (examples/README.md). A placed bar and the formwork
// do not explode (they stay whole, and the command counts as failed), so they are not edits.
// COPY asks for further second points until Enter.
const std::vector<Edit>& Edits() {
  static const std::vector<Edit> edits = {
      {"erase the formwork", Erase(L"#10")},
      {"erase a formwork cut", Erase(L"#11")},
      {"erase a placed bar", Erase(L"#1B")},
      {"erase the ring bar", Erase(L"#21")},
      {"erase the spring bar", Erase(L"#2C")},
      {"erase a bar row", Erase(L"#22")},
      {"erase the variable row", Erase(L"#38")},
      {"erase the cut view", Erase(L"#23")},
      {"erase a bar cut", Erase(L"#24")},
      {"erase the ring cut", Erase(L"#29")},
      {"erase a row cut", Erase(L"#2A")},
      {"erase a boundary line", Erase(L"#36")},
      {"erase the view's title", Erase(L"#3B")},
      {"erase the scale label", Erase(L"#3C")},
      {"erase the section mark", Erase(L"#42")},
      {"erase the bar description", Erase(L"#43")},
      {"erase a bar-row dimension", Erase(L"#4A")},
      {"erase the plain description", Erase(L"#4D")},
      {"erase the arc description", Erase(L"#4E")},
      {"erase the side description", Erase(L"#4F")},
      {"erase the line description", Erase(L"#50")},
      {"erase the arc dimension", Erase(L"#5B")},
      {"move a placed bar", {L"MOVE", L"#1D", L"", L"0,0", L"0,-5"}},
      {"move all", {L"MOVE", L"ALL", L"", L"0,0", L"300,100"}},
      {"erase the variable row, then U", {L"ERASE", L"#38", L"", L"U"}},
      {"erase a formwork cut, then U", {L"ERASE", L"#11", L"", L"U"}},
      {"copy all, then U", {L"COPY", L"ALL", L"", L"0,0", L"2000,0", L"", L"U"}},
      // A copied variable row changes its definition's mean lengths; a copied section mark
      // draws with the continuous linetype as its source does.
      {"copy all", {L"COPY", L"ALL", L"", L"0,0", L"2000,0", L""}},
      // A turned bar's cuts are saved as a reader recomputes them.
      {"rotate a placed bar", {L"ROTATE", L"#1C", L"", L"50,20", L"10"}},
      {"rotate all", {L"ROTATE", L"ALL", L"", L"0,0", L"30"}},
      {"mirror all keeping the source", {L"MIRROR", L"ALL", L"", L"0,-500", L"1000,-500", L"N"}},
      {"mirror all", {L"MIRROR", L"ALL", L"", L"0,-500", L"1000,-500", L"Y"}},
      {"explode a bar row", Explode(L"#22")},
      {"explode the variable row", Explode(L"#38")},
      {"explode a bar cut", Explode(L"#24")},
      {"explode a row cut", Explode(L"#2A")},
      {"explode the cut view", Explode(L"#23")},
      {"explode the bar description", Explode(L"#43")},
      {"explode a bar-row dimension", Explode(L"#4A")},
      {"explode the ring cut", Explode(L"#29")},
      {"explode the section mark", Explode(L"#42")},
      {"explode the scale label", Explode(L"#3C")},
      {"explode the plain description", Explode(L"#4D")},
      {"explode the arc description", Explode(L"#4E")},
      {"explode the side description", Explode(L"#4F")},
      {"explode the line description", Explode(L"#50")},
      {"explode the arc dimension", Explode(L"#5B")},
  };
  return edits;
}

class EditedDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    cadhost::ed::resetScriptsAndRecords();
    std::wstring error;
    ASSERT_TRUE(example_drawing::LoadApplications(error)) << std::string(error.begin(), error.end());
    folder_ = rebar_test::processTempFolder("edited_drawing");
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    cadhost::ed::resetScriptsAndRecords();
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_;

  // Each edit on the example drawing, saved in the form, opened again and saved again.
  void expectSavedAgainTheSame(const std::vector<Edit>& edits) {
    for (const Edit& edit : edits) {
      for (const char* extension : {".dxf", ".dwg"}) {
        SCOPED_TRACE(std::string(edit.what) + ", saved as " + extension);
        const std::filesystem::path first = folder_ / (std::string("first") + extension);
        const std::filesystem::path again = folder_ / (std::string("again") + extension);
        std::string error;
        {
          cadhost::tool::DrawingSession session;
          ASSERT_TRUE(session.open((kExamples / "formwork.dxf").string(), error)) << error;
          const cadhost::tool::ScriptRun run = cadhost::tool::runScript(edit.lines);
          ASSERT_EQ(run.summary.failed, 0) << "the edit failed";
          ASSERT_TRUE(session.save(first.string(), error)) << error;
        }
        tool_tests::ExpectReopenedSaveIsTheSame(first, again);
      }
    }
  }
};

TEST_F(EditedDrawing, SavedOpenedAndSavedAgainGivesTheSameBytesInBothForms) { expectSavedAgainTheSame(Edits()); }

// An unchanged drawing saved three times in one run in the binary form: the first save is what
// the next ones give (no value a save writes waits for a draw or a first save: a text row's
// angle that DXF does not carry is computed as the description draws for the save).
TEST_F(EditedDrawing, AnOpenedDrawingSavedThreeTimesGivesTheSameBytes) {
  for (const char* extension : {".dxf", ".dwg"}) {
    SCOPED_TRACE(extension);
    cadhost::tool::DrawingSession session;
    std::string error;
    ASSERT_TRUE(session.open((kExamples / "formwork.dxf").string(), error)) << error;
    std::vector<std::string> saves;
    for (int i = 0; i < 3; ++i) {
      const std::filesystem::path file = folder_ / ("save" + std::to_string(i) + extension);
      ASSERT_TRUE(session.save(file.string(), error)) << error;
      saves.push_back(tool_tests::TextOf(file));
    }
    EXPECT_TRUE(saves[0] == saves[1]) << tool_tests::FirstDifference(saves[0], saves[1]);
    EXPECT_TRUE(saves[1] == saves[2]) << tool_tests::FirstDifference(saves[1], saves[2]);
  }
}

// The same edits on a drawing saved before it is edited: the first save draws every picture
// and counts every description, and the save after the edit keeps what the edit did not make
// stale. What it writes is what the drawing opened again writes: a picture drawn from an
// object the edit erased or changed is drawn again, a value a record keeps in the binary form
// only is what a read gives back.
TEST_F(EditedDrawing, SavedBeforeTheEditAndAfterItGivesWhatTheReopenedDrawingGives) {
  std::vector<Edit> edits = Edits();
  edits.push_back({"erase the cut of the described bar", Erase(L"#25")});
  edits.push_back({"erase the described bar", Erase(L"#1C")});
  for (const Edit& edit : edits) {
    for (const char* extension : {".dxf", ".dwg"}) {
      SCOPED_TRACE(std::string(edit.what) + ", saved as " + extension);
      const std::filesystem::path before = folder_ / (std::string("before") + extension);
      const std::filesystem::path first = folder_ / (std::string("first") + extension);
      const std::filesystem::path again = folder_ / (std::string("again") + extension);
      std::string error;
      {
        cadhost::tool::DrawingSession session;
        ASSERT_TRUE(session.open((kExamples / "formwork.dxf").string(), error)) << error;
        ASSERT_TRUE(session.save(before.string(), error)) << error;
        const cadhost::tool::ScriptRun run = cadhost::tool::runScript(edit.lines);
        ASSERT_EQ(run.summary.failed, 0) << "the edit failed";
        ASSERT_TRUE(session.save(first.string(), error)) << error;
      }
      tool_tests::ExpectReopenedSaveIsTheSame(first, again);
    }
  }
}

// One link of a record: in the record of `handle`, after its part `part`, the first group 330
// that names `from`; changed, it names `to`.
struct LinkChange {
  const char* handle;
  const char* part;
  const char* from;
  const char* to;
};

// The example drawing with links changed (a damaged file).
std::string WithLinksChanged(std::initializer_list<LinkChange> changes) {
  std::istringstream in(tool_tests::TextOf(kExamples / "formwork.dxf"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const auto trimmed = [](const std::string& line) {
    const std::size_t from = line.find_first_not_of(' ');
    return from == std::string::npos ? std::string() : line.substr(from);
  };
  for (const LinkChange& change : changes) {
    std::size_t at = 0;
    while (at + 1 < lines.size() && !(trimmed(lines[at]) == "5" && lines[at + 1] == change.handle)) ++at;
    while (at + 1 < lines.size() && !(trimmed(lines[at]) == "100" && lines[at + 1] == change.part)) ++at;
    while (at + 1 < lines.size() && !(trimmed(lines[at]) == "330" && lines[at + 1] == change.from)) ++at;
    EXPECT_LT(at + 1, lines.size()) << "the link of " << change.handle;
    if (at + 1 < lines.size()) lines[at + 1] = change.to;
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The example drawing with the owner link of the row 22 naming a handle no record holds: the
// row still listed by its formwork cut 11.
std::string WithDanglingRowOwner() { return WithLinksChanged({{"22", "MoRcBarReference", "11", "FFFF"}}); }

// The drawing opened, given the edit (none when empty), saved in each form: each save opened
// again saves the same bytes.
void ExpectEditedSavesReopenTheSame(const std::filesystem::path& drawing, const std::vector<std::wstring>& edit) {
  const std::filesystem::path folder = drawing.parent_path();
  for (const char* extension : {".dxf", ".dwg"}) {
    SCOPED_TRACE(std::string("saved as ") + extension);
    const std::filesystem::path first = folder / (std::string("first") + extension);
    const std::filesystem::path again = folder / (std::string("again") + extension);
    std::string error;
    {
      cadhost::tool::DrawingSession session;
      ASSERT_TRUE(session.open(drawing.string(), error)) << error;
      if (!edit.empty()) {
        ASSERT_EQ(cadhost::tool::runScript(edit).summary.failed, 0) << "the edit failed";
      }
      ASSERT_TRUE(session.save(first.string(), error)) << error;
    }
    tool_tests::ExpectReopenedSaveIsTheSame(first, again);
  }
}

// A row whose owner link dangles, its cut erased (the row goes with it, its owner not told):
// the formwork cut that lists the row saves its list as the drawing opened again saves it,
// without an entry for the erased row.
TEST_F(EditedDrawing, ARowWhoseOwnerLinkDanglesLeavesItsFormworkCutsListWholeWhenItsCutIsErased) {
  const std::filesystem::path damaged = folder_ / "dangling.dxf";
  {
    std::ofstream out(damaged, std::ios::binary);
    out << WithDanglingRowOwner();
  }
  ExpectEditedSavesReopenTheSame(damaged, Erase(L"#2A"));
}

// The bar descriptions of the example drawing, by handle.
const wchar_t* const kDescriptions[] = {L"43", L"4D", L"4E", L"4F", L"50", L"5A"};

// The rows each description shows and the objects it describes, as LIST prints them ("Text :
// 2∅10 á 15 mm", "Describes : #2A #25"), under its handle; an erased description lists nothing.
std::wstring ListedDescriptionTexts(const std::vector<const wchar_t*>& handles = {std::begin(kDescriptions),
                                                                                  std::end(kDescriptions)}) {
  std::wstring texts;
  for (const wchar_t* handle : handles) {
    cadhost::ed::clearPrintedText();
    static_cast<void>(cadhost::tool::runScript({L"LIST", std::wstring(L"#") + handle, L""}));
    std::wistringstream listed(cadhost::ed::printedText());
    for (std::wstring line; std::getline(listed, line);) {
      for (const wchar_t* label : {L"Text : ", L"Describes : "}) {
        const std::size_t at = line.find(label);
        if (at != std::wstring::npos) texts += std::wstring(handle) + L": " + line.substr(at) + L"\n";
      }
    }
  }
  cadhost::ed::clearPrintedText();
  return texts;
}

// The texts of an SVG picture, sorted: what a reader of the picture reads.
std::vector<std::string> PictureTexts(const std::filesystem::path& svg) {
  const std::string picture = tool_tests::TextOf(svg);
  std::vector<std::string> texts;
  for (std::size_t at = picture.find("<text"); at != std::string::npos; at = picture.find("<text", at + 1)) {
    const std::size_t from = picture.find('>', at);
    const std::size_t to = picture.find("</text>", from);
    if (from == std::string::npos || to == std::string::npos) break;
    texts.push_back(picture.substr(from + 1, to - from - 1));
  }
  std::sort(texts.begin(), texts.end());
  return texts;
}

// After an erase of what a description labels, the description shows (LIST in the session, its
// picture) what the drawing saved and opened again shows: its bars counted as a read counts
// them, whether or not the drawing was drawn before the erase.
TEST_F(EditedDrawing, AfterAnEraseADescriptionShowsWhatTheReopenedDrawingShows) {
  const Edit edits[] = {
      {"erase the described bar", Erase(L"#1C")},
      {"erase the cut of the described bar", Erase(L"#25")},
      {"erase the described row", Erase(L"#22")},
      {"erase the described row's cut", Erase(L"#2A")},
      {"erase an upright bar", Erase(L"#44")},
      {"erase an upright bar's cut", Erase(L"#47")},
      {"erase the covered row's cut", Erase(L"#56")},
  };
  for (const Edit& edit : edits) {
    for (const bool drawnBefore : {false, true}) {
      for (const char* extension : {".dxf", ".dwg"}) {
        SCOPED_TRACE(std::string(edit.what) + (drawnBefore ? ", drawn before" : "") + ", saved as " + extension);
        const std::filesystem::path saved = folder_ / (std::string("erased") + extension);
        const std::filesystem::path picture = folder_ / "session.svg";
        const std::filesystem::path reopenedPicture = folder_ / "reopened.svg";
        std::string error;
        std::wstring inSession;
        {
          cadhost::tool::DrawingSession session;
          ASSERT_TRUE(session.open((kExamples / "formwork.dxf").string(), error)) << error;
          if (drawnBefore) {
            ASSERT_TRUE(session.renderSvg(picture.string(), error)) << error;
            static_cast<void>(ListedDescriptionTexts());
          }
          const cadhost::tool::ScriptRun run = cadhost::tool::runScript(edit.lines);
          ASSERT_EQ(run.summary.failed, 0) << "the edit failed";
          inSession = ListedDescriptionTexts();
          ASSERT_TRUE(session.renderSvg(picture.string(), error)) << error;
          ASSERT_TRUE(session.save(saved.string(), error)) << error;
        }
        cadhost::tool::DrawingSession session;
        ASSERT_TRUE(session.open(saved.string(), error)) << error;
        EXPECT_EQ(inSession, ListedDescriptionTexts());
        ASSERT_TRUE(session.renderSvg(reopenedPicture.string(), error)) << error;
        EXPECT_EQ(PictureTexts(picture), PictureTexts(reopenedPicture));
      }
    }
  }
}

// A description of the cuts of two bars that lie in one place (fixtures/two-bars-in-one-place.dxf:
// bars #16 and #17, their cuts #19 and #1A, the description #1C), one bar erased with its cut:
// the description counts and lists what the drawing saved and opened again does, not the
// erased cut.
TEST_F(EditedDrawing, ADescriptionOfTwoBarsInOnePlaceShowsAfterAnEraseWhatTheReopenedDrawingShows) {
  const std::filesystem::path drawing =
      std::filesystem::path(__FILE__).parent_path() / "fixtures" / "two-bars-in-one-place.dxf";
  const std::vector<const wchar_t*> description = {L"1C"};
  for (const wchar_t* erased : {L"#17", L"#1A"}) {
    for (const char* extension : {".dxf", ".dwg"}) {
      SCOPED_TRACE(tool_tests::Utf8(erased) + " erased, saved as " + extension);
      const std::filesystem::path saved = folder_ / (std::string("erased") + extension);
      std::string error;
      std::wstring inSession;
      {
        cadhost::tool::DrawingSession session;
        ASSERT_TRUE(session.open(drawing.string(), error)) << error;
        ASSERT_EQ(cadhost::tool::runScript(Erase(erased)).summary.failed, 0) << "the erase failed";
        inSession = ListedDescriptionTexts(description);
        ASSERT_TRUE(session.save(saved.string(), error)) << error;
      }
      cadhost::tool::DrawingSession session;
      ASSERT_TRUE(session.open(saved.string(), error)) << error;
      EXPECT_EQ(inSession, ListedDescriptionTexts(description));
    }
  }
}

// What LIST prints for each object, under its handle; an object gone lists nothing.
std::wstring Listed(std::initializer_list<const wchar_t*> handles) {
  std::wstring listed;
  for (const wchar_t* handle : handles) {
    cadhost::ed::clearPrintedText();
    static_cast<void>(cadhost::tool::runScript({L"LIST", std::wstring(L"#") + handle, L""}));
    listed += std::wstring(handle) + L":\n" + cadhost::ed::printedText();
  }
  cadhost::ed::clearPrintedText();
  return listed;
}

// The cut 56 of the row 53 naming the row 51 (a damaged file: 51 lists only its own cut 54):
// each reader points a cut a row lists at that row once the file is read, a row read from DXF
// too, so the drawing saved in either form opens again as it was saved.
TEST_F(EditedDrawing, ARowCutNamingAnotherRowThanTheOneListingItIsSetRightByEitherReader) {
  const std::filesystem::path damaged = folder_ / "cut-naming-another-row.dxf";
  {
    std::ofstream out(damaged, std::ios::binary);
    out << WithLinksChanged({{"56", "MoRcBarCut", "53", "51"}});
  }
  ExpectEditedSavesReopenTheSame(damaged, {});
}

// The dimension 59 over the covered row's cut 55 and the cut 56 lying on it, whose row link
// names the thinned row 51, and which no row lists (a damaged file: 51 lists only its own cut
// 54, 53 lists 55 in place of 56). An erase of 54 takes 51 and leaves 56 with its row erased,
// which the drawing saved and opened again holds as no row; erased through the row itself, 56
// goes with it. Drawn for the
// save, the dimension keeps the cuts the reopened drawing keeps as it is drawn: LIST shows the
// same cuts and runs.
TEST_F(EditedDrawing, ARowCutLeftWithoutItsRowIsDimensionedAsTheReopenedDrawingDimensionsIt) {
  const std::filesystem::path damaged = folder_ / "cut-naming-another-row.dxf";
  {
    std::ofstream out(damaged, std::ios::binary);
    out << WithLinksChanged({{"56", "MoRcBarCut", "53", "51"}, {"53", "MoRcBarReference", "56", "55"}});
  }
  const Edit edits[] = {{"erase the row's own cut", Erase(L"#54")}, {"erase the row", Erase(L"#51")}};
  for (const Edit& edit : edits) {
    for (const char* extension : {".dxf", ".dwg"}) {
      SCOPED_TRACE(std::string(edit.what) + ", saved as " + extension);
      const std::filesystem::path first = folder_ / (std::string("first") + extension);
      const std::filesystem::path again = folder_ / (std::string("again") + extension);
      std::string error;
      std::wstring inSession;
      {
        cadhost::tool::DrawingSession session;
        ASSERT_TRUE(session.open(damaged.string(), error)) << error;
        ASSERT_EQ(cadhost::tool::runScript(edit.lines).summary.failed, 0) << "the erase failed";
        ASSERT_TRUE(session.save(first.string(), error)) << error;
        inSession = Listed({L"59"});
      }
      cadhost::tool::DrawingSession session;
      ASSERT_TRUE(session.open(first.string(), error)) << error;
      ASSERT_TRUE(session.save(again.string(), error)) << error;
      EXPECT_EQ(inSession, Listed({L"59"}));
    }
  }
}

// MOVE ALL a billion units away, saved in each form and opened again: every row and every row
// cut lists as before the move. (Far from the origin a row's path once refused the points it
// gave itself: a row found none of its bar directions, took itself for unusable and was erased
// with its cuts as the save drew it.)
TEST_F(EditedDrawing, MovedFarFromTheOriginEveryRowKeepsItsCuts) {
  const auto rowsAndCuts = [] {
    return Listed({L"22", L"2D", L"2E", L"31", L"32", L"38", L"51", L"52", L"53", L"2A", L"2F", L"30", L"33",
                   L"34", L"54", L"55", L"56"});
  };
  for (const char* extension : {".dxf", ".dwg"}) {
    SCOPED_TRACE(std::string("saved as ") + extension);
    const std::filesystem::path saved = folder_ / (std::string("moved") + extension);
    std::string error;
    std::wstring before;
    {
      cadhost::tool::DrawingSession session;
      ASSERT_TRUE(session.open((kExamples / "formwork.dxf").string(), error)) << error;
      before = rowsAndCuts();
      const cadhost::tool::ScriptRun run =
          cadhost::tool::runScript({L"MOVE", L"ALL", L"", L"0,0", L"1234.5678,1000000000"});
      ASSERT_EQ(run.summary.failed, 0) << "the move failed";
      ASSERT_TRUE(session.save(saved.string(), error)) << error;
    }
    cadhost::tool::DrawingSession session;
    ASSERT_TRUE(session.open(saved.string(), error)) << error;
    EXPECT_EQ(before, rowsAndCuts());
  }
}

}  // namespace
}  // namespace edited_drawing
