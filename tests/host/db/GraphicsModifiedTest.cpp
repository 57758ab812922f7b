// The graphics-modified mark of an entity: set and cleared by recordGraphicsModified in a write
// session, answered by isModifiedGraphics while that session lasts, and recorded by the host
// checks (graphicsUpdates) when the last write open ends with it set.
#include "DbTestSupport.h"
#include "db/entities/AcDbLine.h"

namespace graphics_modified_test {
namespace {

using GraphicsModifiedTest = DbTest;

// A failed open is recorded but does not end the test, so a caller that must not go on checks the
// pointer itself. The caller also closes the line.
AcDbLine* openLine(AcDbObjectId id, AcDb::OpenMode mode) {
  AcDbLine* line = nullptr;
  EXPECT_EQ(acdbOpenObject(line, id, mode), Acad::eOk);
  return line;
}

TEST_F(GraphicsModifiedTest, TheMarkLastsForTheWriteSessionAndIsRecordedWhenItEnds) {
  enum class Step { kMark, kUnmark, kNotifyOpenAndClose };
  // The steps of a case all run inside one write open. markedBeforeClose serves twice: as the
  // expected answer before close, and as the expected number of recorded updates after it, 1 or 0.
  const struct {
    const char* name;
    std::vector<Step> steps;
    bool markedBeforeClose;
  } cases[] = {
      {"never marked", {}, false},
      {"marked", {Step::kMark}, true},
      {"marked twice", {Step::kMark, Step::kMark}, true},
      {"marked then unmarked", {Step::kMark, Step::kUnmark}, false},
      {"a notify open ending leaves the write session marked", {Step::kMark, Step::kNotifyOpenAndClose}, true},
  };
  // One line serves every case in turn, so a mark that outlived its session would show in the next
  // case's first check.
  const AcDbObjectId id = addEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied before the open, so the length checked after close counts this session alone.
    cadhost::db::clearGraphicsUpdates();
    AcDbLine* line = openLine(id, AcDb::kForWrite);
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->isModifiedGraphics()) << "a new write session starts unmarked";
    for (const Step step : c.steps) {
      if (step == Step::kMark) line->recordGraphicsModified();
      if (step == Step::kUnmark) line->recordGraphicsModified(false);
      // The notify open is a second open of the line already open for write. Its close must end
      // only itself, leaving the mark set and nothing recorded yet.
      if (step == Step::kNotifyOpenAndClose) openLine(id, AcDb::kForNotify)->close();
    }
    EXPECT_EQ(line->isModifiedGraphics(), c.markedBeforeClose);
    EXPECT_FALSE(line->isModified()) << "the mark is no edit of the fields";
    line->close();
    // An entity is recorded once per session and not once per call: "marked twice" still expects
    // 1, and "marked then unmarked" expects 0.
    EXPECT_EQ(cadhost::db::graphicsUpdates().length(), c.markedBeforeClose ? 1 : 0);
    if (c.markedBeforeClose) {
      EXPECT_EQ(cadhost::db::graphicsUpdates()[0], id);
    }

    // The line is opened afresh because the earlier pointer may not be used after its close.
    AcDbLine* reader = openLine(id, AcDb::kForRead);
    EXPECT_FALSE(reader->isModifiedGraphics()) << "cleared when the write session ended";
    reader->close();
  }
  EXPECT_TRUE(cadhost::db::violations().empty());
}

TEST_F(GraphicsModifiedTest, AReadOpenCannotMarkTheGraphics) {
  const AcDbObjectId id = addEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  AcDbLine* line = openLine(id, AcDb::kForRead);
  // The call hands back no status here, so the refusal is read from its effects: no mark, no
  // update and one violation.
  line->recordGraphicsModified();
  EXPECT_FALSE(line->isModifiedGraphics());
  line->close();
  EXPECT_EQ(cadhost::db::graphicsUpdates().length(), 0);
  ASSERT_EQ(cadhost::db::violations().size(), 1u);
  EXPECT_EQ(cadhost::db::violations()[0].kind, cadhost::db::Violation::Kind::kWriteNotEnabled);
}

}  // namespace
}  // namespace graphics_modified_test
