// Comparisons of offset-vector lists under the vector tolerance 0.001.
#include "concrete/bar/shapes/VectorArrays.h"

#include "ge/AcGeTol.h"

namespace {
AcGeTol vectorTolerance() {
  AcGeTol tolerance;
  tolerance.setEqualVector(kVectorArrayTolerance);
  return tolerance;
}
}  // namespace

bool VectorArraysEqual(const AcGeVector3dArray& a, AcGeVector3dArray b) {
  if (a.length() != b.length()) return false;
  const AcGeTol tolerance = vectorTolerance();
  for (int i = 0; i < a.length(); ++i) {
    if (!b[i].isEqualTo(a[i], tolerance)) return false;
  }
  return true;
}

bool VectorArraysOffset(const AcGeVector3dArray& a, AcGeVector3dArray b, AcGeVector3d& offset) {
  if (a.length() != b.length()) return false;
  // Two empty lists are settled here because the code below reads element 0 of both.
  if (a.isEmpty()) {
    offset = AcGeVector3d();
    return true;
  }
  const AcGeTol tolerance = vectorTolerance();
  // Differences from the first element cancel a constant shift: (0,0,0), (1,0,0) against (5,0,0),
  // (6,0,0) match with offset (5,0,0). Lists of one vector match without a comparison.
  for (int i = 1; i < a.length(); ++i) {
    if (!(b[i] - b[0]).isEqualTo(a[i] - a[0], tolerance)) return false;
  }
  offset = b[0] - a[0];
  return true;
}
