// RingParts: the ring values and their guarded setters, the construction list, the never
// refusing validation.
//
// A ring or spring value that is not finite is never kept: the constructors store 0 (a spring drops such a part),
// the setters refuse it (a status of 3 where the setter answers a status, -1 where it answers an index;
// setRingDiameter, setValue4 and setValue5 answer the value given and keep the old one), and the DWG and DXF readers
// answer 3 and leave the definition as it was.
#include "concrete/bar/variants/RingParts.h"

#include <cmath>

#include "ge/AcGeVector3d.h"

namespace {

constexpr double kZTolerance = 1e-10;

}  // namespace

RingParts::RingParts() : diameterVertices_(std::make_unique<MoRcBarVertexArray>()) {}

RingParts::RingParts(double ringDiameter, double rotationAngle, double sweepAngle, Adesk::Int32 ringFlag,
                     Adesk::Int32 fitDiameter, double ringValue2, double ringValue1)
    : RingParts(ring_shapes::RingValues{fitDiameter, ringFlag, ringValue1, ringValue2, ringDiameter, rotationAngle,
                                        sweepAngle}
                    .withNonFiniteAsZero()) {}

RingParts::RingParts(const ring_shapes::RingValues& values)
    : ring_(values), diameterVertices_(std::make_unique<MoRcBarVertexArray>()) {}

RingParts::~RingParts() = default;

double RingParts::setRingDiameter(double diameter) {
  if (std::isfinite(diameter) && diameter > 0.0) ring_.ringDiameter = diameter;
  return diameter;
}

void RingParts::getRingParams(Adesk::Int32* fitDiameter, Adesk::Int32* ringFlag, double* ringValue1,
                              double* ringValue2) const {
  ring_.get(fitDiameter, ringFlag, ringValue1, ringValue2);
}

Acad::ErrorStatus RingParts::setRingParams(const Adesk::Int32* fitDiameter, const Adesk::Int32* ringFlag,
                                           const double* ringValue1, const double* ringValue2) {
  return ring_.set(fitDiameter, ringFlag, ringValue1, ringValue2);
}

void RingParts::NoFaultAt(int* segmentOut, int* vertexOut) {
  if (segmentOut != nullptr) *segmentOut = -1;
  if (vertexOut != nullptr) *vertexOut = -1;
}

void RingParts::roundRingLength(double step, Adesk::Int32 segmentRounding, bool fitUp,
                                const AcGeVector3d& firstDirection, const AcGeVector3d& secondDirection) {
  using ring_shapes::Rounding;
  using ring_shapes::RoundedTo;
  const double unrounded = ringLength_;
  double& L = ringLength_;

  if (firstDirection.isZeroLength() && secondDirection.isZeroLength()) {
    if (ring_.fitDiameter == 0) {
      L = RoundedTo(L, step, segmentRounding == -1 ? Rounding::kDown
                             : segmentRounding == 1 ? Rounding::kUp
                                                    : Rounding::kNearest);
    } else {
      L = RoundedTo(L, step, fitUp ? Rounding::kUp : Rounding::kDown);
      // The diameter follows the rounded length.
      ring_.ringDiameter = ring_shapes::FittedDiameter(ring_.ringDiameter, L, unrounded);
    }
  } else {
    const bool down = firstDirection.z < -kZTolerance || secondDirection.z > kZTolerance;
    L = RoundedTo(L, step, down ? Rounding::kDown : Rounding::kUp);
  }
}
