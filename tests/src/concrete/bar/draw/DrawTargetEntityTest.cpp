// The draw target in entity mode: what each call builds from the recorder's traits (circles
// and discs, arcs and circles through points, polylines in the normal's plane, lines, solids
// and boundaries, the copy of a pline's requested part, texts), its fixed answers, and the
// no-ops without an output list.
#include <gtest/gtest.h>

#include <cmath>

#include "concrete/bar/draw/DrawTarget.h"
#include "db/AcDbDatabase.h"
#include "db/DbHostChecks.h"
#include "db/entities/AcDbEntities.h"
#include "gi/AcGiTextStyle.h"
#include "rx/AcRxClass.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Each drawing call on the target appends a newly built entity to the output list, and the tests
// fetch it by position and compare its properties. The traits recorder is state shared by all
// calls: what is set on it stays in force for every later entity of the same test.
class DrawTargetEntityTest : public ::testing::Test {
 protected:
  // Clears what earlier tests may have left in the host, so that the check in TearDown speaks for
  // this test alone.
  void SetUp() override { cadhost::db::resetHostChecks(); }
  void TearDown() override {
    // The list holds bare pointers and frees nothing, so the fixture deletes the entities. They go
    // back to AcDbEntity first, since deleting a void pointer would run no destructor.
    for (int i = 0; i < output_.length(); ++i) delete static_cast<AcDbEntity*>(output_[i]);
    // Checked after the deletion, so that a violation raised while the entities are destroyed is
    // found as well.
    EXPECT_TRUE(cadhost::db::violations().empty());
  }
  // Answers null, with a failure already recorded, when the position is not filled or the entity
  // is of another class. Callers assert on the pointer before using it.
  template <class T>
  T* built(int i) {
    if (i >= output_.length()) {
      ADD_FAILURE() << "only " << output_.length() << " entities were built";
      return nullptr;
    }
    // The void pointer must first become the AcDbEntity pointer again; only then can the class
    // check of cast work on it.
    T* entity = T::cast(static_cast<AcDbEntity*>(output_[i]));
    EXPECT_NE(entity, nullptr) << "entity " << i << " is not a " << T::desc()->name();
    return entity;
  }
  // Two vertices at elevation 2, the first with a bulge and widths.
  static void makeTwoVertices(AcDbPolyline& polyline) {
    polyline.addVertexAt(0, AcGePoint2d(0, 0), 0.25, 0.5, 0.75);
    polyline.addVertexAt(1, AcGePoint2d(3, 0));
    polyline.setElevation(2.0);
  }

  // The list has to stay declared before the target, which is bound to it on construction; members
  // are built in this order and destroyed in reverse.
  AcDbVoidPtrArray output_;
  DrawTarget target_{output_};
};

TEST_F(DrawTargetEntityTest, FixedAnswersAndTheRecorderAsTraits) {
  EXPECT_EQ(target_.mode(), DrawTarget::kEntity);
  EXPECT_FALSE(target_.noVertexDots());
  EXPECT_EQ(target_.regenType(), kAcGiForExplode);
  EXPECT_FALSE(target_.isDragging());
  // Starts away from the origin, so the comparison below shows that the call overwrites its
  // argument.
  AcGePoint3d camera(9, 9, 9);
  target_.cameraLocation(camera);
  EXPECT_EQ(camera, AcGePoint3d::kOrigin);
  target_.cameraTarget(camera);
  EXPECT_EQ(camera, AcGePoint3d::kOrigin);
  // The same object, not a copy: traits set through the drawing interface are the ones the
  // recorder hands to the entities.
  EXPECT_EQ(&target_.subEntityTraits(), &target_.traitsRecorder());
  target_.setSelectionMarker(12);
  EXPECT_EQ(target_.lastSelectionMarker(), 12);
}

TEST_F(DrawTargetEntityTest, FreshRecorderAnswersTheDefaults) {
  const MoRcDrawTraits traits;
  // 256 is the colour index for ByLayer, in agreement with the true colour below.
  EXPECT_EQ(traits.color(), 256);
  EXPECT_TRUE(traits.trueColor().isByLayer());
  EXPECT_TRUE(traits.layerId().isNull());
  EXPECT_TRUE(traits.lineTypeId().isNull());
  EXPECT_EQ(traits.fillType(), kAcGiFillNever);
  EXPECT_EQ(traits.lineWeight(), AcDb::kLnWtByLayer);
  EXPECT_EQ(traits.lineTypeScale(), 1.0);
  EXPECT_EQ(traits.thickness(), 0.0);
}

