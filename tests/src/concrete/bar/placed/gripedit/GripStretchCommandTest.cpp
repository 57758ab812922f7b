// Grip editing of placed bars through the GRIP_STRETCH command by script: the drag samples
// leave the drawing alone and the commit reshapes the resident bar once; Esc changes nothing;
// no object stays open; U after each kind of edit (the definition changed in place, a new
// position number, an equal definition with the old one erased) gives the drawing back as it
// was, record for record.
#include <sstream>
#include <string>
#include <vector>

#include "ed/commands/CommandLine.h"
#include "ed/input/InputQueue.h"
#include "ed/jig/JigHost.h"
#include "src/concrete/bar/placed/gripedit/GripEditDrawing.h"

namespace gripedit_command_test {
namespace {

using gripedit_test::ShapePoint;
using gripedit_test::World;

const std::vector<ShapePoint> kL = {{AcGePoint3d(0, 0, 0)}, {AcGePoint3d(1000, 0, 0)}, {AcGePoint3d(1000, 600, 0)}};
const std::vector<ShapePoint> kLongerL = {
    {AcGePoint3d(0, 0, 0)}, {AcGePoint3d(1000, 0, 0)}, {AcGePoint3d(1000, 800, 0)}};

// "x,y" of a world point.
std::wstring PointText(const AcGePoint3d& point) {
  std::wostringstream text;
  text << point.x << L"," << point.y;
  return text.str();
}

// The last corner of the L is picked near its grip and dragged 200 along the bar's Y axis.
const AcGePoint3d kCorner = World(AcGePoint3d(1000, 600, 0));
const AcGePoint3d kPick = kCorner + AcGeVector3d(0.01, 0, 0);
const AcGePoint3d kHalfWay = World(AcGePoint3d(1000, 700, 0));
const AcGePoint3d kTarget = World(AcGePoint3d(1000, 800, 0));

class GripStretchCommand : public gripedit_test::GripEditDrawing {
 protected:
  cadhost::ed::commands::CommandLineSummary run(const std::vector<std::wstring>& lines, AcDbObjectId selected) {
    for (std::wstring line : lines) {
      if (const size_t at = line.find(L"{0}"); at != std::wstring::npos) line.replace(at, 3, selected.handle().text());
      cadhost::ed::input::pushScriptLine(line);
    }
    const auto summary = cadhost::ed::commands::runCommandLine();
    EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
    return summary;
  }

  // The drawing's objects as DXF text: its entities and its objects (the header and the tables
  // carry the view the command looked through and the next free handle).
  std::string records() const {
    std::ostringstream out;
    EXPECT_EQ(db_->dxfOut(out), Acad::eOk);
    const std::string text = out.str();
    const size_t entities = text.find("ENTITIES\n");
    EXPECT_NE(entities, std::string::npos);
    return entities == std::string::npos ? text : text.substr(entities);
  }

  static std::vector<std::wstring> GripScript(bool withSample, bool escape) {
    std::vector<std::wstring> lines = {L"GRIP_STRETCH", L"#{0}", PointText(kPick)};
    if (withSample) lines.push_back(L"~" + PointText(kHalfWay));
    lines.push_back(escape ? L"^C" : PointText(kTarget));
    return lines;
  }
};

TEST_F(GripStretchCommand, TheCommitReshapesTheResidentBarOnceAndUGivesTheDrawingBack) {
  enum class Kind { kInPlace, kNewNumber, kEqualDefinition };
  struct Case {
    const char* name;
    Kind kind;
    bool withSample;
  };
  const Case cases[] = {
      {"the definition changed in place, with a drag sample", Kind::kInPlace, true},
      {"the definition changed in place, the final point alone", Kind::kInPlace, false},
      {"a new position number for a shared definition", Kind::kNewNumber, true},
      {"an equal definition, the old one erased", Kind::kEqualDefinition, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId definition = plain(kL);
    const AcDbObjectId equal = c.kind == Kind::kEqualDefinition ? plain(kLongerL) : AcDbObjectId();
    const AcDbObjectId cut = newCut();
    const AcDbObjectId bar = placeInCut(definition, cut);
    if (c.kind == Kind::kNewNumber) placeInCut(definition, cut);
    const std::string before = records();
    cadhost::ed::jig::clearDragRecords();
    cadhost::ed::commands::clearStretchOutcomes();

    EXPECT_EQ(run(GripScript(c.withSample, /*escape=*/false), bar).failed, 0);
    const auto& outcomes = cadhost::ed::commands::stretchOutcomes();
    ASSERT_EQ(outcomes.size(), 1u) << "one move of the resident bar";
    EXPECT_EQ(outcomes[0].id, bar);
    EXPECT_EQ(outcomes[0].status, Acad::eOk);
    ASSERT_EQ(cadhost::ed::jig::dragRecords().size(), 1u);
    EXPECT_EQ(cadhost::ed::jig::dragRecords()[0].frames, 1) << "the sample, or the final point sampled once";
    EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0);
    expectWorldPoints(worldPoints(bar), {{0, 0, 0}, {1000, 0, 0}, {1000, 800, 0}});
    switch (c.kind) {
      case Kind::kInPlace:
        EXPECT_EQ(definitionOf(bar), definition);
        break;
      case Kind::kNewNumber:
        EXPECT_NE(definitionOf(bar), definition);
        break;
      case Kind::kEqualDefinition:
        EXPECT_EQ(definitionOf(bar), equal);
        EXPECT_TRUE(isErased(definition));
        break;
    }
    EXPECT_NE(records(), before);

    run({L"U"}, bar);
    EXPECT_EQ(records(), before) << "U restores every record the edit changed";
    EXPECT_EQ(definitionOf(bar), definition);
    EXPECT_FALSE(isErased(definition));
    EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0);
  }
}

TEST_F(GripStretchCommand, EscBeforeTheCommitChangesNothing) {
  const AcDbObjectId bar = placeInCut(plain(kL), newCut());
  const std::string before = records();
  cadhost::ed::commands::clearStretchOutcomes();
  EXPECT_EQ(run(GripScript(/*withSample=*/true, /*escape=*/true), bar).failed, 1);
  EXPECT_TRUE(cadhost::ed::commands::stretchOutcomes().empty());
  EXPECT_EQ(records(), before);
  EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0);
}

}  // namespace
}  // namespace gripedit_command_test
