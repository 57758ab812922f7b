// The formwork-cut image drawn from its cut: the placement, the traits, a cut that is gone,
// explode, point counts, snaps and intersections through the markers, and the edits that only
// move the image.
#include "FormworkCut2dTestSupport.h"
#include "db/AcDbExtents.h"
#include "concrete/geometry/MoShPolyline.h"
#include "db/entities/AcDbEntities.h"
#include "ed/AcEdView.h"
#include "ge/AcGePlane.h"
#include "rx/CreateRefusal.h"

namespace formwork_cut2d_test {
namespace {

using FormworkCut2dDraw = FormworkCut2dDrawing;

// The platform's own polyline, against the family's below; the tests need both, since the image
// treats the two kinds differently. The caller gets a new object that is in no database yet.
AcDbPolyline* TwoVertexPolyline(const AcGePoint2d& a, const AcGePoint2d& b) {
  auto* polyline = new AcDbPolyline();
  polyline->addVertexAt(0, a);
  polyline->addVertexAt(1, b);
  return polyline;
}

MoShPolyline* FamilyPolyline(const AcGePoint2d& a, const AcGePoint2d& b) {
  auto* polyline = new MoShPolyline();
  polyline->addVertexAt(0, a);
  polyline->addVertexAt(1, b);
  return polyline;
}

// Two changes of system are chained: from the world into the section's system, then scaled and out
// along the axes of the placement.
TEST_F(FormworkCut2dDraw, TheSectionIsCarriedIntoThePlacementAndScaled) {
  // The section's system: reference (10, 20, 30), X along world Y, Y along minus world X. Its
  // point (1, 2, 0) lies at (8, 21, 30) in the drawing.
  const AcDbObjectId cut = addCut(Outline(FamilyLine({10, 20, 30}, {8, 21, 30})), {10, 20, 30}, {0, 1, 0},
                                  {-1, 0, 0}, {0, 0, 1});
  const AcDbObjectId imageId = addImage(cut);
  {
    // Scoped so that the image is closed before it is drawn.
    OpenedObject<MoRcFormworkCut2d> image(imageId, AcDb::kForWrite);
    image->setScale(2.0);
    image->setPlacement({100, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0});
  }
  const auto drawn = draw(imageId);
  ASSERT_EQ(drawn.size(), 1u);
  ASSERT_EQ(drawn[0].points.size(), 2u);
  EXPECT_TRUE(drawn[0].points[0].isEqualTo({100, 0, 0}));
  // The section point (1, 2) is doubled to (2, 4). X runs along world X and Y along world Z, so it
  // lands at (100 + 2, 0, 0 + 4).
  EXPECT_TRUE(drawn[0].points[1].isEqualTo({102, 0, 4})) << drawn[0].points[1].x << " " << drawn[0].points[1].z;
}

// Markers run on from 1 through the whole image, while the tags that name the curves count from 0.
// The polyline draws with markers of its own, so its marker has to be translated both ways.
TEST_F(FormworkCut2dDraw, CurvesAreDrawnWithTheirTraitsAndMarkers) {
  const AcDbObjectId layer = addLayer(L"Outline");
  // Colour 0 means by block, which has no block to refer to here; the image is expected to pass on
  // 256, by layer, and to keep the curve's layer.
  auto* byBlock = FamilyLine({0, 0, 0}, {1, 0, 0});
  byBlock->setColorIndex(0);
  byBlock->setLayer(layer);
  auto* red = FamilyLine({0, 1, 0}, {1, 1, 0});
  red->setColorIndex(1);
  const AcDbObjectId imageId = addImage(addCut(Outline(byBlock, red, FamilyPolyline({0, 2}, {1, 2}))));
  const auto drawn = draw(imageId);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].traits.color, 256) << "colour 0 is drawn by layer";
  EXPECT_EQ(drawn[0].traits.layer, layer);
  EXPECT_EQ(drawn[1].traits.color, 1);
  EXPECT_EQ(drawn[0].traits.selectionMarker, 1);
  EXPECT_EQ(drawn[1].traits.selectionMarker, 2);
  OpenedObject<MoRcFormworkCut2d> image(imageId, AcDb::kForRead);
  const FQSubEntityTraits& traits = image->drawContext().traits();
  EXPECT_EQ(traits.tagOfMarker(2), 1);
  EXPECT_EQ(traits.tagOfMarker(3), 2) << "the polyline numbers its own segment";
  // Marker 3 of the image is segment 1 of the polyline itself, the number needed when asking that
  // curve.
  EXPECT_EQ(traits.originalMarker(3), 1);
}

