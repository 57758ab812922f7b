// The curve protocol on every curve class (one table): parameter, point and distance agree
// with each other, derivatives match the curve, closest points land on it; then the arc's
// object coordinate system and the polyline's bulge arcs.
#include <cmath>
#include <functional>
#include <utility>

#include "EntityTestSupport.h"

namespace {

// Builds each curve of a table afresh in every parameterised test and samples it between its start
// and end parameters, feeding the result of one query into another. Expected lengths are worked
// out apart from the curve classes, so an error shared by the distance and parameter queries still
// shows. The tests after the table build their own arcs, lines and polylines and compare them with
// points, segment types and widths worked out by hand.
struct CurveCase {
  const char* name;
  // Returns a new object that the caller owns. Being a factory, it gives each test its own curve,
  // so moving one in a test leaves the other tests' curves alone.
  std::function<AcDbCurve*()> make;
  double length;  // the expected total length
};

// The last vertex, (6, 3), has bulge 0, so closing adds a straight segment back to (0, 0) of
// length hypot(6, 3), about 6.708. The elevation puts every point at z = 1. The caller owns the
// result.
AcDbPolyline* bulgedPolyline(bool closed) {
  auto* pline = new AcDbPolyline();
  pline->addVertexAt(0, AcGePoint2d(0, 0));
  pline->addVertexAt(1, AcGePoint2d(4, 0), 1.0);  // a half circle of radius 1 up to (6, 0)
  pline->addVertexAt(2, AcGePoint2d(6, 0), -0.5);
  pline->addVertexAt(3, AcGePoint2d(6, 3));
  pline->setClosed(closed ? Adesk::kTrue : Adesk::kFalse);
  pline->setElevation(1.0);
  return pline;
}

double quarterBulgeArcLength() {
  // Bulge -0.5 over a chord of 3: sweep 4 atan(0.5), radius 3 / (2 sin(sweep / 2)).
  const double sweep = 4.0 * std::atan(0.5);
  // Arc length is radius times sweep: the sweep is about 1.8546, the sine of its half is 0.8, the
  // radius is 3 / 1.6 = 1.875 and the length is about 3.477.
  return 3.0 / (2.0 * std::sin(sweep / 2.0)) * sweep;
}

// The entries hold lambdas, so no curve is built while the table is initialised. The arc's length
// is 2.0 * (2.5 - 0.5) = 4. The second arc passes angle zero, so its sweep needs the added full
// turn: about 1.283. The ellipse has ratio 1.0, which makes it a quarter of a circle of radius 2,
// length pi.
const CurveCase kCurves[] = {
    {"line", [] { return new AcDbLine(AcGePoint3d(1, 1, 1), AcGePoint3d(4, 5, 1)); }, 5.0},
    {"arc", [] { return new AcDbArc(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, 2.0, 0.5, 2.5); }, 4.0},
    {"arc_minus_z", [] { return new AcDbArc(AcGePoint3d(0, 0, 3), AcGeVector3d(0, 0, -1), 1.0, 5.5, 0.5); },
     1.0 * (0.5 + 2 * kPi - 5.5)},
    {"circle", [] { return new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 1, 1), 2.0); }, 4.0 * kPi},
    {"ellipse", [] { return new AcDbEllipse(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d(2, 0, 0), 1.0, 0.0, kPi / 2); },
     kPi},
    {"open_polyline", [] { return bulgedPolyline(false); }, 4.0 + kPi + quarterBulgeArcLength()},
    {"closed_polyline", [] { return bulgedPolyline(true); }, 4.0 + kPi + quarterBulgeArcLength() + std::hypot(6.0, 3.0)},
    {"3d_polyline",
     [] {
       // The segments are 5 long (a 3-4-5 triangle in the YZ plane) and 1 long, together 6.
       AcGePoint3dArray points;
       points.append(AcGePoint3d(0, 0, 0));
       points.append(AcGePoint3d(0, 3, 4));
       points.append(AcGePoint3d(1, 3, 4));
       return new AcDb3dPolyline(AcDb::k3dSimplePoly, points);
     },
     6.0},
};

class CurveProtocolTest : public EntityTest, public ::testing::WithParamInterface<CurveCase> {};