TEST_F(DrawTargetEntityTest, RecorderKeepsTrueColourAndItsIndex) {
  MoRcDrawTraits traits;
  // The recorder keeps index and true colour in step in both directions: setting one must change
  // the other, or an entity could get a stale colour.
  traits.setTrueColor(AcCmEntityColor(Adesk::UInt16{5}));
  EXPECT_EQ(traits.color(), 5);
  traits.setColor(30);
  EXPECT_EQ(traits.trueColor(), AcCmEntityColor(Adesk::UInt16{30}));
}

TEST_F(DrawTargetEntityTest, TraitsSetThroughTheTargetAreCarriedByTheNextEntity) {
  target_.subEntityTraits().setColor(3);
  target_.subEntityTraits().setLineWeight(AcDb::kLnWt035);
  target_.subEntityTraits().setLineTypeScale(4.0);
  target_.subEntityTraits().setThickness(9.0);
  EXPECT_TRUE(target_.circle(AcGePoint3d(1, 1, 0), 2.0, AcGeVector3d::kZAxis));
  const AcDbCircle* circle = built<AcDbCircle>(0);
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->colorIndex(), 3);
  EXPECT_EQ(circle->lineWeight(), AcDb::kLnWt035);
  EXPECT_EQ(circle->linetypeScale(), 4.0);
  EXPECT_EQ(circle->thickness(), 0.0);  // thickness is not passed on
}

TEST_F(DrawTargetEntityTest, CircleWithFillAlwaysIsADiscHalfARadiusToEitherSide) {
  target_.subEntityTraits().setFillType(kAcGiFillAlways);
  // The disc is a closed polyline of two half circles with a wide line. For radius 2 the vertices
  // lie 1 to either side of the centre at x = 10, and the width of 2 reaches 1 inward and 1
  // outward from that path, filling everything from the centre to the radius.
  target_.circle(AcGePoint3d(10, 5, 1), 2.0, AcGeVector3d::kZAxis);
  const AcDbPolyline* disc = built<AcDbPolyline>(0);
  ASSERT_NE(disc, nullptr);
  ASSERT_EQ(disc->numVerts(), 2u);
  EXPECT_TRUE(disc->isClosed());
  EXPECT_EQ(disc->elevation(), 1.0);
  const AcGePoint2d expected[] = {AcGePoint2d(11, 5), AcGePoint2d(9, 5)};
  for (unsigned int i = 0; i < 2; ++i) {
    AcGePoint2d point;
    double bulge = 0.0, startWidth = 0.0, endWidth = 0.0;
    disc->getPointAt(i, point);
    disc->getBulgeAt(i, bulge);
    disc->getWidthsAt(i, startWidth, endWidth);
    EXPECT_EQ(point, expected[i]);
    // A bulge of 1 is the tangent of a quarter of 180 degrees, a half circle; two of them close
    // the ring.
    EXPECT_EQ(bulge, 1.0);
    EXPECT_EQ(startWidth, 2.0);
    EXPECT_EQ(endWidth, 2.0);
  }
}

TEST_F(DrawTargetEntityTest, ThroughThreePointsACircleOrAnArcUnlessCollinear) {
  // All three points lie on the circle of radius 2 about the origin, so centre and radius are
  // known beforehand.
  const AcGePoint3d start(2, 0, 0), middle(0, 2, 0), end(-2, 0, 0);
  target_.circleThrough(start, middle, end);
  // Passing the points in reverse must not swap the ends of the arc. With the normal turned over,
  // the arc still runs from its first point to its last, as checked below.
  target_.arcThrough(end, middle, start);  // clockwise: normal -Z
  // Three points on the X axis define no circle, and neither do the two equal points in the next
  // call. Both calls add nothing, so the list stays at two entities.
  target_.arcThrough(start, AcGePoint3d(1, 0, 0), AcGePoint3d(-1, 0, 0));
  target_.circleThrough(start, start, end);
  ASSERT_EQ(output_.length(), 2);
  const AcDbCircle* circle = built<AcDbCircle>(0);
  ASSERT_NE(circle, nullptr);
  EXPECT_TRUE(circle->center().isEqualTo(AcGePoint3d::kOrigin));
  EXPECT_NEAR(circle->radius(), 2.0, 1e-12);
  const AcDbArc* arc = built<AcDbArc>(1);
  ASSERT_NE(arc, nullptr);
  AcGePoint3d arcStart, arcEnd;
  arc->getStartPoint(arcStart);
  arc->getEndPoint(arcEnd);
  EXPECT_TRUE(arcStart.isEqualTo(end));
  EXPECT_TRUE(arcEnd.isEqualTo(start));
  EXPECT_NEAR(arc->totalAngle(), kPi, 1e-12);
}

