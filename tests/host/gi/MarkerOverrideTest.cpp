// The marker override hook: the guard sets it for its lifetime and puts back what was there
// before on every path, exceptions included.
#include <stdexcept>

#include "GiTestSupport.h"
#include "display/RecordingDraw.h"

namespace {

// Exercises the marker guard on a recording draw context: alone, nested, left by an exception and
// given no context. The guard's destructor does the restoring, so the scope around a guard decides
// when the recording is asked again.
class MarkerOverrideTest : public GiTest {};

TEST_F(MarkerOverrideTest, GuardSetsAndClears) {
  cadhost::gi::RecordingDraw recording(db_.get());
  Adesk::GsMarker marker = 0;
  {
    cadhost::gi::MarkerOverrideGuard guard(recording.worldDraw(), 42);
    EXPECT_TRUE(guard.active());
    ASSERT_TRUE(recording.markerOverride(marker));
    EXPECT_EQ(marker, 42);
  }
  EXPECT_FALSE(recording.markerOverride(marker));
}

TEST_F(MarkerOverrideTest, NestedGuardsRestoreTheOuterMarker) {
  cadhost::gi::RecordingDraw recording(db_.get());
  Adesk::GsMarker marker = 0;
  cadhost::gi::MarkerOverrideGuard outer(recording.worldDraw(), 5);
  {
    cadhost::gi::MarkerOverrideGuard inner(recording.viewportDraw(), 6);  // the same state
    ASSERT_TRUE(recording.markerOverride(marker));
    EXPECT_EQ(marker, 6);
  }
  // The inner guard has to put back 5 rather than merely clear the override.
  ASSERT_TRUE(recording.markerOverride(marker));
  EXPECT_EQ(marker, 5);
}

TEST_F(MarkerOverrideTest, RestoredWhenTheForwardedCallThrows) {
  cadhost::gi::RecordingDraw recording(db_.get());
  AcGiWorldDraw* draw = recording.worldDraw();
  auto forward = [draw] {
    // Unwinding destroys the guard before EXPECT_THROW catches the exception.
    cadhost::gi::MarkerOverrideGuard guard(draw, 77);
    throw std::runtime_error("the forwarded drawing failed");
  };
  EXPECT_THROW(forward(), std::runtime_error);
  Adesk::GsMarker marker = 0;
  EXPECT_FALSE(draw->markerOverride(marker));
  // Later markers are the entity's own again.
  draw->subEntityTraits().setSelectionMarker(3);
  const AcGePoint3d points[3] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0)};
  draw->geometry().polyline(3, points, nullptr, 10);
  // Three points make two segments, numbered upward from the 10 passed to polyline, which takes
  // precedence over the trait marker 3.
  EXPECT_EQ(recording.primitives().back().segmentMarkers, (std::vector<Adesk::GsMarker>{10, 11}));
  EXPECT_FALSE(recording.primitives().back().markerOverridden);
}

TEST_F(MarkerOverrideTest, NullContextMakesTheGuardInactive) {
  // A null context is accepted, and active() tells the caller that nothing was set.
  cadhost::gi::MarkerOverrideGuard guard(nullptr, 1);
  EXPECT_FALSE(guard.active());
}

}  // namespace
