// Ring definitions: the vertices generated in 10-degree steps up to the sweep, the length
// from the ring values, its rounding with the diameter fitted to it, the construction points,
// the orientation and the guarded setters.
#include "interfaces/settings/FQDataBar.h"
#include "src/concrete/bar/variants/VariantsFixture.h"

namespace variants_test {
namespace {

struct GridCase {
  const char* name;
  double sweepDegrees;
  int vertexCount;
  double lastDegrees;
};

// Vertices stand at every 10 degrees and one more at the sweep itself. For 95 degrees that is 0 to
// 90, ten vertices, plus the one at 95; for 365 it is 37 up to 360 plus one. At 360 the end falls
// on the last grid vertex and is not repeated.
TEST_F(VariantsTest, RingVerticesFollowTheTenDegreeGridToTheSweep) {
  const GridCase cases[] = {
      {"full ring: the clamped repeat of 360 is dropped", 360.0, 37, 360.0},
      {"overlapping ring ends at its sweep", 365.0, 38, 365.0},
      {"95 degrees: the grid to 90, then 95", 95.0, 11, 95.0},
      {"no sweep: one vertex", 0.0, 1, 0.0},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    RingRecipe recipe;
    recipe.sweep = Degrees(c.sweepDegrees);
    auto ring = recipe.make();
    ring->refreshGeometry(/*checkLength=*/Adesk::kFalse, /*keepEnds=*/Adesk::kFalse);
    // Fatal on a mismatch, because the checks below index the vertices up to the expected count.
    ASSERT_EQ(ring->vertexCount(), c.vertexCount);
    // Angles compared on the circle: 360 degrees is 0 again.
    auto onCircle = [](double degrees) { return std::remainder(degrees, 360.0); };
    // The last vertex is left out here, since it follows the sweep and may lie off the grid, as at
    // 95 degrees.
    for (int i = 0; i + 1 < c.vertexCount; ++i) {
      // The remainder brings differences into -180 to 180, so an angle read just below 360
      // compares as close to 0.
      EXPECT_NEAR(onCircle(AngleOf(*ring->vertices()->at(i)) - 10.0 * i), 0.0, 1e-9) << "vertex " << i;
    }
    const MoRcBarVertex& last = *ring->vertices()->at(c.vertexCount - 1);
    EXPECT_NEAR(onCircle(AngleOf(last) - c.lastDegrees), 0.0, 1e-9);
    EXPECT_NEAR(last.point.distanceTo(AcGePoint3d::kOrigin), 500.0, 1e-9);
    EXPECT_TRUE(last.secondPoint.isEqualTo(last.point));
  }
}

TEST_F(VariantsTest, RingTubeHasACrossSectionAtEveryVertex) {
  RingRecipe recipe;
  recipe.sweep = Degrees(90.0);
  auto ring = recipe.make();
  ASSERT_EQ(ring->refreshGeometry(Adesk::kFalse, Adesk::kFalse), Acad::eOk);
  const int sides = ring->ringSideCount();
  ASSERT_GT(sides, 0);
  for (int i = 0; i < ring->vertexCount(); ++i) {
    const MoRcBarVertex& vertex = *ring->vertices()->at(i);
    ASSERT_NE(vertex.points, nullptr);
    ASSERT_EQ(vertex.points->length(), sides) << "vertex " << i;
    // The cross-sections lie on the bar's surface: half the bar diameter from the vertex at
    // the ends, up to that over cos(5 degrees) in the mitre planes of the 10-degree bends.
    for (int k = 0; k < sides; ++k) {
      const double distance = vertex.points->at(k).distanceTo(vertex.point);
      // The end sections stand square to the bar, so their points lie exactly 5 from the vertex
      // for a bar of diameter 10. A mitre plane cuts the tube obliquely, which stretches the
      // section to at most 5 / cos(5 degrees), about 5.019.
      if (i == 0 || i == ring->vertexCount() - 1) {
        EXPECT_NEAR(distance, 5.0, 1e-9) << "vertex " << i;
      } else {
        EXPECT_GE(distance, 5.0 - 1e-9) << "vertex " << i;
        EXPECT_LE(distance, 5.0 / std::cos(Degrees(5.0)) + 1e-9) << "vertex " << i;
      }
    }
  }
}

struct LengthCase {
  const char* name;
  Adesk::Boolean shapeFlag;
  Adesk::Int32 endType;
  double expected;
};

// With the shape flag off, half the bar diameter is added on each side: (100 + 10) / 2 * pi = 55
// pi. With it on, the ring diameter counts as given: 50 pi.
TEST_F(VariantsTest, RingLengthComesFromTheRingValues) {
  const LengthCase cases[] = {
      {"on the bar's axis", Adesk::kFalse, 0, 55.0 * kPi},
      {"on the ring diameter", Adesk::kTrue, 0, 50.0 * kPi},
      {"a typed end adds its length", Adesk::kTrue, 1, 50.0 * kPi + 2 * 30.0},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.name);
    RingRecipe recipe;
    recipe.ringDiameter = 100.0;
    recipe.sweep = kPi;
    recipe.shapeFlag = c.shapeFlag;
    recipe.firstEnd.type = recipe.secondEnd.type = c.endType;
    // Both ends carry a length of 30 in every case, but it counts only where the end type is not
    // 0.
    recipe.firstEnd.length = recipe.secondEnd.length = 30.0;
    auto ring = recipe.make();
    EXPECT_NEAR(ring->length(/*rounded=*/Adesk::kFalse, /*withEnds=*/Adesk::kTrue, Adesk::kFalse, 0), c.expected, 1e-9);
  }
}

struct RoundingCase {
  const char* name;
  Adesk::Int32 fitDiameter;
  Adesk::Int32 rounding;
  AcGeVector3d firstDirection;
  double expectedLength;
  double expectedDiameter;
};

// A ring of length 1030 (diameter 1000 on its own axis) under a rounding step of 50.
TEST_F(VariantsTest, RingLengthIsRoundedAndTheDiameterFitted) {
  // 1030 lies between 1000 and 1050 and nearer to the latter, so the three plain roundings can be
  // told apart from a fit. Only the fitted cases change the diameter, for instance to 1000 * 1050
  // / 1030, about 1019.4. Once an end direction is given, it decides the rounding ahead of both
  // fitDiameter and rounding, and the diameter stays at 1000.
  const RoundingCase cases[] = {
      {"fitted: up to 1050, diameter scaled", 1, -1, AcGeVector3d(), 1050.0, 1000.0 * 1050.0 / 1030.0},
      {"fitted other than 1: down", 2, -1, AcGeVector3d(), 1000.0, 1000.0 * 1000.0 / 1030.0},
      {"plain, round down", 0, -1, AcGeVector3d(), 1000.0, 1000.0},
      {"plain, round up", 0, 1, AcGeVector3d(), 1050.0, 1000.0},
      {"plain, to the nearest", 0, 0, AcGeVector3d(), 1050.0, 1000.0},
      {"an end pointing down rounds down", 1, 1, AcGeVector3d(0, 0, -1), 1000.0, 1000.0},
      {"an end pointing sideways rounds up", 1, -1, AcGeVector3d(1, 0, 0), 1050.0, 1000.0},
  };
  for (const RoundingCase& c : cases) {
    SCOPED_TRACE(c.name);
    RingRecipe recipe;
    recipe.sweep = 2.06;  // 1000 / 2 * 2.06 = 1030
    recipe.fitDiameter = c.fitDiameter;
    recipe.rounding = c.rounding;
    recipe.firstDirection = c.firstDirection;
    recipe.totalStep = 50.0;
    auto ring = recipe.make();
    ring->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
    EXPECT_NEAR(ring->ringLength(), c.expectedLength, 1e-9);
    EXPECT_NEAR(ring->ringDiameter(), c.expectedDiameter, 1e-9);
    // Rounding must leave the stored step as it was, or the next refresh would round differently.
    EXPECT_DOUBLE_EQ(TotalStep(*ring), 50.0);
  }
}

// The three steps are chosen so that the result names the one used: rounding 1030 up gives 1050
// with a step of 50 or 25, but 1100 with 100. So the end step did the rounding, and afterwards the
// total step reads 25, the value handed to setExtraLengthStep.
TEST_F(VariantsTest, SavedStepRoundsWithTheAlternativeStepAndIsRestored) {
  RingRecipe recipe;
  recipe.sweep = 2.06;
  recipe.totalStep = 50.0;
  recipe.endStep = 100.0;
  recipe.rounding = 1;
  auto ring = recipe.make();
  ring->setExtraLengthStep(25.0);
  ring->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
  EXPECT_NEAR(ring->ringLength(), 1100.0, 1e-9);
  EXPECT_DOUBLE_EQ(TotalStep(*ring), 25.0);
}

TEST_F(VariantsTest, RingConstructionPointsAreTheEndsOfADiameter) {
  RingRecipe recipe;
  recipe.ringDiameter = 300.0;
  auto ring = recipe.make();
  ring->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
  MoRcBarVertexArray* handedOut = nullptr;
  int closure = 0;
  ring->getGeometry(&handedOut, nullptr, nullptr, nullptr, nullptr, &closure);
  // The same pointer comes back, so the caller receives the ring's own two construction points,
  // not a copy and not the generated circle. It must not delete them.
  ASSERT_EQ(handedOut, ring->diameterVertices());
  ASSERT_EQ(handedOut->length(), 2);
  EXPECT_TRUE(handedOut->at(0)->point.isEqualTo(AcGePoint3d(-150, 0, 0)));
  EXPECT_TRUE(handedOut->at(1)->point.isEqualTo(AcGePoint3d(150, 0, 0)));

  MoRcBarVertexArray copy;
  ring->getGeometryCopy(copy, nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_EQ(copy.length(), 2);
  // The copy has the same shape but carries no cross-section points.
  EXPECT_EQ(copy.at(0)->points, nullptr);
  EXPECT_TRUE(copy.isSameShape(*handedOut));
}

TEST_F(VariantsTest, RingIsAClosedShapeTurnedByItsRotation) {
  RingRecipe recipe;
  recipe.rotation = Degrees(30.0);
  auto ring = recipe.make();
  // Both start at 5 so that the -1 found afterwards must have been written by validate.
  int segment = 5, vertex = 5;
  EXPECT_EQ(ring->validate(&segment, &vertex), Acad::eOk);
  EXPECT_EQ(segment, -1);
  EXPECT_EQ(vertex, -1);
  EXPECT_EQ(ring->shapeCode(), 1);
  // The rotation shows in the coordinate system after this call: the X axis then points to (cos
  // 30, sin 30), about (0.866, 0.5).
  ring->normalizeOrientation(nullptr);
  const AcGePoint3d turned = ring->coordSystem() * AcGePoint3d(1, 0, 0);
  EXPECT_TRUE(turned.isEqualTo(AcGePoint3d(std::cos(Degrees(30.0)), std::sin(Degrees(30.0)), 0)));
}

TEST_F(VariantsTest, RingSettersKeepOnlyUsableValues) {
  auto ring = RingRecipe().make();
  for (double refused : {0.0, -5.0, std::nan(""), HUGE_VAL}) {
    ring->setRingDiameter(refused);
    EXPECT_EQ(ring->ringDiameter(), 1000.0);
  }
  // The setter returns its argument even when it refuses it, so a caller has to read
  // ringDiameter() to learn whether the value was taken.
  EXPECT_EQ(ring->setRingDiameter(-5.0), -5.0);
  EXPECT_EQ(ring->setRingDiameter(400.0), 400.0);
  EXPECT_EQ(ring->ringDiameter(), 400.0);

  EXPECT_EQ(ring->setValue4(0.5), 0.5);
  EXPECT_EQ(ring->setValue5(1.5), 1.5);
  ring->setValue4(std::nan(""));
  // Minus infinity is refused like NaN; the ring keeps the 0.5 and 1.5 set just before.
  ring->setValue5(-HUGE_VAL);
  EXPECT_EQ(ring->value4(), 0.5);
  EXPECT_EQ(ring->value5(), 1.5);

  const double nan = std::nan("");
  const double one = 1.0;
  // One usable value does not save the call when the other is NaN: the answer is eInvalidInput for
  // both together.
  EXPECT_EQ(ring->setRingParams(nullptr, nullptr, &one, &nan), Acad::eInvalidInput);
  double value1 = 0.0, value2 = 0.0;
  ring->getRingParams(nullptr, nullptr, &value1, &value2);
  EXPECT_EQ(value1, 1.5);
  EXPECT_EQ(value2, 2.5);
}

TEST_F(VariantsTest, EqualRingsCompareLengthAndBothDiameters) {
  auto ring = RingRecipe().make();
  auto same = RingRecipe().make();
  EXPECT_TRUE(ring->isEqualRing(*same));
  RingRecipe wider;
  // One unit more in diameter also makes a full ring longer by pi, so here the length and the
  // diameter differ together.
  wider.ringDiameter = 1001.0;
  EXPECT_FALSE(ring->isEqualRing(*wider.make()));
}

}  // namespace
}  // namespace variants_test

