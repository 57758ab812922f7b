// The draw target in world and viewport mode: calls and traits forwarded to the host's
// context, the segment-by-segment drawing of a pline while vertex dots are off, and the
// marker override of plineWithMarkers, restored on every path (an exception included).
#include <gtest/gtest.h>

#include <stdexcept>

#include "concrete/bar/draw/DrawTarget.h"
#include "db/AcDbDatabase.h"
#include "db/entities/AcDbPolyline.h"
#include "display/RecordingDraw.h"
#include "gi/AcGiTextStyle.h"

namespace {

using cadhost::gi::PrimitiveKind;

// Three vertices along X, the first segment with the bulge.
class BulgedPolyline : public AcDbPolyline {
 public:
  // A bulge belongs to the vertex that starts its segment, so the value given to vertex 0 bends
  // only the stretch from (0,0) to (2,0). The other two vertices pass none, which leaves (2,0) to
  // (4,0) straight.
  explicit BulgedPolyline(double bulge) {
    addVertexAt(0, AcGePoint2d(0, 0), bulge);
    addVertexAt(1, AcGePoint2d(2, 0));
    addVertexAt(2, AcGePoint2d(4, 0));
  }
};

// A world draw whose pline throws, with the host's marker hook, to show that the override
// does not outlive a forwarded call that fails.
class ThrowingPlineGeometry : public AcGiWorldGeometry {
 public:
  // The transform getters leave the matrix as the caller passed it, and the drawing calls below
  // answer false without recording anything; pline alone behaves differently.
  void getModelToWorldTransform(AcGeMatrix3d&) const override {}
  void getWorldToModelTransform(AcGeMatrix3d&) const override {}
  Adesk::Boolean pushModelTransform(const AcGeVector3d&) override { return Adesk::kFalse; }
  Adesk::Boolean pushModelTransform(const AcGeMatrix3d&) override { return Adesk::kFalse; }
  Adesk::Boolean popModelTransform() override { return Adesk::kFalse; }
  Adesk::Boolean circle(const AcGePoint3d&, const double, const AcGeVector3d&) const override { return false; }
  Adesk::Boolean circle(const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d&) const override { return false; }
  Adesk::Boolean circularArc(const AcGePoint3d&, const double, const AcGeVector3d&, const AcGeVector3d&,
                             const double, const AcGiArcType) const override {
    return false;
  }
  Adesk::Boolean circularArc(const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d&,
                             const AcGiArcType) const override {
    return false;
  }
  Adesk::Boolean ellipticalArc(const AcGePoint3d&, const AcGeVector3d&, double, double, double, double, double,
                               const AcGiArcType) const override {
    return false;
  }
  Adesk::Boolean polyline(const Adesk::UInt32, const AcGePoint3d*, const AcGeVector3d*,
                          Adesk::GsMarker) const override {
    return false;
  }
  using AcGiGeometry::polyline;
  Adesk::Boolean polygon(const Adesk::UInt32, const AcGePoint3d*) const override { return false; }
  Adesk::Boolean mesh(const Adesk::UInt32, const Adesk::UInt32, const AcGePoint3d*, const AcGiEdgeData*,
                      const AcGiFaceData*, const AcGiVertexData*, const bool) const override {
    return false;
  }
  Adesk::Boolean shell(const Adesk::UInt32, const AcGePoint3d*, const Adesk::UInt32, const Adesk::Int32*,
                       const AcGiEdgeData*, const AcGiFaceData*, const AcGiVertexData*, const resbuf*,
                       const bool) const override {
    return false;
  }
  Adesk::Boolean text(const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&, const double, const double,
                      const double, const ACHAR*) const override {
    return false;
  }
  Adesk::Boolean text(const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&, const ACHAR*,
                      const Adesk::Int32, const Adesk::Boolean, const AcGiTextStyle&) const override {
    return false;
  }
  Adesk::Boolean xline(const AcGePoint3d&, const AcGePoint3d&) const override { return false; }
  Adesk::Boolean ray(const AcGePoint3d&, const AcGePoint3d&) const override { return false; }
  // Throwing from inside the forwarded call means the marker override is already in place when the
  // stack unwinds, which is the moment the restore has to survive.
  Adesk::Boolean pline(const AcDbPolyline&, Adesk::UInt32, Adesk::UInt32) const override {
    throw std::runtime_error("pline failed");
  }
  Adesk::Boolean draw(AcGiDrawable*) const override { return false; }
  Adesk::Boolean pushClipBoundary(AcGiClipBoundary*) override { return false; }
  void popClipBoundary() override {}
};

// Pairs the throwing geometry with a hook that keeps its state in plain members, so a test can
// still read that state after the exception has passed through the draw target.
class ThrowingPlineDraw : public AcGiWorldDraw {
 public:
  // The traits are borrowed by reference, so the object handed in must outlive this draw.
  explicit ThrowingPlineDraw(AcGiSubEntityTraits& traits) : traits_(traits) {}
  AcGiGeometry* rawGeometry() const override { return &geometry_; }
  AcGiWorldGeometry& geometry() const override { return geometry_; }
  AcGiRegenType regenType() const override { return kAcGiStandardDisplay; }
  Adesk::Boolean regenAbort() const override { return Adesk::kFalse; }
  AcGiSubEntityTraits& subEntityTraits() const override { return traits_; }
  Adesk::Boolean isDragging() const override { return Adesk::kFalse; }
  AcGiContext* context() override { return nullptr; }
  Adesk::UInt32 numberOfIsolines() const override { return 4; }
  double deviation(const AcGiDeviationType, const AcGePoint3d&) const override { return 0.01; }
  // Answering true reports the override as accepted; the flag and the marker are stored separately
  // because clearing resets only the flag.
  bool setMarkerOverride(Adesk::GsMarker marker) override {
    hasOverride = true;
    override = marker;
    return true;
  }
  void clearMarkerOverride() override { hasOverride = false; }
  // The marker is written even when no override is active (-1 if none was ever set), so a caller
  // has to go by the returned flag and not by the value.
  bool markerOverride(Adesk::GsMarker& marker) const override {
    marker = override;
    return hasOverride;
  }

