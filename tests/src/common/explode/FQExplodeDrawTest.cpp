// Explode capture: the fixed answers of the context, the traits it keeps, and what each
// primitive turns into (with the traits stamped): circles and filled discs, arcs, merged
// lines, solids and boundaries, texts of both forms, the pline copy, and the ignored ones.
#include <cmath>

#include "ExplodeTestSupport.h"
#include "common/explode/FQExplodeDraw.h"
#include "db/AcDbTextStyleTable.h"
#include "db/TextStyleRecords.h"
#include "db/entities/AcDbEntities.h"
#include "gi/AcGiTextStyle.h"

namespace {

// Feeds drawing primitives into the capture and inspects the entities it appends to the fixture's
// output list. Traits set beforehand act as shared state: the fill type chooses between outline
// and filled form, and colour, layer, linetype and linetype scale are stamped on what is built. So
// a test sets its traits first, calls a primitive next and reads the list last. The built entities
// belong to no database, and the fixture deletes them after the test. The final test replaces
// direct calls with the world draw of real entities.
constexpr double kPi = 3.14159265358979323846;

class FQExplodeDrawTest : public ExplodeTest {
 protected:
  // Writes into the base fixture's list, which is constructed before this member and destroyed
  // after it.
  FQExplodeDraw explode_{output_};
  AcGiWorldGeometry& geometry() { return explode_.geometry(); }
  AcGiSubEntityTraits& traits() { return explode_.subEntityTraits(); }
};

TEST_F(FQExplodeDrawTest, AnswersTheFixedQueriesOfAStandardDisplay) {
  EXPECT_EQ(explode_.regenType(), kAcGiStandardDisplay);
  EXPECT_FALSE(explode_.regenAbort());
  EXPECT_FALSE(explode_.isDragging());
  EXPECT_EQ(explode_.deviation(kAcGiMaxDevForCurve, AcGePoint3d(5, 5, 5)), 1.0);
  EXPECT_EQ(explode_.numberOfIsolines(), 15u);
  EXPECT_EQ(explode_.rawGeometry(), &explode_.geometry());
  // SetUp made this database the working one, and the context must name the same one.
  EXPECT_EQ(explode_.context()->database(), &database_);
}

TEST_F(FQExplodeDrawTest, TraitsKeepWhatTheyStampAndIgnoreTrueColourAndMarkers) {
  EXPECT_EQ(traits().color(), 256);
  EXPECT_TRUE(traits().layerId().isNull());
  EXPECT_TRUE(traits().lineTypeId().isNull());
  EXPECT_EQ(traits().lineTypeScale(), 1.0);
  EXPECT_EQ(traits().thickness(), 1.0);
  EXPECT_EQ(traits().fillType(), kAcGiFillNever);

  traits().setColor(3);
  traits().setLayer(layer_);
  traits().setLineType(linetype_);
  traits().setLineWeight(AcDb::kLnWt050);
  traits().setLineTypeScale(2.5);
  traits().setThickness(4.0);
  traits().setFillType(kAcGiFillAlways);
  // True colour comes after the index 3 was set: it must neither replace that index nor be
  // answered by the getter.
  traits().setTrueColor(AcCmEntityColor(10, 20, 30));
  traits().setSelectionMarker(77);
  EXPECT_EQ(traits().color(), 3);
  EXPECT_EQ(traits().layerId(), layer_);
  EXPECT_EQ(traits().lineTypeId(), linetype_);
  EXPECT_EQ(traits().lineWeight(), AcDb::kLnWt050);
  EXPECT_EQ(traits().lineTypeScale(), 2.5);
  EXPECT_EQ(traits().thickness(), 4.0);
  EXPECT_EQ(traits().fillType(), kAcGiFillAlways);
  EXPECT_EQ(traits().trueColor(), AcCmEntityColor());  // not the stored index either
}

TEST_F(FQExplodeDrawTest, CircleWithDefaultTraitsKeepsThePlatformDefaults) {
  EXPECT_TRUE(geometry().circle(AcGePoint3d(1, 2, 3), 4.0, AcGeVector3d::kZAxis));
  ASSERT_EQ(output_.length(), 1);
  const AcDbCircle* circle = built<AcDbCircle>(0);
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->center(), AcGePoint3d(1, 2, 3));
  EXPECT_EQ(circle->radius(), 4.0);
  EXPECT_EQ(circle->colorIndex(), 256);
  // No layer or linetype was set in the traits, so the ids stay null rather than naming a default
  // record.
  EXPECT_TRUE(circle->layerId().isNull());
  EXPECT_TRUE(circle->linetypeId().isNull());
  EXPECT_EQ(circle->linetypeScale(), 1.0);
  EXPECT_TRUE(circle->objectId().isNull());  // not in any database
}

