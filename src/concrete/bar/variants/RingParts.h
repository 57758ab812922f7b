// RingParts: what the fixed-length and the variable-length ring keep and offer alike: the ring
// values (filed by both records), the rounded ring length, the construction points that grips
// edit, the steps of the refresh and the answers of a ring that is never refused. Each ring
// definition takes it as a second base beside its bar definition.
#pragma once
#include <cmath>
#include <memory>

#include "common/status/Status.h"
#include "concrete/bar/variants/RingShapes.h"

class RingParts {
 public:
  double ringDiameter() const { return ring_.ringDiameter; }
  // Stores the value only when it is finite and greater than 0; answers the value given.
  double setRingDiameter(double diameter);
  double value4() const { return ring_.rotationAngle; }
  double value5() const { return ring_.sweepAngle; }
  double ringLength() const { return ringLength_; }
  void getRingParams(Adesk::Int32* fitDiameter, Adesk::Int32* ringFlag, double* ringValue1, double* ringValue2) const;
  // Sets each value whose pointer is given: 0, or 3 (nothing set) when a given double is not
  // finite.
  Acad::ErrorStatus setRingParams(const Adesk::Int32* fitDiameter, const Adesk::Int32* ringFlag,
                                  const double* ringValue1, const double* ringValue2);
  const MoRcBarVertexArray* diameterVertices() const { return diameterVertices_.get(); }

 protected:
  // Ring values 0, an empty construction list.
  RingParts();
  // The values in the order of the ring's full forms; non-finite ones are stored as 0.
  RingParts(double ringDiameter, double rotationAngle, double sweepAngle, Adesk::Int32 ringFlag,
            Adesk::Int32 fitDiameter, double ringValue2, double ringValue1);
  // The source's ring values (not its length); the construction list starts empty.
  explicit RingParts(const ring_shapes::RingValues& values);
  RingParts(const RingParts&) = delete;
  RingParts& operator=(const RingParts&) = delete;
  ~RingParts();

  // A ring is never refused: the indices -1.
  static void NoFaultAt(int* segmentOut, int* vertexOut);
  // Same developed length (with the ends, rounded), bar diameter and ring diameter, each
  // within 1e-10.
  template <class Ring>
  static bool SameRing(const Ring& a, const Ring& b) {
    constexpr double kSameValue = 1e-10;
    const auto developed = [](const Ring& ring) {
      return ring.length(/*rounded=*/Adesk::kTrue, /*withEnds=*/Adesk::kTrue, /*oneVariant=*/Adesk::kFalse, 0);
    };
    return std::fabs(developed(a) - developed(b)) <= kSameValue &&
           std::fabs(a.diameter() - b.diameter()) <= kSameValue &&
           std::fabs(a.ring_.ringDiameter - b.ring_.ringDiameter) <= kSameValue;
  }

  // What both geometry hand-outs give beside the construction points: the directions with
  // their values and the closure code.
  template <class Ring>
  static void HandOutDirections(Ring& ring, AcGeVector3d* firstDirectionOut, AcGeVector3d* secondDirectionOut,
                                double* firstValueOut, double* secondValueOut, int* shapeCodeOut) {
    ring.getDirections(firstDirectionOut, secondDirectionOut, firstValueOut, secondValueOut);
    if (shapeCodeOut != nullptr) *shapeCodeOut = ring.shapeCode();
  }

  // Rounds the ring length to whole steps: with both directions zero, by the segment
  // rounding (-1 down, 1 up, else to the nearest) while the diameter is not fitted, else up
  // when `fitUp` (down otherwise) with the ring diameter scaled to the rounded length; with a
  // direction, down when the first points below or the second above the plane, else up.
  void roundRingLength(double step, Adesk::Int32 segmentRounding, bool fitUp, const AcGeVector3d& firstDirection,
                       const AcGeVector3d& secondDirection);

  // The refresh's steps: the ring length, the construction points, the rounding, the length
  // check when asked, the vertices from `generate` (30 and none past the vertex limit);
  // unless keepEnds, the end lengths and the tube.
  template <class Ring, class Generate>
  static Acad::ErrorStatus Refresh(Ring& ring, std::unique_ptr<MoRcBarVertexArray>& vertices,
                                   Adesk::Boolean checkLength, Adesk::Boolean keepEnds, const Generate& generate) {
    ring.ringLength_ =
        ring.length(/*rounded=*/Adesk::kTrue, /*withEnds=*/Adesk::kTrue, /*oneVariant=*/Adesk::kFalse, 0);
    ring.makeDiameterVertices();
    ring.recalcBends(keepEnds);
    Acad::ErrorStatus result = checkLength ? ring.checkLengths() : Acad::eOk;

    vertices = std::make_unique<MoRcBarVertexArray>();
    if (!generate(*vertices)) {
      vertices = std::make_unique<MoRcBarVertexArray>();
      return status::kTooFewVertices;
    }
    if (keepEnds) return result;

    ring.recalcEndLengths();
    if (const Acad::ErrorStatus tube = ring.rebuildTube(); tube != Acad::eOk) result = tube;
    return result;
  }

  ring_shapes::RingValues ring_;
  double ringLength_ = 0.0;
  std::unique_ptr<MoRcBarVertexArray> diameterVertices_;
};