TEST_P(CurveProtocolTest, LengthFromStartToEnd) {
  std::unique_ptr<AcDbCurve> curve(GetParam().make());
  double start = 0, end = 0, length = 0;
  ASSERT_EQ(curve->getStartParam(start), Acad::eOk);
  ASSERT_EQ(curve->getEndParam(end), Acad::eOk);
  ASSERT_EQ(curve->getDistAtParam(end, length), Acad::eOk);
  EXPECT_NEAR(length, GetParam().length, 1e-6);
  // Starts away from the expected 0, so a call that reported success without writing its result
  // would fail the check below.
  double zero = 1.0;
  ASSERT_EQ(curve->getDistAtParam(start, zero), Acad::eOk);
  EXPECT_NEAR(zero, 0.0, 1e-12);
  AcGePoint3d startPoint, atStart;
  curve->getStartPoint(startPoint);
  curve->getPointAtParam(start, atStart);
  expectNear(startPoint, atStart);
}

TEST_P(CurveProtocolTest, ParamPointAndDistanceAgree) {
  std::unique_ptr<AcDbCurve> curve(GetParam().make());
  double start = 0, end = 0;
  curve->getStartParam(start);
  curve->getEndParam(end);
  // Nine samples, both ends included, so the range checks of each query must accept the exact
  // start and end parameters.
  for (int k = 0; k <= 8; ++k) {
    const double param = start + (end - start) * k / 8.0;
    AcGePoint3d point;
    ASSERT_EQ(curve->getPointAtParam(param, point), Acad::eOk) << "param " << param;
    double back = 0;
    ASSERT_EQ(curve->getParamAtPoint(point, back), Acad::eOk) << "param " << param;
    AcGePoint3d again;
    // The points are compared, not the parameters: on a closed curve the start and end share one
    // point, so the end parameter may come back as the start parameter and still be right.
    curve->getPointAtParam(back, again);
    expectNear(again, point, 1e-8);
    double dist = 0, fromDist = 0;
    ASSERT_EQ(curve->getDistAtParam(param, dist), Acad::eOk);
    ASSERT_EQ(curve->getParamAtDist(dist, fromDist), Acad::eOk);
    // Distance does tell the two ends of a closed curve apart, 0 against the full length, so here
    // the parameter itself must come back.
    EXPECT_NEAR(fromDist, param, 1e-7) << "k " << k;
    AcGePoint3d atDist;
    ASSERT_EQ(curve->getPointAtDist(dist, atDist), Acad::eOk);
    expectNear(atDist, point, 1e-7);
  }
  double past = 0;
  // Going past the end is an error for the closed curves of the table too; they do not wrap round
  // to the start.
  EXPECT_EQ(curve->getParamAtDist(GetParam().length + 1.0, past), Acad::eInvalidInput);
  AcGePoint3d beyond;
  EXPECT_EQ(curve->getPointAtParam(end + 1.0, beyond), Acad::eInvalidInput);
}

TEST_P(CurveProtocolTest, FirstDerivativeFollowsTheCurve) {
  std::unique_ptr<AcDbCurve> curve(GetParam().make());
  double start = 0, end = 0;
  curve->getStartParam(start);
  curve->getEndParam(end);
  const double h = 1e-6;
  for (int k = 1; k < 8; ++k) {
    // The 0.3 keeps the samples off the polylines' vertices, where the tangent jumps and a
    // difference taken across the corner would match neither side. For the open polyline, with
    // parameters 0 to 3, the first samples are 0.4875 and 0.8625. It also keeps param - h and
    // param + h inside the range.
    const double param = start + (end - start) * (k + 0.3) / 8.0;
    AcGeVector3d deriv;
    ASSERT_EQ(curve->getFirstDeriv(param, deriv), Acad::eOk);
    AcGePoint3d before, after;
    curve->getPointAtParam(param - h, before);
    curve->getPointAtParam(param + h, after);
    // A central difference: its error shrinks with the square of h, so the derivative's size is
    // checked along with its direction.
    const AcGeVector3d numeric = (after - before) / (2 * h);
    EXPECT_NEAR(deriv.x, numeric.x, 1e-5);
    EXPECT_NEAR(deriv.y, numeric.y, 1e-5);
    EXPECT_NEAR(deriv.z, numeric.z, 1e-5);
  }
}

