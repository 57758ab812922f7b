// A cut view's planes: which formwork cuts and bar positions lie in the view, where the view's
// contents are anchored, and how setting the planes brings the bar cuts in line (incrementally
// or all made anew), with the question and message of a view without formwork cuts.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/errors/Messages.h"
#include "common/status/Status.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "src/concrete/cutview/CutViewPlanesSupport.h"

namespace cut_plane_test {

using cut_view_planes::CutViewPlanes;
using cut_view_planes::Ids;
using cut_view_planes::WithView;

// This is an absolute tolerance in drawing units. It serves for the length of a vector difference
// and for the distance from a point to a plane.
constexpr double kTolerance = 1e-9;

// Compares the length of the difference, so errors in x, y and z count together. Two opposite
// directions differ by twice their length and do not match.
bool SameVector(const AcGeVector3d& a, const AcGeVector3d& b) { return (a - b).length() < kTolerance; }

// The cut plane stands at x = 500 and the depth plane at 500 + depth, so a depth of 20 gives the
// slab 500 to 520 and a depth of -20 gives 480 to 500. Both limits belong to the slab, and a
// formwork cut must also be parallel to the cut plane.
TEST_F(CutViewPlanes, FormworkCutsBelongToTheViewInEitherPlaneOrBetweenThem) {
  struct Case {
    const char* label;
    double at;           // where the formwork cut stands across X
    bool acrossX;        // else a plan cut through (at, 0, 0), not parallel to the cut plane
    double depth;        // the view's direction along X (negative: looking back)
    bool belongs;
  };
  // The positions 490 and 510 each appear with both signs of the depth. 510 is inside for depth 20
  // but outside for -20, and 490 the other way round, so a test that ignored the sign would fail.
  // The last row stands at 510 too and is refused for its direction alone.
  const Case cases[] = {
      {"in the cut plane", 500.0, true, 20.0, true},
      {"in the depth plane", 520.0, true, 20.0, true},
      {"between the planes", 510.0, true, 20.0, true},
      {"beyond the depth plane", 530.0, true, 20.0, false},
      {"before the cut plane", 490.0, true, 20.0, false},
      {"between the planes of a view looking back", 490.0, true, -20.0, true},
      {"ahead of a view looking back", 510.0, true, -20.0, false},
      {"a plan cut between the planes, not parallel", 510.0, false, 20.0, false},
  };
  const AcDbObjectId formwork = addFormwork();
  // One view serves all the cases. Its planes are stored again in each round, so no case depends
  // on the depth left by the one before.
  const AcDbObjectId view = addCutView(formwork);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    AcDbObjectId formworkCut;
    if (c.acrossX) {
      formworkCut = addSection(formwork, c.at);
    } else {
      auto* plan = new MoRcFormworkCut();
      // X and Y span this cut, so its normal is Z and stands square to the view's direction along
      // X.
      plan->setCoordinateSystem(AcGePoint3d(c.at, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                AcGeVector3d::kZAxis);
      formworkCut = appendToModelSpace(plan);
    }
    storePlanes(view, planeAcrossX(500.0), alongX(c.depth));
    OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
    ASSERT_TRUE(opened);
    // The question is asked by id and again with the opened cut, and both forms must give the same
    // answer.
    EXPECT_EQ(opened->crossesFormworkCutById(formworkCut), c.belongs);
    OpenedObject<MoRcFormworkCut> cut(formworkCut, AcDb::kForRead);
    EXPECT_EQ(opened->crossesFormworkCut(*cut), c.belongs);
    AcGePlane plane;
    // Starts as the opposite of the expected answer, so a call that leaves the argument untouched
    // is noticed.
    bool parallel = !c.acrossX;
    EXPECT_EQ(opened->formworkCutPlaneById(formworkCut, &plane, parallel), Acad::eOk);
    EXPECT_EQ(parallel, c.acrossX);
    // The plan cut is checked by the same point: its plane z = 0 holds (510, 0, 0) just as a
    // section's plane x = 510 does.
    EXPECT_NEAR(plane.distanceTo(AcGePoint3d(c.at, 0, 0)), 0.0, kTolerance) << "the plane through its origin";
  }
  OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
  // The view's own id opens an object of another class. The flag starts true and must come back
  // false although the call fails, and the call must cope with a null plane pointer. A null id is
  // answered with "does not belong", not with an error.
  bool parallel = true;
  EXPECT_EQ(opened->formworkCutPlaneById(view, nullptr, parallel), Acad::eNotThatKindOfClass);
  EXPECT_FALSE(parallel);
  EXPECT_FALSE(opened->crossesFormworkCutById(AcDbObjectId::kNull));
}

// Each bar position gets its own entry in the placements, filled when that bar crosses the slab
// and empty when it does not. The indices therefore stay those of the bars in the row.
TEST_F(CutViewPlanes, ABarRowGetsOnePlacementPerBarAndNoneWhereABarMissesTheView) {
  const AcDbObjectId definition = newDefinition();
  const AcDbObjectId formwork = addFormwork();
  const AcDbObjectId formworkCut = addSection(formwork, 500.0);
  const AcDbObjectId view = addCutView(formwork);
  // Five bars along X at y = 0, 100, ... 400; the view's slab across Y from 150 to 350.
  const AcDbObjectId row = addBarRow(definition, formworkCut, 5);
  const AcDbObjectId crossing = addPlacedBar(definition, formworkCut);
  // y = 250 lies inside the slab from 150 to 350, while the 600 of the next bar lies 250 past its
  // far plane.
  moveBarTo(crossing, AcGePoint3d(0, 250, 0));
  const AcDbObjectId beyond = addPlacedBar(definition, formworkCut);
  moveBarTo(beyond, AcGePoint3d(0, 600, 0));
  storePlanes(view, AcGePlane(AcGePoint3d(0, 150, 0), AcGeVector3d::kYAxis), AcGeVector3d::kYAxis * 200.0);
  struct Case {
    const char* label;
    AcDbObjectId bar;
    Acad::ErrorStatus status;
    bool row;
    std::vector<bool> crossingPositions;
  };
  // Of the row's bars at y = 0, 100, 200, 300 and 400, those at 200 and 300 lie between 150 and
  // 350, which gives the indices 2 and 3. Missing the view is no error: the bar beyond still
  // answers eOk, with one empty entry.
  const Case cases[] = {
      {"a row of five, bars 2 and 3 between the planes", row, Acad::eOk, true, {false, false, true, true, false}},
      {"a single bar between the planes", crossing, Acad::eOk, false, {true}},
      {"a single bar beyond them", beyond, Acad::eOk, false, {false}},
      {"an id that opens no placed bar", formworkCut, Acad::eNotThatKindOfClass, false, {}},
  };
  OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
  ASSERT_TRUE(opened);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Starts with three entries, a size that no case expects (5, 1, 1 or 0), so leftovers from the
    // caller show up in the size check.
    MoRcCutView::BarPlacements placements(3);
    // isRow starts wrong for each case. crosses starts true, so the bar beyond the slab and the id
    // that is no bar must both set it to false.
    bool isRow = !c.row, parallel = false, crosses = true;
    EXPECT_EQ(opened->crossesBar(c.bar, placements, isRow, parallel, crosses), c.status);
    EXPECT_EQ(isRow, c.row);
    ASSERT_EQ(placements.size(), c.crossingPositions.size());
    bool any = false;
    // For the formwork cut's id this opens no bar. The pointer is not used then, because the
    // placements are empty and the loop does not run.
    OpenedObject<MoRcBarReference> bar(c.bar, AcDb::kForRead);
    for (std::size_t i = 0; i < placements.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(placements[i].has_value(), c.crossingPositions[i]);
      if (placements[i]) {
        // The entry must be the bar's own matrix for the same index, so a placement shifted by one
        // position in the row would fail.
        EXPECT_TRUE(placements[i]->isEqualTo(bar->placementMatrix(static_cast<int>(i))));
      }
      any = any || c.crossingPositions[i];
    }
    EXPECT_EQ(crosses, any);
  }
}

