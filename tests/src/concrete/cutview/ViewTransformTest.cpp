// Moving and copying a cut view through the host's commands and its grip: the view carries its
// cuts, images, labels and marks in the plane and tells the attached descriptions and
// dimensions; a copy moves its cloned parts once; a block write carries no view; the matrices
// between a formwork cut and the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/cutview/CutViewSwitches.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "description/parts/MoShRefLine.h"
#include "db/AcDbBlockTable.h"
#include "db/clone/AcDbIdMapping.h"
#include "db/entities/AcDbText.h"
#include "ed/EdHost.h"
#include "src/concrete/cuts/editing/CutEditTestSupport.h"
#include "src/concrete/cutview/CutViewAgreement.h"

namespace cut_view_transform_test {
namespace {

using cut_links_test::Scene;

// Tolerance for comparing whole matrices, where the expected side is itself a product of two
// matrices and carries rounding. The point and vector checks in these tests rely on the default
// tolerance of isEqualTo instead.
const AcGeTol kClose(1e-9, 1e-9);

// The static readers below each open one object for read, take a value and close it again on
// return. A test can therefore call them between writes, as long as it holds no conflicting open
// of the same object itself.
class ViewTransform : public cut_edit_test::CutEditTest {
 protected:
  // The scene with limits, an image, a title and a listed mark lying in the view.
  struct Parts {
    // Only ids are kept, never open pointers, so the commands under test find every object closed.
    Scene scene;
    AcDbObjectId image, title, mark;
  };
  // Builds the links in both directions: the image and the mark name the view as their host, and
  // the view lists their ids. The parts have to be appended first, because an object has an id to
  // list only once it is in the database.
  Parts makeParts() {
    Parts parts;
    parts.scene = makeScene();
    auto* image = new MoRcFormworkCut2d(parts.scene.formworkCut, 1.0);
    image->setCutViewId(parts.scene.view);
    parts.image = appendToModelSpace(image);
    parts.title = appendToModelSpace(new AcDbText(AcGePoint3d(0, 50, 0), L"ŘEZ A-A"));
    MoRcCutViewMark::Settings settings;
    settings.startPoint = AcGePoint3d(0, 0, 0);
    settings.endPoint = AcGePoint3d(10, 0, 0);
    settings.text = L"B";
    settings.hostViewId = parts.scene.view;
    parts.mark = appendToModelSpace(new MoRcCutViewMark(settings));
    // Stays open for write until the function returns. The caller gets the parts with the view
    // closed again.
    OpenedObject<MoRcCutView> view(parts.scene.view, AcDb::kForWrite);
    AcDbObjectIdArray ids;
    ids.append(parts.image);
    view->setImageIds(ids);
    // The same array serves both lists, so it must be emptied here; otherwise the image's id would
    // be listed among the marks too.
    ids.removeAll();
    ids.append(parts.mark);
    view->setMarkIds(ids);
    view->setTitleTextId(parts.title);
    // The first corner lies at the world origin, so after a move cornerOf gives the displacement
    // itself.
    view->setLimits({AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(100, 40, 0), AcGePoint3d(0, 40, 0)});
    return parts;
  }
  // A view that cannot be opened leaves the default point, which is the origin. An expected origin
  // therefore says something only where the view is known to exist.
  static AcGePoint3d originOf(AcDbObjectId view) {
    OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    if (opened) opened->getViewSystem(origin, x, y, z);
    return origin;
  }
  // The fallback (-1, -1, -1) stands for both a view that cannot be opened and a view without
  // limits. No test here expects that corner, so either case shows up as a failure.
  static AcGePoint3d cornerOf(AcDbObjectId view) {
    OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
    return opened && opened->limits() ? opened->limits()->at(0) : AcGePoint3d(-1, -1, -1);
  }
  static AcGePoint3d imageOriginOf(AcDbObjectId image) {
    OpenedObject<MoRcFormworkCut2d> opened(image, AcDb::kForRead);
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    if (opened) opened->getPlacement(origin, x, y, z);
    return origin;
  }
  static AcGePoint3d titleAt(AcDbObjectId title) {
    OpenedObject<AcDbText> opened(title, AcDb::kForRead);
    return opened ? opened->position() : AcGePoint3d();
  }
  // The end point is read because getPoints fills both, and is then dropped; the mark is followed
  // by its start alone.
  static AcGePoint3d markStartOf(AcDbObjectId mark) {
    OpenedObject<MoRcCutViewMark> opened(mark, AcDb::kForRead);
    AcGePoint3d start, end;
    if (opened) opened->getPoints(start, end);
    return start;
  }
  // The order of the answer matters to the copy test, which takes the second entry as the new
  // view.
  static AcDbObjectIdArray viewsOfFormwork(AcDbObjectId formwork) {
    OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForRead);
    AcDbObjectIdArray views;
    if (opened) opened->getCutViews(views);
    return views;
  }
};

// Each row moves the view by the same amount in a different way and expects the same end state.
// What varies is which parts the command moves by itself, and so where a part could be moved twice
// or told twice.
TEST_F(ViewTransform, MovedTheViewCarriesItsPartsInThePlane) {
  struct Case {
    const char* name;
    // Indices into the array of ids built inside the loop. Numbers are used because the ids exist
    // only after the scene has been made for the row. The grip row picks nothing.
    std::vector<int> picks;  // 0 view, 1 its cut, 2 the description
    bool grip;
    bool descriptionToldByView;
  };
  const Case cases[] = {
      {"MOVE of the view by (10, 20, 5)", {0}, false, true},
      {"MOVE of the view with its cut", {0, 1}, false, true},
      {"MOVE of the view, its cut and the description", {0, 1, 2}, false, true},
      {"a grip move of the view", {}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One TEST_F gets a single SetUp from the framework, so each row rebuilds the fixture by hand.
    // Otherwise the second row would start from an already moved view with the first row's notices
    // counted. The framework's own final TearDown then pairs with the last SetUp here.
    TearDown();
    SetUp();
    const Parts parts = makeParts();
    const Scene& scene = parts.scene;
    // All starting values and notice counts have to be taken before the move, since the checks
    // below are differences against them.
    const AcGeMatrix3d cutBefore = viewMatrixOf(scene.cut);
    const AcGePoint3d insertionBefore = insertionOf(scene.bar);
    const AcGePoint3d titleBefore = titleAt(parts.title);
    const AcGePoint3d markBefore = markStartOf(parts.mark);
    const size_t descriptionFrom = noticeCount<MoShBarDescription>(scene.description);
    const size_t dimensionFrom = noticeCount<MoShBarRowDimension>(scene.dimension);
    // The expected move has no Z part. The command is given (10, 20, 5), but the view keeps to its
    // plane and the 5 must not show up in any part; the grip row passes the flat vector directly.
    const AcGeVector3d moved(10, 20, 0);
    if (c.grip) {
      // The view is closed at the end of this block, before the readers below open it and its
      // parts.
      OpenedObject<MoRcCutView> view(scene.view, AcDb::kForWrite);
      AcDbIntArray indices;
      indices.append(0);
      EXPECT_EQ(view->moveGripPointsAt(indices, moved), Acad::eOk);
    } else {
      // The picks become a selection in table order, the view first. The image, title and mark are
      // in no selection, so when they move it is the view that carried them.
      std::vector<AcDbObjectId> picked;
      const AcDbObjectId all[] = {scene.view, scene.cut, scene.description};
      for (int pick : c.picks) picked.push_back(all[pick]);
      runOn(L"MOVE", picked, {L"0,0,0", L"10,20,5"});
    }
    EXPECT_TRUE(originOf(scene.view).isEqualTo(AcGePoint3d::kOrigin + moved));
    EXPECT_TRUE(cornerOf(scene.view).isEqualTo(AcGePoint3d::kOrigin + moved));
    // The translation stands on the left because it acts in world space after the old matrix. In
    // the rows that pick the cut as well, a move by both the command and the view would give (20,
    // 40, 0) instead of (10, 20, 0).
    EXPECT_TRUE(viewMatrixOf(scene.cut).isEqualTo(AcGeMatrix3d::translation(moved) * cutBefore, kClose))
        << "the cut follows the view once";
    // The bar is the model object that the cut shows. Moving the drawing of it must leave its
    // place in the formwork alone.
    EXPECT_TRUE(insertionOf(scene.bar).isEqualTo(insertionBefore)) << "the model stays";
    EXPECT_TRUE(imageOriginOf(parts.image).isEqualTo(AcGePoint3d::kOrigin + moved));
    EXPECT_TRUE(titleAt(parts.title).isEqualTo(titleBefore + moved));
    EXPECT_TRUE(markStartOf(parts.mark).isEqualTo(markBefore + moved));
    // The view tells the description and the dimension with the matrix (a context of one).
    const std::vector<int> told = contextLengths<MoShBarDescription>(scene.description, descriptionFrom);
    // Only notices with a context of length one are counted, and only those after the starting
    // count. Notices with other context lengths may arrive during the command and do not disturb
    // the check.
    EXPECT_EQ(std::count(told.begin(), told.end(), 1), c.descriptionToldByView ? 1 : 0);
    const std::vector<int> dimensionTold = contextLengths<MoShBarRowDimension>(scene.dimension, dimensionFrom);
    // The dimension is in none of the selections, so it must hear of the move exactly once in
    // every row.
    EXPECT_EQ(std::count(dimensionTold.begin(), dimensionTold.end(), 1), 1);
    EXPECT_TRUE(cut_view_test::ViewAndPartsAgree(scene.view));
  }
}

// The view reaches a description through its cuts, and here two cuts lead to the same one. The
// test holds the rule that the matrix is applied per description, not per cut.
TEST_F(ViewTransform, ADescriptionOnTwoCutsOfTheViewIsMovedOnce) {
  const Scene scene = makeScene();
  // A second bar in the same formwork cut gets its own cut in the same view, so both leaders of
  // the description end inside one view.
  const AcDbObjectId second = addBarCut(scene.view, addPlacedBar(scene.definition, scene.formworkCut));
  {
    // A second leader, to the new cut, registered with it.
    OpenedObject<MoShBarDescription> description(scene.description, AcDb::kForWrite);
    auto leader = std::make_unique<MoShRefLine>();
    ASSERT_EQ(leader->appendPoint(AcGePoint3d::kOrigin), Acad::eOk);
    leader->setObjectId(second);
    ASSERT_TRUE(description->addLeader(std::move(leader)));
    ASSERT_EQ(description->registerWithObjects(), Acad::eOk);
  }
  AcGePoint3d before;
  {
    // The reading is scoped so that the description is closed again when the view moves it.
    OpenedObject<MoShBarDescription> description(scene.description, AcDb::kForRead);
    before = description->position();
  }
  {
    OpenedObject<MoRcCutView> view(scene.view, AcDb::kForWrite);
    // The view is transformed directly, without a command. A description moved once for each of
    // the two cuts would end up 2000 away instead of 1000.
    ASSERT_EQ(view->transformView(AcGeMatrix3d::translation(AcGeVector3d(0, 1000, 0)), /*selectedAlone=*/true,
                                  /*keepOrigin=*/false),
              Acad::eOk);
  }
  OpenedObject<MoShBarDescription> description(scene.description, AcDb::kForRead);
  EXPECT_TRUE(description->position().isEqualTo(before + AcGeVector3d(0, 1000, 0)))
      << description->position().x << ", " << description->position().y << " from " << before.x << ", " << before.y;
}

// In a copy the platform clones the parts and the command moves the clones, so the copied view
// must not carry them a second time. The description and the dimension belong to the source and
// stay untouched.
TEST_F(ViewTransform, ACopyMovesItsClonedPartsOnceAndTellsNoDescription) {
  const Parts parts = makeParts();
  const Scene& scene = parts.scene;
  const AcGeMatrix3d cutBefore = viewMatrixOf(scene.cut);
  const size_t descriptionFrom = noticeCount<MoShBarDescription>(scene.description);
  const size_t dimensionFrom = noticeCount<MoShBarRowDimension>(scene.dimension);
  runOn(L"COPY", {scene.view}, {L"0,0", L"300,0", L""});

  const AcDbObjectIdArray views = viewsOfFormwork(scene.formwork);
  // The formwork lists the copy beside the source, so the clone has been registered with it. The
  // assertion also guards the access to the second entry below.
  ASSERT_EQ(views.length(), 2);
  const AcDbObjectId copy = views[1];
  EXPECT_TRUE(originOf(copy).isEqualTo(AcGePoint3d(300, 0, 0)));
  EXPECT_TRUE(originOf(scene.view).isEqualTo(AcGePoint3d::kOrigin)) << "the source stays";
  const AcDbObjectIdArray copiedCuts = cutsOfView(copy);
  ASSERT_EQ(copiedCuts.length(), 1);
  // The copy must point to its own cut; if it kept the source's id, moving the copy would drag the
  // source's cut along.
  EXPECT_NE(copiedCuts[0], scene.cut);
  // Moved by the command and then again by its view, the cloned cut would stand at 600 instead of
  // 300.
  EXPECT_TRUE(viewMatrixOf(copiedCuts[0]).isEqualTo(AcGeMatrix3d::translation(AcGeVector3d(300, 0, 0)) * cutBefore,
                                                    kClose))
      << "the cloned cut is moved once, by the command";
  // The source's cut has to stay as well, which would fail if the copy still acted on the old ids.
  EXPECT_TRUE(viewMatrixOf(scene.cut).isEqualTo(cutBefore, kClose));
  {
    OpenedObject<MoRcCutView> opened(copy, AcDb::kForRead);
    AcDbObjectIdArray images;
    opened->imageIds(images);
    ASSERT_EQ(images.length(), 1);
    EXPECT_TRUE(imageOriginOf(images[0]).isEqualTo(AcGePoint3d(300, 0, 0)));
  }
  // The total counts are compared here, so no notice of any kind may have arrived, not merely none
  // with a context of one.
  EXPECT_EQ(noticeCount<MoShBarDescription>(scene.description), descriptionFrom);
  EXPECT_EQ(noticeCount<MoShBarRowDimension>(scene.dimension), dimensionFrom) << "its cut was not selected";
  EXPECT_TRUE(cut_view_test::ViewAndPartsAgree(scene.view));
}

// Both rows run on one scene, since the transform is the identity and nothing moves. They differ
// only in the selection of the running command, which decides whether the dimension is told.
TEST_F(ViewTransform, DimensionsOfSelectedCutsHearOfACopiedViewOthersDoNot) {
  const Scene scene = makeScene();
  struct Case {
    const char* name;
    bool cutSelected;
    int told;
  };
  const Case cases[] = {{"its cut selected", true, 1}, {"its cut not selected", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken anew for each row, because the notices of the first row stay recorded while the second
    // runs.
    const size_t from = noticeCount<MoShBarRowDimension>(scene.dimension);
    AcDbObjectIdArray selection;
    selection.append(scene.view);
    if (c.cutSelected) selection.append(scene.cut);
    {
      // The scope makes COPY the running command with this selection, so it must be open before
      // the transform. The view is declared after it and is therefore closed before the command
      // ends.
      cadhost::ed::CommandScope scope(L"COPY", selection);
      OpenedObject<MoRcCutView> view(scene.view, AcDb::kForWrite);
      // Called the way a command on several objects would: the view is not selected alone and
      // keeps its origin.
      view->transformView(AcGeMatrix3d::kIdentity, /*selectedAlone=*/false, /*keepOrigin=*/true);
    }
    const std::vector<int> told = contextLengths<MoShBarRowDimension>(scene.dimension, from);
    EXPECT_EQ(std::count(told.begin(), told.end(), 1), c.told);
  }
}

// Two views get the same offset and the same turn, one with a bar cut and one without. Only the
// first may turn its offset.
TEST_F(ViewTransform, TheAnchorOffsetMovesOnlyWithCuts) {
  const Scene scene = makeScene();
  const AcDbObjectId empty = addCutView(scene.formwork);
  // A turn by one radian about the world Z axis takes (10, 0, 0) to about (5.40, 8.41, 0), so a
  // turned offset is clearly told from an untouched one.
  const AcGeMatrix3d turn = AcGeMatrix3d::rotation(1.0, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
  for (const AcDbObjectId& id : {scene.view, empty}) {
    OpenedObject<MoRcCutView> view(id, AcDb::kForWrite);
    view->setAnchorOffset(AcGeVector3d(10, 0, 0));
    view->transformView(turn, /*selectedAlone=*/true, /*keepOrigin=*/false);
  }
  OpenedObject<MoRcCutView> withCuts(scene.view, AcDb::kForRead);
  EXPECT_TRUE(withCuts->anchorOffset().isEqualTo(AcGeVector3d(10, 0, 0).transformBy(turn)));
  withCuts.close();
  OpenedObject<MoRcCutView> without(empty, AcDb::kForRead);
  EXPECT_TRUE(without->anchorOffset().isEqualTo(AcGeVector3d(10, 0, 0)));
}

// Calls the clone methods directly with hand-made maps, which shows each answer without a command
// around it. The owner stays open for write and the view for read through all blocks, and each
// block starts with its own map.
TEST_F(ViewTransform, DeepCloneRules) {
  const Scene scene = makeScene();
  const AcDbObjectId modelSpace = db_->modelSpaceId();
  OpenedObject<AcDbObject> owner(modelSpace, AcDb::kForWrite);
  OpenedObject<MoRcCutView> view(scene.view, AcDb::kForRead);
  {
    SCOPED_TRACE("a view the map holds as cloned already");
    AcDbIdMapping map;
    // The paired id is merely some existing object; what counts is that the view's key is marked
    // as cloned. The view then answers eOk, makes nothing and leaves the map with its single
    // entry.
    map.assign(AcDbIdPair(scene.view, scene.cut, true));
    AcDbObject* clone = nullptr;
    EXPECT_EQ(view->deepClone(owner.get(), clone, map), Acad::eOk);
    EXPECT_EQ(clone, nullptr);
    EXPECT_EQ(map.size(), 1);
  }
  {
    SCOPED_TRACE("a primary clone into an owner that is no block");
    OpenedObject<AcDbObject> formwork(scene.formwork, AcDb::kForWrite);
    AcDbIdMapping map;
    AcDbObject* clone = nullptr;
    // A wrong owner is an error with a status of its own, unlike the already cloned view and the
    // block write, which answer eOk without a clone.
    EXPECT_EQ(static_cast<int>(view->deepClone(formwork.get(), clone, map)), 221);
    EXPECT_EQ(clone, nullptr);
  }
  {
    SCOPED_TRACE("a block write");
    AcDbIdMapping map(AcDb::kDcWblock);
    AcDbObject* clone = nullptr;
    // Success with a null clone lets the block write go on with the other objects while the view
    // stays out of it.
    EXPECT_EQ(view->wblockClone(owner.get(), clone, map), Acad::eOk);
    EXPECT_EQ(clone, nullptr);
  }
  {
    SCOPED_TRACE("MORCCOPYALL: the cut ids kept, the formwork not told");
    // The name of the running command is what sets this block apart, so the scope must enclose the
    // call to deepClone.
    cadhost::ed::CommandScope scope(L"MORCCOPYALL", AcDbObjectIdArray());
    AcDbIdMapping map;
    AcDbObject* clone = nullptr;
    ASSERT_EQ(view->deepClone(owner.get(), clone, map), Acad::eOk);
    ASSERT_NE(clone, nullptr);
    // The clone comes back open. Its id and its cuts are read first and then it is closed; the
    // pointer is not used after that.
    const AcDbObjectId copy = clone->objectId();
    AcDbObjectIdArray cuts;
    MoRcCutView::cast(clone)->barCutIds(cuts);
    clone->close();
    EXPECT_EQ(cuts.length(), 1);
    // The id is still the source's cut, since the map holds no clone for it and no translation has
    // run.
    EXPECT_EQ(cuts[0], scene.cut);
    EXPECT_FALSE(viewsOfFormwork(scene.formwork).contains(copy));
  }
}

// Covers the three kinds of reference a view holds: its formwork, its formwork cut and its list of
// bar cuts. Each is replaced only when the map marks the pair as cloned.
TEST_F(ViewTransform, TranslateIdsTakesTheClonesTheMapHolds) {
  const Scene scene = makeScene();
  const AcDbObjectId otherFormwork = addFormwork();
  // A formwork cut serves as the clone of a bar cut here. The translation is expected to swap the
  // ids alone, so the class of the target plays no part.
  const AcDbObjectId otherCut = addFormworkCut(otherFormwork);
  AcDbIdMapping map;
  map.assign(AcDbIdPair(scene.formwork, otherFormwork, true));
  map.assign(AcDbIdPair(scene.cut, otherCut, true));
  map.assign(AcDbIdPair(scene.formworkCut, scene.bar, false));  // listed, not cloned: stays
  OpenedObject<MoRcCutView> view(scene.view, AcDb::kForWrite);
  view->setFormworkCutId(scene.formworkCut);
  view->translateIds(map);
  AcDbObjectId formwork;
  view->formworkId(&formwork);
  EXPECT_EQ(formwork, otherFormwork);
  EXPECT_EQ(view->formworkCutId(), scene.formworkCut);
  AcDbObjectIdArray cuts;
  view->barCutIds(cuts);
  ASSERT_EQ(cuts.length(), 1);
  EXPECT_EQ(cuts[0], otherCut);
}

// The blocks share one view and build on each other: the image added in the second is still listed
// in the third. Each expected point can be worked out by hand from the systems set up here.
TEST_F(ViewTransform, TheMatricesBetweenAFormworkCutAndTheView) {
  const Scene scene = makeScene();
  // The formwork cut's system: origin (5, 0, 0), X along world Y, Y along world Z.
  {
    OpenedObject<MoRcFormworkCut> cut(scene.formworkCut, AcDb::kForWrite);
    cut->setCoordinateSystem(AcGePoint3d(5, 0, 0), AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis);
  }
  OpenedObject<MoRcCutView> view(scene.view, AcDb::kForWrite);
  view->setViewSystem(AcGePoint3d(100, 200, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
  ASSERT_EQ(view->setScale(0.5), Acad::eOk);
  {
    SCOPED_TRACE("without images: the cut's system onto the view's, unscaled");
    AcGeMatrix3d m;
    ASSERT_TRUE(view->modelToViewTransform(scene.formworkCut, m, /*projectOrigin=*/false));
    // From the cut's origin the point is 10 along world Y, which is the cut's X, so its local
    // place is (10, 0, 0). Added to the view's origin this gives (110, 200, 0); with the scale 0.5
    // it would be (105, 200, 0).
    EXPECT_TRUE(AcGePoint3d(5, 10, 0).transformBy(m).isEqualTo(AcGePoint3d(110, 200, 0)));
    // Without an image there is nothing to take the cut from, so a null id is refused. In the next
    // block the same null id works, because the first image supplies its cut.
    EXPECT_FALSE(view->modelToViewTransform(AcDbObjectId::kNull, m, false));
  }
  {
    SCOPED_TRACE("through the first image: onto its placement, scaled about it");
    auto* image = new MoRcFormworkCut2d(scene.formworkCut, 1.0);
    image->setPlacement(AcGePoint3d(1000, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
    AcDbObjectIdArray images;
    images.append(appendToModelSpace(image));
    view->setImageIds(images);
    AcGeMatrix3d m;
    ASSERT_TRUE(view->modelToViewTransform(AcDbObjectId::kNull, m, /*projectOrigin=*/false));
    // The local 10 is scaled by the view's 0.5 to 5 and added to the image's origin at 1000. The
    // view's own origin (100, 200, 0) does not enter.
    EXPECT_TRUE(AcGePoint3d(5, 10, 0).transformBy(m).isEqualTo(AcGePoint3d(1005, 0, 0)));
    // Projected: the cut's origin onto the cut plane x = 500 first.
    ASSERT_TRUE(view->modelToViewTransform(AcDbObjectId::kNull, m, /*projectOrigin=*/true));
    // The point now lies 10 along the cut's X from the projected origin (500, 0, 0), so the result
    // is the same 1005. Measured from the unprojected origin it would lie 495 off the cut plane.
    EXPECT_TRUE(AcGePoint3d(500, 10, 0).transformBy(m).isEqualTo(AcGePoint3d(1005, 0, 0)));
  }
  {
    SCOPED_TRACE("the placement of the bar cuts; 16 without a formwork cut");
    AcGeMatrix3d m;
    view->setFormworkCutId(AcDbObjectId::kNull);
    EXPECT_EQ(static_cast<int>(view->placementTransform(m)), 16);
    view->setFormworkCutId(scene.formworkCut);
    view->setAnchorOffset(AcGeVector3d(2, 0, 0));
    ASSERT_EQ(view->placementTransform(m), Acad::eOk);
    // The anchor offset is added before scaling: (10 + 2) * 0.5 = 6, which gives 106 from the
    // view's origin. Added after scaling it would give 107. The listed image at 1000 has no part
    // in this matrix.
    EXPECT_TRUE(AcGePoint3d(5, 10, 0).transformBy(m).isEqualTo(AcGePoint3d(106, 200, 0)));
  }
}

}  // namespace
}  // namespace cut_view_transform_test
