// Polyline edits: grips in the platform's order, stretch, transforms (mirror flips bulges),
// explode into lines and arcs, offset, split, extension and the conversion from an
// old-style 2-D polyline, with and without taking over its id.
#include <cmath>

#include "EntityTestSupport.h"
#include "db/AcDbBlockTable.h"

namespace {

// (0,0) -> (4,0) straight, (4,0) -> (4,4) a bulge-0.5 arc, (4,4) -> (0,4) straight, closed
// back to (0,0) with a bulge-1 half circle.
std::unique_ptr<AcDbPolyline> mixed() {
  auto pline = std::make_unique<AcDbPolyline>();
  pline->addVertexAt(0, AcGePoint2d(0, 0));
  // The arc's height is bulge times half the chord, 0.5 * 2 = 1, so its middle is (5, 2), outside
  // the straight edge.
  pline->addVertexAt(1, AcGePoint2d(4, 0), 0.5);
  pline->addVertexAt(2, AcGePoint2d(4, 4));
  pline->addVertexAt(3, AcGePoint2d(0, 4), 1.0);
  // Closing adds the fourth segment, from (0, 4) to (0, 0), without a fifth vertex; the bulge of
  // vertex 3 belongs to it.
  pline->setClosed(Adesk::kTrue);
  return pline;
}

using PolylineEditTest = EntityTest;

TEST_F(PolylineEditTest, GripsPlaceArcMiddlesAfterTheirStartVertex) {
  auto pline = mixed();
  AcGePoint3dArray grips;
  AcDbIntArray modes, ids;
  ASSERT_EQ(pline->getGripPoints(grips, modes, ids), Acad::eOk);
  // Four vertices and two arc middles, in the order vertex 0, vertex 1, middle of segment 1,
  // vertex 2, vertex 3, middle of segment 3.
  ASSERT_EQ(grips.length(), 6);
  // Vertex k is grip k + the number of arc segments before it.
  expectNear(grips[0], AcGePoint3d(0, 0, 0));
  expectNear(grips[1], AcGePoint3d(4, 0, 0));
  expectNear(grips[3], AcGePoint3d(4, 4, 0));
  expectNear(grips[4], AcGePoint3d(0, 4, 0));
  expectNear(grips[5], AcGePoint3d(-2, 2, 0));  // the middle of the closing half circle

  // Moving the arc middle re-bulges the segment through the new point.
  AcDbIntArray index;
  index.append(5);
  // The middle goes from (-2, 2) to (-1, 2), so the height drops from 2 to 1 over a half chord of
  // 2: the bulge becomes 1 / 2.
  ASSERT_EQ(pline->moveGripPointsAt(index, AcGeVector3d(1, 0, 0)), Acad::eOk);
  double bulge = 0;
  pline->getBulgeAt(3, bulge);
  EXPECT_NEAR(bulge, 0.5, 1e-12) << "a middle one unit nearer the chord of length 4";
  // Moving a vertex grip moves the vertex only.
  index.setAt(0, 3);
  pline->moveGripPointsAt(index, AcGeVector3d(1, 1, 0));
  AcGePoint2d moved;
  pline->getPointAt(2, moved);
  EXPECT_EQ(moved, AcGePoint2d(5, 5));
}

TEST_F(PolylineEditTest, StretchPointsAreTheVertices) {
  auto pline = mixed();
  AcGePoint3dArray points;
  pline->getStretchPoints(points);
  // Arc middles are left out here, so a stretch index is the vertex index, unlike a grip index.
  EXPECT_EQ(points.length(), 4);
  AcDbIntArray indices;
  indices.append(0);
  indices.append(1);
  pline->moveStretchPointsAt(indices, AcGeVector3d(0, -1, 0));
  AcGePoint2d first;
  pline->getPointAt(1, first);
  EXPECT_EQ(first, AcGePoint2d(4, -1));
}

TEST_F(PolylineEditTest, TransformsKeepTheShapeAndMirrorsFlipBulges) {
  auto pline = mixed();
  double areaBefore = 0;
  pline->getArea(areaBefore);
  // The right-hand factor acts first: vertex 1 goes from (4, 0, 0) to (5, 0, 3) and then turns to
  // (0, 5, 3). The other order would give (1, 4, 3).
  ASSERT_EQ(pline->transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis) *
                               AcGeMatrix3d::translation(AcGeVector3d(1, 0, 3))),
            Acad::eOk);
  AcGePoint3d point;
  pline->getPointAt(1u, point);
  expectNear(point, AcGePoint3d(0, 5, 3));
  EXPECT_NEAR(pline->elevation(), 3.0, 1e-12);
  double area = 0;
  pline->getArea(area);
  EXPECT_NEAR(area, areaBefore, 1e-9);

  AcGePlane yz(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis);
  // Mirroring across x = 0 reverses the direction of travel, so a counter-clockwise arc becomes
  // clockwise and its bulge changes sign. The area must stay positive all the same.
  pline->transformBy(AcGeMatrix3d::mirroring(yz));
  double bulge = 0;
  pline->getBulgeAt(1, bulge);
  EXPECT_EQ(bulge, -0.5);
  pline->getArea(area);
  EXPECT_NEAR(area, areaBefore, 1e-9);
  // Uneven scaling would turn the arcs into elliptical ones, which a bulge cannot describe.
  EXPECT_EQ(pline->transformBy(AcGeMatrix3d::scaling(AcGeScale3d(1, 2, 1))), Acad::eNotApplicable)
      << "a polyline cannot be scaled unevenly";
}

