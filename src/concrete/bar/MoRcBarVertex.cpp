// MoRcBarVertex: construction, copying of the ring points, comparison and transformation.
#include "concrete/bar/MoRcBarVertex.h"

#include "ge/AcGeMatrix3d.h"

// Callers pass the full bend: 20 is stored as a halfBend of 10. The parameters share the members'
// names, so inside the parentheses each name means the parameter.
MoRcBarVertex::MoRcBarVertex(const AcGePoint3d& point, const AcGeVector3d& direction, double lengthValue,
                             Adesk::Boolean arcStart, Adesk::Boolean secondFlag, double bend, double angleValue)
    : point(point),
      arcStart(arcStart),
      secondFlag(secondFlag),
      halfBend(bend / 2.0),
      angleValue(angleValue),
      direction(direction),
      lengthValue(lengthValue) {}

// The fields are listed by hand, so a new field must be added here or copies will lose it. The
// ring is absent from the list because a unique_ptr cannot be copied.
MoRcBarVertex::MoRcBarVertex(const MoRcBarVertex& other)
    : point(other.point),
      secondPoint(other.secondPoint),
      arcStart(other.arcStart),
      secondFlag(other.secondFlag),
      halfBend(other.halfBend),
      angleValue(other.angleValue),
      direction(other.direction),
      lengthValue(other.lengthValue),
      workVector1(other.workVector1),
      workVector2(other.workVector2),
      workVector3(other.workVector3) {
  // Inside a constructor this virtual call runs this class's own version, even when a derived
  // object is being built.
  copyPointArray(other);
}

MoRcBarVertex::~MoRcBarVertex() = default;

void MoRcBarVertex::copyPointArray(const MoRcBarVertex& other) {
  if (&other == this) return;
  // The new ring is built before the old one is released.
  points = other.points ? std::make_unique<AcGePoint3dArray>(*other.points) : nullptr;
}

// The second flag, angle, direction and length value take no part, so vertices that differ only in
// these count as equal.
Adesk::Boolean MoRcBarVertex::isEqual(const MoRcBarVertex& other, Adesk::Boolean compareArcStart,
                                      Adesk::Boolean comparePoint, Adesk::Boolean compareSecondPoint) const {
  if (comparePoint && !point.isEqualTo(other.point)) return Adesk::kFalse;
  if (compareSecondPoint && !secondPoint.isEqualTo(other.secondPoint)) return Adesk::kFalse;
  if (compareArcStart && arcStart != other.arcStart) return Adesk::kFalse;
  return halfBend == other.halfBend ? Adesk::kTrue : Adesk::kFalse;
}

// Position is ignored, so vertices at different places can match.
Adesk::Boolean MoRcBarVertex::isSameKind(const MoRcBarVertex& other) const {
  return arcStart == other.arcStart && halfBend == other.halfBend ? Adesk::kTrue : Adesk::kFalse;
}

// A scaling matrix changes the points but leaves halfBend and lengthValue at their old size.
void MoRcBarVertex::transformBy(const AcGeMatrix3d& matrix) {
  point.transformBy(matrix);
  direction.transformBy(matrix);
  secondPoint.transformBy(matrix);
  if (points) {
    for (AcGePoint3d& ringPoint : *points) ringPoint.transformBy(matrix);
  }
}