  bool hasOverride = false;
  Adesk::GsMarker override = -1;

 private:
  // Mutable because the const accessors above hand out non-const access to it.
  mutable ThrowingPlineGeometry geometry_;
  AcGiSubEntityTraits& traits_;
};

class DrawTargetForwardTest : public ::testing::Test {
 protected:
  // Returns a reference to the recorder's list, so each call sees whatever has been drawn up to
  // then.
  const std::vector<cadhost::gi::RecordedPrimitive>& recorded() const { return recording_.primitives(); }

  // Declared before the recorder, which takes its address on construction: members are built in
  // this order and destroyed in reverse, so the database outlives the recorder.
  AcDbDatabase database_;
  cadhost::gi::RecordingDraw recording_{&database_};
};

TEST_F(DrawTargetForwardTest, WorldModeForwardsCallsQueriesAndTraits) {
  // Both values are set on the host before the target exists, so the matching answers below show
  // that the target asks the host.
  recording_.setRegenType(kAcGiSaveWorldDrawForProxy);
  recording_.setDragging(true);
  DrawTarget target(recording_.worldDraw());
  EXPECT_EQ(target.mode(), DrawTarget::kWorld);
  EXPECT_TRUE(target.noVertexDots());
  EXPECT_EQ(target.regenType(), kAcGiSaveWorldDrawForProxy);
  EXPECT_TRUE(target.isDragging());
  // Compares addresses: with a context present, the target must hand out the host's own traits
  // object, not a copy or its recorder.
  EXPECT_EQ(&target.subEntityTraits(), &recording_.worldDraw()->subEntityTraits());
  // Starts away from the origin so that the expected result proves a write: in world mode the
  // camera location is answered as the origin.
  AcGePoint3d camera(1, 1, 1);
  target.cameraLocation(camera);
  EXPECT_EQ(camera, AcGePoint3d::kOrigin);

  // Set once before any drawing; it must show up in the traits recorded with the circle and still
  // be the last marker after all six primitives.
  target.setSelectionMarker(21);
  target.subEntityTraits().setFillType(kAcGiFillAlways);
  EXPECT_EQ(target.circle(AcGePoint3d(1, 2, 0), 3.0, AcGeVector3d::kZAxis), Adesk::kFalse);
  const AcGePoint3d points[] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0),
                                AcGePoint3d(0, 1, 0)};
  // Takes only the first two of the four points, without a normal; the 4 is the base marker
  // expected on the second record.
  target.polyline(2, points, nullptr, 4);
  target.polygon(4, points);
  target.arcThrough(points[1], points[2], points[3]);
  // A mesh of 2 rows by 2 columns reads all four points. No normals flag is passed, and the record
  // must show automatic normals switched on.
  target.mesh(2, 2, points);
  AcGiTextStyle style;
  style.setTextSize(1.5);
  target.text(points[0], AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, L"A", -1, Adesk::kFalse, style, AcDbObjectId());

  // An assertion that stops the test, since the checks below index up to element 5.
  ASSERT_EQ(recorded().size(), 6u);
  EXPECT_EQ(recorded()[0].kind, PrimitiveKind::kCircle);
  EXPECT_EQ(recorded()[0].radius, 3.0);
  EXPECT_EQ(recorded()[0].traits.selectionMarker, 21);
  EXPECT_EQ(recorded()[0].traits.fillType, kAcGiFillAlways);
  EXPECT_EQ(recorded()[1].kind, PrimitiveKind::kPolyline);
  EXPECT_EQ(recorded()[1].baseMarker, 4);
  EXPECT_EQ(recorded()[2].kind, PrimitiveKind::kPolygon);
  EXPECT_EQ(recorded()[3].kind, PrimitiveKind::kCircularArcThreePoints);
  EXPECT_EQ(recorded()[4].kind, PrimitiveKind::kMesh);
  EXPECT_TRUE(recorded()[4].autoGenerateNormals);
  EXPECT_EQ(recorded()[5].kind, PrimitiveKind::kStyledText);
  EXPECT_EQ(target.lastSelectionMarker(), 21);
}