TEST_F(PolylineEditTest, ExplodeGivesLinesAndArcsWithTheSameGeometry) {
  auto pline = mixed();
  pline->setColorIndex(5);
  AcDbVoidPtrArray spans;
  ASSERT_EQ(pline->explode(spans), Acad::eOk);
  ASSERT_EQ(spans.length(), 4);
  double total = 0;
  for (int i = 0; i < spans.length(); ++i) {
    // The caller owns the exploded entities, so each is held in a unique_ptr. The void pointer is
    // cast back to AcDbEntity first and only then down to the curve type.
    std::unique_ptr<AcDbCurve> span(static_cast<AcDbCurve*>(static_cast<AcDbEntity*>(spans[i])));
    EXPECT_EQ(span->colorIndex(), 5);
    EXPECT_EQ(span->isKindOf(AcDbArc::desc()), i == 1 || i == 3) << "span " << i;
    double end = 0, length = 0;
    span->getEndParam(end);
    span->getDistAtParam(end, length);
    // The lengths of the pieces must add up to the distance at the closed polyline's end
    // parameter, which is its whole perimeter, closing segment included.
    total += length;
  }
  double start = 0, end = 0, length = 0;
  pline->getStartParam(start);
  pline->getEndParam(end);
  pline->getDistAtParam(end, length);
  EXPECT_NEAR(total, length, 1e-9);
}

TEST_F(PolylineEditTest, OffsetMovesEverySegment) {
  AcDbPolyline square;
  square.addVertexAt(0, AcGePoint2d(0, 0));
  square.addVertexAt(1, AcGePoint2d(4, 0));
  square.addVertexAt(2, AcGePoint2d(4, 4), 1.0);
  square.addVertexAt(3, AcGePoint2d(0, 4));
  square.setClosed(Adesk::kTrue);
  AcDbVoidPtrArray curves;
  ASSERT_EQ(square.getOffsetCurves(1.0, curves), Acad::eOk);
  ASSERT_EQ(curves.length(), 1);
  std::unique_ptr<AcDbPolyline> offset(static_cast<AcDbPolyline*>(static_cast<AcDbEntity*>(curves[0])));
  // Counter-clockwise outline: positive distances go outwards.
  AcGePoint2d corner;
  offset->getPointAt(0, corner);
  EXPECT_NEAR(corner.x, -1.0, 1e-9);
  EXPECT_NEAR(corner.y, -1.0, 1e-9);
  offset->getPointAt(1, corner);
  EXPECT_NEAR(corner.x, 5.0, 1e-9);
  AcGeCircArc3d arc;
  ASSERT_EQ(offset->getArcSegAt(2, arc), Acad::eOk);
  // The half circle over (4, 4) to (0, 4) has radius 2 about (2, 4); moved outwards by 1 it keeps
  // its centre and gets radius 3.
  EXPECT_NEAR(arc.radius(), 3.0, 1e-9);
  expectNear(arc.center(), AcGePoint3d(2, 4, 0));
}

