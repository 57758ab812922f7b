// A row edited through the host's GRIP_STRETCH and STRETCH by script: the drag samples work on
// copies outside the drawing, the resident row is moved once at the commit, and U gives the
// drawing back record for record.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "db/DbHostChecks.h"
#include "ed/EdHost.h"
#include "ed/commands/CommandLine.h"
#include "ed/input/InputQueue.h"
#include "ed/jig/JigHost.h"
#include "src/concrete/bar/row/grips/RowGripsFixture.h"

namespace rowgrips_test {
namespace {

// The row's path read back from the undo record writes its linetype out (BYLAYER) where the
// path made by the row wrote none; that line is left out of the comparison.
std::string WithoutPathLinetype(std::string text) {
  const std::string line = "  6\nBYLAYER\n 60\n";
  for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at)) text.replace(at, line.size(), " 60\n");
  return text;
}

class RowStretchCommands : public RowGrips {
 protected:
  void SetUp() override {
    RowGrips::SetUp();
    cadhost::ed::resetScriptsAndRecords();
  }
  void TearDown() override {
    cadhost::ed::resetScriptsAndRecords();
    RowGrips::TearDown();
  }

  void run(const std::vector<std::wstring>& lines) {
    for (const std::wstring& line : lines) cadhost::ed::input::pushScriptLine(line);
    EXPECT_EQ(cadhost::ed::commands::runCommandLine().failed, 0);
    EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
  }

  // The drawing's entities and objects as DXF text.
  std::string records() const {
    std::ostringstream out;
    EXPECT_EQ(db_->dxfOut(out), Acad::eOk);
    const std::string text = out.str();
    const size_t entities = text.find("ENTITIES\n");
    return entities == std::string::npos ? text : text.substr(entities);
  }

  // A row of three bars 100 apart on a path from the origin to (0, 300) in a formwork cut,
  // seen edge-on (looking along X).
  AcDbObjectId residentRow() {
    look(AcGeVector3d::kXAxis);
    return addBarRow(addDefinition(++number_), addFormworkCut(addFormwork()), 3);
  }

  static void expectLengthened(AcDbObjectId id) {
    OpenedObject<Row> row(id, AcDb::kForRead);
    ASSERT_TRUE(row);
    expectPath(*row, {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 500, 0)});
    EXPECT_EQ(SubRowsOf(*row), (std::vector<double>{4.0, 100.0})) << "two bars more";
  }
};

TEST_F(RowStretchCommands, GripStretchOfTheEndLengthensTheRowOnceAndUGivesItBack) {
  const AcDbObjectId row = residentRow();
  const std::string before = records();
  run({L"GRIP_STRETCH", L"#" + std::wstring(row.handle().text()), L"0,300", L"~0,400", L"~0,450", L"0,500"});
  const auto& outcomes = cadhost::ed::commands::stretchOutcomes();
  ASSERT_EQ(outcomes.size(), 1u) << "one call on the resident row, at the commit";
  EXPECT_EQ(outcomes[0].id, row);
  EXPECT_EQ(outcomes[0].status, Acad::eOk);
  ASSERT_EQ(cadhost::ed::jig::dragRecords().size(), 1u);
  EXPECT_EQ(cadhost::ed::jig::dragRecords()[0].frames, 2) << "each sample drew its own copy";
  expectLengthened(row);
  EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0);
  run({L"U"});
  EXPECT_EQ(WithoutPathLinetype(records()), WithoutPathLinetype(before));
  EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0);
}

TEST_F(RowStretchCommands, StretchWithTheWholeRowInTheWindowMovesItOnceAndUGivesItBack) {
  const AcDbObjectId row = residentRow();
  const std::string before = records();
  run({L"STRETCH", L"C", L"-10,-10", L"1010,310", L"", L"0,0", L"~0,100", L"0,200"});
  const auto& outcomes = cadhost::ed::commands::stretchOutcomes();
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].id, row);
  EXPECT_EQ(outcomes[0].status, Acad::eOk);
  {
    OpenedObject<Row> opened(row, AcDb::kForRead);
    ASSERT_TRUE(opened);
    expectPath(*opened, {AcGePoint3d(0, 200, 0), AcGePoint3d(0, 500, 0)});
    EXPECT_EQ(SubRowsOf(*opened), (std::vector<double>{2.0, 100.0})) << "moved rigidly";
  }
  EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0);
  run({L"U"});
  EXPECT_EQ(WithoutPathLinetype(records()), WithoutPathLinetype(before));
}

}  // namespace
}  // namespace rowgrips_test
