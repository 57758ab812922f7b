// A spring's or a ring's grip edit through the GRIP_STRETCH command, taken back with U: its
// definition comes back as it was, record for record, and was changed only while writable.
#include <sstream>
#include <string>

#include "db/DbHostChecks.h"
#include "ed/commands/CommandLine.h"
#include "ed/input/InputQueue.h"
#include "src/concrete/bar/placed/springgrips/SpringGripsTestSupport.h"

namespace spring_undo_test {
namespace {

class SpringUndo : public spring_grips_test::SpringGripDrawing {
 protected:
  // Writes the drawing as DXF and keeps the text from the ENTITIES section to the end, so
  // differences in the sections before it, such as the header, do not count. If the marker is not
  // found, the whole text is compared.
  std::string records() const {
    std::ostringstream out;
    EXPECT_EQ(db_->dxfOut(out), Acad::eOk);
    const std::string text = out.str();
    const size_t entities = text.find("ENTITIES\n");
    return entities == std::string::npos ? text : text.substr(entities);
  }
  // Gives only X and Y, as a point is typed at the prompt, with the stream's default of six
  // significant digits.
  static std::wstring pointText(const AcGePoint3d& point) {
    std::wostringstream text;
    text << point.x << L"," << point.y;
    return text.str();
  }
};

TEST_F(SpringUndo, UGivesTheSpringsOrTheRingsDefinitionBack) {
  look(AcGeVector3d::kZAxis);
  for (const bool isRing : {false, true}) {
    SCOPED_TRACE(isRing ? "a ring" : "a spring");
    const AcDbObjectId bar = placeInDrawing(isRing ? ring() : spring(), AcGePoint3d(100, 200, 0));
    const std::vector<AcGePoint3d> grips = gripsOf(bar);
    ASSERT_FALSE(grips.empty());
    const std::string before = records();
    // Clears earlier findings, so that the violations read below come from this grip edit and not
    // from placing the bar.
    cadhost::db::resetHostChecks();
    // The lines answer the command's prompts in order: the command, the bar by its handle, the
    // grip to drag and the point it goes to.
    for (const std::wstring& line : {std::wstring(L"GRIP_STRETCH"), L"#" + std::wstring(bar.handle().text()),
                                     pointText(grips[0]), pointText(grips[0] + AcGeVector3d(50, 0, 0))}) {
      cadhost::ed::input::pushScriptLine(line);
    }
    EXPECT_EQ(cadhost::ed::commands::runCommandLine().failed, 0);
    EXPECT_TRUE(cadhost::db::violations().empty()) << "the definition was changed while open for write";
    // Needed for the comparison after U: if the edit had changed nothing, equal records would
    // prove nothing.
    EXPECT_NE(records(), before) << "the grip edit changed the definition";
    cadhost::ed::input::pushScriptLine(L"U");
    cadhost::ed::commands::runCommandLine();
    EXPECT_EQ(records(), before) << "U restores it";
    // An object left open by the edit or by U would show up here.
    EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0);
  }
}

}  // namespace
}  // namespace spring_undo_test
