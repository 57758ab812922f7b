// The section mark's drawing, snaps, grips and stretch: the arrow kinds as the recorded display
// list shows them (points, polygons and their fill, shafts), the cut line whole and in pieces,
// the preview outline of a mark not in a drawing, end and middle snaps, the grip lists and the
// index mapping, and what moving each grip and stretching does.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "CutViewLabelsSupport.h"
#include "db/file/AcDbProxyEntity.h"
#include "db/file/DrawingFiles.h"
#include "display/RecordingDraw.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"

namespace cut_view_mark_drawing_test {
namespace {

using cadhost::gi::PrimitiveKind;
using cadhost::gi::RecordedPrimitive;
using cut_view_labels::CutViewLabels;

// A mark from (0, 0) to (100, 0): line width 0.5, arrow size 6, end pieces 10 long, looking
// down -Y 10 deep, text "A" of height 2.
MoRcCutViewMark::Settings Settings(Adesk::Int32 arrowKind = 1, bool wholeLine = false,
                                   AcGeVector3d viewDirection = AcGeVector3d(0, -10, 0)) {
  // With these values the expected shapes can be worked out by hand: the line's edge lies half its
  // width, 0.25, from the axis, the arrows are centred half the arrow size, 3, in from each end,
  // and the pieces run from 0 to 10 and from 90 to 100. The length of the view direction is the
  // depth, so (0, -10, 0) puts the far side of the slab at y = -10.
  MoRcCutViewMark::Settings settings;
  settings.startPoint = AcGePoint3d(0, 0, 0);
  settings.endPoint = AcGePoint3d(100, 0, 0);
  settings.endPieceLength = 10.0;
  settings.lineWidth = 0.5;
  settings.wholeLine = wholeLine;
  settings.viewDirection = viewDirection;
  // The name has to match the record that the fixture adds. Arrows and preview are expected in
  // CONTINUOUS instead, so a linetype set on the wrong primitive shows up in the id comparisons.
  settings.linetypeName = L"DASHED";
  settings.arrowKind = arrowKind;
  settings.arrowSize = 6.0;
  settings.text = L"A";
  settings.textStyleName = L"Standard";
  settings.textHeight = 2.0;
  settings.textWidthFactor = 1.0;
  settings.textOrientation = 0;
  return settings;
}

// Rounds to four decimals so that computed coordinates compare as text: 3 - q in the arrow test,
// 1.845299..., prints as "1.8453". Magnitudes under 1e-9 become plain 0 first, since a tiny
// negative remainder would otherwise print as "-0" and fail to match "0".
std::string Number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", std::fabs(value) < 1e-9 ? 0.0 : std::round(value * 1e4) / 1e4);
  return buffer;
}

// Leaves z out, so comparisons made through these strings say nothing about height; ExpectNear
// compares the full points.
std::string Point(const AcGePoint3d& p) { return "(" + Number(p.x) + "," + Number(p.y) + ")"; }

// "polyline (x,y) ...", "polygon filled|outline (x,y) ...", "pline (x,y)-(x,y) width=W", "text";
// anything else by its kind name.
std::string Describe(const RecordedPrimitive& primitive) {
  // Kinds that leave the switch by break get their points appended at the end, as in "polyline
  // (2,-4) (3,-6) (4,-4)"; the others return at once. Point order is part of the text, so a shape
  // drawn from its other end does not match.
  std::string text;
  switch (primitive.kind) {
    case PrimitiveKind::kPolyline: text = "polyline"; break;
    case PrimitiveKind::kPolygon:
      // Filled and outlined triangles have the same points, so the fill trait in force when the
      // polygon was drawn is what tells kind 5 from kind 6.
      text = primitive.traits.fillType == kAcGiFillAlways ? "polygon filled" : "polygon outline";
      break;
    case PrimitiveKind::kPline: {
      // A pline primitive refers to a whole polyline and a starting index. Just the one segment
      // from fromIndex to the next vertex is described, with the start width of its first vertex,
      // so a caller expecting a single segment must check numSegs as well.
      const auto& vertices = primitive.pline->vertices;
      const auto at = [&](std::size_t i) { return AcGePoint3d(vertices[i].point.x, vertices[i].point.y, 0); };
      return "pline " + Point(at(primitive.fromIndex)) + "-" + Point(at(primitive.fromIndex + 1)) +
             " width=" + Number(vertices[primitive.fromIndex].startWidth);
    }
    case PrimitiveKind::kText:
    case PrimitiveKind::kStyledText: return "text";
    default: return cadhost::gi::primitiveKindName(primitive.kind);
  }
  for (const AcGePoint3d& point : primitive.points) text += " " + Point(point);
  return text;
}

// The mark mirrored across its middle (x = 50): what the end of the line shows of the start.
AcGePoint3d Mirrored(const AcGePoint3d& p) { return AcGePoint3d(100.0 - p.x, p.y, 0.0); }

// Draws marks into a recorder and hands back what was drawn, as primitives or as the texts of
// Describe. The linetype ids and the drawing come from the base fixture.
class MarkDrawing : public CutViewLabels {
 protected:
  std::vector<RecordedPrimitive> draw(const MoRcCutViewMark& mark) {
    // A new recorder for each call keeps the primitives of an earlier drawing out of the list. It
    // stays in the member until the next call, while the caller gets its own copy of the list.
    recording_ = std::make_unique<cadhost::gi::RecordingDraw>(db_.get());
    // viewportDraw is not a const method, but the tests also draw marks opened for read, so the
    // const is cast away here in one place.
    const_cast<MoRcCutViewMark&>(mark).viewportDraw(recording_->viewportDraw());
    return recording_->primitives();
  }
  std::vector<std::string> described(const MoRcCutViewMark& mark) {
    std::vector<std::string> lines;
    for (const RecordedPrimitive& primitive : draw(mark)) lines.push_back(Describe(primitive));
    return lines;
  }

