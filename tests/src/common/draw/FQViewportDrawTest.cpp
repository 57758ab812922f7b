// The forwarding viewport draw: markers renumbered 1, 2, 3, ... on the host's context and
// mapped back to the child's tag and requested marker; every other call and trait goes
// straight to the host's context; a new inner draw forgets the numbering.
#include <gtest/gtest.h>

#include "common/draw/FQViewportDraw.h"
#include "db/AcDbDatabase.h"
#include "db/DbHostChecks.h"
#include "display/RecordingDraw.h"

namespace {

using cadhost::gi::PrimitiveKind;

// Puts the forwarding draw in front of a recording one, so that a test can compare what a child
// asked for with what reached the host's context.
class FQViewportDrawTest : public ::testing::Test {
 protected:
  void SetUp() override { forwarding_.setInner(recording_.viewportDraw()); }

  // A child's drawing: its own marker, then a two-point line through the forwarding draw.
  void drawChild(Adesk::GsMarker requestedMarker) {
    // The marker has to be set before the geometry, because a primitive is recorded with the
    // traits in force when it is drawn.
    forwarding_.subEntityTraits().setSelectionMarker(requestedMarker);
    const AcGePoint3d points[] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)};
    forwarding_.geometry().polyline(2, points);
  }
  std::vector<Adesk::GsMarker> recordedMarkers() const {
    std::vector<Adesk::GsMarker> markers;
    for (const auto& primitive : recording_.primitives()) markers.push_back(primitive.traits.selectionMarker);
    return markers;
  }

  // Declared before the recording draw, which takes its address and must be destroyed before it.
  AcDbDatabase database_;
  cadhost::gi::RecordingDraw recording_{&database_};
  FQViewportDraw forwarding_;
};

TEST_F(FQViewportDrawTest, MarkersAreRenumberedAndMappedBackToTagAndRequest) {
  // The tag applies to every marker set after it: requests 17 and 9 become markers 1 and 2, both
  // with tag 4.
  forwarding_.traits().setCurrentTag(4);
  drawChild(17);
  drawChild(9);
  EXPECT_EQ(recordedMarkers(), (std::vector<Adesk::GsMarker>{1, 2}));
  const FQSubEntityTraits& traits = forwarding_.traits();
  EXPECT_EQ(traits.tagOfMarker(2), 4);
  EXPECT_EQ(traits.originalMarker(2), 9);
  EXPECT_EQ(traits.originalMarker(1), 17);
  // Numbers never given out, here 3, 0 and -1, answer 0 instead of failing. Since 0 is also a
  // valid tag, a tag of 0 alone does not prove that the marker is known.
  EXPECT_EQ(traits.originalMarker(3), 0);
  EXPECT_EQ(traits.tagOfMarker(0), 0);
  EXPECT_EQ(traits.tagOfMarker(-1), 0);
}

TEST_F(FQViewportDrawTest, EachChildsMarkersCarryItsTag) {
  // Three children (tags 0, 1, 2), the middle one drawing twice.
  const struct {
    int tag;
    Adesk::GsMarker requested;
  } draws[] = {{0, 5}, {1, 5}, {1, 6}, {2, 1}};
  // The first two children both ask for marker 5. Renumbered as 1 and 2, the markers can be traced
  // back to tags 0 and 1, which the requested number alone could not tell apart.
  for (const auto& draw : draws) {
    forwarding_.traits().setCurrentTag(draw.tag);
    drawChild(draw.requested);
  }
  EXPECT_EQ(recordedMarkers(), (std::vector<Adesk::GsMarker>{1, 2, 3, 4}));
  for (int number = 1; number <= 4; ++number) {
    // Numbering starts at 1 and the array at 0, so marker 3 belongs to draws[2]: tag 1, request 6.
    EXPECT_EQ(forwarding_.traits().tagOfMarker(number), draws[number - 1].tag) << number;
    EXPECT_EQ(forwarding_.traits().originalMarker(number), draws[number - 1].requested) << number;
  }
}

TEST_F(FQViewportDrawTest, NewInnerDrawStartsTheNumberingAfresh) {
  forwarding_.traits().setCurrentTag(3);
  drawChild(8);
  drawChild(9);
  cadhost::gi::RecordingDraw second(&database_);
  forwarding_.setInner(second.viewportDraw());
  // Markers 1 and 2 were in use a moment ago; after the change of inner draw even the first is
  // unknown.
  EXPECT_EQ(forwarding_.traits().originalMarker(1), 0);
  EXPECT_EQ(forwarding_.traits().tagOfMarker(1), 0);
  drawChild(40);
  ASSERT_EQ(second.primitives().size(), 1u);
  EXPECT_EQ(second.primitives()[0].traits.selectionMarker, 1);
  EXPECT_EQ(forwarding_.traits().tagOfMarker(1), 0);  // the tag was reset too
  // Number 1 now stands for the new request 40 and no longer for the earlier 8.
  EXPECT_EQ(forwarding_.traits().originalMarker(1), 40);
}

