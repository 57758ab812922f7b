// Extents of bar cuts (a lying chain, edge-on cuts, a cut with nothing drawn) and the
// inclination of an edge-on bar.
#include <cmath>
#include <limits>
#include <vector>

#include "db/AcDbExtents.h"
#include "src/concrete/cuts/queries/CutQuerySupport.h"

namespace cut_extents_test {

using cut_query_test::SetDrawnChain;
using Access = BarCutTestAccess;

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failure
// the caller still gets the box as it stands.
AcDbExtents ExtentsOf(const MoRcBarCut& cut) {
  AcDbExtents extents;
  EXPECT_EQ(cut.getGeomExtents(extents), Acad::eOk);
  return extents;
}

class BarCutExtents : public cut_query_test::CutQueryTest {};

TEST_F(BarCutExtents, LyingChainSpansEveryDrawnVertexFlat) {
  MoRcBarCut cut;
  // The limits come from different vertices: x from -30 of the second to 70 of the third, y from
  // -10 of the third to 40 of the second. The heights 5, -5 and 9 all become 0.
  SetDrawnChain(cut, {{AcGePoint3d(10, 20, 5)}, {AcGePoint3d(-30, 40, -5)}, {AcGePoint3d(70, -10, 9)}});
  const AcDbExtents extents = ExtentsOf(cut);
  EXPECT_EQ(extents.minPoint(), AcGePoint3d(-30, -10, 0));
  EXPECT_EQ(extents.maxPoint(), AcGePoint3d(70, 40, 0));
}

TEST_F(BarCutExtents, StoredEdgeOnSegmentGivesTheBoxOfItsEndsInEitherOrder) {
  // Neither end is a corner of the box. The smallest x comes from b and the smallest y from a, so
  // the box must be sorted per axis, giving (20, -5) to (80, 15).
  const AcGePoint3d a(80, -5, 3);
  const AcGePoint3d b(20, 15, 7);
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "reversed" : "in order");
    MoRcBarCut cut;
    Access::edgeOn(cut) = 1;
    Access::lineMode(cut) = 2;
    Access::endPointsValid(cut) = true;
    Access::endPoints(cut)[0] = reversed ? b : a;
    Access::endPoints(cut)[1] = reversed ? a : b;
    // The drawn chain does not count for an edge-on cut.
    SetDrawnChain(cut, {{AcGePoint3d(-500, -500, 0)}, {AcGePoint3d(500, 500, 0)}});
    const AcDbExtents extents = ExtentsOf(cut);
    EXPECT_EQ(extents.minPoint(), AcGePoint3d(20, -5, 0));
    EXPECT_EQ(extents.maxPoint(), AcGePoint3d(80, 15, 0));
  }
}

TEST_F(BarCutExtents, EdgeOnCutInLineModeZeroHoldsOnlyTheFirstCrossingPoint) {
  MoRcBarCut cut;
  Access::edgeOn(cut) = 1;
  Access::lineMode(cut) = 0;
  // Only x = 10 may count. With all three points the box would reach to x = 30.
  for (double x : {10.0, 20.0, 30.0}) Access::crossingPoints(cut).append(AcGePoint3d(x, 5.0, 4.0));
  const AcDbExtents extents = ExtentsOf(cut);
  EXPECT_EQ(extents.minPoint(), AcGePoint3d(10, 5, 0));
  EXPECT_EQ(extents.maxPoint(), AcGePoint3d(10, 5, 0));
}

// The call still answers eOk. The box is inverted, with its minimum above its maximum in x and y,
// and only z is set to 0.
TEST_F(BarCutExtents, CutWithNothingDrawnGivesAnEmptyBox) {
  MoRcBarCut cut;
  const AcDbExtents extents = ExtentsOf(cut);
  const double largest = std::numeric_limits<double>::max();
  EXPECT_EQ(extents.minPoint(), AcGePoint3d(largest, largest, 0));
  EXPECT_EQ(extents.maxPoint(), AcGePoint3d(-largest, -largest, 0));
}

TEST_F(BarCutExtents, InclinationIsTheAngleOfTheBarsXAxisOnlyWhenEdgeOn) {
  MoRcBarCut cut;
  Access::barMatrix(cut) = AcGeMatrix3d::rotation(M_PI / 3.0, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
  // Starts at a value that is neither result, so the 0.0 below proves that the angle is written
  // even when the answer is 0.
  double angle = 5.0;
  EXPECT_EQ(cut.inclination(angle), 0);
  EXPECT_EQ(angle, 0.0);
  Access::edgeOn(cut) = 1;
  EXPECT_EQ(cut.inclination(angle), 1);
  EXPECT_NEAR(angle, M_PI / 3.0, 1e-12);
}

}  // namespace cut_extents_test