// A false answer tells the platform to go on to viewportDraw. When proxy graphics are saved, the
// drawing has to be complete in worldDraw, hence the true answer there.
TEST_F(FormworkCut2dDraw, WorldDrawAnswersTrueOnlyForProxyGraphics) {
  const AcDbObjectId imageId = addImage(addCut(Outline(FamilyLine({0, 0, 0}, {1, 0, 0}))));
  OpenedObject<MoRcFormworkCut2d> image(imageId, AcDb::kForRead);
  const struct {
    AcGiRegenType type;
    Adesk::Boolean answer;
  } cases[] = {{kAcGiStandardDisplay, Adesk::kFalse}, {kAcGiHideOrShadeCommand, Adesk::kFalse},
               {kAcGiSaveWorldDrawForProxy, Adesk::kTrue}};
  for (const auto& c : cases) {
    cadhost::gi::RecordingDraw recording(db_.get());
    recording.setRegenType(c.type);
    EXPECT_EQ(image->worldDraw(recording.worldDraw()), c.answer) << c.type;
  }
}

TEST_F(FormworkCut2dDraw, ACurveThatCannotBeCopiedIsLeftOut) {
  const AcDbObjectId imageId = addImage(addCut(
      Outline(FamilyLine({0, 0, 0}, {1, 0, 0}), FamilyPolyline({0, 1}, {1, 1}), FamilyLine({0, 2, 0}, {1, 2, 0}))));
  // The full count is taken first as the reference, so the test does not depend on how many pieces
  // the polyline is drawn in.
  const std::size_t whole = draw(imageId).size();
  {
    // While this object lives, no MoShLine can be created, so neither line of the outline can be
    // copied. The polyline between them must still be drawn, which shows that one failed copy does
    // not end the loop.
    const cadhost::rx::ScopedCreateRefusal refusal(MoShLine::desc());
    EXPECT_EQ(draw(imageId).size(), whole - 2);
    OpenedObject<MoRcFormworkCut2d> image(imageId, AcDb::kForRead);
    ASSERT_EQ(image->drawnCurveCount(), 1);
    EXPECT_TRUE(image->drawnCurveAt(0)->isKindOf(MoShPolyline::desc()));
  }
  // With the refusal gone the lines are back: the curves are copied anew and the earlier failure
  // leaves no trace.
  EXPECT_EQ(draw(imageId).size(), whole);
}

// How a cut can be missing for its image.
enum class Missing { kErased, kNullId, kNotACut };

// All three ways end in the same empty drawing and the same extents at the origin. Only the status
// of formworkId tells them apart, and for an object of another class even that is eOk with a null
// id.
TEST_F(FormworkCut2dDraw, AnImageWithoutItsCutDrawsNothingAndMeasuresTheOrigin) {
  const struct {
    Missing missing;
    Acad::ErrorStatus formworkStatus;
  } cases[] = {{Missing::kErased, Acad::eWasErased},
               {Missing::kNullId, Acad::eNullObjectId},
               {Missing::kNotACut, Acad::eOk}};
  for (const auto& [missing, formworkStatus] : cases) {
    SCOPED_TRACE(static_cast<int>(missing));
    // The outline lies away from the origin, so extents at the origin cannot have come from it.
    const AcDbObjectId cut = addCut(Outline(FamilyLine({5, 5, 0}, {6, 5, 0})));
    AcDbObjectId shown = cut;
    if (missing == Missing::kErased) {
      OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForWrite);
      ASSERT_EQ(opened->erase(), Acad::eOk);
    }
    if (missing == Missing::kNullId) shown = AcDbObjectId::kNull;
    if (missing == Missing::kNotACut) shown = appendToModelSpace(FamilyLine({5, 5, 0}, {6, 5, 0}));
    const AcDbObjectId imageId = addImage(shown);
    EXPECT_TRUE(draw(imageId).empty());
    OpenedObject<MoRcFormworkCut2d> image(imageId, AcDb::kForRead);
    AcDbExtents extents;
    ASSERT_EQ(image->getGeomExtents(extents), Acad::eOk);
    EXPECT_EQ(extents.minPoint(), AcGePoint3d::kOrigin);
    EXPECT_EQ(extents.maxPoint(), AcGePoint3d::kOrigin);
    // Starts with a valid id on purpose: the null result then proves that formworkId clears its
    // output, even when it answers an error.
    AcDbObjectId formwork = cut;
    EXPECT_EQ(image->formworkId(&formwork), formworkStatus);
    EXPECT_TRUE(formwork.isNull());
  }
}

