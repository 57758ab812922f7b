// The bar cut's drawing against the host's recorded display list and the cut's record of
// drawn points: lying chains run by run, the segment lines of edge-on cuts in every line mode
// and the end marks (dots, ticks, caps, crosses, the hook) with the plain and hooked bar ends
// that change them. Cuts are arranged directly and drawn outside any database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawnList.h"
#include "common/state/ProcessState.h"
#include "concrete/bar/draw/DrawTarget.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/RecomputeState.h"

namespace cutdraw_drawing_test {

using Access = BarCutTestAccess;
using cutdraw_test::DisplayList;
using cutdraw_test::DrawnPoint;
using cutdraw_test::DrawnPoints;

struct ChainVertex {
  AcGePoint3d point;
  bool zone = true;
  // The usual polyline bulge, the tangent of a quarter of the arc's angle, positive when
  // counterclockwise. A bulge of 1 from (0,0) to (10,0) is thus a half circle with its middle at
  // (5,-5), as the lying arc row expects.
  double bulge = 0.0;
};

// The rows fill this by position, so {true, 1, 0, 1, 0} reads as wide lines, line mode 1, end mode
// 0, end option 1, line option 0. Changing the order of the fields would silently change the
// meaning of every row.
struct Options {
  bool wideLines;
  int lineMode;
  int endMode;
  int endOption;
  int lineOption;
};

// A cut seen from +Z with the cut plane facing the viewer, drawn width 2.
void Arrange(MoRcBarCut& cut, const std::vector<ChainVertex>& chain, int edgeOn, const Options& options) {
  // The viewing direction equals the cut plane's normal; a direction lying in the plane would draw
  // nothing, as a later test shows. Half the drawn width, 1, is the measure behind the expected
  // offsets, radii and shortened line ends.
  Access::projectionDirection(cut) = AcGeVector3d::kZAxis;
  Access::cutPlane(cut) = AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);
  Access::drawnWidth(cut) = 2.0;
  Access::edgeOn(cut) = edgeOn;
  Access::wideLines(cut) = options.wideLines;
  Access::lineMode(cut) = options.lineMode;
  Access::endMode(cut) = options.endMode;
  Access::endOption(cut) = options.endOption;
  Access::lineOption(cut) = options.lineOption;
  for (const ChainVertex& vertex : chain) {
    // The order of appending is the order of the chain, and each vertex's bulge shapes the segment
    // that leaves it.
    Access::viewVertices(cut).append(Access::NewVertex(vertex.point, vertex.zone, false, vertex.bulge));
  }
}

void SetEnds(MoRcBarCut& cut, int type, const AcGeVector3d& direction) {
  for (int i = 0; i < 2; ++i) {
    Access::barEnds(cut)[i].type = type;
    // The direction matters to the hooked rows: along X the hook is seen from the side and the
    // ends are square, along Z it is seen end-on and the ends get half circles.
    Access::barEnds(cut)[i].direction = direction;
  }
}

class CutDrawingTest : public ::testing::Test {
 protected:
  // The rows set the spatial flag of the last recompute, which is state of the process and not of
  // a cut. Resetting it before and after each test keeps it from leaking in or out.
  void SetUp() override { ResetProcessState(); }
  void TearDown() override { ResetProcessState(); }

  // Draws through a world-mode target with vertex dots allowed, as the world drawing does.
  void Draw(MoRcBarCut& cut) {
    DrawTarget target(recording_.worldDraw());
    target.setNoVertexDots(false);
    cut.draw(target, 1);
  }

  cadhost::gi::RecordingDraw recording_;
};

const std::vector<ChainVertex> kSegment = {{{0, 0, 0}}, {{10, 0, 0}}};
// End types: 2 is neither plain nor hooked, so it changes no mark.
constexpr int kOrdinaryEnd = 2;
constexpr int kPlainEnd = 0;
constexpr int kHookEnd = 1;