// The offset is minus the anchor's position, measured along the view's axes. For the centre (50,
// 25) with plain axes it is (-50, -25, 0). Turned a quarter, the axes are y and -x, the anchor
// lies at (-25, 50), and the offset becomes (25, -50, 0).
TEST_F(CutViewPlanes, ThePlacementPutsTheChosenAnchorOfTheFormworkCutsOnTheInsertionPoint) {
  struct Case {
    const char* label;
    Adesk::Int32 anchor;
    bool mirrored;
    bool planRotated;  // the formwork cut's X axis along world Y
    double angle;
    bool withFormworkCut;
    AcGeVector3d offset;
    AcGeVector3d xAxis, yAxis, zAxis;
    // Given separately from the offset, so that the landing check at the end of the loop is a
    // second, independent calculation.
    AcGePoint3d anchorInCut;  // the anchor point in the formwork cut's own system
  };
  const AcGeVector3d x = AcGeVector3d::kXAxis, y = AcGeVector3d::kYAxis, z = AcGeVector3d::kZAxis;
  const double quarter = std::acos(-1.0) / 2.0;
  // The formwork cut's outline: the box (0, 0)-(100, 50) of the plan.
  const Case cases[] = {
      {"top left", 0, false, false, 0.0, true, {0, -50, 0}, x, y, z, {0, 50, 0}},
      {"centre", 4, false, false, 0.0, true, {-50, -25, 0}, x, y, z, {50, 25, 0}},
      {"bottom right", 8, false, false, 0.0, true, {-100, 0, 0}, x, y, z, {100, 0, 0}},
      {"top left mirrored: X and Z reversed", 0, true, false, 0.0, true, {100, -50, 0}, -x, y, -z, {100, 50, 0}},
      {"centre of a plan cut turned a quarter", 4, false, true, 0.0, true, {-50, -25, 0}, y, -x, z, {25, -50, 0}},
      {"centre turned by the angle", 4, false, false, quarter, true, {25, -50, 0}, y, -x, z, {50, 25, 0}},
      {"no formwork cut: the offset stays", 4, false, false, 0.0, false, {7, 8, 0}, x, y, z, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto* plan = new MoRcFormworkCut();
    // With X along world Y and Y along world -X, the outline's centre (50, 25) has the coordinates
    // (25, -50) in the cut's own system. Along the view's axes that leads back to (50, 25), so the
    // offset equals that of the unturned centre.
    if (c.planRotated) {
      plan->setCoordinateSystem(AcGePoint3d::kOrigin, y, -x, z);
    }
    const AcDbObjectId formworkCut = appendToModelSpace(plan);
    const AcGePoint3d corners[4] = {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}};
    AcDbObjectIdArray lines;
    // The remainder closes the outline: the fourth line runs from (0, 50) back to (0, 0).
    for (int i = 0; i < 4; ++i) lines.append(appendToModelSpace(new AcDbLine(corners[i], corners[(i + 1) % 4])));
    {
      OpenedObject<MoRcFormworkCut> opened(formworkCut, AcDb::kForWrite);
      ASSERT_EQ(opened->appendEntities(lines, 1), Acad::eOk);
    }
    // The view is a local object with a null formwork id, so the placement has to come from the
    // listed formwork cuts alone.
    MoRcCutView view(AcDbObjectId::kNull, formworkCut, AcDbObjectId::kNull, nullptr, c.anchor, 1.0);
    AcDbObjectIdArray listed;
    if (c.withFormworkCut) listed.append(formworkCut);
    // In the last case the list is set empty although the constructor was given the formwork cut.
    // The offset must then stay, so it is the list that counts.
    view.setFormworkCutIds(listed);
    // A starting offset that matches no computed result: the cases with a formwork cut must
    // replace it, and the one without must keep it.
    view.setAnchorOffset(AcGeVector3d(7, 8, 0));
    const AcGePoint3d insertion(1000, 2000, 0);
    const AcGeVector3d offset = view.computePlacement(insertion, c.angle, c.mirrored);
    EXPECT_TRUE(SameVector(offset, c.offset)) << offset.x << ", " << offset.y << ", " << offset.z;
    // The result is both returned and stored in the view, and the two must agree.
    EXPECT_TRUE(SameVector(view.anchorOffset(), c.offset));
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis, zAxis;
    view.getViewSystem(origin, xAxis, yAxis, zAxis);
    EXPECT_TRUE(origin.isEqualTo(insertion));
    EXPECT_TRUE(SameVector(xAxis, c.xAxis));
    EXPECT_TRUE(SameVector(yAxis, c.yAxis));
    EXPECT_TRUE(SameVector(zAxis, c.zAxis));
    // Without a formwork cut there is no anchor point, so nothing can be checked to land on the
    // insertion point.
    if (c.withFormworkCut) {
      // The contents drawn from origin + offset along the view's axes: the anchor lands on the
      // insertion point.
      const AcGePoint3d landed = insertion + offset + xAxis * c.anchorInCut.x + yAxis * c.anchorInCut.y;
      EXPECT_TRUE(landed.isEqualTo(insertion)) << landed.x << ", " << landed.y;
    }
  }
}