// The image is never drawn here. Asking for the extents has to build the curves itself, as the
// count of 1 afterwards shows.
TEST_F(FormworkCut2dDraw, ExtentsBuildTheCurvesAndTheFormworkIsTheCuts) {
  const AcDbObjectId cut = addCut(Outline(FamilyLine({1, 2, 0}, {4, 6, 0})));
  const AcDbObjectId imageId = addImage(cut);
  OpenedObject<MoRcFormworkCut2d> image(imageId, AcDb::kForRead);
  AcDbExtents extents;
  ASSERT_EQ(image->getGeomExtents(extents), Acad::eOk);
  EXPECT_EQ(extents.minPoint(), AcGePoint3d(1, 2, 0));
  EXPECT_EQ(extents.maxPoint(), AcGePoint3d(4, 6, 0));
  EXPECT_EQ(image->drawnCurveCount(), 1);
  AcDbObjectId formwork;
  ASSERT_EQ(image->formworkId(&formwork), Acad::eOk);
  OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForRead);
  EXPECT_EQ(formwork, opened->getFormworkId());
  EXPECT_FALSE(formwork.isNull());
}

// Explode works on the curves already built and does not build them, unlike the extents. Before
// the first draw it succeeds with an empty result.
TEST_F(FormworkCut2dDraw, ExplodeTakesTheCurvesOfTheLastDraw) {
  AcGePoint3dArray fit;
  fit.append(AcGePoint3d(0, 0, 0));
  fit.append(AcGePoint3d(1, 1, 0));
  fit.append(AcGePoint3d(2, 0, 0));
  const AcDbObjectId imageId = addImage(addCut(Outline(FamilyLine({0, 0, 0}, {3, 0, 0}), new AcDbSpline(fit))));
  {
    OpenedObject<MoRcFormworkCut2d> image(imageId, AcDb::kForRead);
    AcDbVoidPtrArray exploded;
    ASSERT_EQ(image->explode(exploded), Acad::eOk);
    EXPECT_TRUE(exploded.isEmpty()) << "never drawn: no curves";
  }
  // The image was closed at the end of the block above, so it can be drawn here and opened again
  // for the second attempt.
  draw(imageId);
  OpenedObject<MoRcFormworkCut2d> image(imageId, AcDb::kForRead);
  AcDbVoidPtrArray exploded;
  ASSERT_EQ(image->explode(exploded), Acad::eOk);
  ASSERT_EQ(exploded.length(), 2);
  // The exploded entities belong to the caller and are in no database, so they are taken into
  // owning pointers at once.
  std::unique_ptr<AcDbEntity> first(static_cast<AcDbEntity*>(exploded[0]));
  std::unique_ptr<AcDbEntity> second(static_cast<AcDbEntity*>(exploded[1]));
  EXPECT_EQ(first->isA(), AcDbLine::desc()) << "the family's line explodes itself";
  EXPECT_EQ(second->isA(), AcDbSpline::desc()) << "a platform curve is copied";
  EXPECT_EQ(static_cast<AcDbSpline*>(second.get())->numFitPoints(), 3);
  for (const auto* entity : {first.get(), second.get()}) EXPECT_EQ(entity->visibility(), AcDb::kVisible);
}

