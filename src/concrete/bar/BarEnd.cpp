// BarEnd: its comparisons and the derivation of its lengths from the given ones.
#include "concrete/bar/BarEnd.h"

#include <cmath>

#include "ge/AcGeTol.h"

namespace {

// This absolute limit applies to bend factors, angles, lengths and lengths in diameters alike. The
// test is strict, so a difference of exactly 1e-10 already counts as unequal.
constexpr double kValueTolerance = 1e-10;
// The direction tests compare unit directions within this vector tolerance.
const AcGeTol kDirectionTolerance{1e-10, 0.001};

bool nearlyEqual(double a, double b) { return std::fabs(a - b) < kValueTolerance; }

// kParallel also accepts opposite directions, which kCodirectional rejects; kNone skips the
// direction altogether.
enum class DirectionTest { kCodirectional, kParallel, kNone };

// The rule shared by the three comparisons; plain ends settle it on their own.
Adesk::Boolean compareEnds(const BarEnd& a, const BarEnd& b, DirectionTest directionTest, bool compareLengths) {
  // With a plain end on either side only the types count, so differing angles or lengths left in a
  // plain end have no effect.
  if (a.type == 0 || b.type == 0) return a.type == b.type ? Adesk::kTrue : Adesk::kFalse;
  if (a.type != b.type) return Adesk::kFalse;
  if (!nearlyEqual(a.bendFactor, b.bendFactor) || !nearlyEqual(a.angle, b.angle)) return Adesk::kFalse;
  if (directionTest == DirectionTest::kCodirectional &&
      !a.direction.isCodirectionalTo(b.direction, kDirectionTolerance)) {
    return Adesk::kFalse;
  }
  if (directionTest == DirectionTest::kParallel && !a.direction.isParallelTo(b.direction, kDirectionTolerance)) {
    return Adesk::kFalse;
  }
  // Lengths need a positive matching pair here, so two non-plain ends without positive lengths
  // compare unequal even when all their fields agree.
  if (compareLengths && !a.lengthsMatch(b)) return Adesk::kFalse;
  return Adesk::kTrue;
}

}  // namespace

// The lengths are stored twice: deriveLengths overwrites the working pair, while the given pair
// stays as its source.
BarEnd::BarEnd(const AcGeVector3d& direction, Adesk::Int32 type, double bendFactor, double angle, double length,
               double lengthInDiameters)
    : type(type),
      bendFactor(bendFactor),
      angle(angle),
      direction(direction),
      length(length),
      lengthInDiameters(lengthInDiameters),
      givenLength(length),
      givenLengthInDiameters(lengthInDiameters) {}

Adesk::Boolean BarEnd::isEqual(const BarEnd& other) const {
  return compareEnds(*this, other, DirectionTest::kCodirectional, /*compareLengths=*/true);
}

Adesk::Boolean BarEnd::isEqualParallel(const BarEnd& other) const {
  return compareEnds(*this, other, DirectionTest::kParallel, /*compareLengths=*/false);
}

Adesk::Boolean BarEnd::isEqualIgnoringDirection(const BarEnd& other) const {
  return compareEnds(*this, other, DirectionTest::kNone, /*compareLengths=*/true);
}

// One matching pair is enough: lengths 120 and 120 match even if the lengths in diameters are 10
// and 12. Zero and negative values do not match anything, themselves included.
Adesk::Boolean BarEnd::lengthsMatch(const BarEnd& other) const {
  const bool lengths = length > 0.0 && other.length > 0.0 && nearlyEqual(length, other.length);
  const bool diameters = lengthInDiameters > 0.0 && other.lengthInDiameters > 0.0 &&
                         nearlyEqual(lengthInDiameters, other.lengthInDiameters);
  return lengths || diameters ? Adesk::kTrue : Adesk::kFalse;
}

void BarEnd::deriveLengths(double diameter) {
  // Restarting from the given pair lets the call be repeated after a diameter change without
  // building on an earlier result.
  length = givenLength;
  lengthInDiameters = givenLengthInDiameters;
  // Given length 120 and -1.0 diameters, a bar of diameter 12 gets 120 / 12 = 10 diameters; given
  // -1.0 and 10 diameters, it gets length 120. When both are given, both stand and the diameter is
  // not used. The division needs a nonzero diameter.
  if (lengthInDiameters < 0.0) {
    lengthInDiameters = length / diameter;
  } else if (length < 0.0) {
    length = lengthInDiameters * diameter;
  }
}
