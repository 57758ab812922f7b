// Shape comparison of bar definitions: the loose test forwards and reversed (with the
// vertex at index 1 outside the angle test), the strict match with its matrix, and the matrix
// between two straight bars whose hooked ends cross or turn.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "src/concrete/bar/definition/core/BarDefinitionFixture.h"

namespace {

using bardef_test::BarDefinitionTest;

using ShapeComparison = BarDefinitionTest;

// Describes a bar by value: tests copy a shape, change one field and call make() on both, so that
// the two definitions differ in that field alone.
struct Shape {
  std::vector<AcGePoint3d> points;
  std::vector<double> bends;  // per vertex, 0 when missing
  double diameter = 12.0;
  BarEnd ends[2];
  AcGeMatrix3d coordSystem;
  AcGePoint3d referencePoint;
  double totalLengthStep = 0.001;

  std::unique_ptr<MoRcBarDefinition> make() const {
    MoRcBarVertexArray vertices;
    for (std::size_t i = 0; i < points.size(); ++i) {
      // A short or empty list of bends is allowed; the vertices beyond its end get 0.
      const double bend = i < bends.size() ? bends[i] : 0.0;
      vertices.append(new MoRcBarVertex(points[i], AcGeVector3d(), 0.0, Adesk::kFalse, Adesk::kFalse, bend, 0.0));
    }
    auto definition = std::make_unique<MoRcBarDefinition>(
        &vertices, coordSystem, referencePoint, AcGeVector3d(), AcGeVector3d(), &ends[0], &ends[1], 0.0, 0.0,
        diameter, L"12 505,S220", totalLengthStep, 0.001, 0.001, L"1", 0, AcDbObjectId(), -2, Adesk::kTrue, -1, 0,
        L"name", -1.0, -1.0);
    // Done inside make(), so each comparison works on a definition whose geometry has been
    // refreshed, without the length check and without keeping the ends.
    definition->refreshGeometry(/*checkLength*/ Adesk::kFalse, /*keepEnds*/ Adesk::kFalse);
    return definition;
  }
};

// A bar of four vertices, 100 long each segment, turning by the given degrees at vertex 1
// and at vertex 2.
Shape Zigzag(double firstTurn, double secondTurn) {
  constexpr double kToRadians = 3.14159265358979 / 180.0;
  Shape shape;
  AcGePoint3d point(0, 0, 0);
  AcGeVector3d direction(1, 0, 0);
  shape.points = {point};
  // The leading 0 lays the first segment along +X, and each turn adds to the direction before it.
  // Zigzag(0, 90) gives (0, 0), (100, 0), (200, 0) and (200, 100).
  for (double turn : {0.0, firstTurn, secondTurn}) {
    direction.rotateBy(turn * kToRadians, AcGeVector3d::kZAxis);
    point += direction * 100.0;
    shape.points.push_back(point);
  }
  return shape;
}

TEST_F(ShapeComparison, IsSameShapeComparesDiameterVertexKindsAndInnerAngles) {
  Shape base = Zigzag(0, 90);
  struct Case {
    const char* name;
    Shape other;
    bool expected;
  };
  Shape thinner = base;
  thinner.diameter = 12.0 + 1e-11;
  Shape thicker = base;
  thicker.diameter = 12.000001;
  Shape shorter = base;
  shorter.points.pop_back();
  Shape otherKind = base;
  // Only the last vertex gets another bend, so the points and all angles stay those of the base.
  otherKind.bends = {0, 0, 0, 7};
  Shape lShape = base;
  lShape.points = {AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(100, 100, 0)};
  Shape lShape60 = lShape;
  // The second leg runs by (50, 86.6), which is 100 long at 60 degrees to the first.
  lShape60.points[2].set(150, 86.6, 0);
  // With four vertices only the angle at vertex 2 is compared. Zigzag(30, 90) still turns by 90
  // degrees there, so its different vertex 1 goes unnoticed. The limit for the angle lies between
  // 0.3 and 1 degree.
  const Case cases[] = {
      {"the same", base, true},
      {"diameter within 1e-10", thinner, true},
      {"diameter 12.000001", thicker, false},
      {"one vertex less", shorter, false},
      {"another vertex kind", otherKind, false},
      {"angle at vertex 2 off by 0.3 degrees", Zigzag(0, 90.3), true},
      {"angle at vertex 2 off by 1 degree", Zigzag(0, 91), false},
      {"angle at vertex 1 differs (not compared)", Zigzag(30, 90), true},
  };
  for (const Case& c : cases) {
    // The definitions are temporaries that live until the end of the full expression, long enough
    // for the raw pointer passed to the call.
    EXPECT_EQ(base.make()->isSameShape(c.other.make().get(), Adesk::kFalse) != 0, c.expected) << c.name;
  }
  // Three vertices have no vertex with 2 <= i <= n - 2: an L bent at 90 and one at 60 agree.
  EXPECT_TRUE(lShape.make()->isSameShape(lShape60.make().get(), Adesk::kFalse));
  EXPECT_FALSE(base.make()->isSameShape(nullptr, Adesk::kFalse));
}

TEST_F(ShapeComparison, IsSameShapeComparesEndsOnlyWhenAsked) {
  Shape plain = Zigzag(0, 90);
  Shape hooked = plain;
  // Only the end data changes and the vertices stay equal, so the switch alone decides the result.
  hooked.ends[1] = BarEnd(AcGeVector3d(0, 1, 0), 1, 4.0, 1.5, 50.0, 5.0);
  EXPECT_TRUE(plain.make()->isSameShape(hooked.make().get(), Adesk::kFalse));
  EXPECT_FALSE(plain.make()->isSameShape(hooked.make().get(), Adesk::kTrue));
}

TEST_F(ShapeComparison, AReversedShapePassesOnlyWhenVertexKindsRuleOutTheForwardOrder) {
  // Five vertices with unequal inner angles, and the same bar walked backwards.
  Shape forward;
  forward.points = {AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(200, 0, 0), AcGePoint3d(200, 100, 0),
                    AcGePoint3d(250, 150, 0)};
  Shape backward = forward;
  backward.points.assign(forward.points.rbegin(), forward.points.rend());
  // With equal bends all vertex kinds agree forwards, so the forward order is taken and not given
  // up when the angles fail. The bar turns by 0, 90 and 45 degrees at vertices 1 to 3, and
  // backwards by 45, 90 and 0: vertex 2 agrees, vertex 3 does not.
  EXPECT_FALSE(forward.make()->isSameShape(backward.make().get(), Adesk::kFalse));

  // Now the kinds at vertices 1 and 3 differ forwards but agree when one bar is read from its
  // other end, so the reversed order is compared and the angles match.
  forward.bends = {0, 1, 2, 3, 0};
  backward.bends = {0, 3, 2, 1, 0};
  EXPECT_TRUE(forward.make()->isSameShape(backward.make().get(), Adesk::kFalse));
}

TEST_F(ShapeComparison, MatchTransformMapsOneShapeOntoItsEqualCopy) {
  Shape placed = Zigzag(0, 90);
  Shape moved = placed;
  moved.coordSystem = AcGeMatrix3d::translation(AcGeVector3d(50, 0, 0));
  // Starts as a matrix that neither outcome expects, so the checks show that the call has written
  // to it.
  AcGeMatrix3d out = AcGeMatrix3d::scaling(3.0);
  ASSERT_TRUE(placed.make()->getMatchTransform(moved.make().get(), &out));
  EXPECT_TRUE(out.isEqualTo(AcGeMatrix3d::translation(AcGeVector3d(50, 0, 0))));

  Shape longer = placed;
  // The last segment grows from 100 to 110 in the same direction; the angles stay equal, but the
  // strict match refuses it.
  longer.points.back().y += 10;
  out = AcGeMatrix3d::scaling(3.0);
  EXPECT_FALSE(placed.make()->getMatchTransform(longer.make().get(), &out));
  EXPECT_TRUE(out.isIdentity());  // the identity set before the comparison
}

// A straight bar from (0,0) to (100,0) with typed ends as given.
Shape StraightBar(const BarEnd& first, const BarEnd& second) {
  Shape shape;
  shape.points = {AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)};
  shape.ends[0] = first;
  shape.ends[1] = second;
  // Lies 10 off the bar's axis, halfway along it.
  shape.referencePoint.set(50, 10, 0);
  return shape;
}

