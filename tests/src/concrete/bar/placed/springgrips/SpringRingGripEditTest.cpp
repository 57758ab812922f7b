// The grip editors of springs and rings, called as the grip move calls them: whole moves,
// the spring's radius and height, the ring's diameter seen along its axis and edge-on, the
// centre grip moving the bar, and that grip on a bar row, which stays.
#include <vector>

#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"
#include "src/concrete/bar/placed/springgrips/SpringGripsTestSupport.h"

namespace spring_ring_grip_edit_test {
namespace {

using spring_grips_test::EditorInputs;
using spring_grips_test::ExpectSamePoints;
using spring_grips_test::Moved;

// The bars in these tests stand with their axis along Z, so kAlongZ looks along the axis and
// kAlongX or kAlongY from the side. kOblique is neither, and the cases that use it expect the bar
// to show no grips at all.
const AcGeVector3d kAlongX = AcGeVector3d::kXAxis;
const AcGeVector3d kAlongY = AcGeVector3d::kYAxis;
const AcGeVector3d kAlongZ = AcGeVector3d::kZAxis;
const AcGeVector3d kOblique(1, 1, 1);

class SpringRingGripEdit : public spring_grips_test::SpringGripDrawing {
 protected:
  // `isRing` must match the bar's definition, because it alone selects the editor. Both editors
  // get the same arguments, taken from the inputs that runEditor hands to the lambda, and `offset`
  // is in drawing units.
  static Acad::ErrorStatus moveGrips(AcDbObjectId bar, bool isRing, const std::vector<int>& hot,
                                     const AcGeVector3d& offset) {
    return runEditor(bar, [&](MoRcBarReference& edited, const EditorInputs& in) {
      const AcDbIntArray indices = IndicesOf(hot);
      return isRing ? edited.moveRingGrips(in.definition, indices, offset, in.inverse, in.placement, in.shared)
                    : edited.moveSpringGrips(in.definition, indices, offset, in.inverse, in.placement, in.shared);
    });
  }

