// Bulge arithmetic by property: the tangent that a bulge made from a start tangent leaves its
// start along is that tangent; centres of known arcs; a tangent along the chord makes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "concrete/bar/polylines/PolylineBulges.h"
#include "concrete/bar/shapes/ShapeAngles.h"

namespace {

// The difference of two angles, folded into (−π, π].
double angleGap(double a, double b) { return std::remainder(a - b, 2.0 * std::numbers::pi); }

// A round trip: the bulge made from a tangent goes into SegmentTangentAngle, which must give that
// tangent back. No bulge value is written down, so an error of sign or scale shared by both
// functions would have to be caught by the fixed cases further down.
TEST(BulgeFromStartTangent, MakesTheArcThatLeavesTheStartAlongTheTangent) {
  const AcGePoint3d starts[] = {{0, 0, 0}, {5, -3, 0}};
  const AcGePoint3d ends[] = {{10, 0, 0}, {-4, 7, 0}, {1, 1, 0}};
  for (const AcGePoint3d& start : starts) {
    for (const AcGePoint3d& end : ends) {
      const double chordAngle = std::atan2(end.y - start.y, end.x - start.x);
      // The offset is the angle from the chord to the tangent, and its sign decides the turn. The
      // arc spans twice the offset the other way, so the bulge is -tan(offset / 2): 1.0 gives
      // about -0.546. Offsets of 0 and pi are left out, since the tangent would then lie along the
      // chord.
      for (double offset : {0.3, 1.0, 1.5, 2.5, -0.3, -1.0, -2.0, -3.0}) {
        double tangent = chordAngle + offset;
        NormalizeAngle(tangent);
        NormalizeAngle(tangent);
        double bulge = 99.0;
        ASSERT_EQ(BulgeFromStartTangent(start, end, tangent, bulge), Acad::eOk);
        AcGePoint3d centre;
        const double back = SegmentTangentAngle(start, end, bulge, /*atEnd=*/false, centre);
        // Compared through angleGap, because angles just above 0 and just below 2 pi are nearly
        // the same direction.
        EXPECT_NEAR(angleGap(back, tangent), 0.0, 1e-9)
            << "from (" << start.x << ", " << start.y << ") to (" << end.x << ", " << end.y << "), offset " << offset;
        EXPECT_NEAR(centre.distanceTo(start), centre.distanceTo(end), 1e-9) << "the centre is the arc's";
      }
    }
  }
}

TEST(BulgeFromStartTangent, ATangentAlongTheChordAnswersInvalidInputAndLeavesTheBulge) {
  // Angle 0 points straight at the end and pi straight away from it; neither fixes an arc.
  for (double tangent : {0.0, std::numbers::pi}) {
    double bulge = 0.25;
    EXPECT_EQ(BulgeFromStartTangent(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), tangent, bulge), Acad::eInvalidInput);
    EXPECT_EQ(bulge, 0.25);
  }
}

// A bulge of 1 from (0, 0) about (5, 0) sets off downwards, 1.5 pi, and arrives upwards, 0.5 pi. A
// bulge of sqrt(2) - 1 is tan(pi / 8), a quarter circle, whose start lies pi / 4 clockwise of the
// chord: 1.75 pi.
TEST(SegmentTangentAngle, GivesTheDirectionOfTravelAndTheCentreAtEitherEnd) {
  struct Case {
    const char* name;
    double bulge;
    bool atEnd;
    double angle;
    AcGePoint3d centre;
  };
  // From (0, 0) to (10, 0).
  const Case cases[] = {
      {"straight", 0.0, false, 0.0, AcGePoint3d(-1, -1, -1)},
      {"half circle counter-clockwise, start", 1.0, false, 1.5 * std::numbers::pi, AcGePoint3d(5, 0, 0)},
      {"half circle counter-clockwise, end", 1.0, true, 0.5 * std::numbers::pi, AcGePoint3d(5, 0, 0)},
      {"half circle clockwise, start", -1.0, false, 0.5 * std::numbers::pi, AcGePoint3d(5, 0, 0)},
      {"quarter circle counter-clockwise, start", std::numbers::sqrt2 - 1, false, 1.75 * std::numbers::pi,
       AcGePoint3d(5, 5, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The straight case expects this same point back, as a segment without a bulge has no centre
    // to write.
    AcGePoint3d centre(-1, -1, -1);
    const double angle = SegmentTangentAngle(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), c.bulge, c.atEnd, centre);
    EXPECT_NEAR(angleGap(angle, c.angle), 0.0, 1e-9);
    // angleGap ignores whole turns, so the range from 0 up to but not including 2 pi needs its own
    // checks.
    EXPECT_GE(angle, 0.0);
    EXPECT_LT(angle, 2.0 * std::numbers::pi);
    EXPECT_TRUE(centre.isEqualTo(c.centre)) << centre.x << ", " << centre.y;
  }
}

TEST(BulgeFromCenter, TurnsTheWayTheStartTangentPoints) {
  struct Case {
    const char* name;
    double tangent;
    double bulge;
  };
  // From (0, 0) to (10, 0) about (5, 0): a half circle either way.
  const Case cases[] = {
      {"leaving downwards: counter-clockwise", 1.5 * std::numbers::pi, 1.0},
      {"leaving upwards: clockwise", 0.5 * std::numbers::pi, -1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double bulge = 0.0;
    // The ends and the centre are the same in both cases, so the tangent alone decides the sign;
    // the size is tan(pi / 4) = 1 for a half circle.
    const double answered = BulgeFromCenter(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(5, 0, 0),
                                            c.tangent, bulge, /*inUcs=*/false);
    EXPECT_NEAR(bulge, c.bulge, 1e-9);
    // The return value repeats the output argument, so the two are compared exactly.
    EXPECT_EQ(answered, bulge);
  }
}

}  // namespace
