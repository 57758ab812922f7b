// BarEnd: the record of one end of a bar (type, bend allowance, angle, direction and lengths),
// two per bar definition, copied by value; its comparisons and the rule that derives its
// lengths from the given ones.
#pragma once
#include "base/AdeskTypes.h"
#include "ge/AcGeVector3d.h"

struct BarEnd {
  // A plain end: everything 0, the given lengths -1.0 (not given).
  BarEnd() = default;
  // The lengths passed are also kept as the given ones; roundedLength 0.
  BarEnd(const AcGeVector3d& direction, Adesk::Int32 type, double bendFactor, double angle, double length,
         double lengthInDiameters);

  // Member-wise copy of other.
  void copy(const BarEnd& other) { *this = other; }

  // Two plain ends (type 0) are always equal, a plain end never equals another type.
  // Otherwise: same type, bendFactor and angle within 1e-10, directions codirectional within
  // a vector tolerance of 0.001, and lengthsMatch.
  Adesk::Boolean isEqual(const BarEnd& other) const;
  // As isEqual, but the directions need only be parallel and the lengths are not compared.
  Adesk::Boolean isEqualParallel(const BarEnd& other) const;
  // As isEqual without the direction test.
  Adesk::Boolean isEqualIgnoringDirection(const BarEnd& other) const;
  // Both lengths above 0 and within 1e-10, or both lengths in diameters above 0 and within 1e-10.
  Adesk::Boolean lengthsMatch(const BarEnd& other) const;

  // Takes the lengths from the given ones for a bar of the given diameter: the missing
  // (negative) length in diameters is length / diameter, else a missing length is
  // lengthInDiameters * diameter; when both are missing, neither becomes positive.
  void deriveLengths(double diameter);

  Adesk::Int32 type = 0;  // 0 is a plain end
  double bendFactor = 0.0;
  double angle = 0.0;
  AcGeVector3d direction;
  double length = 0.0;             // in drawing units
  double lengthInDiameters = 0.0;  // in bar diameters
  double roundedLength = 0.0;      // computed, never filed
  double givenLength = -1.0;       // as given; -1.0 = not given
  double givenLengthInDiameters = -1.0;
};
