// The recording context: each primitive is kept with its arguments and the traits in force,
// the queries answer their settings, transforms compose, nested drawables draw one level
// deeper with their traits put back.
#include <cmath>
#include <stdexcept>
#include <vector>

#include "GiTestSupport.h"
#include "display/RecordingDraw.h"
#include "gi/AcGiPrimitiveData.h"

using cadhost::gi::PrimitiveKind;
using cadhost::gi::RecordedPrimitive;
using cadhost::gi::RecordingDraw;

namespace {

// These tests draw through the world and viewport contexts of a RecordingDraw and then read back
// what it kept. The path is the same throughout: settings or traits are set first, a geometry call
// follows, and the primitive it leaves carries the state in force at that moment. The two contexts
// share one set of traits and one set of regeneration settings, so several tests set a value on
// one side and read it on the other. Each test makes its own recording, so what one test draws or
// sets cannot reach the next.
class RecordingDrawTest : public GiTest {};

// A right triangle with legs 4 and 3 in the plane z = 0. The points stand at namespace scope, so
// the table's lambdas can use them without a capture.
const AcGePoint3d kP0(0.0, 0.0, 0.0), kP1(4.0, 0.0, 0.0), kP2(4.0, 3.0, 0.0);
const AcGeVector3d kZ(0.0, 0.0, 1.0);

// One row of the table. The fields shared by all kinds are checked in the loop, so `check` looks
// only at the arguments that belong to its own call.
struct PrimitiveCase {
  const char* name;
  // Must make exactly one geometry call, because the loop expects one primitive per row. Its
  // result is that call's own answer.
  std::function<Adesk::Boolean(AcGiWorldGeometry&)> draw;
  PrimitiveKind kind;
  std::function<void(const RecordedPrimitive&)> check;
};

TEST_F(RecordingDrawTest, EachPrimitiveIsRecordedWithItsArgumentsAndTheTraitsInForce) {
  // The arrays are static so that the lambdas below, which capture nothing, may name them.
  static const AcGePoint3d kTriangle[3] = {kP0, kP1, kP2};
  // Two rows of two points: y = 0 first, then y = 1.
  static const AcGePoint3d kGrid[4] = {kP0, kP1, AcGePoint3d(0, 1, 0), AcGePoint3d(4, 1, 0)};
  static const AcGeVector3d kNormals[4] = {kZ, kZ, kZ, kZ};
  // A face list holds a vertex count followed by that many indices: 3, then 0, 1, 2. The 4 passed
  // to `shell` is therefore the length of this array, not a number of faces.
  static const Adesk::Int32 kFaces[4] = {3, 0, 1, 2};
  const std::vector<PrimitiveCase> cases = {
      {"circle", [](AcGiWorldGeometry& g) { return g.circle(kP1, 2.5, kZ); }, PrimitiveKind::kCircle,
       [](const RecordedPrimitive& p) {
         EXPECT_EQ(p.center, kP1);
         // Compared without a tolerance: the radius is stored as it was passed, not computed.
         EXPECT_EQ(p.radius, 2.5);
         EXPECT_EQ(p.normal, kZ);
       }},
      {"circle3p", [](AcGiWorldGeometry& g) { return g.circle(kP0, kP1, kP2); }, PrimitiveKind::kCircleThreePoints,
       [](const RecordedPrimitive& p) { EXPECT_EQ(p.points, (std::vector<AcGePoint3d>{kP0, kP1, kP2})); }},
      {"arc", [](AcGiWorldGeometry& g) { return g.circularArc(kP0, 2.0, kZ, AcGeVector3d(1, 0, 0), 1.5, kAcGiArcChord); },
       PrimitiveKind::kCircularArc,
       [](const RecordedPrimitive& p) {
         EXPECT_EQ(p.direction, AcGeVector3d(1, 0, 0));
         EXPECT_EQ(p.sweepAngle, 1.5);
         EXPECT_EQ(p.arcType, kAcGiArcChord);
       }},
      {"arc3p", [](AcGiWorldGeometry& g) { return g.circularArc(kP0, kP1, kP2); }, PrimitiveKind::kCircularArcThreePoints,
       [](const RecordedPrimitive& p) {
         EXPECT_EQ(p.points.size(), 3u);
         // The call names no arc type, so this is the default that gets recorded.
         EXPECT_EQ(p.arcType, kAcGiArcSimple);
       }},
      {"ellipse", [](AcGiWorldGeometry& g) { return g.ellipticalArc(kP0, kZ, 4.0, 2.0, 0.0, 3.0, 0.5); },
       PrimitiveKind::kEllipticalArc,
       [](const RecordedPrimitive& p) {
         EXPECT_EQ(p.majorAxis, 4.0);
         EXPECT_EQ(p.minorAxis, 2.0);
         EXPECT_EQ(p.tiltAngle, 0.5);
       }},
      {"polyline with base marker", [](AcGiWorldGeometry& g) { return g.polyline(3, kTriangle, &kZ, 7); },
       PrimitiveKind::kPolyline,
       [](const RecordedPrimitive& p) {
         EXPECT_TRUE(p.hasNormal);
         EXPECT_EQ(p.baseMarker, 7);
         // Three points make two segments, numbered upwards from the base marker: 7 + 0 and 7 + 1.
         EXPECT_EQ(p.segmentMarkers, (std::vector<Adesk::GsMarker>{7, 8}));
       }},
      {"polyline without normal", [](AcGiWorldGeometry& g) { return g.polyline(2, kTriangle); },
       PrimitiveKind::kPolyline,
       [](const RecordedPrimitive& p) {
         EXPECT_FALSE(p.hasNormal);
         // Without a base marker the segments stay unnumbered; the list is empty rather than
         // filled with -1 or zeros.
         EXPECT_TRUE(p.segmentMarkers.empty());
       }},
      {"polygon", [](AcGiWorldGeometry& g) { return g.polygon(3, kTriangle); }, PrimitiveKind::kPolygon,
       [](const RecordedPrimitive& p) { EXPECT_EQ(p.points.size(), 3u); }},
      {"mesh", [](AcGiWorldGeometry& g) {
         // The vertex data ends with this lambda, before the check runs, so the check counts what
         // the recording holds itself: one normal for each of the 2 x 2 vertices.
         AcGiVertexData normals;
         normals.setNormals(kNormals);
         return g.mesh(2, 2, kGrid, nullptr, nullptr, &normals);
       },
       PrimitiveKind::kMesh,
       [](const RecordedPrimitive& p) {
         EXPECT_EQ(p.rows, 2u);
         EXPECT_EQ(p.columns, 2u);
         EXPECT_EQ(p.vertexNormals.size(), 4u);
       }},
      {"shell", [](AcGiWorldGeometry& g) { return g.shell(3, kTriangle, 4, kFaces); }, PrimitiveKind::kShell,
       [](const RecordedPrimitive& p) { EXPECT_EQ(p.faceList, (std::vector<Adesk::Int32>{3, 0, 1, 2})); }},
      {"text", [](AcGiWorldGeometry& g) { return g.text(kP1, kZ, AcGeVector3d(0, 1, 0), 2.5, 0.8, 0.1, L"AB"); },
       PrimitiveKind::kText,
       [](const RecordedPrimitive& p) {
         EXPECT_EQ(p.text, L"AB");
         EXPECT_EQ(p.height, 2.5);
         EXPECT_EQ(p.widthFactor, 0.8);
         EXPECT_EQ(p.oblique, 0.1);
       }},
      {"styled text", [](AcGiWorldGeometry& g) {
         // This overload of `text` takes no height or width factor; both have to come out of the
         // style, which is why the check expects 3.0 and 0.5.
         AcGiTextStyle style;
         style.setTextSize(3.0);
         style.setXScale(0.5);
         return g.text(kP1, kZ, AcGeVector3d(1, 0, 0), L"%%c12", -1, Adesk::kFalse, style);
       },
       PrimitiveKind::kStyledText,
       [](const RecordedPrimitive& p) {
         EXPECT_EQ(p.height, 3.0);
         EXPECT_EQ(p.widthFactor, 0.5);
         // The length is kept as passed; -1 is not replaced by the number of characters.
         EXPECT_EQ(p.length, -1);
         EXPECT_FALSE(p.raw);
         // A failing ASSERT returns only from this lambda, so the loop would still go on to the
         // next row.
         ASSERT_TRUE(p.textStyle.has_value());
       }},
      {"xline", [](AcGiWorldGeometry& g) { return g.xline(kP0, kP1); }, PrimitiveKind::kXline,
       [](const RecordedPrimitive& p) { EXPECT_EQ(p.points.size(), 2u); }},
      {"ray", [](AcGiWorldGeometry& g) { return g.ray(kP0, kP2); }, PrimitiveKind::kRay,
       [](const RecordedPrimitive& p) { EXPECT_EQ(p.points[1], kP2); }},
  };
  for (const PrimitiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new recording for each row keeps the count at one and starts the traits from their
    // defaults.
    RecordingDraw recording(db_.get());
    AcGiWorldDraw* draw = recording.worldDraw();
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    // The traits go in before the draw call, since a primitive takes the values in force when it
    // is made. All of them differ from the defaults that TraitsReadBackWhatWasSet lists, so a
    // trait that was not taken over shows up.
    traits.setColor(3);
    traits.setLayer(db_->layerZero());
    traits.setLineWeight(AcDb::kLnWt050);
    traits.setFillType(kAcGiFillAlways);
    // This is 2 to the power 32. Its low 32 bits are zero, so a marker cut to 32 bits would come
    // back as 0.
    traits.setSelectionMarker(0x100000000LL);
    traits.setLineTypeScale(2.0);
    traits.setThickness(0.5);
    // False means that drawing goes on; true is the answer while an abort is set, as
    // QueriesAnswerTheirSettings shows.
    EXPECT_FALSE(c.draw(draw->geometry()));
    // ASSERT rather than EXPECT, because the next line indexes the list and must not run on an
    // empty one.
    ASSERT_EQ(recording.primitives().size(), 1u);
    const RecordedPrimitive& p = recording.primitives()[0];
    EXPECT_EQ(p.kind, c.kind) << cadhost::gi::describe(p);
    EXPECT_EQ(p.traits.color, 3);
    EXPECT_EQ(p.traits.layer, db_->layerZero());
    EXPECT_EQ(p.traits.lineWeight, AcDb::kLnWt050);
    EXPECT_EQ(p.traits.fillType, kAcGiFillAlways);
    EXPECT_EQ(p.traits.selectionMarker, 0x100000000LL);  // 64-bit markers survive
    EXPECT_EQ(p.traits.lineTypeScale, 2.0);
    EXPECT_EQ(p.traits.thickness, 0.5);
    c.check(p);
  }
}

TEST_F(RecordingDrawTest, TraitsReadBackWhatWasSet) {
  RecordingDraw recording(db_.get());
  AcGiSubEntityTraits& traits = recording.worldDraw()->subEntityTraits();
  // A new recording starts with colour 256, by layer, and with no layer until one is set or an
  // entity is begun.
  EXPECT_EQ(traits.color(), 256);
  EXPECT_EQ(traits.fillType(), kAcGiFillNever);
  EXPECT_EQ(traits.lineWeight(), AcDb::kLnWtByLayer);
  EXPECT_EQ(traits.lineTypeScale(), 1.0);
  EXPECT_TRUE(traits.layerId().isNull());

  // Index and true colour are two views of one trait. Setting either replaces the other: red gives
  // index 1, and index 5 afterwards turns the true colour back into an indexed one.
  traits.setTrueColor(AcCmEntityColor(255, 0, 0));
  EXPECT_TRUE(traits.trueColor().isByColor());
  EXPECT_EQ(traits.color(), 1);  // the nearest ACI of pure red
  traits.setColor(5);
  EXPECT_TRUE(traits.trueColor().isByACI());
  EXPECT_EQ(traits.trueColor().colorIndex(), 5);
  traits.setLineType(db_->continuousLinetype());
  EXPECT_EQ(traits.lineTypeId(), db_->continuousLinetype());
  // The viewport context shares the traits.
  EXPECT_EQ(recording.viewportDraw()->subEntityTraits().color(), 5);
}

TEST_F(RecordingDrawTest, QueriesAnswerTheirSettings) {
  RecordingDraw recording(db_.get());
  AcGiWorldDraw* world = recording.worldDraw();
  AcGiViewportDraw* viewport = recording.viewportDraw();
  EXPECT_EQ(world->regenType(), kAcGiStandardDisplay);
  EXPECT_FALSE(world->isDragging());
  EXPECT_FALSE(world->regenAbort());
  EXPECT_EQ(world->context()->database(), db_.get());
  // No count has been set on the recording, so the answer comes from the database.
  EXPECT_EQ(world->numberOfIsolines(), 4u);
  ASSERT_EQ(db_->setIsolines(12), Acad::eOk);
  EXPECT_EQ(viewport->numberOfIsolines(), 12u);  // read from the database at each call
  // Addresses are compared: both calls must give the same object, not an equal one.
  EXPECT_EQ(world->rawGeometry(), &world->geometry());

  recording.setRegenType(kAcGiSaveWorldDrawForProxy);
  recording.setDragging(true);
  recording.setDeviation(0.25);
  recording.setNumberOfIsolines(7u);
  // Set once on the recording, the values are read through both contexts.
  EXPECT_EQ(viewport->regenType(), kAcGiSaveWorldDrawForProxy);
  EXPECT_TRUE(viewport->isDragging());
  EXPECT_EQ(world->deviation(kAcGiMaxDevForCurve, AcGePoint3d::kOrigin), 0.25);
  // A count set on the recording wins over the 12 that the database still holds.
  EXPECT_EQ(world->numberOfIsolines(), 7u);

  recording.setRegenAbort(true);
  // With the abort set, a geometry call answers true, which tells the drawing code to stop.
  EXPECT_TRUE(world->geometry().circle(AcGePoint3d::kOrigin, 1.0, AcGeVector3d::kZAxis));
}

TEST_F(RecordingDrawTest, ContextWithoutDatabaseAnswersTheWorkingDatabase) {
  // No database is given, so the context has to fall back on the working one, which is expected to
  // be the fixture's.
  RecordingDraw recording;
  EXPECT_EQ(recording.worldDraw()->context()->database(), db_.get());
}

TEST_F(RecordingDrawTest, ViewportCameraDefaultsToPlanViewAndIsSettable) {
  RecordingDraw recording(db_.get());
  // This reference is kept through the camera change below, so it also shows that
  // `recording.viewport()` alters the same viewport.
  AcGiViewport& viewport = recording.viewportDraw()->viewport();
  AcGePoint3d location, target;
  viewport.getCameraLocation(location);
  viewport.getCameraTarget(target);
  EXPECT_EQ(location, AcGePoint3d(0, 0, 1));
  EXPECT_EQ(target, AcGePoint3d::kOrigin);
  // The view direction runs from the target to the camera.
  EXPECT_EQ(viewport.viewDir(), AcGeVector3d(0, 0, 1));

  recording.viewport().setCamera(AcGePoint3d(10, 10, 10), AcGePoint3d(1, 1, 1), AcGeVector3d(0, 0, 1));
  viewport.getCameraLocation(location);
  EXPECT_EQ(location, AcGePoint3d(10, 10, 10));
  // (10,10,10) - (1,1,1): the difference is given as it is, not scaled to unit length.
  EXPECT_EQ(viewport.viewDir(), AcGeVector3d(9, 9, 9));
  // The eye transform puts the camera at the eye origin and the target on -Z.
  AcGeMatrix3d worldToEye;
  viewport.getWorldToEyeTransform(worldToEye);
  const AcGePoint3d eyeTarget = worldToEye * AcGePoint3d(1, 1, 1);
  EXPECT_NEAR(eyeTarget.x, 0.0, 1e-12);
  EXPECT_NEAR(eyeTarget.y, 0.0, 1e-12);
  // The camera is 9 away from the target along each axis, so the distance is sqrt(3 * 81) =
  // sqrt(243).
  EXPECT_NEAR(eyeTarget.z, -std::sqrt(243.0), 1e-12);

  AcGePoint2d density;
  viewport.getNumPixelsInUnitSquare(AcGePoint3d(1, 1, 1), density);
  // Before perspective is switched on, one unit at the target covers one pixel.
  EXPECT_EQ(density.x, 1.0);
  recording.viewport().setPerspective(true);
  // The point is 18 from the camera along each axis and the target 9, so the density falls to 9 /
  // 18 = 0.5.
  viewport.getNumPixelsInUnitSquare(AcGePoint3d(-8, -8, -8), density);  // twice the target distance
  EXPECT_NEAR(density.x, 0.5, 1e-12);
}

TEST_F(RecordingDrawTest, ModelTransformsComposeAndPop) {
  RecordingDraw recording(db_.get());
  AcGiWorldGeometry& geometry = recording.worldDraw()->geometry();
  // Popping an empty stack is answered with false and does no harm to the pushes that follow.
  EXPECT_FALSE(geometry.popModelTransform());  // nothing pushed
  // The transform pushed last acts on the point first: (1,1,0) is doubled to (2,2,0), then moved
  // to (12,2,0). Composed the other way round it would land on (22,2,0).
  geometry.pushModelTransform(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)));
  geometry.pushModelTransform(AcGeMatrix3d::scaling(2.0));
  AcGeMatrix3d modelToWorld;
  geometry.getModelToWorldTransform(modelToWorld);
  EXPECT_EQ(modelToWorld * AcGePoint3d(1, 1, 0), AcGePoint3d(12, 2, 0));
  AcGeMatrix3d worldToModel;
  geometry.getWorldToModelTransform(worldToModel);
  EXPECT_EQ(worldToModel * AcGePoint3d(12, 2, 0), AcGePoint3d(1, 1, 0));
  geometry.circle(AcGePoint3d(1, 1, 0), 1.0, AcGeVector3d::kZAxis);
  EXPECT_TRUE(geometry.popModelTransform());
  // The same circle again with only the translation left, so its centre lands on (11,1,0).
  geometry.circle(AcGePoint3d(1, 1, 0), 1.0, AcGeVector3d::kZAxis);
  EXPECT_TRUE(geometry.popModelTransform());

  const auto& primitives = recording.primitives();
  ASSERT_EQ(primitives.size(), 2u);
  // The centre is kept in model coordinates with the transform beside it; a reader has to multiply
  // the two to get the world position.
  EXPECT_EQ(primitives[0].modelToWorld * primitives[0].center, AcGePoint3d(12, 2, 0));
  EXPECT_EQ(primitives[1].modelToWorld * primitives[1].center, AcGePoint3d(11, 1, 0));
}

