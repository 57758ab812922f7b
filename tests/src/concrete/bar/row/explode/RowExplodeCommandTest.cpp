// EXPLODE on a bar row typed on the command line: the row goes and its parts stay in model
// space, listed by the owner; U gives the drawing back record for record.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ed/commands/CommandLine.h"
#include "ed/input/InputQueue.h"
#include "src/concrete/bar/row/explode/RowExplodeFixture.h"

namespace row_explode_command_test {
namespace {

using row_explode_test::RowExplodeTest;
using row_explode_test::RowShape;

// Drives EXPLODE and U through the scripted command line instead of calling the row's explode
// directly. Each case records the drawing, explodes the row, checks the parts the formwork cut
// lists, then undoes and compares with the recorded text.
class RowExplodeCommand : public RowExplodeTest {
 protected:
  // The drawing's records from the entities on.
  std::string records() const {
    std::ostringstream out;
    EXPECT_EQ(db_->dxfOut(out), Acad::eOk);
    const std::string text = out.str();
    const size_t entities = text.find("ENTITIES\n");
    // Sections ahead of the entities, such as the header, stay out of the comparison; without the
    // marker the whole text is compared.
    return entities == std::string::npos ? text : text.substr(entities);
  }

  static void run(std::initializer_list<std::wstring> lines) {
    for (const std::wstring& line : lines) cadhost::ed::input::pushScriptLine(line);
    EXPECT_EQ(cadhost::ed::commands::runCommandLine().failed, 0);
    // A line left in the queue would be read by the next run as its own input.
    EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
  }
};

TEST_F(RowExplodeCommand, ExplodeReplacesTheRowAndUGivesTheDrawingBack) {
  const AcDbObjectId definition = addDefinition(1);
  struct Case {
    const char* name;
    RowShape shape;
    size_t made;
  };
  // Both paths are filled exactly: 50 + 3 x 100 + 2 x 150 + 25 = 675 gives one part per sub-row,
  // and 50 + 3 x 100 + 325 = 675 gives 3 + 1 = 4 bars.
  const Case cases[] = {
      {"rows per sub-row", {{AcGePoint3d(0, 0, 0), AcGePoint3d(675, 0, 0)}, {3, 100, 2, 150}, 50, 25}, 2},
      {"single bars", {{AcGePoint3d(0, 0, 0), AcGePoint3d(675, 0, 0)}, {3, 100}, 50, 325}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new cut for each case keeps the parts of earlier cases out of the counted list.
    const AcDbObjectId cut = addOwnerCut();
    const AcDbObjectId row = addRow(definition, cut, c.shape);
    const std::string before = records();

    // The row is picked by its handle, and the empty line ends the selection.
    run({L"EXPLODE", L"#" + std::wstring(row.handle().text()), L""});

    EXPECT_TRUE(row.isErased());
    const std::vector<AcDbObjectId> parts = listedBy(cut);
    EXPECT_EQ(parts.size(), c.made);
    for (const AcDbObjectId& part : parts) {
      OpenedObject<AcDbEntity> entity(part, AcDb::kForRead);
      ASSERT_TRUE(entity);
      EXPECT_EQ(entity->ownerId(), db_->modelSpaceId());
    }

    run({L"U"});

    EXPECT_FALSE(row.isErased());
    EXPECT_EQ(records(), before) << "U restores the drawing";
    // The cut's list must come back too, with the row in place of its parts.
    EXPECT_EQ(listedBy(cut), std::vector<AcDbObjectId>{row});
  }
}

}  // namespace
}  // namespace row_explode_command_test