TEST_F(FQViewportDrawTest, TraitsGoToTheHostsContextAndAreReadFromIt) {
  AcGiSubEntityTraits& traits = forwarding_.subEntityTraits();
  // Both accessors return the same object, so a tag set through one applies to markers set through
  // the other.
  EXPECT_EQ(&traits, &forwarding_.traits());
  traits.setColor(3);
  traits.setLineWeight(AcDb::kLnWt050);
  traits.setLineTypeScale(2.0);
  traits.setThickness(1.5);
  traits.setFillType(kAcGiFillAlways);
  // A copy of the state, so it has to be taken after the setters above have run.
  const cadhost::gi::TraitsState inner = recording_.traits();
  EXPECT_EQ(inner.color, 3);
  EXPECT_EQ(inner.lineWeight, AcDb::kLnWt050);
  EXPECT_EQ(inner.lineTypeScale, 2.0);
  EXPECT_EQ(inner.thickness, 1.5);
  EXPECT_EQ(inner.fillType, kAcGiFillAlways);
  // Changed behind the forwarding draw's back: the new colour shows only if the getter asks the
  // host's context and keeps no copy of its own.
  recording_.viewportDraw()->subEntityTraits().setColor(6);
  EXPECT_EQ(traits.color(), 6);
  EXPECT_EQ(traits.fillType(), kAcGiFillAlways);
}

TEST_F(FQViewportDrawTest, WithoutAnInnerDrawTraitsDoNothingAndAnswerZero) {
  FQViewportDraw alone;
  AcGiSubEntityTraits& traits = alone.subEntityTraits();
  traits.setColor(3);
  traits.setSelectionMarker(12);
  EXPECT_EQ(traits.color(), 0);
  EXPECT_TRUE(traits.layerId().isNull());
  EXPECT_EQ(traits.lineTypeScale(), 0.0);
  // Numbering and mapping work without a host; only passing the marker on is skipped.
  EXPECT_EQ(alone.traits().originalMarker(1), 12);  // still recorded for the mapping
  EXPECT_EQ(alone.regenType(), eAcGiRegenTypeInvalid);
  EXPECT_EQ(alone.context(), nullptr);
  EXPECT_EQ(alone.rawGeometry(), nullptr);
}

TEST_F(FQViewportDrawTest, QueriesAreAnsweredByTheHostsContext) {
  recording_.setRegenType(kAcGiHideOrShadeCommand);
  recording_.setDragging(true);
  recording_.setNumberOfIsolines(9);
  recording_.setDeviation(0.25);
  recording_.setSequenceNumber(31);
  recording_.viewport().setCamera(AcGePoint3d(5, 6, 7), AcGePoint3d(1, 1, 1), AcGeVector3d::kYAxis);
  AcGiViewportDraw* inner = recording_.viewportDraw();

  EXPECT_EQ(forwarding_.regenType(), kAcGiHideOrShadeCommand);
  EXPECT_TRUE(forwarding_.isDragging());
  EXPECT_EQ(forwarding_.numberOfIsolines(), 9u);
  EXPECT_EQ(forwarding_.deviation(kAcGiMaxDevForCircle, AcGePoint3d::kOrigin), 0.25);
  EXPECT_EQ(forwarding_.sequenceNumber(), 31u);
  EXPECT_EQ(forwarding_.context(), inner->context());
  EXPECT_EQ(forwarding_.context()->database(), &database_);
  // Addresses are compared, not contents: children draw straight into the host's geometry, and
  // only the traits pass through the forwarding object.
  EXPECT_EQ(&forwarding_.geometry(), &inner->geometry());
  EXPECT_EQ(forwarding_.rawGeometry(), inner->rawGeometry());
  AcGePoint3d camera;
  forwarding_.viewport().getCameraLocation(camera);
  EXPECT_EQ(camera, AcGePoint3d(5, 6, 7));
}

TEST_F(FQViewportDrawTest, MarkerOverrideHookIsTheHostsContexts) {
  {
    // The guard is given the forwarding draw, yet the override must show up on the recording one
    // behind it.
    cadhost::gi::MarkerOverrideGuard guard(&forwarding_, 55);
    EXPECT_TRUE(guard.active());
    Adesk::GsMarker marker = 0;
    ASSERT_TRUE(recording_.markerOverride(marker));
    EXPECT_EQ(marker, 55);
  }
  Adesk::GsMarker marker = 0;
  // The guard's destructor at the end of the block has withdrawn the override.
  EXPECT_FALSE(recording_.markerOverride(marker));
}

}  // namespace