TEST_F(FQExplodeDrawTest, StampCarriesColourLayerLinetypeAndScaleButNotWeightOrThickness) {
  traits().setColor(1);
  traits().setLayer(layer_);
  traits().setLineType(linetype_);
  traits().setLineTypeScale(3.0);
  // Weight and thickness get values unlike an entity's defaults, so a stamp that carried them
  // would show in the last two checks.
  traits().setLineWeight(AcDb::kLnWt050);
  traits().setThickness(7.0);
  geometry().circle(AcGePoint3d::kOrigin, 1.0, AcGeVector3d::kZAxis);
  const AcDbCircle* circle = built<AcDbCircle>(0);
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->colorIndex(), 1);
  EXPECT_EQ(circle->layerId(), layer_);
  EXPECT_EQ(circle->linetypeId(), linetype_);
  EXPECT_EQ(circle->linetypeScale(), 3.0);
  EXPECT_EQ(circle->lineWeight(), AcDb::kLnWtByLayer);
  EXPECT_EQ(circle->thickness(), 0.0);
}

TEST_F(FQExplodeDrawTest, FilledCircleBecomesAClosedTwoVertexWidePolyline) {
  traits().setFillType(kAcGiFillAlways);
  // The disc is a thick ring without a hole. For radius 2 the centre line has radius 1, which puts
  // the vertices at x = 10 + 1 and 10 - 1; a width of 2 then covers the distances 0 to 2 from the
  // centre.
  geometry().circle(AcGePoint3d(10, 5, 0.5), 2.0, AcGeVector3d::kZAxis);
  const AcDbPolyline* disc = built<AcDbPolyline>(0);
  ASSERT_NE(disc, nullptr);
  ASSERT_EQ(disc->numVerts(), 2u);
  EXPECT_TRUE(disc->isClosed());
  AcGePoint2d first, second;
  disc->getPointAt(0, first);
  disc->getPointAt(1, second);
  EXPECT_EQ(first, AcGePoint2d(11, 5));
  EXPECT_EQ(second, AcGePoint2d(9, 5));
  for (unsigned int i = 0; i < 2; ++i) {
    double bulge = 0.0;
    disc->getBulgeAt(i, bulge);
    // Bulge 1 is a half circle, so two such segments close the ring.
    EXPECT_EQ(bulge, 1.0);
  }
  double width = 0.0;
  ASSERT_EQ(disc->getConstantWidth(width), Acad::eOk);
  EXPECT_EQ(width, 2.0);
  EXPECT_EQ(disc->elevation(), 0.5);
  EXPECT_EQ(disc->normal(), AcGeVector3d::kZAxis);
}

