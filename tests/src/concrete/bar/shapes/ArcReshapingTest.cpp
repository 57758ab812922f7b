// Three-point arcs reshaped by a dragged point, checked by what must hold afterwards: the
// fixed end's tangent, the sweep and the end tangents of a dragged middle, the middle
// half-way along, and the moves handed back.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "concrete/bar/shapes/ArcReshaping.h"
#include "ge/AcGeCircArc3d.h"

namespace {

const AcGeTol kReshapeTol(1e-7, 1e-7);

struct ThreePoints {
  AcGePoint3d start;
  AcGePoint3d middle;
  AcGePoint3d end;
};

// The quarter circle about the origin from (10, 0) to (0, 10), radius 10.
ThreePoints quarterCircle() {
  const double half = 10.0 / std::numbers::sqrt2;
  return {{10, 0, 0}, {half, half, 0}, {0, 10, 0}};
}

struct Moves {
  AcGeVector3d start;
  AcGeVector3d middle;
  AcGeVector3d end;
};

void reshape(ThreePoints& arc, Moves& moves) {
  ReshapeArcByMovedPoints(arc.start, arc.middle, arc.end, moves.start, moves.middle, moves.end);
}

AcGeCircArc3d arcThrough(const ThreePoints& arc) { return AcGeCircArc3d(arc.start, arc.middle, arc.end); }

// The direction of the arc's tangent at one of its points (square to the radius there).
AcGeVector3d tangentAt(const AcGeCircArc3d& arc, const AcGePoint3d& point) {
  return (point - arc.center()).crossProduct(arc.normal());
}

double sweepOf(const AcGeCircArc3d& arc, const ThreePoints& points) {
  return (points.start - arc.center()).angleTo(points.end - arc.center());
}

void expectHalfWay(const ThreePoints& arc, const char* name) {
  EXPECT_NEAR(arc.start.distanceTo(arc.middle), arc.middle.distanceTo(arc.end), 1e-7) << name;
}

TEST(ReshapeArcByMovedPoints, BothEndsMovedMoveTheWholeArc) {
  // A middle that is not half-way along is put there first.
  ThreePoints arc{{10, 0, 0}, {10 * std::cos(0.5), 10 * std::sin(0.5), 0}, {0, 10, 0}};
  Moves moves{{1, 2, 3}, {}, {5, 5, 5}};
  reshape(arc, moves);
  const ThreePoints quarter = quarterCircle();
  EXPECT_TRUE(arc.start.isEqualTo(quarter.start + AcGeVector3d(1, 2, 3), kReshapeTol));
  EXPECT_TRUE(arc.middle.isEqualTo(quarter.middle + AcGeVector3d(1, 2, 3), kReshapeTol));
  EXPECT_TRUE(arc.end.isEqualTo(quarter.end + AcGeVector3d(1, 2, 3), kReshapeTol));
  EXPECT_TRUE(moves.middle.isEqualTo(AcGeVector3d(1, 2, 3)));
  EXPECT_TRUE(moves.end.isEqualTo(AcGeVector3d(1, 2, 3)));
}

TEST(ReshapeArcByMovedPoints, OneEndMovedTheOtherKeepsItsTangent) {
  struct Case {
    const char* name;
    bool startMoved;
    AcGeVector3d move;
  };
  const Case cases[] = {
      {"start outwards", true, {2, 0, 0}},
      {"start inwards and along", true, {-3, 1, 0}},
      {"end outwards", false, {0, 2, 0}},
      {"end sideways", false, {-1.5, -2, 0}},
  };
  for (const Case& c : cases) {
    ThreePoints arc = quarterCircle();
    const ThreePoints before = arc;
    const AcGeCircArc3d old = arcThrough(before);
    Moves moves{c.startMoved ? c.move : AcGeVector3d(), {}, c.startMoved ? AcGeVector3d() : c.move};
    reshape(arc, moves);

    const AcGePoint3d& fixed = c.startMoved ? arc.end : arc.start;
    const AcGePoint3d& moved = c.startMoved ? arc.start : arc.end;
    EXPECT_TRUE(fixed.isEqualTo(c.startMoved ? before.end : before.start)) << c.name << ": the fixed end stays";
    EXPECT_TRUE(moved.isEqualTo((c.startMoved ? before.start : before.end) + c.move, kReshapeTol)) << c.name;
    const AcGeCircArc3d now = arcThrough(arc);
    EXPECT_TRUE(tangentAt(now, fixed).isParallelTo(tangentAt(old, fixed), kReshapeTol)) << c.name;
    expectHalfWay(arc, c.name);
    EXPECT_TRUE(moves.middle.isEqualTo(arc.middle - before.middle, kReshapeTol)) << c.name;
    // The middle stays on its side of the radius line through the fixed end.
    const auto side = [&](const AcGePoint3d& middle) {
      return (middle - fixed).crossProduct(old.center() - fixed).dotProduct(AcGeVector3d::kZAxis);
    };
    EXPECT_GT(side(arc.middle) * side(before.middle), 0.0) << c.name;
  }
}

TEST(ReshapeArcByMovedPoints, ADraggedMiddleKeepsTheSweepAndBothEndTangents) {
  // The end tangents of the quarter circle meet at (10, 10), 10·√2 − 10 from the middle.
  const double middleToApex = 10.0 * std::numbers::sqrt2 - 10.0;
  struct Case {
    const char* name;
    AcGeVector3d drag;
    double expectedMiddleMove;  // its length, along the line from the centre to (10, 10)
  };
  const Case cases[] = {
      {"outwards", {1, 1, 0}, std::numbers::sqrt2},
      {"outwards and sideways: only the part along the line", {2, 0, 0}, std::numbers::sqrt2},
      {"inwards", {-2, -2, 0}, -2 * std::numbers::sqrt2},
      {"past the tangents' meeting point: shortened", {5, 5, 0}, middleToApex - 0.01},
  };
  const AcGePoint3d apex(10, 10, 0);
  for (const Case& c : cases) {
    ThreePoints arc = quarterCircle();
    const ThreePoints before = arc;
    const AcGeCircArc3d old = arcThrough(before);
    Moves moves{{}, c.drag, {}};
    reshape(arc, moves);

    const AcGeVector3d toApex = (apex - AcGePoint3d::kOrigin).normal();
    EXPECT_TRUE(moves.middle.isEqualTo(toApex * c.expectedMiddleMove, kReshapeTol))
        << c.name << ": " << moves.middle.x << ", " << moves.middle.y;
    EXPECT_TRUE(arc.start.isEqualTo(before.start + moves.start));
    EXPECT_TRUE(arc.end.isEqualTo(before.end + moves.end));
    const AcGeCircArc3d now = arcThrough(arc);
    EXPECT_NEAR(sweepOf(now, arc), sweepOf(old, before), 1e-7) << c.name;
    EXPECT_TRUE(tangentAt(now, arc.start).isParallelTo(tangentAt(old, before.start), kReshapeTol)) << c.name;
    EXPECT_TRUE(tangentAt(now, arc.end).isParallelTo(tangentAt(old, before.end), kReshapeTol)) << c.name;
    expectHalfWay(arc, c.name);
    // Scaled about the tangents' meeting point: the ends stay on the tangent lines.
    EXPECT_NEAR(arc.start.x, 10.0, 1e-9) << c.name;
    EXPECT_NEAR(arc.end.y, 10.0, 1e-9) << c.name;
  }
}

TEST(ReshapeArcByMovedPoints, ADraggedMiddleOfAHalfCircleMovesTheWholeArc) {
  // Parallel end tangents: the middle moves along them and takes the ends along.
  ThreePoints arc{{-10, 0, 0}, {0, 10, 0}, {10, 0, 0}};
  const ThreePoints before = arc;
  Moves moves{{}, {3, 4, 0}, {}};
  reshape(arc, moves);
  EXPECT_TRUE(moves.middle.isEqualTo(AcGeVector3d(0, 4, 0), kReshapeTol))
      << moves.middle.x << ", " << moves.middle.y;
  EXPECT_TRUE(moves.start.isEqualTo(moves.middle));
  EXPECT_TRUE(moves.end.isEqualTo(moves.middle));
  EXPECT_TRUE(arc.start.isEqualTo(before.start + AcGeVector3d(0, 4, 0), kReshapeTol));
  EXPECT_TRUE(arc.middle.isEqualTo(before.middle + AcGeVector3d(0, 4, 0), kReshapeTol));
  EXPECT_TRUE(arc.end.isEqualTo(before.end + AcGeVector3d(0, 4, 0), kReshapeTol));
}

TEST(ReshapeArcByMovedPoints, NoMoveOrNoArcChangesNothing) {
  struct Case {
    const char* name;
    ThreePoints arc;
    Moves moves;
  };
  const Case cases[] = {
      {"no move, a middle off half-way", {{10, 0, 0}, {10 * std::cos(0.5), 10 * std::sin(0.5), 0}, {0, 10, 0}}, {}},
      {"points on one line", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, {{1, 1, 0}, {}, {}}},
  };
  for (const Case& c : cases) {
    ThreePoints arc = c.arc;
    Moves moves = c.moves;
    reshape(arc, moves);
    EXPECT_TRUE(arc.start.isEqualTo(c.arc.start) && arc.middle.isEqualTo(c.arc.middle) && arc.end.isEqualTo(c.arc.end))
        << c.name;
    EXPECT_TRUE(moves.start.isEqualTo(c.moves.start) && moves.middle.isEqualTo(c.moves.middle) &&
                moves.end.isEqualTo(c.moves.end))
        << c.name;
  }
}

}  // namespace
