// The bar row cut's queries that answer without a computed position cut: snap points from the
// points the last drawing recorded, the answers of a row without positions, of a position
// without a matrix or a definition that does not open, the position at a point, another row
// cut met by none, and a row cut that is not computed drawing nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/bar/draw/DrawTarget.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "db/AcDbExtents.h"
#include "support/BarCutTestAccess.h"
#include "support/ConcreteDrawing.h"

namespace row_cut_queries_test {

using Access = BarCutTestAccess;

// A row cut outside the database with one matrix per entry (null where false).
std::unique_ptr<MoRcBarRowCut> NewRowCut(AcDbObjectId definition, AcDbObjectId row,
                                         const std::vector<const AcGeMatrix3d*>& systems) {
  AcArray<AcGeMatrix3d*> positions;
  // The constructor wants pointers to non-const matrices, hence the cast. A null entry is passed
  // on as null, which makes a position that exists and is counted but has no matrix.
  for (const AcGeMatrix3d* system : systems) positions.append(const_cast<AcGeMatrix3d*>(system));
  return std::make_unique<MoRcBarRowCut>(definition, row, AcDbObjectId::kNull, positions, AcGePlane(), AcGePlane(),
                                         AcGeVector3d::kZAxis, AcDbObjectId::kNull);
}

// Appends to both arrays in step, because a point and its kind belong together by index alone.
void Record(MoRcBarCut& cut, const std::vector<std::pair<AcGePoint3d, Adesk::Int32>>& drawn) {
  for (const auto& [point, kind] : drawn) {
    Access::drawnPoints(cut).append(point);
    Access::drawnPointKinds(cut).append(kind);
  }
}

std::vector<AcGePoint3d> Snaps(const MoRcBarCut& cut, AcDb::OsnapMode mode, const AcGePoint3d& pick,
                               const AcGePoint3d& last) {
  AcGePoint3dArray points;
  AcDbIntArray geomIds;
  // An empty result is expected to come with eOk as well, so a mode that finds nothing is not an
  // error. The ids in geomIds are not looked at.
  EXPECT_EQ(cut.getOsnapPoints(mode, 0, pick, last, AcGeMatrix3d(), points, geomIds), Acad::eOk);
  std::vector<AcGePoint3d> result;
  for (int i = 0; i < points.length(); ++i) result.push_back(points.at(i));
  return result;
}

void ExpectPoints(const std::vector<AcGePoint3d>& actual, const std::vector<AcGePoint3d>& expected, const char* name) {
  // A fatal check in a helper leaves the helper but not the test. It keeps the loop from indexing
  // past the shorter list, and the caller goes on with its next case. Points are compared in
  // order, so the order of recording matters.
  ASSERT_EQ(actual.size(), expected.size()) << name;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_TRUE(actual[i].isEqualTo(expected[i], AcGeTol(1e-9, 1e-9)))
        << name << ", point " << i << ": (" << actual[i].x << ", " << actual[i].y << ", " << actual[i].z << ")";
  }
}