TEST_F(DrawTargetForwardTest, ViewportModeAnswersTheViewportsCamera) {
  recording_.viewport().setCamera(AcGePoint3d(3, 4, 5), AcGePoint3d(1, 1, 0), AcGeVector3d::kYAxis);
  DrawTarget target(recording_.viewportDraw());
  EXPECT_EQ(target.mode(), DrawTarget::kViewport);
  // The default differs by mode: the world constructor starts with vertex dots off, the viewport
  // constructor with them on.
  EXPECT_FALSE(target.noVertexDots());
  AcGePoint3d location, cameraTarget;
  target.cameraLocation(location);
  target.cameraTarget(cameraTarget);
  EXPECT_EQ(location, AcGePoint3d(3, 4, 5));
  EXPECT_EQ(cameraTarget, AcGePoint3d(1, 1, 0));
  target.circularArc(AcGePoint3d::kOrigin, 1.0, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0);
  ASSERT_EQ(recorded().size(), 1u);
  EXPECT_TRUE(recorded()[0].viaViewportDraw);
}

TEST_F(DrawTargetForwardTest, MissingContextMakesEveryCallANoOpAnsweringOne) {
  // The cast picks the constructor, and with it the mode; a bare nullptr would fit both pointer
  // types and be ambiguous.
  DrawTarget world(static_cast<AcGiWorldDraw*>(nullptr));
  DrawTarget viewport(static_cast<AcGiViewportDraw*>(nullptr));
  const BulgedPolyline polyline(0.0);
  for (DrawTarget* target : {&world, &viewport}) {
    EXPECT_EQ(target->regenType(), 0);
    EXPECT_FALSE(target->isDragging());
    // With no host traits to hand out, the target falls back to its own recorder, so callers can
    // set traits without checking for a context.
    EXPECT_EQ(&target->subEntityTraits(), &target->traitsRecorder());
    EXPECT_TRUE(target->circle(AcGePoint3d::kOrigin, 1.0, AcGeVector3d::kZAxis));
    EXPECT_TRUE(target->pline(polyline));
    EXPECT_TRUE(target->plineWithMarkers(polyline));
    EXPECT_TRUE(target->draw(nullptr));
  }
  // In viewport mode a missing context leaves the argument alone, unlike world mode, which writes
  // the origin.
  AcGePoint3d untouched(7, 7, 7);
  viewport.cameraLocation(untouched);
  EXPECT_EQ(untouched, AcGePoint3d(7, 7, 7));
}

