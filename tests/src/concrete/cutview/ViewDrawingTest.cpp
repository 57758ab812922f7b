// What a cut view draws (its pending images, then its limit frame), when it recomputes its
// limits, its snaps on the frame, its centre grip and what EXPLODE leaves of it.
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/cutview/CutViewSwitches.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "db/AcDbExtents.h"
#include "db/entities/AcDbLine.h"
#include "db/entities/AcDbPolyline.h"
#include "db/AcDbLayerTable.h"
#include "display/RecordingDraw.h"
#include "ed/EdHost.h"
#include "src/concrete/cutview/CutViewPlanesSupport.h"

namespace cut_view_drawing_test {
namespace {

using Corners = std::array<AcGePoint3d, 4>;

// An image whose extents are a fixed box: the parts a view's limits are taken from.
class BoxImage : public MoRcFormworkCut2d {
 public:
  BoxImage(const AcGePoint3d& low, const AcGePoint3d& high) : low_(low), high_(high) {}

 protected:
  // The box is returned whatever the image holds, so the limits a test expects can be worked out
  // by hand from the two corners it passed.
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override {
    extents = AcDbExtents(low_, high_);
    return Acad::eOk;
  }

 private:
  AcGePoint3d low_, high_;
};

// A unit square far from the boxes the tests use: limits still equal to it were left alone, and
// recomputed ones cannot be mistaken for it.
const Corners kFarAway = {AcGePoint3d(1e5, 1e5, 0), AcGePoint3d(1e5 + 1, 1e5, 0), AcGePoint3d(1e5 + 1, 1e5 + 1, 0),
                          AcGePoint3d(1e5, 1e5 + 1, 0)};

// Compares corner by corner, so the order counts as well as the positions. The ASSERT leaves this
// helper alone when there are no limits; the calling test goes on.
void ExpectCorners(const std::optional<Corners>& actual, const Corners& expected) {
  ASSERT_TRUE(actual.has_value());
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE((*actual)[i].isEqualTo(expected[i])) << "corner " << i << ": " << (*actual)[i].x << ", "
                                                     << (*actual)[i].y << ", " << (*actual)[i].z;
  }
}

// The fixture remembers the formwork and image of the view made last by addViewOfBox. A second
// call overwrites both, so a test that loops over views must use them before the next round.
class ViewDrawing : public cut_view_planes::CutViewPlanes {
 protected:
  // A view in model space whose one image spans the box.
  AcDbObjectId addViewOfBox(const AcGePoint3d& low, const AcGePoint3d& high) {
    formwork_ = addFormwork();
    const AcDbObjectId view = addCutView(formwork_);
    // The link is made in both directions: the image gets the view's id before it is appended, and
    // the view lists the image once the image has an id of its own.
    auto* image = new BoxImage(low, high);
    image->setCutViewId(view);
    image_ = appendToModelSpace(image);
    cut_view_planes::WithView(view, [&](MoRcCutView& v) { v.setImageIds(cut_view_planes::Ids({image_})); });
    return view;
  }
  // Hands out a copy, so the result stays valid after the view is closed. A view that does not
  // open also gives no limits, but it is reported as a failure here, so the two cases can be told
  // apart in the output.
  static std::optional<Corners> limitsOf(AcDbObjectId view) {
    OpenedObject<MoRcCutView> opened(view, AcDb::kForRead, /*openErased=*/true);
    EXPECT_TRUE(opened);
    return opened ? opened->limits() : std::nullopt;
  }
  // The view drawn as the host draws it: opened for read, world draw then no viewport pass.
  std::vector<cadhost::gi::RecordedPrimitive> draw(AcDbObjectId view, bool dragging = false) {
    // The dragging flag has to be set before worldDraw, since the view decides during the draw
    // whether to recompute its limits.
    cadhost::gi::RecordingDraw recording(db_.get());
    recording.setDragging(dragging);
    OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
    EXPECT_TRUE(opened);
    if (!opened) return {};
    recording.beginEntity(opened.get());
    EXPECT_TRUE(opened->worldDraw(recording.worldDraw()));
    return recording.primitives();
  }
  // Tells the limit frame from the rest by its shape: a polyline at nesting 0 with base marker 0
  // and five points, the four corners and the first one again to close it. Primitives of the
  // images drawn inside the view have a nesting above 0 and are not counted.
  static int framesIn(const std::vector<cadhost::gi::RecordedPrimitive>& primitives) {
    int frames = 0;
    for (const auto& p : primitives) {
      if (p.kind == cadhost::gi::PrimitiveKind::kPolyline && p.nesting == 0 && p.points.size() == 5 &&
          p.baseMarker == 0 && p.points.front().isEqualTo(p.points.back())) {
        ++frames;
      }
    }
    return frames;
  }