TEST(RowCutSnapTest, SnapPointsComeFromTheRecordedLinesArcsAndMarks) {
  // As the expected points show, kinds 0 and 1 are the start and end of a line, 2 is a lone mark,
  // and 3, 4 and 5 are the start, a middle point and the end of an arc.
  MoRcBarRowCut cut;
  // A line, an end mark, an arc of radius 50 about (350, 0), a line end without its start, a
  // degenerate arc (three points in line) and a point without a kind.
  Record(cut, {{{0, 0, 0}, 0},
               {{100, 0, 0}, 1},
               {{200, 0, 0}, 2},
               {{300, 0, 0}, 3},
               {{350, 50, 0}, 4},
               {{400, 0, 0}, 5},
               {{500, 500, 0}, 1},
               {{600, 0, 0}, 3},
               {{650, 0, 0}, 4},
               {{700, 0, 0}, 5}});
  // This makes the points array one longer than the kinds array. The extra point has no kind to be
  // read by, and no case below expects it.
  Access::drawnPoints(cut).append(AcGePoint3d(900, 900, 0));

  // The recorded arc runs through (300, 0), (350, 50) and (400, 0), which all lie 50 away from
  // this point.
  const AcGePoint3d centre(350, 0, 0);
  // The perpendicular mode works from the last point, the nearest mode from the pick. The two
  // differ so that a mix-up shows: the line answers x = 30 for the one and x = 40 for the other.
  // The pick's direction from the centre, (-310, 7), scaled to 50 gives about (300.01, 1.13) on
  // the arc.
  const AcGePoint3d last(30, 20, 0);
  const AcGePoint3d pick(40, 7, 0);
  struct Case {
    const char* name;
    AcDb::OsnapMode mode;
    std::vector<AcGePoint3d> expected;
  };
  // Incomplete records still give what they can. The line end at (500, 500) without a start is an
  // end point but has no middle, foot or nearest point. The degenerate arc gives its ends and its
  // middle point, but no circle passes through it, so it is missing from the centre, perpendicular
  // and nearest modes.
  const Case cases[] = {
      {"end: line ends, mark, arc ends",
       AcDb::kOsModeEnd,
       {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}, {400, 0, 0}, {500, 500, 0}, {600, 0, 0}, {700, 0, 0}}},
      {"middle: the line's middle and the arc middles", AcDb::kOsModeMid, {{50, 0, 0}, {350, 50, 0}, {650, 0, 0}}},
      {"centre: the arc's centre, the degenerate arc left out", AcDb::kOsModeCen, {centre}},
      {"perpendicular: foot on the line, nearest point of the full circle",
       AcDb::kOsModePerp,
       {{30, 0, 0}, centre + (last - centre).normal() * 50.0}},
      {"nearest: on the segment, on the arc",
       AcDb::kOsModeNear,
       {{40, 0, 0}, centre + (pick - centre).normal() * 50.0}},
      {"quadrant: none", AcDb::kOsModeQuad, {}},
      {"insertion: none", AcDb::kOsModeIns, {}},
  };
  for (const Case& c : cases) ExpectPoints(Snaps(cut, c.mode, pick, last), c.expected, c.name);
}

TEST(RowCutSnapTest, TheNearestPointOfALineIsKeptWithinItsEnds) {
  MoRcBarRowCut cut;
  Record(cut, {{{0, 0, 0}, 0}, {{100, 0, 0}, 1}});
  // The foot of (130, 5) on the line's axis is x = 130, beyond the end at 100, so the answer is
  // pulled back to the end.
  ExpectPoints(Snaps(cut, AcDb::kOsModeNear, {130, 5, 0}, {}), {{100, 0, 0}}, "past the end");
  // The same point given as the last point keeps its foot at x = 130, because this mode does not
  // stop at the segment's ends.
  ExpectPoints(Snaps(cut, AcDb::kOsModePerp, {}, {130, 5, 0}), {{130, 0, 0}}, "perpendicular on the unbounded line");
}

class RowCutQueriesTest : public concrete_test::ConcreteDrawing {
 protected:
  void SetUp() override {
    // The base class prepares the drawing first. The objects then follow their dependencies: the
    // formwork cut needs the formwork, and the row needs both the definition and the formwork cut.
    ConcreteDrawing::SetUp();
    definition_ = addDefinition(1);
    formwork_ = addFormwork();
    formworkCut_ = addFormworkCut(formwork_);
    row_ = addBarRow(definition_, formworkCut_, 3);
  }

  AcDbObjectId definition_;
  AcDbObjectId formwork_;
  AcDbObjectId formworkCut_;
  AcDbObjectId row_;
  const AcGeMatrix3d identity_;
};

