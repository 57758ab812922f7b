// A bar row cut of a real row drawn, measured and snapped end to end: each position's cut is
// made from the row's placement, recomputed and drawn with the position number as its marker
// base. The row's straight bars lie in the XY plane between the cut plane (z 10) and the depth
// plane (z -10), so each shown position draws one line from (0, y) to (l, y), l being the bar's
// length in drawing units.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/draw/DrawTarget.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "db/AcDbExtents.h"
#include "db/entities/AcDbLine.h"
#include "display/RecordingDraw.h"
#include "support/BarCutTestAccess.h"
#include "support/ConcreteDrawing.h"

namespace row_cut_drawing_test {

using Access = BarCutTestAccess;

// Draws row cuts through a recording draw and then queries them for extents, snaps, nearest
// positions and intersections. The fixture builds the drawing, newRowCut makes a cut from a list
// of Y entries, and setFlags chooses the positions shown. drawMarkers draws the cut and returns
// the selection markers used, while drawnRows reads the points that this drawing left in the cut.
// A test of drawn rows or snaps must therefore call drawMarkers first; the extents and
// intersection queries are also made on cuts that were never drawn.
class RowCutDrawingTest : public concrete_test::ConcreteDrawing {
 protected:
  void SetUp() override {
    ConcreteDrawing::SetUp();
    definition_ = addDefinition(1);
    const AcDbObjectId formwork = addFormwork();
    formworkCut_ = addFormworkCut(formwork);
    cutView_ = addCutView(formwork);
    row_ = addBarRow(definition_, formworkCut_, 5);
    length_ = 1000.0 * UnitsAndInputs().unitFactor();
  }

  // The position systems: a bar at y = 100 × entry, none where the entry is negative.
  std::unique_ptr<MoRcBarRowCut> newRowCut(const std::vector<int>& rows) {
    std::vector<AcGeMatrix3d> matrices;
    // A negative entry gets a matrix too, though it is not used, so that matrices and rows keep
    // the same indexes.
    for (const int y : rows) matrices.push_back(AcGeMatrix3d::translation(AcGeVector3d(0, 100.0 * y, 0)));
    AcArray<AcGeMatrix3d*> systems;
    // The addresses are taken only after the vector is complete, because push_back may move its
    // elements. They point into a local vector, so the cut must not rely on them once this
    // function has returned.
    for (std::size_t i = 0; i < rows.size(); ++i) systems.append(rows[i] < 0 ? nullptr : &matrices[i]);
    auto cut = std::make_unique<MoRcBarRowCut>(
        definition_, row_, formworkCut_, systems, AcGePlane(AcGePoint3d(0, 0, 10), AcGeVector3d::kZAxis),
        AcGePlane(AcGePoint3d(0, 0, -10), AcGeVector3d::kZAxis), AcGeVector3d::kZAxis, AcDbObjectId::kNull);
    cut->setCutViewId(cutView_);
    cut->setDisplayOptions(false, 1, 1, 0, 0);
    // Marks the cut as computed directly, since the tests do not run a calculation on the row cut
    // before drawing it.
    Access::computed(*cut) = true;
    return cut;
  }

  // An empty list of values is passed as an empty array, not as a null pointer. The array is
  // local, so its address is valid only during the call.
  static void setFlags(MoRcBarRowCut& cut, const std::vector<Adesk::Int32>& values) {
    AcArray<Adesk::Int32> flags;
    for (const Adesk::Int32 value : values) flags.append(value);
    cut.setPositionFlags(&flags);
  }

  // The y of every recorded line start (kind 0), in order.
  static std::vector<double> drawnRows(MoRcBarCut& cut) {
    std::vector<double> rows;
    for (int i = 0; i < Access::drawnPoints(cut).length(); ++i) {
      // Points and kinds are parallel arrays. Only the start of a line has kind 0, so a line from
      // (0, y) to (l, y) adds its y once.
      if (Access::drawnPointKinds(cut).at(i) == 0) rows.push_back(Access::drawnPoints(cut).at(i).y);
    }
    return rows;
  }