// Each row arranges a fresh cut, draws it once and compares both the primitives and the cut's own
// record of drawn points. Order counts in both lists: in the edge-on rows the lines come first and
// the end marks after them, and in the row with wide lines and two runs the inner dots come before
// the runs.
TEST_F(CutDrawingTest, DisplayOptionsDecideLinesAndEndMarks) {
  const struct {
    const char* name;
    // A lying chain is drawn in runs of vertices inside the zone. Normally the first vertex
    // outside still closes the run: with 0 and 1 inside and 2 outside, the run is 0-1-2. For a
    // spatial bar it ends at vertex 1.
    std::vector<ChainVertex> chain;
    int edgeOn;
    // In line mode 2, line option 1 gives one line shortened by half the width at each end, (1,0)
    // to (9,0). Option 0 gives dashes in the ratio 3 to 2 with their gaps. A length of 20 leaves
    // 18, which is four dashes of 3 and three gaps of 2; a length of 3 leaves 1, which is two
    // dashes of 0.375 and one gap of 0.25.
    Options options;
    int endType;
    AcGeVector3d endDirection;
    // In line mode 0 each crossing point gets its own mark and the chain is not drawn. For a
    // stored segment the points only set the number of repeats: one crossing point gives two
    // identical lines, once for the point and once more.
    std::vector<AcGePoint3d> crossingPoints;
    bool storedSegment;  // endPointsValid with ends (0,0) and (10,0)
    bool spatial;        // lastRecomputeSpatial
    // In "pline", from counts the vertices used by earlier runs and is no index into the chain.
    // When the first run takes three vertices, the second starts at 3, although its first chain
    // vertex is number 4; for the spatial bar the first run takes two, so the second starts at 2.
    std::vector<std::string> displayList;
    // The second value is the kind of point: 0 and 1 are the start and end of a straight segment,
    // 2 is a place for an end mark, and 3, 4 and 5 are the start, middle and end of an arc. Kind 2
    // is recorded even where no mark is drawn, as for the long thin line, and twice where crosses
    // and caps both run. Dots at the inner vertices of a lying chain and dots for collapsed runs
    // leave no record.
    std::vector<DrawnPoint> drawnPoints;
  } cases[] = {
      {"wide segment line with filled dots at both ends",
       kSegment, 1, {true, 1, 1, 0, 0}, kOrdinaryEnd, {}, {}, false, false,
       {"pline from=0 segs=0 width=2", "circle (0,0) r=1 filled", "circle (10,0) r=1 filled"},
       {{"(0,0)", 0}, {"(10,0)", 1}, {"(0,0)", 2}, {"(10,0)", 2}}},
      {"thin line longer than the width: no dot at its ends, the ends still recorded",
       kSegment, 1, {false, 1, 1, 0, 0}, kOrdinaryEnd, {}, {}, false, false,
       {"pline from=0 segs=0 width=0"},
       {{"(0,0)", 0}, {"(10,0)", 1}, {"(0,0)", 2}, {"(10,0)", 2}}},
      {"thin line no longer than the width: dots at its ends",
       {{{0, 0, 0}}, {{1.5, 0, 0}}}, 1, {false, 1, 1, 0, 0}, kOrdinaryEnd, {}, {}, false, false,
       {"pline from=0 segs=0 width=0", "circle (0,0) r=1 filled", "circle (1.5,0) r=1 filled"},
       {{"(0,0)", 0}, {"(1.5,0)", 1}, {"(0,0)", 2}, {"(1.5,0)", 2}}},
      {"thin centre line: caps draw nothing at true segment ends",
       kSegment, 1, {false, 1, 0, 0, 0}, kOrdinaryEnd, {}, {}, false, false,
       {"line (0,0) (10,0)"},
       {{"(0,0)", 0}, {"(10,0)", 1}}},
      {"wide outline with half circles bulging outwards",
       kSegment, 1, {true, 1, 0, 0, 0}, kOrdinaryEnd, {}, {}, false, false,
       {"line (0,1) (10,1)", "line (0,-1) (10,-1)", "arc (0,1) (-1,0) (0,-1)", "arc (10,1) (11,0) (10,-1)"},
       {{"(0,0)", 0}, {"(10,0)", 1}, {"(0,0)", 2}, {"(10,0)", 2}}},
      {"end option 1 in line mode 1: hollow circles instead of caps",
       kSegment, 1, {true, 1, 0, 1, 0}, kOrdinaryEnd, {}, {}, false, false,
       {"line (0,1) (10,1)", "line (0,-1) (10,-1)", "circle (0,0) r=1 hollow", "circle (10,0) r=1 hollow"},
       {{"(0,0)", 0}, {"(10,0)", 1}, {"(0,0)", 2}, {"(10,0)", 2}}},
      {"crosses, the second turned on from the first, then caps",
       kSegment, 1, {true, 1, 2, 0, 0}, kOrdinaryEnd, {}, {}, false, false,
       {"line (0,1) (10,1)", "line (0,-1) (10,-1)", "line (1,0) (-1,0)", "line (0,1) (0,-1)",
        "line (10,1) (10,-1)", "line (9,0) (11,0)", "arc (0,1) (-1,0) (0,-1)", "arc (10,1) (11,0) (10,-1)"},
       {{"(0,0)", 0}, {"(10,0)", 1}, {"(0,0)", 2}, {"(10,0)", 2}, {"(0,0)", 2}, {"(10,0)", 2}}},
      {"end mode 3 with wide lines: hollow circles and crosses",
       kSegment, 1, {true, 1, 3, 0, 0}, kOrdinaryEnd, {}, {}, false, false,
       {"line (0,1) (10,1)", "line (0,-1) (10,-1)", "circle (0,0) r=1 hollow", "circle (10,0) r=1 hollow",
        "line (1,0) (-1,0)", "line (0,1) (0,-1)", "line (10,1) (10,-1)", "line (9,0) (11,0)"},
       {{"(0,0)", 0}, {"(10,0)", 1}, {"(0,0)", 2}, {"(10,0)", 2}, {"(0,0)", 2}, {"(10,0)", 2}}},
      {"end mode 3 with thin lines in line mode 1: only the crosses",
       kSegment, 1, {false, 1, 3, 0, 0}, kOrdinaryEnd, {}, {}, false, false,
       {"line (0,0) (10,0)", "line (1,0) (-1,0)", "line (0,1) (0,-1)", "line (10,1) (10,-1)", "line (9,0) (11,0)"},
       {{"(0,0)", 0}, {"(10,0)", 1}, {"(0,0)", 2}, {"(10,0)", 2}, {"(0,0)", 2}, {"(10,0)", 2}}},
      {"plain bar ends: square ends and no crosses",
       kSegment, 1, {true, 1, 2, 0, 0}, kPlainEnd, {}, {}, false, false,
       {"line (0,1) (10,1)", "line (0,-1) (10,-1)", "line (0,1) (0,-1)", "line (10,1) (10,-1)"},
       {{"(0,0)", 0}, {"(10,0)", 1}, {"(0,0)", 2}, {"(10,0)", 2}}},
      {"plain bar ends with wide lines: ticks across instead of dots",
       kSegment, 1, {true, 1, 1, 0, 0}, kPlainEnd, {}, {}, false, false,
       {"pline from=0 segs=0 width=2", "line (0,1) (0,-1)", "line (10,1) (10,-1)"},
       {{"(0,0)", 0}, {"(10,0)", 1}, {"(0,0)", 2}, {"(10,0)", 2}}},
      {"plain bar ends in line mode 2: ticks along the shortened line",
       kSegment, 1, {false, 2, 1, 0, 1}, kPlainEnd, {}, {}, false, false,
       {"line (1,0) (9,0)", "line (0,0) (1,0)", "line (10,0) (9,0)"},
       {{"(0,0)", 0}, {"(10,0)", 1}, {"(0,0)", 2}, {"(10,0)", 2}}},
      {"hooked bar ends not seen end-on: square ends as at plain ends",
       kSegment, 1, {true, 1, 0, 0, 0}, kHookEnd, AcGeVector3d::kXAxis, {}, false, false,
       {"line (0,1) (10,1)", "line (0,-1) (10,-1)", "line (0,1) (0,-1)", "line (10,1) (10,-1)"},
       {{"(0,0)", 0}, {"(10,0)", 1}, {"(0,0)", 2}, {"(10,0)", 2}}},
      {"hooked bar ends seen end-on: half circles",
       kSegment, 1, {true, 1, 0, 0, 0}, kHookEnd, AcGeVector3d::kZAxis, {}, false, false,
       {"line (0,1) (10,1)", "line (0,-1) (10,-1)", "arc (0,1) (-1,0) (0,-1)", "arc (10,1) (11,0) (10,-1)"},
       {{"(0,0)", 0}, {"(10,0)", 1}, {"(0,0)", 2}, {"(10,0)", 2}}},
      {"dashes of a segment 10 x the width, hollow circles at its ends",
       {{{0, 0, 0}}, {{20, 0, 0}}}, 1, {false, 2, 4, 0, 0}, kOrdinaryEnd, {}, {}, false, false,
       {"line (1,0) (4,0)", "line (6,0) (9,0)", "line (11,0) (14,0)", "line (16,0) (19,0)",
        "circle (0,0) r=1 hollow", "circle (20,0) r=1 hollow"},
       {{"(0,0)", 0}, {"(20,0)", 1}, {"(0,0)", 2}, {"(20,0)", 2}}},
      {"dashes of a segment shorter than the width: two pieces around one gap",
       {{{0, 0, 0}}, {{3, 0, 0}}}, 1, {false, 2, 4, 0, 0}, kOrdinaryEnd, {}, {}, false, false,
       {"line (1,0) (1.375,0)", "line (1.625,0) (2,0)", "circle (0,0) r=1 hollow", "circle (3,0) r=1 hollow"},
       {{"(0,0)", 0}, {"(3,0)", 1}, {"(0,0)", 2}, {"(3,0)", 2}}},
      {"stored edge-on segment: lines once per crossing point and once more, one dot and the hook",
       kSegment, 1, {false, 2, 1, 0, 1}, kOrdinaryEnd, {}, {{5, 0, 0}}, true, false,
       {"line (1,0) (9,0)", "line (1,0) (9,0)", "circle (0,0) r=1 filled", "line (7,-1) (10,0) (7,1)",
        "line (9,0) (10,0) (7,1)"},
       {{"(0,0)", 0}, {"(10,0)", 1}, {"(0,0)", 0}, {"(10,0)", 1}, {"(0,0)", 2}, {"(10,0)", 2}}},
      {"stored edge-on segment with crosses: a cross and the hook once per crossing point and once more",
       kSegment, 1, {false, 2, 2, 0, 1}, kOrdinaryEnd, {}, {{5, 0, 0}}, true, false,
       {"line (1,0) (9,0)", "line (1,0) (9,0)",
        "line (1,0) (-1,0)", "line (0,1) (0,-1)", "line (7,-1) (10,0) (7,1)", "line (9,0) (10,0) (7,1)",
        "line (1,0) (-1,0)", "line (0,1) (0,-1)", "line (7,-1) (10,0) (7,1)", "line (9,0) (10,0) (7,1)"},
       {{"(0,0)", 0}, {"(10,0)", 1}, {"(0,0)", 0}, {"(10,0)", 1},
        {"(0,0)", 2}, {"(10,0)", 2}, {"(0,0)", 2}, {"(10,0)", 2}}},
      {"line mode 0 with crossing points: one filled dot at each, nothing else",
       kSegment, 1, {false, 0, 1, 0, 0}, kOrdinaryEnd, {}, {{1, 2, 7}, {3, 4, 7}, {5, 6, 7}}, false, false,
       {"circle (1,2) r=1 filled", "circle (3,4) r=1 filled", "circle (5,6) r=1 filled"},
       {{"(1,2)", 2}, {"(3,4)", 2}, {"(5,6)", 2}}},
      {"line mode 0 without crossing points on an edge-on cut: nothing",
       kSegment, 1, {false, 0, 1, 0, 0}, kOrdinaryEnd, {}, {}, false, false, {}, {}},
      {"lying bar leaving and re-entering the zone: two runs, the first closed by the vertex after it",
       {{{0, 0, 0}}, {{10, 0, 0}}, {{20, 0, 0}, false}, {{30, 0, 0}, false}, {{40, 0, 0}}, {{50, 0, 0}}},
       0, {false, 1, 1, 0, 0}, kOrdinaryEnd, {}, {}, false, false,
       {"pline from=0 segs=2 width=0", "pline from=3 segs=1 width=0"},
       {{"(0,0)", 0}, {"(10,0)", 1}, {"(10,0)", 0}, {"(20,0)", 1}, {"(40,0)", 0}, {"(50,0)", 1}}},
      {"two runs with wide lines: filled dots at the inner vertices, runs of constant width",
       {{{0, 0, 0}}, {{10, 0, 0}}, {{20, 0, 0}, false}, {{30, 0, 0}, false}, {{40, 0, 0}}, {{50, 0, 0}}},
       0, {true, 1, 1, 0, 0}, kOrdinaryEnd, {}, {}, false, false,
       {"circle (10,0) r=1 filled", "circle (20,0) r=1 filled", "circle (40,0) r=1 filled",
        "pline from=0 segs=2 width=2", "pline from=3 segs=1 width=2"},
       {{"(0,0)", 0}, {"(10,0)", 1}, {"(10,0)", 0}, {"(20,0)", 1}, {"(40,0)", 0}, {"(50,0)", 1}}},
      {"spatial bar: the vertex after a run does not close it",
       {{{0, 0, 0}}, {{10, 0, 0}}, {{20, 0, 0}, false}, {{30, 0, 0}, false}, {{40, 0, 0}}, {{50, 0, 0}}},
       0, {false, 1, 1, 0, 0}, kOrdinaryEnd, {}, {}, false, true,
       {"pline from=0 segs=1 width=0", "pline from=2 segs=1 width=0"},
       {{"(0,0)", 0}, {"(10,0)", 1}, {"(40,0)", 0}, {"(50,0)", 1}}},
      {"thin run whose points coincide: one filled dot",
       {{{5, 5, 0}}, {{5, 5, 0}}}, 0, {false, 1, 1, 0, 0}, kOrdinaryEnd, {}, {}, false, false,
       {"circle (5,5) r=1 filled"}, {}},
      {"run of one vertex with wide lines: the thin case's filled dot",
       {{{3, 4, 0}}, {{10, 0, 0}, false}}, 0, {true, 1, 1, 0, 0}, kOrdinaryEnd, {}, {}, false, true,
       {"circle (3,4) r=1 filled"}, {}},
      {"lying arc: start, middle and end recorded",
       {{{0, 0, 0}, true, 1.0}, {{10, 0, 0}}}, 0, {false, 1, 1, 0, 0}, kOrdinaryEnd, {}, {}, false, false,
       {"pline from=0 segs=1 width=0"},
       {{"(0,0)", 3}, {"(5,-5)", 4}, {"(10,0)", 5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The recording belongs to the fixture and gathers everything drawn through it, so without
    // this a row would also see the primitives of the rows before it.
    recording_.clear();
    // Set in every row, true or false, because the value would otherwise carry over from the row
    // before.
    SetLastRecomputeSpatial(c.spatial);
    MoRcBarCut cut;
    Arrange(cut, c.chain, c.edgeOn, c.options);
    SetEnds(cut, c.endType, c.endDirection);
    for (const AcGePoint3d& point : c.crossingPoints) Access::crossingPoints(cut).append(point);
    if (c.storedSegment) {
      // The flag and both end points are set together. The stored ends repeat those of kSegment,
      // the chain of the rows that use them, so the expected coordinates are the same from either
      // source.
      Access::endPointsValid(cut) = true;
      Access::endPoints(cut)[0] = AcGePoint3d(0, 0, 0);
      Access::endPoints(cut)[1] = AcGePoint3d(10, 0, 0);
    }
    Draw(cut);
    EXPECT_EQ(DisplayList(recording_), c.displayList);
    EXPECT_EQ(DrawnPoints(cut), c.drawnPoints);
    for (const auto& primitive : recording_.primitives()) {
      // The marker is the 1 that Draw passes to the cut, and every primitive must carry it, end
      // marks included. Polylines must in addition come without a base marker or a normal of their
      // own, while circles need the normal +Z to lie flat in this view.
      EXPECT_EQ(primitive.traits.selectionMarker, 1);
      if (primitive.kind == cadhost::gi::PrimitiveKind::kPolyline) {
        EXPECT_EQ(primitive.baseMarker, -1);
        EXPECT_FALSE(primitive.hasNormal);
      }
      if (primitive.kind == cadhost::gi::PrimitiveKind::kCircle) {
        EXPECT_EQ(primitive.normal, AcGeVector3d::kZAxis);
      }
    }
  }
}

TEST_F(CutDrawingTest, NothingIsDrawnAndTheRecordIsEmptiedWhenTheCutCannotShow) {
  const struct {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; each one breaks a
    // single condition for showing the cut.
    void (*spoil)(MoRcBarCut&);
  } cases[] = {
      {"not shown", [](MoRcBarCut& cut) { Access::shown(cut) = 0; }},
      {"the view looks along the cut plane",
       [](MoRcBarCut& cut) { Access::projectionDirection(cut) = AcGeVector3d::kXAxis; }},
      {"no drawn chain", [](MoRcBarCut& cut) { Access::viewVertices(cut).removeAllVertices(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    recording_.clear();
    MoRcBarCut cut;
    // Left as it is, this cut would draw a wide line and two dots, as the first row of the display
    // options shows, so an empty result can only come from what spoil changes.
    Arrange(cut, kSegment, 1, {true, 1, 1, 0, 0});
    // A leftover entry from an earlier drawing, with a point and its kind in step. It must be gone
    // after Draw, which shows that the record is emptied even when the drawing stops before its
    // first line.
    Access::drawnPoints(cut).append(AcGePoint3d(9, 9, 9));
    Access::drawnPointKinds(cut).append(0);
    c.spoil(cut);
    Draw(cut);
    EXPECT_TRUE(recording_.primitives().empty());
    EXPECT_TRUE(DrawnPoints(cut).empty());
  }
}

// The entry points: the world and viewport drawings recompute first (a cut without a bar keeps
// its geometry), allow the vertex dots and answer true; the proxy graphics recompute too (a save
// draws what the record it writes holds) and draw without vertex dots, the pieces of a wide
// chain drawn one by one.
TEST_F(CutDrawingTest, EntryPointsRecomputeAndChooseTheVertexDots) {
  // An L-shaped chain whose only inner vertex is (10,0). With wide lines that vertex gets a dot
  // when vertex dots are allowed, followed by one polyline of two segments. Without the dots the
  // same chain comes out as two separate lines.
  const std::vector<ChainVertex> lyingChain = {{{0, 0, 0}}, {{10, 0, 0}}, {{10, 10, 0}}};
  enum class Entry { kWorld, kViewport, kProxy };
  const struct {
    const char* name;
    Entry entry;
    int recomputes;
    std::vector<std::string> displayList;
  } cases[] = {
      {"world draw", Entry::kWorld, 1, {"circle (10,0) r=1 filled", "pline from=0 segs=2 width=2"}},
      {"viewport draw", Entry::kViewport, 1, {"circle (10,0) r=1 filled", "pline from=0 segs=2 width=2"}},
      {"proxy graphics", Entry::kProxy, 1, {"line (0,0) (10,0)", "line (10,0) (10,10)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    recording_.clear();
    MoRcBarCut cut;
    Arrange(cut, lyingChain, 0, {true, 1, 1, 0, 0});
    switch (c.entry) {
      case Entry::kWorld:
        // In ObjectARX a true answer from worldDraw says that the drawing is complete and needs no
        // separate drawing for each viewport.
        EXPECT_TRUE(cut.worldDraw(recording_.worldDraw()));
        break;
      case Entry::kViewport:
        cut.viewportDraw(recording_.viewportDraw());
        break;
      case Entry::kProxy:
        // Called with a world draw, saveAs produces the graphics that are stored for a proxy, so
        // the test records them like any other drawing.
        cut.saveAs(recording_.worldDraw(), AcDb::kR13Save);
        break;
    }
    // The cut is new in each row, so the count covers just the one call above.
    EXPECT_EQ(cut.recomputeRuns(), c.recomputes);
    EXPECT_EQ(DisplayList(recording_), c.displayList);
    for (const auto& primitive : recording_.primitives()) {
      EXPECT_EQ(primitive.viaViewportDraw, c.entry == Entry::kViewport);
    }
    // Each of the two segments records its start and its end, and the shared corner (10,0) counts
    // twice. The number is the same for all three entries, so leaving out the vertex dots does not
    // change the record.
    EXPECT_EQ(DrawnPoints(cut).size(), 4u) << "two straight segments recorded";
  }
}

}  // namespace cutdraw_drawing_test