TEST_P(CurveProtocolTest, ClosestPointOfAPointOnTheCurveIsItself) {
  std::unique_ptr<AcDbCurve> curve(GetParam().make());
  double start = 0, end = 0;
  curve->getStartParam(start);
  curve->getEndParam(end);
  for (int k = 0; k <= 4; ++k) {
    AcGePoint3d point, closest;
    // The samples lie at 0.02, 0.22, 0.42, 0.62 and 0.82 of the range, away from both ends.
    curve->getPointAtParam(start + (end - start) * (k + 0.1) / 5.0, point);
    ASSERT_EQ(curve->getClosestPointTo(point, closest), Acad::eOk);
    expectNear(closest, point, 1e-8);
  }
}

// Far from the origin a closest point carries the roundings of its large coordinates: the curve
// still takes it for one of its points (its parameter, its tangent), as a bar row asks of its
// path once a drawing is moved there.
TEST_P(CurveProtocolTest, AClosestPointFarFromTheOriginIsOnTheCurve) {
  std::unique_ptr<AcDbCurve> curve(GetParam().make());
  // Near 1e9 neighbouring doubles are about 1.2e-7 apart, so a point computed there cannot meet a
  // fixed tolerance such as 1e-9.
  ASSERT_EQ(curve->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1234.5678, 1e9, 0))), Acad::eOk);
  double start = 0, end = 0;
  curve->getStartParam(start);
  curve->getEndParam(end);
  for (int k = 0; k <= 4; ++k) {
    AcGePoint3d point, closest;
    curve->getPointAtParam(start + (end - start) * (k + 0.1) / 5.0, point);
    // The offset takes the query point off the curve, so the closest point has to be computed and
    // rounded instead of being the input again.
    ASSERT_EQ(curve->getClosestPointTo(point + AcGeVector3d(0.3, -0.2, 0.1), closest), Acad::eOk);
    double param = 0;
    EXPECT_EQ(curve->getParamAtPoint(closest, param), Acad::eOk) << "k " << k;
    AcGeVector3d tangent;
    // This overload takes a point, so it has to accept the rounded point as lying on the curve
    // before it can give a tangent.
    EXPECT_EQ(curve->getFirstDeriv(closest, tangent), Acad::eOk) << "k " << k;
  }
}

// The case name becomes part of the test name, so it must be unique in the table and use just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Curves, CurveProtocolTest, ::testing::ValuesIn(kCurves),
                         [](const ::testing::TestParamInfo<CurveCase>& info) { return std::string(info.param.name); });

using CurveGeometryTest = EntityTest;

TEST_F(CurveGeometryTest, ArcWithNormalMinusZMirrorsItsAngles) {
  // With normal -Z the object X axis is world -X: the OCS angle t is the world angle pi - t.
  const double theta = 0.3;
  AcDbArc arc(AcGePoint3d::kOrigin, AcGeVector3d(0, 0, -1), 2.0, theta, theta + 1.0);
  AcGePoint3d start;
  arc.getStartPoint(start);
  // The start is at about (-1.911, 0.591) and the end, at world angle pi - 1.3, at about (-0.535,
  // 1.927): growing angles run clockwise when seen from +Z.
  expectNear(start, AcGePoint3d(2 * std::cos(kPi - theta), 2 * std::sin(kPi - theta), 0));
  AcGePoint3d end;
  arc.getEndPoint(end);
  expectNear(end, AcGePoint3d(2 * std::cos(kPi - theta - 1.0), 2 * std::sin(kPi - theta - 1.0), 0));
}

TEST_F(CurveGeometryTest, ClosestPointWithExtendReachesBeyondTheEnds) {
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  AcGePoint3d closest;
  line.getClosestPointTo(AcGePoint3d(5, 1, 0), closest);
  // Without the extend flag the result stops at the nearer end; with it, the foot of the
  // perpendicular on the whole line is taken.
  expectNear(closest, AcGePoint3d(1, 0, 0));
  line.getClosestPointTo(AcGePoint3d(5, 1, 0), closest, Adesk::kTrue);
  expectNear(closest, AcGePoint3d(5, 0, 0));

  AcDbPolyline pline;
  pline.addVertexAt(0, AcGePoint2d(0, 0));
  pline.addVertexAt(1, AcGePoint2d(4, 0));
  pline.addVertexAt(2, AcGePoint2d(4, 3));
  pline.setElevation(1.0);
  // Beyond the last vertex the last segment continues upwards.
  pline.getClosestPointTo(AcGePoint3d(4.5, 10, 1), closest, Adesk::kTrue);
  // The extended last segment lies on x = 4, so the point is 0.5 away from it.
  expectNear(closest, AcGePoint3d(4, 10, 1));
  // Before the first vertex the first segment continues to -X, but not past its far end.
  pline.getClosestPointTo(AcGePoint3d(-3, 0.5, 1), closest, Adesk::kTrue);
  expectNear(closest, AcGePoint3d(-3, 0, 1));
  pline.getClosestPointTo(AcGePoint3d(6, -1, 1), closest, Adesk::kTrue);
  // The first segment carried on past (4, 0) would give (6, 0) at distance 1. That extension is
  // not allowed, so the shared vertex wins at distance sqrt(5).
  expectNear(closest, AcGePoint3d(4, 0, 1));
}