// The slab runs from x = 500 to 520. A bar starting at x = 0 reaches through it, and the same bar
// moved to 2000 lies past it. The three calls of the setter go through a bar entering, staying and
// leaving.
TEST_F(CutViewPlanes, SettingThePlaneCutsTheCrossingBarsOnceAndErasesTheCutsOfBarsThatLeft) {
  const AcDbObjectId definition = newDefinition();
  const AcDbObjectId formwork = addFormwork();
  const AcDbObjectId section = addSection(formwork, 500.0);
  // It stands at 510, between the planes, so its position would let it in. It is left out because
  // of its temporary name, and its bar gets no cut.
  const AcDbObjectId temporary = addSection(formwork, 510.0, 0.0, 0.0, MoRcFormworkCut::kTemporaryName);
  const AcDbObjectId view = addCutView(formwork);
  const AcDbObjectId bar = addBarAt(definition, section, AcGePoint3d(0, 0, 0));
  const AcDbObjectId barOfTemporary = addBarAt(definition, temporary, AcGePoint3d(0, 200, 0));

  auto setPlane = [&] {
    return WithView(view, [&](MoRcCutView& v) { return v.setCutPlane(planeAcrossX(500.0), alongX(20.0), false); });
  };
  ASSERT_EQ(setPlane(), Acad::eOk);
  const AcDbObjectIdArray first = cutsOfView(view);
  ASSERT_EQ(first.length(), 1) << "the temporary formwork cut's bar is passed over";
  EXPECT_TRUE(cutsOfBar(bar).contains(first[0]));
  EXPECT_TRUE(cutsOfBar(barOfTemporary).isEmpty());
  EXPECT_EQ(formworkCutsOfView(view), Ids({section}));
  {
    // The block closes the cut and the view again before the setter next works on them.
    OpenedObject<MoRcBarCut> cut(first[0], AcDb::kForRead);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->cutViewId(), view);
    EXPECT_EQ(cut->barReferenceId(), bar);
    EXPECT_EQ(cut->formworkCutId(), section);
    OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
    ASSERT_EQ(opened->imageOffsets().size(), 1u);
    EXPECT_TRUE(opened->imageOffsets()[0].isZeroLength());
  }

  // Repeating the call must keep the very same cut id, not merely the same number of cuts, and
  // must add nothing to the bar's own list.
  ASSERT_EQ(setPlane(), Acad::eOk);
  EXPECT_EQ(cutsOfView(view), first) << "the same plane again makes no second cut";
  EXPECT_EQ(cutsOfBar(bar).length(), 1);
  EXPECT_FALSE(isErased(first[0]));

  // The setter is called again with unchanged planes, so the cut can go only because the bar's new
  // position is read afresh.
  moveBarTo(bar, AcGePoint3d(2000, 0, 0));
  ASSERT_EQ(setPlane(), Acad::eOk);
  EXPECT_TRUE(cutsOfView(view).isEmpty());
  EXPECT_TRUE(isErased(first[0])) << "the bar left the slab: its cut erased by the view";
  EXPECT_TRUE(boxes().empty());
  // The setter must close the bars it has looked at, or later code could not open them for
  // writing.
  EXPECT_FALSE(isOpen(bar));
}