// A drawable that draws a circle in its world draw with its own colour and answers false,
// so the context asks for its viewport draw as well.
class NestedDrawable : public AcGiDrawable {
 public:
  // Makes the world draw fail halfway, once it has changed the colour and drawn its circle.
  bool throwInWorldDraw = false;
  int viewportDraws = 0;

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override {
    // The colour is never put back here; restoring it is left to the context that draws this
    // object.
    draw->subEntityTraits().setColor(1);
    draw->geometry().circle(AcGePoint3d::kOrigin, 1.0, AcGeVector3d::kZAxis);
    if (throwInWorldDraw) throw std::runtime_error("drawable failed");
    return Adesk::kFalse;
  }
  void subViewportDraw(AcGiViewportDraw* draw) override {
    ++viewportDraws;
    const AcGePoint3d points[2] = {AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0)};
    draw->geometry().polyline(2, points);
  }
};

TEST_F(RecordingDrawTest, NestedDrawableDrawsOneLevelDeeperAndTraitsComeBack) {
  RecordingDraw recording(db_.get());
  AcGiWorldDraw* draw = recording.worldDraw();
  draw->subEntityTraits().setColor(4);
  NestedDrawable nested;
  EXPECT_FALSE(draw->geometry().draw(&nested));
  EXPECT_EQ(nested.viewportDraws, 1);
  EXPECT_EQ(draw->subEntityTraits().color(), 4);

  const auto& primitives = recording.primitives();
  // The call to `draw` is a primitive of its own at level 0, followed by the circle and the
  // polyline it led to.
  ASSERT_EQ(primitives.size(), 3u);
  EXPECT_EQ(primitives[0].kind, PrimitiveKind::kDraw);
  EXPECT_EQ(primitives[0].nesting, 0);
  EXPECT_EQ(primitives[1].kind, PrimitiveKind::kCircle);
  EXPECT_EQ(primitives[1].nesting, 1);
  EXPECT_EQ(primitives[1].traits.color, 1);
  EXPECT_EQ(primitives[2].kind, PrimitiveKind::kPolyline);
  EXPECT_TRUE(primitives[2].viaViewportDraw);

  // A drawable that throws leaves the traits and the nesting as they were.
  nested.throwInWorldDraw = true;
  // The exception reaches the caller. The drawable had set colour 1 by then, so the 4 read next
  // proves that the traits are restored on this path too.
  EXPECT_THROW(draw->geometry().draw(&nested), std::runtime_error);
  EXPECT_EQ(draw->subEntityTraits().color(), 4);
  // Drawn after the throw to read the level: a level that was not wound back would show as 1.
  draw->geometry().circle(AcGePoint3d::kOrigin, 1.0, AcGeVector3d::kZAxis);
  EXPECT_EQ(recording.primitives().back().nesting, 0);
}

