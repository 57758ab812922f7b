// Moving, scaling and copying a bar cut through the host's commands: a cut moved alone moves
// its placed bar by the change seen back through the view and tells its descriptions and
// dimensions twice; a cut moved with its view, or with the formwork-cut image, follows the
// view; a scaling of a cut alone is refused; MORCCOPYALL leaves the bar; the image the host
// drags moves nothing real.
#include <gtest/gtest.h>

#include <array>

#include <utility>
#include <vector>

#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "db/entities/AcDbLine.h"
#include "src/concrete/cuts/editing/CutEditTestSupport.h"

namespace cut_transform_test {

using cut_edit_test::CutEditTest;
using cut_links_test::Scene;

const AcGeTol kClose(1e-9, 1e-9);

class CutTransform : public CutEditTest {};

// A formwork-cut image that records the lines it is asked to meet.
class RecordingImage : public MoRcFormworkCut2d {
 public:
  std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;

 protected:
  using MoRcFormworkCut2d::subIntersectWith;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect, AcGePoint3dArray&, Adesk::GsMarker,
                                     Adesk::GsMarker) const override {
    if (const AcDbLine* line = AcDbLine::cast(other)) {
      const_cast<RecordingImage*>(this)->lines.emplace_back(line->startPoint(), line->endPoint());
    }
    return Acad::eOk;
  }
};

TEST_F(CutTransform, MovedAloneTheCutMovesItsBarByTheOffsetSeenBackThroughTheView) {
  struct Case {
    const char* name;
    double scale;  // the view's scaling
  };
  const Case cases[] = {{"view at full size", 1.0}, {"view at half size", 0.5}, {"view at a fifth", 0.2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Scene scene = makeScene();
    const AcGeMatrix3d view =
        AcGeMatrix3d::translation(AcGeVector3d(3000, 1000, 0)) * AcGeMatrix3d::scaling(c.scale, AcGePoint3d::kOrigin);
    setViewMatrix(scene.cut, view);
    const AcGeMatrix3d barBefore = barMatrixOf(scene.cut);
    const AcGePoint3d insertionBefore = insertionOf(scene.bar);
    const size_t descriptionFrom = noticeCount<MoShBarDescription>(scene.description);
    const size_t dimensionFrom = noticeCount<MoShBarRowDimension>(scene.dimension);

    runOn(L"MOVE", {scene.cut}, {L"0,0", L"10,4"});

    const AcGeVector3d moved(10 / c.scale, 4 / c.scale, 0);
    EXPECT_TRUE(insertionOf(scene.bar).isEqualTo(insertionBefore + moved, kClose));
    EXPECT_TRUE(barMatrixOf(scene.cut).isEqualTo(AcGeMatrix3d::translation(moved) * barBefore, kClose));
    EXPECT_TRUE(viewMatrixOf(scene.cut).isEqualTo(view, kClose)) << "the view placement stays";
    // First with the matrix (a context of one element), then without, and once more without
    // when the view cuts the moved bar again at the command's end.
    EXPECT_EQ(contextLengths<MoShBarDescription>(scene.description, descriptionFrom), (std::vector<int>{1, -1, -1}));
    EXPECT_EQ(contextLengths<MoShBarRowDimension>(scene.dimension, dimensionFrom), (std::vector<int>{1, -1, -1}));
  }
}

TEST_F(CutTransform, MovedWithItsViewTheCutLeavesTheWorkToTheView) {
  const Scene scene = makeScene();
  const AcGeMatrix3d barBefore = barMatrixOf(scene.cut);
  const AcGeMatrix3d viewBefore = viewMatrixOf(scene.cut);
  const AcGePoint3d insertionBefore = insertionOf(scene.bar);
  const size_t descriptionFrom = noticeCount<MoShBarDescription>(scene.description);

  // The cut leaves the move to its view, which carries it along once and tells the
  // description with the matrix.
  runOn(L"MOVE", {scene.view, scene.cut}, {L"0,0", L"10,4"});
  const AcGeMatrix3d moved = AcGeMatrix3d::translation(AcGeVector3d(10, 4, 0));
  EXPECT_TRUE(barMatrixOf(scene.cut).isEqualTo(barBefore));
  EXPECT_TRUE(viewMatrixOf(scene.cut).isEqualTo(moved * viewBefore, kClose));
  EXPECT_TRUE(insertionOf(scene.bar).isEqualTo(insertionBefore));
  EXPECT_EQ(contextLengths<MoShBarDescription>(scene.description, descriptionFrom), std::vector<int>{1});

  // The view moving its cuts: the cut follows the view, the bar stays, the view's limits are
  // reset once.
  const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(10, 4, 0));
  // Limits far from the cut, so that a reset shows.
  const std::array<AcGePoint3d, 4> farAway = {AcGePoint3d(1e6, 1e6, 0), AcGePoint3d(1e6 + 1, 1e6, 0),
                                              AcGePoint3d(1e6 + 1, 1e6 + 1, 0), AcGePoint3d(1e6, 1e6 + 1, 0)};
  {
    OpenedObject<MoRcCutView> view(scene.view, AcDb::kForWrite);
    ASSERT_TRUE(view);
    view->setLimits(farAway);
  }
  withCut(scene.cut, [&](MoRcBarCut& cut) {
    bool viewMoved = false;
    EXPECT_EQ(cut.transformCut(move, /*viewOnly=*/true, /*moveBar=*/false, viewMoved), Acad::eOk);
    EXPECT_TRUE(viewMoved);
  });
  EXPECT_TRUE(viewMatrixOf(scene.cut).isEqualTo(move * moved * viewBefore, kClose));
  EXPECT_TRUE(barMatrixOf(scene.cut).isEqualTo(barBefore));
  EXPECT_TRUE(insertionOf(scene.bar).isEqualTo(insertionBefore));
  OpenedObject<MoRcCutView> view(scene.view, AcDb::kForRead);
  ASSERT_TRUE(view);
  ASSERT_TRUE(view->limits().has_value());
  EXPECT_FALSE(view->limits()->at(0).isEqualTo(farAway[0])) << "the limits follow the view's parts again";
}

