// MoShBarRowDimension: segments, marks and layout. Until they are built nothing is
// recomputed: update and the run points answer false, the layout leaves the lists as they
// are, and the read-outs answer from the lists as they stand.
#include "description/dimension/MoShBarRowDimension.h"

bool MoShBarRowDimension::update(bool) { return false; }

AcGeVector3d MoShBarRowDimension::offsetVector() const { return offsetDirection_ * offsetDistance_; }

AcGePoint3d MoShBarRowDimension::basePoint() const {
  return barPoints_.isEmpty() ? AcGePoint3d::kOrigin : barPoints_.first();
}

void MoShBarRowDimension::lineStartFrom(const AcGePoint3d& point, AcGePoint3d& result) const { result = point; }

AcGeVector3d MoShBarRowDimension::rowDirection() { return AcGeVector3d(); }

AcGeVector3d MoShBarRowDimension::textDirection() const { return AcGeVector3d(); }

Acad::ErrorStatus MoShBarRowDimension::recomputeLayout() {
  assertWriteEnabled();
  return Acad::eOk;
}

bool MoShBarRowDimension::computeRunPoints(AcArray<Adesk::Int32>&, AcGeDoubleArray*) { return false; }
bool MoShBarRowDimension::computeStraightPoints(AcArray<Adesk::Int32>&, AcGeDoubleArray*) { return false; }
bool MoShBarRowDimension::computeArcPoints(AcArray<Adesk::Int32>&, AcGeDoubleArray*) { return false; }

void MoShBarRowDimension::buildSegments(const AcArray<Adesk::Int32>&, const FQDataBarDraw*, bool) {}

Adesk::Int32 MoShBarRowDimension::classifyBoundary(const AcArray<Adesk::Int32>&, Adesk::Int32, const AcGeMatrix3d&,
                                                   const AcArray<AcGeMatrix3d*>&) const {
  return 0;
}