  // Goes from the bar to its definition and reads the diameter there, in the definition's own
  // unit, so callers compare it without UnitFactor. If the ring does not open, the expectation
  // fails and 0.0 is returned, which matches no expected diameter.
  static double ringDiameterOf(AcDbObjectId bar) {
    const spring_grips_test::WorldBar read = readBack(bar);
    OpenedObject<MoRcBarDefinitionRing> ring(read.definition, AcDb::kForRead);
    EXPECT_TRUE(ring);
    return ring ? ring->ringDiameter() : 0.0;
  }
};

// Each case drags the hot grips of a fresh bar at `at` in its view and compares, in that
// view, the grips before the drag moved as the case says (`gripMoves`, one per grip), and the
// insertion point.
TEST_F(SpringRingGripEdit, TheDraggedGripMovesAndWhatWasNotDraggedStays) {
  // Offsets meant to change a size are multiplied by `f`, since sizes are stored in the
  // definition's unit while drags are in drawing units. Whole moves leave the definition alone and
  // use plain numbers.
  const double f = concrete_test::UnitFactor();
  const AcGePoint3d at(100, 200, 0);
  const AcGeVector3d anyDrag(10, 20, 30);
  struct Case {
    const char* name;
    bool isRing;
    AcGeVector3d view;
    std::vector<int> hot;
    AcGeVector3d offset;
    std::vector<AcGeVector3d> gripMoves;
    AcGeVector3d insertionMove;
  };
  // The ring starts with diameter 300 and its grip 0 at 150 from the centre on the -X side.
  // Dragged 80 sideways, that grip is sqrt(150² + 80²) = 170 from the centre, so the radius
  // becomes 170 and the grip shows at -170, a move of -20 along X. Edge-on, one edge is held, so
  // the centre and with it the insertion point move by half the drag: -50 gives -25. A drag's part
  // along the view or across the edited direction is dropped, as with the 7 in the spring's radius
  // case; whole moves keep all three parts.
  const std::vector<Case> cases = {
      {"spring with both grips hot: the whole bar", false, kAlongZ, {0, 1}, anyDrag, {anyDrag, anyDrag}, anyDrag},
      {"spring seen obliquely, no grip hot: the whole bar", false, kOblique, {}, anyDrag, {}, anyDrag},
      {"spring along its axis, its turn point: the radius, the centre stays",
       false, kAlongZ, {0}, AcGeVector3d(50 * f, 0, 7), {AcGeVector3d(50 * f, 0, 0), AcGeVector3d()}, AcGeVector3d()},
      {"spring along its axis, its centre: the bar across the axis, the shape as it was",
       false, kAlongZ, {1}, anyDrag, {AcGeVector3d(10, 20, 0), AcGeVector3d(10, 20, 0)}, AcGeVector3d(10, 20, 0)},
      {"spring from the side, its top: the height, the foot stays",
       false, kAlongX, {1}, AcGeVector3d(5, 7, 25 * f), {AcGeVector3d(), AcGeVector3d(0, 0, 25 * f)}, AcGeVector3d()},
      {"spring from the side, its foot: the height, the top stays",
       false, kAlongX, {0}, AcGeVector3d(5, 7, 25 * f), {AcGeVector3d(0, 0, 25 * f), AcGeVector3d()},
       AcGeVector3d(0, 0, 25 * f)},
      {"ring with both grips hot: the whole bar", true, kAlongY, {1, 0}, anyDrag, {anyDrag, anyDrag}, anyDrag},
      {"ring seen obliquely, no grip hot: the whole bar", true, kOblique, {}, anyDrag, {}, anyDrag},
      {"ring along its axis, dragged outwards: the diameter, the centre stays",
       true, kAlongZ, {0}, AcGeVector3d(-50 * f, 0, 9), {AcGeVector3d(-50 * f, 0, 0), AcGeVector3d()}, AcGeVector3d()},
      {"ring along its axis, dragged sideways: the distance from the centre is the new radius",
       true, kAlongZ, {0}, AcGeVector3d(0, 80 * f, 0), {AcGeVector3d(-20 * f, 0, 0), AcGeVector3d()}, AcGeVector3d()},
      {"ring along its axis, its centre: the bar across the axis",
       true, kAlongZ, {1}, anyDrag, {AcGeVector3d(10, 20, 0), AcGeVector3d(10, 20, 0)}, AcGeVector3d(10, 20, 0)},
      {"ring edge-on, one edge dragged outwards: the other edge stays",
       true, kAlongY, {0}, AcGeVector3d(-50 * f, 3, 0), {AcGeVector3d(-50 * f, 0, 0), AcGeVector3d()},
       AcGeVector3d(-25 * f, 0, 0)},
      {"ring edge-on, the other edge dragged inwards: the first edge stays",
       true, kAlongY, {1}, AcGeVector3d(-30 * f, 0, 0), {AcGeVector3d(), AcGeVector3d(-30 * f, 0, 0)},
       AcGeVector3d(-15 * f, 0, 0)},
      {"ring edge-on seen along X", true, kAlongX, {1}, AcGeVector3d(0, 40 * f, 0),
       {AcGeVector3d(), AcGeVector3d(0, 40 * f, 0)}, AcGeVector3d(0, 20 * f, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    look(c.view);
    const AcDbObjectId bar = placeInDrawing(c.isRing ? ring() : spring(), at);
    const std::vector<AcGePoint3d> before = gripsOf(bar);
    // Empty `gripMoves` stands for a view without grips; otherwise there must be two. The check
    // has to stop the test here, because the loop below indexes `gripMoves` by the number of grips
    // found.
    ASSERT_EQ(before.size(), c.gripMoves.empty() ? 0u : 2u);
    EXPECT_EQ(moveGrips(bar, c.isRing, c.hot, c.offset), Acad::eOk);
    std::vector<AcGePoint3d> expected = before;
    for (std::size_t i = 0; i < expected.size(); ++i) expected[i] += c.gripMoves[i];
    ExpectSamePoints(gripsOf(bar), expected);
    // The insertion point is checked apart from the grips: in the oblique cases there are no grips
    // to compare, and it alone shows that the bar moved.
    const spring_grips_test::WorldBar after = readBack(bar);
    EXPECT_TRUE(grip_shapes::Close(after.insertion, at + c.insertionMove))
        << after.insertion.x << ", " << after.insertion.y << ", " << after.insertion.z;
    // No drag may tilt the bar, whichever view it was made in.
    EXPECT_TRUE(after.zAxis.isEqualTo(AcGeVector3d::kZAxis));
  }
}

TEST_F(SpringRingGripEdit, ARingDiameterFollowsItsGrips) {
  const double f = concrete_test::UnitFactor();
  struct Case {
    const char* name;
    AcGeVector3d view;
    int hot;
    AcGeVector3d offset;
    double diameter;
  };
  // All three start from diameter 300. Along the axis the drag changes the radius, so 150 + 50 =
  // 200 gives 400. Edge-on the opposite edge stays, so the drag changes the diameter itself: 300 +
  // 50 = 350 outwards and 300 - 30 = 270 inwards.
  const std::vector<Case> cases = {
      {"along its axis", kAlongZ, 0, AcGeVector3d(-50 * f, 0, 0), 400.0},
      {"edge-on, outwards", kAlongY, 0, AcGeVector3d(-50 * f, 0, 0), 350.0},
      {"edge-on, inwards", kAlongY, 1, AcGeVector3d(-30 * f, 0, 0), 270.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    look(c.view);
    const AcDbObjectId bar = placeInDrawing(ring(), AcGePoint3d());
    EXPECT_EQ(moveGrips(bar, /*isRing=*/true, {c.hot}, c.offset), Acad::eOk);
    EXPECT_NEAR(ringDiameterOf(bar), c.diameter, 1e-9);
  }
}

// The centre grip seen along the axis moves a single bar; on a bar row it does nothing.
TEST_F(SpringRingGripEdit, TheCentreGripOfABarRowChangesNothing) {
  look(kAlongZ);
  const AcGeVector3d drag(10, 20, 30);
  for (const bool isRing : {false, true}) {
    SCOPED_TRACE(isRing ? "ring" : "spring");
    const AcDbObjectId definition = isRing ? ring() : spring();
    auto* newRow = new MoRcBarRowReference(definition, AcDbObjectId());
    AcGeDoubleArray subRow;
    subRow.append(2.0);    // intervals
    subRow.append(100.0);  // spacing
    newRow->appendSubRowValues(subRow);
    // From here on the row is reached only through its id, opened anew for each reading and edit.
    const AcDbObjectId row = appendToModelSpace(newRow);
    const spring_grips_test::WorldBar before = readBack(row);
    // Doing nothing on a row still counts as success: the editor returns eOk, and only the
    // readings before and after show that insertion point, definition and shape stayed.
    EXPECT_EQ(moveGrips(row, isRing, {1}, drag), Acad::eOk);
    const spring_grips_test::WorldBar after = readBack(row);
    EXPECT_TRUE(grip_shapes::Close(after.insertion, before.insertion));
    EXPECT_EQ(after.definition, definition);
    ExpectSamePoints(after.shape, before.shape);

    // The counter-check: a single bar of the same definition, given the same grip and drag, does
    // move. Without it the row could pass merely because the drag had no effect on anything. The
    // drag's 30 along the view is dropped, which leaves (10, 20, 0).
    const AcDbObjectId bar = placeInDrawing(definition, AcGePoint3d());
    EXPECT_EQ(moveGrips(bar, isRing, {1}, drag), Acad::eOk);
    EXPECT_TRUE(grip_shapes::Close(readBack(bar).insertion, AcGePoint3d(10, 20, 0)));
  }
}

}  // namespace
}  // namespace spring_ring_grip_edit_test
