// What each entity draws through the recording context, its extents, the text alignment
// with the fixed-metric style model, and the simple entities' transforms.
#include <cmath>

#include "EntityTestSupport.h"
#include "display/RecordingDraw.h"

namespace {

using cadhost::gi::PrimitiveKind;
using cadhost::gi::RecordingDraw;

// Draws entities into a recorder and checks the primitives it kept, then checks bounding boxes,
// text placement and transforms on the entities themselves. The entities are local objects that
// are never added to the drawing, which serves text alignment as an argument. Expected values come
// from small shapes whose corners and angles can be worked out by hand.
class DrawTest : public EntityTest {
 protected:
  // The returned reference leads into recording_, which the next call clears first, so results
  // must be read before another entity is drawn. The clearing is also why drawing the same line
  // three times still gives one primitive each time.
  const std::vector<cadhost::gi::RecordedPrimitive>& draw(AcDbEntity& entity) {
    recording_.clear();
    recording_.beginEntity(&entity);
    entity.worldDraw(recording_.worldDraw());
    return recording_.primitives();
  }
  RecordingDraw recording_;
};

TEST_F(DrawTest, EachEntityDrawsItsPrimitive) {
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0));
  ASSERT_EQ(draw(line).size(), 1u);
  EXPECT_EQ(draw(line)[0].kind, PrimitiveKind::kPolyline);
  EXPECT_EQ(draw(line)[0].points.size(), 2u);

  AcDbArc arc(AcGePoint3d(1, 1, 0), AcGeVector3d(0, 0, -1), 2.0, 0.0, kPi / 2);
  const auto& arcs = draw(arc);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_EQ(arcs[0].kind, PrimitiveKind::kCircularArc);
  EXPECT_NEAR(arcs[0].sweepAngle, kPi / 2, 1e-12);
  EXPECT_NEAR(arcs[0].direction.x, -1.0, 1e-12) << "OCS X of normal -Z is world -X";

  AcDbPolyline pline;
  pline.addVertexAt(0, AcGePoint2d(0, 0), 1.0);
  pline.addVertexAt(1, AcGePoint2d(2, 0));
  const auto& plines = draw(pline);
  ASSERT_EQ(plines.size(), 1u);
  EXPECT_EQ(plines[0].kind, PrimitiveKind::kPline);
  ASSERT_TRUE(plines[0].pline.has_value());
  EXPECT_EQ(plines[0].pline->vertices.size(), 2u);
  EXPECT_EQ(plines[0].pline->vertices[0].bulge, 1.0);

  // Joined in the order given, these corners would cross like a bow tie; swapping the last two
  // gives the outline of the square.
  AcDbSolid solid(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0));
  const auto& polygons = draw(solid);
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0].kind, PrimitiveKind::kPolygon);
  EXPECT_EQ(polygons[0].traits.fillType, kAcGiFillAlways);
  ASSERT_EQ(polygons[0].points.size(), 4u);
  expectNear(polygons[0].points[2], AcGePoint3d(1, 1, 0));  // corners in boundary order 0, 1, 3, 2
  EXPECT_EQ(recording_.traits().fillType, kAcGiFillNever) << "the fill type is put back";

  AcDbText text(AcGePoint3d(1, 2, 0), L"AB", AcDbObjectId(), 2.0, kPi / 2);
  const auto& texts = draw(text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].kind, PrimitiveKind::kStyledText);
  EXPECT_EQ(texts[0].text, L"AB");
  ASSERT_TRUE(texts[0].textStyle.has_value());
  EXPECT_EQ(texts[0].textStyle->textSize(), 2.0);
  // The rotation of pi / 2 turns the text's direction from +X to +Y.
  EXPECT_NEAR(texts[0].direction.y, 1.0, 1e-12);
}

using ExtentsTest = EntityTest;