const BarEnd kHookUp(AcGeVector3d(0, 1, 0), 1, 4.0, 1.5, 50.0, 5.0);
// Differs from kHookUp in the direction only, so the two hooks are the same type pointing opposite
// ways.
const BarEnd kHookDown(AcGeVector3d(0, -1, 0), 1, 4.0, 1.5, 50.0, 5.0);

TEST_F(ShapeComparison, StraightBarsMatchThroughTheirEnds) {
  const auto twoHooks = StraightBar(kHookUp, kHookUp).make();
  const auto oneHook = StraightBar(kHookUp, BarEnd()).make();
  AcGeMatrix3d out;
  EXPECT_FALSE(twoHooks->getTransformTo(oneHook.get(), &out));
  // The matrix pointer may be null when only the answer is wanted.
  EXPECT_TRUE(oneHook->getTransformTo(StraightBar(kHookUp, BarEnd()).make().get(), nullptr));

  // Two straight bars: the strict match gives the matrix of getTransformTo.
  Shape movedShape = StraightBar(kHookUp, BarEnd());
  movedShape.coordSystem = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 7));
  const auto moved = movedShape.make();
  AcGeMatrix3d viaMatch, viaEnds;
  ASSERT_TRUE(oneHook->getMatchTransform(moved.get(), &viaMatch));
  ASSERT_TRUE(oneHook->getTransformTo(moved.get(), &viaEnds));
  // With two vertices there is no inner angle to align, so the ends must settle the matrix, and
  // both calls have to agree on it.
  EXPECT_TRUE(viaMatch.isEqualTo(viaEnds));
}