// With vertex dots off (the world constructor's default) a pline is drawn segment by
// segment: a bulge below 1e-8 as a line, above as an arc through its middle.
TEST_F(DrawTargetForwardTest, SegmentBySegmentDrawingChoosesLineOrArcByTheBulge) {
  // The first two cases lie on either side of the 1e-8 limit. The third shows that the size of the
  // bulge counts and not its sign: -0.5 is less than 1e-8 as a number, yet must give an arc.
  const struct {
    double bulge;
    PrimitiveKind firstSegment;
  } cases[] = {{5e-9, PrimitiveKind::kPolyline}, {1e-7, PrimitiveKind::kCircularArcThreePoints},
               {-0.5, PrimitiveKind::kCircularArcThreePoints}};
  for (const auto& c : cases) {
    // The recorder is shared by all cases, so it is emptied to make the indices start at 0 again.
    recording_.clear();
    DrawTarget target(recording_.worldDraw());
    const BulgedPolyline bulged(c.bulge);
    target.pline(bulged);
    // Three vertices of an open pline give two segments, hence two primitives whatever the bulge.
    ASSERT_EQ(recorded().size(), 2u) << c.bulge;
    EXPECT_EQ(recorded()[0].kind, c.firstSegment) << c.bulge;
    EXPECT_EQ(recorded()[1].kind, PrimitiveKind::kPolyline);
    EXPECT_EQ(recorded()[1].baseMarker, -1);
    EXPECT_FALSE(recorded()[1].hasNormal);
    if (c.firstSegment == PrimitiveKind::kCircularArcThreePoints) {
      EXPECT_EQ(recorded()[0].points.front(), AcGePoint3d(0, 0, 0));
      EXPECT_EQ(recorded()[0].points.back(), AcGePoint3d(2, 0, 0));
      EXPECT_EQ(recorded()[0].arcType, kAcGiArcSimple);
    }
  }
}

TEST_F(DrawTargetForwardTest, SegmentBySegmentDrawingCoversOnlyTheRequest) {
  const BulgedPolyline polyline(0.0);
  DrawTarget target(recording_.worldDraw());
  // The arguments are the first segment and the number of segments: from 1, one segment, which
  // runs from (2,0) to (4,0). Segment 0 must not appear.
  target.pline(polyline, 1, 1);
  ASSERT_EQ(recorded().size(), 1u);
  EXPECT_EQ(recorded()[0].points[0], AcGePoint3d(2, 0, 0));
  target.pline(polyline, 2, 1);  // reaches past the last vertex: nothing
  EXPECT_EQ(recorded().size(), 1u);
}