TEST_F(RecordingDrawTest, BeginEntityTakesTheEntityProperties) {
  auto* entity = new ScriptedEntity();
  const AcDbObjectId layer = addLayer(L"Bars", 2);
  entity->setLayer(layer);
  entity->setColorIndex(6);
  entity->setLineWeight(AcDb::kLnWt035);
  const AcDbObjectId id = addEntity(entity);

  RecordingDraw recording(db_.get());
  // A leftover marker, set so that the reset to -1 by `beginEntity` can be seen.
  recording.worldDraw()->subEntityTraits().setSelectionMarker(9);
  recording.beginEntity(entity);
  const cadhost::gi::TraitsState traits = recording.traits();
  // The entity's own colour 6 wins over the 2 of its layer.
  EXPECT_EQ(traits.color, 6);
  EXPECT_EQ(traits.layer, layer);
  EXPECT_EQ(traits.lineWeight, AcDb::kLnWt035);
  EXPECT_EQ(traits.selectionMarker, -1);
  recording.worldDraw()->geometry().circle(AcGePoint3d::kOrigin, 1.0, AcGeVector3d::kZAxis);
  EXPECT_EQ(recording.primitives().back().entity, id);
}

TEST_F(RecordingDrawTest, DescribeGivesOneStableLine) {
  RecordingDraw recording(db_.get());
  recording.worldDraw()->geometry().circle(AcGePoint3d(1, 2, 0), 3.0, AcGeVector3d::kZAxis);
  // The traits are printed as numbers, here the defaults: 256 is by layer, -1 is the by-layer
  // lineweight and fill 2 is kAcGiFillNever. Changing a default or the number format breaks this
  // text.
  EXPECT_EQ(cadhost::gi::describe(recording.primitives()[0]),
            "circle c=(1,2,0) r=3 n=(0,0,1) color=256 lw=-1 fill=2 marker=-1");
}