  // Draws through a recording world draw; the markers of the primitives drawn.
  static std::set<Adesk::GsMarker> drawMarkers(MoRcBarRowCut& cut, bool dragging = false) {
    cadhost::gi::RecordingDraw recording;
    // Must be set before worldDraw, which is where the cut can ask whether it is being dragged.
    recording.setDragging(dragging);
    cut.worldDraw(recording.worldDraw());
    // A set shows which markers were used but not how often; repeated drawing of a position shows
    // only in drawnRows.
    std::set<Adesk::GsMarker> markers;
    for (const auto& primitive : recording.primitives()) markers.insert(primitive.traits.selectionMarker);
    return markers;
  }

  AcDbObjectId definition_;
  AcDbObjectId formworkCut_;
  AcDbObjectId cutView_;
  AcDbObjectId row_;
  double length_ = 0.0;
};

TEST_F(RowCutDrawingTest, AShortFlagsListIsPaddedWithItsLastEntryWhenDrawn) {
  struct Case {
    const char* name;
    std::vector<int> rows;
    std::vector<Adesk::Int32> flags;
    std::vector<double> drawn;
    std::vector<Adesk::Int32> padded;
  };
  // With [1, 0] the last entry 0 hides positions 2 and 3, leaving y 0. With [1, 0, 1] the last
  // entry 1 shows positions 3 and 4, so only y 100 is missing.
  const Case cases[] = {
      {"no flags: every position", {0, 1, 2}, {}, {0, 100, 200}, {}},
      {"[1, 0] on four positions", {0, 1, 2, 3}, {1, 0}, {0}, {1, 0, 0, 0}},
      {"[1, 0, 1] on five positions", {0, 1, 2, 3, 4}, {1, 0, 1}, {0, 200, 300, 400}, {1, 0, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    const auto cut = newRowCut(c.rows);
    setFlags(*cut, c.flags);
    drawMarkers(*cut);
    EXPECT_EQ(drawnRows(*cut), c.drawn) << c.name;
    std::vector<Adesk::Int32> flags;
    for (int i = 0; i < cut->positionFlags().length(); ++i) flags.push_back(cut->positionFlags().at(i));
    EXPECT_EQ(flags, c.padded) << c.name;
  }
}

TEST_F(RowCutDrawingTest, EachPositionDrawsWithItsNumberAsMarkerBaseAndCoincidingOnesOnce) {
  struct Case {
    const char* name;
    std::vector<int> rows;
    std::vector<double> drawn;
    std::set<Adesk::GsMarker> markers;
  };
  // A marker is the position's index plus 1, with null positions counted: in {-1, 2, 2, 3} index 1
  // gives marker 2, index 2 repeats the place just drawn and is skipped, and index 3 gives marker
  // 4. Only the last drawn position is compared, so in {0, 1, 0} the third is drawn again.
  const Case cases[] = {
      {"three rows", {0, 1, 2}, {0, 100, 200}, {1, 2, 3}},
      {"three positions on one place", {0, 0, 0}, {0}, {1}},
      {"the first of coinciding positions after a null one", {-1, 2, 2, 3}, {200, 300}, {2, 4}},
      {"a position coinciding with an earlier, not the last drawn", {0, 1, 0}, {0, 100, 0}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    const auto cut = newRowCut(c.rows);
    // The drawing has to come before drawnRows, which reads what it recorded.
    EXPECT_EQ(drawMarkers(*cut), c.markers) << c.name;
    EXPECT_EQ(drawnRows(*cut), c.drawn) << c.name;
  }
}

TEST_F(RowCutDrawingTest, NullPositionsAreNeverDrawnMeasuredOrSnapped) {
  const auto cut = newRowCut({-1, 1, -1, 3});
  drawMarkers(*cut);
  EXPECT_EQ(drawnRows(*cut), (std::vector<double>{100, 300}));

  AcDbExtents extents;
  ASSERT_EQ(cut->getGeomExtents(extents), Acad::eOk);
  EXPECT_TRUE(extents.minPoint().isEqualTo(AcGePoint3d(0, 100, 0)));
  EXPECT_TRUE(extents.maxPoint().isEqualTo(AcGePoint3d(length_, 300, 0)));

  // The end point nearest to the origin is position 1's start (seen along the view):
  // position 0 has no matrix.
  AcGePoint3d point(0, 0, 0);
  EXPECT_EQ(cut->closestEndPoint(point), Acad::eOk);
  EXPECT_TRUE(AcGePoint3d(point.x, point.y, 0).isEqualTo(AcGePoint3d(0, 100, 0))) << point.x << ", " << point.y;
  // The answer is the index in the full list, null positions included: (10, 10) is 90 from the bar
  // at y 100 and 290 from the one at y 300, which gives 1, while (10, 280) is 20 from the latter,
  // which gives 3.
  EXPECT_EQ(cut->nearestPosition(AcGePoint3d(10, 10, 0), 0), 1);
  EXPECT_EQ(cut->nearestPosition(AcGePoint3d(10, 280, 0), 0), 3);

  AcGePoint3dArray ends;
  AcDbIntArray geomIds;
  // Both ends of every drawn line come back whatever the pick point, so two shown positions give
  // four points. A single bar cut gives only the nearer end.
  EXPECT_EQ(cut->getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), ends, geomIds),
            Acad::eOk);
  ASSERT_EQ(ends.length(), 4);
  EXPECT_TRUE(ends.at(0).isEqualTo(AcGePoint3d(0, 100, 0)));
  EXPECT_TRUE(ends.at(1).isEqualTo(AcGePoint3d(length_, 100, 0)));
  EXPECT_TRUE(ends.at(2).isEqualTo(AcGePoint3d(0, 300, 0)));
  EXPECT_TRUE(ends.at(3).isEqualTo(AcGePoint3d(length_, 300, 0)));

  AcGePoint3d points[2];
  AcGeVector3d direction;
  int index = 0;
  EXPECT_EQ(cut->positionSegment(points, direction, index, 0), status::kRefusedOrUnavailable);
  // Reset so that the second call starts from the same input, whatever the refused call did to it.
  index = 0;
  EXPECT_EQ(cut->positionSegment(points, direction, index, 1), Acad::eOk);
  // The caller owns the returned array, so the unique_ptr frees it; a position without a matrix
  // gives null.
  EXPECT_EQ(std::unique_ptr<MoRcBarVertexArray>(cut->positionVertexArray(2)), nullptr);
  EXPECT_NE(std::unique_ptr<MoRcBarVertexArray>(cut->positionVertexArray(3)), nullptr);
}

TEST_F(RowCutDrawingTest, ADraggedRowCutWithoutAnIdDrawsItsFirstAndLastShownPositions) {
  struct Case {
    const char* name;
    bool inDatabase;
    bool dragging;
    bool edgeOn;
    std::vector<Adesk::Int32> flags;
    std::set<Adesk::GsMarker> markers;
  };
  // Positions 1 to 4 have matrices, hence markers 2 to 5. Flags {1, 0, 1, 1, 0} hide positions 1
  // and 4, so the ends move inward to positions 2 and 3, markers 3 and 4. Position 0 is flagged as
  // shown but has no matrix, so it does not become the first.
  const Case cases[] = {
      {"not dragged", false, false, false, {}, {2, 3, 4, 5}},
      {"dragged, lying: the first only", false, true, false, {}, {2}},
      {"dragged, edge-on: first and last", false, true, true, {}, {2, 5}},
      {"dragged, edge-on, ends hidden", false, true, true, {1, 0, 1, 1, 0}, {3, 4}},
      {"dragged with an id: every position", true, true, true, {}, {2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    auto cut = newRowCut({-1, 1, 2, 3, 4});
    setFlags(*cut, c.flags);
    Access::edgeOn(*cut) = c.edgeOn ? 1 : 0;
    if (c.inDatabase) {
      // The database takes over the cut, so the pointer is released and the object is reached
      // through its id from here on.
      const AcDbObjectId id = appendToModelSpace(cut.release());
      OpenedObject<MoRcBarRowCut> opened(id, AcDb::kForRead);
      ASSERT_TRUE(opened);
      EXPECT_EQ(drawMarkers(*opened, c.dragging), c.markers) << c.name;
    } else {
      EXPECT_EQ(drawMarkers(*cut, c.dragging), c.markers) << c.name;
    }
  }
}

TEST_F(RowCutDrawingTest, NoShownPositionWithAMatrixGivesNoExtents) {
  const auto hidden = newRowCut({0, 1});
  // One 0 is enough to hide both positions, as the last entry also counts for those beyond the
  // list.
  setFlags(*hidden, {0});
  AcDbExtents extents;
  EXPECT_EQ(hidden->getGeomExtents(extents), Acad::eInvalidExtents);
  const auto nulls = newRowCut({-1, -1});
  EXPECT_EQ(nulls->getGeomExtents(extents), Acad::eInvalidExtents);
  AcGePoint3d point(1, 2, 3);
  EXPECT_EQ(nulls->closestEndPoint(point), status::kRefusedOrUnavailable);
  EXPECT_EQ(point, AcGePoint3d(1, 2, 3));
}

TEST_F(RowCutDrawingTest, SnapsComeFromTheLastDrawing) {
  const auto cut = newRowCut({0, 2});
  // Without this drawing there would be no recorded lines for the snaps to use.
  drawMarkers(*cut);
  AcGePoint3dArray middles;
  AcDbIntArray geomIds;
  cut->getOsnapPoints(AcDb::kOsModeMid, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), middles, geomIds);
  ASSERT_EQ(middles.length(), 2);
  EXPECT_TRUE(middles.at(0).isEqualTo(AcGePoint3d(length_ / 2, 0, 0)));
  EXPECT_TRUE(middles.at(1).isEqualTo(AcGePoint3d(length_ / 2, 200, 0)));
  AcGePoint3dArray nearest;
  // Gives one point per drawn line, not just the nearest overall: the pick's x of 30 is projected
  // on y 0 and on y 200.
  cut->getOsnapPoints(AcDb::kOsModeNear, 0, AcGePoint3d(30, 190, 0), AcGePoint3d(), AcGeMatrix3d(), nearest, geomIds);
  ASSERT_EQ(nearest.length(), 2);
  EXPECT_TRUE(nearest.at(1).isEqualTo(AcGePoint3d(30, 200, 0)));
}

TEST_F(RowCutDrawingTest, AnEntityMeetsOnePositionWhenThePositionsAreAlikeElseEveryPositionWithAMatrix) {
  // Reaches from y -50 to 450 so that it really crosses rows 0 to 4; with kOnBothOperands neither
  // operand is extended.
  const AcDbLine across(AcGePoint3d(30, -50, 0), AcGePoint3d(30, 450, 0));
  struct Case {
    const char* name;
    std::vector<int> rows;
    std::vector<Adesk::Int32> flags;
    std::vector<double> met;  // the y of every point met, in order
  };
  // Flags have no say here: [1, 0] would draw position 0 alone, yet all three are met. Three
  // positions on one place give one point and not three equal ones.
  const Case cases[] = {
      {"rows apart: every position", {0, 1, 2}, {}, {0, 100, 200}},
      {"hidden positions are met too", {0, 1, 2}, {1, 0}, {0, 100, 200}},
      {"null positions are not", {-1, 1, -1, 3}, {}, {100, 300}},
      {"positions on one place: the first only", {0, 0, 0}, {}, {0}},
      {"one position", {4}, {}, {400}},
  };
  for (const Case& c : cases) {
    const auto cut = newRowCut(c.rows);
    setFlags(*cut, c.flags);
    AcGePoint3dArray points;
    EXPECT_EQ(cut->intersectWith(&across, AcDb::kOnBothOperands, points), Acad::eOk) << c.name;
    std::vector<double> met;
    for (int i = 0; i < points.length(); ++i) {
      EXPECT_NEAR(points.at(i).x, 30.0, 1e-9) << c.name;
      met.push_back(points.at(i).y);
    }
    EXPECT_EQ(met, c.met) << c.name;
  }
}

}  // namespace row_cut_drawing_test