TEST_F(DrawTargetForwardTest, WithVertexDotsOnThePlineIsForwardedUnchanged) {
  const BulgedPolyline polyline(0.3);
  DrawTarget target(recording_.worldDraw());
  // Needed because a world target starts with dots off and would split the pline; only with them
  // on does the host receive a single pline call with its start index and count.
  target.setNoVertexDots(false);
  target.pline(polyline, 1, 1);
  ASSERT_EQ(recorded().size(), 1u);
  EXPECT_EQ(recorded()[0].kind, PrimitiveKind::kPline);
  EXPECT_EQ(recorded()[0].fromIndex, 1u);
  EXPECT_EQ(recorded()[0].numSegs, 1u);
  EXPECT_FALSE(recorded()[0].markerOverridden);
}

TEST_F(DrawTargetForwardTest, PlineWithMarkersCarriesTheLastMarkerForThatCallOnly) {
  const BulgedPolyline polyline(0.3);
  DrawTarget target(recording_.worldDraw());
  target.setNoVertexDots(false);
  target.setSelectionMarker(42);
  // The call with markers comes first so that the plain pline after it would expose an override
  // left behind: 42 for both segments, then the host's own numbering 1, 2.
  target.plineWithMarkers(polyline);
  target.pline(polyline);
  ASSERT_EQ(recorded().size(), 2u);
  EXPECT_TRUE(recorded()[0].markerOverridden);
  EXPECT_EQ(recorded()[0].segmentMarkers, (std::vector<Adesk::GsMarker>{42, 42}));
  EXPECT_FALSE(recorded()[1].markerOverridden);
  EXPECT_EQ(recorded()[1].segmentMarkers, (std::vector<Adesk::GsMarker>{1, 2}));
  Adesk::GsMarker marker = 0;
  EXPECT_FALSE(recording_.markerOverride(marker));
}

TEST_F(DrawTargetForwardTest, PlineWithMarkersPutsBackAnOuterOverride) {
  const BulgedPolyline polyline(0.0);
  // Stands for an override set by a caller further out. During the inner call 42 takes its place,
  // and afterwards 7 must be active again, so simply clearing the hook would not be enough.
  recording_.worldDraw()->setMarkerOverride(7);
  DrawTarget target(recording_.worldDraw());
  target.setNoVertexDots(false);
  target.setSelectionMarker(42);
  target.plineWithMarkers(polyline);
  Adesk::GsMarker marker = 0;
  ASSERT_TRUE(recording_.markerOverride(marker));
  EXPECT_EQ(marker, 7);
  EXPECT_EQ(recorded()[0].segmentMarkers, (std::vector<Adesk::GsMarker>{42, 42}));
  recording_.worldDraw()->clearMarkerOverride();
}

TEST_F(DrawTargetForwardTest, PlineWithMarkersRestoresTheHookWhenTheCallThrows) {
  const BulgedPolyline polyline(0.0);
  // The recorder only lends its traits here, giving setSelectionMarker an object to work on; the
  // drawing itself goes to the throwing draw.
  AcGiSubEntityTraits& traits = recording_.worldDraw()->subEntityTraits();
  ThrowingPlineDraw draw(traits);
  DrawTarget target(&draw);
  // With dots off the pline would be drawn in segments through the other primitives, and the
  // throwing pline would not be reached.
  target.setNoVertexDots(false);
  target.setSelectionMarker(42);
  EXPECT_THROW(target.plineWithMarkers(polyline), std::runtime_error);
  // No override was active before the call, so restoring means the flag is down again.
  EXPECT_FALSE(draw.hasOverride);
}

TEST_F(DrawTargetForwardTest, ViewportModeForwardsPlineWithMarkersWithoutTheOverride) {
  const BulgedPolyline polyline(0.0);
  DrawTarget target(recording_.viewportDraw());
  // The marker is set as usual, but in viewport mode it must not turn into an override. Dots are
  // already on by default here, so the pline arrives whole without further set-up.
  target.setSelectionMarker(42);
  target.plineWithMarkers(polyline);
  ASSERT_EQ(recorded().size(), 1u);
  EXPECT_EQ(recorded()[0].kind, PrimitiveKind::kPline);
  EXPECT_FALSE(recorded()[0].markerOverridden);
}

}  // namespace