// With no formwork cut between the planes the outcome depends on the bar cuts still listed: none
// gives a message and a failure, some give a question whose answer decides. While MORCREGENTNP
// runs no box appears, and the listed cuts are kept as if the answer were Yes.
TEST_F(CutViewPlanes, AViewWithoutFormworkCutsAsksOrTellsUnlessTextsAreRegenerated) {
  struct Case {
    const char* label;
    bool cutsListed;
    const wchar_t* command;
    int answer;
    Acad::ErrorStatus status;
    int message;  // 0: none shown
    UINT type;
  };
  // The second button is the default, so pressing Enter without reading means No.
  const UINT question = kMessageYesNo | MB_DEFBUTTON2;
  // The last row queues No and still expects eOk, which shows that the question is not asked at
  // all. The second row expects the failure status without its message, so the command silences
  // the box but not the result.
  const Case cases[] = {
      {"nothing to show", false, nullptr, IDOK, status::kNothingToShow, 5401, kMessageExclamation},
      {"nothing to show while texts are regenerated", false, L"MORCREGENTNP", IDOK, status::kNothingToShow, 0, 0},
      {"bar cuts kept: Yes", true, nullptr, IDYES, Acad::eOk, 5400, question},
      {"bar cuts kept: No", true, nullptr, IDNO, status::kViewDeclined, 5400, question},
      {"bar cuts kept while texts are regenerated", true, L"MORCREGENTNP", IDNO, Acad::eOk, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Clears the boxes and answers of the previous case. Without this an unused answer would be
    // taken by the next question, and the box count would add up.
    cadhost::win::resetScriptsAndRecords();
    const AcDbObjectId formwork = addFormwork();
    addSection(formwork, 5000.0);  // far beyond the view
    const AcDbObjectId view = addCutView(formwork);
    if (c.cutsListed) {
      // A bar of a formwork cut the formwork does not list, with a cut in the view.
      const AcDbObjectId bar = addPlacedBar(newDefinition(), addFormworkCut(formwork));
      addBarCut(view, bar);
    }
    // The answer must be queued before the setter runs, since the box is answered during the call.
    cadhost::win::queueMessageBoxAnswer(c.answer);
    std::optional<cadhost::ed::CommandScope> command;
    // The optional keeps the command running past this statement and through the setter, and stays
    // empty for the cases without a command.
    if (c.command != nullptr) command.emplace(c.command);
    EXPECT_EQ(WithView(view, [](MoRcCutView& v) { return v.setCutPlane(planeAcrossX(500.0), alongX(20.0), false); }),
              c.status);
    command.reset();
    if (c.message == 0) {
      EXPECT_TRUE(boxes().empty());
      continue;
    }
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, concreteString(c.message));
    EXPECT_EQ(boxes()[0].type, c.type);
  }
}

