// STRETCH on placed bars, driven by script: a crossing window picks the stretch points, the
// drag samples work on copies with private definitions, and the end stretches the bar in the
// drawing: the whole bar, its first vertex, the end of its last arc, a shared definition's
// bar; U takes a stretch back.
#include <string>
#include <vector>

#include "ed/EdHost.h"
#include "ed/commands/CommandLine.h"
#include "ed/input/InputQueue.h"
#include "src/concrete/bar/placed/stretch/StretchFixture.h"

namespace stretch_command_test {
namespace {

using stretch_test::Corner;
using stretch_test::ExpectPoints;
using stretch_test::M;

// Drops Z, so scripted points lie in the XY plane. std::to_wstring writes six decimals, which sets
// how closely a typed point matches the computed one.
std::wstring PointText(const AcGePoint3d& p) { return std::to_wstring(p.x) + L"," + std::to_wstring(p.y); }

class StretchCommand : public stretch_test::StretchTest {
 protected:
  // The base set-up runs first and the base tear-down last. Since freshDrawing() calls both
  // through virtual dispatch, left-over script lines and records are also cleared between the
  // cases of a table.
  void SetUp() override {
    StretchTest::SetUp();
    cadhost::ed::resetScriptsAndRecords();
  }
  void TearDown() override {
    cadhost::ed::resetScriptsAndRecords();
    StretchTest::TearDown();
  }

  // STRETCH with a crossing window from `first` to `second`, from `base` to `to` (drawing
  // units).
  static void runStretch(const AcGePoint3d& first, const AcGePoint3d& second, const AcGePoint3d& base,
                         const AcGePoint3d& to) {
    // The empty line is the Enter that ends the selection; without it the base point would be
    // taken as a further pick.
    for (const std::wstring& line : {std::wstring(L"STRETCH"), std::wstring(L"C"), PointText(first),
                                     PointText(second), std::wstring(), PointText(base), PointText(to)}) {
      cadhost::ed::input::pushScriptLine(line);
    }
    // Exactly one command must have run: a script line left over and read as another command would
    // raise the count.
    const auto summary = cadhost::ed::commands::runCommandLine();
    EXPECT_EQ(summary.commands, 1);
    EXPECT_EQ(summary.failed, 0);
  }

  static void runLine(const wchar_t* line) {
    cadhost::ed::input::pushScriptLine(line);
    EXPECT_EQ(cadhost::ed::commands::runCommandLine().failed, 0);
  }