// The host names a point by one running index over all curves; pointCounts holds how many each
// curve gave, and curveOfPoint walks these counts to find the curve and the point within it.
TEST_F(FormworkCut2dDraw, PointCountsNameTheCurveOfAPointIndex) {
  const AcDbObjectId imageId =
      addImage(addCut(Outline(FamilyLine({0, 0, 0}, {1, 0, 0}), TwoVertexPolyline({0, 1}, {1, 1}))));
  draw(imageId);
  OpenedObject<MoRcFormworkCut2d> image(imageId, AcDb::kForRead);
  AcGePoint3dArray points;
  AcDbIntArray modes, ids;
  ASSERT_EQ(image->getGripPoints(points, modes, ids), Acad::eOk);
  // The line gives three grips and the polyline its two vertices. Index 3 is thus the first point
  // of curve 1, and index 5 lies past the total, so it answers (-1, -1) just as a negative index
  // does.
  EXPECT_EQ(image->pointCounts(), (std::vector<Adesk::Int32>{3, 2}));
  const struct {
    int index;
    std::pair<int, int> curve;
  } cases[] = {{0, {0, 0}}, {2, {0, 2}}, {3, {1, 0}}, {4, {1, 1}}, {5, {-1, -1}}, {-1, {-1, -1}}};
  for (const auto& c : cases) EXPECT_EQ(image->curveOfPoint(c.index), c.curve) << c.index;

  // Emptied before reuse so that only the stretch points are gathered in it.
  points.setLogicalLength(0);
  ASSERT_EQ(image->getStretchPoints(points), Acad::eOk);
  // The counts now belong to the stretch points, where the line gives only two. An index therefore
  // has to be looked up against the query that was made last.
  EXPECT_EQ(image->pointCounts(), (std::vector<Adesk::Int32>{2, 2}));
}

TEST_F(FormworkCut2dDraw, SnapsAndIntersectionsGoThroughTheMarkers) {
  // Two lines of the image at z 0; a crossing line 3 above them.
  const AcDbObjectId imageId =
      addImage(addCut(Outline(FamilyLine({0, 0, 0}, {10, 0, 0}), FamilyLine({10, -5, 0}, {10, 5, 0}))));
  draw(imageId);
  OpenedObject<MoRcFormworkCut2d> image(imageId, AcDb::kForRead);

  AcGePoint3dArray snaps;
  AcDbIntArray geomIds;
  // Marker 2 names the second line, so only its two ends are answered and none of the first
  // line's.
  ASSERT_EQ(image->getOsnapPoints(AcDb::kOsModeEnd, 2, {}, {}, AcGeMatrix3d(), snaps, geomIds), Acad::eOk);
  ASSERT_EQ(snaps.length(), 2);
  EXPECT_EQ(snaps[0], AcGePoint3d(10, -5, 0));
  snaps.setLogicalLength(0);
  image->getOsnapPoints(AcDb::kOsModeEnd, 0, {}, {}, AcGeMatrix3d(), snaps, geomIds);
  EXPECT_TRUE(snaps.isEmpty()) << "marker 0 names no curve";

  // Crosses the first line when seen from above but runs 3 over it, so it meets the image only
  // when projected. The line after it lies in the plane at y -1 and crosses just the second line,
  // at x 10.
  const AcDbLine above(AcGePoint3d(5, -5, 3), AcGePoint3d(5, 5, 3));
  const AcDbLine across(AcGePoint3d(5, -1, 0), AcGePoint3d(12, -1, 0));
  const AcGePlane ground(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);
  struct Case {
    const char* name;
    const AcDbEntity* other;
    bool projected;
    // For intersections marker 0 means every curve, whereas for snaps it names none. With the
    // image itself as the other entity, both markers are needed to say which two curves to
    // compare.
    Adesk::GsMarker thisMarker, otherMarker;
    std::vector<AcGePoint3d> points;
  };
  const Case cases[] = {
      {"every curve", &across, false, 0, 0, {{10, -1, 0}}},
      {"the marker's curve only", &across, false, 1, 0, {}},
      {"the second curve", &across, false, 2, 0, {{10, -1, 0}}},
      {"3-D lines apart", &above, false, 0, 0, {}},
      {"projected, every curve", &above, true, 0, 0, {{5, 0, 0}}},
      {"projected, the marker's curve", &above, true, 1, 0, {{5, 0, 0}}},
      {"projected, another curve", &above, true, 2, 0, {}},
      {"itself, two curves", image.get(), false, 1, 2, {{10, 0, 0}}},
      {"itself, one marker", image.get(), false, 1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcGePoint3dArray points;
    // The two overloads differ in the plane. The projected points expected are those on the image
    // at z 0, not on the line above it.
    const Acad::ErrorStatus status =
        c.projected ? image->intersectWith(c.other, AcDb::kOnBothOperands, ground, points, c.thisMarker, c.otherMarker)
                    : image->intersectWith(c.other, AcDb::kOnBothOperands, points, c.thisMarker, c.otherMarker);
    EXPECT_EQ(status, Acad::eOk);
    ASSERT_EQ(static_cast<std::size_t>(points.length()), c.points.size());
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_TRUE(points[static_cast<int>(i)].isEqualTo(c.points[i])) << points[static_cast<int>(i)].x;
    }
  }
}