TEST_F(CurveGeometryTest, PolylineBulgeMakesTheArcSegment) {
  std::unique_ptr<AcDbPolyline> pline(bulgedPolyline(false));
  EXPECT_EQ(pline->segType(0), AcDbPolyline::kLine);
  EXPECT_EQ(pline->segType(1), AcDbPolyline::kArc);
  EXPECT_EQ(pline->segType(3), AcDbPolyline::kEmpty) << "no closing segment while open";
  AcGeCircArc3d arc;
  ASSERT_EQ(pline->getArcSegAt(1, arc), Acad::eOk);
  // With bulge 1 the chord is a diameter, so the centre is its midpoint, raised to the elevation.
  expectNear(arc.center(), AcGePoint3d(5, 0, 1));
  EXPECT_NEAR(arc.radius(), 1.0, 1e-12);
  AcGeInterval interval;
  arc.getInterval(interval);
  // Bulge 1 from (4,0) to (6,0) runs counter-clockwise, below the chord.
  expectNear(arc.evalPoint(interval.element()), AcGePoint3d(5, -1, 1));
  AcGeLineSeg3d line;
  // The two errors differ: an existing segment of the other kind is not applicable, while an index
  // without a segment is invalid.
  EXPECT_EQ(pline->getLineSegAt(1, line), Acad::eNotApplicable);
  EXPECT_EQ(pline->getArcSegAt(7, arc), Acad::eInvalidIndex);

  AcGePoint3d point;
  EXPECT_EQ(pline->getPointAt(4u, point), Acad::eInvalidIndex) << "one past the last vertex";
  ASSERT_EQ(pline->getPointAt(3u, point), Acad::eOk);
  expectNear(point, AcGePoint3d(6, 3, 1));

  double param = 0;
  EXPECT_TRUE(pline->onSegAt(1, AcGePoint2d(5, -1), param));
  // The parameter is the segment index plus the fraction along it: halfway round segment 1 gives
  // 1.5, and 1 of 4 units along segment 0 gives 0.25.
  EXPECT_NEAR(param, 1.5, 1e-12);
  EXPECT_FALSE(pline->onSegAt(1, AcGePoint2d(5, 1), param)) << "the other half of the circle";
  EXPECT_TRUE(pline->onSegAt(0, AcGePoint2d(1, 0), param));
  EXPECT_NEAR(param, 0.25, 1e-12);
}

TEST_F(CurveGeometryTest, PolylineVertexEditsAndWidths) {
  // The constructor argument adds no vertices, as the count of 0 shows.
  AcDbPolyline pline(4);
  EXPECT_EQ(pline.numVerts(), 0u);
  EXPECT_EQ(pline.segType(0), AcDbPolyline::kEmpty);
  pline.addVertexAt(0, AcGePoint2d(0, 0));
  EXPECT_EQ(pline.segType(0), AcDbPolyline::kPoint);
  pline.addVertexAt(5, AcGePoint2d(2, 0));  // past the end: appended
  pline.addVertexAt(1, AcGePoint2d(1, 0), 0.0, 0.2, 0.4);
  AcGePoint2d middle;
  pline.getPointAt(1, middle);
  EXPECT_EQ(middle, AcGePoint2d(1, 0));
  double startWidth = 0, endWidth = 0, constant = 0;
  pline.getWidthsAt(0, startWidth, endWidth);
  EXPECT_EQ(startWidth, 0.0) << "-1 is the default width";
  // Vertex 1 has widths 0.2 and 0.4 while vertex 0 has 0, so no single width describes the
  // polyline.
  EXPECT_EQ(pline.getConstantWidth(constant), Acad::eNotApplicable);
  pline.setConstantWidth(0.5);
  EXPECT_EQ(pline.getConstantWidth(constant), Acad::eOk);
  EXPECT_EQ(constant, 0.5);
  EXPECT_EQ(pline.removeVertexAt(3), Acad::eInvalidIndex);
  EXPECT_EQ(pline.removeVertexAt(1), Acad::eOk);
  EXPECT_EQ(pline.numVerts(), 2u);
  // Repeats the point of vertex 1, which makes segment 1 one of zero length.
  pline.addVertexAt(2, AcGePoint2d(2, 0));
  EXPECT_EQ(pline.segType(1), AcDbPolyline::kCoincident);
  // With kTrue the given number of leading vertices is kept; the kFalse call below empties the
  // polyline.
  pline.reset(Adesk::kTrue, 1);
  EXPECT_EQ(pline.numVerts(), 1u);
  pline.reset(Adesk::kFalse, 0);
  EXPECT_EQ(pline.numVerts(), 0u);
}