TEST_F(FQExplodeDrawTest, FilledDiscOfATiltedNormalIsCentredOnTheWorldCentre) {
  traits().setFillType(kAcGiFillAlways);
  const AcGePoint3d center(3, -2, 7);
  // A polyline stores its points in the plane of its normal, so the world centre has to be
  // converted first. With normal X the plane's axes are world Y and Z: (3, -2, 7) becomes the
  // point (-2, 7) at elevation 3. Using the world x and y unconverted would put the disc
  // elsewhere.
  geometry().circle(center, 2.0, AcGeVector3d::kXAxis);
  const AcDbPolyline* disc = built<AcDbPolyline>(0);
  ASSERT_NE(disc, nullptr);
  AcGePoint3d first, second;
  // The three-dimensional overload answers world points, so their middle can be compared with the
  // centre directly. Which vertex comes first does not matter here.
  disc->getPointAt(0, first);
  disc->getPointAt(1, second);
  const AcGePoint3d middle = first + (second - first) / 2.0;
  EXPECT_TRUE(middle.isEqualTo(center)) << middle.x << " " << middle.y << " " << middle.z;
  EXPECT_NEAR(first.distanceTo(second), 2.0, 1e-12);
  EXPECT_EQ(disc->normal(), AcGeVector3d::kXAxis);
}

TEST_F(FQExplodeDrawTest, ArcFromCentreStartsAtTheStartVectorAndSweeps) {
  // Only the direction of the start vector counts: its length 3 must not replace the radius 2. It
  // points along Y, so the arc starts at 90 degrees and a sweep of 90 ends it at 180.
  geometry().circularArc(AcGePoint3d(1, 1, 0), 2.0, AcGeVector3d::kZAxis, AcGeVector3d(0, 3, 0), kPi / 2);
  const AcDbArc* arc = built<AcDbArc>(0);
  ASSERT_NE(arc, nullptr);
  EXPECT_NEAR(arc->startAngle(), kPi / 2, 1e-12);
  EXPECT_NEAR(arc->endAngle(), kPi, 1e-12);
  EXPECT_EQ(arc->radius(), 2.0);
}

// Counter-clockwise and clockwise point orders (the latter gives an arc with normal -Z): the
// built arc must run through the same ends.
TEST_F(FQExplodeDrawTest, ArcThroughThreePointsRunsBetweenTheGivenEnds) {
  struct Case {
    AcGePoint3d start, middle, end;
  };
  // The second row is the first one reversed. The third lies off the origin, on a circle of radius
  // 2 about (3, 2, 1), so centre and elevation are tested too.
  const Case cases[] = {
      {AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(-1, 0, 0)},
      {AcGePoint3d(-1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(1, 0, 0)},
      {AcGePoint3d(5, 2, 1), AcGePoint3d(3, 4, 1), AcGePoint3d(1, 2, 1)},
  };
  for (const Case& c : cases) geometry().circularArc(c.start, c.middle, c.end);
  ASSERT_EQ(output_.length(), 3);
  for (int i = 0; i < 3; ++i) {
    const AcDbArc* arc = built<AcDbArc>(i);
    ASSERT_NE(arc, nullptr);
    AcGePoint3d start, end;
    arc->getStartPoint(start);
    arc->getEndPoint(end);
    EXPECT_TRUE(start.isEqualTo(cases[i].start)) << "case " << i;
    EXPECT_TRUE(end.isEqualTo(cases[i].end)) << "case " << i;
  }
  const AcDbArc* clockwise = built<AcDbArc>(1);
  // An arc runs counter-clockwise about its normal. To start at (-1, 0, 0) and pass (0, 1, 0), it
  // must be seen from below; with normal +Z its ends would be swapped.
  EXPECT_EQ(clockwise->normal(), -AcGeVector3d::kZAxis);
}

TEST_F(FQExplodeDrawTest, CollinearPointsBuildNoArc) {
  // No circle passes through three points on one line. The primitive still answers true, so only
  // the empty list shows that nothing was built.
  EXPECT_TRUE(geometry().circularArc(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(2, 0, 0)));
  EXPECT_EQ(output_.length(), 0);
}

TEST_F(FQExplodeDrawTest, PolylineMergesSegmentsThatGoOnInTheSameDirection) {
  traits().setColor(4);
  // The first two segments both run along +X and join into one line from x = 0 to x = 2; the turn
  // at (2, 0, 0) starts the second line.
  const AcGePoint3d points[] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(2, 0, 0),
                                AcGePoint3d(2, 1, 0)};
  EXPECT_TRUE(geometry().polyline(4, points));
  ASSERT_EQ(output_.length(), 2);
  const AcDbLine* first = built<AcDbLine>(0);
  const AcDbLine* second = built<AcDbLine>(1);
  ASSERT_TRUE(first != nullptr && second != nullptr);
  EXPECT_EQ(first->startPoint(), AcGePoint3d(0, 0, 0));
  EXPECT_EQ(first->endPoint(), AcGePoint3d(2, 0, 0));
  EXPECT_EQ(second->startPoint(), AcGePoint3d(2, 0, 0));
  EXPECT_EQ(second->endPoint(), AcGePoint3d(2, 1, 0));
  // Checked on the second line, to show that the stamp is not limited to the first piece.
  EXPECT_EQ(second->colorIndex(), 4);
}

