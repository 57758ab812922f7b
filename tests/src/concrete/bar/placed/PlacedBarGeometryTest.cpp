// Placed bars: the placement, the placed shape as world points, centres, extents, the
// containment test, extents on a plane, the bar's UCS and the error box of a shape that
// cannot be had.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "concrete/bar/placed/MoRcBarReference.h"
#include "db/AcDbExtents.h"
#include "ed/AcEdOutput.h"
#include "ed/AcEdView.h"
#include "ed/EdHost.h"
#include "src/concrete/bar/placed/PlacedBarShapes.h"
#include "support/ConcreteDrawing.h"
#include "win/WinHost.h"

namespace concrete_test {
namespace {

// Points computed without arc sampling are compared to a millionth. The extents test brings its
// own tolerance of a hundredth, because its expected numbers are rounded to two decimals.
const AcGeTol kClose(1e-6, 1e-6);

// A straight segment of 1000 along X, and the same followed by a half circle through
// (1500, 500) to (1000, 1000).
const std::vector<ShapePoint> kStraight = {{AcGePoint3d(0, 0, 0)}, {AcGePoint3d(1000, 0, 0)}};
// The flag sits on the vertex where the arc begins, and the two entries after it are the arc's
// middle and its end. Four points therefore make two segments: the line to (1000, 0) and a half
// circle of radius 500 about (1000, 500).
const std::vector<ShapePoint> kStraightThenArc = {
    {AcGePoint3d(0, 0, 0)}, {AcGePoint3d(1000, 0, 0), true}, {AcGePoint3d(1500, 500, 0)}, {AcGePoint3d(1000, 1000, 0)}};
// A straight segment up to (500, 0), then three quarters of a circle about the origin that
// go on tangentially through (-353.6, 353.6) to (0, -500): the arc passes its top and its
// left side (500 from the centre) where it has no vertex. (The drawn middle of an arc is its
// parametric middle, where this one's vertex lies.)
const std::vector<ShapePoint> kBulgingArc = {{AcGePoint3d(500, -100, 0)},
                                             {AcGePoint3d(500, 0, 0), true},
                                             {AcGePoint3d(-353.55339059327378, 353.55339059327378, 0)},
                                             {AcGePoint3d(0, -500, 0)}};

// Definitions are filed in the fixture's drawing, while the bars stay outside it and reach their
// definition through its id. A test can thus place one shape in several ways, or pass a null id to
// see how a query answers when there is no definition to open.
class PlacedBarGeometry : public ConcreteDrawing {
 protected:
  // The number is raised before use, so the first definition of a test gets 1 and each later one a
  // number of its own. Two shapes defined in the same test do not share a position number.
  AcDbObjectId define(const std::vector<ShapePoint>& shape) {
    return fileDefinition(NewShapeDefinition(++number_, shape));
  }

  // A bar of the definition outside the database.
  static std::unique_ptr<MoRcBarReference> place(AcDbObjectId definition, const AcGePoint3d& insertion = {},
                                                 const AcGeVector3d& x = AcGeVector3d::kXAxis,
                                                 const AcGeVector3d& y = AcGeVector3d::kYAxis, double scale = 1.0) {
    // The third axis is computed from the other two, so the frame is right-handed whatever x and y
    // a test passes. The owner cut is a null id and no value array is given. The bar is not
    // appended to a database, so the caller's unique_ptr owns it.
    return std::make_unique<MoRcBarReference>(insertion, x, y, x.crossProduct(y), AcDbObjectId(), definition, nullptr,
                                              scale);
  }