  static std::vector<AcGePoint3d> Metres(const std::vector<AcGePoint3d>& points) {
    std::vector<AcGePoint3d> out;
    for (const AcGePoint3d& p : points) out.push_back(M(p.x, p.y, p.z));
    return out;
  }
};

// Lengths are in metres and are converted with M() or Metres() before use. As the base point is
// the origin, `to` is also the offset of the stretch.
struct WindowCase {
  const char* name;
  std::vector<Corner> shape;
  AcGePoint3d first;  // the crossing window, metres
  AcGePoint3d second;
  AcGePoint3d to;  // the second point of the stretch, from the origin
  std::vector<AcGePoint3d> after;
  AcGePoint3d insertion;
  bool definitionChanged;
};

TEST_F(StretchCommand, TheWindowPicksThePointsAndTheEndStretchesTheBar) {
  // The first window holds all three vertices of kL, the second only (0, 0), the third only the
  // arc's end (1, 1) and not its middle (1.5, 0.5). In the arc case the end goes to (1, 1.2) while
  // the start (1, 0) keeps its tangent along +X. That gives a half circle of radius 0.6 about (1,
  // 0.6), whose middle is (1.6, 0.6).
  const std::vector<WindowCase> cases = {
      {"the whole bar inside: it moves, its definition stays",
       stretch_test::kL,
       {-0.1, -0.1, 0},
       {1.1, 1.6, 0},
       {0.1, 0.2, 0},
       {{0.1, 0.2, 0}, {1.1, 0.2, 0}, {1.1, 1.7, 0}},
       {0.1, 0.2, 0},
       false},
      {"the first vertex: the insertion point follows, the other vertices stay",
       stretch_test::kL,
       {-0.05, -0.05, 0},
       {0.05, 0.05, 0},
       {0.1, 0.2, 0},
       {{0.1, 0.2, 0}, {1, 0, 0}, {1, 1.5, 0}},
       {0.1, 0.2, 0},
       true},
      {"the end of the last arc: its start stays, its middle follows",
       stretch_test::kLegAndArc,
       {0.95, 0.95, 0},
       {1.05, 1.05, 0},
       {0, 0.2, 0},
       {{0, 0, 0}, {1, 0, 0}, {1.6, 0.6, 0}, {1, 1.2, 0}},
       {0, 0, 0},
       true},
  };
  int number = 0;
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    const std::wstring key = std::to_wstring(++number);
    const Scene scene = placeBars(c.shape, key.c_str(), 1);
    const int vertexCount = static_cast<int>(c.shape.size());
    const std::vector<AcGePoint3d> before = placedVertices(scene.bars[0]);
    // Cleared after the bar is placed and just before the command, so that the single outcome
    // expected below belongs to this stretch.
    cadhost::ed::commands::clearStretchOutcomes();

    runStretch(M(c.first.x, c.first.y), M(c.second.x, c.second.y), AcGePoint3d::kOrigin, M(c.to.x, c.to.y));

    const auto& outcomes = cadhost::ed::commands::stretchOutcomes();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].id, scene.bars[0]);
    EXPECT_EQ(outcomes[0].status, Acad::eOk);
    ExpectPoints(placedVertices(scene.bars[0]), Metres(c.after));
    EXPECT_LT(insertionOf(scene.bars[0]).distanceTo(M(c.insertion.x, c.insertion.y)), 1e-6);
    // The bar keeps its definition even where the shape changes: as the only user it has the
    // definition reshaped in place.
    EXPECT_EQ(definitionOf(scene.bars[0]), scene.definition);
    OpenedObject<MoRcBarDefinition> definition(scene.definition, AcDb::kForRead);
    ASSERT_TRUE(definition);
    ASSERT_EQ(definition->vertexCount(), vertexCount);
    bool same = true;
    for (int i = 0; i < vertexCount; ++i) {
      const AcGePoint3d& p = definition->vertices()->at(i)->point;
      const double f = concrete_test::UnitFactor();
      // Definition vertices are in the definition's unit and its own coordinates. Scaled by `f`
      // they can be compared with the drawn vertices from before the stretch, because the bar then
      // stood at the origin with the world axes. After a whole move they still agree, since only
      // the insertion point moved.
      const AcGePoint3d placed(p.x * f, p.y * f, p.z * f);
      same = same && placed.distanceTo(before[static_cast<std::size_t>(i)]) < 1e-6;
    }
    EXPECT_EQ(!same, c.definitionChanged);
    EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty());
  }
}

TEST_F(StretchCommand, ASharedDefinitionGivesTheStretchedBarANewNumberAndUTakesItBack) {
  const Scene scene = placeBars(stretch_test::kL, L"1", 2);
  {
    // The block closes the second bar before the command runs. At Y = 3 m it spans 3 to 4.5 m,
    // clear of the window around (1, 1.5), so only the first bar is picked.
    OpenedObject<MoRcBarReference> other(scene.bars[1], AcDb::kForWrite);
    ASSERT_TRUE(other);
    other->setPosition(M(0, 3));
  }
  runStretch(M(0.95, 1.45), M(1.05, 1.55), AcGePoint3d::kOrigin, M(0.2, 0));

  ASSERT_EQ(cadhost::ed::commands::stretchOutcomes().size(), 1u);
  const AcDbObjectId made = definitionOf(scene.bars[0]);
  // The shared definition may not be reshaped, as that would change the other bar too; the
  // stretched shape is therefore filed under the next number.
  EXPECT_EQ(filedUnder(L"2"), made);
  ExpectPoints(placedVertices(scene.bars[0]), Metres({{0, 0, 0}, {1, 0, 0}, {1.2, 1.5, 0}}));
  EXPECT_EQ(definitionOf(scene.bars[1]), scene.definition);
  ExpectPoints(placedVertices(scene.bars[1]), Metres({{0, 3, 0}, {1, 3, 0}, {1, 4.5, 0}}));
  expectNumbersInStep();

  // One U must undo all of it: the bar returns to the old definition, the new one is no longer
  // filed, and number 2 leaves the list.
  runLine(L"U");
  EXPECT_EQ(definitionOf(scene.bars[0]), scene.definition);
  ExpectPoints(placedVertices(scene.bars[0]), Corners(stretch_test::kL));
  EXPECT_TRUE(filedUnder(L"2").isNull());
  EXPECT_EQ(listedNumbers(), (std::set<Adesk::Int32>{1}));
}

}  // namespace
}  // namespace stretch_command_test