TEST_F(ExtentsTest, CurvesBoxTheirExtremes) {
  AcDbExtents box;
  // The top, (0, 2), is not an end of the arc, so a box of the two end points alone would have no
  // height.
  AcDbArc arc(AcGePoint3d(0, 0, 0), 2.0, 0.0, kPi);  // upper half circle
  ASSERT_EQ(arc.getGeomExtents(box), Acad::eOk);
  expectNear(box.minPoint(), AcGePoint3d(-2, 0, 0));
  expectNear(box.maxPoint(), AcGePoint3d(2, 2, 0));

  AcDbPolyline pline;
  // The chord of 2 is the diameter, so the radius is 1 and the top is (1, 1); the vertices alone
  // would give a maximum y of 0.
  pline.addVertexAt(0, AcGePoint2d(0, 0), -1.0);  // a clockwise half circle, above the chord
  pline.addVertexAt(1, AcGePoint2d(2, 0));
  ASSERT_EQ(pline.getGeomExtents(box), Acad::eOk);
  expectNear(box.minPoint(), AcGePoint3d(0, 0, 0));
  expectNear(box.maxPoint(), AcGePoint3d(2, 1, 0));

  AcDbText text(AcGePoint3d(0, 0, 0), L"ABCD", AcDbObjectId(), 1.0);
  ASSERT_EQ(text.getGeomExtents(box), Acad::eOk);
  // Four characters at height 1.0, each one advance wide.
  EXPECT_NEAR(box.maxPoint().x - box.minPoint().x, 4 * AcGiTextStyle::kAdvance, 1e-12);
  AcDbText empty(AcGePoint3d(0, 0, 0), L"");
  EXPECT_EQ(empty.getGeomExtents(box), Acad::eInvalidExtents);
}

TEST_F(ExtentsTest, TextAlignmentPlacesThePosition) {
  AcDbText text(AcGePoint3d(0, 0, 0), L"ABCD", AcDbObjectId(), 2.0);
  text.setHorizontalMode(AcDb::kTextCenter);
  text.setVerticalMode(AcDb::kTextVertMid);
  text.setAlignmentPoint(AcGePoint3d(10, 10, 0));
  ASSERT_EQ(text.adjustAlignment(db_.get()), Acad::eOk);
  const double width = 4 * AcGiTextStyle::kAdvance * 2.0;
  // Centring moves the start left by half the width. The middle mode moves it down by half the
  // ascent, and at height 2.0 that half equals kAscent itself.
  expectNear(text.position(), AcGePoint3d(10 - width / 2, 10 - AcGiTextStyle::kAscent, 0));

  AcDbText fitted(AcGePoint3d(0, 0, 0), L"AB", AcDbObjectId(), 1.0);
  fitted.setHorizontalMode(AcDb::kTextFit);
  // For fitted text the position and this point are the two ends of the baseline, so they set both
  // its angle and its length.
  fitted.setAlignmentPoint(AcGePoint3d(0, 2.4, 0));
  fitted.adjustAlignment(db_.get());
  EXPECT_NEAR(fitted.rotation(), kPi / 2, 1e-12);
  EXPECT_NEAR(fitted.widthFactor(), 2.0, 1e-12) << "2.4 long for a natural width of 1.2";
}

TEST_F(ExtentsTest, SimpleEntitiesTransform) {
  const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3));
  const AcGeMatrix3d turn = AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis);
  AcDbArc arc(AcGePoint3d(0, 0, 0), 1.0, 0.0, kPi / 2);
  // Turning about the normal adds pi / 2 to both angles, so the arc now runs from pi / 2 to pi.
  arc.transformBy(turn);
  EXPECT_NEAR(arc.startAngle(), kPi / 2, 1e-12);
  EXPECT_NEAR(arc.endAngle(), kPi, 1e-12);
  arc.transformBy(AcGeMatrix3d::scaling(2.0));
  EXPECT_NEAR(arc.radius(), 2.0, 1e-12);
  // A mirror keeps the normal +Z and swaps the ends.
  arc.transformBy(AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis)));
  EXPECT_NEAR(arc.normal().z, 1.0, 1e-12);
  AcGePoint3d start;
  arc.getStartPoint(start);
  // Before the mirror the arc ran from (0, 2) to (-2, 0). Their images are (0, 2) and (2, 0), and
  // counter-clockwise about +Z the arc must now begin at (2, 0).
  expectNear(start, AcGePoint3d(2, 0, 0));

  AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0);
  circle.transformBy(move);
  expectNear(circle.center(), AcGePoint3d(1, 2, 3));

  AcDbText text(AcGePoint3d(1, 0, 0), L"A", AcDbObjectId(), 1.0);
  text.transformBy(turn);
  // The turn is about the origin, so it moves the position from (1, 0) to (0, 1) as well as
  // turning the text.
  expectNear(text.position(), AcGePoint3d(0, 1, 0));
  EXPECT_NEAR(text.rotation(), kPi / 2, 1e-12);

  AcDbExtents before, after;
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  line.getGeomExtents(before);
  line.transformBy(move);
  line.getGeomExtents(after);
  // Moving the old box must give the new one. This holds for a translation; a turned box would in
  // general be larger than the box of the turned line.
  before.transformBy(move);
  expectNear(after.minPoint(), before.minPoint());
  expectNear(after.maxPoint(), before.maxPoint());
}

}  // namespace