TEST_F(RowCutQueriesTest, ARowWithoutPositionsAnswersItsNeutralValues) {
  const auto cut = NewRowCut(definition_, row_, {});
  AcDbExtents extents;
  EXPECT_EQ(cut->getGeomExtents(extents), Acad::eInvalidExtents);
  // The distinct coordinates, like the 7 below, show that a refused query leaves its in-out
  // argument as it was.
  AcGePoint3d point(1, 2, 3);
  EXPECT_EQ(cut->closestEndPoint(point), status::kRefusedOrUnavailable);
  EXPECT_EQ(point, AcGePoint3d(1, 2, 3));
  EXPECT_EQ(cut->nearestPosition(point, 0), -1);
  int number = 7;
  // Here 1 means that no position was found and 0 that one was; the number is written only with an
  // answer of 0.
  EXPECT_EQ(cut->positionAtPoint(point, number), 1);
  EXPECT_EQ(number, 7);
}

TEST_F(RowCutQueriesTest, AMissingPositionOrDefinitionGivesNoSegmentAndNoChain) {
  // Valid positions are 0 to 2, so the cases -1 and 3 lie just outside either end, and 1 is in
  // range but has no matrix.
  const auto rowCut = NewRowCut(definition_, row_, {&identity_, nullptr, &identity_});
  const auto withoutDefinition = NewRowCut(AcDbObjectId::kNull, row_, {&identity_});
  const auto empty = NewRowCut(definition_, row_, {});
  struct Case {
    const char* name;
    const MoRcBarRowCut* cut;
    int position;
  };
  const Case cases[] = {
      {"no positions", empty.get(), 0},
      {"a negative position", rowCut.get(), -1},
      {"past the last position", rowCut.get(), 3},
      {"a position without a matrix", rowCut.get(), 1},
      {"a definition that does not open", withoutDefinition.get(), 0},
  };
  for (const Case& c : cases) {
    AcGePoint3d points[2] = {AcGePoint3d(1, 1, 1), AcGePoint3d(2, 2, 2)};
    AcGeVector3d direction(3, 3, 3);
    int index = 0;
    EXPECT_EQ(c.cut->positionSegment(points, direction, index, c.position), status::kRefusedOrUnavailable) << c.name;
    EXPECT_EQ(index, 0) << c.name;
    EXPECT_EQ(points[0], AcGePoint3d(1, 1, 1)) << c.name;
    EXPECT_EQ(direction, AcGeVector3d(3, 3, 3)) << c.name;
    // The returned chain is a raw pointer owned by the caller. The wrapper frees it if one comes
    // back against expectation.
    EXPECT_EQ(std::unique_ptr<MoRcBarVertexArray>(c.cut->positionVertexArray(c.position)), nullptr) << c.name;
    MoRcBarVertexArray chain;
    EXPECT_EQ(c.cut->getPositionVertexArray(c.position, chain), status::kRefusedOrUnavailable) << c.name;
    EXPECT_EQ(chain.length(), 0) << c.name;
  }
}

TEST_F(RowCutQueriesTest, ExtentsAndEndPointsOfARowWhoseDefinitionDoesNotOpen) {
  const auto cut = NewRowCut(AcDbObjectId::kNull, row_, {&identity_});
  // The expected error is taken from the same failing open instead of being written as a number.
  // The extents pass this status on, while the end point query answers with its own refusal.
  const Acad::ErrorStatus openStatus = OpenedObject<MoRcBarDefinition>(AcDbObjectId::kNull, AcDb::kForRead).status();
  ASSERT_NE(openStatus, Acad::eOk);
  AcDbExtents extents;
  EXPECT_EQ(cut->getGeomExtents(extents), openStatus);
  AcGePoint3d point(1, 2, 3);
  EXPECT_EQ(cut->closestEndPoint(point), status::kRefusedOrUnavailable);
  EXPECT_EQ(point, AcGePoint3d(1, 2, 3));
}

// A bar system whose Z axis is the world X axis, its origin at x: its bar plane is x = const.
AcGeMatrix3d StandingAt(double x) {
  AcGeMatrix3d matrix;
  // The arguments are the origin and then the X, Y and Z axes. World Y, Z and X in this order keep
  // the system right-handed.
  matrix.setCoordSystem(AcGePoint3d(x, 0, 0), AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis);
  return matrix;
}

