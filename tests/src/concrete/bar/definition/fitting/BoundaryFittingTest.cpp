// Fitting the vertices marked by a boundary onto boundary segments and polylines: the marked
// vertex slides along its incoming segment to the nearest crossing, the rest of the shape
// follows; boundaries pair with marked vertices in order; the placement and the drawing-unit
// factor are undone afterwards; old-style 2-D polylines serve like lightweight ones.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "common/database/DatabaseUtilities.h"
#include "db/entities/AcDb2dPolyline.h"
#include "db/entities/AcDbLine.h"
#include "db/entities/AcDbPolyline.h"
#include "ge/AcGeLineSeg3d.h"
#include "src/concrete/bar/definition/fitting/FittingFixture.h"

namespace {

using fitting_test::MarkedVertices;
using fitting_test::UnitFactorTest;

// Builds bars whose chosen vertices are marked, fits them to boundaries and compares the resulting
// points with hand-worked coordinates. Most tests go through the fixture's helpers, which fit in
// the world frame at scale 1, so shape and boundary coordinates can be compared directly. The
// placement tests call the definition themselves with a turned, moved and scaled frame. Polyline
// boundaries must first be appended to the drawing, because the fitting takes them by object id,
// while segments are passed by pointer. The unit factor is 1 unless a test changes it, since the
// base fixture resets it before each test.
class BoundaryFitting : public UnitFactorTest {
 protected:
  // The numbers in `marked` are zero-based positions in `points`; an empty list leaves every
  // vertex unmarked.
  std::unique_ptr<bardef_test::OpenBarDefinition> shape(std::initializer_list<AcGePoint3d> points,
                                                         std::initializer_list<int> marked) {
    bardef_test::BarRecipe recipe;
    recipe.vertices = MarkedVertices(points, marked);
    return recipe.make();
  }

  // Fits in the world frame, scale 1.
  Acad::ErrorStatus fitToSegments(MoRcBarDefinition& definition, const std::vector<AcGeLineSeg3d>& segments) {
    AcArray<AcGeLineSeg3d*> boundaries;
    // The array needs pointers to non-const segments, so they point into this copy. The copy is
    // not resized after its addresses are taken and lives until the call has returned.
    std::vector<AcGeLineSeg3d> owned(segments);
    for (AcGeLineSeg3d& segment : owned) boundaries.append(&segment);
    return definition.fitToSegments(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                    AcGeVector3d::kZAxis, 1.0, boundaries);
  }
  Acad::ErrorStatus fitToPolylines(MoRcBarDefinition& definition, std::initializer_list<AcDbObjectId> ids) {
    AcDbObjectIdArray boundaries;
    // Ids go in unfiltered and in order: the position decides which marked vertex a boundary
    // serves, and a null id must reach the fitting for its status to be tested.
    for (AcDbObjectId id : ids) boundaries.append(id);
    return definition.fitToPolylines(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                     AcGeVector3d::kZAxis, 1.0, boundaries);
  }

