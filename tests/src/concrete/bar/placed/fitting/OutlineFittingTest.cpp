// Placed bars following a grip move of their owner cut's outline: a segment at its cover from
// a line moved parallel shifts with it and its neighbours stretch along their own directions,
// an end at its cover slides along its direction, a value list of the wrong length is padded,
// bars of one definition that do not lie at the cover stay on the old definition, and
// polylines are followed piece by piece only while their point count stays.
#include <functional>
#include <vector>

#include "FittingDrawing.h"

namespace fitting_test {
namespace {

using OutlineFitting = FittingDrawing;

constexpr Acad::ErrorStatus kNothingToFit = static_cast<Acad::ErrorStatus>(20092);
constexpr Acad::ErrorStatus kShapeHasArc = static_cast<Acad::ErrorStatus>(1);

// The U of UShape placed at (100, 300): its bottom lies 30 above the cut's bottom line.
const std::vector<AcGePoint3d> kUAtCover = {{100, 300, 0}, {100, 30, 0}, {900, 30, 0}, {900, 300, 0}};
// The same U after its bottom followed the line 20 further down.
const std::vector<AcGePoint3d> kUFollowed = {{100, 300, 0}, {100, 10, 0}, {900, 10, 0}, {900, 300, 0}};
const std::vector<double> kUCovers = {0, 0, 30, 0, 0};

TEST_F(OutlineFitting, BarsFollowAGripMoveOfAnOutlineLineThatKeepsTheirCover) {
  struct Bar {
    bool u;  // the U, else the drop
    AcGePoint3d insertion;
    std::vector<double> values;
    std::vector<AcGePoint3d> after;  // world vertices after the move
    std::vector<double> valuesAfter;
    bool ownDefinition;  // ends on another definition than it started with
  };
  struct Case {
    const char* name;
    AcGePoint3d grip, to;
    std::vector<Bar> bars;  // added in this order (the order the cut tells them)
  };
  const Case cases[] = {
      {"a line moved by 20 parallel to a segment at cover 30: the segment follows, its neighbours stretch",
       {500, 0, 0},
       {500, -20, 0},
       {{true, {100, 300, 0}, kUCovers, kUFollowed, kUCovers, false},
        {false, {500, 300, 0}, {0, 0, 30}, {{500, 300, 0}, {500, 10, 0}}, {0, 0, 30}, false}}},
      {"a turned line: no segment follows, an end at its cover slides along its direction",
       {1000, 0, 0},
       {1000, 100, 0},
       {{true, {100, 300, 0}, kUCovers, kUAtCover, kUCovers, false},
        {false, {500, 300, 0}, {0, 0, 30}, {{500, 300, 0}, {500, 80, 0}}, {0, 0, 30}, false}}},
      {"a value list shorter than the shape's is padded with zeros and does not follow this time",
       {500, 0, 0},
       {500, -20, 0},
       {{true, {100, 300, 0}, {0, 0, 30}, kUAtCover, {0, 0, 30, 0, 0}, false}}},
      {"two bars of one definition, the first at the cover: only it moves, onto a new definition",
       {500, 0, 0},
       {500, -20, 0},
       {{true, {100, 300, 0}, kUCovers, kUFollowed, kUCovers, true},
        {true,
         {100, 600, 0},
         kUCovers,
         {{100, 600, 0}, {100, 330, 0}, {900, 330, 0}, {900, 600, 0}},
         kUCovers,
         false}}},
      {"two bars of one definition, the second at the cover: the first shifts it",
       {500, 0, 0},
       {500, -20, 0},
       {{true, {100, 600, 0}, kUCovers, {{100, 600, 0}, {100, 330, 0}, {900, 330, 0}, {900, 600, 0}}, kUCovers, false},
        {true, {100, 300, 0}, kUCovers, kUFollowed, kUCovers, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    const AcDbObjectId u = addShape(1, UShape());
    const AcDbObjectId drop = addShape(2, DropShape(), kDropEndDirection);
    const AcDbObjectId cut = addLineCut();
    std::vector<AcDbObjectId> bars;
    for (const Bar& bar : c.bars) bars.push_back(addBar(bar.u ? u : drop, cut, bar.insertion, bar.values));

    gripMove(cut, c.grip, c.to);

    for (std::size_t i = 0; i < bars.size(); ++i) {
      SCOPED_TRACE(i);
      const Bar& bar = c.bars[i];
      ExpectPoints(worldPoints(bars[i]), bar.after);
      EXPECT_EQ(valuesOf(bars[i]), bar.valuesAfter);
      EXPECT_EQ(definitionOf(bars[i]) != (bar.u ? u : drop), bar.ownDefinition);
    }
  }
}

TEST_F(OutlineFitting, OnlyAShapeClosedBeforeTheFitKeepsItsEndsTied) {
  // Both bars stand with the world axes, their first segment 30 above the bottom line with its
  // cover measured downwards; it follows the line 20 down, so the first point and with it the
  // insertion point move.
  struct Case {
    const char* name;
    std::vector<CoverVertex> shape;
    std::vector<double> values;
    std::vector<AcGePoint3d> after;
  };
  const Case cases[] = {
      {"a closed stirrup: the last point goes with the first",
       {{{0, 0, 0}, {0, -1, 0}}, {{800, 0, 0}, {1, 0, 0}}, {{800, 270, 0}, {}}, {{0, 270, 0}, {}}, {{0, 0, 0}, {}}},
       {0, 30, 0, 0, 0, 0},
       {{100, 10, 0}, {900, 10, 0}, {900, 300, 0}, {100, 300, 0}, {100, 10, 0}}},
      {"an open L: the far end stays",
       {{{0, 0, 0}, {0, -1, 0}}, {{800, 0, 0}, {1, 0, 0}}, {{800, 270, 0}, {}}},
       {0, 30, 0, 0},
       {{100, 10, 0}, {900, 10, 0}, {900, 300, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    const AcDbObjectId cut = addLineCut();
    const AcDbObjectId bar =
        addBar(addShape(1, c.shape), cut, {100, 30, 0}, c.values, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis);
    gripMove(cut, {500, 0, 0}, {500, -20, 0});
    ExpectPoints(worldPoints(bar), c.after);
  }
}

TEST_F(OutlineFitting, PolylinePiecesAreFollowedOnlyWhileThePointCountStays) {
  struct Case {
    const char* name;
    bool addVertex;
    std::vector<AcGePoint3d> after;
  };
  const Case cases[] = {
      {"the bottom piece moved down by 20", false, kUFollowed},
      {"the same move with a vertex gained", true, kUAtCover},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    const AcDbObjectId cut = addPolylineCut();
    const AcDbObjectId bar = addBar(addShape(1, UShape()), cut, {100, 300, 0}, kUCovers);
    underGripStretch(cut, [&](MoRcFormworkCut& opened) {
      AcGePoint3dArray grips;
      AcDbIntArray modes, ids;
      opened.getGripPoints(grips, modes, ids);
      AcDbIntArray bottom;
      bottom.append(0);
      bottom.append(1);
      ASSERT_EQ(opened.moveGripPointsAt(bottom, AcGeVector3d(0, -20, 0)), Acad::eOk);
      if (c.addVertex) {
        auto* polyline = AcDbPolyline::cast(opened.entityAt(0));
        ASSERT_NE(polyline, nullptr);
        polyline->addVertexAt(3, AcGePoint2d(0, 500));
      }
    });
    ExpectPoints(worldPoints(bar), c.after);
  }
}

// fitToPaths asked directly, with the owner cut open for read and the bar for write.
TEST_F(OutlineFitting, FitToPathsAnswersWhyNothingWasFitted) {
  struct Case {
    const char* name;
    std::vector<CoverVertex> shape;
    std::vector<double> values;
    AcGePoint3d newStart, newEnd;  // the line (0,0)-(1000,0) moved to
    Acad::ErrorStatus expected;
    std::vector<AcGePoint3d> after;
  };
  const std::vector<CoverVertex> arc = {
      {{0, 0, 0}, {0, -1, 0}}, {{270, 0, 0}, {1, 0, 0}, true}, {{370, 400, 0}, {1, 0, 0}}, {{270, 800, 0}, {}}};
  const Case cases[] = {
      {"the line did not move", UShape(), kUCovers, {0, 0, 0}, {1000, 0, 0}, kNothingToFit, kUAtCover},
      {"an arc shape is not fitted", arc, {0, 0, 30, 30, 0}, {0, -20, 0}, {1000, -20, 0}, kShapeHasArc, {}},
      {"no bar at the cover", UShape(), {0, 0, 40, 0, 0}, {0, -20, 0}, {1000, -20, 0}, kNothingToFit, kUAtCover},
      {"a padded value list", UShape(), {0, 0, 30}, {0, -20, 0}, {1000, -20, 0}, kNothingToFit, kUAtCover},
      {"a bar at the cover: the definition takes the shape",
       UShape(),
       kUCovers,
       {0, -20, 0},
       {1000, -20, 0},
       Acad::eOk,
       kUFollowed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    const AcDbObjectId cut = addLineCut();
    const AcDbObjectId bar = addBar(addShape(1, c.shape), cut, {100, 300, 0}, c.values);
    {
      OpenedObject<MoRcFormworkCut> owner(cut, AcDb::kForRead);
      OpenedObject<MoRcBarReference> opened(bar, AcDb::kForWrite);
      ASSERT_TRUE(owner && opened);
      EXPECT_EQ(opened->fitToPaths(*owner, c.newStart, c.newEnd, {0, 0, 0}, {1000, 0, 0}), c.expected);
    }
    if (!c.after.empty()) ExpectPoints(worldPoints(bar), c.after);
  }
}

}  // namespace
}  // namespace fitting_test
