// The example drawing saved, edited and saved again: the second save draws the pictures of what
// the edit touched (a bar cut a description and a dimension read, a placed bar its cut reads,
// the drawing's scale every label reads) and writes what a save that draws everything anew
// writes, a file that opens and saves as itself. Unchanged, a drawing saved again draws
// nothing and writes the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DrawingLookups.h"
#include "DrawingSession.h"
#include "ExampleDrawing.h"
#include "PictureCountingSaves.h"
#include "ScriptRunner.h"
#include "common/units/UnitsAndInputs.h"
#include "db/file/ProxyGraphicsKept.h"
#include "ed/EdHost.h"
#include "interfaces/UnitSettings.h"
#include "support/ProcessTempFolder.h"

// Its own namespace: the tool tests are compiled together, and their helpers share names.
namespace kept_pictures_drawing {
namespace {

using tool_tests::kExamples;

// The drawing's scale of the settings module's current record, put back when it ends.
class DrawingScale {
 public:
  DrawingScale() : record_(UnitsAndInputs().getSettingPtr()), kept_(record_ != nullptr ? record_->drawingScale : 1.0) {}
  ~DrawingScale() {
    if (record_ != nullptr) record_->drawingScale = kept_;
  }
  DrawingScale(const DrawingScale&) = delete;
  DrawingScale& operator=(const DrawingScale&) = delete;
  bool set(double scale) {
    if (record_ == nullptr) return false;
    record_->drawingScale = scale;
    return true;
  }
  void restore() { set(kept_); }

 private:
  UnitSettings* record_;
  double kept_;
};

class KeptPicturesDrawing : public tool_tests::PictureCountingSaves {
 protected:
  KeptPicturesDrawing() : PictureCountingSaves("kept_pictures") {}
};

std::function<void()> Script(std::vector<std::wstring> lines) {
  return [lines] { ASSERT_EQ(cadhost::tool::runScript(lines).summary.failed, 0) << "the edit failed"; };
}

TEST_F(KeptPicturesDrawing, AnEditedDrawingSavesTheFreshPicturesOfWhatItsEditTouched) {
  DrawingScale scale;
  const struct {
    const char* what;
    std::function<void()> edit;
    bool changesFile;
    bool changesSettings;  // every picture drawn again; a drawing opened anew takes its own settings
  } edits[] = {
      {"move a bar cut", Script({L"MOVE", L"#24", L"", L"0,0", L"0,-5"}), true, false},
      {"move a placed bar", Script({L"MOVE", L"#1D", L"", L"0,0", L"0,-5"}), true, false},
      {"erase a bar cut", Script({L"ERASE", L"#24", L""}), true, false},
      {"move a bar row, then U", Script({L"MOVE", L"#22", L"", L"0,0", L"0,-5", L"U"}), false, false},
      {"set the drawing's scale", [&scale] { ASSERT_TRUE(scale.set(20.0)); }, true, true},
  };
  for (const auto& edit : edits) {
    for (const char* extension : {".dxf", ".dwg"}) {
      SCOPED_TRACE(std::string(edit.what) + ", saved as " + extension);
      std::uint64_t drawnFirst = 0, drawnAgain = 0, drawnFresh = 0;
      std::string kept;
      {
        cadhost::tool::DrawingSession session;
        std::string error;
        ASSERT_TRUE(session.open((kExamples / "formwork.dxf").string(), error)) << error;
        const std::string first = save(session, std::string("first") + extension, drawnFirst);
        edit.edit();
        kept = save(session, std::string("kept") + extension, drawnAgain);
        if (edit.changesFile) {
          EXPECT_NE(kept, first) << "the edit changes the file";
        }
        // Every picture drawn anew, in the same state.
        ASSERT_EQ(session.database()->setIsolines(session.database()->isolines()), Acad::eOk);
        const std::string fresh = save(session, std::string("fresh") + extension, drawnFresh);
        EXPECT_TRUE(kept == fresh) << tool_tests::FirstDifference(fresh, kept);
      }
      EXPECT_GT(drawnAgain, 0u);
      if (edit.changesSettings) {
        EXPECT_EQ(drawnAgain, drawnFresh);
        scale.restore();
        continue;
      }
      EXPECT_LT(drawnAgain, drawnFresh) << "only what the edit touched is drawn again";
      cadhost::tool::DrawingSession reopened;
      std::string error;
      ASSERT_TRUE(reopened.open((folder_ / (std::string("kept") + extension)).string(), error)) << error;
      std::uint64_t drawn = 0;
      const std::string again = save(reopened, std::string("again") + extension, drawn);
      EXPECT_TRUE(again == kept) << tool_tests::FirstDifference(kept, again);
    }
  }
}

TEST_F(KeptPicturesDrawing, AnUnchangedDrawingSavedAgainDrawsNothingAndWritesTheSameBytes) {
  cadhost::tool::DrawingSession session;
  std::string error;
  ASSERT_TRUE(session.open((kExamples / "formwork.dxf").string(), error)) << error;
  std::uint64_t drawn = 0;
  const std::string dxf = save(session, "first.dxf", drawn);
  EXPECT_GT(drawn, 0u);
  const std::string binary = save(session, "first.dwg", drawn);
  EXPECT_EQ(drawn, 0u) << "the binary save takes the pictures the DXF save drew";
  EXPECT_TRUE(save(session, "again.dxf", drawn) == dxf);
  EXPECT_EQ(drawn, 0u);
  EXPECT_TRUE(save(session, "again.dwg", drawn) == binary);
  EXPECT_EQ(drawn, 0u);
}

}  // namespace
}  // namespace kept_pictures_drawing
