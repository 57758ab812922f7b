// Grip editing of spatial bars: each shape's table of views and hot indices, with the world
// points of the shape after the edit (what is not dragged stays where it was drawn).
#include <map>
#include <string>
#include <vector>

#include "concrete/bar/placed/spatialgrips/SpatialGripEdit.h"
#include "ge/AcGeCircArc3d.h"
#include "src/concrete/bar/placed/spatialgrips/SpatialGripEditing.h"

namespace spatial_grip_moves_test {
namespace {

using spatial_grip_editing::kHookWithLegsAlongZ;
using spatial_grip_editing::kSevenWithHalfCircle;
using spatial_grip_editing::Outcome;

const AcGeVector3d kAlongX = AcGeVector3d::kXAxis;
const AcGeVector3d kAlongY = AcGeVector3d::kYAxis;
const AcGeVector3d kAlongZ = AcGeVector3d::kZAxis;
const AcGeVector3d kOblique(1, 1, 1);
const AcGeVector3d kDrag(10, 20, 30);

constexpr auto kNothingChanged = static_cast<Acad::ErrorStatus>(25);

struct Case {
  const char* name;
  int shapeNumber;
  const std::vector<concrete_test::ShapePoint>* shape;
  AcGeVector3d view;
  std::vector<int> indices;
  AcGeVector3d offset;
  bool stretching;
  Acad::ErrorStatus status;
  AcGeVector3d wholeShift;                 // every point moves by it
  std::map<int, AcGeVector3d> pointMoves;  // then these points move by these
};

class SpatialGripMoves : public spatial_grip_editing::SpatialGripDrawing {
 protected:
  void check(const Case& c) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    look(c.view);
    const AcDbObjectId bar = placeSpatial(c.shapeNumber, *c.shape);
    const Outcome outcome = edit(bar, c.indices, c.offset, c.stretching);
    EXPECT_EQ(outcome.status, c.status);
    std::vector<AcGePoint3d> expected = placedShape(*c.shape);
    for (AcGePoint3d& point : expected) point += c.wholeShift;
    for (const auto& [index, move] : c.pointMoves) expected[static_cast<size_t>(index)] += move;
    expectWorld(outcome, expected);
  }
};

const auto& kSix = grip_shapes::kSixVertices;
const auto& kSeven = grip_shapes::kSevenVertices;

TEST_F(SpatialGripMoves, AllGripsOfAViewOrItsCentreMoveTheBarAsAWhole) {
  const std::vector<Case> cases = {
      {"37 along X, all six grips: the full offset, along the view too", 37, &kSix, kAlongX, {0, 1, 2, 3, 4, 5},
       kDrag, false, Acad::eOk, kDrag, {}},
      {"42 along Z, all eight grips", 42, &kSix, kAlongZ, {7, 6, 5, 4, 3, 2, 1, 0}, kDrag, false, Acad::eOk, kDrag,
       {}},
      {"37 along X, the centre alone: across the view only", 37, &kSix, kAlongX, {5}, kDrag, false, Acad::eOk,
       AcGeVector3d(0, 20, 30), {}},
      {"42 along Z, the centre is grip 7", 42, &kSix, kAlongZ, {7}, kDrag, false, Acad::eOk, AcGeVector3d(10, 20, 0),
       {}},
      {"48 onto the plane of segments 0 and 1", 48, &kSix, kAlongZ, {7}, kDrag, false, Acad::eOk,
       AcGeVector3d(10, 20, 0), {}},
      {"51 along X, the centre is grip 4", 51, &kSeven, kAlongX, {4}, kDrag, false, Acad::eOk,
       AcGeVector3d(0, 20, 30), {}},
      {"57 along X, the centre is grip 4", 57, &kSix, kAlongX, {4}, kDrag, false, Acad::eOk, AcGeVector3d(0, 20, 30),
       {}},
      {"45 across its Z axis, the centre is grip 2", 45, &kHookWithLegsAlongZ, kAlongX, {2}, kDrag, false, Acad::eOk,
       AcGeVector3d(0, 20, 30), {}},
      {"a view no test recognises: nothing", 37, &kSix, kOblique, {0}, kDrag, false, Acad::eOk, {}, {}},
  };
  for (const Case& c : cases) check(c);
}

TEST_F(SpatialGripMoves, ACentreGripDuringAStretchDoesNothing) {
  const std::vector<Case> cases = {
      {"37 along X: the centre alone", 37, &kSix, kAlongX, {5}, kDrag, true, kNothingChanged, {}, {}},
      {"37 along X: the centre and grip 2, which still moves points 2 and 3 across the view", 37, &kSix, kAlongX,
       {5, 2}, kDrag, true, Acad::eOk, {}, {{2, AcGeVector3d(0, 20, 0)}, {3, AcGeVector3d(0, 20, 0)}}},
      {"but every grip of the view hot still moves the whole bar", 37, &kSix, kAlongX, {0, 1, 2, 3, 4, 5}, kDrag, true,
       Acad::eOk, kDrag, {}},
  };
  for (const Case& c : cases) check(c);
}

// The view component of the drag is dropped first, then each row's direction m.
TEST_F(SpatialGripMoves, ASingleDragMovesPointsAcrossTheViewOnly) {
  const AcGeVector3d y20(0, 20, 0);
  const AcGeVector3d x10(10, 0, 0);
  const std::vector<Case> cases = {
      {"37 along X, grip 2: points 2 and 3 across segment 2", 37, &kSix, kAlongX, {2}, kDrag, false, Acad::eOk, {},
       {{2, y20}, {3, y20}}},
      {"37 along X, grip 0: points 0 and 1, the insertion point following", 37, &kSix, kAlongX, {0}, kDrag, false,
       Acad::eOk, {}, {{0, y20}, {1, y20}}},
      {"37 along Z, grips 1 and 3 alike: points 1 to 4 across segment 1", 37, &kSix, kAlongZ, {3}, kDrag, false,
       Acad::eOk, {}, {{1, x10}, {2, x10}, {3, x10}, {4, x10}}},
      {"37 along Y, grip 4: point 5 across segment 2", 37, &kSix, kAlongY, {4}, kDrag, false, Acad::eOk, {},
       {{5, x10}}},
      {"42 along Z, grip 3: points 2 and 3 across segment 0", 42, &kSix, kAlongZ, {3}, kDrag, false, Acad::eOk, {},
       {{2, y20}, {3, y20}}},
      {"42 along Z, grip 6: point 5 across segment 1", 42, &kSix, kAlongZ, {6}, kDrag, false, Acad::eOk, {},
       {{5, x10}}},
      {"42 along Y, grips 0 and 4 together", 42, &kSix, kAlongY, {0, 4}, kDrag, false, Acad::eOk, {},
       {{0, x10}, {5, x10}}},
      {"48 onto plane 0,1, grip 3: across segment 1 and the chord from 2 to 4", 48, &kSix, kAlongZ, {3}, kDrag, false,
       Acad::eOk, {}, {{2, AcGeVector3d(5, 20, -5)}, {3, AcGeVector3d(5, 20, -5)}}},
      {"48 along X, grip 2: points 2 and 3", 48, &kSix, kAlongX, {2}, kDrag, false, Acad::eOk, {},
       {{2, y20}, {3, y20}}},
      {"57 onto plane 0,2, grip 3: the last point across segment 2", 57, &kSix, kAlongY, {3}, kDrag, false, Acad::eOk,
       {}, {{5, x10}}},
      {"57 onto plane 0,1, grip 3: points 2 and 3 across the normal of segments 1 and 2", 57, &kSix, kAlongZ, {3},
       kDrag, false, Acad::eOk, {}, {{2, y20}, {3, y20}}},
      {"57 onto plane 0,1, grip 1: segment 0 moves, corner 1 stays on segment 1", 57, &kSix, kAlongZ, {1}, kDrag,
       false, Acad::eOk, {}, {{0, y20}, {1, y20}}},
      {"45 across its Z axis, grip 0: the first leg lengthens along itself", 45, &kHookWithLegsAlongZ, kAlongX, {0},
       kDrag, false, Acad::eOk, {}, {{0, AcGeVector3d(0, 0, 30)}}},
      {"45 across its Z axis, grip 1: the second leg", 45, &kHookWithLegsAlongZ, kAlongX, {1}, kDrag, false,
       Acad::eOk, {}, {{4, AcGeVector3d(0, 0, 30)}}},
  };
  for (const Case& c : cases) check(c);
}

TEST_F(SpatialGripMoves, Shape45LegsSlideRoundTheArcsCircle) {
  const std::vector<Case> cases = {
      {"the first leg to the far side of the circle", 45, &kHookWithLegsAlongZ, kAlongZ, {0},
       AcGeVector3d(-100, 100, 55), false, Acad::eOk, {},
       {{0, AcGeVector3d(-100, 100, 0)}, {1, AcGeVector3d(-100, 100, 0)}}},
      {"the second leg", 45, &kHookWithLegsAlongZ, kAlongZ, {2}, AcGeVector3d(-100, -100, 0), false, Acad::eOk, {},
       {{3, AcGeVector3d(-100, -100, 0)}, {4, AcGeVector3d(-100, -100, 0)}}},
      {"a drag longer than the circle allows changes nothing", 45, &kHookWithLegsAlongZ, kAlongZ, {0},
       AcGeVector3d(0, 300, 0), false, kNothingChanged, {}, {}},
      {"the arc's middle: radius 150 about the same centre, the legs with its ends", 45, &kHookWithLegsAlongZ,
       kAlongZ, {1}, AcGeVector3d(50, 0, 40), false, Acad::eOk, {},
       {{0, AcGeVector3d(0, -50, 0)},
        {1, AcGeVector3d(0, -50, 0)},
        {2, AcGeVector3d(50, 0, 0)},
        {3, AcGeVector3d(0, 50, 0)},
        {4, AcGeVector3d(0, 50, 0)}}},
  };
  for (const Case& c : cases) check(c);
}

// The half circle through points 2, 3 and 4 stays a half circle over its new chord.
TEST_F(SpatialGripMoves, ArcMiddlesOf51And54FollowTheirChord) {
  const std::vector<Case> cases = {
      {"51 along X, grip 1: points 0 to 2 up, the chord shortened to 70", 51, &kSevenWithHalfCircle, kAlongX, {1},
       kDrag, false, Acad::eOk, {},
       {{0, AcGeVector3d(0, 0, 30)},
        {1, AcGeVector3d(0, 0, 30)},
        {2, AcGeVector3d(0, 0, 30)},
        {3, AcGeVector3d(0, -15, 15)}}},
      {"51 along Y, grip 3: points 4 to 6 across segment 0, the chord lengthened", 51, &kSevenWithHalfCircle, kAlongY,
       {3}, AcGeVector3d(10, 0, 30), false, Acad::eOk, {},
       {{3, AcGeVector3d(0, 15, 15)},
        {4, AcGeVector3d(0, 0, 30)},
        {5, AcGeVector3d(0, 0, 30)},
        {6, AcGeVector3d(0, 0, 30)}}},
      {"54 onto plane 0,2, grip 2: points 4 to 6 up, the chord lengthened to 130", 54, &kSevenWithHalfCircle, kAlongY,
       {2}, AcGeVector3d(10, 7, 30), false, Acad::eOk, {},
       {{3, AcGeVector3d(0, 15, 15)},
        {4, AcGeVector3d(0, 0, 30)},
        {5, AcGeVector3d(0, 0, 30)},
        {6, AcGeVector3d(0, 0, 30)}}},
      {"54 along X, grip 0: point 0 across the chord, corner 1 sliding along segment 1, the bar by the whole offset",
       54, &kSevenWithHalfCircle, kAlongX, {0}, kDrag, false, Acad::eOk, AcGeVector3d(0, 0, 30),
       {{0, AcGeVector3d(0, 20, 0)}, {1, AcGeVector3d(0, 20, 0)}}},
  };
  for (const Case& c : cases) check(c);
}

TEST_F(SpatialGripMoves, ATurnedBarReducesTheDragInItsOwnDirections) {
  // The bar's X axis along world Y: its segment 0 runs along world Y and is seen along it.
  const AcGePoint3d at(1000, 2000, 0);
  look(kAlongY);
  const AcDbObjectId bar = placeSpatial(37, kSix, at, kAlongY, -kAlongX);
  const Outcome outcome = edit(bar, {2}, kDrag);
  EXPECT_EQ(outcome.status, Acad::eOk);
  std::vector<AcGePoint3d> expected;
  for (const concrete_test::ShapePoint& vertex : kSix) {
    expected.push_back(at + AcGeVector3d(-vertex.point.y, vertex.point.x, vertex.point.z));
  }
  // Points 2 and 3 across the view and across segment 2 (the bar's Z): along world X.
  expected[2] += AcGeVector3d(10, 0, 0);
  expected[3] += AcGeVector3d(10, 0, 0);
  expectWorld(outcome, expected);
}

TEST_F(SpatialGripMoves, ADefinitionNameWithoutAShapePartAnswers16) {
  look(kAlongX);
  const AcDbObjectId bar = placeSpatial(37, kSix);
  {
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForRead);
    ASSERT_EQ(opened.status(), Acad::eOk);
    withDefinition(opened->definitionId(), [](MoRcBarDefinition& definition) { definition.setName(L";1"); });
  }
  const Outcome outcome = edit(bar, {2}, kDrag);
  EXPECT_EQ(outcome.status, static_cast<Acad::ErrorStatus>(16));
  expectWorld(outcome, placedShape(kSix));
}

// The arc's middle moves each leg with the end of the arc that holds it, whichever way round
// the arc runs.
TEST(SpatialArcMiddle, TheLegsFollowTheArcsEndsEitherWayRound) {
  const AcGePoint3d first(0, 0, 100);
  const AcGePoint3d middle(100, 100, 100);
  const AcGePoint3d last(0, 200, 100);
  const spatial_grip_edit::ArcMiddleMoves forward =
      spatial_grip_edit::MoveArcMiddle(AcGeCircArc3d(first, middle, last), first, 150.0);
  const spatial_grip_edit::ArcMiddleMoves backward =
      spatial_grip_edit::MoveArcMiddle(AcGeCircArc3d(last, middle, first), first, 150.0);
  for (const auto* moves : {&forward, &backward}) {
    EXPECT_TRUE(moves->legsAtStart.isEqualTo(AcGeVector3d(0, -50, 0)));
    EXPECT_TRUE(moves->middle.isEqualTo(AcGeVector3d(50, 0, 0)));
    EXPECT_TRUE(moves->legsAtEnd.isEqualTo(AcGeVector3d(0, 50, 0)));
  }
}

}  // namespace
}  // namespace spatial_grip_moves_test
