// Making a new cut view: the plane and direction from picked formwork cuts, the three ways of
// finding the plane (picked cuts with the settings' or the block's display options, a new cut
// between two points with its section mark), and every abandoned creation leaving nothing in
// the drawing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "concrete/cutview/MoRcCutViewMark.h"
#include "src/concrete/cutview/CutViewCreationSupport.h"
#include "win/WinHost.h"

namespace cut_view_creation_test {

using cut_view_creation::CutViewCreation;
using cut_view_planes::Ids;

// Each case fills the shared pick list and parameter block, calls PlaneFromPickedFormworkCuts
// directly and reads the answer from three places: the returned flag, the carrier id and params_.
// No view is made, so the cuts can be shared by all the cases.
TEST_F(CutViewCreation, PickedFormworkCutsGiveThePlaneTheDirectionAndTheCutThatCarriesThePlane) {
  const AcGeVector3d x = AcGeVector3d::kXAxis, y = AcGeVector3d::kYAxis, z = AcGeVector3d::kZAxis;
  // Sections across X (Z along +X) look along -X with a positive depth, along +X with a
  // negative one.
  const auto across = [&](double at, double depth) { return addCut(AcGePoint3d(at, 0, 0), y, z, x, depth); };
  struct Case {
    const char* label;
    std::vector<AcDbObjectId> picked;
    bool made;
    std::optional<AcDbObjectId> carrier;  // the cut whose plane is taken (when made)
    // Its length counts as well as its sense: it holds how far the view reaches from the carrier's
    // plane.
    AcGeVector3d direction;
  };
  const AcDbObjectId s500 = across(500, 20);
  const AcDbObjectId p500 = across(500, -20), p600 = across(600, -30), p900 = across(900, -30);
  // 200 deep, more than the 130 that reaching past p600 would need, so the cut's own direction has
  // to win.
  const AcDbObjectId far500 = across(500, -200);
  // It shares the plane x = 500 with p500 and differs only in depth, so the distance between the
  // two planes is 0.
  const AcDbObjectId twin500 = across(500, -10);
  // The origins of the next four cuts lie on the world axes, so the step from one cut's origin to
  // another's plane runs along a single axis. From southY's origin (0, -300, 0) to the plane x =
  // -500 it is (-500, 0, 0).
  const AcDbObjectId westX = addCut(AcGePoint3d(-500, 0, 0), y, z, x, 20);    // looks along -X
  const AcDbObjectId southY = addCut(AcGePoint3d(0, -300, 0), z, x, y, 20);  // Z along +Y, looks along -Y
  const AcDbObjectId aboveZ = addCut(AcGePoint3d(0, 0, 100), x, y, z, 20);   // Z along +Z, looks down
  const AcDbObjectId northY = addCut(AcGePoint3d(0, 300, 0), z, x, y, 20);   // Z along +Y, looks along -Y
  // For parallel cuts the reach is the distance plus the far cut's depth: 100 + 30 = 130 for p600,
  // 400 + 30 = 430 for p900. For cuts at an angle it is the step from the carrier to the other
  // cut's plane plus that other cut's own direction: -500 - 20 = -520 along X, or 300 - 20 = 280
  // along Y.
  const Case cases[] = {
      {"one cut: its own plane and direction", {s500}, true, s500, AcGeVector3d(-20, 0, 0)},
      {"two parallel, the first looking at the second: reaching past the second by its direction",
       {p500, p600}, true, p500, AcGeVector3d(130, 0, 0)},
      {"the first's own direction longer", {far500, p600}, true, far500, AcGeVector3d(200, 0, 0)},
      {"picked the other way round: the roles swap", {p600, p500}, true, p500, AcGeVector3d(130, 0, 0)},
      {"three: the pair farthest apart", {p500, p600, p900}, true, p500, AcGeVector3d(430, 0, 0)},
      {"two in one plane: no direction between them", {p500, twin500}, false, std::nullopt, AcGeVector3d()},
      {"different directions, the vector along -Y: the other cut first", {westX, southY}, true, southY,
       AcGeVector3d(-500, 0, 0) + AcGeVector3d(-20, 0, 0)},
      {"different directions, the vector along +X: the other cut first", {northY, s500}, true, s500,
       AcGeVector3d(0, 300, 0) + AcGeVector3d(0, -20, 0)},
      {"different directions, the vector along -X: no swap", {southY, westX}, true, southY,
       AcGeVector3d(-500, 0, 0) + AcGeVector3d(-20, 0, 0)},
      {"different directions, along -Y and swapped along +X: none", {s500, southY}, false, std::nullopt,
       AcGeVector3d()},
      {"different directions, the vector along +Z: the other cut first", {westX, aboveZ}, true, aboveZ,
       AcGeVector3d(-500, 0, 0) + AcGeVector3d(-20, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    AcDbObjectIdArray picked;
    for (const AcDbObjectId& id : c.picked) picked.append(id);
    PickedFormworkCutIds() = picked;
    // Cleared so that a plane or direction left by the case before cannot satisfy the checks
    // below.
    params_.cutPlane = {};
    params_.viewDirection = AcGeVector3d();
    AcDbObjectId carrier;
    ASSERT_EQ(PlaneFromPickedFormworkCuts(carrier), c.made);
    // A refused pick has no carrier in the table, so the loop must go on before *c.carrier is
    // read.
    if (!c.made) {
      EXPECT_EQ(PickedFormworkCutIds(), picked) << "the list is kept";
      continue;
    }
    EXPECT_TRUE(PickedFormworkCutIds().isEmpty());
    EXPECT_EQ(carrier, *c.carrier);
    EXPECT_TRUE(params_.viewDirection.isEqualTo(c.direction)) << params_.viewDirection.x << ", "
                                                               << params_.viewDirection.y << ", "
                                                               << params_.viewDirection.z;
    OpenedObject<MoRcFormworkCut> cut(carrier, AcDb::kForRead);
    AcGePoint3d origin;
    AcGeVector3d cx, cy, cz;
    cut->getCoordinateSystem(origin, cx, cy, cz);
    // Point and normal both come from the carrier, so when the roles swap the plane has to move
    // with them.
    EXPECT_TRUE(params_.cutPlane.point.isEqualTo(origin));
    EXPECT_TRUE(params_.cutPlane.normal.isEqualTo(cz));
  }
}

// Both modes take the picked cut as it stands and make no new one, so the section cut and the mark
// stay null. They differ in where the display options come from, which the four option values set
// here tell apart.
TEST_F(CutViewCreation, ModesOneAndThreeMakeTheViewOfThePickedCutWithTheSettingsOrTheBlocksOptions) {
  params_.option1 = 2;
  params_.option2 = 3;
  params_.option3 = 1;
  params_.option4 = 4;
  for (const Adesk::Int32 mode : {1, 3}) {
    SCOPED_TRACE(mode == 1 ? "mode 1" : "mode 3");
    CutViewCreateMode() = mode;
    // Set again for each mode, because taking the plane from the picked cuts empties the list.
    PickedFormworkCutIds() = Ids({section_});
    params_.makeTitle = 0;
    script({L"600,300", L"0"});
    ASSERT_EQ(make(), Acad::eOk);
    OpenedObject<MoRcCutView> view(made_, AcDb::kForWrite);  // the image list is read for write
    ASSERT_TRUE(view);
    EXPECT_EQ(view->formworkCutId(), section_);
    EXPECT_TRUE(view->sectionCutId().isNull());
    EXPECT_TRUE(view->markId().isNull()) << "no section mark without the two points";
    bool vertices = false;
    Adesk::Int32 o1 = 0, o2 = 0, o3 = 0, o4 = 0;
    view->getDisplayOptions(vertices, o1, o2, o3, o4);
    const bool fromBlock = mode == 3;
    // The four comparisons are joined into one flag: mode 3 needs all of them to match, while in
    // mode 1 a single differing option is enough.
    EXPECT_EQ(o1 == 2 && o2 == 3 && o3 == 1 && o4 == 4, fromBlock);
    AcDbObjectIdArray cuts;
    view->barCutIds(cuts);
    ASSERT_EQ(cuts.length(), 1);
    // The view of the first round stays in the drawing, so the bar has one cut after mode 1 and
    // two after mode 3, while each view lists just its own.
    EXPECT_EQ(cutsOfBar(bar_).length(), mode == 1 ? 1 : 2);
    OpenedObject<MoRcBarCut> cut(cuts[0], AcDb::kForRead);
    EXPECT_EQ(cut->cutViewId(), made_);
    AcDbObjectIdArray images;
    view->formworkCutImageIds(images);
    ASSERT_EQ(images.length(), 1) << "the section's image";
    OpenedObject<MoRcFormworkCut2d> image(images[0], AcDb::kForRead);
    ASSERT_TRUE(image);
    AcDbObjectId imageView;
    EXPECT_EQ(image->cutViewId(imageView), made_);
    EXPECT_TRUE(view->limits().has_value()) << "the placed view computed its limits";
    OpenedObject<MoRcFormwork> formwork(formwork_, AcDb::kForRead);
    AcDbObjectIdArray views;
    formwork->getCutViews(views);
    EXPECT_TRUE(views.contains(made_));
  }
}

// All four cases must end in the same status, whether the user cancels, the input runs out or the
// append fails. The drawing is compared by its live entities before and after.
TEST_F(CutViewCreation, EveryAbandonedPlacementLeavesNothingInTheDrawing) {
  struct Case {
    const char* label;
    std::initializer_list<std::wstring_view> input;
    bool holdModelSpace;  // model space held open for read from the angle prompt on
  };
  const Case cases[] = {
      {"Esc at the view's position", {L"~600,300", L"^C"}, false},
      {"Esc at the view's angle", {L"600,300", L"~650,320", L"^C"}, false},
      {"no input left", {L"600,300"}, false},
      {"the view cannot be appended", {L"600,300", L"0"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PickedFormworkCutIds() = Ids({section_});
    const AcDbObjectIdArray before = liveEntities();
    std::optional<OpenedObject<AcDbBlockTableRecord>> space;
    if (c.holdModelSpace) {
      // The handler opens model space once and keeps it in `space`, which outlives the call. An
      // object open for read cannot be opened for write, so the append that follows the last
      // prompt fails.
      cadhost::ed::input::setWaitHandler([&] {
        if (!space) space.emplace(db_->modelSpaceId(), AcDb::kForRead);
      });
    }
    script(c.input);
    EXPECT_EQ(make(), status::kRefusedOrUnavailable);
    // The handler refers to locals of this iteration and would open model space again, so it goes
    // first; then the space is closed for the next case.
    cadhost::ed::input::setWaitHandler({});
    space.reset();
    EXPECT_TRUE(made_.isNull());
    EXPECT_EQ(liveEntities(), before);
    // The bar may still name cuts made for the preview, so each one is tested for being erased
    // instead of expecting an empty list.
    for (const AcDbObjectId& cut : cutsOfBar(bar_)) EXPECT_TRUE(isErased(cut));
    OpenedObject<MoRcFormwork> formwork(formwork_, AcDb::kForRead);
    AcDbObjectIdArray views;
    formwork->getCutViews(views);
    EXPECT_TRUE(views.isEmpty());
  }
}

using cut_view_creation::CutViewBetweenPoints;

TEST_F(CutViewBetweenPoints, ModeTwoCutsTheFormworkBetweenThePointsAndMakesTheSectionMark) {
  // The given point replaces the view's position and angle prompts, and the fixture turns the
  // title off, so no input is scripted.
  const AcGePoint3d given(800, 0, 0);
  ASSERT_EQ(make(&given), Acad::eOk);
  OpenedObject<MoRcCutView> view(made_, AcDb::kForRead);
  ASSERT_TRUE(view);
  const AcDbObjectId section = view->sectionCutId();
  ASSERT_FALSE(section.isNull());
  EXPECT_EQ(view->formworkCutId(), section);
  EXPECT_TRUE(hiddenCuts().contains(section)) << "the formwork keeps the new cut hidden";
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes().front().text, concreteString(5400));
  {
    OpenedObject<MoRcFormworkCut> cut(section, AcDb::kForRead);
    ASSERT_TRUE(cut);
    EXPECT_TRUE(cut->viewDirection().isEqualTo(params_.viewDirection)) << "its depth taken from the direction";
  }
  AcDbObjectIdArray cuts;
  view->barCutIds(cuts);
  ASSERT_EQ(cuts.length(), 1);
  // The bar runs along X at y = 25 and crosses the plane x = 50 once, within the cut line from y =
  // -10 to 60.
  EXPECT_EQ(cutsOfBar(planBar_), cuts);
  ASSERT_FALSE(view->markId().isNull());
  OpenedObject<MoRcCutViewMark> mark(view->markId(), AcDb::kForRead);
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->cutViewId(), made_);
  OpenedObject<MoRcFormwork> formwork(plan_, AcDb::kForRead);
  AcDbObjectIdArray views;
  formwork->getCutViews(views);
  EXPECT_EQ(views, Ids({made_}));
}

TEST_F(CutViewBetweenPoints, APlaneThatCannotBeSetErasesTheNewCutAgain) {
  // This normal runs along the cut line itself, and the view direction (-10, 0, 0) lies in the
  // plane instead of leading away from it. The new section cut is therefore of no use and has to
  // go again.
  params_.cutPlane.set(AcGePlane(params_.cutStart, AcGeVector3d::kYAxis));
  const AcDbObjectIdArray before = liveEntities();
  const AcGePoint3d given(800, 0, 0);
  EXPECT_EQ(make(&given), status::kRefusedOrUnavailable);
  EXPECT_EQ(liveEntities(), before);
  // The formwork's hidden list may keep the id of the dropped cut, so its entries must be erased
  // but need not be gone.
  for (const AcDbObjectId& cut : hiddenCuts()) EXPECT_TRUE(isErased(cut));
}

}  // namespace cut_view_creation_test
