// intersectWith between the host's entities: every point found lies on both operands (on
// their extensions where the mode allows), the counts follow the extend modes, markers pick
// one polyline segment, and the projected form gives points on this entity.
#include <cmath>
#include <functional>

#include "EntityTestSupport.h"

namespace {

struct PairCase {
  const char* name;
  std::function<AcDbEntity*()> first;
  std::function<AcDbEntity*()> second;
  int counts[4];  // points found for kOnBothOperands, kExtendThis, kExtendArg, kExtendBoth
};

// An open path along y = 0 to (4, 0) and then up x = 4. Extended, it can grow only to the left of
// the origin and above (4, 4), and the expected counts depend on this.
AcDbPolyline* lShape() {
  auto* pline = new AcDbPolyline();
  pline->addVertexAt(0, AcGePoint2d(0, 0));
  pline->addVertexAt(1, AcGePoint2d(4, 0));
  pline->addVertexAt(2, AcGePoint2d(4, 4));
  return pline;
}

// The circle contains the whole short line, so they meet only once the line is extended, at (2, 0)
// and (-2, 0). The arc's full circle meets the other circle at plus and minus 1.047 radians. The
// arc spans 0 to 1.2, so it has one of these points until it is extended itself. The solid is
// crossed at (0, 1) and (2, 1), and extending the line adds nothing.
const PairCase kPairs[] = {
    // The short line reaches the polyline only when extended.
    {"line_polyline", [] { return new AcDbLine(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 2, 0)); }, [] { return lShape(); },
     {0, 1, 0, 1}},
    // The polyline's first segment, extended backwards, meets the vertical line at x = -1.
    {"polyline_line", [] { return lShape(); }, [] { return new AcDbLine(AcGePoint3d(-1, -1, 0), AcGePoint3d(-1, 1, 0)); },
     {0, 1, 0, 1}},
    {"circle_line", [] { return new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2.0); },
     [] { return new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)); }, {0, 0, 2, 2}},
    {"arc_circle", [] { return new AcDbArc(AcGePoint3d(0, 0, 0), 2.0, 0.0, 1.2); },
     [] { return new AcDbCircle(AcGePoint3d(2, 0, 0), AcGeVector3d::kZAxis, 2.0); }, {1, 2, 1, 2}},
    {"polyline_polyline", [] { return lShape(); },
     [] {
       // The straight piece crosses the L at (2, 0). The half circle and the rest of its circle,
       // of radius 1 about (2, 2), reach neither y = 0 nor x = 4, so every mode gives one point.
       auto* other = new AcDbPolyline();
       other->addVertexAt(0, AcGePoint2d(2, -1), 0.0);
       other->addVertexAt(1, AcGePoint2d(2, 1), -1.0);  // clockwise half circle to (2, 3) through (1, 2)
       other->addVertexAt(2, AcGePoint2d(2, 3));
       return other;
     },
     {1, 1, 1, 1}},
    {"solid_line", [] { return new AcDbSolid(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(0, 2, 0), AcGePoint3d(2, 2, 0)); },
     [] { return new AcDbLine(AcGePoint3d(-1, 1, 0), AcGePoint3d(3, 1, 0)); }, {2, 2, 2, 2}},
};

// The distance of a point from an entity, extended or not.
double distanceTo(const AcDbEntity& entity, const AcGePoint3d& point, bool extend) {
  if (const AcDbCurve* curve = AcDbCurve::cast(&entity)) {
    AcGePoint3d closest;
    curve->getClosestPointTo(point, closest, extend ? Adesk::kTrue : Adesk::kFalse);
    return closest.distanceTo(point);
  }
  // Anything that is not a curve is taken to be a solid, so another kind of entity in the table
  // would need its own branch here. A solid has no extension, and the flag is ignored for it.
  const AcDbSolid* solid = AcDbSolid::cast(&entity);
  const AcGePoint3dArray outline = solid->outline();
  double best = 1e300;
  for (int i = 0; i < outline.length(); ++i) {
    // The index wraps round, so with four corners the last edge runs from corner 3 back to corner
    // 0. Each edge is measured as an unextended line through the curve branch above.
    AcDbLine edge(outline[i], outline[(i + 1) % outline.length()]);
    best = std::min(best, distanceTo(edge, point, false));
  }
  return best;
}