  AcDbObjectId append(AcDbEntity* entity) {
    AcDbObjectId id;
    // A fatal assertion cannot be used in a function that returns a value, so a failed append is
    // recorded and the id is returned as it stands.
    EXPECT_EQ(AppendToBlock(db_.get(), L"*Model_Space", entity, id, /*ownEntity=*/true), Acad::eOk);
    return id;
  }
  AcDbObjectId polyline(std::initializer_list<AcGePoint2d> points) {
    auto* entity = new AcDbPolyline();
    unsigned int index = 0;
    // The running index keeps the vertices in list order. The polyline is left open and without
    // bulges, so n points give n - 1 straight chords.
    for (const AcGePoint2d& point : points) entity->addVertexAt(index++, point);
    return append(entity);
  }
  AcDbObjectId oldStylePolyline(std::initializer_list<AcGePoint2d> points) {
    AcGePoint3dArray vertices;
    for (const AcGePoint2d& point : points) vertices.append(AcGePoint3d(point.x, point.y, 0.0));
    return append(new AcDb2dPolyline(AcDb::k2dSimplePoly, vertices));
  }
};

AcGeLineSeg3d Segment(double x0, double y0, double x1, double y1) {
  return AcGeLineSeg3d(AcGePoint3d(x0, y0, 0.0), AcGePoint3d(x1, y1, 0.0));
}

void ExpectPoints(const MoRcBarDefinition& definition, std::initializer_list<AcGePoint3d> expected) {
  // The count is checked fatally because the loop below indexes the vertices by the expected list.
  // A failure leaves only this helper; the calling test goes on.
  ASSERT_EQ(definition.vertexCount(), static_cast<int>(expected.size()));
  int i = 0;
  for (const AcGePoint3d& point : expected) {
    const AcGePoint3d& actual = definition.vertices()->at(i)->point;
    // The tolerance absorbs the rounding left by transforming the points into the placement and
    // back.
    EXPECT_TRUE(actual.isEqualTo(point, AcGeTol(1e-6, 1e-6)))
        << "vertex " << i << ": " << actual.x << ", " << actual.y << ", " << actual.z;
    ++i;
  }
}

// ---- one marked vertex against segments ----

struct SegmentCase {
  const char* name;
  AcGePoint3d end;  // the bar runs from the origin to here; the end is marked
  std::vector<AcGeLineSeg3d> boundaries;
  // Equal to `end` in the cases where the boundary is not met.
  AcGePoint3d fittedEnd;
};

TEST_F(BoundaryFitting, TheMarkedEndSlidesAlongItsSegmentOntoTheBoundary) {
  // The bar's line is extended beyond its end, but a boundary is not: the one from y = 10 to y =
  // 50 never reaches y = 0 and is not met. The oblique one rises 1 per unit of x from (100, -50),
  // so it reaches y = 0 at x = 150. In the Z case the crossing is found in plan; the end keeps Z =
  // 30, although the sloping line itself would be at 45 there.
  const SegmentCase cases[] = {
      {"crossing beyond the end lengthens", {100, 0, 0}, {Segment(150, -50, 150, 50)}, {150, 0, 0}},
      {"crossing before the end shortens", {100, 0, 0}, {Segment(60, -50, 60, 50)}, {60, 0, 0}},
      {"an oblique boundary is met on the bar's line", {100, 0, 0}, {Segment(100, -50, 200, 50)}, {150, 0, 0}},
      {"a boundary off the bar's line leaves it", {100, 0, 0}, {Segment(150, 10, 150, 50)}, {100, 0, 0}},
      {"a boundary parallel to the bar leaves it", {100, 0, 0}, {Segment(0, 20, 300, 20)}, {100, 0, 0}},
      {"Z is kept while X and Y follow the crossing", {100, 0, 30}, {Segment(150, -50, 150, 50)}, {150, 0, 30}},
      {"no boundary leaves it", {100, 0, 0}, {}, {100, 0, 0}},
  };
  for (const SegmentCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto definition = shape({AcGePoint3d(0, 0, 0), c.end}, {1});
    // Finding no crossing, or having no boundary at all, still counts as success.
    EXPECT_EQ(fitToSegments(*definition, c.boundaries), Acad::eOk);
    ExpectPoints(*definition, {AcGePoint3d(0, 0, 0), c.fittedEnd});
  }
}

TEST_F(BoundaryFitting, TheRestOfTheShapeFollowsTheFittedVertexAndTheFirstVertexNeverMoves) {
  // The first vertex is marked too: it stays where it is.
  auto definition = shape({AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(100, 80, 0)}, {0, 1});
  // Vertex 1 moves by +40 in x, from 100 to 140. Vertex 2 is unmarked and takes the same shift, so
  // the second leg keeps its length of 80.
  ASSERT_EQ(fitToSegments(*definition, {Segment(140, -50, 140, 50)}), Acad::eOk);
  ExpectPoints(*definition, {AcGePoint3d(0, 0, 0), AcGePoint3d(140, 0, 0), AcGePoint3d(140, 80, 0)});
}

TEST_F(BoundaryFitting, AnUnmarkedShapeKeepsItsFormThroughThePlacementAndIsRefreshed) {
  auto definition = shape({AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(100, 80, 0)}, {});
  AcArray<AcGeLineSeg3d*> none;
  // The shape is turned, moved and enlarged three times: (100, 80, 0) is placed at (260, 1000, 0).
  // Getting the old points back shows that the whole placement is undone, even with nothing to
  // fit.
  ASSERT_EQ(definition->fitToSegments(AcGePoint3d(500, 700, 0), AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis,
                                      AcGeVector3d::kZAxis, 3.0, none),
            Acad::eOk);
  ExpectPoints(*definition, {AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(100, 80, 0)});
  // The refresh gave the shape its second points (they start at the origin).
  EXPECT_FALSE(definition->vertices()->at(2)->secondPoint.isEqualTo(AcGePoint3d::kOrigin));
}

// ---- pairing of marked vertices with boundaries ----

TEST_F(BoundaryFitting, SeveralBoundariesPairWithTheMarkedVerticesInOrder) {
  // Vertex 1's line (y = 0) never meets a horizontal boundary; vertex 2's line (x = 100) does.
  struct Case {
    const char* name;
    std::vector<AcGeLineSeg3d> boundaries;
    AcGePoint3d second;
    AcGePoint3d third;
  } cases[] = {
      {"one boundary serves every marked vertex", {Segment(0, 200, 300, 200)}, {100, 0, 0}, {100, 200, 0}},
      {"the second marked vertex takes the second boundary",
       {Segment(0, 200, 300, 200), Segment(0, 300, 300, 300)},
       {100, 0, 0},
       {100, 300, 0}},
      {"each to its own", {Segment(150, -50, 150, 50), Segment(0, 200, 300, 200)}, {150, 0, 0}, {150, 200, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto definition = shape({AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(100, 100, 0)}, {1, 2});
    ASSERT_EQ(fitToSegments(*definition, c.boundaries), Acad::eOk);
    ExpectPoints(*definition, {AcGePoint3d(0, 0, 0), c.second, c.third});
  }
}

TEST_F(BoundaryFitting, MarkedVerticesBeyondTheLastBoundaryStay) {
  auto definition = shape({AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(100, 100, 0),
                           AcGePoint3d(0, 100, 0)},
                          {1, 2, 3});
  // A single boundary would serve every marked vertex, but with two the third one has no partner.
  // It still follows the others: +50 in x from vertex 1 and +100 in y from vertex 2 take it from
  // (0, 100) to (50, 200).
  ASSERT_EQ(fitToSegments(*definition, {Segment(150, -50, 150, 50), Segment(0, 200, 300, 200)}), Acad::eOk);
  ExpectPoints(*definition,
               {AcGePoint3d(0, 0, 0), AcGePoint3d(150, 0, 0), AcGePoint3d(150, 200, 0), AcGePoint3d(50, 200, 0)});
}

// ---- the placement and the drawing-unit factor ----

TEST_F(BoundaryFitting, TheBoundaryIsMetWhereTheShapeIsPlacedAndTheResultTakenBack) {
  // The bar runs along the placement's X axis, which is world +Y, from (1000, 2000).
  struct Case {
    double unitFactor;
    double scale;
    double boundaryY;
    double fittedX;
  } cases[] = {{1.0, 1.0, 2150.0, 150.0}, {1.0, 2.0, 2300.0, 150.0}, {10.0, 1.0, 3500.0, 150.0},
               {10.0, 0.5, 2250.0, 50.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "factor " << c.unitFactor << ", scale " << c.scale);
    // Set again for each case, since the factor of the previous one would otherwise stay in force.
    useUnitFactor(c.unitFactor);
    auto definition = shape({AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)}, {1});
    // Runs across x = 1000, the world line on which the placed bar lies.
    AcGeLineSeg3d boundary = Segment(900, c.boundaryY, 1100, c.boundaryY);
    AcArray<AcGeLineSeg3d*> boundaries;
    boundaries.append(&boundary);
    ASSERT_EQ(definition->fitToSegments(AcGePoint3d(1000, 2000, 0), AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis,
                                        AcGeVector3d::kZAxis, c.scale, boundaries),
              Acad::eOk);
    ExpectPoints(*definition, {AcGePoint3d(0, 0, 0), AcGePoint3d(c.fittedX, 0, 0)});
  }
}

TEST_F(BoundaryFitting, ThePlacementTransformScalesFirstAndThenPlaces) {
  useUnitFactor(10.0);
  bardef_test::BarRecipe recipe;
  auto definition = recipe.make();
  AcGeMatrix3d placement;
  definition->getPlacementTransform(AcGePoint3d(5, 6, 7), AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis,
                                    AcGeVector3d::kZAxis, 2.0, placement);
  // (1, 0, 0) scaled by 2 x 10 along the placement's X axis (world +Y), then moved.
  EXPECT_TRUE(AcGePoint3d(1, 0, 0).transformBy(placement).isEqualTo(AcGePoint3d(5, 26, 7)));
  // The second axis points to world -X, so x becomes 5 - 20 = -15. The origin (5, 6, 7) itself is
  // not scaled, which it would be if the steps were swapped.
  EXPECT_TRUE(AcGePoint3d(0, 1, 0).transformBy(placement).isEqualTo(AcGePoint3d(-15, 6, 7)));
}

// ---- polylines ----

TEST_F(BoundaryFitting, APolylineGivesOneChordPerSegmentAndTheNearestCrossingWins) {
  // A zigzag with chords on x = 150, y = 100 and x = 250.
  const AcDbObjectId zigzag = polyline({{150, -100}, {150, 100}, {250, 100}, {250, -100}});
  struct Case {
    const char* name;
    double endX;
    // From an end at 200 the crossings at 150 and 250 are both 50 away, and the first one found
    // stays. From 300 they are 150 and 50 away, so 250 wins. The chord on y = 100 is parallel to
    // the bar and gives no crossing.
    double fittedX;
  } cases[] = {
      {"the nearer of two crossings", 100, 150},
      {"a later crossing replaces only when strictly nearer", 200, 150},
      {"the nearest may shorten the bar", 300, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto definition = shape({AcGePoint3d(0, 0, 0), AcGePoint3d(c.endX, 0, 0)}, {1});
    ASSERT_EQ(fitToPolylines(*definition, {zigzag}), Acad::eOk);
    ExpectPoints(*definition, {AcGePoint3d(0, 0, 0), AcGePoint3d(c.fittedX, 0, 0)});
  }
}

TEST_F(BoundaryFitting, AnOldStylePolylineFitsLikeALightweightOneAndStaysAsItWas) {
  const AcDbObjectId lightweight = polyline({{150, -100}, {150, 150}, {-50, 150}});
  const AcDbObjectId oldStyle = oldStylePolyline({{150, -100}, {150, 150}, {-50, 150}});
  for (AcDbObjectId boundary : {lightweight, oldStyle}) {
    auto definition = shape({AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(100, 100, 0)}, {1, 2});
    ASSERT_EQ(fitToPolylines(*definition, {boundary}), Acad::eOk);
    // One polyline serves both vertices. Vertex 1 meets the chord on x = 150 and carries vertex 2
    // to (150, 100); vertex 2 then reaches the chord on y = 150 exactly at its end point, which
    // counts as a crossing.
    ExpectPoints(*definition, {AcGePoint3d(0, 0, 0), AcGePoint3d(150, 0, 0), AcGePoint3d(150, 150, 0)});
  }
  AcDb2dPolyline* entity = nullptr;
  // This open would be refused if the fitting had left the polyline open for write.
  ASSERT_EQ(acdbOpenObject(entity, oldStyle, AcDb::kForRead), Acad::eOk);
  // The caller owns the iterator that the polyline hands out.
  std::unique_ptr<AcDbObjectIterator> walk(entity->vertexIterator());
  int count = 0;
  for (walk->start(); !walk->done(); walk->step()) ++count;
  EXPECT_EQ(count, 3);
  entity->close();
}

TEST_F(BoundaryFitting, ABoundaryThatIsNoPolylineStopsTheFittingWithWhatWasFittedKept) {
  const AcDbObjectId first = polyline({{150, -100}, {150, 100}});
  // The line and the erased polyline both lie across the path of vertex 2, so a wrongly accepted
  // one would show as a vertex moved to y = 300.
  const AcDbObjectId line = append(new AcDbLine(AcGePoint3d(0, 300, 0), AcGePoint3d(300, 300, 0)));
  const AcDbObjectId erased = polyline({{0, 300}, {300, 300}});
  {
    AcDbObject* object = nullptr;
    // Erasing needs write access, and the close lets the fitting's own open meet an erased object
    // and not one still in use.
    ASSERT_EQ(acdbOpenObject(object, erased, AcDb::kForWrite), Acad::eOk);
    object->erase();
    object->close();
  }
  struct Case {
    const char* name;
    AcDbObjectId second;
    Acad::ErrorStatus status;
  } cases[] = {
      {"a line", line, static_cast<Acad::ErrorStatus>(21)},
      {"an erased polyline", erased, Acad::eWasErased},
      {"no id", AcDbObjectId(), Acad::eNullObjectId},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto definition = shape({AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(100, 100, 0)}, {1, 2});
    EXPECT_EQ(fitToPolylines(*definition, {first, c.second}), c.status);
    // Vertex 1 was fitted to the first polyline and took vertex 2 along to x = 150; vertex 2 keeps
    // y = 100 because its own boundary was refused.
    ExpectPoints(*definition, {AcGePoint3d(0, 0, 0), AcGePoint3d(150, 0, 0), AcGePoint3d(150, 100, 0)});
    // No geometry refresh: the second points are still those of the new definition.
    EXPECT_TRUE(definition->vertices()->at(2)->secondPoint.isEqualTo(AcGePoint3d::kOrigin));
  }
}

}  // namespace
