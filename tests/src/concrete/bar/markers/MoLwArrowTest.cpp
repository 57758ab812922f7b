// The arrow: its recorded shell for each kind at two view heights, its plane and angle, and
// the members that turn and move it.
#include <gtest/gtest.h>

#include <numbers>

#include "MarkersFixture.h"
#include "concrete/bar/markers/MoLwArrow.h"

namespace {

using markers_test::ExpectPointsNear;
using markers_test::MarkerDrawing;
using markers_test::Points;

// Draws arrows through the recording context and compares points, faces and angles with values
// worked out by hand. The view height has to be set before drawing, because the shell is sized
// from it. The later tests check only how the angle is derived and turned, so they need neither a
// view height nor a drawing pass.
class ArrowMarker : public MarkerDrawing {};

struct ArrowShellCase {
  const char* what;
  double viewSize;
  Adesk::Int32 kind;
  AcGePoint3d first;
  AcGePoint3d second;
  std::vector<AcGePoint3d> expected;
};

// The shell scales with the size s = VIEWSIZE / 35: the head is s long with barbs 0.6 s off the
// axis, and the shaft is 0.1 s to each side. For kind 0 at x = 10 and s = 10 the tip is at 10, the
// barbs at (0, ±6) and the tail at -10. With s = 2 the barbs move to (8, ±1.2) and the tail to 6.
// For kind 2 at s = 2, a third of the distance 30 would be 10, so the cap of 2 decides.
TEST_F(ArrowMarker, DrawsOneFilledShellPerKindSizedByTheView) {
  const AcGePoint3d at(10, 0, 0);
  const AcGePoint3d from(0, 0, 0);
  const AcGePoint3d to(30, 0, 0);
  // Head length 10 at VIEWSIZE 350 and 2 at 70 (size VIEWSIZE / 35; between two points 30
  // apart a third of the distance, but never more than the size).
  const ArrowShellCase cases[] = {
      {"kind 0: tip at the point, tail two sizes back", 350, 0, at, at,
       {{10, 0, 0}, {0, 6, 0}, {0, -6, 0}, {0, -1, 0}, {0, 1, 0}, {-10, 1, 0}, {-10, -1, 0}}},
      {"kind 1: tail at the point, tip two sizes ahead", 350, 1, at, at,
       {{30, 0, 0}, {20, 6, 0}, {20, -6, 0}, {20, -1, 0}, {20, 1, 0}, {10, 1, 0}, {10, -1, 0}}},
      {"kind 2: heads at both points", 350, 2, from, to,
       {{30, 0, 0}, {20, 6, 0}, {20, -6, 0}, {20, -1, 0}, {20, 1, 0},
        {10, 1, 0}, {10, -1, 0}, {10, -6, 0}, {10, 6, 0}, {0, 0, 0}}},
      {"kind 3: one head at the second point", 350, 3, from, to,
       {{30, 0, 0}, {20, 6, 0}, {20, -6, 0}, {20, -1, 0}, {20, 1, 0}, {0, 1, 0}, {0, -1, 0}}},
      {"kind 0 in a smaller view", 70, 0, at, at,
       {{10, 0, 0}, {8, 1.2, 0}, {8, -1.2, 0}, {8, -0.2, 0}, {8, 0.2, 0}, {6, 0.2, 0}, {6, -0.2, 0}}},
      {"kind 1 in a smaller view", 70, 1, at, at,
       {{14, 0, 0}, {12, 1.2, 0}, {12, -1.2, 0}, {12, -0.2, 0}, {12, 0.2, 0}, {10, 0.2, 0}, {10, -0.2, 0}}},
      {"kind 2 in a smaller view", 70, 2, from, to,
       {{30, 0, 0}, {28, 1.2, 0}, {28, -1.2, 0}, {28, -0.2, 0}, {28, 0.2, 0},
        {2, 0.2, 0}, {2, -0.2, 0}, {2, -1.2, 0}, {2, 1.2, 0}, {0, 0, 0}}},
      {"kind 3 in a smaller view", 70, 3, from, to,
       {{30, 0, 0}, {28, 1.2, 0}, {28, -1.2, 0}, {28, -0.2, 0}, {28, 0.2, 0}, {0, 0.2, 0}, {0, -0.2, 0}}},
  };
  for (const ArrowShellCase& c : cases) {
    SCOPED_TRACE(c.what);
    setViewSize(c.viewSize);
    MoLwArrow arrow(c.first, c.second, AcGeVector3d::kZAxis, 0.0, 5, c.kind);
    const auto primitives = drawn(arrow);
    ASSERT_EQ(primitives.size(), 1u);
    const auto& shell = primitives.front();
    ASSERT_EQ(shell.kind, cadhost::gi::PrimitiveKind::kShell);
    // The world draw has to decline for the viewport draw to run, which lets the size follow the
    // view.
    EXPECT_TRUE(shell.viaViewportDraw);
    ExpectPointsNear(shell.points, c.expected);
    const bool twoHeads = c.kind == 2;
    // Each face is a corner count followed by that many point indices: 3, 0, 1, 2 is the head
    // triangle and 4, 3, 4, 5, 6 the shaft. Kind 2 adds the triangle 7, 8, 9 for the head at the
    // first point, so reordering the points breaks these lists too.
    const std::vector<Adesk::Int32> oneHead = {3, 0, 1, 2, 4, 3, 4, 5, 6};
    const std::vector<Adesk::Int32> bothHeads = {3, 0, 1, 2, 4, 3, 4, 5, 6, 3, 7, 8, 9};
    EXPECT_EQ(shell.faceList, twoHeads ? bothHeads : oneHead);
    // One colour per face, each the colour 5 given to the constructor: two faces with one head,
    // three with two.
    EXPECT_EQ(shell.faceColors, std::vector<short>(twoHeads ? 3 : 2, 5));
    EXPECT_EQ(shell.traits.fillType, kAcGiFillAlways);
    EXPECT_TRUE(shell.autoGenerateNormals);
    EXPECT_DOUBLE_EQ(arrow.size(), c.viewSize / 35.0);
  }
}

// A quarter turn points the arrow along +Y, so with the tip at the origin the head's base is at y
// = -10 and the tail at y = -20. The barb 6 to the left of that direction then lies at x = -6.
// With the X normal and angle 0 the arrow runs along world Y and the same barb rises 6 along world
// Z.
TEST_F(ArrowMarker, LiesInThePlaneOfItsNormalTurnedByItsAngle) {
  setViewSize(350);  // head length 10
  struct Case {
    const char* what;
    AcGeVector3d normal;
    double angle;
    AcGePoint3d expectedTail;
    AcGePoint3d expectedBarb;  // P1, the first corner of the head
  };
  // Normal X: the plane's X' is the world Y, its Y' the world Z.
  const Case cases[] = {
      {"world plane, turned a quarter", AcGeVector3d::kZAxis, std::numbers::pi / 2, {0, -20, 0}, {-6, -10, 0}},
      {"plane of the X normal", AcGeVector3d::kXAxis, 0.0, {0, -20, 0}, {0, -10, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MoLwArrow arrow(AcGePoint3d::kOrigin, c.normal, c.angle, 1, MoLwArrow::kTipAtPoint);
    const auto primitives = drawn(arrow);
    ASSERT_EQ(primitives.size(), 1u);
    const auto& points = primitives.front().points;
    ASSERT_EQ(points.size(), 7u);
    ExpectPointsNear(Points{points[0], points[1]}, Points{AcGePoint3d::kOrigin, c.expectedBarb});
    // Points 5 and 6 are the two corners of the shaft's end; their midpoint is the tail on the
    // axis.
    ExpectPointsNear(Points{points[6] + (points[5] - points[6]) * 0.5}, Points{c.expectedTail});
  }
}

TEST_F(ArrowMarker, TakesItsAngleFromADirectionOrFromTwoPointsOfKindThree) {
  const AcGePoint3d origin = AcGePoint3d::kOrigin;
  struct Case {
    const char* what;
    MoLwArrow arrow;
    double expected;
  };
  // Angles are measured from the plane's X' and given as positive values, so -Y comes out as 1.5
  // pi and not as -pi / 2. The points (0, 0, 0) and (0, 5, 0) run along +Y, so kind 3 stores pi /
  // 2 in place of the given 2.0.
  const Case cases[] = {
      {"direction along world -Y in the world plane",
       MoLwArrow(origin, AcGeVector3d::kZAxis, AcGeVector3d(0, -1, 0), 1, 0), 1.5 * std::numbers::pi},
      {"direction along world Z in the plane of the X normal (its Y')",
       MoLwArrow(origin, AcGeVector3d::kXAxis, AcGeVector3d(0, 0, 1), 1, 0), std::numbers::pi / 2},
      {"kind 3 between two points ignores the given angle",
       MoLwArrow(origin, AcGePoint3d(0, 5, 0), AcGeVector3d::kZAxis, 2.0, 1, 3), std::numbers::pi / 2},
      {"kind 2 between two points keeps the given angle",
       MoLwArrow(origin, AcGePoint3d(0, 5, 0), AcGeVector3d::kZAxis, 2.0, 1, 2), 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(c.arrow.angle(), c.expected, 1e-12);
  }
}

TEST_F(ArrowMarker, ReverseTurnsByHalfATurnAndStaysBelowAFullTurn) {
  // 4.0 + pi is about 7.14 and passes the full turn of about 6.28, so the result is 4.0 - pi,
  // about 0.86.
  const struct {
    double angle;
    double expected;
  } cases[] = {{0.0, std::numbers::pi}, {std::numbers::pi / 2, 1.5 * std::numbers::pi}, {4.0, 4.0 - std::numbers::pi}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    MoLwArrow arrow;
    arrow.setAngle(c.angle);
    arrow.reverse();
    EXPECT_NEAR(arrow.angle(), c.expected, 1e-12);
  }
}

}  // namespace