// The direction is checked before the formwork is opened, and the full setter empties its lists
// between those two steps. A refused direction therefore leaves both lists as they were, while a
// missing formwork leaves them empty after the full setter and untouched after the incremental
// one.
TEST_F(CutViewPlanes, APlaneAcrossTheDirectionOrAFormworkThatDoesNotOpenStopsBothSetters) {
  struct Case {
    const char* label;
    bool full;
    bool formwork;  // the view names a formwork
    AcGeVector3d direction;
    Acad::ErrorStatus status;
    bool assertionBox;
    bool listsEmptied;
  };
  const Case cases[] = {
      {"incremental, a direction across the normal", false, true, AcGeVector3d::kYAxis * 20.0,
       status::kPlaneNotAlongView, false, false},
      {"full, a direction across the normal", true, true, AcGeVector3d::kYAxis * 20.0, status::kPlaneNotAlongView,
       false, false},
      {"incremental, no formwork", false, false, alongX(20.0), Acad::eNullObjectId, true, false},
      {"full, no formwork: both lists emptied", true, false, alongX(20.0), Acad::eNullObjectId, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    cadhost::win::resetScriptsAndRecords();
    const AcDbObjectId formwork = addFormwork();
    const AcDbObjectId view = addCutView(formwork);
    const AcDbObjectId section = addSection(formwork, 500.0);
    const AcDbObjectId bar = addPlacedBar(newDefinition(), addFormworkCut(formwork));
    const AcDbObjectId cut = addBarCut(view, bar);
    WithView(view, [&](MoRcCutView& v) {
      // Each list holds one entry before the call, so emptied and untouched lists can be told
      // apart.
      v.setFormworkCutIds(Ids({section}));
      if (!c.formwork) v.setFormworkId(AcDbObjectId::kNull);
    });
    const Acad::ErrorStatus answered = WithView(view, [&](MoRcCutView& v) {
      return c.full ? v.setCutPlaneFull(planeAcrossX(500.0), c.direction)
                    : v.setCutPlane(planeAcrossX(500.0), c.direction, false);
    });
    EXPECT_EQ(answered, c.status);
    {
      OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
      // Even a refused direction is stored. The depth plane then passes through (500, 20, 0) for
      // the direction along Y, and through (520, 0, 0) for the one along X.
      EXPECT_TRUE(SameVector(opened->viewDirection(), c.direction)) << "the direction is stored";
      EXPECT_NEAR(opened->depthPlane().distanceTo(AcGePoint3d(500, 0, 0) + c.direction), 0.0, kTolerance);
    }
    EXPECT_EQ(cutsOfView(view).isEmpty(), c.listsEmptied);
    EXPECT_EQ(formworkCutsOfView(view).isEmpty(), c.listsEmptied);
    // Emptying the list does not erase the cut: after the failed full setter it still exists in
    // the database but is no longer listed by the view.
    EXPECT_FALSE(isErased(cut));
    ASSERT_EQ(boxes().size(), c.assertionBox ? 1u : 0u);
    if (c.assertionBox) {
      EXPECT_NE(boxes()[0].text.find(L"Can't open formwork (READ)"), std::wstring::npos);
      EXPECT_EQ(boxes()[0].caption, L"MoRcCutView");
    }
  }
}

// Unlike the incremental setter, this one keeps no old cut and also takes in the temporary
// formwork cut with its bar. The bar cuts follow the order in which the sections were added, while
// the view's list of formwork cuts is led by the large one.
TEST_F(CutViewPlanes, TheFullSetterMakesEveryCutAnewWithTheFarthestReachingFormworkCutFirst) {
  const AcDbObjectId definition = newDefinition();
  const AcDbObjectId formwork = addFormwork();
  const AcDbObjectId small = addSection(formwork, 500.0, 100.0, 100.0);
  const AcDbObjectId large = addSection(formwork, 510.0, 1000.0, 500.0);
  const AcDbObjectId temporary = addSection(formwork, 515.0, 0.0, 0.0, MoRcFormworkCut::kTemporaryName);
  const AcDbObjectId view = addCutView(formwork);
  const AcDbObjectId inSmall = addBarAt(definition, small, AcGePoint3d(0, 0, 0));
  const AcDbObjectId inLarge = addBarAt(definition, large, AcGePoint3d(0, 200, 0));
  const AcDbObjectId inTemporary = addBarAt(definition, temporary, AcGePoint3d(0, 400, 0));
  // Starts at x = 2000, past the slab from 500 to 520, so it gets no cut although its section is
  // in the view.
  const AcDbObjectId away = addBarAt(definition, small, AcGePoint3d(2000, 0, 0));
  const AcDbObjectId oldCut = addBarCut(view, inSmall);

  // The first round replaces the single cut made by hand, and the second replaces the three made
  // by the first. This shows that unchanged planes do not spare the existing cuts.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Taken before the call, because the setter replaces the view's list and the old ids could not
    // be read from it afterwards.
    const AcDbObjectIdArray before = cutsOfView(view);
    ASSERT_EQ(WithView(view, [](MoRcCutView& v) { return v.setCutPlaneFull(planeAcrossX(500.0), alongX(20.0)); }),
              Acad::eOk);
    const AcDbObjectIdArray after = cutsOfView(view);
    ASSERT_EQ(after.length(), 3);
    std::vector<AcDbObjectId> barsCut;
    for (const AcDbObjectId& id : after) {
      EXPECT_FALSE(before.contains(id)) << "every cut is made anew";
      OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
      ASSERT_TRUE(cut);
      barsCut.push_back(cut->barReferenceId());
      EXPECT_EQ(cut->cutViewId(), view);
      EXPECT_GE(cut->recomputeRuns(), 1) << "placed in the view";
    }
    // The comparison includes the order: small, large, temporary, and not the order of the
    // formwork cuts checked below.
    EXPECT_EQ(barsCut, (std::vector<AcDbObjectId>{inSmall, inLarge, inTemporary}));
    EXPECT_TRUE(cutsOfBar(away).isEmpty());
    for (const AcDbObjectId& id : before) {
      EXPECT_TRUE(isErased(id));
      // An erased object opens only when erased ones are asked for, and its mark can be read in no
      // other way here.
      OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead, /*openErased=*/true);
      ASSERT_TRUE(cut);
      EXPECT_TRUE(cut->erasedByView()) << "the old cut keeps its erased-by-view mark";
    }
    // The large section reaches farthest and moves to the front although it was added second. The
    // small and the temporary one follow in the order they were added.
    EXPECT_EQ(formworkCutsOfView(view), Ids({large, small, temporary}));
    OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
    EXPECT_EQ(opened->imageOffsets().size(), 3u);
    // Still three after the second round and not six, since the same formwork cuts are in the view
    // again and none of them has newly entered.
    EXPECT_EQ(opened->pendingImages().size(), 3u) << "images only of the formwork cuts that entered the view";
  }
  EXPECT_TRUE(isErased(oldCut));
  EXPECT_TRUE(boxes().empty());
}

}  // namespace cut_plane_test