TEST_F(FQExplodeDrawTest, PolylineThatTurnsBackIsNotMerged) {
  // All three points lie on one line, but the second segment runs back. Merging by the line alone
  // would leave 0 to 1 and lose the stretch up to 2.
  const AcGePoint3d points[] = {AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(1, 0, 0)};
  geometry().polyline(3, points);
  EXPECT_EQ(output_.length(), 2);
}

TEST_F(FQExplodeDrawTest, PolylineOfOnePointBuildsNothing) {
  // One point has no segment, so the call succeeds with an empty result.
  const AcGePoint3d point(1, 1, 1);
  EXPECT_TRUE(geometry().polyline(1, &point));
  EXPECT_EQ(output_.length(), 0);
}

TEST_F(FQExplodeDrawTest, FilledPolygonsBecomeSolidsInZigZagCornerOrder) {
  traits().setFillType(kAcGiFillAlways);
  const AcGePoint3d triangle[] = {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(0, 3, 0)};
  const AcGePoint3d square[] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0),
                                AcGePoint3d(0, 1, 0)};
  geometry().polygon(3, triangle);
  geometry().polygon(4, square);
  ASSERT_EQ(output_.length(), 2);
  const AcDbSolid* solid3 = built<AcDbSolid>(0);
  const AcDbSolid* solid4 = built<AcDbSolid>(1);
  ASSERT_TRUE(solid3 != nullptr && solid4 != nullptr);
  AcGePoint3d corner;
  // For a triangle the third point keeps its place as corner 2; the swap below concerns four
  // corners only.
  solid3->getPointAt(2, corner);
  EXPECT_EQ(corner, AcGePoint3d(0, 3, 0));
  // A solid takes its corners in zigzag, not round the outline, so the last two change places:
  // corner 2 is square[3] and corner 3 is square[2]. In outline order the square would be filled
  // as a bow tie.
  const int expectedOrder[] = {0, 1, 3, 2};
  for (Adesk::UInt16 i = 0; i < 4; ++i) {
    solid4->getPointAt(i, corner);
    EXPECT_EQ(corner, square[expectedOrder[i]]) << "corner " << i;
  }
}

TEST_F(FQExplodeDrawTest, UnfilledPolygonBecomesAClosedBoundaryInItsPlane) {
  // A description's rectangular bubble, drawn without fill, at elevation 2.
  const AcGePoint3d box[] = {AcGePoint3d(0, 0, 2), AcGePoint3d(3, 0, 2), AcGePoint3d(3, 1, 2),
                             AcGePoint3d(0, 1, 2)};
  // The fill type is left at its initial kAcGiFillNever, which is what selects the boundary
  // instead of a solid.
  geometry().polygon(4, box);
  const AcDbPolyline* boundary = built<AcDbPolyline>(0);
  ASSERT_NE(boundary, nullptr);
  EXPECT_TRUE(boundary->isClosed());
  ASSERT_EQ(boundary->numVerts(), 4u);
  for (unsigned int i = 0; i < 4; ++i) {
    AcGePoint3d vertex;
    // World points are read, so the comparison also covers the elevation of 2 and not just the
    // shape.
    boundary->getPointAt(i, vertex);
    EXPECT_TRUE(vertex.isEqualTo(box[i])) << "vertex " << i;
  }
}

