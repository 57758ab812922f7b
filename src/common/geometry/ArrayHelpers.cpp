// Point-array equality, removal of one matching point, and filling an int array.
#include "common/geometry/ArrayHelpers.h"

#include <algorithm>

// Linear scans over the host's arrays that compare, trim or fill them in place; points are matched
// by isEqualTo, so near-equal coordinates count as equal.
bool PointArraysEqual(const AcGePoint3dArray& first, const AcGePoint3dArray& second) {
  if (first.length() != second.length()) return false;
  for (int i = 0; i < first.length(); ++i) {
    if (!first[i].isEqualTo(second[i])) return false;
  }
  return true;
}

bool RemoveMatchingPoint(AcGePoint3dArray& points, const AcGePoint3d& point, int startIndex) {
  for (int i = std::max(startIndex, 0); i < points.length(); ++i) {
    if (points[i].isEqualTo(point)) {
      // Returning at once matters: removal shortens the array, and later duplicates must stay.
      points.removeAt(i);
      return true;
    }
  }
  return false;
}

void FillIntArray(AcDbIntArray& values, int value) {
  for (int i = 0; i < values.length(); ++i) values[i] = value;
}