  std::unique_ptr<cadhost::gi::RecordingDraw> recording_;
};

// Arrows alone: each end's head (open polyline or polygon of its fill), then the shafts.
TEST_F(MarkDrawing, EachArrowKindDrawsItsHeadAndShaftAtBothEnds) {
  // Half the side of an equilateral triangle whose height is a third of the arrow size. For size 6
  // the height is 2 (from y = 0.25 to 2.25), the side is sqrt(4 * 2 * 2 / 3) = 2.3094 and q =
  // 1.1547. The points 3 - q and 3 + q are then the base corners on both sides of the tip at x =
  // 3.
  const double q = std::sqrt(4.0 * 36.0 / 27.0) / 2.0;
  struct Case {
    const char* name;
    Adesk::Int32 kind;
    AcGeVector3d viewDirection;
    const char* head;  // "polyline", "polygon filled", "polygon outline"
    std::vector<AcGePoint3d> headAtStart;
    std::vector<AcGePoint3d> shaftAtStart;  // empty: no shaft
  };
  const AcGeVector3d down(0, -10, 0);
  // Only the start's shapes are listed, as the end's follow by mirroring. Kinds 0 to 8 cover the
  // known heads; 9 and -1 stand for values outside that range, which still record one polyline per
  // end with its three points fallen together, so the primitive count is the same as for a head
  // without a shaft.
  const Case cases[] = {
      {"0: a spike across the line", 0, down, "polyline", {{2, 1.25, 0}, {3, -6.25, 0}, {4, 1.25, 0}}, {}},
      {"1: an arrow with its shaft", 1, down, "polyline", {{2, -4, 0}, {3, -6, 0}, {4, -4, 0}}, {{3, -6, 0}, {3, 0, 0}}},
      {"1 looking up", 1, AcGeVector3d(0, 10, 0), "polyline", {{2, 4, 0}, {3, 6, 0}, {4, 4, 0}}, {{3, 6, 0}, {3, 0, 0}}},
      {"2: pointing at the line's edge", 2, down, "polyline", {{2, 2.25, 0}, {3, 0.25, 0}, {4, 2.25, 0}},
       {{3, 6.25, 0}, {3, 0.25, 0}}},
      {"3: half an arrow", 3, down, "polyline", {{2, -4, 0}, {3, -6, 0}, {3, 0, 0}}, {}},
      {"4: half an arrow at the edge", 4, down, "polyline", {{2, 2.25, 0}, {3, 0.25, 0}, {3, 6.25, 0}}, {}},
      {"5: a filled triangle", 5, down, "polygon filled", {{3 - q, 2.25, 0}, {3, 0.25, 0}, {3 + q, 2.25, 0}}, {}},
      {"6: a triangle outline", 6, down, "polygon outline", {{3 - q, 2.25, 0}, {3, 0.25, 0}, {3 + q, 2.25, 0}}, {}},
      {"7: filled with a shaft", 7, down, "polygon filled", {{3 - q, 2.25, 0}, {3, 0.25, 0}, {3 + q, 2.25, 0}},
       {{3, 6.25, 0}, {3, 2.25, 0}}},
      {"8: outline with a shaft", 8, down, "polygon outline", {{3 - q, 2.25, 0}, {3, 0.25, 0}, {3 + q, 2.25, 0}},
       {{3, 6.25, 0}, {3, 2.25, 0}}},
      {"9: nothing visible", 9, down, "polyline", {{3, 0, 0}, {3, 0, 0}, {3, 0, 0}}, {}},
      {"-1: nothing visible", -1, down, "polyline", {{3, 0, 0}, {3, 0, 0}, {3, 0, 0}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The mark stays outside the drawing, which is why a preview outline is recorded too. The
    // whole line gives a single pline, so exactly two primitives come on top of the arrows.
    MoRcCutViewMark mark(Settings(c.kind, true, c.viewDirection));
    // Without this call nothing would be drawn, as a new mark is hidden. The first flag shows the
    // mark, the second its arrows, the third its texts.
    mark.setDisplayFlags(true, true, false);
    // Builds the same text as Describe from the listed points. Mirroring changes x but keeps the
    // order of the points: the head (2,-4) (3,-6) (4,-4) becomes (98,-4) (97,-6) (96,-4) at the
    // other end.
    const auto line = [](const std::string& head, const std::vector<AcGePoint3d>& points, bool mirrored) {
      std::string text = head;
      for (const AcGePoint3d& p : points) text += " " + Point(mirrored ? Mirrored(p) : p);
      return text;
    };
    // The order is fixed: both heads first, then both shafts, with the start before the end in
    // each pair.
    std::vector<std::string> expected = {line(c.head, c.headAtStart, false), line(c.head, c.headAtStart, true)};
    if (!c.shaftAtStart.empty()) {
      expected.push_back(line("polyline", c.shaftAtStart, false));
      expected.push_back(line("polyline", c.shaftAtStart, true));
    }
    const std::vector<RecordedPrimitive> drawn = draw(mark);
    // Stops the test before the loop would index past a list that came out too short.
    ASSERT_GE(drawn.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(Describe(drawn[i]), expected[i]) << i;
      // Heads and shafts of both ends share one selection marker, so they count as a single group
      // when the cut line's marker is worked out.
      EXPECT_EQ(drawn[i].traits.selectionMarker, 1);
      EXPECT_EQ(drawn[i].traits.lineType, continuousId_);
      if (drawn[i].kind == PrimitiveKind::kPolyline) {
        EXPECT_FALSE(drawn[i].hasNormal);
      }
    }
    // The preview outline and the cut line follow the arrows.
    EXPECT_EQ(drawn.size(), expected.size() + 2);
  }
}

// The cut line is filled, of the line width, in the mark's linetype and scale; whole from end to
// end, or only the two end pieces. Its marker counts the arrows and texts drawn before it.
TEST_F(MarkDrawing, TheCutLineIsDrawnWholeOrAsItsTwoEndPieces) {
  struct Case {
    const char* name;
    bool wholeLine;
    bool arrows, texts;
    std::vector<std::string> lines;
    Adesk::GsMarker marker;
  };
  // The marker is 1 plus one for each group shown before the line: 1 with nothing else shown, 2
  // after the texts alone, 3 after arrows and texts. The two end pieces share one marker.
  const Case cases[] = {
      {"whole, nothing else shown", true, false, false, {"pline (0,0)-(100,0) width=0.5"}, 1},
      {"in pieces, nothing else shown", false, false, false,
       {"pline (0,0)-(10,0) width=0.5", "pline (90,0)-(100,0) width=0.5"}, 1},
      {"whole, after arrows and texts", true, true, true, {"pline (0,0)-(100,0) width=0.5"}, 3},
      {"in pieces, after the texts", false, false, true,
       {"pline (0,0)-(10,0) width=0.5", "pline (90,0)-(100,0) width=0.5"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* made = new MoRcCutViewMark(Settings(1, c.wholeLine));
    made->setDisplayFlags(true, c.arrows, c.texts);
    made->setLinetypeScale(2.5);
    const AcDbObjectId id = appendToModelSpace(made);
    OpenedObject<MoRcCutViewMark> mark(id, AcDb::kForRead);
    std::vector<RecordedPrimitive> plines;
    for (const RecordedPrimitive& primitive : draw(*mark)) {
      // Arrows and texts are recorded as other kinds, so this filter leaves just the cut line
      // whichever flags are set.
      if (primitive.kind == PrimitiveKind::kPline) plines.push_back(primitive);
    }
    ASSERT_EQ(plines.size(), c.lines.size());
    for (std::size_t i = 0; i < plines.size(); ++i) {
      EXPECT_EQ(Describe(plines[i]), c.lines[i]);
      EXPECT_EQ(plines[i].numSegs, 1u);
      EXPECT_EQ(plines[i].traits.fillType, kAcGiFillAlways);
      EXPECT_EQ(plines[i].traits.lineType, dashedId_);
      EXPECT_EQ(plines[i].traits.selectionMarker, c.marker);
    }
  }
}

TEST_F(MarkDrawing, OnlyAMarkNotInADrawingYetShowsThePreviewOfItsSlabInColourTwo) {
  auto* made = new MoRcCutViewMark(Settings(1, true));
  made->setDisplayFlags(true, false, false);
  // The outline runs from the start by the view direction to (0,-10), across to (100,-10) and back
  // to the end. It stays open along the cut line, which is drawn after it as a pline of its own.
  EXPECT_EQ(described(*made), (std::vector<std::string>{"polyline (0,0) (0,-10) (100,-10) (100,0)",
                                                        "pline (0,0)-(100,0) width=0.5"}));
  // Copied rather than bound by reference, because the list that draw returns is gone at the end
  // of this statement.
  const RecordedPrimitive preview = draw(*made).front();
  EXPECT_EQ(preview.traits.color, 2);
  EXPECT_EQ(preview.traits.lineType, continuousId_);

  // From here on the mark belongs to the drawing and is reached through its id. The flags are
  // unchanged, so the missing outline in the second comparison comes from being in a drawing
  // alone.
  const AcDbObjectId id = appendToModelSpace(made);
  OpenedObject<MoRcCutViewMark> mark(id, AcDb::kForRead);
  EXPECT_EQ(described(*mark), (std::vector<std::string>{"pline (0,0)-(100,0) width=0.5"}));
}

TEST_F(MarkDrawing, AHiddenMarkDrawsNothingAndTheTextsStandAtTheirPositions) {
  MoRcCutViewMark mark(Settings(1, true));
  // Being outside a drawing is not enough for the preview: a hidden mark shows not even that.
  EXPECT_TRUE(draw(mark).empty());
  mark.setDisplayFlags(true, false, true);
  std::vector<AcGePoint3d> positions;
  for (const RecordedPrimitive& primitive : draw(mark)) {
    if (primitive.kind == PrimitiveKind::kStyledText || primitive.kind == PrimitiveKind::kText) {
      positions.push_back(primitive.center);
      EXPECT_EQ(primitive.text, L"A");
      // With the arrows hidden the texts are the first group and take marker 1; both ends share
      // it.
      EXPECT_EQ(primitive.traits.selectionMarker, 1);
    }
  }
  EXPECT_EQ(positions, (std::vector<AcGePoint3d>{mark.startTextPosition(), mark.endTextPosition()}));
}

// End and middle snaps, whole and in pieces; other modes give nothing.
TEST_F(MarkDrawing, SnapsGiveTheEndsAndMiddlesOfWhatIsDrawn) {
  struct Case {
    const char* name;
    bool wholeLine;
    AcDb::OsnapMode mode;
    AcGePoint3d pick;
    std::vector<AcGePoint3d> snapped;
  };
  // An end or middle snap gives one point, the nearest candidate to the pick. In pieces the pick
  // (8, 1) is sqrt(5) from the piece's end at 10 but sqrt(65) from the start, so it gives (10, 0).
  // On a tie the later candidate along the line wins: (50, 0) is 45 from both middles, 5 and 95,
  // and gives 95.
  const Case cases[] = {
      {"whole: the start nearer", true, AcDb::kOsModeEnd, {10, 1, 0}, {{0, 0, 0}}},
      {"whole: the end nearer", true, AcDb::kOsModeEnd, {90, 1, 0}, {{100, 0, 0}}},
      {"whole: a tie takes the end", true, AcDb::kOsModeEnd, {50, 5, 0}, {{100, 0, 0}}},
      {"whole: middle", true, AcDb::kOsModeMid, {3, 0, 0}, {{50, 0, 0}}},
      {"pieces: the start", false, AcDb::kOsModeEnd, {2, 1, 0}, {{0, 0, 0}}},
      {"pieces: the end of the start piece", false, AcDb::kOsModeEnd, {8, 1, 0}, {{10, 0, 0}}},
      {"pieces: the start of the end piece", false, AcDb::kOsModeEnd, {88, 1, 0}, {{90, 0, 0}}},
      {"pieces: the end", false, AcDb::kOsModeEnd, {99, 1, 0}, {{100, 0, 0}}},
      {"pieces: the start piece's middle", false, AcDb::kOsModeMid, {20, 0, 0}, {{5, 0, 0}}},
      {"pieces: the end piece's middle", false, AcDb::kOsModeMid, {80, 0, 0}, {{95, 0, 0}}},
      {"pieces: a tie of middles takes the end piece's", false, AcDb::kOsModeMid, {50, 0, 0}, {{95, 0, 0}}},
      {"no other mode", true, AcDb::kOsModeCen, {50, 0, 0}, {}},
      {"no nearest", false, AcDb::kOsModeNear, {50, 0, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The display flags are never set here, so the snaps are given for a mark that would draw
    // nothing; the candidates depend on whether the line is whole.
    MoRcCutViewMark mark(Settings(1, c.wholeLine));
    AcGePoint3dArray points;
    AcDbIntArray geomIds;
    // A mode the mark has no points for is still answered with eOk and an empty list, not with an
    // error.
    EXPECT_EQ(mark.getOsnapPoints(c.mode, 1, c.pick, c.pick, AcGeMatrix3d::kIdentity, points, geomIds), Acad::eOk);
    EXPECT_EQ(std::vector<AcGePoint3d>(points.begin(), points.end()), c.snapped);
  }
  MoRcCutViewMark mark(Settings());
  AcDbExtents extents;
  EXPECT_EQ(mark.getGeomExtents(extents), Acad::eInvalidExtents);
}

// The grips in item order, as many as the mark shows, and which item an index names.
TEST_F(MarkDrawing, GripListsHoldTheItemsTheMarkShows) {
  struct Case {
    const char* name;
    bool wholeLine;
    bool texts;
    std::vector<int> items;
  };
  // Hiding the texts drops items 0 and 8, and a whole line drops 2, 3, 5 and 6, which belong to
  // the end pieces. The rest close up, so an index names different items in different states:
  // index 2 is item 7 on a whole line without texts, but item 2 on a mark in pieces with texts.
  const Case cases[] = {
      {"whole line, texts hidden", true, false, {1, 4, 7, 9}},
      {"whole line, texts shown", true, true, {0, 1, 4, 7, 8, 9}},
      {"pieces, texts hidden", false, false, {1, 2, 3, 4, 5, 6, 7, 9}},
      {"pieces, texts shown", false, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoRcCutViewMark mark(Settings(1, c.wholeLine));
    mark.setDisplayFlags(true, true, c.texts);
    AcGePoint3dArray grips, stretch;
    AcDbIntArray modes, geomIds;
    ASSERT_EQ(mark.getGripPoints(grips, modes, geomIds), Acad::eOk);
    ASSERT_EQ(mark.getStretchPoints(stretch), Acad::eOk);
    EXPECT_EQ(std::vector<AcGePoint3d>(grips.begin(), grips.end()),
              std::vector<AcGePoint3d>(stretch.begin(), stretch.end()));
    // Checked before the loop, which uses each grip's index to look up the expected item.
    ASSERT_EQ(grips.length(), static_cast<int>(c.items.size()));
    // Indexed by item number, not by grip index. Item 9 is the line's middle moved by the view
    // direction: (50, 0) + (0, -10).
    const AcGePoint3d itemPoints[10] = {mark.startTextPosition(), {0, 0, 0}, {5, 0, 0},   {10, 0, 0},
                                        {50, 0, 0},              {90, 0, 0}, {95, 0, 0},  {100, 0, 0},
                                        mark.endTextPosition(),  {50, -10, 0}};
    for (int index = 0; index < grips.length(); ++index) {
      const int item = c.items[static_cast<std::size_t>(index)];
      EXPECT_EQ(mark.gripItemOfIndex(index), item);
      EXPECT_EQ(grips[index], itemPoints[item]) << index;
    }
    // One past the last grip and a negative index both name no item.
    EXPECT_EQ(mark.gripItemOfIndex(grips.length()), -1);
    EXPECT_EQ(mark.gripItemOfIndex(-1), -1);
  }
}

// The values a grip or stretch move may change, copied out so that the state before the move
// survives the change made to the mark itself.
struct MarkState {
  AcGePoint3d start, end, startText, endText;
  double endPieceLength = 0.0;
  AcGeVector3d viewDirection;
};

MarkState StateOf(const MoRcCutViewMark& mark) {
  MarkState state;
  mark.getPoints(state.start, state.end);
  state.startText = mark.startTextPosition();
  state.endText = mark.endTextPosition();
  state.endPieceLength = mark.endPieceLength();
  state.viewDirection = mark.viewDirection();
  return state;
}

void ExpectNear(const AcGePoint3d& actual, const AcGePoint3d& expected) {
  EXPECT_NEAR(actual.distanceTo(expected), 0.0, 1e-9) << Point(actual) << " for " << Point(expected);
}

// Each grip item's move of a mark in a drawing (line in pieces, texts shown; the view looks down
// -Y, so only the offset's X stays along the line and only its Y goes across it).
TEST_F(MarkDrawing, EachGripMovesItsPartOfTheMark) {
  const AcGeVector3d offset(2, 3, 0);
  const AcGeVector3d along(2, 0, 0);
  struct Case {
    const char* name;
    std::vector<int> indices;
    AcGeVector3d offset;
    AcGeVector3d startMove, endMove, startTextMove, endTextMove;
    double endPieceChange;
    AcGeVector3d directionChange;
    bool recut;
  };
  const AcGeVector3d none;
  // With everything shown, index and item number are the same, so the indices can be read as
  // items. Item 1 with (2, 3) uses just the (2, 0) along the line: the start goes to 2, the end to
  // 98, the texts follow, and the pieces shrink from 10 to 8. Item 4 takes the full offset, and
  // item 9 turns the direction (0, -10) into (0, -7).
  const Case cases[] = {
      {"0 moves the start text", {0}, offset, none, none, offset, none, 0, none, false},
      {"1 inwards shortens symmetrically", {1}, offset, along, -along, along, -along, -2, none, false},
      {"1 outwards lengthens symmetrically", {1}, -offset, -along, along, -along, along, 2, none, false},
      {"2 moves the start", {2}, offset, along, none, along, none, 0, none, false},
      {"3 lengthens the pieces", {3}, offset, none, none, none, none, 2, none, false},
      {"4 moves the whole mark", {4}, offset, offset, offset, offset, offset, 0, none, true},
      {"5 shortens the pieces", {5}, offset, none, none, none, none, -2, none, false},
      {"6 moves the end", {6}, offset, none, along, none, along, 0, none, false},
      {"7 outwards lengthens symmetrically", {7}, offset, -along, along, -along, along, 2, none, false},
      {"8 moves the end text", {8}, offset, none, none, none, offset, 0, none, false},
      {"9 changes the depth across the line", {9}, offset, none, none, none, none, 0, AcGeVector3d(0, 3, 0), true},
      {"the lowest item acts, the depth still re-cuts", {9, 6}, offset, none, along, none, along, 0, none, true},
      {"an index past the list is ignored", {10, 8}, offset, none, none, none, offset, 0, none, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* made = new MoRcCutViewMark(Settings(1, false));
    made->setDisplayFlags(true, true, true);
    const AcDbObjectId id = appendToModelSpace(made);
    // Moving grips changes the mark, so it is opened for write.
    OpenedObject<MoRcCutViewMark> mark(id, AcDb::kForWrite);
    const MarkState before = StateOf(*mark);
    AcDbIntArray indices;
    for (const int index : c.indices) indices.append(index);
    EXPECT_EQ(mark->moveGripPointsAt(indices, c.offset), Acad::eOk);
    const MarkState after = StateOf(*mark);
    ExpectNear(after.start, before.start + c.startMove);
    ExpectNear(after.end, before.end + c.endMove);
    ExpectNear(after.startText, before.startText + c.startTextMove);
    ExpectNear(after.endText, before.endText + c.endTextMove);
    EXPECT_NEAR(after.endPieceLength, before.endPieceLength + c.endPieceChange, 1e-9);
    EXPECT_EQ(after.viewDirection, before.viewDirection + c.directionChange);
    // Stays zero in the {9, 6} case although a re-cut becomes due: item 6 is the one that acts, so
    // the depth keeps its value.
    EXPECT_EQ(mark->pendingDirectionChange(), c.directionChange);
    EXPECT_EQ(mark->recutPending(), c.recut);
    // Only a move of the whole mark leaves a transform pending. Looking at the first index is
    // enough because the one case with item 4 has nothing else in its list.
    EXPECT_EQ(mark->pendingTransform().isIdentity(), c.indices.front() != 4);
  }
}

TEST_F(MarkDrawing, AMarkNotInADrawingIsNeverDueForARecut) {
  MoRcCutViewMark mark(Settings());
  mark.setDisplayFlags(true, true, true);
  AcDbIntArray indices;
  // The lowest item, 4, acts and moves the whole mark by (1, 1), which inside a drawing would make
  // a re-cut due. Here the start still moves, but nothing becomes pending.
  indices.append(4);
  indices.append(8);
  EXPECT_EQ(mark.moveGripPointsAt(indices, AcGeVector3d(1, 1, 0)), Acad::eOk);
  EXPECT_FALSE(mark.recutPending());
  AcGePoint3d start, end;
  mark.getPoints(start, end);
  EXPECT_EQ(start, AcGePoint3d(1, 1, 0));
}

// Stretch by (2, 3) of a mark in pieces with texts hidden: indices 0..7 name items 1..7 and 9.
TEST_F(MarkDrawing, StretchMovesTheWholeMarkOrTheFirstEndItCovers) {
  const AcGeVector3d offset(2, 3, 0);
  const AcGeVector3d along(2, 0, 0);
  const AcGeVector3d none;
  struct Case {
    const char* name;
    std::vector<int> indices;
    AcGeVector3d startMove, endMove;
    double endPieceChange;
  };
  // Indices 0, 2, 4 and 6 are items 1, 3, 5 and 7, the ends of the two pieces. Covering all of
  // them uses the full offset (2, 3); the smaller selections use only the part along the line.
  // Covering both ends of one piece shifts that end and keeps the length 10, while the start alone
  // acts as its grip does and pulls the other end in as well.
  const Case cases[] = {
      {"all four line items: the whole mark", {0, 2, 4, 6}, offset, offset, 0},
      {"the start and its piece's end", {0, 2}, along, none, 0},
      {"the end piece's start and the end", {4, 6}, none, along, 0},
      {"the start alone, as its grip", {0}, along, -along, -2},
      {"the start piece's end alone", {2}, none, none, 2},
      {"the end piece's start alone", {4}, none, none, -2},
      {"the end alone, as its grip", {6}, -along, along, 2},
      {"the start and the end: the start's rule", {0, 6}, along, -along, -2},
      {"the middle and the depth: nothing", {3, 7}, none, none, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The display flags stay unset, so the texts are hidden and the indices start at item 1.
    const AcDbObjectId id = appendToModelSpace(new MoRcCutViewMark(Settings(1, false)));
    OpenedObject<MoRcCutViewMark> mark(id, AcDb::kForWrite);
    const MarkState before = StateOf(*mark);
    AcDbIntArray indices;
    for (const int index : c.indices) indices.append(index);
    EXPECT_EQ(mark->moveStretchPointsAt(indices, offset), Acad::eOk);
    const MarkState after = StateOf(*mark);
    ExpectNear(after.start, before.start + c.startMove);
    ExpectNear(after.end, before.end + c.endMove);
    EXPECT_NEAR(after.endPieceLength, before.endPieceLength + c.endPieceChange, 1e-9);
    // Stretching leaves the depth alone, even in the case that covers its grip.
    EXPECT_EQ(after.viewDirection, before.viewDirection);
  }
}

TEST_F(MarkDrawing, ExplodeGivesEntitiesOfTheMarksProperties) {
  auto* made = new MoRcCutViewMark(Settings(5, false));
  made->setDisplayFlags(true, true, true);
  const AcDbObjectId id = appendToModelSpace(made);
  OpenedObject<MoRcCutViewMark> mark(id, AcDb::kForWrite);
  // A colour set on the mark itself, so that the parts can be seen to take it over.
  ASSERT_EQ(mark->setColorIndex(3), Acad::eOk);
  AcDbVoidPtrArray parts;
  ASSERT_EQ(mark->explode(parts), Acad::eOk);
  // Two triangles, two texts, two pieces.
  EXPECT_EQ(parts.length(), 6);
  for (void* part : parts) {
    // explode leaves the new entities to the caller and they belong to no drawing, so each one is
    // taken over here and deleted. The count above is checked without stopping the test, so the
    // loop still frees the parts when the count is wrong.
    std::unique_ptr<AcDbEntity> entity(static_cast<AcDbEntity*>(part));
    EXPECT_EQ(entity->colorIndex(), 3);
    EXPECT_EQ(entity->layerId(), mark->layerId());
  }
}

// Takes a class out of the class dictionary for its lifetime, as in a process where its
// application is not loaded.
class ClassUnloaded {
 public:
  explicit ClassUnloaded(const wchar_t* name) : name_(name), cls_(acrxClassDictionary->remove(name)) {}
  ~ClassUnloaded() {
    // Nothing is put back when the name was not in the dictionary to begin with.
    if (cls_ != nullptr) acrxClassDictionary->atPut(name_.c_str(), cls_);
  }
  // A copy would put the class back twice, the first time while the other guard still needs it
  // gone.
  ClassUnloaded(const ClassUnloaded&) = delete;
  ClassUnloaded& operator=(const ClassUnloaded&) = delete;

 private:
  std::wstring name_;
  AcRxObject* cls_;
};

TEST_F(MarkDrawing, ADrawingOpenedWithoutTheClassShowsTheMarkFromItsProxyGraphics) {
  auto* made = new MoRcCutViewMark(Settings(5, true));
  made->setDisplayFlags(true, true, false);
  const AcDbObjectId markId = appendToModelSpace(made);
  // The guard lives for one pass, so the class is back before the next pass saves the drawing.
  for (const bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "DXF");
    std::stringstream file;
    ASSERT_EQ(binary ? db_->saveAs(file) : db_->dxfOut(file), Acad::eOk) << acdbLastDrawingFileError();
    // Has to come after the save, which needs the real class to write the mark and its graphics,
    // and before the read, which then finds no class and makes a proxy. Declared ahead of the
    // database, it also outlives it, so the proxy is closed and the drawing destroyed while the
    // class is still out.
    const ClassUnloaded unloaded(L"MoRcCutViewMark");
    AcDbDatabase reopened(false);
    ASSERT_EQ(binary ? reopened.readDwgFile(file, L"mark.dwg") : reopened.dxfIn(file, L"mark.dxf"), Acad::eOk)
        << acdbLastDrawingFileError();
    AcDbObjectId id;
    ASSERT_EQ(reopened.getAcDbObjectId(id, false, markId.handle()), Acad::eOk);
    OpenedObject<AcDbProxyEntity> proxy(id, AcDb::kForRead);
    ASSERT_TRUE(proxy) << proxy.status();
    cadhost::gi::RecordingDraw recording(&reopened);
    recording.beginEntity(proxy.get());
    proxy->worldDraw(recording.worldDraw());
    int triangles = 0;
    bool lineStart = false, lineEnd = false;
    for (const RecordedPrimitive& primitive : recording.primitives()) {
      if (primitive.kind == PrimitiveKind::kPolygon) ++triangles;
      for (const AcGePoint3d& point : primitive.points) {
        // The flags gather over all primitives, since the two ends may come from different ones.
        // The triangles' tips lie at (3, 0.25) and (97, 0.25), so a match at (0, 0) or (100, 0)
        // cannot come from an arrow.
        lineStart = lineStart || point == AcGePoint3d(0, 0, 0);
        lineEnd = lineEnd || point == AcGePoint3d(100, 0, 0);
      }
    }
    EXPECT_EQ(triangles, 2);
    EXPECT_TRUE(lineStart && lineEnd) << "the cut line";
  }
}

}  // namespace
}  // namespace cut_view_mark_drawing_test
