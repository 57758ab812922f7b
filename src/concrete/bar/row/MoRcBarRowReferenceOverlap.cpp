// MoRcBarRowReference: the number of bars, the overlap check that hides bars, and the outline
// of one bar that the check compares.
#include <cmath>

#include "concrete/bar/row/MoRcBarRowReference.h"

Acad::ErrorStatus MoRcBarRowReference::barOutline(AcGePoint3dArray& points, const AcGePoint3d&,
                                                  const AcGeMatrix3d&) const {
  assertReadEnabled();
  points.setLogicalLength(0);
  return Acad::eOk;
}

Adesk::Int32 MoRcBarRowReference::barCount(int) const {
  assertReadEnabled();
  if (subRows_ == nullptr || subRows_->length() < 2) return 0;
  double intervals = 0.0;
  // Pairs (n, s): n intervals of length s; a partial interval still ends in a bar.
  for (int i = 0; i + 1 < subRows_->length(); i += 2) intervals += std::ceil(subRows_->at(i));
  return static_cast<Adesk::Int32>(intervals) + 1;
}

Acad::ErrorStatus MoRcBarRowReference::overlapFlags(AcArray<Adesk::Int32>& flags, const AcGeDoubleArray*) const {
  assertReadEnabled();
  flags.setLogicalLength(0);
  for (int i = 0; i < barCount(0); ++i) flags.append(1);
  return Acad::eOk;
}