  // The last position number handed out; gtest builds a new fixture for each test, so counting
  // starts again at 0.
  int number_ = 0;
};

// The length assertion keeps the loop from indexing past the end of the shorter list. A failed
// ASSERT returns from this helper alone, so the calling test carries on with its next check.
void ExpectPoints(const AcGePoint3dArray& actual, const std::vector<AcGePoint3d>& expected) {
  ASSERT_EQ(actual.length(), static_cast<int>(expected.size()));
  for (int i = 0; i < actual.length(); ++i) {
    EXPECT_TRUE(actual[i].isEqualTo(expected[i], kClose))
        << "point " << i << ": " << actual[i].x << ", " << actual[i].y << ", " << actual[i].z;
  }
}

// The matrix is fetched in three ways, and all of them have to agree with one built here by hand.
// A scale only 1e-7 away from 1.0 must already show, so an implementation that compared the scale
// with a coarse tolerance would fail.
TEST_F(PlacedBarGeometry, PlacementScalesOnlyWhenTheScaleIsNotExactlyOne) {
  const AcGePoint3d insertion(100, 200, 300);
  const AcGeVector3d x = AcGeVector3d::kYAxis;
  const AcGeVector3d y = -AcGeVector3d::kXAxis;
  // The bar is turned a quarter about Z: definition X becomes world Y and definition Y becomes
  // negative world X. The origin lands on the insertion point.
  const AcGeMatrix3d alignment =
      AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                  AcGeVector3d::kZAxis, insertion, x, y, AcGeVector3d::kZAxis);
  struct Case {
    double scale;
    AcGeMatrix3d expected;
  };
  // In the scaled case the right-hand factor acts first: the shape is aligned, then scaled about
  // the insertion point. That point therefore stays where it is at any scale.
  const Case cases[] = {
      {1.0, alignment},
      {1.0000001, AcGeMatrix3d::scaling(1.0000001, insertion) * alignment},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    const auto bar = place(AcDbObjectId(), insertion, x, y, c.scale);
    EXPECT_TRUE(bar->placementMatrix(0) == c.expected) << "exactly the alignment, scaled only off 1.0";
    AcGeMatrix3d matrix;
    EXPECT_EQ(bar->getPlacementMatrix(matrix, nullptr, -1), Acad::eOk);
    EXPECT_TRUE(matrix == c.expected);

    AcGePoint3d origin;
    AcGeVector3d xOut, yOut, zOut;
    // This overload also hands out the frame in parts. The scale shows in the matrix but not in
    // the axes, which keep unit length.
    EXPECT_EQ(bar->placementMatrix(0, matrix, &origin, &xOut, &yOut, &zOut), Acad::eOk);
    EXPECT_TRUE(matrix == c.expected);
    EXPECT_TRUE(origin.isEqualTo(insertion));
    EXPECT_TRUE(xOut.isEqualTo(x) && yOut.isEqualTo(y) && zOut.isEqualTo(AcGeVector3d::kZAxis)) << "unit axes";
  }
  // The point 1000 along the definition's X lands at world Y 200 + 1000 * 1.0000001 = 1200.0001.
  // The extra 0.0001 is a hundred times the tolerance, so a matrix without the scale would not
  // pass.
  const auto scaled = place(AcDbObjectId(), insertion, x, y, 1.0000001);
  EXPECT_FALSE(scaled->placementMatrix(0) == alignment);
  EXPECT_TRUE(
      (scaled->placementMatrix(0) * AcGePoint3d(1000, 0, 0)).isEqualTo(AcGePoint3d(100, 1200.0001, 300), kClose));
}

// An arc's middle vertex is not reported among the vertices but as the midpoint of its segment. In
// the second case (1500, 500), placed at (10, 20), appears as midpoint (1510, 520), and four filed
// points give three vertices, two midpoints and two flags, one flag per segment.
TEST_F(PlacedBarGeometry, WorldVerticesMidpointsAndArcFlagsWalkOverArcs) {
  struct Case {
    const char* shape;
    std::vector<ShapePoint> points;
    std::vector<AcGePoint3d> vertices, midpoints;
    std::vector<Adesk::Int32> flags;
  };
  // Placed at (10, 20, 0) with the world axes.
  const Case cases[] = {
      {"straight", kStraight, {{10, 20, 0}, {1010, 20, 0}}, {{510, 20, 0}}, {0}},
      {"straight, then an arc",
       kStraightThenArc,
       {{10, 20, 0}, {1010, 20, 0}, {1010, 1020, 0}},
       {{510, 20, 0}, {1510, 520, 0}},
       {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    const auto bar = place(define(c.points), AcGePoint3d(10, 20, 0));
    // For these shapes the drawn and the undrawn variant must give the same points.
    for (const bool drawn : {true, false}) {
      AcGePoint3dArray vertices;
      EXPECT_EQ(bar->getVerticesWcs(vertices, drawn, 3), Acad::eOk);
      ExpectPoints(vertices, c.vertices);
    }
    AcGePoint3dArray midpoints;
    EXPECT_EQ(bar->getSegmentMidpointsWcs(midpoints, 0), Acad::eOk);
    ExpectPoints(midpoints, c.midpoints);
    AcArray<Adesk::Int32> flags;
    EXPECT_EQ(bar->getSegmentArcFlags(flags), Acad::eOk);
    EXPECT_EQ(std::vector<Adesk::Int32>(flags.begin(), flags.end()), c.flags);
    // Indices here count the filed points, arc middles included, unlike the flags above, which
    // count segments. The loop runs one past the last point to check that an index out of range
    // answers false; the bounds test in startsArc comes first so that the shape itself is not read
    // there.
    for (int i = 0; i < static_cast<int>(c.points.size()) + 1; ++i) {
      const bool startsArc = i < static_cast<int>(c.points.size()) && c.points[i].arcStart;
      EXPECT_EQ(bar->isArcVertex(i), startsArc) << "vertex " << i;
    }
  }
  EXPECT_FALSE(place(AcDbObjectId())->isArcVertex(0)) << "no definition: no arc";
}

// Two centres of the same shape are compared: one from the box of the sampled arc, the other from
// the box of the vertices alone. They differ widely here, about (0.13, -0.13) against (250, -250),
// because the arc bulges past its end points.
TEST_F(PlacedBarGeometry, ShapeCentreTakesTheBulgeTheVertexBoxDoesNot) {
  const AcDbObjectId definition = define(kBulgingArc);
  AcGePoint3d center;
  {
    // The definition is passed in already open, so a default-constructed bar is enough and the
    // answer is in definition coordinates. The inner scope closes the definition before the placed
    // bar below uses it.
    OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForRead);
    ASSERT_TRUE(opened);
    MoRcBarReference().shapeCenter(center, *opened);
  }
  // The samples nearest to the top and the left side lie 0.26 inside the circle: the box
  // runs from -499.74 to 500 across and from -500 to 499.74 upwards.
  EXPECT_NEAR(center.x, 0.13, 0.01);
  // Half of -500 + 499.74, as the x above is half of 500 - 499.74.
  EXPECT_NEAR(center.y, -0.13, 0.01);
  EXPECT_EQ(center.z, 0.0);
  EXPECT_TRUE(MoRcBarReference::shapeBoxCenter(MoRcBarVertexArray()).isEqualTo(AcGePoint3d::kOrigin));

  // The vertex box leaves the arc's middle vertex out; the placement moves and scales it.
  const auto bar = place(definition, AcGePoint3d(0, 0, 50), AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis, 2.0);
  // Without the arc's middle the vertices are (500, -100), (500, 0) and (0, -500), so the box is
  // centred on (250, -250). Turned a quarter and doubled, that gives x = 250 * 2 and y = 250 * 2,
  // and the insertion adds the height of 50.
  AcGePoint3d boxCenter;
  EXPECT_EQ(bar->vertexBoxCenterWcs(nullptr, boxCenter, 0), Acad::eOk);
  EXPECT_TRUE(boxCenter.isEqualTo(AcGePoint3d(500, 500, 50), kClose)) << "(250, -250) placed";
}

// The same shape is measured in definition and in world coordinates. The quarter turn swaps the
// roles of the corners: the shape's largest y, 499.74, doubled and negated, becomes the smallest
// world x, about -999.49. Transforming the two corners without sorting them again would give a
// wrong box.
TEST_F(PlacedBarGeometry, ExtentsHoldTheSampledArcAndArePlacedByTheBar) {
  struct Case {
    const char* name;
    std::vector<ShapePoint> shape;
    AcGePoint3d insertion;
    double scale;
    AcGePoint3d shapeMin, shapeMax, worldMin, worldMax;
  };
  // Bars turned a quarter about Z: definition X is world Y.
  const Case cases[] = {
      {"straight", kStraight, {100, 0, 0}, 1.0, {0, 0, 0}, {1000, 0, 0}, {100, 0, 0}, {100, 1000, 0}},
      {"arc, scale 2",
       kBulgingArc,
       {0, 0, 0},
       2.0,
       {-499.74, -500, 0},
       {500, 499.74, 0},
       {-999.49, -999.49, 0},
       {1000, 1000, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto bar = place(define(c.shape), c.insertion, AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis, c.scale);
    AcDbExtents shape;
    EXPECT_EQ(bar->getShapeExtents(shape), Acad::eOk);
    EXPECT_TRUE(shape.minPoint().isEqualTo(c.shapeMin, AcGeTol(0.01, 1e-6)));
    EXPECT_TRUE(shape.maxPoint().isEqualTo(c.shapeMax, AcGeTol(0.01, 1e-6)));
    AcDbExtents world;
    EXPECT_EQ(bar->getGeomExtents(world), Acad::eOk);
    EXPECT_TRUE(world.minPoint().isEqualTo(c.worldMin, AcGeTol(0.01, 1e-6)));
    EXPECT_TRUE(world.maxPoint().isEqualTo(c.worldMax, AcGeTol(0.01, 1e-6)));
    AcGePoint3d center;
    EXPECT_EQ(bar->extentsCenter(center, -1), Acad::eOk);
    EXPECT_TRUE(center.isEqualTo(c.worldMin + (c.worldMax - c.worldMin) / 2.0, AcGeTol(0.01, 1e-6)));
  }
  // The three failures answer differently: a shape without vertices is invalid input, a null
  // definition id gives the status of the failed open, and extentsCenter still reports eOk. A
  // caller cannot tell from extentsCenter's status whether there were extents at all.
  AcDbExtents none;
  EXPECT_EQ(place(define({}))->getShapeExtents(none), Acad::eInvalidInput) << "3: no vertices";
  EXPECT_EQ(place(AcDbObjectId())->getGeomExtents(none), Acad::eNullObjectId) << "the definition's open";
  AcGePoint3d center;
  EXPECT_EQ(place(AcDbObjectId())->extentsCenter(center, 0), Acad::eOk) << "0 whatever the extents answered";
}

// The point is both input and output: it is first moved to the bar's height, then tested. It stays
// moved even when the answer is false, as the far-off cases show.
TEST_F(PlacedBarGeometry, LiesWithinExtentsMovesThePointIntoTheBarPlane) {
  // The straight bar along X at height 50; the tolerance is the diameter, 10.
  const auto bar = place(define(kStraight), AcGePoint3d(0, 0, 50));
  // Both boxes are flat at height 0 while the bar lies at 50. The bar's centre (500, 0, 50) still
  // counts as inside the first one, so the difference in height does not decide the answer.
  const AcDbExtents around(AcGePoint3d(-1000, -1000, 0), AcGePoint3d(2000, 1000, 0));
  const AcDbExtents apart(AcGePoint3d(5000, 5000, 0), AcGePoint3d(6000, 6000, 0));
  struct Case {
    const char* name;
    AcGePoint3d point;
    const AcDbExtents* extents;
    bool within;
    AcGePoint3d moved;
  };
  const Case cases[] = {
      {"on the bar, above it", {500, 0, 80}, nullptr, true, {500, 0, 50}},
      {"beside it within the diameter", {500, 9, 0}, nullptr, true, {500, 9, 50}},
      {"beside it beyond the diameter", {500, 11, 0}, nullptr, false, {500, 11, 50}},
      {"far off: moved all the same", {3000, 0, -20}, nullptr, false, {3000, 0, 50}},
      {"far off, the bar's centre within the given extents", {3000, 0, -20}, &around, true, {3000, 0, 50}},
      {"far off, the bar's centre outside the given extents", {3000, 0, -20}, &apart, false, {3000, 0, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy, because the call writes the moved point back.
    AcGePoint3d point = c.point;
    EXPECT_EQ(bar->liesWithinExtents(point, c.extents), c.within);
    EXPECT_TRUE(point.isEqualTo(c.moved, kClose));
  }
  // With no definition there are no extents, and the call gives up before it moves the point.
  AcGePoint3d untouched(1, 2, 3);
  EXPECT_FALSE(place(AcDbObjectId())->liesWithinExtents(untouched)) << "no extents";
  EXPECT_TRUE(untouched.isEqualTo(AcGePoint3d(1, 2, 3))) << "left where it was";
}

// Seen along X, the first step of the shape, (1000, 0, 0), projects to nothing. The next step runs
// to the arc's middle, from (1000, 0) to (1500, 500), and leaves (0, 500, 0), which becomes the
// direction.
TEST_F(PlacedBarGeometry, ExtentsOnAPlaneFollowTheProjectedStartDirection) {
  const auto bar = place(define(kStraightThenArc), AcGePoint3d(10, 20, 0));
  AcGeVector3d start;
  EXPECT_EQ(bar->projectedStartDirection(AcGeVector3d::kZAxis, start, 0), Acad::eOk);
  EXPECT_TRUE(start.isEqualTo(AcGeVector3d(1000, 0, 0), kClose)) << "not normalised";
  EXPECT_EQ(bar->projectedStartDirection(AcGeVector3d::kXAxis, start, 0), Acad::eOk);
  EXPECT_TRUE(start.isEqualTo(AcGeVector3d(0, 500, 0), kClose)) << "the first projection that is not null";

  AcGePoint3d low, high;
  EXPECT_EQ(bar->extentsOnPlane(AcGeVector3d::kZAxis, low, high, 0), Acad::eOk);
  EXPECT_TRUE(low.isEqualTo(AcGePoint3d(10, 20, 0), kClose));
  EXPECT_TRUE(high.isEqualTo(AcGePoint3d(1510, 1020, 0), kClose)) << "drawn points, arc middles without samples";

  // Seen along the straight bar, its start direction is null: 3.
  const auto straight = place(define(kStraight));
  // The bar's single segment runs along the plane's normal, so no step is left to take a direction
  // from and the query fails instead of returning a box.
  EXPECT_EQ(straight->extentsOnPlane(AcGeVector3d::kXAxis, low, high, 0), Acad::eInvalidInput);
  EXPECT_EQ(place(AcDbObjectId())->projectedStartDirection(AcGeVector3d::kZAxis, start, 0), Acad::eNullObjectId);
}

// The call changes the host's current UCS, which is read back through the editor function. The
// frame is turned on two axes and moved off the origin, so a UCS left at world could not pass.
TEST_F(PlacedBarGeometry, UcsToBarIsTheBarsPlacement) {
  const auto bar = place(define(kStraight), AcGePoint3d(5, 6, 7), AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
  EXPECT_EQ(bar->setUcsToBar(4), Acad::eOk);
  AcGeMatrix3d ucs;
  ASSERT_EQ(acedGetCurrentUCS(ucs), Acad::eOk);
  EXPECT_TRUE(ucs.isEqualTo(bar->placementMatrix(0)));
}

TEST_F(PlacedBarGeometry, ViewDirectionIsTheActiveViewportsWithoutAStoredOne) {
  // The current view belongs to the host and outlives the test, so it is kept here and put back at
  // the end. The checks in between are EXPECTs, which let the test run on to that last line even
  // when one fails.
  const cadhost::ed::ViewState before = cadhost::ed::currentView();
  cadhost::ed::ViewState view = before;
  // The length is the square root of 3, so the raw direction and the normalised one can be told
  // apart.
  view.direction = AcGeVector3d(1.0, -1.0, 1.0);
  cadhost::ed::setCurrentView(view);
  const auto bar = place(define(kStraight));
  AcGeVector3d current, direction;
  EXPECT_TRUE(bar->currentViewDirection(current).isEqualTo(view.direction));
  EXPECT_TRUE(current.isEqualTo(view.direction)) << "also written out";
  bar->viewDirection(direction);
  EXPECT_TRUE(direction.isEqualTo(view.direction.normal())) << "normalised";
  cadhost::ed::setCurrentView(before);
}

// Each query must do three things on an empty shape: return the error, leave its output array
// empty and show exactly one warning box. The lambdas check the array and return the status; the
// loop checks the rest.
TEST_F(PlacedBarGeometry, ShapeWithoutVerticesShowsTheErrorBox) {
  const auto bar = place(define({}));
  using Query = Acad::ErrorStatus (*)(const MoRcBarReference&);
  struct Case {
    const char* name;
    Query query;
  };
  const Case cases[] = {
      {"world vertices",
       [](const MoRcBarReference& b) {
         AcGePoint3dArray points;
         const Acad::ErrorStatus status = b.getVerticesWcs(points, true, 0);
         EXPECT_TRUE(points.isEmpty());
         return status;
       }},
      {"segment midpoints",
       [](const MoRcBarReference& b) {
         AcGePoint3dArray points;
         const Acad::ErrorStatus status = b.getSegmentMidpointsWcs(points, 0);
         EXPECT_TRUE(points.isEmpty());
         return status;
       }},
      {"arc flags",
       [](const MoRcBarReference& b) {
         AcArray<Adesk::Int32> flags;
         const Acad::ErrorStatus status = b.getSegmentArcFlags(flags);
         EXPECT_TRUE(flags.isEmpty());
         return status;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared before each query so that the single box counted below is the one this query showed.
    cadhost::win::clearRecordedMessageBoxes();
    EXPECT_EQ(c.query(*bar), Acad::eInvalidInput) << "3: no vertices";
    const auto& boxes = cadhost::win::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // Everything but the build's date and time, which the box takes from its own source.
    const std::wstring& text = boxes[0].text;
    const std::wstring opening = L"Error 'eInvalidInput' on line ";
    // Asserted before the number is read, since std::stoi throws when the text does not begin with
    // one.
    ASSERT_TRUE(text.starts_with(opening));
    // The line number in the message moves whenever the reporting source is edited, so it is taken
    // from the text and checked just for being positive. The expected text is then built around
    // it; std::stoi stops at the full stop that follows.
    const int line = std::stoi(text.substr(opening.size()));
    EXPECT_GT(line, 0);
    const std::wstring expected =
        opening + std::to_wstring(line) + L".\nFile 'Concrete\\Bar\\Arx\\MoRcBarReference'\nCompilation time ";
    EXPECT_EQ(text.substr(0, expected.size()), expected);
    EXPECT_EQ(boxes[0].caption, L"MoRcBarReference");
    EXPECT_EQ(boxes[0].type, MB_ICONWARNING);
    EXPECT_EQ(boxes[0].owner, adsw_acadMainWnd());
  }
  // The last query's box is still recorded and would otherwise make the emptiness check fail.
  cadhost::win::clearRecordedMessageBoxes();
  EXPECT_FALSE(bar->isArcVertex(0));
  EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty()) << "isArcVertex answers false without a box";
}

}  // namespace
}  // namespace concrete_test