TEST_F(FQExplodeDrawTest, TextsOfBothFormsTakeTheRotationOfTheirDirection) {
  // The direction points 45 degrees below the X axis. The rotation is expected as 315 degrees, 7/4
  // of pi, and not as -45.
  const AcGeVector3d direction(1, -1, 0);
  geometry().text(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, direction, 2.5, 0.8, 0.1, L"A1");
  AcGiTextStyle style;
  // This form of the primitive has no height or width arguments, so both must come from the style.
  style.setTextSize(3.5);
  style.setXScale(0.7);
  // Length -1 means the text runs to its terminator, so both characters are expected back.
  geometry().text(AcGePoint3d(4, 5, 0), AcGeVector3d::kZAxis, direction, L"B2", -1, Adesk::kFalse, style);
  ASSERT_EQ(output_.length(), 2);

  const AcDbText* plain = built<AcDbText>(0);
  ASSERT_NE(plain, nullptr);
  EXPECT_NEAR(plain->rotation(), 7.0 / 4.0 * kPi, 1e-12);
  EXPECT_EQ(plain->position(), AcGePoint3d(1, 2, 0));
  EXPECT_EQ(plain->height(), 2.5);
  EXPECT_EQ(plain->widthFactor(), 0.8);
  EXPECT_EQ(plain->oblique(), 0.1);
  EXPECT_STREQ(plain->textStringConst(), L"A1");

  const AcDbText* styled = built<AcDbText>(1);
  ASSERT_NE(styled, nullptr);
  EXPECT_NEAR(styled->rotation(), 7.0 / 4.0 * kPi, 1e-12);
  EXPECT_EQ(styled->height(), 3.5);
  EXPECT_EQ(styled->widthFactor(), 0.7);
  EXPECT_STREQ(styled->textStringConst(), L"B2");
  // The style record the platform finds or makes for the style.
  ASSERT_FALSE(styled->textStyle().isNull());
  AcGiTextStyle fromRecord;
  // Reading the record back shows that the text refers to a style with these values, beyond
  // carrying them itself.
  ASSERT_EQ(fromAcDbTextStyle(fromRecord, styled->textStyle()), Acad::eOk);
  EXPECT_EQ(fromRecord.textSize(), 3.5);
  EXPECT_EQ(fromRecord.xScale(), 0.7);
}

TEST_F(FQExplodeDrawTest, PlineIsCopiedWholeAndStampedWithTheTraits) {
  AcDbPolyline source;
  // Bulge and widths differ from the defaults of addVertexAt, so a copy made from the points alone
  // would fail below.
  source.addVertexAt(0, AcGePoint2d(0, 0), 0.5, 0.1, 0.2);
  source.addVertexAt(1, AcGePoint2d(4, 0));
  source.addVertexAt(2, AcGePoint2d(4, 3));
  source.setClosed(Adesk::kTrue);
  source.setElevation(1.5);
  source.setColorIndex(5);
  traits().setColor(2);
  traits().setLayer(layer_);

  EXPECT_TRUE(geometry().pline(source, 1, 1));  // index and count are not used
  const AcDbPolyline* copy = built<AcDbPolyline>(0);
  ASSERT_NE(copy, nullptr);
  // The source lives on the stack while the fixture deletes whatever is in the list, so the list
  // must hold a separate object.
  ASSERT_NE(copy, &source);
  ASSERT_EQ(copy->numVerts(), 3u);
  EXPECT_TRUE(copy->isClosed());
  EXPECT_EQ(copy->elevation(), 1.5);
  double bulge = 0.0, startWidth = 0.0, endWidth = 0.0;
  copy->getBulgeAt(0, bulge);
  copy->getWidthsAt(0, startWidth, endWidth);
  EXPECT_EQ(bulge, 0.5);
  EXPECT_EQ(startWidth, 0.1);
  EXPECT_EQ(endWidth, 0.2);
  AcGePoint2d last;
  copy->getPointAt(2, last);
  EXPECT_EQ(last, AcGePoint2d(4, 3));
  // The source had colour 5; the traits' 2 replaces it, so the stamp comes after the copying.
  EXPECT_EQ(copy->colorIndex(), 2);
  EXPECT_EQ(copy->layerId(), layer_);
}