TEST_F(RowCutQueriesTest, ThePositionAtAPointIsTheStandingBarWhosePlaneLiesNearest) {
  const AcGeMatrix3d at0 = StandingAt(0.0);
  const AcGeMatrix3d at100 = StandingAt(100.0);
  const AcGeMatrix3d at50 = StandingAt(50.0);
  const AcGeMatrix3d also50 = StandingAt(50.0);
  struct Case {
    const char* name;
    std::vector<const AcGeMatrix3d*> systems;
    AcGeVector3d barShift;  // barMatrix: a translation
    AcGePoint3d point;
    int answer;
    int number;  // 7 stays when nothing was found
  };
  // The number found counts from 1, and skipped entries still count. In the first case the planes
  // at 0, 100 and 50 are 60, 40 and 10 away from x = 60, so the fifth entry wins although the
  // first two are passed over. With the shift of 45 the planes stand at 45 and 145, and x = 90 is
  // 45 and 55 away, which gives 1; unshifted, the second would be nearer.
  const Case cases[] = {
      {"the nearest plane", {nullptr, &identity_, &at0, &at100, &at50}, {}, {60, 5, 5}, 0, 5},
      {"the first of equally near planes", {&at50, &also50}, {}, {60, 0, 0}, 0, 1},
      {"barMatrix moves the planes", {&at0, &at100}, {45, 0, 0}, {90, 0, 0}, 0, 1},
      {"bars lying in the XY plane do not count", {&identity_, &identity_}, {}, {0, 0, 0}, 1, 7},
      {"positions without a matrix do not count", {nullptr}, {}, {0, 0, 0}, 1, 7},
  };
  for (const Case& c : cases) {
    const auto cut = NewRowCut(definition_, row_, c.systems);
    Access::barMatrix(*cut) = AcGeMatrix3d::translation(c.barShift);
    int number = 7;
    EXPECT_EQ(cut->positionAtPoint(c.point, number), c.answer) << c.name;
    EXPECT_EQ(number, c.number) << c.name;
  }
}

TEST_F(RowCutQueriesTest, AnotherRowCutIsNeverMet) {
  const auto cut = NewRowCut(definition_, row_, {&identity_, &identity_});
  const auto other = NewRowCut(definition_, row_, {&identity_});
  // The two recorded lines cross at (50, 0), so an empty result cannot come from lines that miss
  // each other.
  Record(*cut, {{{0, 0, 0}, 0}, {{100, 0, 0}, 1}});
  Record(*other, {{{50, -50, 0}, 0}, {{50, 50, 0}, 1}});
  AcGePoint3dArray points;
  EXPECT_EQ(cut->intersectWith(other.get(), AcDb::kOnBothOperands, points), Acad::eOk);
  EXPECT_EQ(points.length(), 0);
}

TEST_F(RowCutQueriesTest, ARowCutThatIsNotComputedDrawsNothingAndOffersNoSnaps) {
  const auto cut = NewRowCut(definition_, row_, {&identity_, &identity_});
  // Points left from an earlier drawing: drawRow has to clear them even when it draws nothing, or
  // the snaps would still offer them.
  Record(*cut, {{{0, 0, 0}, 0}, {{100, 0, 0}, 1}});
  Access::computed(*cut) = false;
  AcDbVoidPtrArray entities;
  DrawTarget target(entities);
  EXPECT_EQ(cut->drawRow(target), Acad::eOk);
  EXPECT_EQ(entities.length(), 0);
  EXPECT_EQ(Access::drawnPoints(*cut).length(), 0);
  EXPECT_EQ(Access::drawnPointKinds(*cut).length(), 0);
  EXPECT_TRUE(Snaps(*cut, AcDb::kOsModeEnd, {}, {}).empty());
}

}  // namespace row_cut_queries_test