namespace variants_test {
namespace {

// The short forms take the rounding steps and the shape flag from the bar settings record.
TEST_F(VariantsTest, ShortFormsTakeTheBarSettings) {
  FQDataBar settings;
  // Three different steps, so that a total step of 50 shows that the third one was picked.
  settings.fields9to11 = {5.0, 10.0, 50.0};
  // The flag goes in inverted: true here gives a shape flag of false, which adds the bar diameter
  // to the ring diameter in the length.
  settings.field8 = true;
  const BarEnd plainEnd;
  MoRcBarDefinitionRing ring(1000.0, AcGeMatrix3d::kIdentity, 0.0, 2.06, 0, /*fitDiameter=*/1, &plainEnd, &plainEnd,
                             0.0, 0.0, AcGeVector3d(), AcGeVector3d(), 0.0, 0.0, 10.0, L"10 505", L"1", 0,
                             AcDbObjectId(), -1, L"R;1", settings);
  AcGeDoubleArray pitches;
  pitches.append(50.0);
  AcGeDoubleArray heights;
  heights.append(100.0);
  MoRcBarDefinitionSpring spring(&pitches, &heights, AcGeMatrix3d::kIdentity, 200.0, 0, AcGeVector3d(), AcGeVector3d(),
                                 0.0, &plainEnd, &plainEnd, 0.0, 0.0, 10.0, L"10 505", L"2", 0, AcDbObjectId(), -1,
                                 L"S;1", settings);
  const MoRcBarDefinitionRing* const made[] = {&ring, &spring};
  for (const MoRcBarDefinitionRing* each : made) {
    EXPECT_EQ(TotalStep(*each), 50.0);
    EXPECT_FALSE(each->shapeFlag());  // field 8 set: lengths on the bar's axis
  }
  // 1000 + 10 on the axis over 2.06 radians: 1040.3, rounded up to 1050 and the diameter fitted.
  ring.refreshGeometry(Adesk::kFalse, Adesk::kFalse);
  EXPECT_NEAR(ring.ringLength(), 1050.0, 1e-9);
  EXPECT_EQ(spring.pitchCount(), 1);
}

}  // namespace
}  // namespace variants_test
