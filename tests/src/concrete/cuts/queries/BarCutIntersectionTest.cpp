// Intersections of bar cuts with other entities, in both forms: a lying chain as one
// polyline, a ring as its circle, an edge-on cut segment by segment (separate segments never
// joined, a shared point answered once, straight pieces whatever the chain's bulges).
#include <vector>

#include "concrete/cuts/MoRcBarCutRing.h"
#include "db/entities/AcDbEntities.h"
#include "src/concrete/cuts/queries/CutQuerySupport.h"

namespace cut_intersection_test {

using cut_query_test::ExpectPoints;
using cut_query_test::SetDrawnChain;
using Access = BarCutTestAccess;

struct Intersections {
  Acad::ErrorStatus status;
  AcGePoint3dArray points;
};

// Both forms, with no markers (the whole drawn geometry); each starts from a stale point.
std::vector<Intersections> IntersectBothForms(const MoRcBarCut& cut, const AcDbEntity& other) {
  Intersections plain{Acad::eOk, AcGePoint3dArray()};
  plain.points.append(AcGePoint3d(-1, -1, -1));
  plain.status = cut.intersectWith(&other, AcDb::kOnBothOperands, plain.points, 0, 0);
  Intersections projected{Acad::eOk, AcGePoint3dArray()};
  projected.points.append(AcGePoint3d(-1, -1, -1));
  projected.status = cut.intersectWith(&other, AcDb::kOnBothOperands, AcGePlane(), projected.points, 0, 0);
  return {plain, projected};
}

void ExpectBothForms(const MoRcBarCut& cut, const AcDbEntity& other, Acad::ErrorStatus status,
                     const std::vector<AcGePoint3d>& expected) {
  const char* forms[] = {"without plane", "with projection plane"};
  int form = 0;
  for (const Intersections& found : IntersectBothForms(cut, other)) {
    SCOPED_TRACE(forms[form++]);
    EXPECT_EQ(found.status, status);
    ExpectPoints(found.points, expected);
  }
}

class BarCutIntersections : public cut_query_test::CutQueryTest {};

TEST_F(BarCutIntersections, EdgeOnSegmentsAreIntersectedAloneAsStraightPieces) {
  // Two separate zone runs: (0,0)-(100,0), whose start carries a bulge that the straight
  // drawn segment must not take, and (0,50)-(100,50). Joining them would add a phantom piece
  // from (100,0) to (0,50) that the line x = 50 meets at (50,25).
  MoRcBarCut cut;
  Access::edgeOn(cut) = 1;
  Access::lineMode(cut) = 1;
  SetDrawnChain(cut, {{.point = AcGePoint3d(0, 0, 0), .bulge = 0.5},
                      {AcGePoint3d(100, 0, 0)},
                      {.point = AcGePoint3d(100, 25, 0), .zone = false},
                      {AcGePoint3d(0, 50, 0)},
                      {AcGePoint3d(100, 50, 0)}});
  const AcDbLine line(AcGePoint3d(50, -10, 0), AcGePoint3d(50, 60, 0));
  ExpectBothForms(cut, line, Acad::eOk, {{50, 0, 0}, {50, 50, 0}});
}

TEST_F(BarCutIntersections, PointSharedByNeighbouringEdgeOnSegmentsIsAnsweredOnce) {
  // Runs (0,0)-(50,0) and (50,0)-(50,80) meet at (50,0), where the line crosses both.
  MoRcBarCut cut;
  Access::edgeOn(cut) = 1;
  Access::lineMode(cut) = 1;
  SetDrawnChain(cut, {{AcGePoint3d(0, 0, 0)},
                      {AcGePoint3d(50, 0, 0)},
                      {.point = AcGePoint3d(50, 0, 0), .zone = false},
                      {AcGePoint3d(50, 0, 0)},
                      {AcGePoint3d(50, 80, 0)}});
  const AcDbLine line(AcGePoint3d(0, -10, 0), AcGePoint3d(100, 10, 0));
  ExpectBothForms(cut, line, Acad::eOk, {{50, 0, 0}});
}

TEST_F(BarCutIntersections, StoredEdgeOnSegmentIsIntersectedOnce) {
  MoRcBarCut cut;
  Access::edgeOn(cut) = 1;
  Access::lineMode(cut) = 2;
  Access::endPointsValid(cut) = true;
  Access::endPoints(cut)[0] = AcGePoint3d(0, 0, 0);
  Access::endPoints(cut)[1] = AcGePoint3d(100, 0, 0);
  for (double x : {10.0, 20.0}) Access::crossingPoints(cut).append(AcGePoint3d(x, 0, 0));
  SetDrawnChain(cut, {{AcGePoint3d(0, 0, 0)}, {AcGePoint3d(100, 0, 0)}});
  const AcDbLine line(AcGePoint3d(30, -10, 0), AcGePoint3d(30, 10, 0));
  ExpectBothForms(cut, line, Acad::eOk, {{30, 0, 0}});
}

TEST_F(BarCutIntersections, LyingChainIsOnePolylineWithItsBulges) {
  // (0,0) to (100,0) as a half circle through (50,-50), then straight up to (100,100).
  MoRcBarCut cut;
  SetDrawnChain(cut, {{.point = AcGePoint3d(0, 0, 0), .arcStart = true, .bulge = 1.0},
                      {AcGePoint3d(100, 0, 0)},
                      {AcGePoint3d(100, 100, 0)}});
  const AcDbLine line(AcGePoint3d(50, -60, 0), AcGePoint3d(50, 10, 0));
  ExpectBothForms(cut, line, Acad::eOk, {{50, -50, 0}});
  const AcDbLine across(AcGePoint3d(0, 50, 0), AcGePoint3d(200, 50, 0));
  ExpectBothForms(cut, across, Acad::eOk, {{100, 50, 0}});
}

TEST_F(BarCutIntersections, RingLyingInTheViewIsIntersectedAsItsCircle) {
  ASSERT_NE(MoRcBarCutRing::desc(), nullptr);
  MoRcBarCutRing ring;
  std::vector<cut_query_test::DrawnVertex> chain(5, {AcGePoint3d(0, 0, 0)});
  chain[0].point = AcGePoint3d(250, 100, 0);
  chain[2].point = AcGePoint3d(200, 150, 0);
  chain[4].point = AcGePoint3d(200, 50, 0);
  SetDrawnChain(ring, chain);
  const AcDbLine line(AcGePoint3d(100, 100, 0), AcGePoint3d(300, 100, 0));
  const std::vector<Intersections> found = IntersectBothForms(ring, line);
  for (const Intersections& form : found) {
    EXPECT_EQ(form.status, Acad::eOk);
    ASSERT_EQ(form.points.length(), 2);
    EXPECT_NEAR(form.points[0].distanceTo(AcGePoint3d(200, 100, 0)), 50.0, 1e-9);
    EXPECT_NEAR(form.points[1].distanceTo(AcGePoint3d(200, 100, 0)), 50.0, 1e-9);
    EXPECT_NEAR(form.points[0].y, 100.0, 1e-9);
    EXPECT_NEAR(form.points[1].y, 100.0, 1e-9);
    EXPECT_NEAR(form.points[0].x + form.points[1].x, 400.0, 1e-9);
  }
}

TEST_F(BarCutIntersections, RingWithoutCircleAndCutWithoutChainAnswerNotAvailable) {
  const AcDbLine line(AcGePoint3d(-100, 0, 0), AcGePoint3d(300, 0, 0));
  MoRcBarCutRing ring;
  // Two vertices make no circle; the drawn chain is not used instead.
  SetDrawnChain(ring, {{AcGePoint3d(0, 0, 0)}, {AcGePoint3d(100, 0, 0)}});
  ExpectBothForms(ring, line, status::kRefusedOrUnavailable, {});
  // Without a drawn chain nothing is touched, the stale point stays.
  MoRcBarCut empty;
  for (const Intersections& form : IntersectBothForms(empty, line)) {
    EXPECT_EQ(form.status, status::kRefusedOrUnavailable);
    ExpectPoints(form.points, {{-1, -1, -1}});
  }
}

}  // namespace cut_intersection_test