TEST_F(RecordingDrawTest, AShellKeepsOneFaceColourPerFaceAndNoneForItsHoles) {
  // Points 0 to 3 are the square and 4 to 6 the hole. In the face list a negative count, here -3,
  // marks a loop as a hole of the face before it.
  static const AcGePoint3d kSquareWithHole[7] = {kP0, kP1, AcGePoint3d(4, 4, 0), AcGePoint3d(0, 4, 0),
                                                 AcGePoint3d(1, 1, 0), AcGePoint3d(2, 1, 0), AcGePoint3d(1, 2, 0)};
  // The square, its triangular hole, and a second face.
  static const Adesk::Int32 kLoops[] = {4, 0, 1, 2, 3, -3, 4, 5, 6, 3, 1, 2, 5};
  const short colours[] = {3, 5, 99};  // more than the two faces: the hole takes none
  AcGiFaceData faces;
  faces.setColors(colours);
  const struct {
    const char* what;
    const AcGiFaceData* faceData;
    std::vector<short> expected;
  } cases[] = {{"face data with colours", &faces, {3, 5}}, {"no face data", nullptr, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingDraw recording(db_.get());
    // 13 is the number of entries in the list: 1 + 4 for the square, 1 + 3 for the hole and 1 + 3
    // for the second face. If the hole took a colour, the second face would get 99 instead of 5.
    recording.worldDraw()->geometry().shell(7, kSquareWithHole, 13, kLoops, nullptr, c.faceData);
    EXPECT_EQ(recording.primitives().back().faceColors, c.expected);
  }
}

}  // namespace