TEST_F(DrawTargetEntityTest, CentreArcsMeshesAndDrawablesBuildNothing) {
  const AcGePoint3d grid[] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0)};
  // These calls answer true although nothing is built, so the answer does not tell whether an
  // entity was added.
  EXPECT_TRUE(target_.circularArc(AcGePoint3d::kOrigin, 1.0, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, kPi));
  EXPECT_TRUE(target_.mesh(2, 2, grid));
  EXPECT_TRUE(target_.draw(nullptr));
  EXPECT_EQ(output_.length(), 0);
}

TEST_F(DrawTargetEntityTest, PolylineLiesInThePlaneOfItsNormalAtTheLastPointsElevation) {
  // The heights differ on purpose: a flat polyline has a single elevation, and the 3 of the last
  // point wins over the 1 of the others.
  const AcGePoint3d flat[] = {AcGePoint3d(0, 0, 1), AcGePoint3d(2, 0, 1), AcGePoint3d(2, 2, 3)};
  target_.polyline(3, flat);
  const AcGeVector3d side = AcGeVector3d::kXAxis;
  // These points lie in the plane x = 5, upright to the drawing plane. The polyline stores them as
  // plane coordinates, and reading them back in space has to give the same points.
  const AcGePoint3d upright[] = {AcGePoint3d(5, 0, 0), AcGePoint3d(5, 2, 0), AcGePoint3d(5, 2, 2)};
  target_.polyline(3, upright, &side, 7);
  // A single point makes no polyline, so this call leaves the count at two.
  target_.polyline(1, flat);
  ASSERT_EQ(output_.length(), 2);

  const AcDbPolyline* first = built<AcDbPolyline>(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->elevation(), 3.0);
  EXPECT_EQ(first->normal(), AcGeVector3d::kZAxis);
  EXPECT_FALSE(first->isClosed());
  const AcDbPolyline* second = built<AcDbPolyline>(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->normal(), AcGeVector3d::kXAxis);
  for (unsigned int i = 0; i < 3; ++i) {
    AcGePoint3d vertex;
    second->getPointAt(i, vertex);
    EXPECT_TRUE(vertex.isEqualTo(upright[i])) << "vertex " << i;
  }
}

TEST_F(DrawTargetEntityTest, PolygonsByFillAndCornerCount) {
  // Only the first corner is raised, which shows that the boundary takes its elevation from the
  // first point, whereas polyline takes it from the last.
  const AcGePoint3d p[] = {AcGePoint3d(0, 0, 0.5), AcGePoint3d(4, 0, 0), AcGePoint3d(4, 3, 0), AcGePoint3d(0, 3, 0),
                           AcGePoint3d(-1, 1, 0)};
  // The fill type is the recorder's default here, so four corners give an outline; the same call
  // after the change of fill gives a solid.
  target_.polygon(4, p);  // fill never: closed polyline
  target_.polygon(2, p);  // a line
  target_.subEntityTraits().setFillType(kAcGiFillAlways);
  target_.polygon(4, p);  // solid, corners zig-zag
  target_.polygon(3, p);  // solid
  target_.polygon(5, p);  // nothing
  target_.polygon(2, p);  // a line
  // Six calls, five entities: a solid has at most four corners, so the filled polygon with five is
  // left out.
  ASSERT_EQ(output_.length(), 5);

  const AcDbPolyline* boundary = built<AcDbPolyline>(0);
  ASSERT_NE(boundary, nullptr);
  EXPECT_TRUE(boundary->isClosed());
  EXPECT_EQ(boundary->numVerts(), 4u);
  EXPECT_EQ(boundary->elevation(), 0.5);
  AcGePoint2d corner2d;
  boundary->getPointAt(2, corner2d);
  EXPECT_EQ(corner2d, AcGePoint2d(4, 3));
  EXPECT_NE(built<AcDbLine>(1), nullptr);
  const AcDbSolid* quad = built<AcDbSolid>(2);
  ASSERT_NE(quad, nullptr);
  AcGePoint3d corner;
  // A solid expects its corners in zig-zag order, so the last two of the polygon are exchanged:
  // position 2 holds p[3] and position 3 holds p[2]. Passed on unchanged, the square would become
  // a bow tie.
  quad->getPointAt(2, corner);
  EXPECT_EQ(corner, p[3]);
  quad->getPointAt(3, corner);
  EXPECT_EQ(corner, p[2]);
  EXPECT_NE(built<AcDbSolid>(3), nullptr);
  EXPECT_NE(built<AcDbLine>(4), nullptr);
}