// A polyline without widths carries none; once one vertex has widths, every later insert,
// removal and cut keeps each vertex's widths with its vertex.
TEST_F(CurveGeometryTest, PolylineWidthsStayWithTheirVertices) {
  AcDbPolyline pline;
  for (unsigned int i = 0; i < 4; ++i) pline.addVertexAt(i, AcGePoint2d(i, 0));
  EXPECT_FALSE(pline.hasWidth());
  pline.addVertexAt(2, AcGePoint2d(1.5, 1), 0.0, 0.25, 0.5);  // the first widths, in the middle
  // The x values are now -1, 0, 1, 1.5, 2, 3, so the vertex with widths has moved from index 2 to
  // 3.
  pline.addVertexAt(0, AcGePoint2d(-1, 0));                   // before it, without widths
  EXPECT_TRUE(pline.hasWidth());
  auto widthsAt = [&pline](unsigned int index) {
    double startWidth = -1.0, endWidth = -1.0;
    EXPECT_EQ(pline.getWidthsAt(index, startWidth, endWidth), Acad::eOk);
    return std::pair(startWidth, endWidth);
  };
  EXPECT_EQ(widthsAt(3), std::pair(0.25, 0.5));
  for (unsigned int i : {0u, 1u, 2u, 4u, 5u}) EXPECT_EQ(widthsAt(i), std::pair(0.0, 0.0)) << "vertex " << i;
  EXPECT_EQ(pline.removeVertexAt(1), Acad::eOk);
  EXPECT_EQ(widthsAt(2), std::pair(0.25, 0.5));
  pline.setWidthsAt(4, 1.0, 2.0);
  // Five vertices are left after the removal; keeping four cuts off the last one together with its
  // widths of 1.0 and 2.0.
  pline.reset(Adesk::kTrue, 4);
  EXPECT_EQ(pline.numVerts(), 4u);
  EXPECT_EQ(widthsAt(2), std::pair(0.25, 0.5));
  EXPECT_EQ(widthsAt(3), std::pair(0.0, 0.0));
  // Clears the last widths that are not zero, after which the polyline counts as having none.
  pline.setWidthsAt(2, 0.0, 0.0);
  EXPECT_FALSE(pline.hasWidth());
  pline.reset(Adesk::kFalse, 0);
  pline.addVertexAt(0, AcGePoint2d(0, 0));
  EXPECT_EQ(widthsAt(0), std::pair(0.0, 0.0)) << "a polyline emptied starts without widths";
}

TEST_F(CurveGeometryTest, PlanarityOfPolylines) {
  AcGePlane plane;
  AcDb::Planarity planarity = AcDb::kNonPlanar;
  AcDbPolyline straight;
  straight.addVertexAt(0, AcGePoint2d(0, 0));
  straight.addVertexAt(1, AcGePoint2d(1, 1));
  straight.addVertexAt(2, AcGePoint2d(3, 3));
  straight.getPlane(plane, planarity);
  EXPECT_EQ(planarity, AcDb::kLinear);
  // The three vertices lie on y = x; the bulge bends the first segment off that line, so the curve
  // now fixes a plane.
  straight.setBulgeAt(0, 0.3);
  straight.getPlane(plane, planarity);
  EXPECT_EQ(planarity, AcDb::kPlanar);

  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(1, 0, 0));
  points.append(AcGePoint3d(1, 1, 0));
  // The first three points fix the plane z = 0 and this one leaves it.
  points.append(AcGePoint3d(1, 1, 1));
  AcDb3dPolyline skew(AcDb::k3dSimplePoly, points);
  skew.getPlane(plane, planarity);
  EXPECT_EQ(planarity, AcDb::kNonPlanar);
}

}  // namespace