TEST_F(ShapeComparison, CrossedHooksMapTheLastSegmentOntoTheOthersFirst) {
  const auto hookAtEnd = StraightBar(BarEnd(), kHookUp).make();
  const auto hookAtStart = StraightBar(kHookUp, BarEnd()).make();
  AcGeMatrix3d out;
  ASSERT_TRUE(hookAtEnd->getTransformTo(hookAtStart.get(), &out));
  // The hooked end at (100, 0) has to land on the other bar's hooked end at (0, 0), and the plain
  // ends on each other, so the bar is mapped end for end.
  EXPECT_TRUE((AcGePoint3d(100, 0, 0).transformBy(out)).isEqualTo(AcGePoint3d(0, 0, 0), AcGeTol(1e-9, 1e-9)));
  EXPECT_TRUE((AcGePoint3d(0, 0, 0).transformBy(out)).isEqualTo(AcGePoint3d(100, 0, 0), AcGeTol(1e-9, 1e-9)));
}

TEST_F(ShapeComparison, HooksPointingAgainstEachOtherTurnTheBarAboutItsAxis) {
  const auto up = StraightBar(kHookUp, BarEnd()).make();
  const auto down = StraightBar(kHookDown, BarEnd()).make();
  AcGeMatrix3d out;
  ASSERT_TRUE(up->getTransformTo(down.get(), &out));
  // The test point lies 1 beside the axis. A half turn about X takes it to the other side and
  // keeps its x of 10, so the bar does not swap its ends.
  EXPECT_TRUE(AcGePoint3d(10, 1, 0).transformBy(out).isEqualTo(AcGePoint3d(10, -1, 0), AcGeTol(1e-9, 1e-9)));
  // The matrix still holds the half turn from the call before, so the identity below must have
  // been written by this one.
  ASSERT_TRUE(up->getTransformTo(StraightBar(kHookUp, BarEnd()).make().get(), &out));
  EXPECT_TRUE(out.isIdentity());
}

TEST_F(ShapeComparison, SetNameReplacesTheNameAndIgnoresNull) {
  auto definition = Zigzag(0, 90).make();
  // A null name leaves the name given at construction in place.
  definition->setName(nullptr);
  EXPECT_STREQ(definition->name(), L"name");
  definition->setName(L"TT2;100,200");
  EXPECT_STREQ(definition->name(), L"TT2;100,200");
}

}  // namespace