TEST_F(DrawTargetEntityTest, PlineCopiesTheRequestedVerticesOnly) {
  AcDbPolyline two;
  makeTwoVertices(two);
  AcDbPolyline three;
  makeTwoVertices(three);
  three.addVertexAt(2, AcGePoint2d(3, 4), -0.5);

  // A count of 0 stands for the whole pline only when it starts at vertex 0. Starting at vertex 1,
  // as in the third call, it gives that one vertex.
  EXPECT_TRUE(target_.pline(two, 0, 0));    // whole: both vertices
  EXPECT_TRUE(target_.pline(two, 1, 1));    // 1 + 1 is not below 2: nothing
  EXPECT_TRUE(target_.pline(three, 1, 0));  // one vertex
  // One segment from vertex 1 needs vertices 1 and 2, and 1 + 1 is below the 3 vertices there are,
  // so both are copied.
  EXPECT_TRUE(target_.plineWithMarkers(three, 1, 1));
  ASSERT_EQ(output_.length(), 3);

  const AcDbPolyline* whole = built<AcDbPolyline>(0);
  ASSERT_NE(whole, nullptr);
  ASSERT_EQ(whole->numVerts(), 2u);
  double bulge = 0.0, startWidth = 0.0, endWidth = 0.0;
  whole->getBulgeAt(0, bulge);
  whole->getWidthsAt(0, startWidth, endWidth);
  EXPECT_EQ(bulge, 0.25);
  EXPECT_EQ(startWidth, 0.5);
  EXPECT_EQ(endWidth, 0.75);
  EXPECT_EQ(whole->elevation(), 2.0);

  const AcDbPolyline* single = built<AcDbPolyline>(1);
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->numVerts(), 1u);
  const AcDbPolyline* last = built<AcDbPolyline>(2);
  ASSERT_NE(last, nullptr);
  ASSERT_EQ(last->numVerts(), 2u);
  AcGePoint2d point;
  last->getPointAt(1, point);
  EXPECT_EQ(point, AcGePoint2d(3, 4));
  EXPECT_FALSE(last->isClosed());
}

TEST_F(DrawTargetEntityTest, TextOnlyForATerminatedString) {
  AcGiTextStyle style;
  style.setTextSize(2.5);
  style.setXScale(0.8);
  const AcGePoint3d position(1, 2, 0);
  // The explicit length 5 equals the length of the string and still gives no text; only -1, for a
  // string that ends at its terminator, builds one. The call answers true either way.
  EXPECT_TRUE(target_.text(position, AcGeVector3d::kZAxis, AcGeVector3d(1, -1, 0), L"HELLO", 5, Adesk::kFalse, style,
                           AcDbObjectId()));
  EXPECT_EQ(output_.length(), 0);
  EXPECT_TRUE(target_.text(position, AcGeVector3d::kZAxis, AcGeVector3d(1, -1, 0), L"HELLO", -1, Adesk::kFalse,
                           style, AcDbObjectId()));
  const AcDbText* text = built<AcDbText>(0);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text->textStringConst(), L"HELLO");
  EXPECT_EQ(text->position(), position);
  EXPECT_EQ(text->height(), 2.5);
  EXPECT_EQ(text->widthFactor(), 0.8);
  // The direction (1, -1) points 45 degrees below the X axis, which is stored as the positive
  // angle of 315 degrees, or 7/4 pi.
  EXPECT_NEAR(text->rotation(), 7.0 / 4.0 * kPi, 1e-12);
}

TEST_F(DrawTargetEntityTest, WithoutAnOutputListEverythingIsANoOpAnsweringOne) {
  // The cast selects the constructor that takes a pointer, the only way to make a target without a
  // list.
  DrawTarget orphan(static_cast<AcDbVoidPtrArray*>(nullptr));
  const AcGePoint3d p[] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0)};
  AcDbPolyline polyline;
  makeTwoVertices(polyline);
  AcGiTextStyle style;
  // With this fill the circle and the polygon go the way of the disc and the solid, so those
  // branches too are run without a list.
  orphan.subEntityTraits().setFillType(kAcGiFillAlways);
  EXPECT_TRUE(orphan.circle(p[0], 1.0, AcGeVector3d::kZAxis));
  EXPECT_TRUE(orphan.circleThrough(p[0], p[1], p[2]));
  EXPECT_TRUE(orphan.arcThrough(p[0], p[1], p[2]));
  EXPECT_TRUE(orphan.polyline(3, p));
  EXPECT_TRUE(orphan.polygon(3, p));
  EXPECT_TRUE(orphan.pline(polyline));
  EXPECT_TRUE(orphan.text(p[0], AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, L"A", -1, Adesk::kFalse, style,
                          AcDbObjectId()));
  EXPECT_EQ(orphan.regenType(), kAcGiForExplode);
}

}  // namespace