  AcDbObjectId formwork_;
  AcDbObjectId image_;
};

// Two draws of the same view follow each other and the order matters: the first uses up the
// pending images and leaves the limits behind, which the second one needs for its frame.
TEST_F(ViewDrawing, TheFirstDrawComputesTheLimitsAndDrawsThePendingImagesTheNextTheFrame) {
  const AcDbObjectId formwork = addFormwork();
  const AcDbObjectId section = addSection(formwork, 0.0, 100.0, 40.0);
  const AcDbObjectId view = addCutView(formwork);
  // The cut ids and one offset for the single cut are set before the images are built. The build
  // leaves one image pending, not yet drawn.
  cut_view_planes::WithView(view, [&](MoRcCutView& v) {
    v.setFormworkCutIds(cut_view_planes::Ids({section}));
    v.setImageOffsets({AcGeVector3d()});
    v.buildFormworkCutImages();
    EXPECT_EQ(v.pendingImages().size(), 1u);
  });
  // Without this check the limits found after the first draw could have been there before it.
  ASSERT_FALSE(limitsOf(view).has_value());

  // The view is opened for read in draw(), yet limits exist afterwards: the draw itself computes
  // them. No frame appears in this pass.
  const auto first = draw(view);
  EXPECT_EQ(framesIn(first), 0);
  const bool imageDrawn = std::any_of(first.begin(), first.end(), [](const auto& p) { return p.nesting > 0; });
  EXPECT_TRUE(imageDrawn) << "the pending image is drawn inside the view's draw";
  EXPECT_TRUE(limitsOf(view).has_value());

  // The pending images are gone by now, so nothing nested is recorded and the frame stands alone.
  const auto second = draw(view);
  EXPECT_EQ(framesIn(second), 1);
  EXPECT_FALSE(std::any_of(second.begin(), second.end(), [](const auto& p) { return p.nesting > 0; }));
}

// The margin is a tenth of the larger of width and height and is the same on the four sides. For
// the box 10..110 by 20..60 the larger extent is 100, the margin 10, and the limits run 0..120 by
// 10..70. The box's height of 3 is dropped: the corners lie at z 0, counter-clockwise from the
// lower left.
TEST_F(ViewDrawing, TheLargerExtentGivesATenthAsMarginOnEverySide) {
  struct Case {
    const char* name;
    AcGePoint3d low, high;
    Corners expected;
  };
  const Case cases[] = {
      {"100 x 40: a margin of 10", {10, 20, 3}, {110, 60, 3}, {{{0, 10, 0}, {120, 10, 0}, {120, 70, 0}, {0, 70, 0}}}},
      {"30 x 200: a margin of 20", {0, 0, 0}, {30, 200, 0}, {{{-20, -20, 0}, {50, -20, 0}, {50, 220, 0}, {-20, 220, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId view = addViewOfBox(c.low, c.high);
    cut_view_planes::WithView(view, [](MoRcCutView& v) { v.resetLimits(); });
    ExpectCorners(limitsOf(view), c.expected);
  }
}

// The rows give the rule: one of four command names, compared with case, and no dragging. A
// transform just done on a view without cuts also holds the recomputation back, except under
// MORCMAKECUTVIEW; with a cut in the view, REGEN recomputes in spite of it.
TEST_F(ViewDrawing, TheLimitsAreRecomputedUnderTheirCommandsOnly) {
  struct Case {
    const wchar_t* command;
    bool dragging;
    bool transformedWithoutCuts;  // a transform has just moved the limits of a view without cuts
    bool withCut;
    bool recomputed;
  };
  const Case cases[] = {
      {L"REGEN", false, false, false, true},
      {L"MORCNEWELEMENT", false, false, false, true},
      {L"MORCFORMWORK", false, false, false, true},
      {L"MORCMAKECUTVIEW", false, false, false, true},
      {L"MOVE", false, false, false, false},
      {L"regen", false, false, false, false},
      {L"", false, false, false, false},
      {L"REGEN", true, false, false, false},
      {L"MORCMAKECUTVIEW", true, false, false, false},
      {L"REGEN", false, true, false, false},
      {L"MORCFORMWORK", false, true, false, false},
      {L"REGEN", false, true, true, true},
      {L"MORCMAKECUTVIEW", false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "\"" << std::wstring(c.command) << "\" dragging " << c.dragging << " transformed "
                                    << c.transformedWithoutCuts << " with a cut " << c.withCut);
    const AcDbObjectId view = addViewOfBox({0, 0, 0}, {100, 40, 0});
    if (c.withCut) {
      // Uses the formwork that addViewOfBox stored a moment ago, so the cut belongs to the view of
      // this row.
      const AcDbObjectId cut = addFormworkCut(formwork_);
      // The row's index plus one gives the definition a number of its own. The one row with a cut
      // has index 11 and passes 12.
      addBarCut(view, addPlacedBar(addDefinition(static_cast<int>(&c - cases) + 1), cut));
    }
    // The view must have limits before the draw: one without any gets them computed by a plain
    // draw, as the first test shows, and the command would then make no difference.
    cut_view_planes::WithView(view, [](MoRcCutView& v) { v.setLimits(kFarAway); });
    // This switch lives outside the view and outlasts it. It is put back at the end of the row,
    // otherwise it would reach the following rows and tests.
    SetCutViewLimitsTransformed(c.transformedWithoutCuts);
    {
      // The command is in force for the draw alone; the limits are read after it has ended.
      cadhost::ed::CommandScope scope(c.command);
      draw(view, c.dragging);
    }
    // From the box 0..100 by 0..40: the larger extent 100 gives a margin of 10, hence -10..110 by
    // -10..50.
    const Corners recomputed = {{{-10, -10, 0}, {110, -10, 0}, {110, 50, 0}, {-10, 50, 0}}};
    ExpectCorners(limitsOf(view), c.recomputed ? recomputed : kFarAway);
    SetCutViewLimitsTransformed(false);
  }
}

// Contents reaching so far that the margin takes the limits beyond the doubles give no limits a
// drawing file can hold: the view keeps those it had (its DXF save refused them as not finite).
TEST_F(ViewDrawing, LimitsBeyondTheDoublesAreNotTaken) {
  // Both x values are finite, but their distance of 2e308 is above the largest double, about
  // 1.8e308, and becomes infinite, and so does a tenth of it.
  const AcDbObjectId view = addViewOfBox({-1e308, 0, 0}, {1e308, 10, 0});
  const Corners kept{{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}};
  cut_view_planes::WithView(view, [&](MoRcCutView& v) {
    // Known limits come first, so that a refused recomputation shows as these corners unchanged
    // rather than as no limits at all.
    v.setLimits(kept);
    v.resetLimits();
  });
  ExpectCorners(limitsOf(view), kept);
}

// Planes carried through a view's system that has no inverse come out as NaN: they are not
// stored (a DXF save refused the view's cut point as not finite), the view keeps its planes.
TEST_F(ViewDrawing, PlanesThatAreNotFiniteAreNotStored) {
  const AcDbObjectId view = addViewOfBox({0, 0, 0}, {10, 10, 0});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  cut_view_planes::WithView(view, [&](MoRcCutView& v) {
    // The good plane is stored first to have something to keep. The second call differs from it in
    // the point alone, which is NaN; were it stored, the point comparison below would fail.
    v.storeCutPlane(AcGePlane(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 0, 1)), AcGeVector3d(0, 0, -5));
    v.storeCutPlane(AcGePlane(AcGePoint3d(nan, nan, nan), AcGeVector3d(0, 0, 1)), AcGeVector3d(0, 0, -5));
    EXPECT_TRUE(v.cutPlane().pointOnPlane().isEqualTo(AcGePoint3d(1, 2, 3)));
    EXPECT_EQ(v.viewDirection(), AcGeVector3d(0, 0, -5));
  });
}

// Zero size in both directions erases the view, zero size in one does not. The line from (0,5) to
// (10,5) has a larger extent of 10, so a margin of 1 still gives a frame of -1..11 by 4..6. For a
// point the margin is 0 too and no frame is left.
TEST_F(ViewDrawing, AViewOfPartsOfNoSizeIsErasedByTheRefresh) {
  struct Case {
    const char* name;
    AcGePoint3d low, high;
    bool erased;
  };
  const Case cases[] = {
      {"a point", {5, 5, 0}, {5, 5, 0}, true},
      {"a line along X keeps a frame", {0, 5, 0}, {10, 5, 0}, false},
      {"a box", {0, 0, 0}, {10, 10, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId view = addViewOfBox(c.low, c.high);
    // The status is eOk whether the view is erased or kept, so a caller cannot learn the outcome
    // from it; the test asks the id afterwards.
    cut_view_planes::WithView(view, [](MoRcCutView& v) { EXPECT_EQ(v.refreshLimitsOrErase(), Acad::eOk); });
    EXPECT_EQ(isErased(view), c.erased);
  }
}

// Marker i names the edge from corner i to the next one, and edge 3 runs from corner 3 back to
// corner 0. So marker 1 is the edge from (100,0) to (100,40), with its middle at (100,20).
// Negative markers fall back to edge 0, while 4 and the centre mode give no point.
TEST_F(ViewDrawing, SnapsOnTheFrameEdgeTheMarkerNames) {
  // Corners given with a height: the snaps lie at z 0.
  const Corners frame = {{{0, 0, 7}, {100, 0, 7}, {100, 40, 7}, {0, 40, 7}}};
  struct Case {
    const char* name;
    AcDb::OsnapMode mode;
    Adesk::GsMarker marker;
    AcGePoint3d pick;
    std::optional<AcGePoint3d> snap;
  };
  // Near drops the pick onto the edge and stops at its ends: (30,55) lands on edge 2 at (30,40),
  // and (-30,-5) on edge 0 ends at corner (0,0). For End the pick (50,3) is equally far from both
  // corners, and the edge's first corner wins.
  const Case cases[] = {
      {"end: the nearer corner", AcDb::kOsModeEnd, 0, {90, 1, 0}, AcGePoint3d(100, 0, 0)},
      {"end: a tie takes the first", AcDb::kOsModeEnd, 0, {50, 3, 0}, AcGePoint3d(0, 0, 0)},
      {"end: the last edge ends at corner 0", AcDb::kOsModeEnd, 3, {0, 2, 0}, AcGePoint3d(0, 0, 0)},
      {"mid", AcDb::kOsModeMid, 1, {0, 0, 0}, AcGePoint3d(100, 20, 0)},
      {"mid of the last edge", AcDb::kOsModeMid, 3, {0, 0, 0}, AcGePoint3d(0, 20, 0)},
      {"nearest", AcDb::kOsModeNear, 2, {30, 55, 0}, AcGePoint3d(30, 40, 0)},
      {"nearest beyond the edge's end", AcDb::kOsModeNear, 0, {-30, -5, 0}, AcGePoint3d(0, 0, 0)},
      {"a negative marker is edge 0", AcDb::kOsModeMid, -4, {0, 0, 0}, AcGePoint3d(50, 0, 0)},
      {"one past the last corner: nothing", AcDb::kOsModeMid, 4, {0, 0, 0}, std::nullopt},
      {"another mode: nothing", AcDb::kOsModeCen, 0, {0, 0, 0}, std::nullopt},
  };
  const AcDbObjectId view = addCutView(addFormwork());
  // The limits are set directly, since the snaps need the four corners and no image.
  cut_view_planes::WithView(view, [&](MoRcCutView& v) { v.setLimits(frame); });
  OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
  ASSERT_TRUE(opened);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcGePoint3dArray points;
    AcDbIntArray geomIds;
    // Finding nothing is not an error: the status is eOk in all rows, and the number of points
    // tells whether there was a snap.
    EXPECT_EQ(opened->getOsnapPoints(c.mode, c.marker, c.pick, c.pick, AcGeMatrix3d(), points, geomIds), Acad::eOk);
    ASSERT_EQ(points.length(), c.snap ? 1 : 0);
    if (c.snap) {
      EXPECT_TRUE(points[0].isEqualTo(*c.snap)) << points[0].x << ", " << points[0].y << ", " << points[0].z;
    }
  }
  // Without limits: nothing.
  const AcDbObjectId bare = addCutView(addFormwork());
  OpenedObject<MoRcCutView> without(bare, AcDb::kForRead);
  AcGePoint3dArray points;
  AcDbIntArray geomIds;
  EXPECT_EQ(without->getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), points, geomIds),
            Acad::eOk);
  EXPECT_TRUE(points.isEmpty());
}

// The same view is moved row after row, so the expected position is the starting one plus the sum
// of the moves made so far.
TEST_F(ViewDrawing, OneGripAtTheCentreMovesTheWholeView) {
  const AcDbObjectId view = addViewOfBox({0, 0, 0}, {100, 40, 0});
  {
    OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
    AcGePoint3dArray grips;
    AcDbIntArray modes, ids;
    EXPECT_EQ(opened->getGripPoints(grips, modes, ids), Acad::eOk);
    EXPECT_TRUE(grips.isEmpty()) << "no limits, no grip";
  }
  cut_view_planes::WithView(view, [](MoRcCutView& v) { v.resetLimits(); });
  // The optional is dereferenced unchecked, which relies on resetLimits having given the view
  // limits just above.
  const Corners before = *limitsOf(view);
  struct Case {
    const char* name;
    std::vector<int> indices;
    bool moves;
  };
  const Case cases[] = {{"another index", {1}, false}, {"index 0", {0}, true}, {"index 0 among others", {2, 0}, true}};
  // Stays zero through the row that does not move, then becomes (5,-3,0) and finally (10,-6,0).
  AcGeVector3d total;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
      AcGePoint3dArray grips;
      AcDbIntArray modes, ids;
      EXPECT_EQ(opened->getGripPoints(grips, modes, ids), Acad::eOk);
      ASSERT_EQ(grips.length(), 1);
      // Checked before this row's move. The margin is equal on all sides, so the centre of the
      // limits is that of the box, (50,20).
      EXPECT_TRUE(grips[0].isEqualTo(AcGePoint3d(50, 20, 0) + total));
    }
    AcDbIntArray indices;
    for (int index : c.indices) indices.append(index);
    // An index other than 0 is accepted with eOk and changes nothing. With {2, 0} the offset is
    // applied once, not once per index.
    cut_view_planes::WithView(view, [&](MoRcCutView& v) { EXPECT_EQ(v.moveGripPointsAt(indices, AcGeVector3d(5, -3, 0)), Acad::eOk); });
    if (c.moves) total += AcGeVector3d(5, -3, 0);
    Corners expected = before;
    for (AcGePoint3d& corner : expected) corner += total;
    ExpectCorners(limitsOf(view), expected);
  }
  OpenedObject<BoxImage> image(image_, AcDb::kForRead);
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
  // Limits and coordinate system have to move together: the origin starts at the world origin and
  // ends at (10,-6,0) like the frame.
  opened->getViewSystem(origin, x, y, z);
  EXPECT_TRUE(origin.isEqualTo(AcGePoint3d::kOrigin + total)) << "the view's origin follows the grip";
}

TEST_F(ViewDrawing, ExplodeLeavesTheFrameAloneOrNothing) {
  const AcDbObjectId view = addViewOfBox({0, 0, 0}, {100, 40, 0});
  {
    // Exploded before there are limits: the call succeeds and yields an empty list, although the
    // view has an image.
    OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
    AcDbVoidPtrArray made;
    EXPECT_EQ(opened->explode(made), Acad::eOk);
    EXPECT_EQ(made.length(), 0) << "a view without limits leaves nothing";
  }
  cut_view_planes::WithView(view, [](MoRcCutView& v) {
    v.resetLimits();
    // A colour set on the view itself, so that the outline must take it from the view and not
    // merely from the layer.
    v.setColorIndex(3);
  });
  OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
  AcDbVoidPtrArray made;
  EXPECT_EQ(opened->explode(made), Acad::eOk);
  ASSERT_EQ(made.length(), 1);
  // The array holds untyped pointers, so each goes back to the class library's base first; the
  // cast that follows gives null for another class.
  auto* outline = AcDbPolyline::cast(static_cast<AcRxObject*>(made[0]));
  ASSERT_NE(outline, nullptr);
  EXPECT_TRUE(outline->isClosed());
  // Four vertices and the closed flag, unlike the drawn frame, which repeats its first point as a
  // fifth.
  EXPECT_EQ(outline->numVerts(), 4u);
  EXPECT_EQ(outline->colorIndex(), 3);
  EXPECT_EQ(outline->layerId(), opened->layerId());
  // The entities explode makes are in no database and belong to the caller, who must delete them.
  for (void* entity : made) delete static_cast<AcDbEntity*>(entity);
}

// The extents are measured in the coordinate system of the first cut in the list, so the order of
// the ids matters. A second standing section 10 further along adds its distance as depth: 100 x 40
// and 50 x 80 together give 100 x 80 x 10.
TEST_F(ViewDrawing, TheFormworkCutsExtentsAreSeenInTheFirstCutsSystemAndTurnedByItsPlanAngle) {
  struct Case {
    const char* name;
    int cuts;     // standing sections: 0, 1 (100 x 40 at x = 0) or 2 (and 50 x 80 at x = 10)
    bool lying;   // instead: one cut lying in plan, its X axis along world Y
    Acad::ErrorStatus status;
    AcGePoint3d low, high;
  };
  const Case cases[] = {
      {"no formwork cut", 0, false, Acad::eInvalidExtents, {0, 0, 0}, {0, 0, 0}},
      {"one standing section", 1, false, Acad::eOk, {0, 0, 0}, {100, 40, 0}},
      {"a second one deeper and higher", 2, false, Acad::eOk, {0, 0, 0}, {100, 80, 10}},
      {"a lying cut turned a quarter", 0, true, Acad::eOk, {0, -100, 0}, {40, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId formwork = addFormwork();
    AcDbObjectIdArray cuts;
    if (c.cuts >= 1) cuts.append(addSection(formwork, 0.0, 100.0, 40.0));
    if (c.cuts >= 2) cuts.append(addSection(formwork, 10.0, 50.0, 80.0));
    if (c.lying) {
      auto* lying = new MoRcFormworkCut(nullptr, 3);
      lying->setFormworkId(formwork);
      // In this system a world point (x, y) reads (y, -x). The rectangle below, x -40..0 and y
      // 0..100, therefore becomes 0..100 by 0..40, and the quarter turn clockwise makes it 0..40
      // by -100..0, as the row expects.
      lying->setCoordinateSystem(AcGePoint3d::kOrigin, AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
      const AcDbObjectId id = appendToModelSpace(lying);
      const AcGePoint3d corners[4] = {{0, 0, 0}, {0, 100, 0}, {-40, 100, 0}, {-40, 0, 0}};
      AcDbObjectIdArray lines;
      for (int i = 0; i < 4; ++i) lines.append(appendToModelSpace(new AcDbLine(corners[i], corners[(i + 1) % 4])));
      // Open for write until the end of this block; the cut is closed again before the view reads
      // its extents.
      OpenedObject<MoRcFormworkCut> opened(id, AcDb::kForWrite);
      ASSERT_EQ(opened->appendEntities(lines, 1), Acad::eOk);
      cuts.append(id);
    }
    const AcDbObjectId view = addCutView(formwork);
    cut_view_planes::WithView(view, [&](MoRcCutView& v) { v.setFormworkCutIds(cuts); });
    OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
    AcDbExtents box;
    EXPECT_EQ(opened->formworkCutsExtents(box), c.status);
    // Without formwork cuts there is no box to compare, just the status.
    if (c.status != Acad::eOk) continue;
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(box.minPoint()[axis], c.low[axis], 1e-9) << "axis " << axis;
      EXPECT_NEAR(box.maxPoint()[axis], c.high[axis], 1e-9) << "axis " << axis;
    }
  }
}

TEST_F(ViewDrawing, ANewViewLiesOnTheRedUnplottedLimitsLayer) {
  const AcDbObjectId view = addCutView(addFormwork());
  AcDbObjectId layer;
  // The layer is asked for after the view was made and must be the one the view already lies on.
  ASSERT_EQ(MoRcCutView::limitsLayerId(layer), Acad::eOk);
  OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
  EXPECT_EQ(opened->layerId(), layer);
  OpenedObject<AcDbLayerTableRecord> record(layer, AcDb::kForRead);
  ASSERT_TRUE(record);
  // Colour index 1 is red.
  EXPECT_EQ(record->colorIndex(), 1);
  EXPECT_FALSE(record->isPlottable());
}

}  // namespace
}  // namespace cut_view_drawing_test
