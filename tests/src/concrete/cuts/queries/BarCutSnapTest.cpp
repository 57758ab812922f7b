// Object snaps of bar cuts: a lying straight bar, a lying bar that starts with an arc, edge-on
// cuts that snap to their walked segments and a ring cut snapped as its circle.
#include <cmath>
#include <vector>

#include "concrete/cuts/MoRcBarCutRing.h"
#include "src/concrete/cuts/queries/CutQuerySupport.h"

namespace cut_snap_test {

using cut_query_test::DrawnVertex;
using cut_query_test::ExpectPoints;
using cut_query_test::SetDrawnChain;
using Access = BarCutTestAccess;

// Asks bar cuts for their object snaps and compares the returned points by count, order and
// coordinates. A test arranges a cut by hand, with SetDrawnChain for the vertices and
// BarCutTestAccess for the edge-on and line-mode state, and then queries it through RunCases or
// directly through Snap. Snap passes an identity matrix and, unless told otherwise, marker 1,
// which addresses the first segment. It expects eOk in every case, so a snap that finds nothing
// shows as an empty list, not as an error status.
AcGePoint3dArray Snap(const MoRcBarCut& cut, AcDb::OsnapMode mode, const AcGePoint3d& pick,
                      const AcGePoint3d& last = AcGePoint3d::kOrigin, Adesk::GsMarker marker = 1) {
  AcGePoint3dArray points;
  AcDbIntArray geomIds;
  // EXPECT and not ASSERT: a fatal assertion needs a function returning void, and this one returns
  // the points.
  EXPECT_EQ(cut.getOsnapPoints(mode, marker, pick, last, AcGeMatrix3d::kIdentity, points, geomIds), Acad::eOk);
  return points;
}

struct SnapCase {
  const char* name;
  AcDb::OsnapMode mode;
  AcGePoint3d pick;
  AcGePoint3d last;
  std::vector<AcGePoint3d> expected;
};

// Leaves the marker at Snap's default of 1, so a table can only address the first segment; a test
// of another marker has to call Snap itself.
void RunCases(const MoRcBarCut& cut, const std::vector<SnapCase>& cases) {
  for (const SnapCase& c : cases) {
    // ExpectPoints reports failures at its own lines, so this trace is what names the failing
    // case. Its ASSERT leaves only ExpectPoints, and the remaining cases still run.
    SCOPED_TRACE(c.name);
    ExpectPoints(Snap(cut, c.mode, c.pick, c.last), c.expected);
  }
}

class BarCutSnaps : public cut_query_test::CutQueryTest {};

TEST_F(BarCutSnaps, LyingStraightBarSnapsToItsSegment) {
  MoRcBarCut cut;
  SetDrawnChain(cut, {{AcGePoint3d(0, 0, 0)}, {AcGePoint3d(100, 0, 0)}});
  const AcGePoint3d none;
  // The pick (90, 5) is about 11 from (100, 0) and 90 from (0, 0), so the far end wins; (50, 3) is
  // equally far from both, and the earlier vertex is kept.
  RunCases(cut, {
                    {"end near the far end", AcDb::kOsModeEnd, {90, 5, 0}, none, {{100, 0, 0}}},
                    {"end on a tie keeps the first", AcDb::kOsModeEnd, {50, 3, 0}, none, {{0, 0, 0}}},
                    {"middle", AcDb::kOsModeMid, {10, 0, 0}, none, {{50, 0, 0}}},
                    {"nearest", AcDb::kOsModeNear, {40, 7, 0}, none, {{40, 0, 0}}},
                    {"perpendicular from the last point", AcDb::kOsModePerp, {0, 0, 0}, {30, 20, 0}, {{30, 0, 0}}},
                    {"no centre on a straight segment", AcDb::kOsModeCen, {50, 0, 0}, none, {}},
                    {"no quadrant off a ring", AcDb::kOsModeQuad, {50, 0, 0}, none, {}},
                    {"other modes give nothing", AcDb::kOsModeIns, {50, 0, 0}, none, {}},
                });
}

TEST_F(BarCutSnaps, MarkerPicksTheSegmentAndAMarkerPastTheChainGivesNothing) {
  MoRcBarCut cut;
  SetDrawnChain(cut, {{AcGePoint3d(0, 0, 0)}, {AcGePoint3d(100, 0, 0)}, {AcGePoint3d(100, 60, 0)}});
  // Markers count segments from 1: marker 2 is the piece from (100, 0) to (100, 60), whose middle
  // is (100, 30).
  ExpectPoints(Snap(cut, AcDb::kOsModeMid, AcGePoint3d(0, 0, 0), AcGePoint3d::kOrigin, 2), {{100, 30, 0}});
  // The last vertex starts no segment: the end snap gives its own point.
  ExpectPoints(Snap(cut, AcDb::kOsModeEnd, AcGePoint3d(0, 0, 0), AcGePoint3d::kOrigin, 3), {{100, 60, 0}});
  ExpectPoints(Snap(cut, AcDb::kOsModeEnd, AcGePoint3d(0, 0, 0), AcGePoint3d::kOrigin, 4), {});
}

TEST_F(BarCutSnaps, LyingBarStartingWithAnArcSnapsToTheArc) {
  // A quarter circle from (0,0) to (100,0), counter-clockwise: centre (50, 50), radius 50√2.
  const double quarterBulge = std::tan(M_PI / 8.0);
  // A bulge is the tangent of a quarter of the arc's angle, here 90° / 4 = π/8. The chord of a
  // quarter circle is r√2, so a chord of 100 gives r = 50√2, about 70.71, and the arc's lowest
  // point lies at y = 50 - 70.71 = -20.71.
  const double radius = 50.0 * std::sqrt(2.0);
  MoRcBarCut cut;
  SetDrawnChain(cut, {{.point = AcGePoint3d(0, 0, 0), .arcStart = true, .bulge = quarterBulge},
                      {AcGePoint3d(100, 0, 0)},
                      {AcGePoint3d(100, 80, 0)}});
  const AcGePoint3d none;
  // The pick (50, -60) lies straight below the centre, so the nearest point of the arc is also its
  // middle.
  RunCases(cut, {
                    {"middle of the arc", AcDb::kOsModeMid, {0, 0, 0}, none, {{50, 50 - radius, 0}}},
                    {"centre of the arc", AcDb::kOsModeCen, {0, 0, 0}, none, {{50, 50, 0}}},
                    {"nearest on the arc", AcDb::kOsModeNear, {50, -60, 0}, none, {{50, 50 - radius, 0}}},
                    {"no perpendicular on an arc", AcDb::kOsModePerp, {0, 0, 0}, {30, 20, 0}, {}},
                });
}

TEST_F(BarCutSnaps, EdgeOnCutInLineModeZeroOffersOnlyTheFirstCrossingPoint) {
  MoRcBarCut cut;
  Access::edgeOn(cut) = 1;
  Access::lineMode(cut) = 0;
  SetDrawnChain(cut, {{AcGePoint3d(0, 0, 0)}, {AcGePoint3d(100, 0, 0)}});
  // The crossings have z 4 while the expected points have z 0, so the height must be dropped. The
  // chain is filled as well, and its middle (50, 0) would show up if the snap used it by mistake.
  for (double x : {10.0, 20.0, 30.0}) Access::crossingPoints(cut).append(AcGePoint3d(x, 5.0, 4.0));
  const AcGePoint3d none;
  RunCases(cut, {
                    {"end near the last crossing", AcDb::kOsModeEnd, {30, 5, 0}, none, {{10, 5, 0}}},
                    {"middle", AcDb::kOsModeMid, {30, 5, 0}, none, {{10, 5, 0}}},
                    {"nearest", AcDb::kOsModeNear, {30, 5, 0}, none, {{10, 5, 0}}},
                    {"no perpendicular to a point", AcDb::kOsModePerp, {30, 5, 0}, {30, 20, 0}, {}},
                    {"no centre edge-on", AcDb::kOsModeCen, {30, 5, 0}, none, {}},
                });
}

TEST_F(BarCutSnaps, EdgeOnCutInLineModeOneSnapsToItsZoneRun) {
  MoRcBarCut cut;
  Access::edgeOn(cut) = 1;
  Access::lineMode(cut) = 1;
  // The first vertex is outside the zone, so the run goes from (0, 0) to (100, 0) with its middle
  // at 50. Counting that vertex would move the middle to 25, and taking marker 1 as the first
  // segment would give -25.
  SetDrawnChain(cut,
                {{.point = AcGePoint3d(-50, 0, 0), .zone = false}, {AcGePoint3d(0, 0, 0)}, {AcGePoint3d(100, 0, 0)}});
  const AcGePoint3d none;
  RunCases(cut, {
                    {"end nearer the pick", AcDb::kOsModeEnd, {90, 5, 0}, none, {{100, 0, 0}}},
                    {"middle of the run", AcDb::kOsModeMid, {0, 0, 0}, none, {{50, 0, 0}}},
                    {"nearest on the run", AcDb::kOsModeNear, {40, 7, 0}, none, {{40, 0, 0}}},
                    {"perpendicular foot", AcDb::kOsModePerp, {0, 0, 0}, {30, 20, 0}, {{30, 0, 0}}},
                });
}

// A ring through vertices 0, 4 and 8 of nine: centre (200, 100), radius 50. The other
// vertices lie elsewhere, so that only those three make the circle.
void SetRingChain(MoRcBarCut& ring) {
  // The fillers at the origin are about 224 away from the centre, so using one of them in place of
  // vertex 0, 4 or 8 would give a different circle.
  std::vector<DrawnVertex> chain(9, DrawnVertex{AcGePoint3d(0, 0, 0)});
  chain[0].point = AcGePoint3d(250, 100, 0);
  chain[4].point = AcGePoint3d(200, 150, 0);
  chain[8].point = AcGePoint3d(200, 50, 0);
  SetDrawnChain(ring, chain);
}

TEST_F(BarCutSnaps, RingLyingInTheViewSnapsToTheCircleThroughVerticesZeroFourAndEight) {
  // Stops the test if the ring class is not registered, as the snaps below depend on it.
  ASSERT_NE(MoRcBarCutRing::desc(), nullptr);
  MoRcBarCutRing ring;
  SetRingChain(ring);
  const AcGePoint3d none;
  // The order counts, because the points are compared index by index: +X, -X, +Y, -Y.
  const std::vector<AcGePoint3d> quadrants = {{250, 100, 0}, {150, 100, 0}, {200, 150, 0}, {200, 50, 0}};
  // The line from (200, 300) through the centre is x = 200; it meets the circle at y = 100 ± 50,
  // and both points are expected, the one nearer to the last point first.
  const std::vector<AcGePoint3d> acrossTheCentre = {{200, 150, 0}, {200, 50, 0}};
  RunCases(ring, {
                     {"quadrants", AcDb::kOsModeQuad, {0, 0, 0}, none, quadrants},
                     {"centre", AcDb::kOsModeCen, {0, 0, 0}, none, {{200, 100, 0}}},
                     {"nearest on the circle", AcDb::kOsModeNear, {300, 100, 0}, none, {{250, 100, 0}}},
                     {"perpendicular through the centre", AcDb::kOsModePerp, {0, 0, 0}, {200, 300, 0}, acrossTheCentre},
                     {"end: the nearer of vertices 0 and 8", AcDb::kOsModeEnd, {210, 40, 0}, none, {{200, 50, 0}}},
                     {"no middle on a ring", AcDb::kOsModeMid, {0, 0, 0}, none, {}},
                 });
}

TEST_F(BarCutSnaps, EdgeOnRingHasNoQuadrants) {
  MoRcBarCutRing ring;
  SetRingChain(ring);
  // Only this state differs from the lying ring, whose same chain gives four quadrants.
  Access::edgeOn(ring) = 1;
  Access::lineMode(ring) = 1;
  ExpectPoints(Snap(ring, AcDb::kOsModeQuad, AcGePoint3d(0, 0, 0)), {});
}

TEST_F(BarCutSnaps, CutWithoutDrawnChainGivesNothing) {
  MoRcBarCut cut;
  for (AcDb::OsnapMode mode : {AcDb::kOsModeEnd, AcDb::kOsModeMid, AcDb::kOsModeNear}) {
    ExpectPoints(Snap(cut, mode, AcGePoint3d(1, 1, 0)), {});
  }
}

}  // namespace cut_snap_test