TEST_F(FQExplodeDrawTest, IgnoredPrimitivesBuildNothingAndAnswerAsThePlatformDoes) {
  const AcGePoint3d points[] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0),
                                AcGePoint3d(0, 1, 0)};
  // A face list gives the number of corners and then their indices: one triangle over points 0, 1
  // and 2, four entries in all.
  const Adesk::Int32 faces[] = {3, 0, 1, 2};
  // The circle through three points is ignored, although the form with centre and radius is
  // captured.
  EXPECT_TRUE(geometry().circle(points[0], points[1], points[2]));
  EXPECT_TRUE(geometry().mesh(2, 2, points));
  EXPECT_TRUE(geometry().shell(4, points, 4, faces));
  EXPECT_TRUE(geometry().xline(points[0], points[1]));
  EXPECT_TRUE(geometry().ray(points[0], points[1]));
  EXPECT_TRUE(geometry().pushClipBoundary(nullptr));
  EXPECT_TRUE(geometry().pushModelTransform(AcGeVector3d::kXAxis));
  EXPECT_TRUE(geometry().popModelTransform());
  // From here on the ignored primitives answer false, unlike the group above. A caller sees the
  // difference, so the two groups are kept apart.
  EXPECT_FALSE(geometry().ellipticalArc(points[0], AcGeVector3d::kZAxis, 2.0, 1.0, 0.0, kPi, 0.0));
  EXPECT_FALSE(geometry().draw(nullptr));
  EXPECT_FALSE(geometry().rowOfDots(3, points[0], AcGeVector3d::kXAxis));
  const Adesk::UInt32 positions[] = {1};
  const Adesk::UInt32 counts[] = {4};
  EXPECT_FALSE(geometry().polyPolygon(1, positions, points, counts, points));
  EXPECT_EQ(output_.length(), 0);

  // The matrix starts as a translation rather than the identity, so a call that wrote an identity
  // into it would be noticed.
  AcGeMatrix3d untouched = AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3));
  geometry().getModelToWorldTransform(untouched);
  EXPECT_EQ(untouched, AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3)));
}

// An entity's own world draw run against the capture: the polyline's pline primitive and
// the text's styled text come back as entities.
TEST_F(FQExplodeDrawTest, HostEntitiesDrawnIntoTheCaptureComeBackAsEntities) {
  AcDbPolyline polyline;
  polyline.addVertexAt(0, AcGePoint2d(0, 0));
  polyline.addVertexAt(1, AcGePoint2d(2, 2));
  AcDbText text(AcGePoint3d(1, 1, 0), L"P12", AcDbObjectId(), 2.0, 0.0);
  // The entities call the primitives themselves here, so the arguments are the host's own rather
  // than chosen by the test. Both originals stay on the stack, and the list receives new objects.
  EXPECT_TRUE(polyline.worldDraw(&explode_));
  EXPECT_TRUE(text.worldDraw(&explode_));
  ASSERT_EQ(output_.length(), 2);
  EXPECT_NE(built<AcDbPolyline>(0), nullptr);
  const AcDbText* copy = built<AcDbText>(1);
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->textStringConst(), L"P12");
  // The height reaches the capture inside the style that the text passes along.
  EXPECT_EQ(copy->height(), 2.0);
}

}  // namespace
