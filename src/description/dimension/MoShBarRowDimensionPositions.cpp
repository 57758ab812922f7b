// MoShBarRowDimension: the bar positions of the dimensioned row or cuts.
#include "description/dimension/MoShBarRowDimension.h"

Acad::ErrorStatus MoShBarRowDimension::prepareGeometry() { return Acad::eOk; }

void MoShBarRowDimension::prepareTextStyle() {}

void MoShBarRowDimension::refreshBarAxis() {}

bool MoShBarRowDimension::computeBarPoints() { return false; }

void MoShBarRowDimension::computePositions() {}

bool MoShBarRowDimension::positionPoint(AcGePoint3d&, const AcArray<Adesk::Int32>&, Adesk::Int32, const AcGeMatrix3d&,
                                        const AcArray<AcGeMatrix3d*>&) const {
  return false;
}

// The caller's list is emptied first and then gets one 0 for each run index, so both lists end
// with the same length.
void MoShBarRowDimension::runEndAdjustments(const AcArray<Adesk::Int32>& runIndices,
                                            AcArray<Adesk::Int32>& adjustments) const {
  adjustments.setLogicalLength(0);
  for (int k = 0; k < runIndices.length(); ++k) adjustments.append(0);
}

// force stands in for showsShifts() only; everyBar_ or both drawing flags are still required. When
// shifts are shown and this is false, buildRunSegments merges them into the first and last
// segment.
bool MoShBarRowDimension::shiftsAsSegments(bool force) const {
  return (force || showsShifts()) && (everyBar_ || (rowDrawFlag1_ && rowDrawFlag2_));
}