class IntersectionTest : public EntityTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(IntersectionTest, PointsLieOnBothOperandsInEachMode) {
  std::unique_ptr<AcDbEntity> first(GetParam().first());
  std::unique_ptr<AcDbEntity> second(GetParam().second());
  // The order must match that of PairCase::counts, since both are read with the same index.
  const AcDb::Intersect modes[] = {AcDb::kOnBothOperands, AcDb::kExtendThis, AcDb::kExtendArg, AcDb::kExtendBoth};
  for (int m = 0; m < 4; ++m) {
    // A new array for each mode keeps the points of earlier modes out of the count.
    AcGePoint3dArray points;
    ASSERT_EQ(first->intersectWith(second.get(), modes[m], points), Acad::eOk);
    EXPECT_EQ(points.length(), GetParam().counts[m]) << "mode " << m;
    const bool extendFirst = modes[m] == AcDb::kExtendThis || modes[m] == AcDb::kExtendBoth;
    const bool extendSecond = modes[m] == AcDb::kExtendArg || modes[m] == AcDb::kExtendBoth;
    for (int i = 0; i < points.length(); ++i) {
      EXPECT_LT(distanceTo(*first, points[i], extendFirst), 1e-9) << "mode " << m;
      EXPECT_LT(distanceTo(*second, points[i], extendSecond), 1e-9) << "mode " << m;
    }
    // The same pair the other way round finds the same number of points.
    AcGePoint3dArray reverse;
    // The extend modes name operands by role, so when the operands trade places kExtendThis and
    // kExtendArg must trade too. The other two modes treat both operands alike and stay as they
    // are.
    const AcDb::Intersect swapped = modes[m] == AcDb::kExtendThis  ? AcDb::kExtendArg
                                    : modes[m] == AcDb::kExtendArg ? AcDb::kExtendThis
                                                                   : modes[m];
    second->intersectWith(first.get(), swapped, reverse);
    EXPECT_EQ(reverse.length(), points.length()) << "mode " << m;
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, IntersectionTest, ::testing::ValuesIn(kPairs),
                         [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

using IntersectionDetailTest = EntityTest;

TEST_F(IntersectionDetailTest, MarkerPicksOnePolylineSegment) {
  std::unique_ptr<AcDbPolyline> pline(lShape());
  AcDbLine diagonal(AcGePoint3d(0, -1, 0), AcGePoint3d(5, 4, 0));  // crosses segment 0 at (1, 0), segment 1 at (4, 3)
  AcGePoint3dArray all, second;
  pline->intersectWith(&diagonal, AcDb::kOnBothOperands, all);
  EXPECT_EQ(all.length(), 2);
  // The marker 2 selects the second segment, so markers count from 1 while segment indexes count
  // from 0. The 0 for the line means no restriction. The hit at (1, 0) on the first segment is
  // therefore left out.
  pline->intersectWith(&diagonal, AcDb::kOnBothOperands, second, 2, 0);
  ASSERT_EQ(second.length(), 1);
  expectNear(second[0], AcGePoint3d(4, 3, 0));
}

TEST_F(IntersectionDetailTest, ProjectedIntersectionGivesPointsOnThisEntity) {
  AcDbLine high(AcGePoint3d(0, 0, 5), AcGePoint3d(2, 2, 5));
  AcDbLine low(AcGePoint3d(0, 2, 0), AcGePoint3d(2, 0, 0));
  AcGePoint3dArray direct, projected;
  high.intersectWith(&low, AcDb::kOnBothOperands, direct);
  EXPECT_EQ(direct.length(), 0) << "skew lines do not meet";
  ASSERT_EQ(high.intersectWith(&low, AcDb::kOnBothOperands, AcGePlane::kXYPlane, projected), Acad::eOk);
  ASSERT_EQ(projected.length(), 1);
  // Seen along Z the lines cross at (1, 1). The height 5 comes from the line the method is called
  // on; calling it on the other would give 0.
  expectNear(projected[0], AcGePoint3d(1, 1, 5));
}

TEST_F(IntersectionDetailTest, ForeignEntityAnswersForItself) {
  // A plug-in entity that knows only its own intersections.
  class Marker : public AcDbEntity {
   protected:
    Acad::ErrorStatus subIntersectWith(const AcDbEntity*, AcDb::Intersect type, AcGePoint3dArray& points,
                                       Adesk::GsMarker, Adesk::GsMarker) const override {
      seenType = type;
      // This point is nowhere near the line, so finding it in the result proves that the answer
      // came from this class.
      points.append(AcGePoint3d(7, 7, 7));
      return Acad::eOk;
    }

   public:
    // The starting value differs from the one expected below, so the check fails if the override
    // is not called. It is mutable because the override is const.
    mutable AcDb::Intersect seenType = AcDb::kOnBothOperands;
  };
  Marker marker;
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  AcGePoint3dArray points;
  EXPECT_EQ(line.intersectWith(&marker, AcDb::kExtendThis, points), Acad::eOk);
  ASSERT_EQ(points.length(), 1);
  EXPECT_EQ(marker.seenType, AcDb::kExtendArg) << "the roles are swapped";
  EXPECT_EQ(line.intersectWith(nullptr, AcDb::kOnBothOperands, points), Acad::eNullObjectPointer);
}

}  // namespace