TEST_F(PolylineEditTest, SplitAndExtend) {
  AcDbPolyline pline;
  pline.addVertexAt(0, AcGePoint2d(0, 0));
  pline.addVertexAt(1, AcGePoint2d(2, 0), 1.0);
  pline.addVertexAt(2, AcGePoint2d(4, 0));
  AcGeDoubleArray params;
  // The whole part of a parameter names the segment and the fraction the place on it: 1.5 is
  // halfway along the half circle from (2, 0) to (4, 0). The first piece keeps two old vertices
  // and gains the cut, and the second runs from the cut to (4, 0).
  params.append(1.5);
  AcDbVoidPtrArray spans;
  ASSERT_EQ(pline.getSplitCurves(params, spans), Acad::eOk);
  ASSERT_EQ(spans.length(), 2);
  std::unique_ptr<AcDbPolyline> first(static_cast<AcDbPolyline*>(static_cast<AcDbEntity*>(spans[0])));
  std::unique_ptr<AcDbPolyline> second(static_cast<AcDbPolyline*>(static_cast<AcDbEntity*>(spans[1])));
  EXPECT_EQ(first->numVerts(), 3u);
  EXPECT_EQ(second->numVerts(), 2u);
  AcGePoint2d cut;
  second->getPointAt(0, cut);
  EXPECT_NEAR(cut.x, 3.0, 1e-12);
  EXPECT_NEAR(cut.y, -1.0, 1e-12) << "the middle of the half circle";
  double bulge = 0;
  second->getBulgeAt(0, bulge);
  // A bulge is the tangent of a quarter of the arc's angle, so 90 degrees gives tan(22.5 degrees),
  // about 0.414.
  EXPECT_NEAR(bulge, std::tan(kPi / 8), 1e-12) << "a quarter circle left";

  AcDbPolyline straight;
  straight.addVertexAt(0, AcGePoint2d(0, 0));
  straight.addVertexAt(1, AcGePoint2d(2, 0));
  // kFalse extends the end of the curve and kTrue its start.
  EXPECT_EQ(straight.extend(Adesk::kFalse, AcGePoint3d(5, 0, 0)), Acad::eOk);
  AcGePoint2d end;
  straight.getPointAt(1, end);
  EXPECT_EQ(end, AcGePoint2d(5, 0));
  EXPECT_EQ(straight.extend(Adesk::kTrue, AcGePoint3d(-1, 1, 0)), Acad::eInvalidInput) << "off the line";
  // Parameter -1 lies one segment length before the start. The segment is 5 long after the first
  // extension, so the start lands on -5; before that extension it would have been -2.
  EXPECT_EQ(straight.extend(-1.0), Acad::eOk);
  straight.getPointAt(0, end);
  EXPECT_EQ(end, AcGePoint2d(-5, 0));
}

TEST_F(PolylineEditTest, ConvertFromTwoDPolylineTakesOverItsId) {
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(3, 0, 0));
  points.append(AcGePoint3d(3, 3, 0));
  AcGeDoubleArray bulges;
  bulges.append(0.25);
  bulges.append(0.0);
  bulges.append(0.0);
  auto* old = new AcDb2dPolyline(AcDb::k2dSimplePoly, points, 2.0, Adesk::kTrue, 0.0, 0.0, &bulges);
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db_->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  // From here the database owns the old polyline, which stays open when the space is closed.
  ASSERT_EQ(space->appendAcDbEntity(id, old), Acad::eOk);
  space->close();

  auto* pline = new AcDbPolyline();
  AcDbEntity* source = old;
  // The argument is passed by reference and comes back pointing at the new polyline, which now
  // stands in the database under the old id. That is why the close below goes through source, and
  // why old is not used again.
  ASSERT_EQ(pline->convertFrom(source), Acad::eOk);
  EXPECT_EQ(source, pline);
  EXPECT_EQ(pline->objectId(), id);
  EXPECT_EQ(pline->numVerts(), 3u);
  EXPECT_TRUE(pline->isClosed());
  EXPECT_EQ(pline->elevation(), 2.0);
  double bulge = 0;
  pline->getBulgeAt(0, bulge);
  EXPECT_EQ(bulge, 0.25);
  // Has to come before the reopening, since an object open for write cannot be opened for read.
  source->close();

  AcDbPolyline* reopened = nullptr;
  ASSERT_EQ(acdbOpenObject(reopened, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(reopened, pline);
  reopened->close();

  AcDbLine line;
  AcDbEntity* notAPolyline = &line;
  AcDbPolyline other;
  // A line is refused by its class; both entities here are locals outside any database.
  EXPECT_EQ(other.convertFrom(notAPolyline), Acad::eNotThatKindOfClass);
}

}  // namespace