TEST_F(CutTransform, MovedWithTheFormworkCutImageTheCutFollowsTheViewAndTheBarStays) {
  const Scene scene = makeScene();
  const AcDbObjectId image = appendToModelSpace(new MoRcFormworkCut2d(scene.formworkCut, 1.0));
  const AcGeMatrix3d barBefore = barMatrixOf(scene.cut);
  const AcGeMatrix3d viewBefore = viewMatrixOf(scene.cut);
  const AcGePoint3d insertionBefore = insertionOf(scene.bar);

  runOn(L"MOVE", {image, scene.cut}, {L"0,0", L"10,4"});
  EXPECT_TRUE(viewMatrixOf(scene.cut).isEqualTo(AcGeMatrix3d::translation(AcGeVector3d(10, 4, 0)) * viewBefore, kClose));
  EXPECT_TRUE(barMatrixOf(scene.cut).isEqualTo(barBefore));
  EXPECT_TRUE(insertionOf(scene.bar).isEqualTo(insertionBefore));
}

// The row cut finds the image by its class name and meets it with the lines it drew last (a
// start point followed by an end point, a line of two equal points left out).
TEST_F(CutTransform, ARowCutMeetsAFormworkCutImageWithTheLinesItDrew) {
  MoRcBarRowCut rowCut;
  const struct {
    AcGePoint3d point;
    Adesk::Int32 kind;
  } drawn[] = {{{0, 0, 0}, 0}, {{10, 0, 0}, 1}, {{20, 5, 0}, 0}, {{20, 5, 0}, 1}, {{30, 5, 0}, 0}, {{40, 5, 0}, 1}};
  for (const auto& point : drawn) {
    BarCutTestAccess::drawnPoints(rowCut).append(point.point);
    BarCutTestAccess::drawnPointKinds(rowCut).append(point.kind);
  }
  RecordingImage image;
  AcGePoint3dArray points;
  EXPECT_EQ(rowCut.intersectWith(&image, AcDb::kOnBothOperands, points), Acad::eOk);
  ASSERT_EQ(image.lines.size(), 2u);
  EXPECT_TRUE(image.lines[0].first.isEqualTo(AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(image.lines[0].second.isEqualTo(AcGePoint3d(10, 0, 0)));
  EXPECT_TRUE(image.lines[1].first.isEqualTo(AcGePoint3d(30, 5, 0)));
  EXPECT_TRUE(image.lines[1].second.isEqualTo(AcGePoint3d(40, 5, 0)));
}

TEST_F(CutTransform, ScalingIsRefusedForACutAloneAndCarriedBackWithAnotherEntity) {
  const Scene scene = makeScene();
  const AcGeMatrix3d barBefore = barMatrixOf(scene.cut);
  const AcGePoint3d insertionBefore = insertionOf(scene.bar);

  runOn(L"SCALE", {scene.cut}, {L"0,0", L"2"}, /*failed=*/1);
  EXPECT_TRUE(barMatrixOf(scene.cut).isEqualTo(barBefore)) << "refused: nothing changes, and SCALE counts as failed";
  EXPECT_TRUE(insertionOf(scene.bar).isEqualTo(insertionBefore));

  const AcDbObjectId line = appendToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
  runOn(L"SCALE", {scene.cut, line}, {L"0,0", L"2"});
  EXPECT_TRUE(insertionOf(scene.bar).isEqualTo(insertionBefore)) << "the placed bar refuses a scaling itself";
  EXPECT_TRUE(barMatrixOf(scene.cut).isEqualTo(barBefore, kClose))
      << "at the command's end the view cuts the bar again: the cut shows the bar as it stayed";
}

TEST_F(CutTransform, CopyAllChangesTheCutsBarPlacementButNotTheBar) {
  const Scene scene = makeScene();
  const AcGeMatrix3d barBefore = barMatrixOf(scene.cut);
  const AcGePoint3d insertionBefore = insertionOf(scene.bar);
  const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(10, 4, 0));
  {
    AcDbObjectIdArray selection;
    selection.append(scene.cut);
    const cadhost::ed::CommandScope command(L"MORCCOPYALL", selection);
    withCut(scene.cut, [&](MoRcBarCut& cut) { EXPECT_EQ(cut.transformBy(move), Acad::eOk); });
  }
  EXPECT_TRUE(barMatrixOf(scene.cut).isEqualTo(move * barBefore, kClose));
  EXPECT_TRUE(insertionOf(scene.bar).isEqualTo(insertionBefore));
}

// The image the host drags is a copy without an id: transforming it opens nothing for write,
// so the bar, its description and its dimension hear nothing.
TEST_F(CutTransform, TheDraggedImageOfACutMovesNoBarAndTellsNobody) {
  const Scene scene = makeScene();
  const AcGePoint3d insertionBefore = insertionOf(scene.bar);
  const size_t descriptionFrom = noticeCount<MoShBarDescription>(scene.description);
  const size_t dimensionFrom = noticeCount<MoShBarRowDimension>(scene.dimension);
  std::unique_ptr<MoRcBarCut> image;
  {
    OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForRead);
    ASSERT_TRUE(cut);
    image = std::make_unique<MoRcBarCut>(*cut);
  }
  ASSERT_TRUE(image->objectId().isNull());
  const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(10, 4, 0));
  {
    AcDbObjectIdArray selection;
    selection.append(scene.cut);
    const cadhost::ed::CommandScope command(L"MOVE", selection);
    EXPECT_EQ(image->transformBy(move), Acad::eOk);
  }
  EXPECT_TRUE(image->barTransform().isEqualTo(move, kClose)) << "the image itself moves";
  EXPECT_TRUE(insertionOf(scene.bar).isEqualTo(insertionBefore));
  EXPECT_TRUE(contextLengths<MoShBarDescription>(scene.description, descriptionFrom).empty());
  EXPECT_TRUE(contextLengths<MoShBarRowDimension>(scene.dimension, dimensionFrom).empty());
}

}  // namespace cut_transform_test