TEST_F(FormworkCut2dDraw, ATransformMovesThePlacementAndDropsTheDrawnCurves) {
  const AcDbObjectId imageId = addImage(addCut(Outline(FamilyLine({0, 0, 0}, {1, 0, 0}))));
  draw(imageId);
  AcGeMatrix3d move;
  move.setToTranslation(AcGeVector3d(5, 0, 0));
  AcGeMatrix3d scale;
  scale.setToScaling(3.0, AcGePoint3d(0, 0, 0));
  OpenedObject<MoRcFormworkCut2d> image(imageId, AcDb::kForWrite);
  ASSERT_EQ(image->drawnCurveCount(), 1);
  // The move acts first and the scaling about the origin second: 0 + 5 = 5, times 3 is 15. The
  // other order would give 5.
  ASSERT_EQ(image->transformBy(scale * move), Acad::eOk);
  // The drawn curves hold points of the old placement, so they are dropped and have to be built
  // again.
  EXPECT_EQ(image->drawnCurveCount(), 0);
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  image->getPlacement(origin, x, y, z);
  EXPECT_TRUE(origin.isEqualTo({15, 0, 0}));
  EXPECT_TRUE(x.isEqualTo(AcGeVector3d::kXAxis)) << "the axes stay unit vectors";
  // The factor 3 goes into the scale, not into the length of the axes.
  EXPECT_TRUE(image->scaleVector().isEqualTo({3, 0, 0}));
  // Moving grips or stretch points never moves the placement (none were counted here).
  AcDbIntArray indices;
  indices.append(0);
  EXPECT_EQ(image->moveGripPointsAt(indices, AcGeVector3d(1, 1, 1)), Acad::eOk);
  EXPECT_EQ(image->moveStretchPointsAt(indices, AcGeVector3d(1, 1, 1)), Acad::eOk);
  image->getPlacement(origin, x, y, z);
  EXPECT_TRUE(origin.isEqualTo({15, 0, 0}));
}

// The size comes from the maximum corner measured from the section's origin, not from the extent
// between the two corners.
TEST_F(FormworkCut2dDraw, TheViewTurnsToTheImageSizedByItsMaximumCornerAlone) {
  struct Case {
    const char* label;
    AcGePoint3d from, to;  // the outline line, in the section's (world) axes
    double width, height;
  };
  // In the first row the corner (10, 5) is doubled to (20, 10) and widened by a tenth to 22 by 11.
  // The second outline is just as large, but its maximum corner is the origin itself, so both
  // sizes are 0.
  const Case cases[] = {
      {"outline beside the origin", {0, 0, 0}, {10, 5, 0}, 22, 11},
      {"outline below and left of the origin", {-10, -5, 0}, {0, 0, 0}, 0, 0},  // no second choice
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Clears what the previous row left in the host, so that the second row cannot pass on the
    // first one's view.
    cadhost::ed::resetScriptsAndRecords();
    const AcDbObjectId imageId = addImage(addCut(Outline(FamilyLine(c.from, c.to))));
    OpenedObject<MoRcFormworkCut2d> image(imageId, AcDb::kForWrite);
    image->setScale(2.0);
    // The Y axis is given with length 2 on purpose, for the check below that it comes back as a
    // unit vector.
    image->setPlacement({100, 0, 0}, {1, 0, 0}, {0, 0, 2}, {0, -1, 0});
    image->setViewToCut(false);  // the view looks along world Z, not along the image's Z
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    image->getPlacement(origin, x, y, z);
    EXPECT_EQ(y, AcGeVector3d(0, 0, 1)) << "the axes are normalised in place";
    AcGeMatrix3d ucs;
    ASSERT_EQ(acedGetCurrentUCS(ucs), Acad::eOk);
    // The current UCS must have become the image's placement: its origin and its Y axis are
    // checked against the values read back from the image.
    EXPECT_TRUE((ucs * AcGePoint3d::kOrigin).isEqualTo(origin));
    EXPECT_TRUE((ucs * AcGeVector3d::kYAxis).isEqualTo(y));
    const cadhost::ed::ViewState view = cadhost::ed::currentView();
    EXPECT_TRUE(view.direction.isEqualTo(z));
    EXPECT_NEAR(view.width, c.width, 1e-9);
    EXPECT_NEAR(view.height, c.height, 1e-9);
  }
}

}  // namespace
}  // namespace formwork_cut2d_test
